// The table's HTML, the cell content with its wrap breaks, the record with
// its version gates, damaged records, copies and exported pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <functional>

#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "objects/tables/webbullets.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/textmetrics.h"
#include "tables_env.h"

using namespace tables_test;

namespace {

const CString kFont = "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">";

// Text measured with fixed widths (6 pixels a character at 10 points), so
// wrap breaks fall in the same places on every machine.
class FixedMetrics : public testing::Test
{
protected:
    FixedMetrics() { SetTextMetricsOverride(std::make_unique<FixedTextMetrics>(6)); }
    ~FixedMetrics() override
    {
        SetTextMetricsOverride(nullptr);
        AppProfile().WriteProfileInt("Settings", "ForceWordWrap", 1);
    }
};

// A 2 x 1 table of 99 x 46 cells named Table1.
std::unique_ptr<CWebTable> TwoCells()
{
    auto table = std::make_unique<CWebTable>(CRect(0, 0, 203, 50));
    table->SetLayout(2, 1, 1, 0, 1);
    table->SetName("Table1");
    table->Cell(0, 0)->SetCellHTML("<b>A</b>");
    return table;
}

void Decorate(CWebTable& t)
{
    t.SetBorderColor(RGB(0x11, 0x22, 0x33));
    t.SetHtmlBefore("<!--b-->");
    t.SetHtmlInside("class=\"t\"");
    t.SetHtmlAfter("<!--a-->");
    CWebTableCell* c = t.Cell(0, 0);
    c->SetHorzAlign(1);
    c->SetVertAlign(2);
    c->SetInheritBackColor(FALSE);
    c->SetOwnBackColor(RGB(0xAA, 0xBB, 0xCC));
    c->SetBackgroundImage("C:\\pics\\tile.gif");
    c->SetBackRepeat(3);
    c->SetBackPosX(1);
    c->SetBackPosY(2);
    c->SetBorderColor(RGB(0x44, 0x55, 0x66));
    c->SetColSpan(2);
    c->SetHtmlBefore("<!--cb-->");
    c->SetHtmlInside("id=\"c\"");
    c->SetHtmlAfter("<!--ca-->");
}

} // namespace

TEST_F(FixedMetrics, TableHtmlIsWrittenByteForByte)
{
    struct Case
    {
        const char* name;
        std::function<void(CWebTable&)> setup;
        BOOL bare;
        const char* html;
    } cases[] = {
        {"plain", [](CWebTable&) {}, FALSE,
         "<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"1\" id=\"Table1\">\r\n<tr>\r\n"
         "<td align=\"left\" valign=\"top\" width=\"99\" height=\"46\"><b>A</b></td>\r\n"
         "<td align=\"left\" valign=\"top\" width=\"99\" height=\"46\">&nbsp;</td>\r\n</tr>\r\n</table>"},
        {"decorated", Decorate, FALSE,
         "<!--b--><table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"1\" bordercolor=\"#112233\" "
         "id=\"Table1\" class=\"t\">\r\n<tr>\r\n<!--cb--><td align=\"center\" valign=\"bottom\" bgcolor=\"#AABBCC\" "
         "background=\"tile.gif\" bordercolor=\"#445566\" colspan=\"2\" height=\"46\" "
         "style=\"background-repeat:no-repeat;;background-position:center bottom\" id=\"c\"><b>A</b></td>\r\n"
         "<!--ca--></tr>\r\n</table><!--a-->"},
        {"bare", Decorate, TRUE,
         "<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"1\" bordercolor=\"#112233\" "
         "id=\"Table1\">\r\n<tr>\r\n<td align=\"center\" valign=\"bottom\" bgcolor=\"#AABBCC\" "
         "background=\"tile.gif\" bordercolor=\"#445566\" colspan=\"2\" height=\"46\" "
         "style=\"background-repeat:no-repeat;;background-position:center bottom\"><b>A</b></td>\r\n"
         "</tr>\r\n</table>"},
        {"repeat 0 writes no style",
         [](CWebTable& t) {
             t.Cell(1, 0)->SetBackgroundImage("/home/u/dots.png");
             t.Cell(1, 0)->SetBackPosX(2);
         },
         FALSE,
         "<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"1\" id=\"Table1\">\r\n<tr>\r\n"
         "<td align=\"left\" valign=\"top\" width=\"99\" height=\"46\"><b>A</b></td>\r\n"
         "<td align=\"left\" valign=\"top\" background=\"dots.png\" width=\"99\" height=\"46\">&nbsp;</td>\r\n"
         "</tr>\r\n</table>"},
    };
    for (const Case& c : cases) {
        auto table = TwoCells();
        c.setup(*table);
        EXPECT_EQ(table->GetHTML(c.bare, FALSE), c.html) << c.name;
    }

    // A row span leaves the covered row without cells.
    CWebTable tall(CRect(0, 0, 50, 103));
    tall.SetLayout(1, 2, 1, 0, 1);
    tall.SetName("T");
    tall.Cell(0, 0)->SetRowSpan(2);
    EXPECT_EQ(tall.GetHTML(TRUE, FALSE),
              "<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"1\" id=\"T\">\r\n<tr>\r\n"
              "<td align=\"left\" valign=\"top\" width=\"46\" rowspan=\"2\">&nbsp;</td>\r\n</tr>\r\n<tr>\r\n"
              "</tr>\r\n</table>");
}

