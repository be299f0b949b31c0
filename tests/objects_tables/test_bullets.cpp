// Bulleted lists: item labels of every style, the bullet HTML, set-up, the
// record, the geometry rules and the page's font rule.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "controls/fontcombobox.h"
#include "objects/tables/webbullets.h"
#include "objects/tables/webbulletsdlg.h"
#include "objects/tables/webtablecell.h"
#include "platform/paths.h"
#include "tables_env.h"

using namespace tables_test;

namespace {

// Size 12 and colour #123456 are fixed here because the expected HTML below relies on them: 12
// points at 96 pixels per inch is 12 * 96 / 72 = 16, hence font-size:16px.
std::unique_ptr<CWebBullets> List(int items, int style, const CString& face = "Verdana",
                                  const CString& picture = CString())
{
    auto list = std::make_unique<CWebBullets>(CRect(0, 0, 200, 100));
    list->SetupList(items, style, face, 12, RGB(0x12, 0x34, 0x56), picture);
    return list;
}

} // namespace

TEST(Bullets, LabelsOfEveryNumberingStyle)
{
    // Rows count from 0 and labels from 1, so row 11 is "12." and row 26, the 27th item, is the
    // first with two letters. One to four letters cover 26 + 676 + 17576 + 456976 = 475254 items,
    // so row 475254 is the first to need five. Row 3887 is item 3888, whose fifteen letters make
    // the longest roman numeral below 4000.
    struct Case
    {
        int style;
        int row;
        const char* label;
    } cases[] = {
        {BulletNumbered, 0, "1."},          {BulletNumbered, 11, "12."},
        {BulletLowerAlpha, 0, "a."},        {BulletUpperAlpha, 11, "L."},
        {BulletUpperAlpha, 26, "AA."},      {BulletLowerRoman, 0, "i."},
        {BulletLowerRoman, 11, "xii."},     {BulletUpperRoman, 3, "IV."},
        // Longer than the fixed buffers such labels once had.
        {BulletLowerRoman, 287, "cclxxxviii."}, {BulletUpperRoman, 3887, "MMMDCCCLXXXVIII."},
        {BulletLowerAlpha, 475254, "aaaaa."},
        {BulletDisc, 0, ""},
    };
    for (const Case& c : cases) {
        // One item is enough for these row numbers: the label comes from the style and the row
        // passed in, not from the rows the list holds.
        auto list = List(1, c.style);
        EXPECT_EQ(list->ItemLabel(c.row), c.label) << c.style << " " << c.row;
    }
}

TEST(Bullets, BulletHtmlOfEveryStyle)
{
    // The three symbol styles write one byte in a symbol font through color and face attributes,
    // while the numbering styles put size, colour and face into a style attribute. A local picture
    // path is cut to its file name, because export copies the picture into the output folder; a
    // web address stays whole.
    struct Case
    {
        int style;
        CString picture;
        int row;
        CString html;
    } cases[] = {
        {BulletCircle, "", 0, "<font style=\"font-size:16px;\" color=\"#123456\" face=\"Wingdings\">\xA1</font>"},
        {BulletDisc, "", 0, "<font style=\"font-size:16px;\" color=\"#123456\" face=\"Symbol\">\xB7</font>"},
        {BulletSquare, "", 0, "<font style=\"font-size:16px;\" color=\"#123456\" face=\"Wingdings\">n</font>"},
        {BulletNumbered, "", 4, "<font style=\"font-size:16px;color:#123456;font-family:Verdana;\">5.</font>"},
        {BulletLowerAlpha, "", 4, "<font style=\"font-size:16px;color:#123456;font-family:Verdana;\">e.</font>"},
        {BulletUpperAlpha, "", 4, "<font style=\"font-size:16px;color:#123456;font-family:Verdana;\">E.</font>"},
        {BulletLowerRoman, "", 4, "<font style=\"font-size:16px;color:#123456;font-family:Verdana;\">v.</font>"},
        {BulletUpperRoman, "", 4, "<font style=\"font-size:16px;color:#123456;font-family:Verdana;\">V.</font>"},
        {BulletCustomImage, "C:\\img\\dot.gif", 0, "<img src=\"dot.gif\" alt=\"\">"},
        {BulletCustomImage, "http://example.com/i/dot.gif", 0, "<img src=\"http://example.com/i/dot.gif\" alt=\"\">"},
    };
    for (const Case& c : cases) {
        auto list = List(5, c.style, "Verdana", c.picture);
        EXPECT_EQ(list->BulletHTML(c.row), c.html) << c.style;
    }
    // The canvas shows the glyphs the symbol fonts hold at those bytes.
    EXPECT_EQ(List(1, BulletCircle)->BulletCanvasText(0), QString(QChar(0x25CB)));
    EXPECT_EQ(List(1, BulletDisc)->BulletCanvasText(0), QString(QChar(0x2022)));
    EXPECT_EQ(List(1, BulletSquare)->BulletCanvasText(0), QString(QChar(0x25A0)));
    EXPECT_EQ(List(1, BulletUpperRoman)->BulletCanvasText(0), QStringLiteral("I."));
}

