// The hyperlink style dialogs: names, add, edit, remove, OK and Cancel, and
// the Format Style background rule.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>
#include <functional>

#include "controls/colorcombobox.h"
#include "dialogs_env.h"
#include "modeldlg/addhyperlinkstyledlg.h"
#include "modeldlg/formatstyledlg.h"
#include "modeldlg/hyperlinkstylesheetdlg.h"
#include "platform/syscolors.h"
#include "testkinds.h"

namespace {

// Runs the hyperlink style dialogs without a user: two subclasses replace the step that runs a
// child dialog, and their answer callback plays the user and returns the dialog result. The sheet
// tests set m_pDocument, call InitDialog, change the sheet's own list through OnAdd, OnEdit and
// OnRemove, and look at the document before and after accept. One test runs the whole command
// instead, with its button clicks queued beforehand through OnNextModal. The last two tests follow
// a colour through the format dialog, where no background is a value apart from black.
class ScriptedSheet : public CHyperLinkStyleSheetDlg
{
public:
    // Must be set before OnAdd or OnEdit, since calling an empty std::function throws.
    std::function<int(CAddHyperlinkStyleDlg&)> answer;

protected:
    int RunStyleDialog(CAddHyperlinkStyleDlg& dialog) override
    {
        // Comes before the callback, which looks up controls such as id_142 and uses the pointers
        // unchecked.
        dialog.InitDialog();
        return answer(dialog);
    }
};

class ScriptedStyleDlg : public CAddHyperlinkStyleDlg
{
public:
    // Can be replaced between clicks, so that one dialog sees first an accepted and then a
    // rejected format.
    std::function<int(CFormatStyleDlg&)> answer;

protected:
    int RunFormatDialog(CFormatStyleDlg& dialog) override
    {
        dialog.InitDialog();
        return answer(dialog);
    }
};

CHyperLinkStyle Named(const char* name)
{
    CHyperLinkStyle style;
    style.m_strName = name;
    return style;
}

void SetStyles(CVeltranoDoc& doc, std::initializer_list<const char*> names)
{
    CPageSettings settings = doc.GetSettings();
    settings.m_styles.RemoveAll();
    for (const char* name : names)
        settings.m_styles.Add(Named(name));
    doc.SetSettings(settings);
    // Comes last, so that a later IsModified tells only of what the test itself did.
    doc.SetModifiedFlag(FALSE);
}

} // namespace

TEST(LinkStyleSheet, ProposedNamesAndCleanNames)
{
    CVeltranoDoc doc;
    SetStyles(doc, {"Style1", "nav", "STYLE3"});
    ScriptedSheet sheet;
    sheet.m_pDocument = &doc;
    sheet.InitDialog();
    // Case is ignored: Style1 already takes number 1, while STYLE3 leaves 2 free.
    EXPECT_EQ(sheet.ProposeName(), "style2");
    EXPECT_EQ(CHyperLinkStyleSheetDlg::CleanName("main menu link"), "main_menu_link");
}

TEST(LinkStyleSheet, AddEditRemoveThenOk)
{
    CVeltranoDoc doc;
    SetStyles(doc, {"nav"});
    ScriptedSheet sheet;
    sheet.m_pDocument = &doc;
    sheet.InitDialog();

    sheet.answer = [](CAddHyperlinkStyleDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Hyperlink Style"));
        // The only style so far is nav, so numbering starts at 1.
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("id_142"))->text(), QStringLiteral("style1"));
        d.findChild<QLineEdit*>(QStringLiteral("id_142"))->setText(QStringLiteral("side menu"));
        d.m_style.m_bBold[CHyperLinkStyle::Hover] = TRUE;
        // The returned code does not close the child, so accept has to be called as well.
        d.accept();
        return QDialog::Accepted;
    };
    sheet.OnAdd();
    ASSERT_EQ(sheet.GetStyleCount(), 2);
    EXPECT_EQ(sheet.GetStyle(1).m_strName, "side_menu");
    EXPECT_TRUE(sheet.GetStyle(1).m_bBold[CHyperLinkStyle::Hover]);
    EXPECT_EQ(sheet.List()->topLevelItem(1)->text(0), QStringLiteral("side_menu"));

    // OnEdit works on the selected row, here nav, and replaces it in place, so the row count stays
    // at 2.
    sheet.List()->topLevelItem(0)->setSelected(true);
    sheet.answer = [](CAddHyperlinkStyleDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Hyperlink Style"));
        d.findChild<QLineEdit*>(QStringLiteral("id_142"))->setText(QStringLiteral("top nav"));
        d.m_style.m_crColor[CHyperLinkStyle::Link] = RGB(0, 128, 0);
        d.accept();
        return QDialog::Accepted;
    };
    sheet.OnEdit();
    EXPECT_EQ(sheet.GetStyle(0).m_strName, "top_nav");
    EXPECT_EQ(sheet.List()->topLevelItem(0)->text(0), QStringLiteral("top_nav"));

    // Nothing reaches the page before OK.
    ASSERT_EQ(doc.GetSettings().m_styles.GetSize(), 1);
    EXPECT_EQ(doc.GetSettings().m_styles[0].m_strName, "nav");

    sheet.List()->clearSelection();
    sheet.OnRemove();   // no selection: nothing happens
    EXPECT_EQ(sheet.GetStyleCount(), 2);

    // Only now does the document get the list, in row order: the edited nav first, the added style
    // second.
    sheet.accept();
    const CHyperLinkStyleArray& styles = doc.GetSettings().m_styles;
    ASSERT_EQ(styles.GetSize(), 2);
    EXPECT_EQ(styles[0].m_strName, "top_nav");
    EXPECT_EQ(styles[0].m_crColor[CHyperLinkStyle::Link], RGB(0, 128, 0));
    EXPECT_EQ(styles[1].m_strName, "side_menu");
}

