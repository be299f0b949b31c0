/*
 * Draws a figure computed from the object's rectangle and settings, exports it as a GIF and writes
 * the HTML that shows it. For drawing, ComputeFigure gives the geometry, PaintFill lays down a
 * gradient or picture, and PaintOutline adds a plain fill and the line on top. The fill picture is
 * loaded on first need and cached, so code that changes its path must also clear the cache. The
 * settings can be read and written together as one value struct, while links and events travel
 * beside it.
 */
#include "objects/graphics/webshape.h"

#include <QPainter>
#include <QPainterPathStroker>

#include "model/utils.h"
#include "model/richhtml.h"
#include "model/veltranodoc.h"
#include "objects/graphics/gradientstyles.h"
#include "objects/graphics/graphicsoutput.h"
#include "platform/paths.h"

// Lets an archive create the class by name. The schema number is 0 here; differences between file
// layouts are settled in Serialize by GetFileVersion.
IMPLEMENT_SERIAL(CWebShape, CWebBase, 0)

namespace {

// A COLORREF keeps red in its lowest byte, so 0x0000FF is red, while a QRgb has blue there; the
// colour is therefore split into its parts. The result is opaque.
QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The band of the given width just inside the outline, as a frame brush of
// that width paints it around a region.
QPainterPath InnerBand(const QPainterPath& outline, int width)
{
    // A stroke lies half on each side of the outline, so it is made twice as wide and the outer
    // half cut away: width 3 strokes 6 and leaves 3 inside.
    QPainterPathStroker stroker;
    stroker.setWidth(2.0 * width);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(outline).intersected(outline);
}

} // namespace

CWebShape::CWebShape() : CWebGeneratedPicture("gif") { Init(); }

CWebShape::CWebShape(const CRect& rect) : CWebGeneratedPicture(rect, "gif") { Init(); }

void CWebShape::Init()
{
    m_crBackColor = 0xC0C0C0;
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CString CWebShape::GetTypeName() const { return "Shape"; }
BOOL CWebShape::IsDivWrapped() const { return TRUE; }

void CWebShape::ForEachImagePath(const std::function<void(CString&)>& visit)
{
    // Only the picture fill shows the picture: a path kept from an earlier
    // choice of it is not gathered (nor reported when it is gone).
    if (m_nFillStyle != FillImage)
        return;
    // The visitor may rewrite the path. Only a real change drops the loaded picture, so a visit
    // that just reads the path costs no new loading.
    const CString before = m_strFillImage;
    visit(m_strFillImage);
    if (m_strFillImage != before)
        m_fillPicture = QImage();
}

void CWebShape::SetRect(const CRect& rect, CPageViewInterface* view)
{
    // Plain move and resize: the shape keeps no size rule of its own.
    CRect copy = rect;
    // Naming CWebBase passes over any override in the class between.
    CWebBase::SetRect(copy, view);
}

// Clearing the cache along with the change makes PaintFill load the new picture the next time it
// draws.
void CWebShape::SetFillImage(const CString& path)
{
    m_strFillImage = path;
    m_fillPicture = QImage();
}

// ------------------------------------------------------------------ record

void CWebShape::Serialize(CArchive& ar)
{
    // Fields carry no tags, so reading must follow the writing order exactly. Writing puts down
    // the full layout; a new field belongs at the end, read only from the file version that brings
    // it in.
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strGeneratedFile << m_nKind << static_cast<DWORD>(m_crLine) << static_cast<DWORD>(m_crSecond)
           << m_nGradientStyle << m_nLineWidth << m_nFillStyle << m_nImageMode << m_nCornerRadius << m_strFillImage
           << m_strLinkUrl << m_strLinkTarget << m_strAltText << m_nDirection << m_nStarVariant << m_nBubbleVariant
           << m_nSignVariant;
        return;
    }
    DWORD line = 0, second = 0;
    ar >> m_strGeneratedFile >> m_nKind >> line >> second >> m_nGradientStyle >> m_nLineWidth >> m_nFillStyle
        >> m_nImageMode >> m_nCornerRadius >> m_strFillImage >> m_strLinkUrl >> m_strLinkTarget;
    m_crLine = line;
    m_crSecond = second;
    const int version = GetFileVersion();
    // Older records end earlier: one of version 780 has the alternative text but not the four
    // values after it, which keep what they held before loading.
    if (version >= 770)
        ar >> m_strAltText;
    if (version >= 800)
        ar >> m_nDirection >> m_nStarVariant >> m_nBubbleVariant >> m_nSignVariant;
    // Gradient styles the program never writes fall back to the default.
    if (!gradientstyles::IsValid(m_nGradientStyle))
        m_nGradientStyle = 0;
    // A generated name is joined to the output folder: only a bare name may stay.
    if (paths::BareFileName(m_strGeneratedFile) != m_strGeneratedFile)
        m_strGeneratedFile.Empty();
    // The path was just replaced, so a picture loaded for the old one must go.
    m_fillPicture = QImage();
}

