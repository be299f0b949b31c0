#include "objects/tables/webtablecell.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "controls/richtexthost.h"
#include "model/richhtml.h"
#include "model/veltranodoc.h"
#include "objects/tables/webtable.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/textmetrics.h"

IMPLEMENT_SERIAL(CWebTableCell, CWebText, 0)

const char* const CWebTableCell::kDefaultText =
    "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">&nbsp;</font>";
const char* const CWebTableCell::kEmptyEditText = "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\"></font>";

// A table holds up to tens of thousands of small texts: a cell, as every
// text, lays its text out only while it is drawn or measured, and keeps the
// picture of its text while its table is drawn with the cell on the screen.
CWebTableCell::CWebTableCell() = default;
CWebTableCell::CWebTableCell(const CRect& rect) : CWebText(rect) {}

void CWebTableCell::SetCellHTML(const CString& html)
{
    m_strHtml = html;
    m_bReloadPending = TRUE;
    ReloadText();
}

// ---------------------------------------------------------------- record

void CWebTableCell::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CWebText::Serialize(ar);
        ar << m_width << m_height << static_cast<DWORD>(m_colSpan) << static_cast<DWORD>(m_rowSpan)
           << static_cast<DWORD>(m_borderColor) << m_extraHTML << static_cast<DWORD>(m_nBackRepeat)
           << static_cast<DWORD>(m_nBackPosX) << static_cast<DWORD>(m_nBackPosY);
        return;
    }
    // The table places its cells; nothing is measured while the record is read.
    m_bLoading = TRUE;
    try {
        CWebText::Serialize(ar);
    } catch (...) {
        m_bLoading = FALSE;
        throw;
    }
    m_bLoading = FALSE;
    // A cell's rectangle is read inside its table's record, past the page's
    // own check of its objects.
    m_rcPosition = WithinPageRange(m_rcPosition);
    DWORD colSpan = 1, rowSpan = 1;
    ar >> m_width >> m_height >> colSpan >> rowSpan;
    // A damaged size would make drawing convert nonsense to pixels.
    auto sane = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0e6) : 0.0; };
    m_width = sane(m_width);
    m_height = sane(m_height);
    // Spans are clamped to the grid by the table once every cell is read.
    m_colSpan = static_cast<int>(std::min<DWORD>(colSpan, 0x7FFFFFFF));
    m_rowSpan = static_cast<int>(std::min<DWORD>(rowSpan, 0x7FFFFFFF));
    if (m_strHtml.IsEmpty())
        SetCellHTML(kDefaultText);
    const int version = GetFileVersion();
    if (version >= 770) {
        DWORD color = 0;
        ar >> color;
        m_borderColor = color;
    }
    if (version >= 900) {
        DWORD repeat = 0, x = 0, y = 0;
        ar >> m_extraHTML >> repeat >> x >> y;
        m_nBackRepeat = static_cast<int>(repeat);
        m_nBackPosX = static_cast<int>(x);
        m_nBackPosY = static_cast<int>(y);
    }
}

uint64_t CWebTableCell::MinRecordBytes(int version)
{
    // The page-object part: ids, rectangle, colour, flags, alignments, the
    // three HTML snippets and the lock flag; from 900 the name, the visible
    // flag and the event count.
    uint64_t bytes = 3 * 4 + 4 * 4 + 4 * 4 + 3 * 1 + 4;
    if (version >= 900)
        bytes += 1 + 4 + 2;
    // The text part: the HTML and the background picture; from 900 the
    // publish flag, the picture's file name and the transparent colour.
    bytes += 2 * 1;
    if (version >= 900)
        bytes += 4 + 1 + 4;
    // The cell's own part: width and height (doubles) and the two spans;
    // from 770 the border colour; from 900 the extra HTML and the
    // background's repeat and position.
    bytes += 2 * 8 + 2 * 4;
    if (version >= 770)
        bytes += 4;
    if (version >= 900)
        bytes += 1 + 3 * 4;
    return bytes;
}