TEST_F(FixedMetrics, CellContentCases)
{
    AppProfile().WriteProfileInt("Settings", "ForceWordWrap", 0);
    struct Case
    {
        CString html;
        int horz;
        CString extra;
        const char* content;
        const char* withTag;
    } cases[] = {
        {"", 0, "", "&nbsp;", "<TD align=\"left\" valign=\"top\"></td>"},
        {CWebTableCell::kDefaultText, 0, "", "&nbsp;", "<TD align=\"left\" valign=\"top\"></td>"},
        {"a   b", 0, "", "a&nbsp;&nbsp; b", "<TD align=\"left\" valign=\"top\">a&nbsp;&nbsp; b</td>"},
        {"a  b", 2, "", "a&nbsp; b", "<TD align=\"right\" valign=\"top\">a&nbsp; b</td>"},
        {"x", 3, "", "<div align=\"justify\">x</div>", "<TD align=\"left\" valign=\"top\">x</td>"},
        {"x", 0, "<hr>", "<hr>x", "<TD align=\"left\" valign=\"top\">x</td>"},
        {CWebTableCell::kDefaultText, 3, "<hr>", "<div align=\"justify\"><hr></div>",
         "<TD align=\"left\" valign=\"top\"></td>"},
    };
    for (const Case& c : cases) {
        CWebTableCell cell;
        cell.SetCellHTML(c.html);
        cell.SetHorzAlign(c.horz);
        cell.SetVertAlign(0);
        cell.SetExtraHTML(c.extra);
        EXPECT_EQ(cell.GetCellHTML(FALSE), c.content) << c.html.c_str();
        EXPECT_EQ(cell.GetCellHTML(TRUE), c.withTag) << c.html.c_str();
    }
    CWebTableCell cell;
    cell.SetCellHTML("x");
    cell.SetHorzAlign(1);
    cell.SetVertAlign(2);
    cell.SetInheritBackColor(FALSE);
    cell.SetOwnBackColor(RGB(0xAA, 0xBB, 0xCC));
    cell.SetBackgroundImage("C:\\pics\\tile.gif");
    cell.SetBorderColor(RGB(0x44, 0x55, 0x66));
    EXPECT_EQ(cell.GetCellHTML(TRUE), "<TD align=\"center\" valign=\"bottom\" bgcolor=\"#AABBCC\" "
                                      "background=\"tile.gif\" bordercolor=\"#445566\">x</td>");
}

TEST_F(FixedMetrics, LongWordsGetBreaksWhereTheCanvasWraps)
{
    struct Case
    {
        CString text;
        CString expected;
    } cases[] = {
        // 30 letters in a 60-pixel cell: 10 fit on a line.
        {"abcdefghijABCDEFGHIJabcdefghij", "abcdefghij ABCDEFGHIJ abcdefghij"},
        // Words that break at spaces or hyphens get nothing.
        {"aaaa bbbb cccc dddd eeee", "aaaa bbbb cccc dddd eeee"},
        {"aaaa-bbbb-cccc-dddd", "aaaa-bbbb-cccc-dddd"},
        // An entity is one character; a tag none.
        {"abcdefghi&amp;<b>ABCDEFGHIJ</b>", "abcdefghi&amp; <b>ABCDEFGHIJ</b>"},
    };
    for (const Case& c : cases) {
        CWebTableCell cell;
        cell.SetCellHTML(kFont + c.text + "</font>");
        cell.SetRectDirect(CRect(0, 0, 60, 20));
        EXPECT_EQ(cell.GetCellHTML(FALSE), kFont + c.expected + "</font>") << c.text.c_str();
    }
    // Without the setting the long word stays whole.
    AppProfile().WriteProfileInt("Settings", "ForceWordWrap", 0);
    CWebTableCell cell;
    cell.SetCellHTML(kFont + "abcdefghijABCDEFGHIJabcdefghij</font>");
    cell.SetRectDirect(CRect(0, 0, 60, 20));
    EXPECT_EQ(cell.GetCellHTML(FALSE), kFont + "abcdefghijABCDEFGHIJabcdefghij</font>");
}