// ------------------------------------------------------------------ drawing

shapefigures::Figure CWebShape::ComputeFigure() const
{
    // The geometry is worked out afresh on each call from the normalized rectangle, so nothing has
    // to be updated when a setting changes.
    shapefigures::Params params;
    params.direction = m_nDirection;
    params.cornerRadius = m_nCornerRadius;
    params.starVariant = m_nStarVariant;
    params.bubbleVariant = m_nBubbleVariant;
    params.signVariant = m_nSignVariant;
    return shapefigures::Compute(m_nKind, GetNormalizedRect(), params);
}

void CWebShape::PaintFill(QPainter& painter, const shapefigures::Figure& figure)
{
    // Clips to the figure's region and paints its rectangle, so the gradient or picture comes out
    // in the figure's form. FillNone matches neither branch and paints nothing. Save and restore
    // keep the clip from reaching the outline.
    const CRect& r = figure.rect;
    const QRect area(r.left, r.top, r.Width(), r.Height());
    painter.save();
    painter.setClipPath(figure.region, Qt::IntersectClip);
    if (m_nFillStyle == FillGradient) {
        // Past the picture limit the gradient gives way to the plain colour.
        const QImage gradient =
            gradientstyles::Render(area.width(), area.height(), m_nGradientStyle, m_crBackColor, m_crSecond);
        if (gradient.isNull())
            painter.fillRect(area, ToQColor(m_crBackColor));
        else
            painter.drawImage(area.topLeft(), gradient);
    } else if (m_nFillStyle == FillImage) {
        // A picture that cannot be loaded is tried again at the next drawing.
        if (m_fillPicture.isNull() && !m_strFillImage.IsEmpty())
            m_fillPicture = LoadPictureFile(m_strFillImage, m_pDocument ? m_pDocument->GetPathName() : CString());
        if (!m_fillPicture.isNull()) {
            m_nPictureWidth = m_fillPicture.width();
            m_nPictureHeight = m_fillPicture.height();
            // Mode 1 stretches the picture over the area without regard to proportions; any other
            // mode tiles it.
            if (m_nImageMode == 1) {
                painter.drawImage(area, m_fillPicture);
            } else {
                painter.setClipRect(area, Qt::IntersectClip);
                // Tiles start at the top left corner and the last ones are cut by the clip: across
                // 100 pixels, a 40 pixel picture is drawn at 0, 40 and 80. QRect's bottom and
                // right are the last pixels inside, hence the inclusive tests.
                for (int y = area.top(); y <= area.bottom(); y += m_nPictureHeight)
                    for (int x = area.left(); x <= area.right(); x += m_nPictureWidth)
                        painter.drawImage(QPoint(x, y), m_fillPicture);
            }
        }
    }
    painter.restore();
}

