/*
 * Edits a go menu's values on a property page and hands them back when the sheet closes with OK.
 * The entries live in two forms: as '|'-joined strings in m_values and as tree rows of three
 * columns, the third hidden. OnInitPage moves values into the widgets, the button handlers change
 * only the rows, and OnApply turns the rows back into entries. Until OnApply runs, m_values still
 * holds what the page was given. Each handler that changes rows sets m_listEdited, which makes the
 * next OnInitPage fill the list again.
 */
#include "objects/navigation/webgomenudlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/listcolumnfit.h"
#include "model/listfield.h"
#include "model/veltranodoc.h"
#include "objects/navigation/linkitemdlg.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

CWebGoMenuDlg::CWebGoMenuDlg(const GoMenuValues& values, QWidget* parent)
    : CPropertyPage(tr("General"), parent), m_values(values), m_list(new QTreeWidget(this)),
      m_buttonLabel(new QLabel(tr("&Button Text:"), this)), m_buttonText(new QLineEdit(this)),
      m_noButton(new QCheckBox(tr("Do &not use button (dropdown menu selection will trigger the link)"), this)),
      m_initialText(new QLineEdit(this))
{
    setObjectName("id_254");
    m_list->setObjectName("id_179");
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({tr("Text"), tr("URL"), tr("Target")});
    m_list->setColumnHidden(2, true);
    m_buttonLabel->setObjectName("id_205");
    m_buttonLabel->setBuddy(m_buttonText);
    m_buttonText->setObjectName("id_1205");
    m_noButton->setObjectName("id_402");
    m_initialText->setObjectName("id_1206");

    auto* add = new QPushButton(tr("&Add..."), this);
    add->setObjectName("id_1239");
    auto* edit = new QPushButton(tr("&Edit..."), this);
    edit->setObjectName("id_124");
    auto* remove = new QPushButton(tr("&Remove"), this);
    remove->setObjectName("id_1347");
    auto* up = new QPushButton(tr("Move &Up"), this);
    up->setObjectName("id_1240");
    auto* down = new QPushButton(tr("Move &Down"), this);
    down->setObjectName("id_1241");
    connect(add, &QPushButton::clicked, this, &CWebGoMenuDlg::OnAdd);
    connect(edit, &QPushButton::clicked, this, &CWebGoMenuDlg::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CWebGoMenuDlg::OnRemove);
    connect(up, &QPushButton::clicked, this, &CWebGoMenuDlg::OnMoveUp);
    connect(down, &QPushButton::clicked, this, &CWebGoMenuDlg::OnMoveDown);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    // Connected to clicked, not toggled: setChecked in OnInitPage emits no clicked signal, so
    // filling the page does not mark it modified.
    connect(m_noButton, &QCheckBox::clicked, this, &CWebGoMenuDlg::OnNoButton);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add, edit, remove, up, down})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0, 1, 2);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(m_buttonLabel, 1, 0);
    grid->addWidget(m_buttonText, 1, 1);
    grid->addWidget(m_noButton, 2, 0, 1, 3);
    grid->addWidget(new QLabel(tr("&Initial Text:"), this), 3, 0);
    grid->addWidget(m_initialText, 3, 1);
    // Comes last because it writes into the widgets created and named above. With no entries,
    // m_listed and m_values.entries are both empty and FillList is skipped.
    OnInitPage();
}

void CWebGoMenuDlg::FillList()
{
    // Only text and address are fitted; the target column is hidden.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_values.entries.GetSize());
    for (const CString& entry : m_values.entries) {
        auto* row = new QTreeWidgetItem;
        // Fields count from 1 and columns from 0. Field splits first and Unescape follows, so a
        // '|' restored by unescaping cannot cut the entry in the wrong place.
        for (int field = 1; field <= 3; ++field)
            row->setText(field - 1, displayText(listfield::Unescape(CWebGoMenu::Field(entry, field))));
        // The entry as stored, handed back while its row shows it unchanged.
        row->setData(0, Qt::UserRole, toQString(entry));
        rows << row;
    }
    CListColumnFit(m_list).Fill(rows);
    m_listed = m_values.entries;
    m_listEdited = false;
}

void CWebGoMenuDlg::OnInitPage()
{
    // The page shows its entries from the start: they are listed again
    // only when they or the rows have changed since.
    if (m_listEdited || !(m_listed == m_values.entries))
        FillList();
    m_buttonText->setText(displayText(m_values.buttonText));
    m_initialText->setText(displayText(m_values.initialText));
    // The box asks the opposite of what the value stores. A nonzero useButton leaves it clear, and
    // OnApply writes back just 0 or 1.
    m_noButton->setChecked(!m_values.useButton);
    UpdateButtonState();
}

void CWebGoMenuDlg::UpdateButtonState()
{
    const bool useButton = !m_noButton->isChecked();
    m_buttonLabel->setEnabled(useButton);
    m_buttonText->setEnabled(useButton);
}

void CWebGoMenuDlg::OnNoButton()
{
    UpdateButtonState();
    SetModified();
}

// Case is folded on both sides, so a row named "url1" also takes "URL1". With rows "URL1", "url2"
// and "URL4" the result is "URL3". The loop ends because n rows can block at most n names.
CString CWebGoMenuDlg::ProposedText() const
{
    // One pass over the rows into a set, so a long menu proposes its next
    // name in linear time.
    QSet<QString> taken;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        taken.insert(m_list->topLevelItem(i)->text(0).toCaseFolded());
    for (int n = 1;; ++n) {
        const QString text = QStringLiteral("URL%1").arg(n);
        if (!taken.contains(text.toCaseFolded()))
            return fromQString(text);
    }
}

