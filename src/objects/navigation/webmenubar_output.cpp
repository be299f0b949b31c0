// The menu bar in the generated page: the item array, the element the menu
// script draws into, the theme object and the draw call; the Default theme's
// style block or a theme folder's two tags; the script and theme files.
#include <QDir>
#include <QFileInfo>

#include "model/utils.h"
#include "objects/navigation/webmenubar.h"
#include "output/outputfiles.h"
#include "output/pagescripts.h"
#include "platform/paths.h"
#include "platform/userfolders.h"
#include "platform/outputnames.h"

namespace {

// COLORREF keeps red in its lowest byte while CSS wants red first, so the parts are picked out one
// by one: 0x000080FF becomes #FF8000.
CString Hex(COLORREF c) { return CString::Formatted("#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c)); }

CString Tabs(int depth) { return CString('\t', depth); }

// Cut in place: the script grows to the size of the whole menu, and a copy
// at every submenu's end would make writing it square in the item count.
void StripTrailing(CString& text)
{
    // str() gives the string's own bytes, so popping here shortens the caller's text. The whole
    // run of commas and line ends goes: "],\r\n" becomes "]".
    std::string& bytes = text.str();
    while (!bytes.empty() && (bytes.back() == ',' || bytes.back() == '\r' || bytes.back() == '\n'))
        bytes.pop_back();
}

// Text inside a single-quoted script string: the characters that would end
// the string, escape it or end the script block are escaped, so the value
// stays data.
CString ScriptData(const CString& value)
{
    CString out;
    // Each character is read from the input, not from what was written, so an added backslash is
    // not escaped again. A slash is escaped only right after '<': "</script>" becomes
    // "<\/script>", which the script reads back as the same text, while "a/b" stays as it is.
    for (int i = 0; i < value.GetLength(); ++i) {
        const char ch = value[i];
        if (ch == '\\')
            out += "\\\\";
        else if (ch == '\'')
            out += "\\'";
        else if (ch == '\r')
            out += "\\r";
        else if (ch == '\n')
            out += "\\n";
        else if (ch == '/' && i > 0 && value[i - 1] == '<')
            out += "\\/";
        else
            out += ch;
    }
    return out;
}

// A caption: blanks become non-breaking spaces (the menu never wraps them).
CString CaptionData(const CString& text)
{
    // The entity holds no character that ScriptData escapes, so the replacement leaves the
    // escaping intact: "My Page" becomes "My&nbsp;Page".
    CString out = ScriptData(text);
    out.Replace(" ", "&nbsp;");
    return out;
}

bool IsWebAddress(const CString& path) { return ContainsHttpUrl(path) || path.Find("://") >= 0; }

// How the page refers to a picture: a web address whole, a local file by
// the name it is copied under.
CString PictureRef(const CString& path) { return IsWebAddress(path) ? path : paths::PageReference(path); }

CString FontLines(const MenuBarFont& font)
{
    // Only a weight of exactly 700 counts as bold; 600 or 900 gives normal. Normal is written out
    // too, so that a hover font can undo a bold normal font.
    CString out = font.weight == 700 ? "   font-weight: bold;\r\n" : "   font-weight: normal;\r\n";
    if (font.italic)
        out += "   font-style: italic;\r\n";
    if (font.underline)
        out += "   text-decoration: underline;\r\n";
    return out;
}

} // namespace

CString CWebMenuBar::SafeThemeName(const CString& stored)
{
    // A name with folder parts, such as "a/b", or an empty one falls back to the default. Each use
    // of the theme in these methods passes through here, so the tags, the draw call and the
    // exported folder agree on one name.
    if (stored.IsEmpty() || paths::BareFileName(stored) != stored)
        return kDefaultTheme;
    return stored;
}

CString CWebMenuBar::ThemeFolder() const
{
    const CString theme = SafeThemeName(m_strTheme);
    // The empty result is how GetSupportFileNames and ExportFiles learn that the theme has no
    // folder to copy. Whether the folder exists is not checked here; ExportFiles does that.
    if (theme == kDefaultTheme)
        return CString();
    return paths::FromDiskPath(userfolders::ProgramDataFolder()) + "/menubar/" + theme;
}

void CWebMenuBar::AppendItemScript(const CMenuBarItem& item, CString& text, int depth, BOOL preview) const
{
    // Each entry ends in a comma and a line end, and the caller cuts the last one. At depth 1, an
    // item "Home" linked to index.html, with no target and the description "Home", gives a tab and
    // then [null, 'Home', 'index.html', '_self', 'Home'], and its submenu entries would follow the
    // fifth value.
    text += Tabs(depth);
    // A splitter is a bare variable name of the menu script, not an array, so nothing below it is
    // written.
    if (item.IsSeparator()) {
        text += "_cmSplit,\r\n";
        return;
    }
    text += "[null, '" + CaptionData(item.m_strText);
    // A missing link must be the word null without quotes. Both branches end with an open quote,
    // into which the target is written next.
    if (!item.HasLink()) {
        text += "', null, '";
    } else {
        const CString url = preview && !HasUrlScheme(item.m_strURL) ? CString("nolinks.html") : item.m_strURL;
        text += "', '" + ScriptData(url) + "', '";
    }
    text += item.m_strTarget.IsEmpty() ? CString("_self") : ScriptData(item.m_strTarget);
    text += "', '" + ScriptData(item.m_strDescription) + "'";
    if (!item.m_subItems.IsEmpty()) {
        text += ",\r\n";
        for (const CMenuBarItem& sub : item.m_subItems)
            AppendItemScript(sub, text, depth + 1, preview);
        // Removes the comma after the last submenu entry, so that none stands before this item's
        // closing bracket.
        StripTrailing(text);
        text += "\r\n" + Tabs(depth);
    }
    text += "],\r\n";
}

CString CWebMenuBar::GetHTML(BOOL bare, BOOL preview)
{
    // The object's name ties the pieces together: the array, the element's id, the theme object
    // and the class prefix all carry it, which keeps two menu bars on one page apart. The array
    // and the element come before the draw call because cmDraw uses both as soon as it runs.
    const CString& n = m_strName;
    const CString theme = SafeThemeName(m_strTheme);
    const bool isDefault = theme == kDefaultTheme;
    CString html;
    if (!bare && !m_strHtmlBefore.IsEmpty())
        html += m_strHtmlBefore;
    html += "<script type=\"text/javascript\">\r\n<!--\r\nvar jvMenu" + n + " =\r\n[\r\n";
    for (const CMenuBarItem& item : m_items)
        AppendItemScript(item, html, 1, preview);
    // With no items this cuts the line end after the opening bracket instead, and the result is
    // still a valid empty array.
    StripTrailing(html);
    html += "\r\n];\r\n-->\r\n</script>\r\n";
    html += "<div id=\"MenuID" + n + "\"></div>\r\n";
    html += "<script type=\"text/javascript\">\r\n<!--\r\n";
    // Only the default theme's object is written into the page; a theme folder brings its own in
    // theme.js, which GetHeadCode links.
    if (isDefault) {
        html += "var cmMenuBar" + n + " =\r\n{\r\n   mainFolderLeft: '',\r\n   mainFolderRight: '',\r\n"
                "   mainItemLeft: '',\r\n   mainItemRight: '',\r\n   folderLeft: '',\r\n   folderRight: '',\r\n"
                "   itemLeft: '',\r\n   itemRight: '',\r\n   mainSpacing: 0,\r\n   subSpacing: 0,\r\n"
                "   delay: 100,\r\n   offsetSubAdjust: [0, -1]\r\n};\r\n";
        // The menu script looks these three up by name, as "cm" plus the class prefix given to
        // cmDraw plus the ending, so they must be renamed together with that prefix.
        html += "var cmMenuBar" + n + "HSplit = [_cmNoClick, '<td colspan=\"3\"><div class=\"MenuBar" + n +
                "MenuSplit\"></div></td>'];\r\n";
        html += "var cmMenuBar" + n + "MainHSplit = [_cmNoClick, '<td colspan=\"3\"><div class=\"MenuBar" + n +
                "MenuSplit\"></div></td>'];\r\n";
        html += "var cmMenuBar" + n + "MainVSplit = [_cmNoClick, '<div class=\"MenuBar" + n +
                "MenuVSplit\">|</div>'];\r\n\r\n";
        // Values other than 1 and 2 leave the menu without an effect. The line must follow the
        // object it extends and precede the draw call.
        if (m_nEffect == 1)
            html += "cmMenuBar" + n + ".effect = new CMFadingEffect(30, 50);\r\n";
        else if (m_nEffect == 2)
            html += "cmMenuBar" + n + ".effect = new CMSlidingEffect(8);\r\n";
    }
    // The text stops at "cm" so that either branch can complete the theme object's name. A
    // horizontal default menu named Menu1 gives cmDraw('MenuIDMenu1', jvMenuMenu1, 'hbr',
    // cmMenuBarMenu1, 'MenuBarMenu1'). An orientation other than 1 is drawn horizontally.
    html += "cmDraw('MenuID" + n + "', jvMenu" + n + (m_nOrientation == 1 ? ", 'vbr', cm" : ", 'hbr', cm");
    if (isDefault)
        html += "MenuBar" + n + ", 'MenuBar" + n + "');\r\n";
    else
        html += theme + ", '" + theme + "');\r\n";
    html += "-->\r\n</script>\r\n";
    if (!bare && !m_strHtmlAfter.IsEmpty())
        html += m_strHtmlAfter;
    return html;
}

CString CWebMenuBar::GetHeadCode()
{
    const CString theme = SafeThemeName(m_strTheme);
    if (theme == kDefaultTheme)
        return GetMenuStyleSheet();
    // The relative folder is the one ExportFiles creates beside the page, so both must use the
    // same theme name.
    return "<link rel=\"stylesheet\" href=\"./" + theme + "/theme.css\" type=\"text/css\">\r\n" +
           "<script type=\"text/javascript\" src=\"./" + theme + "/theme.js\"></script>\r\n";
}

CString CWebMenuBar::GetMenuStyleSheet() const
{
    // This is the class prefix GetHTML hands to cmDraw, with a dot in front; if the two differ, no
    // rule matches the drawn menu.
    const CString p = ".MenuBar" + m_strName;
    const CString size = PointsToCssPixels(m_nFontSize);
    const CString hoverSelectors = p + "MainItemHover," + p + "MainItemActive,\r\n" + p + "MenuItemHover," + p +
                                   "MenuItemActive\r\n";
    CString css = "<style type=\"text/css\">\r\n";
    css += p + "Menu," + p + "SubMenuTable\r\n{\r\n";
    css += "   font-family: " + m_normalFont.face + ", arial, sans-serif;\r\n";
    css += "   font-size:" + size + "px;\r\n";
    css += "   color: " + Hex(m_crText) + ";\r\n";
    css += "   background-color: " + Hex(m_crBackColor) + ";\r\n";
    // The background shorthand resets the colour written just above, so it has to come after it.
    // Transparent wins over a picture.
    if (m_bTransparentBack)
        css += "   background: transparent;\r\n";
    else if (!m_strBackImage.IsEmpty())
        css += "   background: url(" + PictureRef(m_strBackImage) + ");\r\n";
    css += FontLines(m_normalFont);
    css += "   padding: 0;\r\n   border: 0;\r\n   cursor: pointer;\r\n}\r\n";
    css += p + "SubMenu\r\n{\r\n   position: absolute;\r\n   visibility: hidden;\r\n   border: 0;\r\n"
               "   padding: 0;\r\n}\r\n";
    css += p + "SubMenuTable\r\n{\r\n   border-top:  1px solid white;\r\n}\r\n";
    css += p + "Menu td\r\n{\r\n   padding:\t0px 3px 0px 3px;\r\n}\r\n";
    css += p + "SubMenuTable td\r\n{\r\n   white-space: nowrap;\r\n}\r\n";
    css += p + "MainItem," + p + "MainItemHover," + p + "MainItemActive,\r\n" + p + "MenuItem," + p +
           "MenuItemHover," + p + "MenuItemActive\r\n{\r\n   white-space: nowrap;\r\n}\r\n";
    css += hoverSelectors + "{\r\n";
    css += "   color: " + Hex(m_crHoverText) + ";\r\n";
    css += "   background-color: " + Hex(m_crHoverBack) + ";\r\n";
    css += FontLines(m_hoverFont);
    css += "   font-size: " + size + "px;\r\n}\r\n";
    css += "td" + p + "MenuSplit\r\n{\r\n   overflow:\thidden;\r\n   background-color:\tinherit;\r\n}\r\n";
    // This draws the splitter inside GetHTML's HSplit entries: its top border, in the text colour,
    // is the visible line.
    css += "div" + p + "MenuSplit\r\n{\r\n   height: 1px;\r\n   margin: 1px 0px 1px 0px;\r\n"
                       "   overflow:\thidden;\r\n   background-color:\tinherit;\r\n"
                       "   border-top: 1px solid " + Hex(m_crText) + ";\r\n}\r\n";
    css += p + "MenuVSplit\r\n{\r\n   display:\tblock;\r\n   width: 1px;\r\n   margin: 0px 3px 0px 3px;\r\n"
               "   overflow: hidden;\r\n   background-color: inherit;\r\n"
               "   border-right: 1px solid " + Hex(m_crText) + ";\r\n}\r\n";
    // The selectors are those of the hover rule above, so this block wins only because it comes
    // later. Without it the plain hover colour stays.
    if (m_bTransparentHoverBack || !m_strHoverBackImage.IsEmpty()) {
        css += hoverSelectors + "{\r\n";
        css += m_bTransparentHoverBack ? CString("   background: transparent;\r\n")
                                       : "   background: url(" + PictureRef(m_strHoverBackImage) + ");\r\n";
        css += "}\r\n";
    }
    css += "</style>\r\n";
    return css;
}

void CWebMenuBar::GetSupportFileNames(CStringArray& names) const
{
    // A theme adds its folder's name as one entry, not the names of the files inside it.
    names.Add("jscookmenu.js");
    if (!ThemeFolder().IsEmpty())
        names.Add(SafeThemeName(m_strTheme));
}

BOOL CWebMenuBar::ExportFiles(const CString& folder)
{
    // The menu cannot be drawn without its script, so a failure ends the export here. Later copy
    // failures are only noted in ok, and the remaining files are still tried.
    if (!ExtractSupportFile("jscookmenu.js", folder))
        return FALSE;
    BOOL ok = TRUE;
    const CString themeFolder = ThemeFolder();
    if (!themeFolder.IsEmpty()) {
        // The theme's style sheet names the folder: a name another file of
        // the page holds is left to that file.
        const CString theme = SafeThemeName(m_strTheme);
        if (!paths::EqualNoCase(outputnames::SupportName(theme), theme))
            return FALSE;
        const CString target = paths::Join(folder, theme);
        CreateDirectoryPath(target);
        const QDir source(paths::ToDiskPath(themeFolder));
        // A missing folder would list no files and the loop would pass as a success, so it is
        // reported here.
        if (!source.exists())
            return FALSE;
        // Only files lying directly in the theme folder are copied, hidden ones included;
        // subfolders are left out.
        for (const QFileInfo& file : source.entryInfoList(QDir::Files | QDir::Hidden)) {
            const CString name = paths::FromDiskPath(file.fileName());
            if (!CopyFileOverwriting(paths::FromDiskPath(file.filePath()), paths::Join(target, name)))
                ok = FALSE;
        }
        return ok;
    }
    // A transparent background names no picture: a path kept from before is
    // not the page's and is neither copied nor reported.
    for (const auto& [image, transparent] : {std::pair{&m_strBackImage, m_bTransparentBack},
                                             std::pair{&m_strHoverBackImage, m_bTransparentHoverBack}}) {
        // A web address stays whole in the style sheet, so there is no file to copy.
        if (transparent || image->IsEmpty() || IsWebAddress(*image))
            continue;
        // The path comes from the page file: only its bare name reaches the output folder.
        if (!CopyIntoOutputFolder(*image, folder))
            ok = FALSE;
    }
    return ok;
}
