// The insertion dialogs: defaults taken at once, typed values beyond the
// arrows' range, the labels of the rows/columns dialog, and class ids.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "canvasdlg/insertactivexdlg.h"
#include "canvasdlg/insertbulletedlistdlg.h"
#include "canvasdlg/insertbulletitemsdlg.h"
#include "canvasdlg/insertrowscolumnsdlg.h"
#include "canvasdlg/inserttabledlg.h"
#include "controls/numberedit.h"
#include "canvasdlg/thumbnaillistctrl.h"
#include "dialogs_env.h"

using dialogs_test::Click;
using dialogs_test::OnNextModal;

namespace {

// Has to be called before DoModal(), which does not return until the dialog is closed. The button
// named id_1 accepts a dialog and the one named id_2 rejects it.
void AcceptNext()
{
    OnNextModal([](QWidget* dialog) { Click(dialog, "id_1"); });
}

} // namespace

TEST(InsertDialogs, DefaultsAcceptedAtOnce)
{
    CInsertTableDlg table;
    // A queued answer serves one dialog only, so each of the four dialogs below needs its own
    // call.
    AcceptNext();
    ASSERT_EQ(table.DoModal(), QDialog::Accepted);
    EXPECT_EQ(table.m_nRows, 2);
    EXPECT_EQ(table.m_nColumns, 2);
    EXPECT_EQ(table.m_nBorder, 1);
    EXPECT_EQ(table.m_nPadding, 0);
    EXPECT_EQ(table.m_nSpacing, 1);

    CInsertBulletedListDlg list;
    AcceptNext();
    ASSERT_EQ(list.DoModal(), QDialog::Accepted);
    EXPECT_EQ(list.m_nItems, 4);
    EXPECT_EQ(list.m_nStyle, 1);

    CInsertBulletItemsDlg items;
    AcceptNext();
    ASSERT_EQ(items.DoModal(), QDialog::Accepted);
    EXPECT_EQ(items.m_nItems, 1);
    EXPECT_EQ(items.m_nPosition, 1);

    CInsertRowsColumnsDlg rows;
    AcceptNext();
    ASSERT_EQ(rows.DoModal(), QDialog::Accepted);
    // Kind 0 means columns and 1 means rows; position 1 means after the selection and 0 before it,
    // as RowsChosenAboveTheSelection shows.
    EXPECT_EQ(rows.m_nKind, 0);
    EXPECT_EQ(rows.m_nCount, 1);
    EXPECT_EQ(rows.m_nPosition, 1);
}

TEST(InsertDialogs, CancelLeavesTheFields)
{
    CInsertTableDlg table;
    // 7 is neither the default 2 nor the 40 entered below, so finding it again proves that Cancel
    // neither copies the entry nor resets the field.
    table.m_nRows = 7;
    OnNextModal([](QWidget* dialog) {
        dialog->findChild<CNumberEdit*>(QStringLiteral("rows"))->setValue(40);
        Click(dialog, "id_2");
    });
    EXPECT_EQ(table.DoModal(), QDialog::Rejected);
    EXPECT_EQ(table.m_nRows, 7);
}

TEST(InsertDialogs, TypedCountBeyondTheArrowsIsTaken)
{
    CInsertBulletedListDlg list;
    OnNextModal([](QWidget* dialog) {
        auto* items = dialog->findChild<CNumberEdit*>(QStringLiteral("items"));
        // The text goes straight into the inner line edit, as typing does. That passes by stepBy,
        // where the arrow range is applied, so 600 has to come through unchanged.
        items->findChild<QLineEdit*>()->setText(QStringLiteral("600"));
        // The style is the index in the combo box, counted from 0, and comes back as that same
        // number.
        dialog->findChild<QComboBox*>(QStringLiteral("style"))->setCurrentIndex(8);
        Click(dialog, "id_1");
    });
    ASSERT_EQ(list.DoModal(), QDialog::Accepted);
    EXPECT_EQ(list.m_nItems, 600);
    EXPECT_EQ(list.m_nStyle, 8);
}

TEST(InsertDialogs, ArrowsStopAtTheirRange)
{
    CNumberEdit field;
    field.SetArrowRange(1, 499);
    field.setValue(498);
    // 498 + 5 would be 503 and is cut to 499; further down, 2 - 10 would be -8 and is raised to 1.
    // A step that overshoots lands on the limit instead of being refused.
    field.stepBy(5);
    EXPECT_EQ(field.value(), 499);
    field.setValue(2);
    field.stepBy(-10);
    EXPECT_EQ(field.value(), 1);
    // A typed value outside the range stays until an arrow is used.
    field.setValue(600);
    EXPECT_EQ(field.value(), 600);
    // 601 is outside the range, so even a step upwards brings the value down to 499.
    field.stepBy(1);
    EXPECT_EQ(field.value(), 499);
}

