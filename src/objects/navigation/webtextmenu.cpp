/*
 * Turns the button list of the navigation bar into a menu of plain text links, with HTML for the
 * page and a separate HTML text for the canvas. Separators decides where lines break at a given
 * width, and both texts use its result. LayOut hands the canvas text to a rich text host and
 * remembers the width, so the work is repeated only when that width changes or m_bNeedsLayout is
 * set. SetRect measures the laid-out text and fits the rectangle to it. Code that changes the
 * items, delimiters or font must set m_bNeedsLayout, or the canvas keeps its old text.
 */
#include "objects/navigation/webtextmenu.h"

#include <QPainter>
#include <algorithm>

#include "controls/richtextdocument.h"
#include "controls/richtexthost.h"
#include "model/hyperlinkstyle.h"
#include "model/listfield.h"
#include "model/richhtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "platform/archivelimits.h"

IMPLEMENT_SERIAL(CWebTextMenu, CWebNavigationBar, 0)

CWebTextMenu::CWebTextMenu() : CWebTextMenu(CRect()) {}

// Starts with four links whose entries have a text but empty link and target fields, such as "Link
// 1||". The size choice is a point size here, not the list index that the Style page uses.
CWebTextMenu::CWebTextMenu(const CRect& rect) : CWebNavigationBar(rect), m_pHost(std::make_unique<CRichTextHost>())
{
    m_buttons.RemoveAll();
    for (int i = 1; i <= 4; ++i)
        m_buttons.Add(CString::Formatted("Link %d||", i));
    m_nSizeChoice = 10;
    m_nOrientation = 0;
    m_bNeedsLayout = TRUE;
    ApplyLinkStyle();
    m_pHost->InitTextServices();
}

CWebTextMenu::~CWebTextMenu() = default;

CString CWebTextMenu::GetTypeName() const { return "TextMenu"; }
const char* CWebTextMenu::TooManyButtonsText() const { return kTooManyLinksText; }
BOOL CWebTextMenu::IsDivWrapped() const { return TRUE; }
BOOL CWebTextMenu::UsesPng() const { return FALSE; }
// This and the next line go straight to CWebBase, passing over the navigation bar's own handling,
// because a text menu has no button pictures. For the same reason no generated names are reported.
void CWebTextMenu::SerializeEmbeddedFile(CArchive& ar) { CWebBase::SerializeEmbeddedFile(ar); }
BOOL CWebTextMenu::ExportFiles(const CString& folder) { return CWebBase::ExportFiles(folder); }
void CWebTextMenu::GetGeneratedFileNames(CStringArray&) const {}
DWORD CWebTextMenu::GetPageNeeds() const { return 0; }

// The menu's fields follow the navigation bar's record, and both branches must keep the same
// order. After loading, weight, italic, underline and height are derived again from the link style
// and size.
void CWebTextMenu::Serialize(CArchive& ar)
{
    CWebNavigationBar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strLinkStyle << m_strStart << m_strEnd << m_bDelimitersInLink;
    } else {
        ar >> m_strLinkStyle >> m_strStart >> m_strEnd >> m_bDelimitersInLink;
        ApplyLinkStyle();
    }
}

// ------------------------------------------------------------------- font

CHyperLinkStyle CWebTextMenu::FindLinkStyle() const
{
    // The name is compared without regard to case and the first match wins. Without a document, a
    // name or a match, the default style applies.
    if (m_pDocument && !m_strLinkStyle.IsEmpty()) {
        for (const CHyperLinkStyle& style : m_pDocument->GetSettings().m_styles)
            if (style.m_strName.CompareNoCase(m_strLinkStyle) == 0)
                return style;
    }
    return CHyperLinkStyle();
}

