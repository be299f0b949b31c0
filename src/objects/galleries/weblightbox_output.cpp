// The lightbox's page: its head code, the table of linked pictures, the
// copies of the pictures, the viewer's scripts and pictures and its style
// sheet.
#include <QByteArray>
#include <algorithm>

#include "model/utils.h"
#include "objects/galleries/weblightbox.h"

#include "model/richhtml.h"
#include "output/outputfiles.h"
#include "output/pagescripts.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/outputnames.h"

// At file scope: the resource initialisers must not be declared in a namespace.
static void InitLightboxResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(lightbox);
        Q_INIT_RESOURCE(lightboxscripts);
        return true;
    }();
    (void)done;
}

const char* const CWebLightBox::kSupportFiles[12] = {
    "effects.js",    "lightbox.js",       "prototype.js",   "scriptaculous.js",
    "lb_blank.gif",  "lb_close.gif",      "lb_closelabel.gif", "lb_loading.gif",
    "lb_next.gif",   "lb_nextlabel.gif",  "lb_prev.gif",    "lb_prevlabel.gif"};

CString CWebLightBox::GetHeadCode()
{
    return "<script type=\"text/javascript\" src=\"prototype.js\"></script>\r\n"
           "<script type=\"text/javascript\" src=\"scriptaculous.js?load=effects\"></script>\r\n"
           "<script type=\"text/javascript\" src=\"lightbox.js\"></script>\r\n"
           "<link rel=\"stylesheet\" href=\"lightbox.css\" type=\"text/css\" media=\"screen\" />\r\n";
}

CString CWebLightBox::GetHTML(BOOL, BOOL)
{
    const int count = m_pictures.GetSize();
    CString html = CString::Formatted("<table width=\"100%%\" border=\"%d\" cellpadding=\"%d\" cellspacing=\"%d\">\r\n",
                                      0, m_nPadding, m_nSpacing);
    const CString group = count == 1 ? CString("lightbox") : "lightbox[" + IntToString(m_nId) + "]";
    const COLORREF* borderColor = m_nBorderWidth != 0 ? &m_crBorder : nullptr;
    html += GridRowsHtml([&](int i, int cellWidth, int cellHeight, int captionHeight) {
        const CString& entry = m_pictures[i];
        const CString file = RichHtml::EscapeAddress(gallery::EntryFile(entry));
        const CString title = gallery::EntryTitle(entry);
        const CSize shown = GetThumbnailRect(i);
        CString cell = CellOpenHtml(cellWidth, cellHeight, m_nPictureVertAlign);
        cell += file + "\" rel=\"" + group + "\"";
        if (!title.IsEmpty())
            cell += " title=\"" + gallery::Attr(title) + "\"";
        cell += ImageTagHtml(IntToString(m_nBorderWidth), title, file, shown, borderColor);
        cell += CellCloseHtml(cellHeight, captionHeight, shown.cy, title);
        return cell;
    });
    html += "</table>\r\n";
    return html;
}

// ------------------------------------------------------------------ files

BOOL CWebLightBox::WriteLightboxScript(const CString& name, const CString&, const CString& folder, CString* error)
{
    InitLightboxResources();
    const QByteArray bytes = GetSupportFile(name);
    if (bytes.isEmpty())
        return TRUE;
    CString text(bytes.constData(), static_cast<int>(bytes.size()));
    // The viewer's pictures lie beside the page.
    text.Replace("{IMAGEPATH}", "");
    CString lower = name;
    lower.MakeLower();
    // The head code names the file: a name another file of the page holds
    // is left to that file.
    if (!paths::EqualNoCase(outputnames::SupportName(lower), lower))
        return FALSE;
    return SaveFileAtomically(paths::Join(folder, lower), text.c_str(), static_cast<size_t>(text.GetLength()), error,
                              WriteMode::Regenerable)
               ? TRUE
               : FALSE;
}

