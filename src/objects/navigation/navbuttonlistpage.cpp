/*
 * Edits a list of button entries, each a string of fields parted by '|', in a tree with one row
 * per entry. OnInitPage unpacks m_buttons into the rows and OnApply packs the rows back; between
 * the two, the add, edit, remove and move handlers change the rows alone, so m_buttons keeps its
 * old content until OnApply runs. The flag given to the constructor picks between the text menu
 * and the navigation bar, which differ in the spacing field, the base path and what is selected
 * after a removal.
 */
#include "objects/navigation/navbuttonlistpage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/listcolumnfit.h"
#include "model/listfield.h"
#include "objects/navigation/linkitemdlg.h"
#include "objects/navigation/webnavigationbar.h"
#include "platform/archivelimits.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

CNavButtonListPage::CNavButtonListPage(bool textMenu, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_textMenu(textMenu), m_list(new QTreeWidget(this)),
      m_orientation(new QComboBox(this))
{
    setObjectName(textMenu ? "id_317" : "id_213");
    m_list->setObjectName("id_318");
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({"Name", "URL", "Target", "FileName", "Alt"});
    // The hidden columns still carry data: OnEdit and OnApply read the target, picture name and
    // alternate text back from them.
    for (int c = ColTarget; c < ColCount; ++c)
        m_list->setColumnHidden(c, true);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });

    auto* buttons = new QVBoxLayout;
    const struct { const char* id; const char* text; std::function<void()> run; } actions[] = {
        {"id_1239", "&Add...", [this] { OnAdd(); }},
        {"id_124", "&Edit...", [this] { OnEdit(); }},
        {"id_1347", "&Remove", [this] { OnRemove(); }},
        {"id_1240", "Move &Up", [this] { OnMove(-1); }},
        {"id_1241", "Move &Down", [this] { OnMove(1); }},
    };
    // connect copies the handler, so the local array may go away when the constructor ends.
    for (const auto& a : actions) {
        auto* b = new QPushButton(tr(a.text), this);
        b->setObjectName(a.id);
        connect(b, &QPushButton::clicked, this, a.run);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(buttons);

    auto* form = new QFormLayout;
    m_orientation->setObjectName("id_322");
    m_orientation->addItems({"Horizontal", "Vertical"});
    // For the text menu m_spacing stays null, which is why OnInitPage, OnApply and OnSpacingStep
    // test it first.
    if (!textMenu) {
        m_spacing = new QLineEdit(this);
        m_spacing->setObjectName("id_319");
        m_spacing->setValidator(new QIntValidator(-9999, 9999, m_spacing));
        // The steppers stay within 0..25; typing may go beyond.
        auto* steps = new QWidget(this);
        steps->setObjectName("id_321");
        auto* stepLayout = new QHBoxLayout(steps);
        stepLayout->setContentsMargins(0, 0, 0, 0);
        auto* down = new QToolButton(steps);
        down->setArrowType(Qt::DownArrow);
        auto* up = new QToolButton(steps);
        up->setArrowType(Qt::UpArrow);
        stepLayout->addWidget(down);
        stepLayout->addWidget(up);
        connect(down, &QToolButton::clicked, this, [this] { OnSpacingStep(-1); });
        connect(up, &QToolButton::clicked, this, [this] { OnSpacingStep(1); });
        auto* row = new QHBoxLayout;
        row->addWidget(m_spacing);
        row->addWidget(steps);
        form->addRow(tr("&Spacing:"), row);
    }
    form->addRow(tr("&Orientation:"), m_orientation);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form);
}

void CNavButtonListPage::OnInitPage()
{
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_buttons.GetSize());
    for (const CString& b : m_buttons) {
        QStringList columns;
        // Columns count from 0 and fields from 1, so ColFile, which is 3, takes field 4.
        for (int c = 0; c < ColCount; ++c)
            columns << displayText(listfield::Unescape(CWebNavigationBar::Field(b, c + 1)));
        auto* item = new QTreeWidgetItem(columns);
        // The entry as stored, handed back while its row shows it unchanged.
        item->setData(0, Qt::UserRole, toQString(b));
        rows << item;
    }
    // Name and address are fitted; the other columns stay hidden.
    CListColumnFit(m_list).Fill(rows);
    if (m_spacing)
        m_spacing->setText(QString::number(m_nSpacing));
    // Only 1 selects "Vertical"; any other stored number shows as "Horizontal" and comes back from
    // OnApply as 0.
    m_orientation->setCurrentIndex(m_nOrientation == 1 ? 1 : 0);
}

