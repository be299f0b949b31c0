// Every kind twice, from two folders of pictures with the same names and
// other bytes, plus the crafted clashes that once wrote one file over
// another: the page named like a guestbook's script or a bar's picture, two
// guestbooks with the default script, a data file named like a script or
// the page, bar pictures named like user pictures, a user picture named like
// a drawn one, thumbnails meeting a drawn picture, gallery pictures named
// like the script or taken from two folders. Generated into a folder, every
// file the page names must hold what it was written for.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <set>

#include "integration_env.h"
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/galleries/weblightbox.h"
#include "objects/galleries/webphotogallery.h"
#include "objects/images/webimage.h"
#include "objects/navigation/webnavigationbar.h"
#include "objects/services/webguestbook.h"
#include "output/pagecommands.h"
#include "output/publishcommand.h"
#include "platform/cp1252.h"
#include "platform/image/rasterimage.h"
#include "platform/paths.h"
#include "sitepage.h"

using namespace integration;

namespace {

// Gives every file of folder other bytes than its twin of the same name.
void MakeUnlike(const QString& folder)
{
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
        const CString path = paths::FromDiskPath(info.filePath());
        CRasterImage picture;
        const ImageFormat format = CRasterImage::FormatFromExtension(path);
        if (picture.Load(path, format) && picture.IsValid()) {
            picture.SetPixelColor(0, 0, RGB(1, 2, 3));
            picture.SetPixelColor(1, 0, RGB(250, 251, 252));
            ASSERT_TRUE(picture.Save(path, format)) << info.filePath().toStdString();
        } else {
            ASSERT_TRUE(WriteBytes(info.filePath(), ReadBytes(info.filePath()) + "\n// the second\n"));
        }
    }
}

CString Picture(const QString& folder, const char* name, int width, COLORREF color, ImageFormat format)
{
    return SolidPicture(folder, name, width, 12, color, format);
}

CWebGuestbook* AddGuestbook(CVeltranoDoc& doc, int top, const char* title, const CString& dataFile)
{
    auto* gb = new CWebGuestbook(CRect(1200, top, 1500, top + 300));
    doc.AddObject(gb);
    GuestbookValues v = gb->GetValues();
    v.title = title;
    if (!dataFile.IsEmpty())
        v.dataFile = dataFile;
    gb->SetValues(v);
    return gb;
}

void SetButtonNames(CWebNavigationBar& bar, const std::vector<const char*>& names)
{
    CStringArray buttons;
    for (size_t i = 0; i < names.size(); ++i)
        buttons.Add(CString::Formatted("B%zu|page%zu.html||%s|", i, i, names[i]));
    bar.SetButtons(buttons);
    // With mouse-over pictures, each button writes two.
    bar.SetTextColor(RGB(0, 0, 0));
    bar.SetHoverColor(RGB(255, 0, 0));
    ASSERT_TRUE(bar.LoadStyleImage());
}

// The files a page names by src, background and url(), its swap and
// rotation scripts' pictures and its frames, decoded from their addresses.
std::vector<QString> ReferencedFiles(const QString& page)
{
    static const QRegularExpression reference(
        QStringLiteral("(?:src|background)=\"([^\"]*)\"|url\\(([^)]*)\\)|SwapImage\\([01],0,'[^']*','([^']*)'\\)"
                       "|SetImage\\('[^']*','([^']*)'\\)"));
    std::vector<QString> files;
    for (auto it = reference.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString address;
        for (int i = 1; i <= 4 && address.isEmpty(); ++i)
            address = m.captured(i);
        address.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        address.remove('"');
        // Web addresses, "about:blank" and fragments name no file here.
        if (address.isEmpty() || address.contains(':') || address.startsWith('#'))
            continue;
        if (address.startsWith(QStringLiteral("./")))
            address = address.mid(2);
        address = address.section('?', 0, 0);   // "scriptaculous.js?load=effects"
        // A page address names a file by its UTF-8 spelling.
        files.push_back(QUrl::fromPercentEncoding(address.toUtf8()));
    }
    return files;
}