TEST(Bullets, SetupBuildsTwoColumnsOfItems)
{
    auto list = List(0, BulletNumbered);
    ASSERT_EQ(list->GetRows(), 1);
    ASSERT_EQ(list->GetColumns(), 2);
    EXPECT_EQ(list->Cell(1, 0)->GetHtmlText(),
              "<font style=\"font-size:16px\" color=\"#123456\" face=\"Verdana\">Item 1</font>");
    // The bullet cell keeps the default text; the bullet itself is not stored there but written
    // into the first column when the HTML is made.
    EXPECT_EQ(list->Cell(0, 0)->GetHtmlText(), CWebTableCell::kDefaultText);
    EXPECT_EQ(list->GetCellSpacing(), 2);
    EXPECT_EQ(list->GetBorder(), 0);

    // The symbol styles force the bullet's face; the others turn a symbol
    // face into Arial. The items keep the face they were set up with whatever
    // the bullet's face became.
    struct FaceCase
    {
        int style;
        CString bulletFace;
    } faces[] = {
        {BulletCircle, "Wingdings"}, {BulletDisc, "Symbol"}, {BulletSquare, "Wingdings"},
        {BulletUpperRoman, "Verdana"}, {BulletCustomImage, "Verdana"},
    };
    for (const FaceCase& c : faces) {
        auto list = List(2, c.style);
        EXPECT_EQ(list->GetFontFace(), c.bulletFace) << c.style;
        EXPECT_EQ(list->Cell(1, 1)->GetHtmlText(),
                  "<font style=\"font-size:16px\" color=\"#123456\" face=\"Verdana\">Item 2</font>")
            << c.style;
    }
    EXPECT_EQ(List(1, BulletNumbered, "Wingdings")->GetFontFace(), "Arial");
    auto disc = List(1, BulletDisc);
    disc->SetName("BulletedList1");
    const CString discHtml = disc->GetHTML(TRUE, FALSE);
    EXPECT_NE(discHtml.Find(">" + disc->BulletHTML(0) + "</td>"), -1) << discHtml.c_str();
    // The Symbol font draws Latin letters as Greek ones, so item text must not pick up the
    // bullet's face.
    EXPECT_EQ(discHtml.Find("face=\"Symbol\">Item"), -1) << discHtml.c_str();

    auto three = List(3, BulletNumbered);
    three->SetName("BulletedList1");
    const CString html = three->GetHTML(TRUE, FALSE);
    const CString row0 = CString::Formatted(
        "<tr>\r\n<td align=\"left\" valign=\"top\" width=\"%d\" height=\"%d\">"
        "<font style=\"font-size:16px;color:#123456;font-family:Verdana;\">1.</font></td>\r\n"
        "<td align=\"left\" valign=\"top\" width=\"%d\" height=\"%d\">"
        "<font style=\"font-size:16px\" color=\"#123456\" face=\"Verdana\">Item 1</font></td>\r\n</tr>\r\n",
        static_cast<int>(three->ColumnWidth(0)), static_cast<int>(three->RowHeight(0)),
        static_cast<int>(three->ColumnWidth(1)), static_cast<int>(three->RowHeight(0)));
    EXPECT_EQ(html.Find("<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"2\" "
                        "id=\"BulletedList1\">\r\n<tr>\r\n<td"),
              0);
    EXPECT_NE(html.Find(row0), -1) << html.c_str();
    EXPECT_NE(html.Find(">3.</font>"), -1);
}