// Overwrites weight, italic, underline and height but keeps the face. It must run again after the
// size choice or the link style changes, since the height is computed from the former. The
// negative sign asks for character height, as in a Windows LOGFONT.
void CWebTextMenu::ApplyLinkStyle()
{
    const CHyperLinkStyle style = FindLinkStyle();
    m_font.weight = style.m_bBold[CHyperLinkStyle::Link] ? 700 : 400;
    m_font.italic = style.m_bItalic[CHyperLinkStyle::Link] ? 1 : 0;
    m_font.underline = style.m_bUnderline[CHyperLinkStyle::Link] ? 1 : 0;
    m_font.height = -PointsToPixels(m_nSizeChoice);
}

TextFont CWebTextMenu::MenuFont() const
{
    TextFont font;
    font.face = m_font.face;
    font.pointSize = m_nSizeChoice;
    font.bold = m_font.weight >= 700;
    font.italic = m_font.italic != 0;
    font.underline = m_font.underline != 0;
    return font;
}

// The size is set before ApplyLinkStyle, which computes the height from it. SetRect then fits the
// rectangle to the text in the new font.
void CWebTextMenu::SetDefaultFont(const CString& face, int points, CPageViewInterface* view)
{
    m_nSizeChoice = points;
    m_font.face = face;
    ApplyLinkStyle();
    m_bNeedsLayout = TRUE;
    RebuildCanvasHtml();
    m_pView = view;
    SetRect(m_rcPosition, view);
    UpdateAllViews();
}

// ------------------------------------------------------------ line filling

int CWebTextMenu::MeasureItem(const CString& text) const
{
    // Measured as the browser shows it: a '|' kept as "&#124;" is one character.
    return TextMetrics().TextWidth(MenuFont(), listfield::Unescape(text) + m_strStart + m_strEnd);
}

CStringArray CWebTextMenu::Separators() const { return Separators(GetNormalizedRect().Width()); }

// Returns one separator for each gap between neighbouring items, so n items give n - 1 entries and
// a single item gives none.
CStringArray CWebTextMenu::Separators(int width) const
{
    // The lines fill from the left edge to the right one: only the width counts.
    CStringArray out;
    const int n = m_buttons.GetSize();
    if (n == 0)
        return out;
    int x = MeasureItem(Field(m_buttons[0], 1));
    for (int j = 0; j < n - 1; ++j) {
        const int d = MeasureItem(Field(m_buttons[j], 1));
        const int e = MeasureItem(Field(m_buttons[j + 1], 1) + " ");
        bool breaks = false;
        // The comparison is strict: a next item that fills the width exactly, including its
        // trailing space, stays on the line.
        if (x + e > width) {
            breaks = true;
            x = d;
        } else {
            x += d;
        }
        // Orientation 1 puts each item on its own line, whatever the width allows.
        out.Add(m_nOrientation == 1 || breaks ? "<br>" : "&nbsp;");
    }
    return out;
}