struct PageCase
{
    const char* title;
    const char* extension;
    const char* pageName;
};

class OutputNames : public testing::TestWithParam<PageCase>
{
};

TEST_P(OutputNames, EveryFileThePageNamesHoldsItsOwnContent)
{
    const PageCase& pc = GetParam();
    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);

    // Every kind twice: the second set's files have the same names and other bytes.
    kindsamples::Context one{&doc, &view, NewFolder("one")};
    kindsamples::BuildEveryKind(one);
    kindsamples::Context two{&doc, &view, NewFolder("two")};
    std::vector<const kindsamples::Sample*> samples;
    for (const kindsamples::Sample& s : kindsamples::All())
        samples.push_back(&s);
    int top = 3000;
    for (const kindsamples::Sample* s : samples) {
        s->make(CRect(24, top, 24 + s->width, top + s->height), two);
        top += s->height + 24;
    }
    MakeUnlike(two.pictureFolder);
    const QString three = NewFolder("three");

    // Drawn pictures take their stored names as drawing them for the page does.
    for (const auto& obj : doc.GetObjects())
        obj->GetHTML(FALSE, FALSE);
    CString drawnGif, drawnPng;
    for (const auto& obj : doc.GetObjects()) {
        if (obj->GetRuntimeClass() == RUNTIME_CLASS(CWebNavigationBar))
            continue;
        CStringArray names;
        obj->GetGeneratedFileNames(names);
        for (const CString& name : names) {
            CString& slot = paths::Extension(name) == "gif" ? drawnGif : drawnPng;
            if (slot.IsEmpty())
                slot = name;
        }
    }
    ASSERT_FALSE(drawnGif.IsEmpty());
    ASSERT_FALSE(drawnPng.IsEmpty());
    ASSERT_TRUE(drawnPng.Left(2) == "wz");

    // A user's picture named like a drawn one, and one the bars' names meet.
    auto* sameAsDrawn = new CWebImage(CRect(1200, 20, 1240, 32));
    doc.AddObject(sameAsDrawn);
    sameAsDrawn->SetImageFileDirect(Picture(three, drawnGif.c_str(), 40, RGB(9, 9, 9), ImageFormat::Gif));
    auto* home = new CWebImage(CRect(1200, 40, 1240, 52));
    doc.AddObject(home);
    home->SetImageFileDirect(Picture(three, "home.gif", 40, RGB(200, 9, 9), ImageFormat::Gif));

    // A gallery whose thumbnails meet a drawn picture, with pictures named
    // like the guestbooks' scripts and one name from two folders.
    auto* gallery = new CWebPhotoGallery(CRect(1200, 60, 1500, 400));
    doc.AddObject(gallery);
    gallery->SetPrefix("wz");
    gallery->SetGenerateThumbs(1);
    gallery->AddPicture(Picture(three, drawnPng.Mid(2).c_str(), 30, RGB(9, 200, 9), ImageFormat::Png), "drawn");
    gallery->AddPicture(Picture(three, "guestbook.php", 31, RGB(9, 9, 200), ImageFormat::Png), "script");
    gallery->AddPicture(Picture(three, "visitors.php", 32, RGB(90, 9, 200), ImageFormat::Png), "sample script");
    gallery->AddPicture(Picture(one.pictureFolder, "a.png", 33, RGB(1, 1, 1), ImageFormat::Png), "a");
    gallery->AddPicture(Picture(two.pictureFolder, "a.png", 34, RGB(2, 2, 2), ImageFormat::Png), "other a");

    // Two guestbooks with the default script and other titles; the second
    // keeps its entries under the first one's script name, a third under the page's name.
    AddGuestbook(doc, 500, "First book", "");
    AddGuestbook(doc, 820, "Second book", "guestbook.php");
    AddGuestbook(doc, 1140, "Third book", pc.pageName);

    // The bars: a user's picture, each other's, a gallery picture and the page.
    std::vector<CWebNavigationBar*> bars;
    for (const auto& obj : doc.GetObjects())
        if (obj->GetRuntimeClass() == RUNTIME_CLASS(CWebNavigationBar))
            bars.push_back(static_cast<CWebNavigationBar*>(obj.get()));
    ASSERT_EQ(bars.size(), 2u);
    SetButtonNames(*bars[0], {"home.gif", "bar.gif", "gallery-c.gif", "bar.gif"});
    SetButtonNames(*bars[1], {"bar.gif", "every.gif"});

    CPageSettings settings = doc.GetSettings();
    settings.m_strPageExtension = pc.extension;
    doc.SetSettings(settings);
    doc.SetTitle(pc.title);
    ASSERT_EQ(PublishPageFileName(doc), pc.pageName);

    const QString out = NewFolder("out");
    const CString pagePath = paths::FromDiskPath(out) + "/" + pc.pageName;
    CStringArray errors;
    bool written = false;
    GeneratePage(doc, pagePath, PageCommand::Publish, FALSE, &errors, &written);
    doc.RemoveView(&view);
    ASSERT_TRUE(written);

    // The page is the page, whole.
    const QString page = QString::fromLatin1(ReadBytes(toQString(pagePath)));
    ASSERT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE"))) << page.left(200).toStdString();
    EXPECT_TRUE(page.endsWith(QStringLiteral("</html>")));

    const std::map<QString, QByteArray> files = FolderFiles(out);
    const auto bytesOf = [&](const QString& name) {
        const auto it = files.find(name);
        return it == files.end() ? QByteArray() : it->second;
    };
    // Every user file of the three folders lies in the output whole, under
    // some name (the flash movie of the samples has no file).
    std::set<QByteArray> userBytes;
    for (const QString& folder : {one.pictureFolder, two.pictureFolder, three}) {
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
            const QByteArray bytes = ReadBytes(info.filePath());
            userBytes.insert(bytes);
            const bool copied = std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.second == bytes; });
            EXPECT_TRUE(copied) << info.filePath().toStdString() << " was written over or not copied";
        }
    }

    // Every file the page names is there, but for the media samples', which
    // name files that do not exist.
    const std::set<QString> absent = {"intro.swf", "manual.pdf", "trailer.mov", "show.rm", "theme.mid"};
    for (const QString& name : ReferencedFiles(page)) {
        if (absent.count(name))
            continue;
        EXPECT_TRUE(files.count(name)) << name.toStdString() << " is named by the page and missing";
    }

    // Files the program writes itself stand where the page names them:
    // pictures decode, and no user's file stands in their place.
    for (const QString& name : ReferencedFiles(page)) {
        const QByteArray bytes = bytesOf(name);
        if (bytes.isEmpty() || userBytes.count(bytes) || !name.contains(QRegularExpression("\\.(gif|png)$")))
            continue;
        EXPECT_FALSE(QImage::fromData(bytes).isNull()) << name.toStdString() << " is no picture";
    }
    // Each drawn picture (each bar button's, each shape's, banner's ...)
    // has a file of its own, and none is a user's file.
    std::set<QString> drawnNames;
    int drawnCount = 0;
    const auto expectDrawn = [&](const QString& name, const std::string& what) {
        SCOPED_TRACE(what + " " + name.toStdString());
        ++drawnCount;
        const QByteArray bytes = bytesOf(name);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(QImage::fromData(bytes).isNull());
        EXPECT_EQ(userBytes.count(bytes), 0u) << "a user's file stands where a drawn picture belongs";
        EXPECT_TRUE(drawnNames.insert(name.toLower()).second) << "two drawn pictures share a file";
    };
    for (const CWebNavigationBar* bar : bars) {
        const int at = page.indexOf(QStringLiteral("id=\"%1\">").arg(toQString(bar->GetName())));
        ASSERT_GE(at, 0);
        const QString table = page.mid(at, page.indexOf(QStringLiteral("</table>"), at) - at);
        // A button names its pictures in its src and in its swaps: once each here.
        std::set<QString> names;
        for (const QString& name : ReferencedFiles(table))
            names.insert(name);
        EXPECT_EQ(names.size(), 2 * static_cast<size_t>(bar->GetButtons().GetSize())) << "a picture and an over picture a button";
        for (const QString& name : names)
            expectDrawn(name, bar->GetName().str());
    }
    for (const auto& obj : doc.GetObjects()) {
        CStringArray stored;
        obj->GetGeneratedFileNames(stored);
        if (stored.IsEmpty() || obj->GetRuntimeClass() == RUNTIME_CLASS(CWebNavigationBar))
            continue;
        // The object's own picture in the page: the img that carries its id.
        const QRegularExpression img(QStringLiteral("<img src=\"([^\"]*)\" id=\"%1\"").arg(toQString(obj->GetName())));
        const QRegularExpressionMatch m = img.match(page);
        if (m.hasMatch())
            expectDrawn(QUrl::fromPercentEncoding(m.captured(1).toLatin1()), obj->GetName().str());
    }
    EXPECT_GT(drawnCount, 2 * 6 + 4) << "the bars' buttons and the drawn objects of both sets";
    for (const CString& thumbnail : gallery->ThumbnailNames())
        EXPECT_EQ(userBytes.count(bytesOf(toQString(thumbnail))), 0u) << thumbnail.str();

    // Each guestbook's frame shows its own script, which keeps its entries
    // in a data file that is no file of the page and no other book's.
    static const QRegularExpression frame(QStringLiteral("<iframe name=\"guestbook\"[^>]* src=\"\\./([^\"]*)\""));
    std::set<QString> scripts, dataFiles;
    std::vector<const CWebGuestbook*> books;
    for (const auto& obj : doc.GetObjects())
        if (obj->IsKindOf(RUNTIME_CLASS(CWebGuestbook)))
            books.push_back(static_cast<const CWebGuestbook*>(obj.get()));
    auto frames = frame.globalMatch(page);
    for (const CWebGuestbook* book : books) {
        ASSERT_TRUE(frames.hasNext());
        const QString script = QUrl::fromPercentEncoding(frames.next().captured(1).toLatin1());
        SCOPED_TRACE(script.toStdString());
        const QByteArray text = bytesOf(script);
        EXPECT_TRUE(text.contains(QByteArray("'") + book->GetValues().title.c_str())) << "another book's script";
        static const QRegularExpression data(QStringLiteral("define\\('GB_DATA_FILE', '(?:\\./)?([^']*)'\\)"));
        const QRegularExpressionMatch d = data.match(QString::fromLatin1(text));
        ASSERT_TRUE(d.hasMatch());
        EXPECT_EQ(files.count(d.captured(1)), 0u) << d.captured(1).toStdString() << " is a file of the page";
        EXPECT_NE(d.captured(1).toLower(), QString::fromLatin1(pc.pageName).toLower());
        if (scripts.insert(script).second) {
            EXPECT_TRUE(dataFiles.insert(d.captured(1).toLower()).second) << "two books share one data file";
        }
    }
    EXPECT_EQ(scripts.size(), books.size() - 1) << "the two alike sample books share one script, the others not";
}

