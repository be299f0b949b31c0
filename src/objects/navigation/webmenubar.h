#pragma once
// CWebMenuBar: a drop-down menu bar. Its tree of CMenuBarItem entries becomes
// a script array that the menu script (jscookmenu.js, written beside the
// page) draws as a horizontal or vertical bar with submenus. The look comes
// from the built-in "Default" theme, whose style block the bar writes from
// its colours and fonts, or from a theme folder under the program's
// "menubar" support folder.
#include <vector>

#include "model/webbase.h"
#include "objects/navigation/menubaritem.h"
#include "platform/textmetrics.h"
#include "render/imageholder.h"

// The font fields the bar keeps of a LOGFONT.
struct MenuBarFont
{
    CString face = "Arial";
    int weight = 400;      // 700 is bold
    BYTE underline = 0;
    BYTE italic = 0;
    friend bool operator==(const MenuBarFont&, const MenuBarFont&) = default;
};

// What the "Style" page edits.
struct MenuBarStyle
{
    MenuBarFont normalFont;
    MenuBarFont hoverFont;
    int fontSize = 12;
    COLORREF textColor = 0x000000;
    COLORREF backColor = 0xF4BE97;
    COLORREF hoverTextColor = 0xFFFFFF;
    COLORREF hoverBackColor = 0xF4BE97;
    CString theme = "Default";
    CString backImage;
    CString hoverBackImage;
    int transparentBack = 0;
    int transparentHoverBack = 0;
    int effect = 0;        // 0 none, 1 fading, 2 sliding
};

class CWebMenuBar : public CWebBase
{
    DECLARE_SERIAL(CWebMenuBar)
public:
    static constexpr const char* kDefaultTheme = "Default";
    static constexpr const char* kHint = "Double click to add menu items";

    CWebMenuBar();
    explicit CWebMenuBar(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL ExportFiles(const CString& folder) override;
    void GetSupportFileNames(CStringArray& names) const override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    CString GetHeadCode() override;
    DWORD GetPageNeeds() const override;

    void UpdateFont(const MenuBarFont& font);
    // The page's default font for a new bar: size and the face of both fonts.
    void SetDefaultFont(const CString& face, int points);
    void AppendItemScript(const CMenuBarItem& item, CString& text, int depth, BOOL preview) const;
    CString GetMenuStyleSheet() const;
    // The items laid out on the canvas from the object's top-left corner.
    // Measured once per change of the items, font or orientation.
    CRect LayoutItems() const;

    // The theme as a folder may be named: a bare name, never a path.
    static CString SafeThemeName(const CString& stored);
    // The theme folder of the program's support data; empty for "Default"
    // or a name that cannot be a folder of it.
    CString ThemeFolder() const;

    MenuBarStyle GetStyle() const;
    void SetStyle(const MenuBarStyle& style);
    // The sheet's OK: orientation, items and style taken back, the bar grows
    // to its items in every view, modified mark and undo snapshot.
    void ApplyProperties(int orientation, const CMenuBarItemArray& items, const MenuBarStyle& style);

    int GetOrientation() const { return m_nOrientation; }
    void SetOrientation(int orientation)
    {
        m_nOrientation = orientation;
        InvalidateLayout();
    }
    const CString& GetTheme() const { return m_strTheme; }
    void SetTheme(const CString& theme) { m_strTheme = theme; }
    int GetEffect() const { return m_nEffect; }
    void SetEffect(int effect) { m_nEffect = effect; }
    int GetFontSize() const { return m_nFontSize; }
    const MenuBarFont& GetNormalFont() const { return m_normalFont; }
    const MenuBarFont& GetHoverFont() const { return m_hoverFont; }
    const CMenuBarItemArray& GetItems() const { return m_items; }
    // Whoever takes the items to change them changes the layout too.
    CMenuBarItemArray& Items()
    {
        InvalidateLayout();
        return m_items;
    }
    void SetItems(const CMenuBarItemArray& items)
    {
        m_items = items;
        InvalidateLayout();
    }

private:
    // Where the top-level items lie, measured from the bar's top-left corner.
    struct ItemLayout
    {
        bool valid = false;
        unsigned metricsGeneration = 0;   // of the text metrics it was measured with
        int lineHeight = 0;
        CSize size;                       // of the items' area
        // Per item: its start (x across, y down) and its extent along the bar.
        std::vector<int> starts;
        std::vector<int> extents;
    };

    TextFont CanvasFont() const;
    void InvalidateLayout() { m_layout.valid = false; }
    const ItemLayout& Layout() const;
    void DrawItems(QPainter* painter, const CRect& layout);

    CImageHolder m_backPicture;          // canvas copy of the background image; not stored
    COLORREF m_crText = 0x000000;
    COLORREF m_crHoverText = 0xFFFFFF;
    COLORREF m_crHoverBack = 0xF4BE97;
    MenuBarFont m_normalFont;
    MenuBarFont m_hoverFont;
    CString m_strBackImage;
    CString m_strHoverBackImage;
    int m_bTransparentBack = 0;
    int m_bTransparentHoverBack = 0;
    int m_nEffect = 0;
    int m_nFontSize = 12;
    TextFont m_canvasFont;               // from the normal font and the size; not stored
    CString m_strTheme = kDefaultTheme;
    int m_nOrientation = 0;              // 0 horizontal, 1 vertical
    CMenuBarItemArray m_items;
    mutable ItemLayout m_layout;         // not stored; see Layout()
};
