/*
 * Edits the browser list in a two-column tree whose rows are the working copy. The constructor
 * fills the rows from the store, OnAdd and OnEdit pass one entry through CAddBrowserDlg, and
 * OnRemove deletes the selected row, all without touching the store. Only accept() collects the
 * rows and saves them, so Cancel drops every change.
 */
#include "output/dialogs/editbrowserlistdlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/widgetutils.h"
#include "output/dialogs/addbrowserdlg.h"
#include "platform/cp1252.h"
#include "platform/profile.h"

// The store is not owned and has to outlive the dialog, because accept() writes to the same one
// that filled the rows.
CEditBrowserListDlg::CEditBrowserListDlg(QWidget* parent, ProfileStore* store)
    : QDialog(parent), m_store(store ? store : &AppProfile())
{
    setObjectName(QStringLiteral("id_346"));
    setWindowTitle(tr("Edit Browser List"));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("id_586"));
    m_list->setHeaderLabels({tr("Name"), tr("Command")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* add = new QPushButton(tr("&Add..."), this);
    add->setObjectName(QStringLiteral("id_1239"));
    auto* edit = new QPushButton(tr("&Edit..."), this);
    edit->setObjectName(QStringLiteral("id_124"));
    auto* remove = new QPushButton(tr("&Remove"), this);
    remove->setObjectName(QStringLiteral("id_1347"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("id_1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id_2"));

    auto* side = new QVBoxLayout;
    side->addWidget(buttons);
    side->addSpacing(12);
    side->addWidget(add);
    side->addWidget(edit);
    side->addWidget(remove);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(side);
    RememberDialogSize(this, QStringLiteral("EditBrowserList"), QSize(560, 300));

    connect(buttons, &QDialogButtonBox::accepted, this, &CEditBrowserListDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &CEditBrowserListDlg::OnAdd);
    connect(edit, &QPushButton::clicked, this, &CEditBrowserListDlg::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CEditBrowserListDlg::OnRemove);
    // The lambda drops the item and column that the signal brings; OnEdit works on the selected
    // row.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });

    for (const BrowserEntry& entry : LoadBrowserList(*m_store))
        AppendRow(entry);
    // Comes after the rows, since the widths depend on their texts.
    FitColumns();
}

BrowserList CEditBrowserListDlg::GetRows() const
{
    // Rows that share a name are all returned; they are merged only when the store writes them.
    BrowserList rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        rows.push_back({fromQString(item->text(0)), fromQString(item->text(1))});
    }
    return rows;
}

void CEditBrowserListDlg::AppendRow(const BrowserEntry& entry)
{
    // Giving the list as parent appends the item as the last row and makes the list its owner, so
    // the rows keep the stored order.
    new QTreeWidgetItem(m_list, {displayText(entry.name), displayText(entry.command)});
}

void CEditBrowserListDlg::FitColumns()
{
    // Sizing comes first and the minimum is applied to its result: a width of 90 becomes 160, one
    // of 220 stays.
    AutoSizeListColumns(m_list);
    // A name fits in its column from the start, even while the list is empty.
    m_list->setColumnWidth(0, std::max(m_list->columnWidth(0), kMinNameWidth));
}

bool CEditBrowserListDlg::RunBrowserDialog(CAddBrowserDlg& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

void CEditBrowserListDlg::OnAdd()
{
    CAddBrowserDlg dialog(this);
    if (RunBrowserDialog(dialog)) {
        // A new entry goes last. Preview ids are given in list order, so after nine usable
        // browsers it is stored but cannot be previewed.
        AppendRow({dialog.GetName(), dialog.GetCommand()});
        FitColumns();
    }
}

void CEditBrowserListDlg::OnEdit()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // The pointer stays good while the browser dialog runs, because exec() is modal and blocks
    // this window's Remove button.
    QTreeWidgetItem* item = selected.front();
    CAddBrowserDlg dialog(this);
    dialog.SetTitle(fromQString(tr("Edit Browser")));
    dialog.SetName(fromQString(item->text(0)));
    dialog.SetCommand(fromQString(item->text(1)));
    // The browser dialog worked on copies of the texts, so the row is unchanged after Cancel.
    if (RunBrowserDialog(dialog)) {
        item->setText(0, displayText(dialog.GetName()));
        item->setText(1, displayText(dialog.GetCommand()));
        FitColumns();
    }
}

void CEditBrowserListDlg::OnRemove()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // Deleting a QTreeWidgetItem also takes it out of its tree, so no separate removal is needed.
    if (!selected.isEmpty())
        delete selected.front();
}

void CEditBrowserListDlg::accept()
{
    // A failed write leaves the list cut short; the dialog closes either way.
    SaveBrowserList(GetRows(), *m_store);
    QDialog::accept();
}
