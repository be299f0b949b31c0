// A page with an object of every real kind, generated the way Publish does,
// laid out by a real browser engine: every positioned block stands at its
// object's place with the size the generator promises, and every file the
// page refers to is in the folder beside it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <set>

#include "browserpage.h"
#include "integration_env.h"
#include "model/veltranodoc.h"
#include "objects/images/webimage.h"
#include "objects/images/webimagebutton.h"
#include "objects/images/webline.h"
#include "objects/images/webrollover.h"
#include "objects/text/webadvancedbutton.h"
#include "objects/text/webbookmark.h"
#include "objects/text/webhtml.h"
#include "objects/text/webscript.h"
#include "objects/text/webtext.h"
#include "output/publishcommand.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "sitepage.h"

using namespace integration;

namespace {

struct Expected
{
    const char* what;
    QString id;
    std::vector<int> box;   // left, top, width, height
};

std::vector<int> BoxOf(const CRect& r) { return {r.left, r.top, r.Width(), r.Height()}; }
QString Id(const CWebBase* obj) { return toQString(obj->GetName()); }
QString BlockId(const CWebBase* obj) { return "wz_" + Id(obj); }

// Every file name the page text refers to: src and background attributes,
// CSS url() values and the roll-over's swapped and preloaded sources.
QSet<QString> ReferencedFiles(const QString& page)
{
    static const QRegularExpression patterns[] = {
        QRegularExpression(R"re(\bsrc="([^"]*)")re", QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(R"re(\bbackground="([^"]*)")re", QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(R"re(url\("?([^")]*)"?\))re", QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(R"re(this\.src='([^']*)')re"),
        QRegularExpression(R"re(\.src = "([^"]*)")re"),
    };
    QSet<QString> names;
    for (const QRegularExpression& re : patterns)
        for (auto it = re.globalMatch(page); it.hasNext();)
            names << it.next().captured(1);
    return names;
}

class SiteLayout : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pictures = NewFolder("pictures");
        BuildSitePage(m_doc, m_view, m_pictures, m_page);
        m_out = WritePublishFolder(m_doc, FALSE);
        ASSERT_FALSE(m_out.folder.IsEmpty());
        for (const CString& e : m_out.errors)
            ADD_FAILURE() << "publish folder: " << e.str();
        m_folder = paths::ToDiskPath(m_out.folder);
        m_pageText = QString::fromLatin1(ReadBytes(paths::ToDiskPath(m_out.pagePath)));
        ASSERT_FALSE(m_pageText.isEmpty());
    }
    void TearDown() override { m_doc.RemoveView(&m_view); }

    CVeltranoDoc m_doc;
    FakeView m_view;
    SitePage m_page;
    QString m_pictures;
    PublishFolder m_out;
    QString m_folder;
    QString m_pageText;
};

TEST_F(SiteLayout, EveryBlockStandsAtItsObjectsPlaceWithItsPromisedSize)
{
    const SitePage& p = m_page;
    const CRect natural = p.natural->GetNormalizedRect();
    const int nb = p.natural->GetBorderWidth();
    const std::vector<Expected> expected = {
        // Blocks the generator wraps in a div of the object's rectangle.
        {"custom HTML", BlockId(p.html), BoxOf(p.html->GetNormalizedRect())},
        {"script", BlockId(p.script), BoxOf(p.script->GetNormalizedRect())},
        {"text", BlockId(p.text), BoxOf(p.text->GetNormalizedRect())},
        {"advanced button", BlockId(p.button), BoxOf(p.button->GetNormalizedRect())},
        {"bookmark", BlockId(p.bookmark), BoxOf(p.bookmark->GetNormalizedRect())},
        {"roll-over", BlockId(p.rollOver), BoxOf(p.rollOver->GetNormalizedRect())},
        // Elements that place themselves through the generator's placeholders.
        {"text as a picture", Id(p.textPicture), BoxOf(p.textPicture->GetNormalizedRect())},
        {"stretched image with a border", Id(p.fitted), BoxOf(p.fitted->GetNormalizedRect())},
        // Original size in a larger rectangle: the picture's own 30 x 24.
        {"original-size image", Id(p.natural), {natural.left, natural.top, 30 + 2 * nb, 24 + 2 * nb}},
        {"linked image", Id(p.linked), BoxOf(p.linked->GetNormalizedRect())},
        {"image button", Id(p.imageButton), BoxOf(p.imageButton->GetNormalizedRect())},
        // Original size in a larger rectangle: the picture's own 48 x 24.
        {"original-size image button", Id(p.naturalButton),
         {p.naturalButton->GetNormalizedRect().left, p.naturalButton->GetNormalizedRect().top, 48, 24}},
    };

    for (const Expected& e : expected)
        ASSERT_TRUE(e.box[2] > 0 && e.box[3] > 0) << e.what << " has an empty rectangle";

    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(m_out.pagePath)));
    for (const Expected& e : expected)
        EXPECT_EQ(browser.Box(e.id), e.box) << e.what << " (#" << e.id.toStdString() << ")";

