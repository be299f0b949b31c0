// The photo gallery: its record with the version gates, the grid rules of
// its rectangle, its table HTML and the pictures and framed thumbnails it
// writes at publish.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <memory>

#include "galleries_env.h"
#include "model/veltranodoc.h"
#include "objects/galleries/webphotogallery.h"
#include "../objects_graphics/pictures.h"
#include "platform/cp1252.h"
#include "platform/image/rasterimage.h"
#include "output/htmlgenerator.h"
#include "platform/outputnames.h"
#include "platform/paths.h"
#include "platform/textmetrics.h"

using namespace gallery_test;

namespace {

// Captions measure 15 pixels at 10 points and 11 at 7 points.
class PhotoGallery : public testing::Test
{
protected:
    // Replaces the text measure and keeps the previous one for the destructor. Each test has its
    // own fixture object, so the pictures are written anew into a separate folder each time.
    PhotoGallery()
    {
        m_previous = SetTextMetricsOverride(std::make_unique<FixedTextMetrics>());
        m_folder = TempFolder();
        m_a = MakePicture(m_folder, "a.png", 80, 60);
        m_b = MakePicture(m_folder, "b.png", 60, 80);
    }
    ~PhotoGallery() override { SetTextMetricsOverride(std::move(m_previous)); }

    // Two pictures in a 320 x 200 gallery of three columns.
    std::unique_ptr<CWebPhotoGallery> TwoPictures()
    {
        // Three is the column count the gallery starts with; it is not set here. With two pictures
        // only two columns are laid out, which the expected sizes in these tests rely on.
        auto gallery = std::make_unique<CWebPhotoGallery>(CRect(0, 0, 320, 200));
        // The name becomes the id of the table in the HTML, so the tests that compare whole tables
        // need it fixed.
        gallery->SetName("PhotoGallery1");
        gallery->AddPicture(m_a, "Sea");
        gallery->AddPicture(m_b, "Hill");
        return gallery;
    }

    std::unique_ptr<TextMetricsService> m_previous;
    QString m_folder;
    CString m_a, m_b;
};

// Position 0 counts as found; Find gives -1 when the piece is absent.
bool Contains(const CString& text, const char* piece) { return text.Find(piece) >= 0; }

} // namespace

