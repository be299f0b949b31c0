/*
 * Shows a folder of ".url" files as a tree and returns the address of the chosen link in
 * m_strResult. InitDialog empties the tree and m_addresses, then FillTree walks the folder
 * recursively, giving each link item a number that is its index in m_addresses. accept() reads
 * that number from the current item to find the address. Folder items carry -1 instead, which is
 * how both the double click and accept() tell them from links.
 */
#include "modeldlg/favoritesdlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "canvasdlg/dialogbuttons.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {

// Upper limit in bytes for an address read from a shortcut; a longer one is cut, not rejected.
constexpr int kMaxUrlLength = 2048;

struct Link
{
    CString title;
    CString address;
};

} // namespace

CFavoritesDlg::CFavoritesDlg(QWidget* parent) : CResizableDlg(parent)
{
    setObjectName(QStringLiteral("id_157"));
    setWindowTitle(tr("Select Link from Favorites"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("id_262"));
    m_tree->setHeaderHidden(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addWidget(MakeOkCancelButtons(this));
    resize(360, 420);
    // A double click on a link chooses it; on a folder it only opens the folder.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->data(0, Qt::UserRole).toInt() >= 0)
            accept();
    });
}

CString CFavoritesDlg::ConfiguredFolder()
{
    return AppProfile().GetProfileString("Settings", kFolderSetting, "");
}

void CFavoritesDlg::InitDialog()
{
    InitResizing(true, true);
    m_tree->clear();
    m_addresses.RemoveAll();
    // The flag decides, not the text: after SetFolder with an empty string the tree stays empty
    // and the setting is not consulted.
    const CString folder = m_folderSet ? m_strFolder : ConfiguredFolder();
    if (!folder.IsEmpty())
        FillTree(folder, 0, nullptr);
}

int CFavoritesDlg::DoModal()
{
    InitDialog();
    return exec();
}

// Reads line by line and stops at the first match. Section and key are compared without regard to
// case, and a file that cannot be opened gives an empty string, just like one without the value.
CString CFavoritesDlg::ReadShortcutUrl(const CString& path)
{
    QFile file(paths::ToDiskPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return CString();
    bool inSection = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith('[')) {
            inSection = line.toLower() == "[internetshortcut]";
            continue;
        }
        const int equals = line.indexOf('=');
        // Only the first equals sign separates key and value, so "URL=page?a=1" yields "page?a=1".
        // Requiring a position above 0 drops lines with no equals sign (-1) and lines with nothing
        // before it.
        if (inSection && equals > 0 && line.left(equals).trimmed().toLower() == "url")
            return CString(line.mid(equals + 1).trimmed().left(kMaxUrlLength).toStdString());
    }
    return CString();
}

int CFavoritesDlg::FillTree(const CString& folder, int firstIndex, QTreeWidgetItem* parent)
{
    QSet<QString> visited;
    return FillFolder(folder, firstIndex, parent, visited);
}

int CFavoritesDlg::FillFolder(const CString& folder, int firstIndex, QTreeWidgetItem* parent,
                              QSet<QString>& visited)
{
    const QDir dir(paths::ToDiskPath(folder));
    // The real folder behind the path: a link back up the tree would
    // otherwise be walked again and again until paths grow too long.
    const QString real = dir.canonicalPath();
    // canonicalPath is empty for a folder that does not exist. Returning firstIndex unchanged uses
    // up no number, so the caller's numbering goes on without a gap.
    if (real.isEmpty() || visited.contains(real))
        return firstIndex;
    visited.insert(real);
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon linkIcon = style()->standardIcon(QStyle::SP_FileLinkIcon);

    // Links, sorted by title ignoring case; equal titles keep their order.
    std::vector<Link> links;
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const CString name = paths::FromDiskPath(info.fileName());
        // Lowers a copy, because the title below is cut from name and must keep its case:
        // "News.URL" matches and becomes "News".
        if (CString(name).MakeLower().Right(4) != ".url")
            continue;
        links.push_back({name.Left(name.GetLength() - 4), ReadShortcutUrl(paths::FromDiskPath(info.filePath()))});
    }
    std::stable_sort(links.begin(), links.end(),
                     [](const Link& a, const Link& b) { return a.title.CompareNoCase(b.title) < 0; });

    // Folders come first, then the links.
    int index = firstIndex;
    // Subfolders get their items now but are walked only after this folder's links are numbered.
    // From firstIndex 0, with two links here and three in a subfolder, the links here get 0 and 1,
    // those below 2 to 4, and 5 is returned.
    std::vector<std::pair<QTreeWidgetItem*, QString>> folders;
    for (const QFileInfo& info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, info.fileName());
        item->setIcon(0, folderIcon);
        // Must be set explicitly: missing data reads as 0 through toInt and would pass for the
        // first link.
        item->setData(0, Qt::UserRole, -1);
        folders.emplace_back(item, info.filePath());
    }
    for (const Link& link : links) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, displayText(link.title));
        item->setIcon(0, linkIcon);
        // Stored under the number the item receives on the next line, before index moves on; the
        // two must stay in step.
        m_addresses.SetAtGrow(index, link.address);
        item->setData(0, Qt::UserRole, index++);
    }
    for (const auto& [item, path] : folders)
        index = FillFolder(paths::FromDiskPath(path), index, item, visited);
    return index;
}

void CFavoritesDlg::accept()
{
    // With a folder or nothing current, m_strResult keeps its value and the dialog still closes as
    // accepted.
    if (const QTreeWidgetItem* item = m_tree->currentItem()) {
        const int index = item->data(0, Qt::UserRole).toInt();
        if (index >= 0 && index < m_addresses.GetSize())
            m_strResult = m_addresses[index];
    }
    CResizableDlg::accept();
}
