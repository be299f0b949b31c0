/*
 * Fills CAppSettings from the profile store, naming for each key the default to use when it is not
 * stored. Load does the work in one pass: the documents folder goes through
 * ResolveDocumentsFolder, the grid spacing through ClampSpace, and the version id is also written
 * back.
 */
#include "shell/appsettings.h"

#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/syscolors.h"

namespace {

// Cuts one separator at a time, so "/a//" becomes "/a", while "//" stops at "/". An empty path
// comes back empty.
CString TrimSeparators(CString path)
{
    // A lone root ("/") stays: it still names a folder.
    while (path.GetLength() > 1 && paths::IsSeparator(path[path.GetLength() - 1]))
        path = path.Left(path.GetLength() - 1);
    return path;
}

} // namespace

COLORREF CAppSettings::DefaultGuideColor() { return GetSysColor(COLOR_HIGHLIGHT); }

CString CAppSettings::ResolveDocumentsFolder(const CString& configured, const CString& base)
{
    CString folder = configured;
    folder.Trim();
    // A setting made only of blanks counts as unset, since Trim has emptied it.
    if (!folder.IsEmpty())
        return TrimSeparators(folder);
    return paths::Join(TrimSeparators(base), "Veltrano");
}

void CAppSettings::Load(ProfileStore& store, const CString& baseFolder)
{
    const char* s = kSettingsSection;
    m_strDocumentsFolder = ResolveDocumentsFolder(store.GetProfileString(s, "DocumentsFolder", ""), baseFolder);
    m_strInitialText = store.GetProfileString(s, "InitialText", "Double click to edit");
    m_bNoInitialText = store.GetProfileInt(s, "NoInitialText", 0);
    m_bEnableDragDrop = store.GetProfileInt(s, "EnableDragDrop", 0);

    m_nPreviousVersionId = store.GetProfileInt(s, "VersionID", kDefaultVersionId);
    // Must follow the read above; written first, the previous version would read as 910 at every
    // start.
    store.WriteProfileInt(s, "VersionID", kCurrentVersionId);

    m_bFixedPageSize = store.GetProfileInt(s, "FixedPageSize", 1);
    m_bSnapToGrid = store.GetProfileInt(s, "SnapToGrid", 0);
    // A stored 2, 0 or -5 becomes 4, so the spacing is never zero or negative.
    m_nHorzSpace = ClampSpace(store.GetProfileInt(s, "HorzSpace", 24));
    m_nVertSpace = ClampSpace(store.GetProfileInt(s, "VertSpace", 24));
    m_bGrid = store.GetProfileInt(s, "Grid", 0);
    m_bObjectOutlines = store.GetProfileInt(s, "ObjectOutlines", 0);
    m_bTableCellOutlines = store.GetProfileInt(s, "TableCellOutlines", 1);
    m_bRulers = store.GetProfileInt(s, "Rulers", 1);
    m_bShowGuideBorder = store.GetProfileInt(s, "ShowGuideBorder", 0);
    m_nGuideHeight = store.GetProfileInt(s, "GuideHeight", 600);
    m_nGuideWidth = store.GetProfileInt(s, "GuideWidth", 800);
    m_crGridColor = static_cast<COLORREF>(store.GetProfileInt(s, "GridColor", 0));
    m_crGuideColor = static_cast<COLORREF>(store.GetProfileInt(s, "GuideColor", static_cast<int>(DefaultGuideColor())));
    m_bFindLargestFrame = store.GetProfileInt(s, "FindLargestFrame", 0);
}