// Stores a gallery with many fields changed, reads it back, then cuts the same bytes down to what
// two older file versions held and reads those. The byte counts used for cutting depend on the
// strings set here.
TEST_F(PhotoGallery, RecordKeepsEveryFieldAndOlderVersionsKeepTheDefaults)
{
    auto gallery = TwoPictures();
    // An empty name takes a single byte in the record, which is what the removal for the older
    // versions counts on.
    gallery->SetName("");
    gallery->SetColumns(4);
    gallery->SetCaptions(1);
    gallery->SetCaptionColor(RGB(1, 2, 3));
    gallery->SetCaptionSize(14);
    gallery->SetTargetMode(3);
    gallery->SetWindowName("pics");
    gallery->SetGenerateThumbs(1);
    // This prefix and the frame style below are six characters each and count as 1 + 6 bytes in
    // the group sizes. A string of another length needs those sums changed.
    gallery->SetPrefix("small_");
    gallery->SetThumbSize(120, 90);
    gallery->SetFrameStyle("Silver");
    gallery->SetFrameColor(RGB(9, 8, 7));
    gallery->SetFrameWidth(3);
    gallery->SetCaptionAtBottom(0);
    GalleryFont font;
    font.face = "Verdana";
    font.weight = 700;
    font.italic = 1;
    gallery->SetFont(font);
    const std::vector<uint8_t> bytes = StoreRecord(*gallery);

    CVeltranoDoc doc;
    CWebPhotoGallery loaded;
    loaded.SetDocument(&doc);
    EXPECT_EQ(LoadRecord(loaded, bytes, &doc), 0u);
    const GalleryValues a = gallery->GetValues(), b = loaded.GetValues();
    EXPECT_TRUE(a.pictures == b.pictures);
    EXPECT_EQ(b.columns, 4);
    EXPECT_EQ(b.captionColor, RGB(1, 2, 3));
    EXPECT_EQ(b.captionSize, 14);
    EXPECT_EQ(b.windowName, "pics");
    EXPECT_EQ(b.prefix, "small_");
    EXPECT_EQ(b.thumbWidth, 120);
    EXPECT_EQ(b.thumbHeight, 90);
    EXPECT_EQ(b.frameStyle, "Silver");
    EXPECT_EQ(b.frameColor, RGB(9, 8, 7));
    EXPECT_EQ(b.frameWidth, 3);
    EXPECT_EQ(b.captionAtBottom, 0);
    EXPECT_TRUE(a.font == b.font);
    EXPECT_EQ(loaded.GetFont().height, -19) << "the height follows the size";
    // Storing the loaded gallery again must give the same bytes. That also covers stored fields
    // not compared one by one above, such as the target mode.
    EXPECT_TRUE(StoreRecord(loaded) == bytes);

    // Version 899 has no thumbnail size and frame group; 799 neither the
    // thumbnail group. The record is cut where those groups begin, and the
    // base part of before 900 has no name (empty here), visible flag and
    // events.
    const size_t group900 = 4 + 4 + 1 + 6 + 4 + 4 + 4;
    // These are the 16 bytes in front of the previous group, with the prefix stored as 1 + 6.
    const size_t group800 = 4 + 1 + 6 + 1 + 4;
    struct Case { int version; size_t cut; int generate; const char* prefix; const char* style; };
    // Version 899 loses 27 bytes and still has its own prefix and thumbnail switch. Version 799
    // loses 27 + 16 = 43 and falls back to no thumbnails and the prefix tn_. The frame style is
    // the default in both.
    for (const Case& c : {Case{899, group900, 1, "small_", "Default"}, Case{799, group900 + group800, 0, "tn_", "Default"}}) {
        SCOPED_TRACE(c.version);
        // The reader learns the version from the document, so it has to be set before the record
        // is loaded.
        doc.SetFileVersion(c.version);
        // The newer groups lie at the end of the record, so leaving off the tail is enough to
        // remove them.
        std::vector<uint8_t> old(bytes.begin(), bytes.end() - static_cast<long>(c.cut));
        // The name starts at byte 51. The next line takes out 7 bytes: 1 for the empty name, 4 for
        // the visible flag and 2 for the events.
        const size_t nameAt = 3 * 4 + 16 + 4 * 4 + 3 + 4;
        old.erase(old.begin() + static_cast<long>(nameAt), old.begin() + static_cast<long>(nameAt + 1 + 4 + 2));
        CWebPhotoGallery older;
        older.SetDocument(&doc);
        EXPECT_EQ(LoadRecord(older, old, &doc), 0u);
        EXPECT_EQ(older.GetGenerateThumbs(), c.generate);
        EXPECT_EQ(older.GetPrefix(), c.prefix);
        EXPECT_EQ(older.GetThumbWidth(), -1);
        EXPECT_EQ(older.GetThumbHeight(), -1);
        EXPECT_EQ(older.GetFrameStyle(), c.style);
        EXPECT_EQ(older.GetCaptionAtBottom(), 1);
        // The column count lies before the cut groups, so reading 4 shows that the remaining
        // fields still line up after the bytes were removed.
        EXPECT_EQ(older.GetColumns(), 4);
    }
}

TEST_F(PhotoGallery, TableOfLinkedPictures)
{
    auto gallery = TwoPictures();
    // Two pictures in three columns: one row of two cells, 155 x 194 each.
    const CString expected =
        "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"3\" id=\"PhotoGallery1\">\r\n"
        "<tr>\r\n"
        "<td align=\"left\" valign=\"top\" width=\"155\" height=\"194\"><table border=\"0\" cellpadding=\"0\" "
        "cellspacing=\"0\">\r\n<tr><td align=\"center\" valign=\"top\" width=\"155\" height=\"194\"><a "
        "href=\"a.png\"><img border=\"0\" alt=\"Sea\" title=\"Sea\" src=\"a.png\" width=\"155\" height=\"116\" "
        "style=\"border-color:#000000;\"></a></td></tr></table>\r\n</td>\r\n"
        "<td align=\"left\" valign=\"top\" width=\"155\" height=\"194\"><table border=\"0\" cellpadding=\"0\" "
        "cellspacing=\"0\">\r\n<tr><td align=\"center\" valign=\"top\" width=\"155\" height=\"194\"><a "
        "href=\"b.png\"><img border=\"0\" alt=\"Hill\" title=\"Hill\" src=\"b.png\" width=\"145\" height=\"194\" "
        "style=\"border-color:#000000;\"></a></td></tr></table>\r\n</td>\r\n"
        "</tr>\r\n"
        "</table>\r\n";
    // TRUE leaves out the text placed before and after the object; FALSE adds it around the same
    // table.
    EXPECT_EQ(gallery->GetHTML(TRUE, FALSE), expected);
    gallery->SetHtmlBefore("<!--a-->");
    gallery->SetHtmlAfter("<!--b-->");
    EXPECT_EQ(gallery->GetHTML(FALSE, FALSE), "<!--a-->" + expected + "<!--b-->");
    // Asked again after the texts were set, to show that the flag alone decides and the table is
    // unchanged.
    EXPECT_EQ(gallery->GetHTML(TRUE, FALSE), expected);

    // Without pictures only the table's own lines.
    CWebPhotoGallery empty(CRect(0, 0, 100, 100));
    empty.SetName("G");
    EXPECT_EQ(empty.GetHTML(TRUE, FALSE),
              "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"3\" id=\"G\">\r\n</table>\r\n");
}