TEST(Bullets, RecordRoundTripAndLongFaces)
{
    auto list = List(3, BulletLowerRoman, "Verdana");
    // The style is roman here, yet the picture path has to survive the record, since a list keeps
    // it for a later return to the picture style.
    list->SetBulletImage("C:\\b.gif");
    const std::vector<uint8_t> bytes = StoreRecord(*list);
    CWebBullets loaded;
    // The count read must equal the count written, which shows that the reader leaves no bytes
    // over; storing the loaded list again must then give the same bytes.
    EXPECT_EQ(LoadRecord(loaded, bytes, nullptr), bytes.size());
    EXPECT_EQ(loaded.GetBulletStyle(), BulletLowerRoman);
    EXPECT_EQ(loaded.GetFontFace(), "Verdana");
    EXPECT_EQ(loaded.GetFontSize(), 12);
    EXPECT_EQ(loaded.GetBulletColor(), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(loaded.GetBulletImage(), "C:\\b.gif");
    EXPECT_EQ(loaded.GetRows(), 3);
    EXPECT_EQ(loaded.BulletHTML(2), list->BulletHTML(2));
    EXPECT_EQ(StoreRecord(loaded), bytes);

    // A face longer than a font record holds is cut when read.
    const CString longFace = "A Face Name Far Longer Than Thirty One Characters";
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The qualified call writes only the base table's part. The list's own fields follow by
        // hand, so the record can carry all 49 characters of the face. Their order and the DWORD
        // and BYTE casts set the record's layout, and the reader would go astray if either
        // changed.
        list->CWebTable::Serialize(ar);
        ar << static_cast<DWORD>(BulletNumbered) << static_cast<DWORD>(0) << CString() << longFace
           << static_cast<DWORD>(10) << static_cast<BYTE>(0) << static_cast<BYTE>(0) << static_cast<DWORD>(400);
        ar.Close();
    }
    CWebBullets cut;
    LoadRecord(cut, file.Bytes(), nullptr);
    // A Windows font record has 32 characters for the face including the closing null, which
    // leaves 31: "A Face Name Far Longer Than Thi".
    EXPECT_EQ(cut.GetFontFace(), longFace.Left(31));
    EXPECT_NE(cut.BulletHTML(0).Find("font-family:" + longFace.Left(31) + ";"), -1);
}

