// Every kind's files named with '&' ("amp&amp;...", "r&copy...."), with
// one name spelled three ways ("k&#367;", "k&#x16F;", "k&#0367;": the file
// "k\u016f..." on disk, once in each of three folders) and with references
// to a control character and a line separator. The page is saved,
// generated cold by vtool and published by vtool to a local FTP server.
// There, as in the generated folder, every file lies whole under a name of
// its own, each address the browser engine reads off the page names the
// file that was written, and every picture shows.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <map>
#include <set>

#include "browserpage.h"
#include "integration_env.h"
#include "kindsamples.h"
#include "../net/localserver.h"
#include "model/veltranodoc.h"
#include "objects/media/webplayers.h"
#include "objects/navigation/webnavigationbar.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "sitepage.h"
#include "../support/requiretool.h"

using namespace integration;

namespace {

constexpr const char* kUser = "amp";
constexpr const char* kPassword = "Amp-Names-3";

struct NameSet
{
    const char* prefix;   // as the page keeps the name
    const char* mark;     // how the names of its files begin on disk (UTF-8)
};

// '&copy' is read as a character in an attribute only when no letter or
// digit follows, hence the '.'.
const NameSet kSets[] = {
    {"amp&amp;", "amp&amp;"},
    {"r&copy.", "r&copy."},
    {"k&#367;", "k\u016f"},
    {"k&#x16F;", "k\u016f"},
    {"k&#0367;", "k\u016f"},
    // References to a control character and a line separator stay text.
    {"c&#133;&#8232;", "c&#133;&#8232;"},
};

// The page as the browser engine reads it: every address of a picture,
// link, background, embedded file or script, the pictures each element
// with a mouse-over swaps in and those a rotator shows, resolved; and the
// src of each picture that did not load (the lightbox viewer's picture has
// none until it opens).
struct PageView
{
    bool loaded = false;
    QStringList addresses;
    QStringList broken;
    int pictures = 0;
};

const char kCollect[] = R"JS(
(function(){
  var out = window.__addresses || (window.__addresses = []);
  function add(u){ if (u) out.push(String(u)); }
  document.querySelectorAll('img,input[type=image],embed,iframe,script[src]').forEach(function(e){ add(e.src); });
  document.querySelectorAll('a[href],area[href],link[href]').forEach(function(e){ add(e.href); });
  document.querySelectorAll('object[data]').forEach(function(e){ add(e.data); });
  document.querySelectorAll('*').forEach(function(e){
    var re = /url\("([^"]*)"\)/g, m, b = getComputedStyle(e).backgroundImage;
    while ((m = re.exec(b))) add(m[1]);
  });
  for (var k in window)
    if (/^strRotateImage/.test(k))
      for (var i = 1; i < window[k].length; ++i) add(new URL(window[k][i], document.baseURI).href);
  return out.length;
})()
)JS";

PageView ViewPage(const QString& diskPath)
{
    PageView view;
    testsupport::Browser browser;
    view.loaded = browser.Load(diskPath);
    if (!view.loaded)
        return view;
    browser.Run(kCollect);
    browser.Run("document.querySelectorAll('[onmouseover]').forEach(function(e){"
                "e.dispatchEvent(new MouseEvent('mouseover'));})");
    browser.Run(kCollect);
    // The swapped-in pictures load now.
    for (int i = 0; i < 100 && !browser.Run("Array.from(document.images).every(function(i){return i.complete;})").toBool(); ++i) {
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        wait.exec();
    }
    view.addresses = browser.Run("window.__addresses").toStringList();
    view.pictures = browser.Run("document.images.length").toInt();
    view.broken = browser
                      .Run("Array.from(document.images).filter(function(i){"
                           "return i.hasAttribute('src')&&!(i.complete&&i.naturalWidth>0);})"
                           ".map(function(i){return i.getAttribute('src');})")
                      .toStringList();
    return view;
}

// Checks the page and files in folder against the sets' source files.
void CheckSite(const QString& folder, const QString& pageName, const std::vector<QString>& sourceFolders)
{
    SCOPED_TRACE(folder.toStdString());
    const PageView view = ViewPage(folder + "/" + pageName);
    ASSERT_TRUE(view.loaded);
    EXPECT_GT(view.pictures, 40);
    EXPECT_TRUE(view.broken.isEmpty()) << view.broken.join(", ").toStdString();

    // The files of the folder the page names. Links to pages the samples
    // never wrote and the media samples' absent files aside, each named file
    // is there.
    static const QStringList kOwnKinds = {"png", "gif", "jpg", "js", "css", "pdf", "class", "txt"};
    static const QString kAbsent = "manual.pdf";   // the plug-in sample's, which is nowhere
    const QDir dir(folder);
    std::set<QString> named;
    for (const QString& address : view.addresses) {
        const QUrl url(address);
        if (!url.isLocalFile())
            continue;
        const QFileInfo file(url.toLocalFile());
        if (QDir(file.absolutePath()) != dir)
            continue;
        if (file.isFile())
            named.insert(file.fileName());
        else if (kOwnKinds.contains(file.suffix().toLower()) && file.fileName() != kAbsent)
            ADD_FAILURE() << file.fileName().toStdString() << " is named by the page and missing";
    }

    // No name in the folder holds a control character or a line break.
    const std::map<QString, QByteArray> files = FolderFiles(folder);
    for (const auto& [name, bytes] : files) {
        const bool control = std::any_of(name.begin(), name.end(), [](QChar ch) {
            return ch.category() == QChar::Other_Control || ch.category() == QChar::Separator_Line ||
                   ch.category() == QChar::Separator_Paragraph;
        });
        EXPECT_FALSE(control) << name.toStdString() << " holds a control character";
    }
    // Every source file lies whole in the folder; a picture under a name
    // the page names.
    for (const QString& source : sourceFolders) {
        for (const QFileInfo& info : QDir(source).entryInfoList(QDir::Files)) {
            const QByteArray bytes = ReadBytes(info.filePath());
            bool copied = false, shown = false;
            for (const auto& [name, held] : files) {
                if (held != bytes)
                    continue;
                copied = true;
                shown = shown || named.count(name) > 0;
            }
            EXPECT_TRUE(copied) << info.filePath().toStdString() << " was written over or not copied";
            if (QStringList{"png", "gif", "jpg"}.contains(info.suffix())) {
                EXPECT_TRUE(shown) << info.filePath().toStdString() << " is named by no address of the page";
            }
        }
    }

    // Each set has files of its own: the three spellings of one name name
    // three times as many files as a name spelled one way.
    std::map<QString, int> marked;
    for (const NameSet& set : kSets)
        marked[QString::fromUtf8(set.mark)] = 0;
    for (const QString& name : named)
        for (auto& [mark, count] : marked)
            count += name.contains(mark) ? 1 : 0;
    const int once = marked[QString::fromUtf8(kSets[0].mark)];
    EXPECT_GT(once, 20);
    EXPECT_EQ(marked[QString::fromUtf8(kSets[1].mark)], once);
    EXPECT_EQ(marked[QString::fromUtf8(kSets[5].mark)], once);
    EXPECT_EQ(marked[QString::fromUtf8(kSets[2].mark)], 3 * once);
}

