#pragma once
// The program settings of section "Settings", read once at start-up and kept
// here; the Options sheet, Guide Settings and the View toggles change a
// member and write the value at once.
#include <QString>

#include "platform/cstring.h"
#include "platform/wintypes.h"

class ProfileStore;

inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kPublishSection = "Publish";
// The VersionID this build writes; a layout saved by another version is not restored.
inline constexpr int kCurrentVersionId = 910;
inline constexpr int kDefaultVersionId = 710;
inline constexpr int kMinGridSpace = 4;

struct CAppSettings
{
    CString m_strDocumentsFolder;          // resolved: no trailing separator
    CString m_strInitialText = "Double click to edit";
    BOOL m_bNoInitialText = FALSE;
    BOOL m_bEnableDragDrop = FALSE;
    int m_nPreviousVersionId = kDefaultVersionId;
    BOOL m_bFixedPageSize = TRUE;
    BOOL m_bSnapToGrid = FALSE;
    int m_nHorzSpace = 24;
    int m_nVertSpace = 24;
    BOOL m_bGrid = FALSE;
    BOOL m_bObjectOutlines = FALSE;
    BOOL m_bTableCellOutlines = TRUE;
    BOOL m_bRulers = TRUE;
    BOOL m_bShowGuideBorder = FALSE;
    int m_nGuideHeight = 600;
    int m_nGuideWidth = 800;
    COLORREF m_crGridColor = 0;
    COLORREF m_crGuideColor = 0;
    BOOL m_bFindLargestFrame = FALSE;

    // Reads the values in start-up order. Writes VersionID 910 after taking
    // the stored value as the previous one. The documents folder is resolved
    // from the setting and baseFolder (the user's documents folder).
    void Load(ProfileStore& store, const CString& baseFolder);

    // "DocumentsFolder" trimmed of blanks; when not empty, its trailing
    // separators removed; otherwise base (without trailing separators) plus "/Veltrano".
    static CString ResolveDocumentsFolder(const CString& configured, const CString& base);
    // Spacing below the minimum is taken as the minimum.
    static int ClampSpace(int space) { return space < kMinGridSpace ? kMinGridSpace : space; }
    // The highlight colour the guide takes by default.
    static COLORREF DefaultGuideColor();
};
