#include "objects/scripts/webfilepublisherdlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/widgetutils.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/shellui.h"

CWebFilePublisherDlg::CWebFilePublisherDlg(const CStringArray& files, QWidget* parent)
    : CPropertyPage(tr("General"), parent), m_files(files), m_list(new QTreeWidget(this))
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
    OnInitPage();
}

void CWebFilePublisherDlg::AddRow(const CString& path)
{
    auto* row = new QTreeWidgetItem(m_list);
    row->setText(0, displayText(path));
}

void CWebFilePublisherDlg::OnInitPage()
{
    m_list->clear();
    for (int i = 0; i < m_files.GetSize(); ++i)
        AddRow(m_files[i]);
    AutoSizeListColumns(m_list);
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
    for (const QString& path : chosen)
        AddRow(paths::FromDiskPath(path));
    AutoSizeListColumns(m_list);
    SetModified();
}

void CWebFilePublisherDlg::OnRemove()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    qDeleteAll(selected);
    SetModified();
}

void CWebFilePublisherDlg::OnRemoveAll()
{
    if (m_list->topLevelItemCount() == 0)
        return;
    m_list->clear();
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
    files = general->m_files;
    return true;
}
