/*
 * Lists an object's events and edits them on working copies: OnInitPage copies m_events into
 * m_rows and builds one list item per row, the four button handlers change m_rows and the list
 * together, and OnApply writes the rows back. List position and index in m_rows must stay equal,
 * because SelectedRow's result is used directly for both. Add and Edit share PrepareDialog and
 * RunEventDialog, and every completed change ends in SetModified.
 */
#include "modeldlg/eventsdlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/listcolumnfit.h"
#include "modeldlg/addeventdlg.h"
#include "platform/cp1252.h"

// The form fields extend the six mouse names: edit and combo boxes end up with ten, radio buttons
// with nine and checkboxes with eight. A form starts from an empty list instead, and an unknown id
// falls back to the mouse names alone.
QStringList GetOfferedEvents(int toolId)
{
    const QStringList mouse = {QStringLiteral("onClick"),     QStringLiteral("onDblClick"),
                               QStringLiteral("onMouseOver"), QStringLiteral("onMouseOut"),
                               QStringLiteral("onMouseDown"), QStringLiteral("onMouseUp")};
    switch (toolId) {
    case 5005:   // edit box
    case 5009:   // combo box
        return mouse + QStringList{QStringLiteral("onSelect"), QStringLiteral("onFocus"), QStringLiteral("onBlur"),
                                   QStringLiteral("onChange")};
    case 5008:   // radio button
        return mouse + QStringList{QStringLiteral("onFocus"), QStringLiteral("onBlur"), QStringLiteral("onChange")};
    case 5007:   // checkbox
        return mouse + QStringList{QStringLiteral("onFocus"), QStringLiteral("onBlur")};
    case 5011:   // form
        return {QStringLiteral("onSubmit")};
    default:
        return mouse;
    }
}

CEventsDlg::CEventsDlg(QWidget* parent) : CPropertyPage(tr("Events"), parent)
{
    setObjectName(QStringLiteral("id_342"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("id_584"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // SelectedRow looks at the first selected item only, which is enough as long as one row at
    // most can be selected.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({tr("Event"), tr("Action"), tr("Target")});

    auto* add = new QPushButton(tr("&Add..."), this);
    add->setObjectName(QStringLiteral("id_1239"));
    auto* edit = new QPushButton(tr("&Edit..."), this);
    edit->setObjectName(QStringLiteral("id_124"));
    auto* remove = new QPushButton(tr("&Remove"), this);
    remove->setObjectName(QStringLiteral("id_1347"));
    auto* removeAll = new QPushButton(tr("Re&move All"), this);
    removeAll->setObjectName(QStringLiteral("id_303"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    buttons->addWidget(removeAll);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &CEventsDlg::OnAdd);
    connect(edit, &QPushButton::clicked, this, &CEventsDlg::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CEventsDlg::OnRemove);
    connect(removeAll, &QPushButton::clicked, this, &CEventsDlg::OnRemoveAll);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });
}

void CEventsDlg::OnInitPage()
{
    // Replaces any earlier working copies, so edits that were not applied are dropped when the
    // page is initialised again.
    m_rows.assign(m_events.begin(), m_events.end());
    QList<QTreeWidgetItem*> items;
    items.reserve(GetRowCount());
    for (int i = 0; i < GetRowCount(); ++i) {
        auto* item = new QTreeWidgetItem;
        ShowRow(item, GetRow(i));
        items << item;
    }
    CListColumnFit(m_list).Fill(items);
}

void CEventsDlg::OnApply()
{
    // The size is set before the indexed writes: it makes room for added rows and cuts off the
    // tail after removals. With five old entries and three rows, the last two entries go.
    m_events.SetSize(GetRowCount());
    for (int i = 0; i < GetRowCount(); ++i)
        m_events[i] = m_rows[static_cast<size_t>(i)];
}

void CEventsDlg::AddRow(const CEventEx& entry)
{
    // Entry and item are both appended at the end, which gives them the same index.
    m_rows.push_back(entry);
    auto* item = new QTreeWidgetItem;
    ShowRow(item, entry);
    m_list->addTopLevelItem(item);
}

void CEventsDlg::ShowRow(QTreeWidgetItem* item, const CEventEx& entry)
{
    item->setText(0, displayText(entry.m_strEvent));
    item->setText(1, displayText(entry.GetActionName()));
    item->setText(2, displayText(entry.m_strTarget));
}

int CEventsDlg::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // Returns -1 when nothing is selected; OnEdit and OnRemove take that as nothing to do.
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

int CEventsDlg::RunEventDialog(CAddEventDlg& dialog)
{
    return dialog.DoModal();
}

// Has to run before RunEventDialog, since the dialog fills its controls from these fields when
// DoModal starts.
void CEventsDlg::PrepareDialog(CAddEventDlg& dialog) const
{
    dialog.m_pDocument = m_pDocument;
    dialog.m_eventNames = GetOfferedEvents(m_nToolId);
}

void CEventsDlg::OnAdd()
{
    CAddEventDlg dialog(this);
    PrepareDialog(dialog);
    if (RunEventDialog(dialog) != QDialog::Accepted)
        return;
    // Built only after OK, so a cancelled Add leaves no empty row behind.
    CEventEx entry;
    dialog.StoreEntry(entry);
    AddRow(entry);
    SetModified();
}

void CEventsDlg::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // A reference into m_rows, so StoreEntry changes the row itself and the members the dialog
    // does not handle survive the edit. It would dangle if rows were added or removed before the
    // last use.
    CEventEx& entry = m_rows[static_cast<size_t>(row)];
    CAddEventDlg dialog(this);
    PrepareDialog(dialog);
    dialog.m_bNew = FALSE;
    dialog.ShowEntry(entry);
    if (RunEventDialog(dialog) != QDialog::Accepted)
        return;
    dialog.StoreEntry(entry);
    ShowRow(m_list->topLevelItem(row), entry);
    SetModified();
}

void CEventsDlg::OnRemove()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // takeTopLevelItem detaches the item and hands its ownership to the caller, hence the delete.
    // The same index then leaves m_rows: removing row 1 of three moves row 2 to 1 on both sides.
    delete m_list->takeTopLevelItem(row);
    m_rows.erase(m_rows.begin() + row);
    SetModified();
}

void CEventsDlg::OnRemoveAll()
{
    m_list->clear();
    m_rows.clear();
    SetModified();
}