CWebBase* CWebTableCell::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebTableCell(m_rcPosition);
    copy->m_nHorzAlign = m_nHorzAlign;
    copy->m_nVertAlign = m_nVertAlign;
    copy->m_strHtmlBefore = m_strHtmlBefore;
    copy->m_strHtmlInside = m_strHtmlInside;
    copy->m_strHtmlAfter = m_strHtmlAfter;
    copy->m_crBackColor = m_crBackColor;
    copy->m_bInheritBackColor = m_bInheritBackColor;
    copy->SetCellHTML(m_strHtml);
    copy->m_strBackgroundImage = m_strBackgroundImage;
    copy->m_width = m_width;
    copy->m_height = m_height;
    copy->m_colSpan = m_colSpan;
    copy->m_rowSpan = m_rowSpan;
    copy->m_borderColor = m_borderColor;
    copy->m_extraHTML = m_extraHTML;
    copy->m_nBackRepeat = m_nBackRepeat;
    copy->m_nBackPosX = m_nBackPosX;
    copy->m_nBackPosY = m_nBackPosY;
    copy->m_nInset = m_nInset;
    if (doc) {
        doc->AddObject(copy);
        if (!m_bInheritBackColor)
            copy->m_crBackColor = m_crBackColor;
    }
    return copy;
}

// ---------------------------------------------------------------- geometry

void CWebTableCell::SetRect(const CRect& rect, CPageViewInterface* view)
{
    if (m_bLoading)
        return;
    if (m_bEditing || m_strHtml.IsEmpty()) {
        CWebBase::SetRect(rect, view);
        if (m_bEditing && m_table)
            m_table->OnCellHeightChanged(this);
        return;
    }
    if (rect.left > rect.right || rect.top > rect.bottom)
        return;
    ReloadText();
    const CSize natural = GetNaturalSize(rect.right - rect.left);
    CRect r = rect;
    if (r.Width() < natural.cx + 2) {
        r.left = m_rcPosition.left;
        r.right = r.left + natural.cx + 2;
    }
    if (r.Height() < natural.cy) {
        r.top = m_rcPosition.top;
        r.bottom = r.top + natural.cy;
    }
    CWebBase::SetRect(r, view);
}

int CWebTableCell::GetColumnIndex() const
{
    if (!m_table)
        return -1;
    for (int c = 0; c < m_table->GetColumns(); ++c)
        for (int r = 0; r < m_table->GetRows(); ++r)
            if (m_table->Cell(c, r) == this)
                return c;
    return -1;
}

int CWebTableCell::GetRowIndex() const
{
    if (!m_table)
        return -1;
    for (int c = 0; c < m_table->GetColumns(); ++c)
        for (int r = 0; r < m_table->GetRows(); ++r)
            if (m_table->Cell(c, r) == this)
                return r;
    return -1;
}

int CWebTableCell::MeasureWidth() const
{
    double w = GetNormalizedRect().Width();
    if (m_colSpan > 1 && m_table) {
        const int c = GetColumnIndex();
        for (int k = c + 1; c >= 0 && k < std::min(c + m_colSpan, m_table->GetColumns()); ++k)
            w += m_table->ColumnWidth(k);
    }
    return static_cast<int>(w);
}

void CWebTableCell::SetBackgroundImage(const CString& path)
{
    if (paths::EqualNoCase(path, m_strBackgroundImage))
        return;
    m_strBackgroundImage = path;
    m_backgroundHolder.Clear();
    if (!path.IsEmpty())
        m_backgroundHolder.Load(path);
}

void CWebTableCell::DrawTiledImage(QPainter* painter, const CRect& area, CPictureSource& picture, CString& path,
                                   BOOL map)
{
    DrawBackgroundImage(painter, area, picture, path, map);
}

COLORREF CWebTableCell::GetParentBackColor() const
{
    return m_table ? m_table->GetBackColor() : CWebBase::GetParentBackColor();
}