// Runs a table of small changes, each on its own gallery, and looks for pieces of HTML rather than
// comparing the whole. The last lines check what a frame style does to the gallery itself.
TEST_F(PhotoGallery, LinkTargetsCaptionsAndFrames)
{
    struct Case
    {
        const char* name;
        // Changes a gallery that already holds the two fixture pictures; what it does not touch
        // keeps its starting value.
        std::function<void(CWebPhotoGallery&)> set;
        std::vector<const char*> pieces;
    };
    const std::vector<Case> cases = {
        {"new window", [](CWebPhotoGallery& g) { g.SetTargetMode(1); }, {"<a href=\"a.png\" target=\"_blank\"><img "}},
        {"popup: the full picture 20 pixels larger",
         [](CWebPhotoGallery& g) { g.SetTargetMode(2); },
         {"<a href=\"#\" onClick=\"window.open('a.png', '','width=100,height=80'); return false;\"><img "}},
        {"popup with the inside text",
         [](CWebPhotoGallery& g) {
             // The inside text is joined to the window's features after a comma. The piece looked
             // for belongs to the second picture: 60 x 80 plus 20 each way is 80 x 100.
             g.SetTargetMode(2);
             g.SetHtmlInside("scrollbars=yes");
         },
         {"'width=80,height=100,scrollbars=yes'); return false;\"><img "}},
        {"popup: a picture name with '&' and an apostrophe stays whole in the handler",
         [](CWebPhotoGallery& g) {
             CStringArray pictures;
             pictures.Add("/nowhere/R&D's&copy.png|Sea");
             g.SetPictures(pictures);
             g.SetTargetMode(2);
         },
         {"onClick=\"window.open('R&amp;D\\'s&amp;copy.png', '',"}},
        {"named window",
         [](CWebPhotoGallery& g) {
             g.SetTargetMode(3);
             g.SetWindowName("pics");
         },
         {"<a href=\"b.png\" target=\"pics\"><img "}},
        {"captions under the picture, 7 points",
         [](CWebPhotoGallery& g) {
             // At 7 points a caption measures 11 pixels, which come off the cell: 194 - 11 = 183.
             // The caption's own cell has the 78 pixels left below the 116-pixel picture, counted
             // from 194. The text size is 7 x 96 / 72 = 9.3 pixels.
             g.SetCaptions(1);
             g.SetCaptionAtBottom(0);
             g.SetCaptionAlign(0);
             g.SetCaptionColor(RGB(0x12, 0x34, 0x56));
             GalleryFont font;
             font.face = "Verdana";
             font.weight = 700;
             font.italic = 1;
             font.underline = 1;
             g.SetFont(font);
             g.SetCaptionSize(7);
         },
         {"<td align=\"left\" valign=\"top\" width=\"155\" height=\"183\">",
          "<td align=\"center\" valign=\"top\" width=\"155\"><a href=\"a.png\"><img ",
          "src=\"a.png\" width=\"155\" height=\"116\" style=\"border-color:#000000;\"></a></td></tr><tr><td "
          "align=\"left\" height=\"78\" valign=\"top\"><p><font color=\"#123456\" style=\"font-size:9.3px\" "
          "face=\"Verdana\"><b><i><u>Sea</b></i></u></font></p></td></tr></table>\r\n"}},
        {"captions at the bottom",
         [](CWebPhotoGallery& g) { g.SetCaptions(1); },
         {"<tr><td align=\"center\" valign=\"bottom\"><p><font color=\"#000000\" style=\"font-size:13px\" "
          "face=\"Arial\">Hill</font></p></td></tr>"}},
        {"a plain frame of its own colour",
         [](CWebPhotoGallery& g) {
             // A plain frame is drawn by the page itself through the border attribute and colour,
             // so the source stays the original picture. A frame style, in the next case, is part
             // of a thumbnail file and leaves the border at 0.
             g.SetFrameWidth(4);
             g.SetFrameColor(RGB(0xAB, 0xCD, 0xEF));
         },
         {"<img border=\"4\" alt=\"Sea\"", "style=\"border-color:#ABCDEF;\"></a>"}},
        {"a frame style: thumbnails with the frame's borders",
         [](CWebPhotoGallery& g) { g.SetFrameStyle("Silver"); },
         {"<img border=\"0\" alt=\"Sea\" title=\"Sea\" src=\"tn_a.png\" width=\"155\" height=\"120\"></a>"}},
        {"an empty prefix",
         [](CWebPhotoGallery& g) {
             // With thumbnails on, an empty prefix would give the thumbnail the picture's own
             // name, so the default tn_ is used.
             g.SetGenerateThumbs(1);
             g.SetPrefix("");
         },
         {"src=\"tn_b.png\""}},
        {"titles and names stay inside their attributes",
         [](CWebPhotoGallery& g) {
             CStringArray pictures;
             // An entry is a path and a title joined by a bar. The part before the bar is kept so
             // that the picture stays a real one, and only the title is replaced.
             pictures.Add(g.GetPictures()[0].Left(g.GetPictures()[0].Find('|')) + "|say \"hi\" <b>");
             g.SetPictures(pictures);
             g.SetTargetMode(3);
             // The quote would end the target attribute and start a new one if it were written as
             // it stands.
             g.SetWindowName("x\" onmouseover=\"alert(1)");
         },
         {"target=\"x&quot; onmouseover=&quot;alert(1)\"", "alt=\"say &quot;hi&quot; &lt;b&gt;\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh gallery for each case keeps one case's settings out of the next.
        auto gallery = TwoPictures();
        c.set(*gallery);
        const CString html = gallery->GetHTML(TRUE, FALSE);
        for (const char* piece : c.pieces)
            if (piece) {
                EXPECT_TRUE(Contains(html, piece)) << piece << "\n" << html.c_str();
            }
    }

    auto framed = TwoPictures();
    framed->SetFrameStyle("Silver");
    EXPECT_TRUE(framed->UsesPng());
    // Called for its effect on the gallery, not for the text: generating the HTML switches
    // thumbnails on when a frame style is set.
    framed->GetHTML(TRUE, FALSE);
    EXPECT_EQ(framed->GetGenerateThumbs(), 1) << "a frame style always publishes thumbnails";
    EXPECT_FALSE(TwoPictures()->UsesPng());
}

// Calls SetRect with too small, larger and inverted rectangles and then with a fixed thumbnail
// size. The settings that shape a cell come before each call, since that is when they are applied.
TEST_F(PhotoGallery, RectangleFollowsTheGrid)
{
    FakeView view;
    auto gallery = TwoPictures();
    gallery->SetFrameWidth(2);
    gallery->SetCellPadding(1);
    // Two pictures in three columns lay out two columns and one row.
    gallery->SetRect(CRect(10, 10, 12, 12), &view);
    // No thumbnail size is set, so a cell needs just its 2-pixel frame and 1-pixel padding on both
    // sides, 6 in all. With the 3-pixel gaps the smallest rectangle is 12 + 9 = 21 wide and 6 + 6
    // = 12 high.
    EXPECT_EQ(gallery->GetRect(), CRect(10, 10, 10 + 2 * 6 + 3 * 3, 10 + 6 + 2 * 3));
    gallery->SetRect(CRect(10, 10, 400, 300), &view);
    EXPECT_EQ(gallery->GetRect(), CRect(10, 10, 400, 300)) << "a larger rectangle stays";
    // The left edge lies right of the right edge, so the call leaves the rectangle of the previous
    // one in place.
    gallery->SetRect(CRect(400, 10, 10, 300), &view);
    EXPECT_EQ(gallery->GetRect(), CRect(10, 10, 400, 300)) << "an inverted rectangle is ignored";

    gallery->SetThumbSize(100, 80);
    gallery->SetCaptions(1);
    gallery->SetRect(CRect(10, 10, 12, 12), &view);
    // The thumbnail size now counts too, and the height gains 15 pixels for a 10-point caption: 2
    // x 106 + 9 = 221 wide and 101 + 6 = 107 high.
    EXPECT_EQ(gallery->GetRect(), CRect(10, 10, 10 + 2 * (100 + 2 + 4) + 3 * 3, 10 + (80 + 2 + 4 + 15) + 2 * 3));
}

TEST_F(PhotoGallery, PublishingCopiesPicturesAndWritesFramedThumbnails)
{
    auto gallery = TwoPictures();
    gallery->SetFrameStyle("Silver");
    // Generating comes before exporting, as it is what turns the thumbnails on for a framed
    // gallery. Nothing else in this test switches them on.
    gallery->GetHTML(TRUE, FALSE);
    const QString out = TempFolder();
    ASSERT_TRUE(gallery->ExportFiles(paths::FromDiskPath(out)));
    EXPECT_TRUE(QFileInfo::exists(out + "a.png"));
    EXPECT_TRUE(QFileInfo::exists(out + "b.png"));
    struct Expected { const char* file; int w, h; };
    // 139 x 178 cells inside the 8-pixel borders; each picture keeps its shape.
    for (const Expected& e : {Expected{"tn_a.png", 139 + 16, 104 + 16}, Expected{"tn_b.png", 133 + 16, 178 + 16}}) {
        SCOPED_TRACE(e.file);
        // The file is read by a separate decoder, so a fault shared by the program's own writing
        // and reading of pictures would still show.
        const graphics_test::Decoded decoded = graphics_test::DecodeWithPil(out + e.file);
        REQUIRE_DECODED(decoded);
        EXPECT_EQ(decoded.format, "PNG");
        EXPECT_EQ(decoded.width, e.w);
        EXPECT_EQ(decoded.height, e.h);
        // The size the gallery reports must match the file. The fourth letter of the name, a or b,
        // picks the picture.
        EXPECT_EQ(gallery->GetImageSize(e.file[3] == 'a' ? 0 : 1), CSize(e.w, e.h));
    }
}

// Blocks one file at a time, first a picture and then a thumbnail, and checks that the result is
// false while the other files are still written. It ends with two galleries that have nothing to
// write and succeed.
TEST_F(PhotoGallery, APictureThatCannotBeWrittenIsReportedAndTheRestGoOut)
{
    auto gallery = TwoPictures();
    CStringArray pictures;
    pictures.Add("C:\\nowhere\\gone.png|Lost");
    // The second entry is kept as it was, so a good picture follows the bad one and shows whether
    // the export goes on.
    pictures.Add(gallery->GetPictures()[1]);
    gallery->SetPictures(pictures);
    gallery->SetGenerateThumbs(1);
    const QString out = TempFolder();
    EXPECT_FALSE(gallery->ExportFiles(paths::FromDiskPath(out)));
    EXPECT_TRUE(QFileInfo::exists(out + "b.png")) << "the pictures after the missing one";
    EXPECT_TRUE(QFileInfo::exists(out + "tn_b.png"));
    EXPECT_FALSE(QFileInfo::exists(out + "tn_gone.png"));

    // A thumbnail that cannot be written is reported too.
    auto thumbs = TwoPictures();
    thumbs->SetGenerateThumbs(1);
    const QString blocked = TempFolder();
    // A folder with something in it takes the thumbnail's name, so no file can be written there.
    QDir().mkpath(blocked + "tn_a.png/inside");
    EXPECT_FALSE(thumbs->ExportFiles(paths::FromDiskPath(blocked)));
    EXPECT_TRUE(QFileInfo::exists(blocked + "tn_b.png"));

    // Nothing to write without pictures, or without room for a row.
    CWebPhotoGallery empty(CRect(0, 0, 100, 100));
    const QString none = TempFolder();
    EXPECT_TRUE(empty.ExportFiles(paths::FromDiskPath(none)));
    auto flat = TwoPictures();
    // The gaps above and below the single row use up the whole height of 6, leaving the cells
    // none.
    flat->SetRectDirect(CRect(0, 0, 320, 6));
    EXPECT_TRUE(flat->ExportFiles(paths::FromDiskPath(none)));
    // Looked at once for both galleries, as they export into the same folder.
    EXPECT_TRUE(QDir(none).entryList(QDir::Files).isEmpty());
}

// Tries prefixes that hold a folder or are empty, then reads such a prefix from a record, and last
// puts pictures on a page that already bear thumbnail names.
TEST_F(PhotoGallery, AThumbnailStaysBesideThePageAndNeverTakesAPicturesName)
{
    // The bytes of the source picture, compared later with the published copy to show that no
    // thumbnail was written over it.
    const QByteArray original = ReadFile(toQString(m_a));
    struct Case { const char* prefix; const char* thumbnail; };
    // Four prefixes fall back to tn_, since three hold a slash or backslash and one is empty. The
    // plain small_ is there to show that an ordinary prefix is still used.
    for (const Case& c : {Case{"thumbs/", "tn_a.png"}, Case{"../../", "tn_a.png"}, Case{"..\\", "tn_a.png"},
                          Case{"", "tn_a.png"}, Case{"small_", "small_a.png"}}) {
        SCOPED_TRACE(c.prefix);
        auto gallery = TwoPictures();
        gallery->SetGenerateThumbs(1);
        gallery->SetPrefix(c.prefix);
        const CString html = gallery->GetHTML(TRUE, FALSE);
        EXPECT_TRUE(Contains(html, CString::Formatted("src=\"%s\"", c.thumbnail).c_str())) << html.str();
        const QString out = TempFolder() + "site/";
        ASSERT_TRUE(QDir().mkpath(out));
        ASSERT_TRUE(gallery->ExportFiles(paths::FromDiskPath(out)));
        EXPECT_EQ(ReadFile(out + "a.png"), original) << "the picture itself is not overwritten";
        EXPECT_TRUE(QFileInfo::exists(out + c.thumbnail));
    }

    // Read from a file, a prefix with a folder is the default one.
    auto stored = TwoPictures();
    stored->SetPrefix("thumbs/");
    CVeltranoDoc doc;
    CWebPhotoGallery loaded;
    loaded.SetDocument(&doc);
    EXPECT_EQ(LoadRecord(loaded, StoreRecord(*stored), &doc), 0u);
    // Here the fallback has already happened on loading, so the gallery itself holds tn_ and not
    // just its output.
    EXPECT_EQ(loaded.GetPrefix(), "tn_");

    // A picture of the page already named like a thumbnail keeps its name:
    // the thumbnail takes the next free one, in the page's generate, where
    // every picture of the page is claimed first.
    CVeltranoDoc page;
    auto* first = TwoPictures().release();
    // Gives the gallery's own third picture the name that picture a's thumbnail would take.
    first->AddPicture(MakePicture(m_folder, "tn_a.png", 30, 30), "Named like a thumbnail");
    first->SetGenerateThumbs(1);
    page.AddObject(first);
    // This gallery makes no thumbnails, but its picture takes the name wanted for picture b's. It
    // comes after the first on the page, so names given out object by object would reach it too
    // late.
    auto* other = new CWebPhotoGallery(CRect(0, 300, 200, 400));
    other->AddPicture(MakePicture(m_folder, "tn_b.png", 20, 20), "Another");
    page.AddObject(other);
    const QString out = TempFolder();
    CHTMLGenerator generator;
    // Writes the whole page in one run, so both galleries share one set of names.
    ASSERT_TRUE(generator.WritePage(page.GetObjects(), paths::FromDiskPath(out) + "page.html", FALSE));
    const CString html(ReadFile(out + "page.html").constData());
    // Picture a finds tn_a.png taken and gets tn_a_2.png, picture b likewise gets tn_b_2.png, and
    // the third picture's thumbnail simply adds the prefix to its name.
    for (const char* thumbnail : {"tn_a_2.png", "tn_b_2.png", "tn_tn_a.png"}) {
        EXPECT_TRUE(Contains(html, CString::Formatted("src=\"%s\"", thumbnail).c_str())) << thumbnail;
        EXPECT_TRUE(QFileInfo::exists(out + thumbnail)) << thumbnail;
    }
    QImage named(out + "tn_a.png");
    // The size tells the two apart: the picture is 30 x 30, while a thumbnail would be scaled to
    // its cell.
    EXPECT_EQ(named.size(), QSize(30, 30)) << "the picture, not a thumbnail";
    EXPECT_EQ(QImage(out + "tn_b.png").size(), QSize(20, 20));
}

TEST_F(PhotoGallery, GalleriesSharingAPictureKeepTheirOwnThumbnails)
{
    // A framed gallery, a plain one of another size and a copy of the framed
    // one, all on one page and all showing picture a.
    CVeltranoDoc page;
    auto* framed = TwoPictures().release();
    // The frame style makes this thumbnail differ from the plain gallery's in both size and
    // content, so the two cannot share a file.
    framed->SetFrameStyle("Silver");
    page.AddObject(framed);
    auto* plain = new CWebPhotoGallery(CRect(0, 300, 100, 380));
    plain->AddPicture(m_a, "Sea");
    plain->SetGenerateThumbs(1);
    page.AddObject(plain);
    auto* twin = static_cast<CWebPhotoGallery*>(framed->Clone(&page));
    // One generate: the three claim their thumbnails' names in one register.
    COutputNames::Run names;
    const QString out = TempFolder();
    for (CWebPhotoGallery* g : {framed, plain, twin}) {
        g->GetHTML(TRUE, FALSE);
        ASSERT_TRUE(g->ExportFiles(paths::FromDiskPath(out)));
    }
    struct Expected { CWebPhotoGallery* gallery; const char* thumbnail; };
    // The plain gallery's thumbnail differs, so it moves on to the next free name. The copy's
    // would be identical to the framed one's, so both use the same file.
    const Expected expected[] = {{framed, "tn_a.png"}, {plain, "tn_a_2.png"}, {twin, "tn_a.png"}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.thumbnail);
        EXPECT_EQ(e.gallery->ThumbnailNames().front(), e.thumbnail);
        const CSize size = e.gallery->GetImageSize(0);
        // Read after the three exports, so a later gallery that had overwritten an earlier
        // thumbnail would show up as a wrong size.
        EXPECT_EQ(QImage(out + e.thumbnail).size(), QSize(size.cx, size.cy));
    }
    EXPECT_NE(framed->GetImageSize(0), plain->GetImageSize(0));
}

TEST_F(PhotoGallery, ARecordOfMorePicturesThanAGalleryMayHoldIsRefusedWithAMessage)
{
    CVeltranoDoc doc;
    // Tries both sides of the limit: the exact maximum loads, one more is refused.
    for (int count : {gallery::kMaxPictures, gallery::kMaxPictures + 1}) {
        SCOPED_TRACE(count);
        CStringArray pictures;
        for (int i = 0; i < count; ++i)
            pictures.Add("p.png|");
        CWebPhotoGallery many(CRect(0, 0, 100, 100));
        many.SetPictures(pictures);
        // The gallery and the writer let the extra picture through; the limit is applied when the
        // record is read.
        const std::vector<uint8_t> bytes = StoreRecord(many);
        CWebPhotoGallery loaded;
        loaded.SetDocument(&doc);
        if (count <= gallery::kMaxPictures) {
            EXPECT_EQ(LoadRecord(loaded, bytes, &doc), 0u);
            EXPECT_EQ(loaded.GetPictures().GetSize(), count);
            continue;
        }
        try {
            LoadRecord(loaded, bytes, &doc);
            // Reached only if the load returns, which would mean that the oversized record was
            // accepted.
            ADD_FAILURE() << "read";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetErrorMessage(), gallery::kTooManyPicturesText);
        }
    }
}

