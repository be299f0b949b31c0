/*
 * Shows a list of file paths that the user can extend or shrink, and returns the result when the
 * sheet is accepted. The rows are the working state: the Add and Remove handlers change only them,
 * and OnApply copies them into m_files, where RunFilePublisherSheet picks them up. Each handler
 * that changes rows also keeps the column fit in step, sets m_listEdited and marks the page
 * modified.
 */
#include "objects/scripts/webfilepublisherdlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/listcolumnfit.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/shellui.h"

// m_fit is built from m_list, so m_list must stay declared before it in the class: members are
// initialised in declaration order, whatever order is written here.
CWebFilePublisherDlg::CWebFilePublisherDlg(const CStringArray& files, QWidget* parent)
    : CPropertyPage(tr("General"), parent), m_files(files), m_list(new QTreeWidget(this)), m_fit(m_list)
{
    setObjectName("id_225");
    m_list->setObjectName("id_339");
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Filename")});
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* add = new QPushButton(tr("&Add..."), this);
    add->setObjectName("id_1239");
    auto* remove = new QPushButton(tr("&Remove"), this);
    remove->setObjectName("id_1347");
    auto* removeAll = new QPushButton(tr("Re&move All"), this);
    removeAll->setObjectName("id_303");
    connect(add, &QPushButton::clicked, this, &CWebFilePublisherDlg::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CWebFilePublisherDlg::OnRemove);
    connect(removeAll, &QPushButton::clicked, this, &CWebFilePublisherDlg::OnRemoveAll);

    auto* note = new QLabel(
        tr("This component automatically uploads the specified files to your web site once you publish this page. "
           "This can be helpful if you want to include extra files which are part of the page (like scripts or "
           "multimedia files)."),
        this);
    note->setWordWrap(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add, remove, removeAll})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(note, 1, 0, 1, 2);
    // Called from a constructor, this runs this class's own OnInitPage even if a derived class
    // overrides it.
    OnInitPage();
}

QTreeWidgetItem* CWebFilePublisherDlg::NewRow(const CString& path)
{
    // The item has no parent here; the tree owns it once it is added. The path is kept only as the
    // row's text, which Rows turns back with fromQString.
    return new QTreeWidgetItem({displayText(path)});
}

// Fills the rows from m_files. With three files the constructor's call lists them, and a second
// call finds m_listed equal and returns. After an Add the edited flag forces a refill from
// m_files, so rows not yet applied are dropped.
void CWebFilePublisherDlg::OnInitPage()
{
    // The page shows its files from the start: they are listed again only
    // when they or the rows have changed since.
    if (!m_listEdited && m_listed == m_files)
        return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_files.GetSize());
    for (const CString& path : m_files)
        rows << NewRow(path);
    m_fit.Fill(rows);
    m_listed = m_files;
    m_listEdited = false;
}

void CWebFilePublisherDlg::OnApply() { m_files = Rows(); }

CStringArray CWebFilePublisherDlg::Rows() const
{
    CStringArray rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        rows.Add(fromQString(m_list->topLevelItem(i)->text(0)));
    return rows;
}

void CWebFilePublisherDlg::OnAdd()
{
    const QStringList chosen = ShellUi().OpenFileNames(this, tr("Select one or more files"), QString(),
                                                       QStringLiteral("All Files (*)"));
    if (chosen.isEmpty())
        return;
    QList<QTreeWidgetItem*> rows;
    for (const QString& path : chosen)
        rows << NewRow(paths::FromDiskPath(path));
    m_list->addTopLevelItems(rows);
    // Each new row is counted first, then the column is fitted once for the whole batch.
    for (const QTreeWidgetItem* row : rows)
        m_fit.Count(row);
    m_fit.Fit();
    m_listEdited = true;
    SetModified();
}

void CWebFilePublisherDlg::OnRemove()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // Forget takes the row itself, so it must run before the rows are deleted below; afterwards
    // these pointers dangle.
    for (const QTreeWidgetItem* row : selected)
        m_fit.Forget(row);
    // Deleting a tree item also takes it out of its tree, so no separate removal is needed.
    qDeleteAll(selected);
    m_listEdited = true;
    SetModified();
}

void CWebFilePublisherDlg::OnRemoveAll()
{
    // An empty list stays unedited, and the page is not marked modified.
    if (m_list->topLevelItemCount() == 0)
        return;
    m_list->clear();
    m_fit.ForgetAll();
    m_listEdited = true;
    SetModified();
}

bool RunFilePublisherSheet(CStringArray& files)
{
    CPropertySheet sheet(QStringLiteral("File Publisher Properties"));
    auto* general = new CWebFilePublisherDlg(files);
    sheet.AddPage(general);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return false;
    // Relies on OnApply having run before Exec returns Accepted; until then m_files still holds
    // the list passed in. The page is read while the sheet is still in scope.
    files = general->m_files;
    return true;
}
