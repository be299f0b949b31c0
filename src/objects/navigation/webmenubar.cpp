/*
 * Stores, measures and draws a menu bar's top-level items on the design canvas. The items,
 * orientation and canvas font feed Layout, which caches starts and extents relative to the bar's
 * corner; SetRect uses the resulting area to keep the bar large enough, and Draw uses it to paint.
 * The canvas font is derived from the normal font and the size, so code that changes either has to
 * go through UpdateFont, which also drops the cached layout. Loading, SetStyle and SetDefaultFont
 * all end that way.
 */
#include "objects/navigation/webmenubar.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/paintedpart.h"
#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

IMPLEMENT_SERIAL(CWebMenuBar, CWebBase, 0)

CWebMenuBar::CWebMenuBar() : CWebMenuBar(CRect()) {}

CWebMenuBar::CWebMenuBar(const CRect& rect) : CWebBase(rect)
{
    // A COLORREF keeps red in its lowest byte, so 0xF4BE97 is red 0x97, green 0xBE and blue 0xF4,
    // a light blue.
    m_crBackColor = 0xF4BE97;
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
    // Passing the member to its own setter changes no font field; it derives the canvas font from
    // the defaults.
    UpdateFont(m_normalFont);
}

CString CWebMenuBar::GetTypeName() const { return "MenuBar"; }

DWORD CWebMenuBar::GetPageNeeds() const { return NeedMenuBar; }

namespace {

// LoadFont reads these four fields in the same order and widths; change both together, or
// everything after them in the archive shifts.
void StoreFont(CArchive& ar, const MenuBarFont& font)
{
    ar << font.face << font.weight << font.underline << font.italic;
}

void LoadFont(CArchive& ar, MenuBarFont& font)
{
    ar >> font.face >> font.weight >> font.underline >> font.italic;
}

QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QFont ToQFont(const TextFont& f)
{
    QFont font(toQString(f.face));
    font.setPixelSize(PointsToPixels(f.pointSize));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

} // namespace

// The order of the fields is the file format, with the items after the style in both directions. A
// new field needs a version test on loading, like the one for 900, so that older files still line
// up.
void CWebMenuBar::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nOrientation << m_strTheme << static_cast<DWORD>(m_crText) << static_cast<DWORD>(m_crBackColor)
           << static_cast<DWORD>(m_crHoverText) << static_cast<DWORD>(m_crHoverBack);
        StoreFont(ar, m_normalFont);
        StoreFont(ar, m_hoverFont);
        ar << m_nFontSize << m_strBackImage << m_strHoverBackImage << m_bTransparentBack << m_bTransparentHoverBack
           << m_nEffect;
    } else {
        DWORD text = 0, back = 0, hoverText = 0, hoverBack = 0;
        ar >> m_nOrientation >> m_strTheme >> text >> back >> hoverText >> hoverBack;
        m_crText = text;
        m_crBackColor = back;
        m_crHoverText = hoverText;
        m_crHoverBack = hoverBack;
        LoadFont(ar, m_normalFont);
        LoadFont(ar, m_hoverFont);
        ar >> m_nFontSize;
        // Below version 900 the font size is followed directly by the items. The five members then
        // keep what they hold, which in a new object is their defaults.
        if (GetFileVersion() >= 900)
            ar >> m_strBackImage >> m_strHoverBackImage >> m_bTransparentBack >> m_bTransparentHoverBack >> m_nEffect;
    }
    SerializeMenuItems(ar, m_items);
    if (!ar.IsStoring()) {
        // The cached picture belongs to the image name held before loading. UpdateFont has to wait
        // until the font size and the items are in, since it derives the canvas font from the size
        // and invalidates the layout.
        m_backPicture.Clear();
        UpdateFont(m_normalFont);
    }
}

// ------------------------------------------------------------------- fonts