TEST(TableRecord, RoundTripKeepsEveryField)
{
    auto table = TwoCells();
    Decorate(*table);
    table->SetBackImagePath("C:\\back.gif");
    table->Cell(1, 0)->SetExtraHTML("<hr>");
    table->Cell(1, 0)->SetRowSpan(1);
    const std::vector<uint8_t> bytes = StoreRecord(*table);

    CWebTable loaded;
    EXPECT_EQ(LoadRecord(loaded, bytes, nullptr), bytes.size());
    EXPECT_EQ(loaded.GetColumns(), 2);
    EXPECT_EQ(loaded.GetRows(), 1);
    EXPECT_EQ(loaded.GetBorderColor(), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(loaded.GetBackImagePath(), "C:\\back.gif");
    EXPECT_EQ(loaded.Cell(0, 0)->GetColSpan(), 2);
    EXPECT_EQ(loaded.Cell(0, 0)->GetBackRepeat(), 3);
    EXPECT_EQ(loaded.Cell(1, 0)->GetExtraHTML(), "<hr>");
    EXPECT_EQ(loaded.Cell(1, 0)->GetHtmlText(), CWebTableCell::kDefaultText);
    EXPECT_EQ(StoreRecord(loaded), bytes);
    EXPECT_EQ(loaded.GetHTML(FALSE, FALSE), table->GetHTML(FALSE, FALSE));

    std::unique_ptr<CWebBase> copy(table->Clone(nullptr));
    EXPECT_EQ(StoreRecord(static_cast<CWebTable&>(*copy)), bytes);
}

TEST(TableRecord, OlderCellRecordsStopAtTheirVersion)
{
    CWebTableCell cell;
    cell.SetCellHTML("x");
    cell.SetWidth(40.5);
    cell.SetHeight(20);
    cell.SetColSpan(2);
    cell.SetBorderColor(RGB(1, 2, 3));
    cell.SetExtraHTML("<hr>");
    cell.SetBackRepeat(2);
    const std::vector<uint8_t> current = StoreRecord(cell);

    // The record before version 900: the base part without its version-900
    // fields (empty name, visible flag, no events), the text part without
    // its picture fields, then the cell's own fields up to the version.
    CWebBase base;
    const size_t baseLength = StoreRecord(base).size();
    const size_t textStrings = 2 + 1;                 // "x" and the empty picture path
    const size_t textNewer = 4 + 1 + 4;               // publish flag, file name, transparent colour
    std::vector<uint8_t> old(current.begin(), current.begin() + static_cast<long>(baseLength - 7));
    const auto text = current.begin() + static_cast<long>(baseLength);
    old.insert(old.end(), text, text + static_cast<long>(textStrings));
    const auto own = text + static_cast<long>(textStrings + textNewer);
    std::vector<uint8_t> v770 = old;
    v770.insert(v770.end(), own, own + 8 + 8 + 4 + 4 + 4);
    std::vector<uint8_t> v760 = old;
    v760.insert(v760.end(), own, own + 8 + 8 + 4 + 4);

    struct Case
    {
        int version;
        const std::vector<uint8_t>* bytes;
        COLORREF border;
    } cases[] = {{770, &v770, RGB(1, 2, 3)}, {760, &v760, static_cast<COLORREF>(-1)}};
    for (const Case& c : cases) {
        CVeltranoDoc doc;
        doc.SetFileVersion(c.version);
        CWebTableCell loaded;
        loaded.SetDocument(&doc);
        EXPECT_EQ(LoadRecord(loaded, *c.bytes, &doc), c.bytes->size()) << c.version;
        EXPECT_EQ(loaded.GetHtmlText(), "x");
        EXPECT_EQ(loaded.GetWidth(), 40.5);
        EXPECT_EQ(loaded.GetColSpan(), 2);
        EXPECT_EQ(loaded.GetBorderColor(), c.border) << c.version;
        EXPECT_EQ(loaded.GetExtraHTML(), "");
        EXPECT_EQ(loaded.GetBackRepeat(), 0);
    }
}

TEST(TableRecord, DamagedRecordsNeverReachOutsideTheGrid)
{
    // Spans past the grid are cut to it when read.
    auto table = TwoCells();
    table->Cell(0, 0)->SetColSpan(5);
    table->Cell(1, 0)->SetColSpan(3);
    table->Cell(1, 0)->SetRowSpan(-1);
    const std::vector<uint8_t> bytes = StoreRecord(*table);
    CWebTable loaded;
    LoadRecord(loaded, bytes, nullptr);
    EXPECT_EQ(loaded.Cell(0, 0)->GetColSpan(), 2);
    EXPECT_EQ(loaded.Cell(1, 0)->GetColSpan(), 1);
    EXPECT_EQ(loaded.Cell(1, 0)->GetRowSpan(), 1);
    QImage image(300, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    loaded.Draw(&painter);
    EXPECT_NE(loaded.GetHTML(TRUE, FALSE).Find("colspan=\"2\""), -1);

    // Border, padding and spacing far outside what the sheet offers are
    // brought within 0 to CWebTable::kMaxGap, so no cell size overflows.
    {
        CWebBase named;
        named.SetName("Table1");
        const size_t gaps = StoreRecord(named).size();
        const std::vector<uint8_t> plain = StoreRecord(*TwoCells());
        const struct
        {
            DWORD stored;
            int read;
        } gapCases[] = {{0x80000000u, 0}, {0xFFFFFFFFu, 0}, {0x7FFFFFFFu, CWebTable::kMaxGap}, {100, 100}};
        for (const auto& g : gapCases) {
            std::vector<uint8_t> bytes = plain;
            for (int field = 0; field < 3; ++field)
                for (int i = 0; i < 4; ++i)
                    bytes[gaps + 4 * field + i] = static_cast<uint8_t>(g.stored >> (8 * i));
            CWebTable gapped;
            ASSERT_EQ(LoadRecord(gapped, bytes, nullptr), bytes.size());
            EXPECT_EQ(gapped.GetBorder(), g.read) << g.stored;
            EXPECT_EQ(gapped.GetCellPadding(), g.read) << g.stored;
            EXPECT_EQ(gapped.GetCellSpacing(), g.read) << g.stored;
            gapped.DistributeEvenly();
            gapped.Draw(&painter);
            EXPECT_NE(gapped.GetHTML(TRUE, FALSE).Find(CString::Formatted("cellpadding=\"%d\"", g.read)), -1);
        }
    }

    // A cell's rectangle is read inside its table's record: it is kept within
    // the page's range as the page's own objects are, so its sizes cannot overflow.
    {
        CWebTableCell far(CRect(0, 0, 10, 10));
        far.SetRectDirect(CRect(-2000000000, 1578238150, 2000000000, -1542323969));
        CWebTableCell read;
        const std::vector<uint8_t> bytes = StoreRecord(far);
        ASSERT_EQ(LoadRecord(read, bytes, nullptr), bytes.size());
        EXPECT_EQ(read.GetRect(), CRect(-kMaxPageCoordinate, kMaxPageCoordinate, kMaxPageCoordinate, -kMaxPageCoordinate));
    }

    // Counts the rest of the file cannot hold are refused before anything
    // is allocated for them.
    CWebBase base;
    const size_t counts = StoreRecord(base).size() + 3 * 4 + 1 + 4;
    CWebTable unnamed(CRect(0, 0, 100, 50));
    unnamed.SetLayout(2, 1, 1, 0, 1);
    std::vector<uint8_t> huge = StoreRecord(unnamed);
    for (int i = 0; i < 8; ++i)
        huge[counts + i] = (i % 4 == 2) ? 0x01 : 0x00;   // 65536 columns, 65536 rows
    CWebTable refused;
    EXPECT_THROW(LoadRecord(refused, huge, nullptr), CArchiveException);
}

namespace {

// Where a table record's column and row counts stand: after the base part,
// border, padding, spacing, the (empty) background picture and the colour.
size_t CountsOffset()
{
    CWebBase base;
    return StoreRecord(base).size() + 3 * 4 + 1 + 4;
}

// The first bytes of record up to its cells, with other counts, then tail.
std::vector<uint8_t> WithCounts(const std::vector<uint8_t>& record, DWORD columns, DWORD rows,
                                const std::vector<uint8_t>& tail)
{
    const size_t at = CountsOffset();
    std::vector<uint8_t> out(record.begin(), record.begin() + static_cast<long>(at));
    for (DWORD v : {columns, rows})
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// Why loading the record failed; none when it loaded.
template <class T>
CArchiveException::Cause LoadFailure(T& table, const std::vector<uint8_t>& bytes)
{
    try {
        LoadRecord(table, bytes, nullptr);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

} // namespace

TEST(TableRecord, CellCountsTheRecordCannotHoldAreRefusedBeforeAnyCellIsMade)
{
    // A 2 x 3 table of empty cells: every cell record is as short as a cell
    // record can be.
    CWebTable table(CRect(0, 0, 100, 60));
    table.SetLayout(2, 3, 1, 0, 1);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r)
            table.Cell(c, r)->SetCellHTML("");
    const std::vector<uint8_t> exact = StoreRecord(table);
    const size_t cellsAt = CountsOffset() + 8;
    const std::vector<uint8_t> cells(exact.begin() + static_cast<long>(cellsAt), exact.end());
    ASSERT_EQ(cells.size(), 6 * CWebTableCell::MinRecordBytes(kCurrentFileVersion));
    CWebTable whole;
    EXPECT_EQ(LoadFailure(whole, exact), CArchiveException::none);
    EXPECT_EQ(whole.GetRows(), 3);

    // Refused as a bad count (not read until the bytes run out): a grid
    // without cells, and counts whose cells cannot fit in what follows even
    // where each would have a byte or more.
    const std::vector<uint8_t> shortByOne(cells.begin(), cells.end() - 1);
    struct Case
    {
        const char* what;
        DWORD columns, rows;
        std::vector<uint8_t> tail;
    } cases[] = {
        {"no rows", 3, 0, std::vector<uint8_t>(200, 0)},
        {"no columns", 0, 3, {}},
        {"cells one byte short", 2, 3, shortByOne},
        {"4,000 cells in 80,000 bytes", 50, 80, std::vector<uint8_t>(80000, 0)},
    };
    for (const Case& c : cases) {
        CWebTable loaded;
        EXPECT_EQ(LoadFailure(loaded, WithCounts(exact, c.columns, c.rows, c.tail)), CArchiveException::badIndex)
            << c.what;
    }

    // A bulleted list reads its grid the same way.
    CWebBullets list(CRect(0, 0, 100, 60));
    list.SetLayout(2, 3, 0, 0, 2);
    CWebBullets noRows;
    EXPECT_EQ(LoadFailure(noRows, WithCounts(StoreRecord(list), 2, 0, std::vector<uint8_t>(64, 0))),
              CArchiveException::badIndex);
}

TEST(TableRecord, MoreCellsThanATableMayHaveAreRefusedWithAMessage)
{
    CWebTable table(CRect(0, 0, 100, 60));
    table.SetLayout(1, 1, 1, 0, 1);
    const std::vector<uint8_t> record = StoreRecord(table);
    // Room for every cell the counts ask for: only the limit refuses them.
    const size_t cellBytes = CWebTableCell::MinRecordBytes(kCurrentFileVersion);
    struct Case { DWORD columns, rows; bool refused; };
    for (const Case& c : {Case{201, 200, true}, Case{40001, 1, true}, Case{1, 40001, true}, Case{200, 200, false}}) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
        const std::vector<uint8_t> tail(c.refused ? size_t{c.columns} * c.rows * cellBytes : 0, 0);
        CWebTable loaded;
        try {
            LoadRecord(loaded, WithCounts(record, c.columns, c.rows, tail), nullptr);
            ADD_FAILURE() << "read";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
            EXPECT_EQ(e.GetErrorMessage() == CWebTable::kTooManyCellsText, c.refused) << e.GetErrorMessage().str();
        }
    }

    // Inserting keeps a table within the limit too.
    table.SetLayout(2, 2, 1, 0, 1);
    EXPECT_TRUE(table.CanInsert(CWebTable::kMaxCells / 2 - 2, TRUE));
    EXPECT_FALSE(table.CanInsert(CWebTable::kMaxCells / 2 - 1, TRUE));
    EXPECT_FALSE(table.CanInsert(CWebTable::kMaxCells / 2 - 1, FALSE));
    table.InsertRows(CWebTable::kMaxCells / 2 - 1, TRUE);
    EXPECT_EQ(table.GetRows(), 2);
}

TEST(TableFiles, CellPicturesAreCopiedAndMissingOnesReported)
{
    const QString folder = TempFolder();
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + "cell.png"));
    const QString out = folder + "out/";
    ASSERT_TRUE(QDir().mkpath(out));

    auto table = TwoCells();
    table->Cell(0, 0)->SetBackgroundImage(paths::FromDiskPath(folder + "cell.png"));
    table->Cell(1, 0)->SetBackgroundImage("http://example.com/remote.gif");
    EXPECT_TRUE(table->ExportFiles(paths::FromDiskPath(out)));
    EXPECT_TRUE(QFile::exists(out + "cell.png"));

    table->Cell(1, 0)->SetBackgroundImage(paths::FromDiskPath(folder + "missing.png"));
    EXPECT_FALSE(table->ExportFiles(paths::FromDiskPath(out)));
}