// Names at the limit of 255 bytes on disk, in letters that take two bytes
// there: two pictures named with 125 'é' and ".png" from two folders, in a
// gallery with thumbnails and in a lightbox; a picture whose thumbnail name
// ("tn_" and its stem) passes the limit; a bar button whose picture name
// takes the whole limit before "_over" is added. Saved, reopened and
// published: every file the page names is there, under a name that fits.
TEST(OutputNamesAtTheLimit, EveryFileThePageNamesIsWritten)
{
    const QString one = NewFolder("long-one");
    const QString two = NewFolder("long-two");
    const std::string letters(125, '\xE9');
    const std::string same = letters + ".png";   // 254 bytes on disk
    // 237 characters, 251 bytes: "tn_", the stem and ".png" take 258.
    const std::string thumbStem = std::string(14, '\xE9') + std::string(223, 'g');
    const std::string barPicture = std::string(251, 'b') + ".gif";   // 255 bytes

    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);
    auto* gallery = new CWebPhotoGallery(CRect(10, 10, 400, 300));
    doc.AddObject(gallery);
    gallery->SetPrefix("tn_");
    gallery->SetGenerateThumbs(1);
    gallery->AddPicture(Picture(one, same.c_str(), 30, RGB(10, 20, 30), ImageFormat::Png), "first");
    gallery->AddPicture(Picture(two, same.c_str(), 31, RGB(30, 20, 10), ImageFormat::Png), "second");
    gallery->AddPicture(Picture(one, (thumbStem + ".png").c_str(), 32, RGB(50, 60, 70), ImageFormat::Png), "long");
    auto* box = new CWebLightBox(CRect(10, 320, 400, 500));
    doc.AddObject(box);
    box->AddPicture(paths::Join(paths::FromDiskPath(one), same.c_str()), "first");
    box->AddPicture(paths::Join(paths::FromDiskPath(two), same.c_str()), "second");
    auto* bar = new CWebNavigationBar(CRect(10, 520, 20, 530));
    doc.AddObject(bar);
    CStringArray buttons;
    buttons.Add(CString("Home|index.html||") + barPicture.c_str() + "|");
    bar->SetButtons(buttons);
    bar->SetHoverColor(RGB(255, 0, 0));
    ASSERT_TRUE(bar->LoadStyleImage());
    doc.SetTitle("long.wzq");
    const CString saved = paths::FromDiskPath(NewFolder("long-page") + "/long.wzq");
    ASSERT_TRUE(doc.SaveToFile(saved)) << doc.GetLastError().str();
    doc.RemoveView(&view);

    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(saved)) << reopened.GetLastError().str();
    const PublishFolder out = WritePublishFolder(reopened, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());
    for (const CString& error : out.errors)
        ADD_FAILURE() << error.str();

    const QString page = QString::fromLatin1(ReadBytes(paths::ToDiskPath(out.pagePath)));
    const std::map<QString, QByteArray> files = FolderFiles(paths::ToDiskPath(out.folder));
    std::set<QString> named;
    for (const QString& name : ReferencedFiles(page)) {
        named.insert(name);
        EXPECT_TRUE(files.count(name)) << name.toStdString() << " is named by the page and missing";
        EXPECT_LE(name.toUtf8().size(), 255) << name.toStdString();
    }
    // The names the limit made: the second copy's number, the thumbnail's
    // and the over picture's shortened stems.
    const QString e = QString(QChar(0xE9));
    for (const QString& expected : {e.repeated(125) + ".png", e.repeated(124) + "_2.png",
                                    "tn_" + e.repeated(14) + QString(223 - 3, 'g') + ".png",
                                    QString(251, 'b') + ".gif", QString(246, 'b') + "_over.gif"})
        EXPECT_TRUE(named.count(expected)) << expected.toStdString() << " is not named by the page";
    // Each picture lies in the output whole, under some name.
    for (const QString& folder : {one, two}) {
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
            const QByteArray bytes = ReadBytes(info.filePath());
            EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.second == bytes; }))
                << info.fileName().toStdString() << " was not copied";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PageNames, OutputNames,
                         testing::Values(PageCase{"guestbook.wzq", "php", "guestbook.php"},
                                         PageCase{"every.wzq", "gif", "every.gif"}));

} // namespace
