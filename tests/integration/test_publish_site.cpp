// The page with every real kind published to a pyftpdlib server on
// 127.0.0.1: the page and every picture arrive byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "integration_env.h"
#include "model/veltranodoc.h"
#include "net/localserver.h"
#include "objects/text/webtext.h"
#include "output/publishcommand.h"
#include "output/publishlocation.h"
#include "output/publishrun.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "sitepage.h"

using namespace integration;

namespace {

constexpr const char* kUser = "site";
constexpr const char* kPassword = "Site-Pw-41";

class LogLines : public CPublishObserver
{
public:
    void OnLogLine(const CString& message) override { text += message.str() + "\n"; }
    std::string text;
};

class SitePublish : public testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        if (!m_server.startFtp(m_root.path(), kUser, kPassword, &error))
            GTEST_SKIP() << "no local FTP server: " << error.toStdString();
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

} // namespace