TEST(LinkStyleSheet, CommandCancelLeavesStylesAndOkIsUndoable)
{
    CVeltranoDoc doc;
    SetStyles(doc, {"a", "b"});
    // Taken with both styles present; this is the state that Undo returns to at the end.
    doc.TakeSnapshot();

    // Queued before the command starts, because the command returns only after its dialog has
    // closed.
    dialogs_test::OnNextModal([](QWidget* d) {
        auto* sheet = static_cast<CHyperLinkStyleSheetDlg*>(d);
        sheet->List()->topLevelItem(0)->setSelected(true);
        sheet->OnRemove();
        dialogs_test::Click(d, "id_2");
    });
    // The row was removed in the sheet only, so Cancel (id_2) drops the change and the document
    // still has two styles.
    EXPECT_FALSE(RunHyperLinkStyleSheet(doc, nullptr));
    EXPECT_EQ(doc.GetSettings().m_styles.GetSize(), 2);
    EXPECT_FALSE(doc.IsModified());

    dialogs_test::OnNextModal([](QWidget* d) {
        auto* sheet = static_cast<CHyperLinkStyleSheetDlg*>(d);
        sheet->List()->topLevelItem(0)->setSelected(true);
        sheet->OnRemove();
        dialogs_test::Click(d, "id_1");
    });
    ASSERT_TRUE(RunHyperLinkStyleSheet(doc, nullptr));
    ASSERT_EQ(doc.GetSettings().m_styles.GetSize(), 1);
    // Row 0 was a, so b is the one left.
    EXPECT_EQ(doc.GetSettings().m_styles[0].m_strName, "b");
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.GetSettings().m_styles.GetSize(), 2);
}

TEST(LinkStyleSheet, StateClickStoresTheFormat)
{
    ScriptedStyleDlg dialog;
    dialog.InitDialog();
    dialog.answer = [](CFormatStyleDlg& f) {
        EXPECT_EQ(f.m_crColor, RGB(0, 0, 255));   // hover default: blue
        // Entry 0 is Automatic, chosen here because hover starts without a background.
        EXPECT_EQ(f.BackgroundCombo()->currentIndex(), 0);
        f.m_crBackground = RGB(255, 255, 0);
        f.accept();
        return QDialog::Accepted;
    };
    dialog.OnStateClicked(CHyperLinkStyle::Hover);
    EXPECT_EQ(dialog.m_style.m_crBackground[CHyperLinkStyle::Hover], RGB(255, 255, 0));
    // Formats are kept per state, so a change to Hover must not reach Link.
    EXPECT_EQ(dialog.m_style.m_crBackground[CHyperLinkStyle::Link], CHyperLinkStyle::kNoBackground);

    dialog.answer = [](CFormatStyleDlg&) { return QDialog::Rejected; };
    dialog.OnStateClicked(CHyperLinkStyle::Hover);
    // The yellow of the first click stays, since a rejected dialog stores nothing.
    EXPECT_EQ(dialog.m_style.m_crBackground[CHyperLinkStyle::Hover], RGB(255, 255, 0));
}

TEST(FormatStyle, AutomaticEntryMeansNoBackground)
{
    CFormatStyleDlg dialog;
    // Black is the COLORREF value 0 and must still count as a real colour, not as Automatic.
    dialog.m_crBackground = RGB(0, 0, 0);
    dialog.m_bUnderline = FALSE;
    dialog.InitDialog();
    CColorComboBox* background = dialog.BackgroundCombo();
    EXPECT_EQ(background->itemText(0), QStringLiteral("Automatic"));
    EXPECT_NE(background->currentIndex(), 0);
    EXPECT_EQ(background->GetColor(), RGB(0, 0, 0));

    background->setCurrentIndex(0);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test sends it
    // by hand.
    emit background->activated(0);
    EXPECT_EQ(dialog.m_crBackground, CFormatStyleDlg::kNone);

    background->SetColor(RGB(255, 0, 0));
    emit background->activated(background->currentIndex());
    EXPECT_EQ(dialog.m_crBackground, RGB(255, 0, 0));
    dialog.accept();
    EXPECT_FALSE(dialog.m_bUnderline);
}