TEST(NameAddresses, EveryKindWritesAndAddressesItsOwnFile)
{
    QTemporaryDir serverRoot;
    nettest::LocalServer server;
    QString error;
    if (!server.startFtp(serverRoot.path(), kUser, kPassword, &error))
        SKIP_OR_FAIL_IN_CI("no local FTP server: " + error.toStdString());
    ASSERT_TRUE(QDir().mkpath(serverRoot.path() + "/www"));

    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);
    std::vector<QString> sourceFolders;
    int top = 24;
    for (size_t s = 0; s < std::size(kSets); ++s) {
        kindsamples::Context ctx{&doc, &view, NewFolder("set"), kSets[s].prefix, static_cast<int>(s) + 1};
        sourceFolders.push_back(ctx.pictureFolder);
        for (const kindsamples::Sample& sample : kindsamples::All()) {
            CWebBase* obj = sample.make(CRect(24, top, 24 + sample.width, top + sample.height), ctx);
            top += sample.height + 24;
            // The bar's pictures are drawn under the names its buttons give.
            if (auto* bar = dynamic_cast<CWebNavigationBar*>(obj)) {
                CStringArray buttons;
                buttons.Add("Home|index.html||" + ctx.namePrefix + "home.gif|");
                buttons.Add("Tea|tea.html||" + ctx.namePrefix + "tea.gif|");
                bar->SetButtons(buttons);
                ASSERT_TRUE(bar->LoadStyleImage());
            }
        }
        // A player of a file that is there (the media samples name none).
        auto* plugin = new CWebPlugin(CRect(24, top, 204, top + 60));
        doc.AddObject(plugin);
        CWebPlugin::Values v = plugin->GetValues();
        v.file = ctx.MakeFile("clip.pdf", "%PDF-1.4");
        plugin->SetValues(v);
        top += 84;
    }
    // The page's own background picture.
    const QString back = NewFolder("back");
    doc.SetBackgroundImage(SolidPicture(back, "page&amp;back.png", 16, 16, RGB(200, 180, 160)));
    sourceFolders.push_back(back);
    // The three spellings are one file on disk, once in each folder.
    for (size_t s = 2; s <= 4; ++s)
        EXPECT_TRUE(QFileInfo::exists(sourceFolders[s] + QString::fromUtf8("/k\u016fsample-photo.png")));
    doc.SetTitle("names.wzq");
    const QString pageFolder = NewFolder("page");
    const CString saved = paths::FromDiskPath(pageFolder + "/names.wzq");
    ASSERT_TRUE(doc.SaveToFile(saved)) << doc.GetLastError().str();
    doc.RemoveView(&view);

    // Generated cold, as Publish writes it.
    const QString out = pageFolder + "/site";
    QProcess generate;
    generate.start(VTOOL_PATH, {"generate", pageFolder + "/names.wzq", out});
    ASSERT_TRUE(generate.waitForFinished(120000));
    ASSERT_EQ(generate.exitCode(), 0) << generate.readAllStandardError().toStdString();
    const QString pageName = QFileInfo(QString::fromUtf8(generate.readAllStandardOutput().trimmed())).fileName();
    ASSERT_FALSE(pageName.isEmpty());
    CheckSite(out, pageName, sourceFolders);

    QProcess publish;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELTRANO_FTP_PASSWORD", kPassword);
    publish.setProcessEnvironment(env);
    publish.start(VTOOL_PATH, {"publish", pageFolder + "/names.wzq",
                               QString("ftp://%1@127.0.0.1:%2/www").arg(kUser).arg(server.port())});
    ASSERT_TRUE(publish.waitForFinished(120000));
    ASSERT_EQ(publish.exitCode(), 0) << publish.readAllStandardOutput().toStdString()
                                     << publish.readAllStandardError().toStdString();
    CheckSite(serverRoot.path() + "/www", pageName, sourceFolders);
}

} // namespace