TEST(Bullets, RowsCannotBeDraggedAndTheBulletColumnKeepsItsWidth)
{
    FakeView view;
    auto list = List(3, BulletNumbered);
    QImage image(300, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    list->Draw(&painter);
    EXPECT_EQ(list->GetBulletWidth(), 10);

    const CRect r = list->GetNormalizedRect();
    // The border is 0 and the cell spacing 2, so column 0 starts 2 pixels in, and one pixel past
    // its right edge falls inside the next gap. With a width of 10 that is x = 0 + 2 + 10 + 1 =
    // 13. The row boundary is found the same way.
    const int boundaryX = r.left + 2 + static_cast<int>(list->ColumnWidth(0)) + 1;
    const int rowY = r.top + 2 + static_cast<int>(list->RowHeight(0)) + 1;
    // A point in the gap between two rows gives 0, no handle, so a row cannot be grabbed; the
    // column gap still answers as a boundary.
    EXPECT_EQ(list->HitTest(CPoint(r.left + 40, rowY), &view, TRUE), 0);
    EXPECT_EQ(list->HitTest(CPoint(boundaryX, r.top + 10), &view, TRUE), CWebTable::kColumnBoundary);
    // The pointer goes 100 pixels left of the list, which would make the column's width negative;
    // it stops at the bullet width of 10.
    list->MoveHandleTo(CWebTable::kColumnBoundary, CPoint(r.left - 100, r.top + 10), &view);
    EXPECT_EQ(list->ColumnWidth(0), 10);
}

TEST(Bullets, ExportCopiesTheBulletPictureAndReportsOnlyRealFailures)
{
    const QString folder = TempFolder();
    QImage dot(5, 5, QImage::Format_RGB32);
    dot.fill(Qt::blue);
    ASSERT_TRUE(dot.save(folder + "dot.png"));
    const QString out = folder + "out/";
    ASSERT_TRUE(QDir().mkpath(out));
    const CString outFolder = paths::FromDiskPath(out);

    auto picture = List(2, BulletCustomImage, "Arial", paths::FromDiskPath(folder + "dot.png"));
    EXPECT_TRUE(picture->ExportFiles(outFolder));
    EXPECT_TRUE(QFile::exists(out + "dot.png"));
    EXPECT_TRUE(List(2, BulletDisc)->ExportFiles(outFolder)) << "no picture: nothing to copy";
    // A web address is left where it is, so there is no copy to make and no failure to report.
    EXPECT_TRUE(List(2, BulletCustomImage, "Arial", "http://example.com/dot.gif")->ExportFiles(outFolder));
    auto missing = List(2, BulletCustomImage, "Arial", paths::FromDiskPath(folder + "none.png"));
    EXPECT_FALSE(missing->ExportFiles(outFolder));
}

TEST(Bullets, TabGoesToTheNextItemAndWraps)
{
    auto list = List(2, BulletDisc);
    EXPECT_FALSE(list->SelectNextCell(FALSE, FALSE));
    list->SetCurrentCell(1, 0, FALSE);
    ASSERT_TRUE(list->SelectNextCell(FALSE, FALSE));
    // Tab stays in the item column: the move is from (1, 0) to (1, 1).
    EXPECT_EQ(list->GetCurrentColumn(), 1);
    EXPECT_EQ(list->GetCurrentRow(), 1);
    ASSERT_TRUE(list->SelectNextCell(FALSE, TRUE));   // backwards is not a thing for lists
    EXPECT_EQ(list->GetCurrentRow(), 0);
}

TEST(Bullets, PageFollowsTheStyleFontRule)
{
    BulletsValues values;
    values.face = "Verdana";
    values.style = BulletNumbered;
    CWebBulletsDlg page(values);
    auto* style = page.findChild<QComboBox*>(QStringLiteral("id_381"));
    auto* font = page.findChild<CFontComboBox*>(QStringLiteral("id_281"));
    auto* picture = page.findChild<QWidget*>(QStringLiteral("id_490"));
    auto* size = page.findChild<QComboBox*>(QStringLiteral("id_282"));
    ASSERT_TRUE(style && font && picture && size);
    EXPECT_TRUE(font->isEnabled());

    style->setCurrentIndex(BulletCircle);
    // setCurrentIndex alone does not emit activated, which Qt keeps for choices made by the user,
    // so the test emits it to run the page's rule.
    emit style->activated(BulletCircle);
    EXPECT_EQ(font->currentText(), QStringLiteral("Wingdings"));
    EXPECT_FALSE(font->isEnabled());
    style->setCurrentIndex(BulletNumbered);
    emit style->activated(BulletNumbered);
    // The face before the circle style was Verdana, but it is not brought back: the symbol face
    // now shown turns into Arial.
    EXPECT_EQ(font->currentText(), QStringLiteral("Arial"));
    EXPECT_TRUE(font->isEnabled());
    style->setCurrentIndex(BulletCustomImage);
    emit style->activated(BulletCustomImage);
    EXPECT_TRUE(picture->isEnabled());
    EXPECT_FALSE(size->isEnabled());
    page.OnApply();
    EXPECT_EQ(page.m_values.style, BulletCustomImage);
    EXPECT_EQ(page.m_values.face, "Arial");
}

TEST(Bullets, PageShowsAStoredSizeTheListLacks)
{
    // 13 is not listed and goes in at index 7, pushing 14 to 8; 14 itself is listed and sits at 7.
    // 5 goes before the smallest size, and 100 comes after 18 smaller ones, at index 18.
    const struct { int stored; int index; } cases[] = {{13, 7}, {5, 0}, {100, 18}, {14, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        BulletsValues values;
        values.size = c.stored;
        CWebBulletsDlg page(values);
        page.OnInitPage();   // the sheet shows the page again
        auto* size = page.findChild<QComboBox*>(QStringLiteral("id_282"));
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->currentText(), QString::number(c.stored));
        EXPECT_EQ(size->currentIndex(), c.index) << "in its place among the listed sizes";
        EXPECT_EQ(size->findText(QString::number(c.stored)), size->currentIndex()) << "listed once";
        page.OnApply();
        EXPECT_EQ(page.m_values.size, c.stored);
        // The entry after it is still the size it names.
        const int next = size->currentIndex() + 1;
        // An inserted size shifts the later entries by one: with 13 at index 7, index 8 must apply
        // as 14, not as the size that index had before. The guard covers a stored size that is the
        // last entry.
        if (next < size->count()) {
            size->setCurrentIndex(next);
            emit size->activated(next);
            page.OnApply();
            EXPECT_EQ(page.m_values.size, size->itemText(next).toInt());
        }
    }
}