void CWebMenuBar::UpdateFont(const MenuBarFont& font)
{
    // The argument may be m_normalFont itself, so it is only assigned. CanvasFont reads the
    // member, hence the order.
    m_normalFont = font;
    m_canvasFont = CanvasFont();
    InvalidateLayout();
}

TextFont CWebMenuBar::CanvasFont() const
{
    TextFont font;
    font.face = m_normalFont.face;
    font.pointSize = m_nFontSize;
    // The canvas knows only bold or regular: a weight of 600 is measured and drawn as regular,
    // although the stored weight is kept.
    font.bold = m_normalFont.weight >= 700;
    font.italic = m_normalFont.italic != 0;
    font.underline = m_normalFont.underline != 0;
    return font;
}

void CWebMenuBar::SetDefaultFont(const CString& face, int points)
{
    m_nFontSize = points;
    m_normalFont.face = face;
    m_hoverFont.face = face;
    UpdateFont(m_normalFont);
    UpdateAllViews();
}

// ------------------------------------------------------------------ layout

namespace {

// Limits a 64-bit sum to the int range. Long captions or many items can add up past it, and a
// plain cast could turn a far coordinate into a negative one.
int Saturate(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// Returns the cached layout or measures anew when it was invalidated or the text metrics have
// changed generation. With captions 40 and 30 wide around a separator, a horizontal bar gets
// extents 46, 11 and 36, starts 0, 46 and 57, and a width of 93. Vertically, with a line height of
// 15, the extents are 15, 3 and 15, the height is 33 and the width 40 + 2 + 16 = 58. Positions are
// relative, so moving the bar needs no new measuring.
const CWebMenuBar::ItemLayout& CWebMenuBar::Layout() const
{
    const unsigned generation = TextMetricsGeneration();
    if (m_layout.valid && m_layout.metricsGeneration == generation)
        return m_layout;
    const TextMetricsService& metrics = TextMetrics();
    const int h = metrics.LineHeight(m_canvasFont);
    const bool vertical = m_nOrientation == 1;
    ItemLayout& l = m_layout;
    l.starts.clear();
    l.extents.clear();
    l.starts.reserve(static_cast<size_t>(m_items.GetSize()));
    l.extents.reserve(static_cast<size_t>(m_items.GetSize()));
    int64_t along = 0;
    int widest = 0;
    for (const CMenuBarItem& item : m_items) {
        int extent = 0;
        if (item.IsSeparator()) {
            extent = vertical ? 3 : 11;
        } else if (vertical) {
            widest = std::max(widest, Saturate(int64_t{metrics.TextWidth(m_canvasFont, item.m_strText)} + 2));
            extent = h;
        } else {
            extent = Saturate(int64_t{metrics.TextWidth(m_canvasFont, item.m_strText)} + 6);
        }
        // The sum runs in 64 bits and is limited only when stored, so starts never fall from one
        // item to the next. The binary search in DrawItems depends on that.
        l.starts.push_back(Saturate(along));
        l.extents.push_back(extent);
        along += extent;
    }
    l.lineHeight = h;
    l.size = vertical ? CSize(Saturate(int64_t{widest} + 16), Saturate(along)) : CSize(Saturate(along), h);
    l.metricsGeneration = generation;
    l.valid = true;
    return l;
}

CRect CWebMenuBar::LayoutItems() const
{
    const ItemLayout& l = Layout();
    const CRect rect = GetNormalizedRect();
    return CRect(rect.left, rect.top, Saturate(int64_t{rect.left} + l.size.cx), Saturate(int64_t{rect.top} + l.size.cy));
}

void CWebMenuBar::SetRect(const CRect& rect, CPageViewInterface* view)
{
    // Without items there is nothing to fit, and the bar may take any size.
    if (m_items.IsEmpty()) {
        CWebBase::SetRect(rect, view);
        return;
    }
    // Laid out from the new top-left corner, so a move keeps the bar whole.
    const CRect old = m_rcPosition;
    // LayoutItems works from the object's own position, so the new rectangle is lent to it for the
    // call. The old one is put back before the base method runs, which then still finds the
    // position being left.
    m_rcPosition = rect;
    const CRect layout = LayoutItems();
    m_rcPosition = old;
    CRect grown = rect;
    // Grows only, and only right and down: a rectangle 40 wide at left 10 with items 93 wide ends
    // at 103, while one already wider keeps its width.
    grown.right = std::max(grown.right, layout.right);
    grown.bottom = std::max(grown.bottom, layout.bottom);
    CWebBase::SetRect(grown, view);
}

// ----------------------------------------------------------------- drawing

void CWebMenuBar::Draw(QPainter* painter)
{
    if (!painter)
        return;
    painter->save();
    // Set before any QFontMetrics is made from the painter's font, so that eliding measures the
    // font being drawn.
    painter->setFont(ToQFont(m_canvasFont));
    painter->setPen(ToColor(m_crText));
    const CRect rect = GetNormalizedRect();
    if (m_items.IsEmpty()) {
        const QFontMetrics fm(painter->font());
        const QString hint = fm.elidedText(QString::fromLatin1(kHint), Qt::ElideRight, rect.Width());
        painter->drawText(QRect(rect.left, rect.top, rect.Width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                          hint);
        painter->restore();
        return;
    }
    const CRect layout = LayoutItems();
    const QRect area(layout.left, layout.top, layout.Width(), layout.Height());
    if (!m_bTransparentBack) {
        // A picture that cannot be loaded leaves the area unpainted.
        if (!m_strBackImage.IsEmpty()) {
            m_nBackRepeat = 0;
            m_nBackPosX = 0;
            m_nBackPosY = 0;
            CPictureSourceAdapter<CImageHolder> source(m_backPicture);
            DrawTiledImage(painter, layout, source, m_strBackImage, FALSE);
        } else {
            painter->fillRect(area, ToColor(m_crBackColor));
        }
    }
    DrawItems(painter, layout);
    painter->restore();
}

void CWebMenuBar::DrawItems(QPainter* painter, const CRect& layout)
{
    const ItemLayout& l = Layout();
    const int h = l.lineHeight;
    // Only the items the painter can show are drawn; those just outside are
    // drawn too, as a slanted glyph may reach a little past its item's box.
    const CRect seen = PaintedPart(painter, layout);
    if (seen.IsRectEmpty() || l.starts.empty())
        return;
    const bool vertical = m_nOrientation == 1;
    // Item starts count from the first item's edge: one pixel below the top
    // when the items stand in a column.
    const int64_t origin = vertical ? int64_t{layout.top} + 1 : int64_t{layout.left};
    // Both limits are converted to the scale of the starts and widened by one line height. With
    // the bar at 100, the visible part from 165 to 170 and a line height of 15, from is 50 and to
    // is 85; starts 0, 46 and 57 then give items 1 and 2.
    const int64_t from = int64_t{vertical ? seen.top : seen.left} - h - origin;
    const int64_t to = int64_t{vertical ? seen.bottom : seen.right} + h - origin;
    // The starts rise with the items: the first item seen is the last one
    // starting at or before the near edge.
    auto it = std::upper_bound(l.starts.begin(), l.starts.end(), from);
    // When no start lies at or before the limit, drawing begins with item 0.
    size_t first = it == l.starts.begin() ? 0 : static_cast<size_t>(it - l.starts.begin()) - 1;

    const QFontMetrics fm(painter->font());
    const QColor text = ToColor(m_crText);
    auto drawText = [&](const CString& caption, int x, int top, int right) {
        // A caption starting beyond its right edge gets width 0 instead of a negative one.
        const QString shown = fm.elidedText(displayText(caption), Qt::ElideRight, std::max(0, right - x));
        painter->drawText(QRect(x, top, std::max(0, right - x), h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          shown);
    };
    for (size_t i = first; i < l.starts.size() && l.starts[i] < to; ++i) {
        const CMenuBarItem& item = m_items[static_cast<int>(i)];
        const int at = Saturate(origin + l.starts[i]);
        // The offsets split the padding added in Layout. In a column, text starts 9 in from the
        // left, half of the 18 added to the widest caption, and a separator line is the middle
        // pixel of 3. In a row, text starts 3 into the 6 added, and a separator line has 5 pixels
        // on either side within its 11.
        if (vertical) {
            if (item.IsSeparator())
                painter->fillRect(QRect(layout.left, at + 1, layout.Width(), 1), text);
            else
                drawText(item.m_strText, layout.left + 9, at, layout.right);
        } else {
            if (item.IsSeparator())
                painter->fillRect(QRect(at + 5, layout.top, 1, layout.Height() - 1), text);
            else
                drawText(item.m_strText, at + 3, layout.top + 1, Saturate(int64_t{at} + l.extents[i]));
        }
    }
}

// ------------------------------------------------------------------- state

MenuBarStyle CWebMenuBar::GetStyle() const
{
    MenuBarStyle s;
    s.normalFont = m_normalFont;
    s.hoverFont = m_hoverFont;
    s.fontSize = m_nFontSize;
    s.textColor = m_crText;
    s.backColor = m_crBackColor;
    s.hoverTextColor = m_crHoverText;
    s.hoverBackColor = m_crHoverBack;
    s.theme = m_strTheme;
    s.backImage = m_strBackImage;
    s.hoverBackImage = m_strHoverBackImage;
    s.transparentBack = m_bTransparentBack;
    s.transparentHoverBack = m_bTransparentHoverBack;
    s.effect = m_nEffect;
    return s;
}

void CWebMenuBar::SetStyle(const MenuBarStyle& s)
{
    // Compared before the name is overwritten below. An unchanged name keeps the picture already
    // loaded.
    if (s.backImage != m_strBackImage)
        m_backPicture.Clear();
    m_hoverFont = s.hoverFont;
    m_nFontSize = s.fontSize;
    m_crText = s.textColor;
    m_crBackColor = s.backColor;
    m_crHoverText = s.hoverTextColor;
    m_crHoverBack = s.hoverBackColor;
    m_strTheme = s.theme;
    m_strBackImage = s.backImage;
    m_strHoverBackImage = s.hoverBackImage;
    m_bTransparentBack = s.transparentBack;
    m_bTransparentHoverBack = s.transparentHoverBack;
    m_nEffect = s.effect;
    // Last, because the canvas font is built from the size assigned above.
    UpdateFont(s.normalFont);
}

// Orientation, items and style are all in place before SetRect measures them. The snapshot comes
// at the end so that it holds the grown rectangle as well.
void CWebMenuBar::ApplyProperties(int orientation, const CMenuBarItemArray& items, const MenuBarStyle& style)
{
    m_nOrientation = orientation;
    m_items = items;
    InvalidateLayout();
    SetStyle(style);
    if (m_pDocument) {
        // Passing the current position keeps the corner and lets SetRect add the room the items
        // need. A bar that has lost items keeps its size.
        for (CPageViewInterface* view : m_pDocument->GetViews())
            SetRect(m_rcPosition, view);
    }
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}

// Orientation, items and the style struct carry the bar's own stored state; a new stored field has
// to join one of them or be copied here. The cached picture and layout are not copied, and
// SetStyle derives the copy's canvas font. With a null doc the copy is returned without being
// added to a document.
CWebBase* CWebMenuBar::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebMenuBar(m_rcPosition);
    CopyBaseTo(*copy);
    copy->m_nOrientation = m_nOrientation;
    copy->m_items = m_items;
    copy->SetStyle(GetStyle());
    if (doc)
        doc->AddObject(copy);
    return copy;
}