BOOL CWebTableCell::OnEditKeyDown(UINT key, UINT repeatCount, UINT flags)
{
    return m_table ? m_table->OnEditKeyDown(key, repeatCount, flags) : FALSE;
}

void CWebTableCell::OnDoubleClick(CPageViewInterface* view)
{
    // The first typed character then replaces the placeholder space.
    if (m_strHtml == kDefaultText)
        SetCellHTML(kEmptyEditText);
    CWebText::OnDoubleClick(view);
}

void CWebTableCell::EditObjectHTML()
{
    CObjectHtmlEditor* editor = GetObjectHtmlEditor();
    if (!editor)
        return;
    CString before = m_strHtmlBefore, inside = m_strHtmlInside, after = m_strHtmlAfter;
    if (!editor->EditObjectHtml(GetCellHTML(TRUE), before, inside, after))
        return;
    m_strHtmlBefore = before;
    m_strHtmlInside = inside;
    m_strHtmlAfter = after;
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
}

// --------------------------------------------------------------- the HTML


// The cell's HTML follows the wrap analysis below.

// ------------------------------------------------------------ wrap breaks

namespace {

// The plain text of a cell's HTML with the font in effect from each position,
// as the canvas measures it.
struct WrapText
{
    std::string plain;
    std::map<int, TextFont> runs;
    TextFont base;

    const TextFont& FontAt(int pos) const
    {
        auto it = runs.upper_bound(pos);
        if (it == runs.begin())
            return base;
        return std::prev(it)->second;
    }

    // A bound no narrower than Width: the whole piece in the largest, bold
    // font of the text, one measure instead of one per font change. Only
    // when every run has the same face; otherwise -1.
    int UpperWidth(int from, int to) const
    {
        // The base font counts only where text comes before the first run.
        const bool baseUsed = runs.empty() || runs.begin()->first > 0;
        TextFont wide = baseUsed ? base : runs.begin()->second;
        bool italic = wide.italic;
        for (const auto& [pos, font] : runs) {
            if (!paths::EqualNoCase(font.face, wide.face))
                return -1;
            wide.pointSize = std::max(wide.pointSize, font.pointSize);
            italic = italic || font.italic;
        }
        wide.bold = true;
        wide.italic = false;
        int width = TextMetrics().TextWidth(wide, CString(plain.substr(from, to - from)));
        // The italic overhang is a quarter of the ascent, itself below the
        // font's pixel size.
        if (italic)
            width += PointsToPixels(wide.pointSize) / 4 + 1;
        return width;
    }

