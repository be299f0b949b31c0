/*
 * Adds opacity, a title, background placement and relative, right or bottom positioning to the
 * form it derives from, and exports the layer as an absolutely placed div around its children.
 * Numbers are kept as given and limited where they are used: the alpha in Draw, the table indexes
 * in GetHTML. The sheet's values leave through GetLayerValues and return through ApplyLayerValues,
 * which also redraws and takes the undo step. A new field needs a place in Serialize, Clone and
 * both value methods.
 */
#include "objects/containers/weblayer.h"

#include <QPainter>
#include <algorithm>

#include "canvas/objectfactory.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "objects/forms/formhtml.h"
#include "output/htmlgenerator.h"

IMPLEMENT_SERIAL(CWebLayer, CWebForm, 0)

REGISTER_OBJECT_KIND(5043, CWebLayer, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebLayer(r); },
                     nullptr);

CWebLayer::CWebLayer() : CWebLayer(CRect()) {}

CWebLayer::CWebLayer(const CRect& rect) : CWebForm(rect)
{
    m_label = "Layer";
    // Zero picks the first entry of the tables in GetHTML: repeat, left and top.
    m_nBackRepeat = 0;
    m_nBackPosX = 0;
    m_nBackPosY = 0;
}

// Each flag makes GetHTML write a percentage of the page instead of pixels for that measure. Mind
// the order left, width, top, height: four ints in another order would still compile.
void CWebLayer::SetRelative(int left, int width, int top, int height)
{
    m_relativeLeft = left;
    m_relativeWidth = width;
    m_relativeTop = top;
    m_relativeHeight = height;
}

// ---------------------------------------------------------------- record

void CWebLayer::Serialize(CArchive& ar)
{
    // The form's part stands first in the record and this class's fields follow; reading must keep
    // the same order as writing.
    CWebForm::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_nBackRepeat) << static_cast<DWORD>(m_nBackPosX) << static_cast<DWORD>(m_nBackPosY)
           << static_cast<DWORD>(m_opacity);
        ar << m_title << m_bottom << m_right;
        ar << static_cast<DWORD>(m_relativeLeft) << static_cast<DWORD>(m_relativeWidth)
           << static_cast<DWORD>(m_relativeTop) << static_cast<DWORD>(m_relativeHeight);
        return;
    }
    // Signed numbers survive the way through DWORD: an opacity of -5 is stored as 4294967291, and
    // the cast turns it back into -5.
    DWORD repeat, posX, posY, opacity;
    ar >> repeat >> posX >> posY >> opacity;
    m_nBackRepeat = static_cast<int>(repeat);
    m_nBackPosX = static_cast<int>(posX);
    m_nBackPosY = static_cast<int>(posY);
    m_opacity = static_cast<int>(opacity);
    ar >> m_title >> m_bottom >> m_right;
    DWORD left, width, top, height;
    ar >> left >> width >> top >> height;
    SetRelative(static_cast<int>(left), static_cast<int>(width), static_cast<int>(top), static_cast<int>(height));
}

// --------------------------------------------------------------- drawing

void CWebLayer::Draw(QPainter* painter)
{
    // 100 per cent is fully opaque (255), 50 gives 127; typed values outside
    // 0..100 are kept in the record but drawn within the alpha range.
    m_alpha = static_cast<BYTE>(std::clamp<long long>(static_cast<long long>(m_opacity) * 255 / 100, 0, 255));
    // The alpha is worked out afresh before the form draws, so a changed opacity needs no more
    // than a redraw to show.
    CWebForm::Draw(painter);
}

void CWebLayer::DrawTiledImage(QPainter* painter, const CRect& area, CPictureSource& picture, CString& path,
                               BOOL map)
{
    DrawBackgroundImage(painter, area, picture, path, map);
}

// ------------------------------------------------------------------ HTML