TEST_F(PhotoGallery, GatheringReplacesPathsAndKeepsTitles)
{
    auto gallery = TwoPictures();
    // The callback gets just the path, by reference, and what it assigns goes back into the entry
    // in front of the unchanged title. The new paths need not exist.
    gallery->ForEachImagePath([](CString& path) { path = "/gathered/" + paths::FileName(path); });
    EXPECT_EQ(gallery->GetPictures()[0], "/gathered/a.png|Sea");
    EXPECT_EQ(gallery->GetPictures()[1], "/gathered/b.png|Hill");
    // A copy made without a document belongs to the caller, so the test deletes it at the end.
    auto* copy = static_cast<CWebPhotoGallery*>(gallery->Clone(nullptr));
    EXPECT_TRUE(copy->GetPictures() == gallery->GetPictures());
    // Equal records show that the copy also carries the settings, not just the picture list.
    EXPECT_TRUE(StoreRecord(*copy) == StoreRecord(*gallery));
    delete copy;
}

TEST_F(PhotoGallery, CanvasDrawsEachPictureInItsCellInsideItsFrame)
{
    CRasterImage red;
    red.Create(40, 20, 24);
    for (long y = 0; y < 20; ++y)
        for (long x = 0; x < 40; ++x)
            red.SetPixelColor(x, y, RGB(255, 0, 0));
    const CString path = paths::Join(paths::FromDiskPath(m_folder), "red.png");
    ASSERT_TRUE(red.Save(path, ImageFormat::Png));

    // One 96 x 96 cell at (5, 5): the picture keeps its shape (96 x 48),
    // centred vertically, inside a 2-pixel blue border.
    CWebPhotoGallery gallery(CRect(0, 0, 106, 106));
    gallery.AddPicture(path, "Red");
    gallery.SetColumns(1);
    gallery.SetVertAlign(1);
    // The 3-pixel gap and this frame put the picture area at 3 + 2 = 5 and leave 106 - 6 - 4 = 96
    // pixels for it.
    gallery.SetFrameWidth(2);
    gallery.SetFrameColor(RGB(0, 0, 255));
    QImage canvas(120, 120, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        gallery.Draw(&p);
    }
    EXPECT_EQ(canvas.pixel(50, 53), qRgb(255, 0, 0));
    // Centring puts (96 - 48) / 2 = 24 pixels above the picture, so it covers rows 29 to 76 and
    // columns 5 to 100. This point and the next are its opposite corners.
    EXPECT_EQ(canvas.pixel(5, 29), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(100, 76), qRgb(255, 0, 0));
    // The frame hugs the picture and not the cell, so it lies in rows 27 and 28, right above the
    // first red row.
    EXPECT_EQ(canvas.pixel(50, 28), qRgb(0, 0, 255)) << "the border above the picture";
    EXPECT_EQ(canvas.pixel(102, 50), qRgb(0, 0, 255)) << "the border right of the picture";
    EXPECT_EQ(canvas.pixel(50, 10), qRgb(255, 255, 255)) << "the cell above the centred picture";
    EXPECT_EQ(canvas.pixel(50, 104), qRgb(255, 255, 255));

    // Without pictures: the hint text, and no grid.
    CWebPhotoGallery empty(CRect(0, 0, 300, 60));
    QImage blank(300, 60, QImage::Format_RGB32);
    blank.fill(Qt::white);
    {
        QPainter p(&blank);
        empty.Draw(&p);
    }
    bool inked = false;
    // Any pixel that is not white counts as text, so the check does not depend on the font's
    // shapes. The search stops at the first one found.
    for (int y = 0; y < 30 && !inked; ++y)
        for (int x = 0; x < 300 && !inked; ++x)
            inked = blank.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked) << "\"Double click to select images.\"";
}

