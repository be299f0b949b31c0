// Pictures whose names hold characters Windows-1252 cannot hold, in a folder
// named the same way. Such a name is kept in the page as "&#N;" references;
// the picture must still load from the disk, be copied into the generated
// folder under its real name, be shown by a browser from that folder and
// reach the server under the name the page asks for.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "browserpage.h"
#include "integration_env.h"
#include "../net/localserver.h"
#include "model/veltranodoc.h"
#include "objects/images/webimage.h"
#include "output/publishcommand.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "sitepage.h"
#include "../support/requiretool.h"

using namespace integration;

namespace {

constexpr const char* kUser = "names";
constexpr const char* kPassword = "Names-Pw-7";

// Every picture element of the page at diskPath that did not load, by its src.
QStringList BrokenPictures(const QString& diskPath, int& pictures)
{
    testsupport::Browser browser;
    if (!browser.Load(diskPath))
        return {"<page did not load>"};
    pictures = browser.Run("document.images.length").toInt();
    return browser
        .Run("Array.from(document.images).filter(function(i){return !(i.complete&&i.naturalWidth>0);})"
             ".map(function(i){return i.getAttribute('src');})")
        .toStringList();
}

TEST(UnicodeNames, PicturesLoadGenerateShowAndPublishUnderTheirOwnNames)
{
    QTemporaryDir serverRoot;
    nettest::LocalServer server;
    QString error;
    if (!server.startFtp(serverRoot.path(), kUser, kPassword, &error))
        SKIP_OR_FAIL_IN_CI("no local FTP server: " + error.toStdString());
    ASSERT_TRUE(QDir().mkpath(serverRoot.path() + "/www"));

    const QString folder = NewFolder("pictures") + QString::fromUtf8("/slo\u017eka \u016f\u65e5");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Czech letters outside the code page, CJK, an emoji (beyond 16 bits),
    // a literal '&' beside a letter outside the code page, and a name all in
    // the code page for comparison.
    const QStringList names = {QString::fromUtf8("k\u016f\u0148.png"), QString::fromUtf8("\u0159e\u0165\u011bz.png"),
                               QString::fromUtf8("\u65e5\u672c.png"), QString::fromUtf8("\U0001F600.png"),
                               QString::fromUtf8("a&b \u016f.png"), QString::fromUtf8("caf\u00e9.png")};

    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);
    std::vector<CWebImage*> images;
    for (int i = 0; i < names.size(); ++i) {
        QImage picture(30 + i, 20, QImage::Format_RGB32);
        picture.fill(QColor(40 * i, 100, 200));
        ASSERT_TRUE(picture.save(folder + "/" + names[i])) << names[i].toStdString();
        // The path as the file dialog hands it over.
        const CString path = paths::FromDiskPath(folder + "/" + names[i]);
        EXPECT_TRUE(paths::ToDiskPath(path) == folder + "/" + names[i]) << path.str();
        auto* image = new CWebImage(CRect(10, 10 + 40 * i, 15, 15 + 40 * i));
        doc.AddObject(image);
        image->SetImageFile(path, 0);
        EXPECT_EQ(image->GetRect().Width(), 30 + i) << names[i].toStdString() << " did not load";
        images.push_back(image);
    }
    const CString saved = paths::FromDiskPath(NewFolder("names-page") + "/names.wzq");
    doc.SetTitle("names.wzq");
    ASSERT_TRUE(doc.SaveToFile(saved)) << doc.GetLastError().str();
    doc.RemoveView(&view);

    // Read back cold: each picture loads again from its stored path.
    CVeltranoDoc reopened;
    FakeView view2;
    reopened.AddView(&view2);
    ASSERT_TRUE(reopened.OnOpenDocument(saved)) << reopened.GetLastError().str();
    int index = 0;
    for (const auto& obj : reopened.GetObjects()) {
        auto* image = dynamic_cast<CWebImage*>(obj.get());
        if (!image)
            continue;
        image->SetRectDirect(CRect(10, 10, 12, 12));
        image->RestoreOriginalSize();
        EXPECT_EQ(image->GetRect().Width(), 30 + index) << names[index].toStdString() << " did not load when read back";
        ++index;
    }
    ASSERT_EQ(index, names.size());

    const PublishFolder out = WritePublishFolder(reopened, FALSE);
    reopened.RemoveView(&view2);
    ASSERT_FALSE(out.folder.IsEmpty());
    for (const CString& e : out.errors)
        ADD_FAILURE() << "generate: " << e.str();
    const QString local = paths::ToDiskPath(out.folder);
    for (const QString& name : names)
        EXPECT_TRUE(QFileInfo::exists(local + "/" + name)) << name.toStdString() << " was not written under its name";

    int pictures = 0;
    const QStringList broken = BrokenPictures(paths::ToDiskPath(out.pagePath), pictures);
    EXPECT_EQ(pictures, names.size());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(", ").toStdString();

    // Published by vtool from the saved page, as a user would from the menu.
    QProcess vtool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELTRANO_FTP_PASSWORD", kPassword);
    vtool.setProcessEnvironment(env);
    vtool.start(VTOOL_PATH, {"publish", paths::ToDiskPath(saved),
                             QString("ftp://%1@127.0.0.1:%2/www").arg(kUser).arg(server.port())});
    ASSERT_TRUE(vtool.waitForFinished(60000));
    ASSERT_EQ(vtool.exitCode(), 0) << vtool.readAllStandardOutput().toStdString()
                                   << vtool.readAllStandardError().toStdString();
    for (const QString& name : names)
        EXPECT_TRUE(QFileInfo::exists(serverRoot.path() + "/www/" + name))
            << name.toStdString() << " is not on the server under its name";
    // The page as the server holds it finds every picture beside it.
    pictures = 0;
    const QStringList brokenThere = BrokenPictures(serverRoot.path() + "/www/" + QFileInfo(toQString(out.pagePath)).fileName(), pictures);
    EXPECT_EQ(pictures, names.size());
    EXPECT_TRUE(brokenThere.isEmpty()) << brokenThere.join(", ").toStdString();
}

} // namespace