void CWebShape::PaintOutline(QPainter& painter, const shapefigures::Figure& figure)
{
    using shapefigures::Primitive;
    // Must run after PaintFill so that the line covers the edge of the fill. A line width below 1
    // draws no line.
    const bool solid = m_nFillStyle == FillSolid;
    const int lw = m_nLineWidth;
    const QColor fill = ToQColor(m_crBackColor);
    const QColor line = ToQColor(m_crLine);
    switch (figure.primitive) {
    case Primitive::Polygon:
        if (solid)
            painter.fillPath(figure.outline, fill);
        // The pen is centred on the outline, so about half its width falls outside the figure,
        // unlike the other two cases, which keep the line inside.
        if (lw >= 1) {
            const QPen pen(line, lw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
            painter.strokePath(figure.outline, pen);
            painter.setPen(pen);
            for (const auto& [from, to] : figure.innerEdges)
                painter.drawLine(from.x, from.y, to.x, to.y);
        }
        break;
    case Primitive::Rect: {
        const CRect& r = figure.rect;
        if (solid)
            painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), fill);
        if (lw >= 1) {
            const int bx = std::min(lw, (r.Width() + 1) / 2), by = std::min(lw, (r.Height() + 1) / 2);
            painter.fillRect(QRect(r.left, r.top, r.Width(), by), line);
            painter.fillRect(QRect(r.left, r.bottom - by, r.Width(), by), line);
            painter.fillRect(QRect(r.left, r.top, bx, r.Height()), line);
            painter.fillRect(QRect(r.right - bx, r.top, bx, r.Height()), line);
        }
        break;
    }
    default:
        // Round rectangles, ellipses, bowls and regions: the outline lies
        // inside the figure.
        if (solid)
            painter.fillPath(figure.outline, fill);
        if (lw >= 1)
            painter.fillPath(InnerBand(figure.outline, lw), line);
        break;
    }
}

void CWebShape::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const shapefigures::Figure figure = ComputeFigure();
    if (figure.rect.IsRectEmpty())
        return;
    painter->save();
    // Hard edges: exported pixels are either painted or left transparent.
    painter->setRenderHint(QPainter::Antialiasing, false);
    // A solid fill skips this step, as PaintOutline paints it together with the line.
    if (m_nFillStyle >= FillGradient && m_nFillStyle <= FillNone)
        PaintFill(*painter, figure);
    PaintOutline(*painter, figure);
    painter->restore();
}

COLORREF CWebShape::KeyColor() const
{
    // The key must differ from the fill colour. Magenta is the usual answer; if the fill itself is
    // magenta, cyan (0xFFFF00 as a COLORREF) takes its place. With FillNone the fill colour is not
    // painted, so it cannot clash.
    if (m_nFillStyle == FillNone || m_crBackColor != 0xFF00FF)
        return 0xFF00FF;
    return 0xFFFF00;
}

QImage CWebShape::RenderPicture()
{
    // Starting from transparent pixels leaves whatever the figure does not cover clear for the
    // export.
    return graphicsoutput::RenderAtOrigin(*this, m_bExporting, QImage::Format_ARGB32, Qt::transparent);
}

// ------------------------------------------------------------------ output

BOOL CWebShape::ExportFiles(const CString& folder)
{
    // Event files are copied first, whether or not the picture succeeds. No file name, no picture
    // or a failed write gives FALSE.
    CopyEventFiles(folder);
    const CString file = OutputFile();
    if (file.IsEmpty())
        return FALSE;
    const QImage picture = RenderPicture();
    if (picture.isNull())
        return FALSE;
    return graphicsoutput::WriteGif(picture, folder, file, true, KeyColor()) ? TRUE : FALSE;
}