namespace {

// Writes the parts in HTML order, red first, while a COLORREF keeps red in its lowest byte:
// RGB(255, 128, 0) becomes color="#FF8000".
CString ColorAttribute(COLORREF c)
{
    return CString::Formatted("color=\"#%02X%02X%02X\"", GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// Writes real links and leaves their look to the style class. With "[" and "]" as delimiters, the
// brackets stand inside the anchor when m_bDelimitersInLink is set and otherwise around it. The
// bare form leaves out the user's HTML before and after the menu.
CString CWebTextMenu::GetHTML(BOOL bare, BOOL)
{
    // The font tag carries the page's text colour, which delimiters outside the links take on.
    // Without a document it is black.
    const COLORREF text = m_pDocument ? m_pDocument->GetSettings().m_crText : 0;
    const CStringArray separators = Separators();
    const bool in = m_bDelimitersInLink != 0;
    CString html;
    if (!bare && !m_strHtmlBefore.IsEmpty())
        html += m_strHtmlBefore;
    html += "<font style=\"font-size:" + PointsToCssPixels(m_nSizeChoice) + "px;\" " + ColorAttribute(text) +
            " face=\"" + RichHtml::EscapeAttribute(m_font.face) + "\">\r\n";
    for (int i = 0; i < m_buttons.GetSize(); ++i) {
        const CString& item = m_buttons[i];
        const CString target = Field(item, 3);
        if (!m_strStart.IsEmpty() && !in)
            html += m_strStart;
        html += "<a href=\"" + RichHtml::EscapeAttribute(Field(item, 2)) + "\"";
        if (!m_strLinkStyle.IsEmpty())
            html += " class=\"" + RichHtml::EscapeAttribute(m_strLinkStyle) + "\"";
        if (!target.IsEmpty())
            html += " target=\"" + RichHtml::EscapeAttribute(target) + "\"";
        html += ">";
        if (!m_strStart.IsEmpty() && in)
            html += m_strStart;
        // Written as stored, so a '|' kept as "&#124;" reaches the browser as that entity.
        html += Field(item, 1);
        if (!m_strEnd.IsEmpty() && in)
            html += m_strEnd;
        html += "</a>";
        if (!m_strEnd.IsEmpty() && !in)
            html += m_strEnd;
        if (i < separators.GetSize())
            html += separators[i];
    }
    html += "</font>";
    if (!bare && !m_strHtmlAfter.IsEmpty())
        html += m_strHtmlAfter;
    return html;
}

// ------------------------------------------------------------------ canvas

CString CWebTextMenu::BuildCanvasHtml() const { return BuildCanvasHtml(GetNormalizedRect().Width()); }

// The canvas text has no anchors, so the link style is spelled out with colour, bold, italic and
// underline tags. The width is a parameter because MeasureLayout tries a width the rectangle does
// not have yet.
CString CWebTextMenu::BuildCanvasHtml(int width) const
{
    const CHyperLinkStyle style = FindLinkStyle();
    const bool bold = style.m_bBold[CHyperLinkStyle::Link];
    const bool italic = style.m_bItalic[CHyperLinkStyle::Link];
    const bool underline = style.m_bUnderline[CHyperLinkStyle::Link];
    const CString link = ColorAttribute(style.m_crColor[CHyperLinkStyle::Link]);
    const CString text = ColorAttribute(m_pDocument ? m_pDocument->GetSettings().m_crText : 0);
    const CStringArray separators = Separators(width);
    const bool in = m_bDelimitersInLink != 0;
    CString html = "<font style=\"font-size:" + PointsToCssPixels(m_nSizeChoice) + "px;\" " + link + " face=\"" +
                   RichHtml::EscapeAttribute(m_font.face) + "\">";
    for (int i = 0; i < m_buttons.GetSize(); ++i) {
        if (bold)
            html += "<b>";
        if (italic)
            html += "<i>";
        // Delimiters outside the link are shown in the text colour, so the link's font tag is
        // closed around them and opened again.
        if (!m_strStart.IsEmpty() && !in)
            html += "</font><font " + text + ">" + m_strStart + "</font><font " + link + ">";
        // Opened after an outer start delimiter and closed before the outer end one: those
        // delimiters are bold or italic with the link but not underlined.
        if (underline)
            html += "<u>";
        if (in)
            html += m_strStart;
        html += Field(m_buttons[i], 1);
        if (in)
            html += m_strEnd;
        if (underline)
            html += "</u>";
        if (!m_strEnd.IsEmpty() && !in)
            html += "</font><font " + text + ">" + m_strEnd + "</font><font " + link + ">";
        if (italic)
            html += "</i>";
        if (bold)
            html += "</b>";
        if (i < separators.GetSize())
            html += separators[i];
    }
    html += "</font>";
    return html;
}

BOOL CWebTextMenu::RebuildCanvasHtml()
{
    LayOut(GetNormalizedRect().Width());
    return TRUE;
}

void CWebTextMenu::LayOut(int width)
{
    // Lines laid out for another width are stale as much as changed items.
    if (!m_bNeedsLayout && width == m_layoutWidth)
        return;
    // Cleared before the text is built. If building throws, the same text is not tried again at
    // every paint, only after a change.
    m_bNeedsLayout = FALSE;
    m_layoutWidth = width;
    if (m_pHost->HasTextServices()) {
        m_pHost->ClearText();
        m_strCanvasHtml = BuildCanvasHtml(width);
        m_pHost->SetHTML(m_strCanvasHtml);
    }
}

void CWebTextMenu::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect r = GetNormalizedRect();
    if (!m_bInheritBackColor)
        painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()),
                          QColor(GetRValue(m_crBackColor), GetGValue(m_crBackColor), GetBValue(m_crBackColor)));
    try {
        // Costs little on an ordinary repaint, since LayOut returns at once when neither the items
        // nor the width changed.
        RebuildCanvasHtml();
    } catch (...) {
        // A text that cannot be laid out leaves the canvas as it was.
    }
    if (!m_pHost->HasTextServices())
        return;
    // Values other than 1, 2 and 3 fall back to left.
    int alignment = RichAlignLeft;
    if (m_nHorzAlign == 1)
        alignment = RichAlignCenter;
    else if (m_nHorzAlign == 2)
        alignment = RichAlignRight;
    else if (m_nHorzAlign == 3)
        alignment = RichAlignJustify;
    m_pHost->SetAlignment(alignment);
    m_pHost->Draw(painter, r);
}