void CNavButtonListPage::OnApply()
{
    m_buttons.RemoveAll();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_list->topLevelItem(i);
        CString entry;
        // A row made by OnAdd has no stored entry, so it starts as changed and gets the rebuilt
        // text.
        bool unchanged = row->data(0, Qt::UserRole).isValid();
        const CString stored = fromQString(row->data(0, Qt::UserRole).toString());
        for (int c = 0; c < ColCount; ++c) {
            const CString field = fromQString(row->text(c));
            // A typed '|' would split the entry when it is read.
            entry += (c ? "|" : "") + listfield::Escape(field);
            // One differing field is enough to drop the stored entry for the rebuilt one, which
            // has five fields and so four bars: name "Home" and address "index.html" alone give
            // "Home|index.html|||".
            unchanged = unchanged && listfield::Unescape(CWebNavigationBar::Field(stored, c + 1)) == field;
        }
        m_buttons.Add(unchanged ? stored : entry);
    }
    // An empty field or a lone "-" does not parse and gives 0.
    if (m_spacing)
        m_nSpacing = m_spacing->text().toInt();
    m_nOrientation = m_orientation->currentIndex();
}

int CNavButtonListPage::RunButtonDialog(CAddButtonDlg& dialog) { return dialog.DoModal(); }

// Qt keeps the current item apart from the selection, so a current row that is not selected counts
// as none and gives -1.
int CNavButtonListPage::SelectedRow() const
{
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return -1;
    return m_list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}

void CNavButtonListPage::SelectRow(int row)
{
    // A row outside the list gives null here, so OnRemove may ask for row 0 of a list it has just
    // emptied.
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    m_list->setCurrentItem(item);
    item->setSelected(true);
    m_list->setFocus();
}

void CNavButtonListPage::OnAdd()
{
    // Both lists are read back by the navigation bar's reader: past its
    // limit the page would save and never open again.
    if (m_list->topLevelItemCount() >= static_cast<int>(kMaxButtons)) {
        ShellUi().Message(this, QMessageBox::Warning, QString(),
                          QString::fromLatin1(m_textMenu ? kTooManyLinksText : kTooManyButtonsText), QMessageBox::Ok);
        return;
    }
    CAddButtonDlg dialog(this);
    dialog.m_strBasePath = m_textMenu ? CString() : m_strBasePath;
    if (RunButtonDialog(dialog) != QDialog::Accepted)
        return;
    // The picture name starts empty, and no stored entry is attached, which tells OnApply to build
    // one from the texts.
    m_list->addTopLevelItem(new QTreeWidgetItem({displayText(dialog.m_strText), displayText(dialog.m_strURL),
                                                 displayText(dialog.m_strTarget), QString(),
                                                 displayText(dialog.m_strAltText)}));
}

// Runs for the button and for a double click. The stored entry on the row is left alone: OnApply
// compares it with the new texts, so an edit that is later undone by hand still yields the
// original entry.
void CNavButtonListPage::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    CAddButtonDlg dialog(this);
    dialog.m_bAdd = FALSE;
    dialog.m_strBasePath = m_textMenu ? CString() : m_strBasePath;
    dialog.m_strText = fromQString(item->text(ColName));
    dialog.m_strURL = fromQString(item->text(ColUrl));
    dialog.m_strTarget = fromQString(item->text(ColTarget));
    dialog.m_strAltText = fromQString(item->text(ColAlt));
    if (RunButtonDialog(dialog) != QDialog::Accepted)
        return;
    // The picture name stays, so the published file keeps its name.
    item->setText(ColName, displayText(dialog.m_strText));
    item->setText(ColUrl, displayText(dialog.m_strURL));
    item->setText(ColTarget, displayText(dialog.m_strTarget));
    item->setText(ColAlt, displayText(dialog.m_strAltText));
}

void CNavButtonListPage::OnRemove()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Taking the item out of the tree passes its ownership here, so it must be deleted.
    delete m_list->takeTopLevelItem(row);
    if (m_textMenu)
        SelectRow(std::max(0, row - 1));
}

void CNavButtonListPage::OnMove(int step)
{
    const int row = SelectedRow();
    const int to = row + step;
    // The test of row is needed beside that of to: with nothing selected, row is -1 and a step
    // down gives 0, which looks like a valid place.
    if (row < 0 || to < 0 || to >= m_list->topLevelItemCount())
        return;
    // The item itself is moved, not rebuilt, so its hidden columns and stored entry go with it.
    QTreeWidgetItem* item = m_list->takeTopLevelItem(row);
    m_list->insertTopLevelItem(to, item);
    m_list->clearSelection();
    SelectRow(to);
}

void CNavButtonListPage::OnSpacingStep(int step)
{
    if (!m_spacing)
        return;
    // The sum is clamped, not the typed value: 40 becomes 25 on a step either way, -5 becomes 0,
    // and an empty field counts as 0, so a step up gives 1.
    const int value = std::clamp(m_spacing->text().toInt() + step, 0, 25);
    m_spacing->setText(QString::number(value));
}