    int Width(int from, int to) const
    {
        int width = 0;
        const TextFont* font = &FontAt(from);
        int start = from;
        for (auto it = runs.upper_bound(from); it != runs.end() && it->first < to; ++it) {
            width += TextMetrics().TextWidth(*font, CString(plain.substr(start, it->first - start)));
            start = it->first;
            font = &it->second;
        }
        width += TextMetrics().TextWidth(*font, CString(plain.substr(start, to - start)));
        if (font->italic)
            width += (TextMetrics().Ascent(*font) + 1) / 4;
        return width;
    }
};

char EntityChar(const CString& name)
{
    CString upper = name;
    upper.MakeUpper();
    if (upper == "&AMP")
        return '&';
    if (upper == "&LT")
        return '<';
    if (upper == "&GT")
        return '>';
    if (upper == "&QUOT")
        return '"';
    if (upper.Left(2) == "&#") {
        const long code = std::strtol(name.Mid(2).c_str(), nullptr, 10);
        return code > 0 && code < 256 ? static_cast<char>(code) : '?';
    }
    return ' ';   // &nbsp; and any other entity
}

WrapText ParseRuns(const CString& html, const TextFont& base)
{
    WrapText out;
    out.base = base;
    TextFont font = base;
    const std::string& s = html.str();
    auto setRun = [&] { out.runs[static_cast<int>(out.plain.size())] = font; };
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '&') {
            const size_t semi = s.find(';', i);
            const size_t end = semi == std::string::npos ? s.size() : semi;
            out.plain += EntityChar(CString(s.substr(i, end - i)));
            i = semi == std::string::npos ? s.size() : semi + 1;
        } else if (c == '<') {
            size_t j = i + 1;
            const bool closing = j < s.size() && s[j] == '/';
            if (closing)
                ++j;
            const char letter = j < s.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s[j]))) : 0;
            const size_t close = s.find('>', i);
            const size_t tagEnd = close == std::string::npos ? s.size() : close;
            if (closing) {
                bool run = true;
                switch (letter) {
                case 'A': case 'U': font.underline = false; break;
                case 'B': font.bold = false; break;
                case 'I': font.italic = false; break;
                case 'S': break;
                default: run = false; break;
                }
                if (run)
                    setRun();
            } else if (letter == 'B' && j + 1 < s.size() && std::toupper(static_cast<unsigned char>(s[j + 1])) == 'R') {
                out.plain += "\r\n";
            } else if (letter == 'F') {
                size_t wordEnd = j;
                while (wordEnd < tagEnd && s[wordEnd] != ' ')
                    ++wordEnd;
                CString word(s.substr(j, wordEnd - j));
                word.MakeUpper();
                if (word != "FONT")
                    break;   // not a font tag: the analysis works on what was read so far
                CString face = font.face;
                int size = font.pointSize;
                COLORREF color = 0, highlight = 0;
                RichHtml::ParseFontAttributes(CString(s.substr(wordEnd, tagEnd - wordEnd)), face, size, color,
                                              highlight);
                font.face = face;
                font.pointSize = size;
                setRun();
            } else {
                switch (letter) {
                case 'A': font.underline = true; setRun(); break;
                case 'B': font.bold = true; setRun(); break;
                case 'I': font.italic = true; setRun(); break;
                case 'S': setRun(); break;
                case 'U': font.underline = true; setRun(); break;
                default: break;
                }
            }
            i = close == std::string::npos ? s.size() : close + 1;
        } else {
            if (c != '\t' && c != '\n' && c != '\r')
                out.plain += c;
            ++i;
        }
    }
    if (out.plain.size() >= 2 && out.plain.compare(out.plain.size() - 2, 2, "\r\n") == 0)
        out.plain += ' ';
    return out;
}

bool IsBreakChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '-'; }

int FitChars(const WrapText& text, int W, int s, int end)
{
    // The bound settles most pieces with one measure; the exact width,
    // run by run, only the rest.
    auto fits = [&](int to) {
        const int bound = text.UpperWidth(s, to);
        return (bound >= 0 && bound <= W) || text.Width(s, to) <= W;
    };
    if (fits(end))
        return end;
    // The longest piece that fits; widths grow with the piece.
    int lo = s, hi = end;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

std::vector<int> LayoutText(const WrapText& text, int W)
{
    std::vector<int> breaks;
    const int length = static_cast<int>(text.plain.size());
    int noProgress = 0, previous = 0;
    int pos = 0;
    while (pos < length) {
        int lineEnd = static_cast<int>(text.plain.find('\r', pos));
        if (lineEnd < 0)
            lineEnd = length;
        int s = pos;
        while (s < lineEnd) {
            int f = FitChars(text, W, s, lineEnd);
            if (f == s && s > 0)
                f = s + 1;
            int end = f;
            if (f != lineEnd) {
                int j = f;
                while (j > s && !IsBreakChar(text.plain[j]))
                    --j;
                if (j == s)
                    breaks.push_back(f);
                else
                    end = j;
            }
            // A cell narrower than one character makes no progress: give up
            // after a few tries and keep the breaks found so far.
            if (s == previous && ++noProgress > 10)
                return breaks;
            previous = s;
            s = end;
            while (s < lineEnd && IsBreakChar(text.plain[s]))
                ++s;
        }
        pos = lineEnd;
        while (pos < length && text.plain[pos] == '\r')
            ++pos;
        if (pos < length && text.plain[pos] == '\n')
            ++pos;
    }
    return breaks;
}

} // namespace

