// The page with every real kind published to a pyftpdlib server on
// 127.0.0.1: the page and every picture arrive byte for byte, by the upload
// run itself and by a user going through the Publish command's dialogs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "integration_env.h"
#include "model/veltranodoc.h"
#include "net/localserver.h"
#include "objects/text/webtext.h"
#include "output/dialogs/publishflow.h"
#include "output/publishcommand.h"
#include "output/publishlocation.h"
#include "output/publishrun.h"
#include "output/publishsecrets.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "sitepage.h"
#include "support/modalscript.h"

using namespace integration;
using test_support::ModalScript;

namespace {

constexpr const char* kUser = "site";
constexpr const char* kPassword = "Site-Pw-41";

class LogLines : public CPublishObserver
{
public:
    void OnLogLine(const CString& message) override { text += message.str() + "\n"; }
    std::string text;
};

// Keeps the password in memory, as a desktop's secret store would.
class MemorySecrets : public CSecretStore
{
public:
    Status Read(const QString& key, CString& secret) override
    {
        const auto it = m_values.find(key);
        if (it == m_values.end())
            return Status::NotFound;
        secret = it->second;
        return Status::Ok;
    }
    Status Write(const QString& key, const CString& secret) override
    {
        m_values[key] = secret;
        return Status::Ok;
    }
    Status Remove(const QString& key) override
    {
        m_values.erase(key);
        return Status::Ok;
    }

private:
    std::map<QString, CString> m_values;
};

template <typename T>
T* Child(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Replaces a field's text by typing, as a user who selects it all first.
void TypeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Reads a message box, then presses its OK.
ModalScript::Step AnswerMessage(QString& text)
{
    return {"QMessageBox", [&text](QWidget* window) {
                auto* box = static_cast<QMessageBox*>(window);
                text = box->text();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }};
}

class SitePublish : public testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        if (!m_server.startFtp(m_root.path(), kUser, kPassword, &error)) {
            // A build server has the tools; only a developer's machine may lack them.
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "no local FTP server: " << error.toStdString();
            GTEST_SKIP() << "no local FTP server: " << error.toStdString();
        }
        m_pictures = NewFolder("pictures");
        BuildSitePage(m_doc, m_view, m_pictures, m_page);
    }
    void TearDown() override { m_doc.RemoveView(&m_view); }

    CPublishLocation Target() const
    {
        CPublishLocation target;
        target.m_nKind = CPublishLocation::kRemoteFtp;
        target.m_strHost = "127.0.0.1";
        target.m_nPort = m_server.port();
        target.m_strUser = kUser;
        target.m_strPassword = kPassword;
        target.m_strFolder = "www";
        target.m_bPassive = TRUE;
        return target;
    }

    QTemporaryDir m_root;
    nettest::LocalServer m_server;
    CVeltranoDoc m_doc;
    FakeView m_view;
    SitePage m_page;
    QString m_pictures;
};

TEST_F(SitePublish, PageAndEveryPictureArriveByteForByte)
{
    ASSERT_TRUE(QDir().mkpath(m_root.path() + "/www"));
    const PublishFolder out = WritePublishFolder(m_doc, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());
    EXPECT_TRUE(out.errors.IsEmpty());
    const QString local = paths::ToDiskPath(out.folder);
    const std::map<QString, QByteArray> sent = FolderFiles(local);

    // What must be there: the page, the pictures as they are on disk, the
    // text's generated picture and the PNG fix's support files.
    std::vector<QString> required = {"site.html", "trans.gif", "pngfix.htc",
                                     toQString(m_page.textPicture->GetImageFileName())};
    for (const QString& name : m_page.pictureNames) {
        required.push_back(name);
        ASSERT_TRUE(sent.count(name)) << name.toStdString();
        EXPECT_EQ(sent.at(name), ReadBytes(m_pictures + "/" + name)) << name.toStdString();
    }
    for (const QString& name : required)
        EXPECT_TRUE(sent.count(name) && !sent.at(name).isEmpty()) << name.toStdString();

    CPublishRun run(Target(), out.folder);
    PublishRunOptions options;
    options.logPath = Home() + "/publish.log";
    run.SetOptions(options);
    run.SetMissingFiles(out.errors);
    LogLines log;
    const PublishResult result = run.Run(log);
    ASSERT_TRUE(result.Succeeded()) << result.failureMessage.str() << "\n" << log.text;
    EXPECT_EQ(result.filesFound, static_cast<int>(sent.size()));
    EXPECT_EQ(result.filesUploaded, static_cast<int>(sent.size()));

    const std::map<QString, QByteArray> arrived = FolderFiles(m_root.path() + "/www");
    EXPECT_EQ(arrived.size(), sent.size());
    for (const auto& [name, bytes] : sent) {
        const auto it = arrived.find(name);
        ASSERT_NE(it, arrived.end()) << name.toStdString();
        EXPECT_EQ(it->second, bytes) << name.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(local)) << "the publish folder is removed after the run";
}

