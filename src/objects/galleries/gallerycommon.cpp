/*
 * Splits gallery entries into path and title, fits pictures into cells, writes caption rows for
 * the generated table and paints the grid on the canvas. DrawGrid derives one cell size for the
 * whole grid, then takes each picture through fitting, alignment and a visibility test before
 * painting frame, picture and caption in that order. Pictures and entries are matched by index, so
 * both lists must be in the same order. Positions are summed in 64 bits and brought back into int
 * by Saturate.
 */
#include "objects/galleries/gallerycommon.h"

#include <QFontInfo>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "model/paintedpart.h"
#include "model/richhtml.h"
#include "model/utils.h"
#include "output/outputfiles.h"
#include "platform/cp1252.h"
#include "platform/outputnames.h"
#include "platform/paths.h"

namespace gallery {

// Must agree with CaptionQFont on face and style, since this font measures the captions and the
// other draws them. The height stored in the font is ignored in favour of points.
TextFont CaptionTextFont(const GalleryFont& font, int points)
{
    TextFont out;
    out.face = font.face;
    out.pointSize = points;
    out.bold = font.weight >= 700;
    out.italic = font.italic != 0;
    out.underline = font.underline != 0;
    return out;
}

QFont CaptionQFont(const GalleryFont& font, int points)
{
    QFont out(toQString(font.face));
    // The logical height may be negative, so its absolute value is taken, and at least 1 is kept
    // because Qt accepts only pixel sizes above zero.
    out.setPixelSize(std::max(1, std::abs(PointsToLogicalHeight(points))));
    out.setBold(font.weight >= 700);
    out.setItalic(font.italic != 0);
    out.setUnderline(font.underline != 0);
    return out;
}

int CaptionHeight(const GalleryFont& font, int points, BOOL shown)
{
    if (!shown)
        return 0;
    // A fixed sample with tall and descending letters is measured instead of the titles, so the
    // height is the same for every caption.
    return TextMetrics().TextExtent(CaptionTextFont(font, points), "AaBbYyZz").cy;
}

CString EntryPath(const CString& entry)
{
    const int bar = entry.Find('|');
    return bar < 0 ? entry : entry.Left(bar);
}

// Only the first bar separates: "a.jpg|Sea|2" has the path "a.jpg" and the title "Sea|2". An entry
// without a bar is all path and has an empty title.
CString EntryTitle(const CString& entry)
{
    const int bar = entry.Find('|');
    return bar < 0 ? CString() : entry.Mid(bar + 1);
}

CString EntryFile(const CString& entry) { return paths::PageReference(EntryPath(entry)); }

bool CopyPicture(const CString& path, const CString& folder)
{
    // With nothing to copy, a web address counts as success.
    if (paths::IsWebAddress(path))
        return true;
    return CopyIntoOutputFolder(path, folder);
}

CSize FitIntoCell(CSize picture, int cellWidth, int cellHeight)
{
    // Also keeps the two divisions below from dividing by zero.
    if (cellHeight <= 0 || picture.cx <= 0 || picture.cy <= 0)
        return {cellWidth, cellHeight};
    // Comparing proportions tells which side limits the size. In a 100 x 100 cell, a 400 x 200
    // picture has ratio 2, above 1, and becomes 100 x 50; a 200 x 400 one has ratio 0.5 and
    // becomes 50 x 100. A very long, thin picture can truncate to a side of 0.
    const double ratio = static_cast<double>(picture.cx) / picture.cy;
    if (ratio > static_cast<double>(cellWidth) / cellHeight)
        return {cellWidth, static_cast<int>(cellWidth / ratio)};
    return {static_cast<int>(ratio * cellHeight), cellHeight};
}

// Loads the picture anew on each call. The 0 x 0 of a failed load makes FitIntoCell return the
// whole cell.
CSize NaturalSize(const CString& path)
{
    CImageHolder picture;
    if (!picture.Load(path) || !picture.IsValid())
        return {0, 0};
    return picture.GetSize();
}

const char* HorzWord(int align)
{
    // Values other than 1 and 2 fall back to left, the same reading DrawGrid gives its alignments.
    return align == 1 ? "center" : align == 2 ? "right" : "left";
}

const char* VertWord(int align)
{
    return align == 1 ? "center" : align == 2 ? "bottom" : "top";
}

CString HexColor(COLORREF color)
{
    // A COLORREF keeps red in its lowest byte, so the parts are taken out one by one: 0x0000FF
    // gives #FF0000.
    return CString::Formatted("#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
}

CString Attr(const CString& text) { return RichHtml::EscapeAttribute(text); }

CString CaptionRowHtml(const CaptionRow& row)
{
    CString html = "<tr><td align=\"";
    html += HorzWord(row.alignment);
    // For captions directly under the picture, the row takes up the height the picture left free.
    // With a cell of 100, a caption of 20 and a picture 75 high it is 45, so picture and caption
    // add up to 120 whatever the picture's height.
    if (row.atBottom)
        html += "\" valign=\"bottom\">";
    else
        html += "\" height=\"" + IntToString(row.cellHeight + row.captionHeight - row.pictureHeight)
                + "\" valign=\"top\">";
    html += "<p><font color=\"" + HexColor(row.color) + "\" style=\"font-size:" + PointsToCssPixels(row.points)
            + "px\" face=\"" + Attr(row.font.face) + "\">";
    const bool bold = row.font.weight == 700;
    if (bold)
        html += "<b>";
    if (row.font.italic)
        html += "<i>";
    if (row.font.underline)
        html += "<u>";
    html += row.title;
    if (bold)
        html += "</b>";
    if (row.font.italic)
        html += "</i>";
    if (row.font.underline)
        html += "</u>";
    html += "</font></p></td></tr>";
    return html;
}

std::function<void(QPainter&, const CRect&)> SolidBorder(int width, COLORREF color)
{
    if (width <= 0)
        return {};
    const QColor fill(GetRValue(color), GetGValue(color), GetBValue(color));
    // Width and colour are captured by value, so the function can outlive this call. The top and
    // bottom strips include the corners and the side strips span only the picture's height, so no
    // pixel is filled twice. Around a picture 100 x 50 with width 3, they are 106 x 3 and 3 x 50.
    return [width, fill](QPainter& p, const CRect& pic) {
        const int w = width;
        p.fillRect(QRect(pic.left - w, pic.top - w, pic.Width() + 2 * w, w), fill);
        p.fillRect(QRect(pic.left - w, pic.bottom, pic.Width() + 2 * w, w), fill);
        p.fillRect(QRect(pic.left - w, pic.top, w, pic.Height()), fill);
        p.fillRect(QRect(pic.right, pic.top, w, pic.Height()), fill);
    };
}

void DrawEmptyText(QPainter& painter, const CRect& area, const QFont& font)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect box(area.left, area.top + 2, area.Width(), std::max(0, area.Height() - 2));
    const QString text = QString::fromLatin1(kEmptyText);
    const QFontMetrics metrics(font);
    // Word-wrapped; a text that still does not fit ends in an ellipsis.
    if (metrics.boundingRect(box, Qt::AlignHCenter | Qt::TextWordWrap, text).height() > box.height())
        painter.drawText(box, Qt::AlignHCenter, metrics.elidedText(text, Qt::ElideRight, box.width()));
    else
        painter.drawText(box, Qt::AlignHCenter | Qt::TextWordWrap, text);
    painter.restore();
}

void DrawGrid(QPainter& painter, const GridDrawing& g, std::vector<CImageHolder>& holders, const CStringArray& entries)
{
    const int count = static_cast<int>(holders.size());
    // Fewer pictures than columns share the full width. No pictures give 0 columns, and the return
    // below keeps the divisions from meeting a zero.
    const int cols = std::min(g.cols, count);
    if (cols < 1)
        return;
    const int rows = RowCount(count, cols);
    const CRect& a = g.area;
    // Takes off each column's borders and padding and one more gap than there are columns. An area
    // 500 wide with 3 columns, padding 5, spacing 10 and no borders gives (500 - 30 - 40) / 3 =
    // 143.
    const int cellWidth = Saturate((int64_t{a.right} - a.left - int64_t{cols} * (g.left + g.right + 2 * g.padding)
                                    - int64_t{g.spacing} * (cols + 1))
                                   / cols);
    // Worked out like the width, with a caption strip added to each row, and never below 0. A
    // height of 0 also switches off the fitting in the loop.
    const int cellHeight = Saturate(std::max<int64_t>(
        0, (int64_t{a.bottom} - a.top - int64_t{rows} * (int64_t{g.top} + g.bottom + 2 * g.padding + g.captionHeight)
            - int64_t{g.spacing} * (int64_t{rows} + 1))
               / rows));
    // Only the pictures and captions the painter can show are drawn; those
    // just outside too, as a slanted glyph may reach a little past its box.
    const CRect seen = PaintedPart(&painter, CRect(std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
    const int64_t margin = std::max(1, QFontInfo(g.captionFont).pixelSize());
    // A frame lies around its picture.
    const int64_t border = std::max({0, g.left, g.top, g.right, g.bottom});
    painter.save();
    painter.setFont(g.captionFont);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(GetRValue(g.captionColor), GetGValue(g.captionColor), GetBValue(g.captionColor)));
    for (int i = 0; i < count; ++i) {
        // Pictures fill the grid row by row: with 3 columns, picture 4 is in row 1, column 1,
        // counting from 0.
        const int r = i / cols, c = i % cols;
        // One step is a cell plus all that surrounds it. With the width of 143 from the example
        // above it is 10 + 10 + 143 = 163, so the columns start at 15, 178 and 341.
        const int cellLeft = Saturate(int64_t{a.left} + g.spacing
                                      + int64_t{c} * (int64_t{g.spacing} + 2 * g.padding + cellWidth + g.left + g.right)
                                      + g.padding + g.left);
        const int cellTop = Saturate(
            int64_t{a.top} + g.spacing
            + int64_t{r} * (int64_t{g.spacing} + 2 * g.padding + cellHeight + g.top + g.bottom + g.captionHeight)
            + g.padding + g.top);
        // Saturate limits each part to a thousand million, so these sums still fit an int.
        const CRect cell(cellLeft, cellTop, cellLeft + cellWidth, cellTop + cellHeight);
        CRect pic = cell;
        CImageHolder& holder = holders[static_cast<size_t>(i)];
        // A picture that did not load keeps the whole cell, and its frame is drawn around that.
        if (g.keepAspect && cellHeight > 0 && holder.IsValid()) {
            const CSize fitted = FitIntoCell(holder.GetSize(), cellWidth, cellHeight);
            pic.right = pic.left + fitted.cx;
            pic.bottom = pic.top + fitted.cy;
        }
        // The shift is 0 for left and top, and wherever the picture fills its cell. A picture 71
        // high centred in a cell of 105 moves down by 52 - 35 = 17.
        int dx = 0, dy = 0;
        if (g.horzAlign == 1)
            dx = cellWidth / 2 - pic.Width() / 2;
        else if (g.horzAlign == 2)
            dx = cell.right - pic.right;
        if (g.vertAlign == 1)
            dy = cellHeight / 2 - pic.Height() / 2;
        else if (g.vertAlign == 2)
            dy = cell.bottom - pic.bottom;
        pic.OffsetRect(dx, dy);
        CRect caption = cell;
        // Needs the picture's final place, so it follows the shift above.
        if (!g.captionAtBottom)
            caption.top = pic.bottom;
        caption.top += g.bottom;
        // Pictures beyond the end of the entries are still drawn, without a caption.
        const bool captioned = g.captions && i < entries.GetSize();
        // A bottom caption's box starts at the cell's top, so its lower edge lands one caption
        // height below the cell and its border; text aligned to the bottom then lines up across
        // the row.
        if (captioned)
            caption.bottom = caption.top + cellHeight + g.captionHeight;
        if (!IsNearPart(pic, seen, margin + border) && !(captioned && IsNearPart(caption, seen, margin)))
            continue;
        // The frame goes first, so the picture lies over it. Calling an empty std::function would
        // throw, hence the test.
        if (g.drawFrame)
            g.drawFrame(painter, pic);
        if (holder.IsValid())
            holder.DrawStretched(painter, pic);
        if (captioned) {
            const int horz = g.captionAlign == 1 ? Qt::AlignHCenter : g.captionAlign == 2 ? Qt::AlignRight : Qt::AlignLeft;
            const int vert = g.captionAtBottom ? Qt::AlignBottom : Qt::AlignTop;
            const QRect box(caption.left, caption.top, caption.Width(), caption.Height());
            const QString title = displayText(EntryTitle(entries[i]));
            painter.drawText(box, horz | vert | Qt::TextSingleLine,
                             painter.fontMetrics().elidedText(title, Qt::ElideRight, box.width()));
        }
    }
    painter.restore();
}

bool IsBarePrefix(const CString& prefix)
{
    // Both separators are looked for on every platform. An empty prefix passes.
    return prefix.Find('/') < 0 && prefix.Find('\\') < 0;
}

} // namespace gallery