    // No other block is positioned on the page.
    QStringList ids = {Id(p.line)};   // the line has a test of its own below
    for (const Expected& e : expected)
        ids << e.id;
    ids.sort();
    QStringList positioned =
        browser
            .Run("Array.from(document.body.querySelectorAll('*'))"
                 ".filter(function(e){return getComputedStyle(e).position==='absolute';})"
                 ".map(function(e){return e.id;})")
            .toStringList();
    positioned.sort();
    EXPECT_EQ(positioned, ids);

    // The script object ran once; the bookmark is an anchor by its name.
    EXPECT_EQ(browser.Run("window.siteScriptRuns").toInt(), 1);
    EXPECT_EQ(browser.Run("document.getElementsByName('middle').length").toInt(), 1);
    // Every picture element loaded its file.
    const QStringList broken =
        browser.Run("Array.from(document.images).filter(function(i){return !(i.complete&&i.naturalWidth>0);})"
                    ".map(function(i){return i.getAttribute('src');})")
            .toStringList();
    EXPECT_TRUE(broken.isEmpty()) << broken.join(", ").toStdString();

    // The roll-over preloaded its second picture and shows it under the mouse.
    const QString roll = Id(p.rollOver);
    EXPECT_TRUE(browser.Run(QString("window['%1'] !== document.getElementById('%1') && window['%1'].complete && "
                                    "window['%1'].naturalWidth === 60")
                                .arg(roll))
                    .toBool());
    EXPECT_EQ(browser.Run(QString("(function(){var i=document.getElementById('%1');"
                                  "i.dispatchEvent(new MouseEvent('mouseover'));return i.getAttribute('src');})()")
                              .arg(roll))
                  .toString(),
              "over2.png");
}

// The line's hr takes the generator's position and size as its CSS box.
TEST_F(SiteLayout, LineTakesItsObjectsRectangleAsItsCssBox)
{
    const CRect r = m_page.line->GetNormalizedRect();
    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(m_out.pagePath)));
    const QStringList used =
        browser
            .Run(QStringLiteral("(function(){var s=getComputedStyle(document.getElementById('%1'));"
                                "return [s.left,s.top,s.width,s.height];})()")
                     .arg(Id(m_page.line)))
            .toStringList();
    EXPECT_EQ(used, QStringList({QString("%1px").arg(r.left), QString("%1px").arg(r.top),
                                 QString("%1px").arg(r.Width()), QString("%1px").arg(r.Height())}));
}

TEST_F(SiteLayout, EveryFileThePageRefersToIsInTheFolder)
{
    const QSet<QString> referenced = ReferencedFiles(m_pageText);
    for (const QString& name : referenced)
        EXPECT_TRUE(QFileInfo::exists(m_folder + "/" + name)) << name.toStdString();

    // Each picture is referenced and arrives as a byte copy of its source.
    for (const QString& name : m_page.pictureNames) {
        EXPECT_TRUE(referenced.contains(name)) << name.toStdString();
        EXPECT_EQ(ReadBytes(m_folder + "/" + name), ReadBytes(m_pictures + "/" + name)) << name.toStdString();
    }
    // The text's picture is made for the page at the text's size; a PNG on
    // the page brings the PNG fix's support files.
    const QString gif = toQString(m_page.textPicture->GetImageFileName());
    ASSERT_FALSE(gif.isEmpty());
    EXPECT_TRUE(referenced.contains(gif));
    const QImage picture(m_folder + "/" + gif);
    EXPECT_EQ(picture.size(), QSize(m_page.textPicture->GetNormalizedRect().Width(),
                                    m_page.textPicture->GetNormalizedRect().Height()));
    EXPECT_TRUE(referenced.contains("pngfix.htc"));
    EXPECT_TRUE(QFileInfo::exists(m_folder + "/trans.gif"));

    // Nothing in the folder that the page does not use.
    std::set<QString> unused;
    for (const auto& [name, bytes] : FolderFiles(m_folder))
        if (!referenced.contains(name) && name != paths::ToDiskPath(paths::FileName(m_out.pagePath)))
            unused.insert(name);
    EXPECT_EQ(unused, std::set<QString>({"trans.gif"}));
}

} // namespace

// Boxes measured here depend on the fonts fontconfig offers. The suite runs
// under the project's own font set, so a machine with more fonts installed
// (Ghostscript's, for one) gives the same boxes.
TEST(TestFonts, AreOnlyTheProjectsOwn)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    const QStringList genericNames = {"Sans Serif", "Serif", "Monospace"};   // Qt's own aliases
    for (const QString& family : families)
        EXPECT_TRUE(genericNames.contains(family) || family.startsWith("Liberation") || family.startsWith("DejaVu"))
            << family.toStdString() << " is not one of the fonts the build installs";
}
