// The character grid and the Insert Symbol dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <set>

#include "canvasdlg/insertsymboldlg.h"
#include "canvasdlg/symbollistbox.h"
#include "controls/fontcombobox.h"
#include "dialogs_env.h"

TEST(SymbolGrid, CellCodes)
{
    struct Case { int cell; int code; };
    // The code is the cell plus 32 plus the number of codes left out below it. Cell 94 gives 126
    // with none left out; cell 108 has five behind it and gives 108 + 32 + 5 = 145; cell 217 has
    // six and gives 255. The cells from 218 on only fill up the last row and return a space.
    const Case cases[] = {{0, 32}, {94, 126}, {95, 128}, {96, 130}, {106, 140}, {107, 142},
                          {108, 145}, {119, 156}, {120, 158}, {217, 255}, {218, 32}, {223, 32}};
    for (const Case& c : cases)
        EXPECT_EQ(CSymbolListBox::GetCharacter(c.cell), c.code) << "cell " << c.cell;

    // The 218 coded cells hold every byte from 32 to 255 but the six left out.
    std::set<int> codes;
    for (int cell = 0; cell < 218; ++cell)
        codes.insert(CSymbolListBox::GetCharacter(cell));
    // The set drops duplicates, so a size of 218 also proves that no code appears in two cells.
    EXPECT_EQ(codes.size(), 218u);
    for (int skipped : {127, 129, 141, 143, 144, 157})
        EXPECT_EQ(codes.count(skipped), 0u) << skipped;
}

TEST(SymbolGrid, ArrowsStayInTheRow)
{
    CSymbolListBox grid;
    // A width of 16 * 20 makes the sixteen columns 20 pixels wide each.
    grid.resize(16 * 20, CSymbolListBox::kRows * CSymbolListBox::kRowHeight);
    // An index is row * 16 + column, so this is the last cell of row 2, index 47. Right must not
    // run on to 48, the first cell of row 3; below, Left at index 80 must not fall back to 79. Up
    // and Down change the index by 16 and keep the column.
    grid.SetChosenIndex(2 * 16 + 15);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.GetChosenIndex(), 2 * 16 + 15);
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.GetChosenIndex(), 2 * 16 + 14);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.GetChosenIndex(), 3 * 16 + 14);

    grid.SetChosenIndex(5 * 16);
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.GetChosenIndex(), 5 * 16);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.GetChosenIndex(), 4 * 16);
}

TEST(SymbolGrid, ClickChoosesTheCellUnderThePointer)
{
    CSymbolListBox grid;
    grid.resize(16 * 20, CSymbolListBox::kRows * CSymbolListBox::kRowHeight);
    QSignalSpy chosen(&grid, &CSymbolListBox::chosenChanged);
    // The point is (65, 190): 65 / 20 gives column 3 and 190 / 30 gives row 6, so index 99. The 30
    // has to agree with kRowHeight.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(3 * 20 + 5, 6 * 30 + 10));
    EXPECT_EQ(grid.GetChosenIndex(), 6 * 16 + 3);
    EXPECT_EQ(grid.GetSelectedRow(), 6);
    EXPECT_EQ(chosen.count(), 1);
    // Cells share their frame line: each starts one pixel left of the
    // previous cell's right edge.
    EXPECT_EQ(grid.CellRect(0, 1).left(), grid.CellRect(0, 0).right());
}

TEST(InsertSymbol, InsertGivesTheChosenByteInTheChosenFont)
{
    CInsertSymbolDlg dialog;
    CFontComboBox* fonts = dialog.FontCombo();
    ASSERT_GT(fonts->count(), 1);
    const QString wanted = fonts->itemText(fonts->count() - 1);
    // Three small letters test both the prefix search and its indifference to case. They come from
    // the last font, hence the check for more than one, so that the first entry is not simply
    // right by default.
    dialog.m_strFontName = CString(wanted.left(3).toLower().toStdString());

    dialogs_test::OnNextModal([](QWidget* d) {
        auto* insert = d->findChild<QPushButton*>(QStringLiteral("id_1"));
        EXPECT_EQ(insert->text(), QStringLiteral("Insert"));
        EXPECT_FALSE(insert->isEnabled());
        // No cell is chosen when the dialog opens, which is why the button is disabled. Cell 95 is
        // the first one past the gap at 127, so the result tells the cell number from its code,
        // 128.
        d->findChild<CSymbolListBox*>(QStringLiteral("id_1003"))->SetChosenIndex(95);
        EXPECT_TRUE(insert->isEnabled());
        insert->click();
    });
    ASSERT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_chCharacter, 128);
    // The prefix search picks the first font beginning with the name, so the
    // font shown starts with what the caller gave.
    EXPECT_TRUE(QString::fromStdString(dialog.m_strFontName.str()).startsWith(wanted.left(3), Qt::CaseInsensitive));
    // The caller's short name has been replaced by the full name of the font, and the grid has to
    // draw in that same font.
    EXPECT_EQ(dialog.Grid()->SymbolFont().family(), QString::fromStdString(dialog.m_strFontName.str()));
}

TEST(InsertSymbol, UnknownFontFallsBackToTheFirst)
{
    CInsertSymbolDlg dialog;
    dialog.m_strFontName = "No Such Face At All";
    // Cancelling is enough, because the font is looked up when the dialog opens and not when it is
    // accepted.
    dialogs_test::OnNextModal([](QWidget* d) { dialogs_test::Click(d, "id_2"); });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(dialog.FontCombo()->currentIndex(), 0);
}