// The viewer lies above everything the page generator places. The page
// numbers its positioned blocks from 0 up and raises a menu bar's block by
// 2000, so no fixed small number is safe; browsers keep z-index within the
// signed 32-bit range, and its top two values are above any block a page can
// hold: the overlay takes the one below the top, the picture's box the top.
// The viewer's elements come last in the body, so an equal value set by the
// user's own HTML still leaves them on top.
CString CWebLightBox::StyleSheet()
{
    struct Rule
    {
        const char* selector;
        std::vector<const char*> declarations;
    };
    static const Rule rules[] = {
        {"#lightbox",
         {"position: absolute;", "top: 40px;", "left: 0;", "width: 100%;", "z-index: 2147483647;",
          "text-align: center;", "line-height: 0;"}},
        {"#lightbox a img", {"border: none;"}},
        {"#outerImageContainer",
         {"position: relative;", "background-color: #fff;", "width: 250px;", "height: 250px;", "margin: 0 auto;"}},
        {"#imageContainer", {"padding: 10px;"}},
        {"#loading",
         {"position: absolute;", "top: 40%;", "left: 0%;", "height: 25%;", "width: 100%;", "text-align: center;",
          "line-height: 0;"}},
        {"#hoverNav",
         {"position: absolute;", "top: 0;", "left: 0;", "height: 100%;", "width: 100%;", "z-index: 10;"}},
        {"#imageContainer>#hoverNav", {"left: 0;"}},
        {"#hoverNav a", {"outline: none;"}},
        {"#prevLink, #nextLink",
         {"width: 49%;", "height: 100%;",
          "background: transparent url(./lb_blank.gif) no-repeat; /* Trick IE into showing hover */",
          "display: block;"}},
        {"#prevLink", {"left: 0;", "float: left;"}},
        {"#nextLink", {"right: 0;", "float: right;"}},
        {"#prevLink:hover, #prevLink:visited:hover", {"background: url(./lb_prevlabel.gif) left 15% no-repeat;"}},
        {"#nextLink:hover, #nextLink:visited:hover", {"background: url(./lb_nextlabel.gif) right 15% no-repeat;"}},
        {"#imageDataContainer",
         {"font: 10px Verdana, Helvetica, sans-serif;", "background-color: #fff;", "margin: 0 auto;",
          "line-height: 1.4em;"}},
        {"#imageData", {"padding:0 10px;"}},
        {"#imageData #imageDetails", {"width: 70%;", "float: left;", "text-align: left;"}},
        {"#imageData #caption", {"font-weight: bold;"}},
        {"#imageData #numberDisplay", {"display: block;", "clear: left;", "padding-bottom: 1.0em;"}},
        {"#imageData #bottomNavClose", {"width: 66px;", "float: right;", "padding-bottom: 0.7em;"}},
        {"#overlay",
         {"position: absolute;", "top: 0;", "left: 0;", "z-index: 2147483646;", "width: 100%;", "height: 500px;",
          "background-color: #000;", "filter:alpha(opacity=60);", "-moz-opacity: 0.6;", "opacity: 0.6;"}},
        {".clearfix:after",
         {"content: \".\"; ", "display: block;", "height: 0;", "clear: both;", "visibility: hidden;"}},
        {"* html>body .clearfix", {"display: inline-block;", "width: 100%"}},
        {"* html .clearfix", {"/* Hides from IE-mac */", "height: 1%;", "/* End hide from IE-mac */"}},
    };
    const size_t count = sizeof(rules) / sizeof(rules[0]);
    CString css;
    for (size_t i = 0; i < count; ++i) {
        css += CString(rules[i].selector) + "\r\n{\r\n";
        for (const char* declaration : rules[i].declarations)
            css += CString("   ") + declaration + "\r\n";
        css += "}\r\n";
        // The last two rules are not followed by an empty line.
        if (i + 2 < count)
            css += "\r\n";
    }
    return css;
}

void CWebLightBox::GetSupportFileNames(CStringArray& names) const
{
    for (const char* name : kSupportFiles)
        names.Add(name);
    names.Add("lightbox.css");
}

BOOL CWebLightBox::ExportFiles(const CString& folder)
{
    if (!HasPublishableGrid())
        return TRUE;
    InitLightboxResources();
    // Every file is tried, so one that fails costs only itself; the
    // generator reports the failure and the page is still written.
    BOOL ok = TRUE;
    for (const CString& entry : m_pictures) {
        if (!gallery::CopyPicture(gallery::EntryPath(entry), folder))
            ok = FALSE;
    }
    for (const char* name : kSupportFiles) {
        const bool written = CString(name) == "lightbox.js" ? WriteLightboxScript("LIGHTBOX.JS", "JS", folder) != FALSE
                                                              : ExtractSupportFile(name, folder);
        if (!written)
            ok = FALSE;
    }
    const CString css = StyleSheet();
    if (!paths::EqualNoCase(outputnames::SupportName("lightbox.css"), "lightbox.css") || !SaveFileAtomically(paths::Join(folder, "lightbox.css"), css.c_str(), static_cast<size_t>(css.GetLength()),
                            nullptr, WriteMode::Regenerable))
        ok = FALSE;
    return ok;
}