TEST(InsertDialogs, RowsColumnsLabelsFollowTheKind)
{
    CInsertRowsColumnsDlg dialog;
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("countLabel"));
    auto* before = dialog.findChild<QRadioButton*>(QStringLiteral("before"));
    auto* after = dialog.findChild<QRadioButton*>(QStringLiteral("after"));
    // The texts shown at first are not the ones a click on the columns button sets later: the
    // first has a small c in "columns", the later one a capital. Going to rows and back therefore
    // does not restore them, and both sets are checked letter by letter.
    EXPECT_EQ(label->text(), QStringLiteral("&Number of columns:"));
    EXPECT_EQ(after->text(), QStringLiteral("Righ&t selection"));

    dialog.findChild<QRadioButton*>(QStringLiteral("rows"))->click();
    EXPECT_EQ(label->text(), QStringLiteral("&Number of Rows:"));
    EXPECT_EQ(before->text(), QStringLiteral("&Above selection"));
    EXPECT_EQ(after->text(), QStringLiteral("&Below selection"));

    dialog.findChild<QRadioButton*>(QStringLiteral("columns"))->click();
    EXPECT_EQ(label->text(), QStringLiteral("&Number of Columns:"));
    EXPECT_EQ(before->text(), QStringLiteral("&Left of selection"));
    EXPECT_EQ(after->text(), QStringLiteral("Righ&t of selection"));
}

TEST(InsertDialogs, RowsChosenAboveTheSelection)
{
    CInsertRowsColumnsDlg dialog;
    OnNextModal([](QWidget* d) {
        d->findChild<QRadioButton*>(QStringLiteral("rows"))->click();
        d->findChild<QRadioButton*>(QStringLiteral("before"))->click();
        d->findChild<CNumberEdit*>(QStringLiteral("count"))->setValue(3);
        Click(d, "id_1");
    });
    ASSERT_EQ(dialog.DoModal(), QDialog::Accepted);
    // The three results all differ from the defaults 0, 1 and 1, so a field that was not copied
    // back would be noticed.
    EXPECT_EQ(dialog.m_nKind, 1);
    EXPECT_EQ(dialog.m_nCount, 3);
    EXPECT_EQ(dialog.m_nPosition, 0);
}

TEST(InsertActiveX, ClassIdsAreNormalised)
{
    struct Case { const char* typed; const char* expected; };
    // The accepted form has braces and capitals. The first case only needs capitals; the second
    // loses its outer spaces and gains braces. An id that is cut short, the null id, though well
    // formed, and an empty text all give an empty result.
    const Case cases[] = {
        {"{d27cdb6e-ae6d-11cf-96b8-444553540000}", "{D27CDB6E-AE6D-11CF-96B8-444553540000}"},
        {"  D27CDB6E-AE6D-11CF-96B8-444553540000 ", "{D27CDB6E-AE6D-11CF-96B8-444553540000}"},
        {"D27CDB6E-AE6D-11CF", ""},
        {"{00000000-0000-0000-0000-000000000000}", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CInsertActiveXDlg::NormalizeClassId(QString::fromLatin1(c.typed)), c.expected) << c.typed;
}

TEST(InsertActiveX, OkOnlyForAClassId)
{
    CInsertActiveXDlg dialog;
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("id_211"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("id_1"));
    // An empty field is no class id, so the button starts disabled and is judged again whenever
    // the text changes.
    EXPECT_FALSE(ok->isEnabled());
    field->setText(QStringLiteral("not a class"));
    EXPECT_FALSE(ok->isEnabled());
    field->setText(QStringLiteral("{8856F961-340A-11D0-A96B-00C04FD705A2}"));
    EXPECT_TRUE(ok->isEnabled());
    // accept() is called without showing the dialog; it alone copies the field to m_strClassId.
    dialog.accept();
    EXPECT_EQ(dialog.m_strClassId, "{8856F961-340A-11D0-A96B-00C04FD705A2}");
}

TEST(ThumbnailList, ItemsKeepTheirPictureAndData)
{
    CThumbnailListCtrl list;
    list.SetThumbnailSize(40);
    // The source is not square on purpose: 80 by 60 still has to end as a 40 by 40 picture, so
    // that the icons line up.
    QImage red(80, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    EXPECT_EQ(list.AddThumbnail(QStringLiteral("one"), red, QStringLiteral("/t/one.kvt")), 0);
    // A null image still takes a place in the image list. Otherwise the picture indexes would fall
    // behind the item indexes from here on.
    EXPECT_EQ(list.AddThumbnail(QStringLiteral("two"), QImage(), QStringLiteral("/t/two.kvt")), 1);
    EXPECT_EQ(list.ItemData(1), QStringLiteral("/t/two.kvt"));
    EXPECT_EQ(list.Images().GetImageCount(), 2);
    EXPECT_EQ(list.Images().GetImage(0).size(), QSize(40, 40));
    EXPECT_EQ(list.iconSize(), QSize(40, 40));
    // An index past the end gives an empty string, not an error.
    EXPECT_EQ(list.ItemData(5), QString());
}