// A gallery far larger than what is painted draws only the pictures and
// captions the painter can show: each part, painted alone through a small
// device or a clip, shows what a drawing of the whole gallery shows there.
TEST_F(PhotoGallery, APaintedPartShowsWhatTheWholeDrawingShows)
{
    CWebPhotoGallery gallery(CRect(10, 10, 1210, 1610));
    // The two shapes alternate and each caption has its own number, so a picture or caption drawn
    // in the wrong cell changes the pixels. With six columns the 48 pictures make eight rows.
    for (int i = 0; i < 48; ++i)
        gallery.AddPicture(i % 2 ? m_a : m_b, CString::Formatted("Picture number %d", i));
    gallery.SetColumns(6);
    gallery.SetCaptions(1);
    gallery.SetCaptionSize(14);
    gallery.SetFrameWidth(3);
    gallery.SetFrameColor(RGB(0, 0, 255));
    // Both caption positions are tried, because a caption can then reach into a part that its
    // picture does not touch, and the other way round.
    for (const int atBottom : {0, 1}) {
        SCOPED_TRACE(atBottom ? "captions at the bottom" : "captions under the pictures");
        gallery.SetCaptionAtBottom(atBottom);
        QImage whole(1230, 1630, QImage::Format_RGB32);
        whole.fill(Qt::white);
        {
            QPainter p(&whole);
            gallery.Draw(&p);
        }
        // The parts take in the empty margin at the top left, a piece across several cells, the
        // far corner of the image and a strip 13 pixels wide.
        for (const QRect part : {QRect(0, 0, 200, 150), QRect(397, 211, 181, 97), QRect(1001, 1389, 229, 241),
                                 QRect(620, 800, 13, 400)}) {
            SCOPED_TRACE(testing::Message() << part.x() << "," << part.y() << " " << part.width() << "x"
                                            << part.height());
            // A device of the part's size, the gallery moved onto it.
            QImage small(part.size(), QImage::Format_RGB32);
            small.fill(Qt::white);
            {
                QPainter p(&small);
                // Moves the gallery so that the part's top left corner lands on (0, 0) of the
                // small image.
                p.translate(-part.topLeft());
                gallery.Draw(&p);
            }
            EXPECT_TRUE(small == whole.copy(part)) << "device";
            // The whole device, clipped to the part.
            QImage clipped(whole.size(), QImage::Format_RGB32);
            clipped.fill(Qt::white);
            {
                QPainter p(&clipped);
                p.setClipRect(part);
                gallery.Draw(&p);
            }
            // Only the part is compared, as the rest of the clipped image stays white.
            EXPECT_TRUE(clipped.copy(part) == whole.copy(part)) << "clip";
        }
    }
}