// A user publishes the page through the Publish command's dialogs to a
// server of their own: the server is typed into the box as 127.0.0.1:<port>
// (first with a port out of range, which is refused with a message), the
// account and folder are typed, Publish is pressed and the "Publishing..."
// dialog does its work. Every file the command writes reaches the server;
// the next time the dialog opens, the box offers the typed server.
TEST_F(SitePublish, ThroughTheDialogsToAServerTypedIntoTheBox)
{
    constexpr const char* kServers = "ftp.veltrano.example|";
    ASSERT_TRUE(QDir().mkpath(m_root.path() + "/www"));
    AppProfile().DeleteValue("Publish", "IPAddress");
    // What the command writes for this page, made the same way beforehand.
    const PublishFolder expected = WritePublishFolder(m_doc, FALSE);
    ASSERT_FALSE(expected.folder.IsEmpty());
    const std::map<QString, QByteArray> sent = FolderFiles(paths::ToDiskPath(expected.folder));
    ASSERT_GT(sent.size(), m_page.pictureNames.size());

    const QString server = QStringLiteral("127.0.0.1:%1").arg(m_server.port());
    MemorySecrets secrets;
    QString refused;
    QString result;
    ModalScript user({
        {"id_172",
         [](QWidget* dlg) {
             TypeInto(Child<QComboBox>(dlg, "id_337")->lineEdit(), QStringLiteral("127.0.0.1:70000"));
             QTest::mouseClick(Child<QPushButton>(dlg, "id_1"), Qt::LeftButton);
         }},
        AnswerMessage(refused),
        {"id_172",
         [&](QWidget* dlg) {
             TypeInto(Child<QComboBox>(dlg, "id_337")->lineEdit(), server);
             TypeInto(Child<QLineEdit>(dlg, "id_1011"), QString::fromLatin1(kUser));
             TypeInto(Child<QLineEdit>(dlg, "id_1012"), QString::fromLatin1(kPassword));
             TypeInto(Child<QLineEdit>(dlg, "id_1024"), QStringLiteral("www"));
             QTest::mouseClick(Child<QPushButton>(dlg, "id_1"), Qt::LeftButton);
         }},
        AnswerMessage(result),
    });
    PublishDocument(m_doc, kServers, "https://signup.example/", nullptr, &secrets);
    ASSERT_TRUE(user.Finished()) << "still waiting for " << user.Waiting().toStdString();
    EXPECT_TRUE(refused.contains("from 1 to 65535")) << refused.toStdString();
    EXPECT_EQ(result.toStdString(), "Successfully published!");

    const std::map<QString, QByteArray> arrived = FolderFiles(m_root.path() + "/www");
    EXPECT_EQ(arrived.size(), sent.size());
    for (const auto& [name, bytes] : sent) {
        const auto it = arrived.find(name);
        ASSERT_NE(it, arrived.end()) << name.toStdString();
        EXPECT_EQ(it->second, bytes) << name.toStdString();
    }

    QString offered;
    QStringList choices;
    ModalScript again({{"id_172", [&](QWidget* dlg) {
                            auto* box = Child<QComboBox>(dlg, "id_337");
                            offered = box->currentText();
                            for (int i = 0; i < box->count(); ++i)
                                choices << box->itemText(i);
                            QTest::mouseClick(Child<QPushButton>(dlg, "id_2"), Qt::LeftButton);
                        }}});
    PublishDocument(m_doc, kServers, "https://signup.example/", nullptr, &secrets);
    ASSERT_TRUE(again.Finished());
    EXPECT_EQ(offered.toStdString(), server.toStdString());
    EXPECT_EQ(choices, (QStringList{server, "ftp.veltrano.example"}));
}

} // namespace