CString CWebShape::GetHTML(BOOL bare, BOOL)
{
    using graphicsoutput::AttributeValue;
    // Works on a copy, normalized after the conversion so that width and height are not negative
    // even when the stored corners are swapped.
    CRect r = m_rcPosition;
    DocToViewRect(r);
    r.NormalizeRect();
    const CString source = RichHtml::EscapeAddress(OutputAddress());
    const CString events = BuildEventAttributes();
    const CString size = CString::Formatted(" border=\"0\" width=\"%d\" height=\"%d\"", r.Width(), r.Height());
    CString inside;
    // bare leaves out the three extra pieces of HTML: before, inside and after.
    if (!bare && !m_strHtmlInside.IsEmpty())
        inside = " " + m_strHtmlInside;

    CString html;
    if (!bare)
        html += m_strHtmlBefore;
    // With a link, the events go on the link's own anchor.
    if (IsLinkSet(m_strLinkUrl)) {
        html += "<a href=\"" + AttributeValue(m_strLinkUrl) + "\"";
        if (!m_strLinkTarget.IsEmpty())
            html += " target=\"" + AttributeValue(m_strLinkTarget) + "\"";
        if (!events.IsEmpty())
            html += " " + events;
        html += ">";
        html += "<img src=\"" + source + "\" id=\"" + AttributeValue(m_strName)
                + "\" alt=\"" + AttributeValue(m_strAltText) + "\"" + size + inside + "></a>";
    } else {
        // Without a link, events still get an anchor to sit on, pointing to "#"; without events
        // the image stands alone. The closing test below must match this one.
        if (!events.IsEmpty())
            html += "<a href=\"#\" " + events + ">";
        html += "<img src=\"" + source + "\" id=\"" + AttributeValue(m_strName)
                + "\" align=\"top\" alt=\"" + AttributeValue(m_strAltText) + "\"" + size + inside + ">";
        if (!events.IsEmpty())
            html += "</a>";
    }
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

// ------------------------------------------------------------------ copies

CWebBase* CWebShape::Clone(CVeltranoDoc* doc) const
{
    // Settings are copied one by one, so a new member must be added here as well as in Serialize,
    // GetValues and SetValues. The loaded picture is not among them; it can be loaded again from
    // the path. With a null doc the clone is only returned, and the caller must keep it.
    auto* copy = new CWebShape(m_rcPosition);
    CopyBaseTo(*copy);
    copy->m_bInheritBackColor = m_bInheritBackColor;
    copy->m_crLine = m_crLine;
    copy->m_crSecond = m_crSecond;
    copy->m_nGradientStyle = m_nGradientStyle;
    copy->m_nLineWidth = m_nLineWidth;
    copy->m_nKind = m_nKind;
    copy->m_nFillStyle = m_nFillStyle;
    copy->m_nImageMode = m_nImageMode;
    copy->m_nCornerRadius = m_nCornerRadius;
    copy->m_strFillImage = m_strFillImage;
    copy->m_strLinkUrl = m_strLinkUrl;
    copy->m_strLinkTarget = m_strLinkTarget;
    copy->m_strAltText = m_strAltText;
    copy->m_nDirection = m_nDirection;
    copy->m_nStarVariant = m_nStarVariant;
    copy->m_nBubbleVariant = m_nBubbleVariant;
    copy->m_nSignVariant = m_nSignVariant;
    copy->m_events.Copy(m_events);
    if (doc)
        doc->AddObject(copy);
    // Runs after AddObject, when the clone has already been given to the document, if there is
    // one.
    copy->ResetGeneratedFile();
    return copy;
}

// ------------------------------------------------------------------ sheet

ShapeValues CWebShape::GetValues() const
{
    // Link, target and events are not part of these values; ApplyValues takes them separately.
    ShapeValues v;
    v.fillColor = m_crBackColor;
    v.lineColor = m_crLine;
    v.secondColor = m_crSecond;
    v.gradientStyle = m_nGradientStyle;
    v.lineWidth = m_nLineWidth;
    v.fillStyle = m_nFillStyle;
    v.imageMode = m_nImageMode;
    v.cornerRadius = m_nCornerRadius;
    v.kind = m_nKind;
    v.fillImage = m_strFillImage;
    v.altText = m_strAltText;
    v.direction = m_nDirection;
    v.starVariant = m_nStarVariant;
    v.bubbleVariant = m_nBubbleVariant;
    v.signVariant = m_nSignVariant;
    return v;
}

void CWebShape::SetValues(const ShapeValues& v)
{
    // Compared first, so settings that keep the same picture do not throw away the loaded one.
    if (v.fillImage != m_strFillImage)
        SetFillImage(v.fillImage);
    m_crBackColor = v.fillColor;
    m_crLine = v.lineColor;
    m_crSecond = v.secondColor;
    m_nGradientStyle = v.gradientStyle;
    m_nLineWidth = v.lineWidth;
    m_nFillStyle = v.fillStyle;
    m_nImageMode = v.imageMode;
    m_nCornerRadius = v.cornerRadius;
    m_nKind = v.kind;
    m_strAltText = v.altText;
    m_nDirection = v.direction;
    m_nStarVariant = v.starVariant;
    m_nBubbleVariant = v.bubbleVariant;
    m_nSignVariant = v.signVariant;
}

void CWebShape::ApplyValues(const ShapeValues& v, const CString& linkUrl, const CString& linkTarget,
                            const CEventArray& events)
{
    // The new settings are stored before the views redraw, and the snapshot comes last so that it
    // holds the new state. Without a document there is no modified flag to set and no snapshot.
    SetValues(v);
    m_strLinkUrl = linkUrl;
    m_strLinkTarget = linkTarget;
    m_events.Copy(events);
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}