// Returns the smallest width and the height the text needs. The 2 is added at each item, not once
// at the end: item widths of 50 and 40 take b from 10 to 52 and then 54.
CSize CWebTextMenu::MeasureLayout(int width)
{
    int b = 10;
    for (const CString& item : m_buttons) {
        const int w = TextMetrics().TextWidth(MenuFont(), m_strStart + listfield::Unescape(Field(item, 1)) + m_strEnd);
        b = std::max(b, w) + 2;
    }
    // The height is that of the lines as they break at the width the
    // rectangle will have, not at the current one.
    const int laidOut = std::max(width, b);
    int height = 0;
    // The host measures the text it holds, so the lines must be laid out for this width before the
    // height is asked for.
    LayOut(laidOut);
    m_pHost->GetNaturalHeight(laidOut, height);
    return CSize(b, height + 2);
}

void CWebTextMenu::SetRect(const CRect& rect, CPageViewInterface* view)
{
    // An inverted rectangle is ignored and the old position stays.
    if (rect.right < rect.left || rect.bottom < rect.top)
        return;
    const CRect current = GetNormalizedRect();
    if (rect.Width() != current.Width() || rect.Height() != current.Height())
        m_bNeedsLayout = TRUE;
    const CSize minimum = MeasureLayout(rect.Width());
    CRect r = rect;
    if (r.Width() < minimum.cx)
        r.right = m_rcPosition.left + minimum.cx;
    // The height always comes from the text, so dragging the bottom edge has no lasting effect.
    r.bottom = r.top + minimum.cy;
    CWebBase::SetRect(r, view);
    try {
        RebuildCanvasHtml();
    } catch (...) {
        // As in Draw: the canvas keeps its last text.
    }
}

// The constructor gives the copy its own text host and marks its layout as due, so no canvas text
// needs copying. Derived font values are copied as they are, without looking up the link style in
// the new document.
CWebBase* CWebTextMenu::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebTextMenu(m_rcPosition);
    CopyBaseTo(*copy);
    copy->m_bInheritBackColor = m_bInheritBackColor;
    copy->m_buttons = m_buttons;
    copy->m_crText = m_crText;
    copy->m_nSizeChoice = m_nSizeChoice;
    copy->m_nOrientation = m_nOrientation;
    copy->m_strLinkStyle = m_strLinkStyle;
    copy->m_strStart = m_strStart;
    copy->m_strEnd = m_strEnd;
    copy->m_bDelimitersInLink = m_bDelimitersInLink;
    copy->m_font = m_font;
    if (doc)
        doc->AddObject(copy);
    copy->ResetGeneratedFile();
    return copy;
}