CString CWebLayer::OpacityText(int opacity)
{
    // The sign is written apart because -5 / 100 is 0 and would lose it: -5 gives "-0.05". In the
    // same way 5 gives "0.05", 50 gives "0.50" and 100 gives "1.00".
    const int magnitude = opacity < 0 ? -opacity : opacity;
    return CString::Formatted("%s%d.%02d", opacity < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

CString CWebLayer::Percent(int value, int extent)
{
    // GetHTML passes 0 as the extent when the layer has no document. Otherwise the cast cuts off
    // the fraction: 150 of 800 is 18.75 per cent and gives "18". Working in double keeps value *
    // 100 from overflowing an int.
    if (extent <= 0)
        return "0";
    return IntToString(static_cast<int>(static_cast<double>(value) * 100.0 / extent));
}

// bare leaves out the HTML around the div, its place, size and z-index, but keeps colour, picture,
// visibility and opacity.
CString CWebLayer::GetHTML(BOOL bare, BOOL)
{
    CString html;
    if (!bare)
        html = m_strHtmlBefore;
    html += "<div style=\"position:absolute";
    if (!m_bInheritBackColor)
        html += ";background-color:" + CWebForm::GetBackColorCSS();
    if (!m_backImage.IsEmpty()) {
        html += ";background-image:url(" + RichHtml::EscapeAddress(CssPictureName(m_backImage)) + ")";
        static const char* const repeat[] = {"repeat;", "repeat-x;", "repeat-y;", "no-repeat;"};
        static const char* const horz[] = {"left ", "center ", "right "};
        static const char* const vert[] = {"top", "center", "bottom"};
        html += ";background-repeat:";
        // Clamping keeps a stored number inside the table: 7 picks no-repeat and -1 picks repeat.
        // The two position tables are guarded in the same way.
        html += repeat[std::clamp(m_nBackRepeat, 0, 3)];
        html += ";background-position:";
        html += horz[std::clamp(m_nBackPosX, 0, 2)];
        html += vert[std::clamp(m_nBackPosY, 0, 2)];
    }
    if (!m_bVisible)
        html += ";visibility:hidden";
    // Full opacity writes nothing. The filter takes the percentage and the other properties take
    // the fraction, so 50 gives 0.50 and alpha(opacity=50).
    if (m_opacity != 100) {
        const CString o = OpacityText(m_opacity);
        html += ";opacity:" + o + ";-moz-opacity:" + o + ";-khtml-opacity:" + o +
                ";filter:alpha(opacity=" + IntToString(m_opacity) + ")";
    }
    if (!bare) {
        const CSize page = m_pDocument ? m_pDocument->GetPageSize() : CSize(0, 0);
        const CRect& r = m_rcPosition;
        // One rule wins for the horizontal place: the percentage, then a right distance if one is
        // filled in, then pixels through the $LEFT$ mark. The vertical place below follows the
        // same order with bottom and $TOP$.
        if (m_relativeLeft)
            html += ";left:" + Percent(r.left, page.cx) + "%";
        else if (!m_right.IsEmpty())
            html += ";right:" + RichHtml::EscapeAttribute(m_right) + "px";
        else
            html += ";left:$LEFT$px";
        if (m_relativeTop)
            html += ";top:" + Percent(r.top, page.cy) + "%";
        else if (!m_bottom.IsEmpty())
            html += ";bottom:" + RichHtml::EscapeAttribute(m_bottom) + "px";
        else
            html += ";top:$TOP$px";
        // The explicit CString gives both branches of the conditional the same type.
        html += m_relativeWidth ? ";width:" + Percent(r.right - r.left, page.cx) + "%" : CString(";width:$WIDTH$px");
        html += m_relativeHeight ? ";height:" + Percent(r.bottom - r.top, page.cy) + "%"
                                 : CString(";height:$HEIGHT$px");
        html += ";z-index:$Z_INDEX$\"";
    } else {
        html += "\"";
    }
    html += " title=\"" + RichHtml::EscapeAttribute(m_title) + "\" id=\"" + m_strName + "\"";
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    html += ">\r\n";
    const CRect n = GetNormalizedRect();
    CHTMLGenerator generator;
    // Children are shifted by the layer's own corner, because the browser places them relative to
    // the div. With the layer at (100, 40), a child at (130, 60) comes out at (30, 20).
    html += generator.GetChildrenHTML(GetChildren(), -n.left, -n.top, TRUE);
    html += "</div>";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

BOOL CWebLayer::ExportFiles(const CString& folder)
{
    // This handles the layer's background picture; files of its children are not dealt with here.
    return ExportFieldPicture(m_backImage, folder) ? TRUE : FALSE;
}

// ------------------------------------------------------------------ copies

CWebBase* CWebLayer::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebLayer(m_rcPosition);
    CopyBaseTo(*copy);
    // The form's and the layer's own fields are copied one by one after CopyBaseTo, so a field
    // forgotten here would fall back to its default in the copy. Children are not copied in this
    // method.
    copy->m_bInheritBackColor = m_bInheritBackColor;
    copy->SetGrid(m_gridOn, m_gridWidth, m_gridHeight);
    copy->SetBackImage(m_backImage);
    copy->m_nBackRepeat = m_nBackRepeat;
    copy->m_nBackPosX = m_nBackPosX;
    copy->m_nBackPosY = m_nBackPosY;
    copy->m_opacity = m_opacity;
    copy->m_title = m_title;
    copy->m_bottom = m_bottom;
    copy->m_right = m_right;
    copy->SetRelative(m_relativeLeft, m_relativeWidth, m_relativeTop, m_relativeHeight);
    if (doc)
        doc->AddObject(copy);
    return copy;
}

// ----------------------------------------------------------------- sheet

LayerValues CWebLayer::GetLayerValues() const
{
    // Background picture, colour and grid are not part of LayerValues; ApplyLayerValues takes them
    // from its FormValues argument.
    LayerValues v;
    v.opacity = m_opacity;
    v.title = m_title;
    v.right = m_right;
    v.bottom = m_bottom;
    v.relativeLeft = m_relativeLeft;
    v.relativeWidth = m_relativeWidth;
    v.relativeTop = m_relativeTop;
    v.relativeHeight = m_relativeHeight;
    v.backRepeat = m_nBackRepeat;
    v.backPosX = m_nBackPosX;
    v.backPosY = m_nBackPosY;
    return v;
}

void CWebLayer::ApplyLayerValues(const FormValues& layout, const LayerValues& v)
{
    // The picture is set again only when its name differs, so other edits leave it alone.
    if (layout.backImage != m_backImage)
        SetBackImage(layout.backImage);
    m_gridOn = layout.gridOn;
    m_gridWidth = layout.gridWidth;
    m_gridHeight = layout.gridHeight;
    m_bInheritBackColor = layout.inheritBackColor;
    m_crBackColor = layout.backColor;
    m_nBackRepeat = v.backRepeat;
    m_nBackPosX = v.backPosX;
    m_nBackPosY = v.backPosY;
    m_opacity = v.opacity;
    m_title = v.title;
    m_bottom = v.bottom;
    m_right = v.right;
    SetRelative(v.relativeLeft, v.relativeWidth, v.relativeTop, v.relativeHeight);
    // The old values are not compared, so a call with a document marks it modified and takes a
    // snapshot even if nothing changed. The snapshot has to follow the assignments to contain
    // them.
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}
