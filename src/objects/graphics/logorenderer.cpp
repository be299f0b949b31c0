// The logo renderer: shape with its soft shadow, background and (3D) border,
// then the text with its shadow, fill and outline.
#include "objects/graphics/logorenderer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStringList>
#include <cmath>
#include <cstdint>

#include "objects/graphics/logohatch.h"
#include "objects/graphics/outlines.h"
#include "objects/graphics/pathgradient.h"
#include "objects/graphics/weblogo.h"
#include "platform/cp1252.h"
#include "platform/image/picturelimit.h"
#include "platform/webfaces.h"
#include "render/picturewriter.h"

namespace logorenderer {

QRectF GetGradientRect(float x, float y, float w, float h, int style, int divisor, bool flag)
{
    float gw = w, gh = h;
    switch (style) {
    // Only the side along the gradient is shortened. With w 200 and divisor 2 the ramp is 100
    // long, and the reflecting brush of LinearBrush runs it back over the other half.
    case 0: gw = std::trunc(w / divisor); break;
    case 1: gh = std::trunc(h / divisor); break;
    case 2:
    // A box of 200 by 60 with divisor 2 gives a square of 100 with flag set, and of 30 without it.
    case 3: gw = gh = std::trunc((flag ? w : std::min(w, h)) / divisor); break;
    default: break;
    }
    return QRectF(x, y, gw, gh);
}

QPainterPath ShapePath(int shape, float x, float y, float w, float h)
{
    QPainterPath path;
    // The default odd-even rule would leave holes where parts of an outline overlap.
    path.setFillRule(Qt::WindingFill);
    if (shape == LogoRectangle) {
        path.addRect(QRectF(x, y, w, h));
        return path;
    }
    if (shape == LogoEllipse) {
        path.addEllipse(QRectF(x, y, w, h));
        return path;
    }
    const outlines::Outline* outline = outlines::LogoShape(shape);
    // A number without an outline gives an empty path, which DrawLogo takes as no shape to paint
    // while it still draws the text.
    if (!outline)
        return path;
    for (int f = 0; f < outline->figureCount; ++f) {
        const std::vector<CPoint> pts = outlines::PlaceInBox(outline->figures[f], *outline, x, y, w, h);
        // Without this test pts[0] would be read from an empty vector.
        if (pts.empty())
            continue;
        path.moveTo(pts[0].x, pts[0].y);
        if (outline->bezier) {
            // The first point is the start; each further three are two control points and an end
            // point. The heart's 13 points make four curves, and an incomplete group at the end is
            // left out.
            for (size_t i = 1; i + 2 < pts.size(); i += 3)
                path.cubicTo(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
        } else {
            for (size_t i = 1; i < pts.size(); ++i)
                path.lineTo(pts[i].x, pts[i].y);
        }
        path.closeSubpath();
    }
    return path;
}

CString RecordFaceName(const CString& face)
{
    // FaceAvailable and MakeFont both cut the name here, so the name that is checked is also the
    // one that is drawn.
    return face.GetLength() > CWebLogo::kMaxFaceName ? face.Left(CWebLogo::kMaxFaceName) : face;
}

bool FaceAvailable(const CString& face)
{
    const QString family = toQString(RecordFaceName(face));
    if (family.isEmpty())
        return false;
    // Every web face the font lists offer is drawn, through the font
    // system's stand-in where the face itself is not installed.
    if (WebFaces().contains(family, Qt::CaseInsensitive))
        return true;
    for (const QString& installed : QFontDatabase::families())
        if (installed.compare(family, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QFont MakeFont(const LogoValues& v, double pixelSize)
{
    InstallWebFaceStandIns();
    QFont font(toQString(RecordFaceName(v.fontFace)));
    // QFont takes whole pixel sizes above zero only: 12.5 becomes 13, and 0.3 would round to 0 and
    // is raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(v.bold);
    font.setItalic(v.italic);
    font.setUnderline(v.underline);
    font.setStrikeOut(v.strikeout);
    return font;
}

namespace {

// The lines the text breaks into: one line without wrapping, else words
// filled into the width (a word wider than the box stands on its own line).
QStringList Lines(const LogoValues& v, const QFontMetricsF& fm, double width)
{
    const QString text = displayText(v.text);
    QStringList lines;
    // Line breaks in the text hold with and without wrapping. An empty paragraph gives an empty
    // line, which still takes up its height in Place.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (!v.wrapText) {
            lines << paragraph;
            continue;
        }
        QString line;
        // Splitting at single spaces yields empty words for runs of spaces, so inner runs are
        // kept, while spaces at the start of a line vanish because the line is still empty.
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // With a width of 100, a line of 90 that would grow to 130 is closed and the word
            // starts the next one. The test for an empty line lets an overlong word stand and
            // avoids adding a blank line before it.
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }
    return lines;
}

// One line after layout. The baseline point is its left end, where QPainterPath::addText starts
// the text; the width is the advance, not the inked extent.
struct PlacedLine
{
    QString text;
    QPointF baseline;
    double width;
};

// Breaks the text and aligns each line in the box. TextPath and MeasureText both go through here,
// so for the same font and box the measured lines are the drawn ones.
std::vector<PlacedLine> Place(const LogoValues& v, const QFont& font, const QRectF& box)
{
    const QFontMetricsF fm(font);
    const QStringList lines = Lines(v, fm, box.width());
    const double total = fm.height() * lines.size();
    double top = box.top();
    // 1 centres the block, 2 puts it at the bottom, and other values leave it at the top. Text
    // taller than the box is not cut: 60 in a box of 40 starts 10 above it when centred.
    if (v.vertAlign == 1)
        top += (box.height() - total) / 2;
    else if (v.vertAlign == 2)
        top += box.height() - total;
    std::vector<PlacedLine> placed;
    for (int i = 0; i < lines.size(); ++i) {
        const double width = fm.horizontalAdvance(lines[i]);
        double left = box.left();
        // Each line is aligned by its own width: 80 in a box of 200 moves right by 60 for 1 and by
        // 120 for 2.
        if (v.horzAlign == 1)
            left += (box.width() - width) / 2;
        else if (v.horzAlign == 2)
            left += box.width() - width;
        // With top 10, line height 20 and ascent 16 the baselines lie at 26 and 46.
        placed.push_back({lines[i], QPointF(left, top + i * fm.height() + fm.ascent()), width});
    }
    return placed;
}

} // namespace

QPainterPath TextPath(const LogoValues& v, const QFont& font, const QRectF& box)
{
    QPainterPath path;
    // Glyphs that overlap, as in slanted or tightly set faces, stay filled instead of cancelling
    // each other.
    path.setFillRule(Qt::WindingFill);
    for (const PlacedLine& line : Place(v, font, box))
        path.addText(line.baseline, font, line.text);
    return path;
}

QRectF MeasureText(const LogoValues& v, const QFont& font, const QRectF& box)
{
    const QFontMetricsF fm(font);
    QRectF bounds;
    for (const PlacedLine& line : Place(v, font, box)) {
        const QRectF r(line.baseline.x(), line.baseline.y() - fm.ascent(), line.width, fm.height());
        // isNull asks for zero width and zero height, so a blank first line, which has a height,
        // still counts towards the bounds.
        bounds = bounds.isNull() ? r : bounds.united(r);
    }
    return bounds;
}

} // namespace logorenderer

// ------------------------------------------------------------------ CWebLogo

using namespace logorenderer;

namespace {

QColor Opaque(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Shadows are black at the alpha in the low byte of the opacity.
QColor ShadowColor(int opacity) { return QColor(0, 0, 0, opacity & 0xFF); }

// Builds the gradient for one of four directions. An empty brush comes back for another style or a
// ramp without length, and the callers then paint nothing.
QBrush LinearBrush(const QRectF& r, int style, COLORREF first, COLORREF second)
{
    QPointF from = r.topLeft(), to;
    switch (style) {
    case 0: to = QPointF(r.right(), r.top()); break;
    case 1: to = QPointF(r.left(), r.bottom()); break;
    case 2: to = r.bottomRight(); break;
    case 3: from = r.topRight(); to = r.bottomLeft(); break;
    default: return QBrush();
    }
    // A width of 1 halved by GetGradientRect is cut to 0, so style 0 ends up here.
    if (from == to)
        return QBrush();
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, Opaque(first));
    gradient.setColorAt(1, Opaque(second));
    // Each repetition mirrors the last: start to end over the rectangle,
    // then back again.
    gradient.setSpread(QGradient::ReflectSpread);
    return QBrush(gradient);
}

// Renders the gradient into an image and uses that as a texture. The cover has to reach over
// everything painted with the brush, since a texture starts again beyond its edge.
QBrush PathGradientBrush(const QPainterPath& path, const QRectF& cover, COLORREF centre, COLORREF surround, double fx,
                         double fy)
{
    const QRect area = cover.toAlignedRect();
    const QImage image = pathgradient::Render(path, area, Opaque(centre).rgb(), Opaque(surround).rgb(), fx, fy);
    if (image.isNull())
        return QBrush();
    QBrush brush(image);
    // A texture is anchored at the painter's origin, so it is moved to where the image was
    // rendered for.
    brush.setTransform(QTransform::fromTranslate(area.left(), area.top()));
    return brush;
}

// Repeats the picture at its own size from (x, y). A null picture gives an empty brush, so that
// part is left unpainted.
QBrush TextureBrush(const QImage& picture, float x, float y)
{
    if (picture.isNull())
        return QBrush();
    QBrush brush(picture);
    brush.setTransform(QTransform::fromTranslate(x, y));
    return brush;
}

} // namespace

void CWebLogo::DrawSoftShadow(QPainter& painter, float x, float y, float w, float h, const QPainterPath& path)
{
    const LogoValues& v = m_values;
    if (v.shapeShadowOpacity <= 0 || path.isEmpty())
        return;
    // A width of 200 gives 51 pixels and a width of 3 still gives one. Sides of -4 or less give
    // zero or less and end the drawing of the shadow.
    const int bw = static_cast<int>(0.25f * w + 1), bh = static_cast<int>(0.25f * h + 1);
    if (bw <= 0 || bh <= 0)
        return;
    // Past the picture limit the logo is drawn without its shadow.
    QImage shadow = picturelimit::Make(bw, bh, QImage::Format_ARGB32_Premultiplied);
    if (shadow.isNull())
        return;
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setTransform(QTransform(0.25, 0, 0, 0.25, 0, 0));
        // The path is moved to the origin first and then scaled by the painter, so it fills the
        // small picture whatever its place on the page.
        p.fillPath(path.translated(-x, -y), ShadowColor(v.shapeShadowOpacity));
    }
    // The target comes from m_rcPosition and not from the rectangle DrawLogo was given, so a
    // caller that draws elsewhere has to move m_rcPosition first, as RenderPicture does.
    const CRect& r = m_rcPosition;
    const int dx = v.shapeShadowX, dy = v.shapeShadowY;
    // Enlarging the quarter-size picture smoothly is what blurs the shadow.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // An offset of 5 on a width of 100 starts 5 further right and is 95 wide, so the shadow ends
    // at the object's edge.
    painter.drawImage(QRectF(r.left + dx, r.top + dy, r.Width() - dx, r.Height() - dy), shadow);
}

void CWebLogo::DrawLogo(QPainter& painter, int left, int top, int right, int bottom)
{
    const LogoValues& v = m_values;
    LogoValues layout = GetValues();
    const int W = right - left, H = bottom - top;
    const int b = v.borderSize;
    // In floating point: the shadow offsets are any int a record holds.
    const double sdx = v.shapeShadowX, sdy = v.shapeShadowY;
    // The pen is centred on the outline, so half the border is taken off each side, and the shadow
    // offset is kept free on its own side. With W 200, border 10 and offset -6, x is left + 11 and
    // w is 184, so the border spans left + 6 to left + 200.
    float x = static_cast<float>(left + (sdx < 0 ? -sdx : 0) + 0.5 * b);
    float y = static_cast<float>(top + (sdy < 0 ? -sdy : 0) + 0.5 * b);
    float w = static_cast<float>(W - std::abs(sdx) - b);
    float h = static_cast<float>(H - std::abs(sdy) - b);

    painter.setRenderHint(QPainter::Antialiasing, v.antiAlias);
    painter.setRenderHint(QPainter::TextAntialiasing, v.antiAlias);

    const LogoFill& border = v.fills[Border];
    const LogoFill& bg = v.fills[Background];
    // The 3D border is three rings, each inside the last. The box is narrowed from pass to pass
    // and never reset, so background and text use the innermost one.
    const bool threeD = border.kind == LogoLinearGradient && v.border3D;
    const int passes = threeD ? 3 : 1;
    int width = threeD ? b / 2 : b;
    for (int pass = 0; pass < passes; ++pass) {
        // Reloaded in each pass, so only the middle ring runs its colours the other way round.
        COLORREF first = border.startColor, second = border.endColor;
        if (pass == 1) {
            x += width;
            y += width;
            w -= 2 * width;
            h -= 2 * width;
            std::swap(first, second);
        } else if (pass == 2) {
            // With a border of 12 the first two rings are 6 wide; here t is 3, the box moves in by
            // 4 and shrinks by 9, and the ring is 3 wide.
            const int t = static_cast<int>(0.5 * width);
            const int inset = static_cast<int>(1.5 * t);
            x += inset;
            y += inset;
            w -= 3 * t;
            h -= 3 * t;
            width = t;
        }
        const QPainterPath path = ShapePath(v.shape, x, y, w, h);
        // The shadow goes down once, before any other paint, and follows the outermost outline.
        if (pass == 0)
            DrawSoftShadow(painter, x, y, w, h, path);
        // Comes after the box was narrowed, so the text of a logo without a shape is placed as if
        // the border were there.
        if (path.isEmpty())
            continue;
        // The background fills the innermost outline only, and before that ring is stroked, so the
        // ring covers the edge of the fill.
        if (pass == passes - 1) {
            QBrush brush;
            switch (bg.kind) {
            case LogoSolid: brush = QBrush(Opaque(bg.startColor)); break;
            case LogoHatch: brush = QBrush(logohatch::Tile(bg.hatchStyle, bg.startColor, bg.endColor)); break;
            case LogoTexture: brush = TextureBrush(TexturePicture(Background), x, y); break;
            case LogoPathGradient:
                brush = PathGradientBrush(path, path.boundingRect(), bg.startColor, bg.endColor, 0, 0);
                break;
            case LogoLinearGradient:
                brush = LinearBrush(GetGradientRect(x, y, w, h, bg.gradientStyle, 2, true), bg.gradientStyle,
                                    bg.startColor, bg.endColor);
                break;
            default: break;
            }
            if (brush.style() != Qt::NoBrush)
                painter.fillPath(path, brush);
        }
        QBrush pen;
        double penWidth = b;
        switch (border.kind) {
        // A kind of -1 still strokes in the start colour here and for the text outline, while for
        // the background and the text fill it paints nothing.
        case -1:
        case LogoSolid: pen = QBrush(Opaque(border.startColor)); break;
        case LogoHatch: pen = QBrush(logohatch::Tile(border.hatchStyle, border.startColor, border.endColor)); break;
        case LogoTexture: pen = TextureBrush(TexturePicture(Border), x, y); break;
        case LogoPathGradient: {
            // The pen reaches b to either side of the outline, so the cover is grown by the full
            // pen width to have pixels there.
            penWidth = 2.0 * b;
            // A width of 200 with a border of 10 gives 0.9. The test for zero avoids a division by
            // zero in a box without extent.
            const double fx = w > 0 ? 1.0 - 2.0 * width / w : 0, fy = h > 0 ? 1.0 - 2.0 * width / h : 0;
            const QRectF cover = path.boundingRect().adjusted(-penWidth, -penWidth, penWidth, penWidth);
            pen = PathGradientBrush(path, cover, border.startColor, border.endColor, fx, fy);
            break;
        }
        case LogoLinearGradient:
            // The width of the current ring, which equals b only when the border is not 3D.
            penWidth = width;
            pen = LinearBrush(GetGradientRect(x, y, w, h, border.gradientStyle, 2, true), border.gradientStyle, first,
                              second);
            break;
        default: break;
        }
        // QPen draws width 0 as a line one pixel wide, so a border of size 0 has to be skipped
        // here.
        if (pen.style() != Qt::NoBrush && penWidth > 0)
            painter.strokePath(path, QPen(pen, penWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    }

    // Text, in the rectangle the last pass left.
    if (!FaceAvailable(v.fontFace))
        return;
    const QRectF box(x, y, w, h);
    const QFont font = MakeFont(layout, v.fontSize);
    // Keeps long text and its shadow inside the logo's rectangle. The clip stays on the painter
    // until Draw restores it.
    painter.setClipRect(QRectF(left, top, W, H), Qt::ReplaceClip);
    if (v.textShadowOpacity > 0) {
        const int sw = static_cast<int>(0.25f * w), sh = static_cast<int>(0.25f * h);
        QImage shadow = picturelimit::Make(sw, sh, QImage::Format_ARGB32_Premultiplied);
        if (!shadow.isNull()) {
            shadow.fill(Qt::transparent);
            {
                QPainter p(&shadow);
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setTransform(QTransform::fromScale(0.25, 0.25));
                // The text is laid out at full size and scaled by the painter, so its lines break
                // where those of the real text do.
                p.fillPath(TextPath(layout, font, QRectF(0, 0, w, h)), ShadowColor(v.textShadowOpacity));
            }
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(QRectF(x + v.textShadowX, y + v.textShadowY, w, h), shadow);
        }
    }
    const QPainterPath text = TextPath(layout, font, box);
    const LogoFill& tf = v.fills[Text];
    QBrush fill;
    switch (tf.kind) {
    case LogoSolid: fill = QBrush(Opaque(tf.startColor)); break;
    case LogoHatch: fill = QBrush(logohatch::Tile(tf.hatchStyle, tf.startColor, tf.endColor)); break;
    case LogoTexture: fill = TextureBrush(TexturePicture(Text), x, y); break;
    case LogoPathGradient: fill = PathGradientBrush(text, text.boundingRect(), tf.startColor, tf.endColor, 0, 0); break;
    case LogoLinearGradient: {
        // Measured with the size taken as points, as the drawn text takes it as pixels.
        const QRectF measured = MeasureText(layout, MakeFont(layout, v.fontSize * 96.0 / 72.0), box);
        // A font size of 24 is measured at 32, so a line drawn 150 wide measures about 200 and,
        // with style 0, the colours turn after about 100 and not 75.
        fill = LinearBrush(GetGradientRect(measured.x(), measured.y(), measured.width(), measured.height(),
                                           tf.gradientStyle, 2, true),
                           tf.gradientStyle, tf.startColor, tf.endColor);
        break;
    }
    default: break;
    }
    if (fill.style() != Qt::NoBrush)
        painter.fillPath(text, fill);
    const LogoFill& of = v.fills[TextOutline];
    QBrush outline;
    switch (of.kind) {
    case -1:
    case LogoSolid: outline = QBrush(Opaque(of.startColor)); break;
    case LogoHatch: outline = QBrush(logohatch::Tile(of.hatchStyle, of.startColor, of.endColor)); break;
    case LogoTexture: outline = TextureBrush(TexturePicture(TextOutline), x, y); break;
    case LogoPathGradient: {
        // Half of the pen lies outside the glyphs, so the image must reach past their bounds.
        const double pw = v.textOutlineSize;
        const QRectF cover = text.boundingRect().adjusted(-pw, -pw, pw, pw);
        outline = PathGradientBrush(text, cover, of.startColor, of.endColor, 0, 0);
        break;
    }
    case LogoLinearGradient:
        // Runs over the text box, unlike the fill's gradient, which follows the measured text.
        outline = LinearBrush(GetGradientRect(x, y, w, h, of.gradientStyle, 2, true), of.gradientStyle, of.startColor,
                              of.endColor);
        break;
    default: break;
    }
    if (outline.style() != Qt::NoBrush && v.textOutlineSize > 0)
        painter.strokePath(text, QPen(outline, v.textOutlineSize, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

void CWebLogo::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect r = GetNormalizedRect();
    // DrawLogo changes render hints and the clip, which must not reach what is drawn next with
    // this painter.
    painter->save();
    DrawLogo(*painter, r.left, r.top, r.right, r.bottom);
    painter->restore();
}

QImage CWebLogo::RenderPicture()
{
    const CRect saved = m_rcPosition;
    const CRect r = GetNormalizedRect();
    const int W = r.Width(), H = r.Height();
    if (W <= 0 || H <= 0)
        return QImage();
    // Widened to 64 bits before adding, so a side near the int limit cannot overflow ahead of the
    // limit check.
    QImage picture = picturelimit::Make(int64_t{W} + 2, int64_t{H} + 2, QImage::Format_ARGB32_Premultiplied, GetName());
    if (picture.isNull())
        return picture;
    picture.fill(Qt::transparent);
    // DrawSoftShadow reads this member, so without the move the shadow would land at the logo's
    // place on the page. It is put back once the painter has ended.
    m_rcPosition = CRect(0, 0, W, H);
    {
        QPainter painter(&picture);
        DrawLogo(painter, 0, 0, W, H);
    }
    m_rcPosition = saved;
    return picture;
}

long CWebLogo::SaveAsPng(const CString& path)
{
    constexpr long kFail = static_cast<int32_t>(0x80004005u);   // E_FAIL, negative
    const QImage picture = RenderPicture();
    if (picture.isNull())
        return kFail;
    CPictureWriter writer;
    // PNG stores colour that is not multiplied by alpha, so the premultiplied picture is converted
    // first.
    return writer.SavePng(picture.convertToFormat(QImage::Format_ARGB32), path) ? 0 : kFail;
}
