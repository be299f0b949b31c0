#pragma once
// "Select Link from Favorites": the favorites folder as a tree, folders first,
// then the links (".url" files) sorted by title. The folder is the setting
// "FavoritesFolder" of section "Settings" (empty: no favorites).
#include <QSet>
#include <QString>

#include "controls/resizabledlg.h"
#include "platform/collections.h"
#include "platform/cstring.h"

class QTreeWidget;
class QTreeWidgetItem;

class CFavoritesDlg : public CResizableDlg
{
    Q_OBJECT
public:
    static constexpr const char* kFolderSetting = "FavoritesFolder";

    explicit CFavoritesDlg(QWidget* parent = nullptr);

    // The folder shown; by default the setting's value.
    void SetFolder(const CString& folder) { m_strFolder = folder; m_folderSet = true; }
    static CString ConfiguredFolder();

    void InitDialog();
    int DoModal();
    void accept() override;

    // Adds the links and subfolders of folder under parent (null: the top),
    // numbering links from firstIndex; returns the next free index. Each real
    // folder is walked once: a folder reached again through a link (a link to
    // itself or to a folder above it) shows as an empty folder item.
    int FillTree(const CString& folder, int firstIndex, QTreeWidgetItem* parent);

    // The "URL" value of the "InternetShortcut" section of a ".url" file;
    // empty when it has none.
    static CString ReadShortcutUrl(const CString& path);

    QTreeWidget* Tree() const { return m_tree; }
    const CStringArray& Addresses() const { return m_addresses; }

    CString m_strResult;

private:
    // FillTree's walk; visited holds the canonical paths of the folders
    // walked so far.
    int FillFolder(const CString& folder, int firstIndex, QTreeWidgetItem* parent, QSet<QString>& visited);

    QTreeWidget* m_tree;
    CStringArray m_addresses;
    CString m_strFolder;
    bool m_folderSet = false;
};