CString CWebTableCell::InsertWrapBreaks(const CString& html)
{
    TextFont base;
    if (m_pDocument) {
        base.face = m_pDocument->GetSettings().m_strDefaultFont;
        base.pointSize = m_pDocument->GetSettings().m_nDefaultFontSize;
    }
    const WrapText text = ParseRuns(html, base);
    CRect r = GetNormalizedRect();
    if (r.Width() >= m_nInset && r.Height() >= m_nInset)
        r.DeflateRect(m_nInset, m_nInset);
    m_wrapBreaks = LayoutText(text, r.Width());
    m_strPlainText = CString(text.plain);

    CString out;
    const std::string& s = html.str();
    size_t next = 0;
    int p = 0;
    auto breakTest = [&] {
        if (next < m_wrapBreaks.size() && m_wrapBreaks[next] == p) {
            out += ' ';
            ++next;
        }
    };
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '<') {
            const size_t close = s.find('>', i);
            const size_t end = close == std::string::npos ? s.size() : close + 1;
            out += CString(s.substr(i, end - i));
            i = end;
        } else if (c == '&') {
            const size_t semi = s.find(';', i);
            const size_t end = semi == std::string::npos ? s.size() : semi + 1;
            out += CString(s.substr(i, end - i));
            i = end;
            ++p;
            breakTest();
        } else if (c == '\t' || c == '\n' || c == '\r') {
            out += c;
            ++i;
            ++p;
        } else {
            out += c;
            ++i;
            ++p;
            breakTest();
        }
    }
    return out;
}

CString CWebTableCell::GetCellHTML(BOOL withTag)
{
    // The wrap analysis reads the plain text from the HTML as the renderer
    // would; without it the same reading gives the plain text, so no text
    // layout is made just to write the page.
    CString content;
    if (AppProfile().GetProfileInt("Settings", "ForceWordWrap", 1) != 0) {
        content = InsertWrapBreaks(m_strHtml);
    } else {
        content = m_strHtml;
        m_strPlainText = CString(ParseRuns(m_strHtml, TextFont()).plain);
    }
    if (content.IsEmpty())
        content = "&nbsp;";
    if (m_strPlainText == " " || m_strPlainText == "\xA0")
        content = "&nbsp;";
    while (content.Find("   ") >= 0)
        content.Replace("   ", "&nbsp;  ");
    while (content.Find("  ") >= 0)
        content.Replace("  ", "&nbsp; ");

    const bool justify = m_nHorzAlign == 3;
    if (withTag) {
        CString html = "<TD";
        html += m_nHorzAlign == 1 ? " align=\"center\"" : m_nHorzAlign == 2 ? " align=\"right\"" : " align=\"left\"";
        html += m_nVertAlign == 1 ? " valign=\"middle\"" : m_nVertAlign == 2 ? " valign=\"bottom\"" : " valign=\"top\"";
        const CString color = GetBackColorCSS();
        if (!color.IsEmpty())
            html += " bgcolor=\"" + color + "\"";
        if (!m_strBackgroundImage.IsEmpty())
            html += " background=\"" + RichHtml::EscapeAddress(paths::PageReference(m_strBackgroundImage)) + "\"";
        if (m_borderColor != static_cast<COLORREF>(-1))
            html.AppendFormat(" bordercolor=\"#%02X%02X%02X\"", GetRValue(m_borderColor), GetGValue(m_borderColor),
                              GetBValue(m_borderColor));
        html += ">";
        if (content != "&nbsp;")
            html += content;
        return html + "</td>";
    }
    CString html = justify ? CString("<div align=\"justify\">") : CString();
    if (!m_extraHTML.IsEmpty()) {
        html += m_extraHTML;
        if (content != "&nbsp;")
            html += content;
    } else {
        html += content;
    }
    if (justify)
        html += "</div>";
    return html;
}