int CWebGoMenuDlg::RunItemDialog(CAddGoMenuItemDlg& dialog) { return dialog.DoModal(); }

void CWebGoMenuDlg::OnAdd()
{
    CAddGoMenuItemDlg dialog(this);
    dialog.m_strText = ProposedText();
    dialog.m_strBasePath = m_strBasePath;
    if (RunItemDialog(dialog) != QDialog::Accepted)
        return;
    // Constructing the row with the list as parent appends it at the end. It gets no UserRole
    // data, which tells Rows to build its entry from the columns.
    auto* row = new QTreeWidgetItem(m_list);
    row->setText(0, displayText(dialog.m_strText));
    row->setText(1, displayText(dialog.m_strURL));
    row->setText(2, displayText(dialog.m_strTarget));
    m_listEdited = true;
    SetModified();
}

void CWebGoMenuDlg::OnEdit()
{
    QTreeWidgetItem* row = m_list->currentItem();
    // A tree's current row can be unselected, so both are checked; otherwise the command could act
    // on a row not highlighted.
    if (!row || !row->isSelected())
        return;
    CAddGoMenuItemDlg dialog(this);
    dialog.m_bAdd = FALSE;
    dialog.m_strText = fromQString(row->text(0));
    dialog.m_strURL = fromQString(row->text(1));
    dialog.m_strTarget = fromQString(row->text(2));
    dialog.m_strBasePath = m_strBasePath;
    if (RunItemDialog(dialog) != QDialog::Accepted)
        return;
    // The UserRole entry is left as it was. Rows compares it with the new texts, so editing a row
    // back to its old texts returns the stored entry.
    row->setText(0, displayText(dialog.m_strText));
    row->setText(1, displayText(dialog.m_strURL));
    row->setText(2, displayText(dialog.m_strTarget));
    m_listEdited = true;
    SetModified();
}

void CWebGoMenuDlg::OnRemove()
{
    QTreeWidgetItem* row = m_list->currentItem();
    if (!row || !row->isSelected())
        return;
    // Deleting the item also takes it out of the tree.
    delete row;
    m_listEdited = true;
    SetModified();
}

void CWebGoMenuDlg::MoveSelected(int delta)
{
    QTreeWidgetItem* row = m_list->currentItem();
    if (!row || !row->isSelected())
        return;
    const int index = m_list->indexOfTopLevelItem(row);
    const int target = index + delta;
    if (target < 0 || target >= m_list->topLevelItemCount())
        return;
    // Taking the row out hands it over without deleting it, along with its stored entry. The
    // target index still fits the shortened list: moving row 1 down takes it out, row 2 becomes
    // row 1, and inserting at 2 lands behind it. Removal loses the selection, so it is set again
    // and repeated clicks keep moving the same row.
    m_list->takeTopLevelItem(index);
    m_list->insertTopLevelItem(target, row);
    m_list->setCurrentItem(row);
    row->setSelected(true);
    m_list->setFocus();
    m_listEdited = true;
    SetModified();
}

void CWebGoMenuDlg::OnMoveUp() { MoveSelected(-1); }
void CWebGoMenuDlg::OnMoveDown() { MoveSelected(1); }

// Builds an entry from the cells of each row, but returns the stored string when all three cells
// still match it. That keeps the exact spelling of untouched entries: "Home|index.html" has no
// third field, which reads as empty and matches the empty cell, so it comes back as is, while a
// rebuilt one would end in an extra '|'.
CStringArray CWebGoMenuDlg::Rows() const
{
    CStringArray rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_list->topLevelItem(i);
        CString entry;
        const QVariant stored = row->data(0, Qt::UserRole);
        const CString storedEntry = stored.isValid() ? fromQString(stored.toString()) : CString();
        bool unchanged = stored.isValid();
        for (int field = 1; field <= 3; ++field) {
            const CString text = fromQString(row->text(field - 1));
            // A typed '|' would split the entry when it is read.
            entry += (field > 1 ? "|" : "") + listfield::Escape(text);
            unchanged = unchanged && listfield::Unescape(CWebGoMenu::Field(storedEntry, field)) == text;
        }
        rows.Add(unchanged ? storedEntry : entry);
    }
    return rows;
}

void CWebGoMenuDlg::OnApply()
{
    // m_listEdited stays set here, so a later OnInitPage lists the rows again from these entries
    // and refreshes their stored strings.
    m_values.entries = Rows();
    m_values.buttonText = fromQString(m_buttonText->text());
    m_values.initialText = fromQString(m_initialText->text());
    m_values.useButton = m_noButton->isChecked() ? 0 : 1;
}

void CWebGoMenu::Properties()
{
    CPropertySheet sheet(QStringLiteral("Go Menu Properties"));
    auto* general = new CWebGoMenuDlg(GetValues());
    // The path is set after the constructor has filled the page, which works because it is read
    // only when an item dialog opens.
    if (m_pDocument)
        general->m_strBasePath = m_pDocument->GetPathName();
    sheet.AddPage(general);
    sheet.InitPages();
    // The values are read from the page while the sheet is still in scope. On any other result
    // they are dropped and the menu stays as it was.
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        ApplyValues(general->m_values);
}
