// Painting and printing: page colour, tiled background picture, dot grid,
// guide rectangle, the objects with their outlines and handles, and the
// rubber band. Qt double-buffers the viewport, so the whole visible page is
// drawn straight into the paint device.
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "canvas/canvassettings.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "shell/printsetup.h"
#include "shell/shellui.h"

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The logical area that fills the printable area.
constexpr int kPrintWidth = 750;
constexpr int kPrintHeight = 1000;

} // namespace

void CVeltranoView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QPoint s = ScrollPosition();
    painter.translate(-s.x(), -s.y());
    DrawPage(&painter, VisiblePageRect(), false);
    painter.resetTransform();
    if (m_bShowRubberBand) {
        CRect band = m_rubberBand;
        band.NormalizeRect();
        QPen pen(Qt::black, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(band.left, band.top, std::max(0, band.Width() - 1), std::max(0, band.Height() - 1)));
    }
}

void CVeltranoView::DrawPage(QPainter* painter, const CRect& clip, bool printing)
{
    if (!m_doc)
        return;
    const CAppSettings& s = CanvasSettings();
    painter->fillRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()), ToQColor(m_doc->GetPageBackColor()));
    DrawBackgroundPicture(painter, clip);
    if (!printing && s.m_bGrid)
        DrawGrid(painter, clip);
    if (!printing && s.m_bShowGuideBorder) {
        painter->save();
        painter->setPen(QPen(ToQColor(s.m_crGuideColor), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(0, 0, s.m_nGuideWidth, s.m_nGuideHeight));
        painter->restore();
    }
    DrawOptions options;
    options.printing = printing;
    options.activeView = m_bActive;
    options.outlines = s.m_bObjectOutlines;
    options.isSelected = [this](const CWebBase* obj) { return IsSelected(obj); };
    painter->save();
    m_doc->DrawObjects(painter, this, options);
    painter->restore();
}

void CVeltranoView::DrawGrid(QPainter* painter, const CRect& visible)
{
    const CAppSettings& s = CanvasSettings();
    const int hs = std::max(4, s.m_nHorzSpace);
    const int vs = std::max(4, s.m_nVertSpace);
    // Dots at the multiples of the spacing in page coordinates, whatever
    // the scroll position, so they mark the snap positions.
    auto firstAtOrAfter = [](int v, int step) {
        int r = v % step;
        if (r < 0)
            r += step;
        return r == 0 ? v : v + step - r;
    };
    const QColor color = ToQColor(s.m_crGridColor);
    QVector<QPoint> dots;
    for (int y = firstAtOrAfter(visible.top, vs); y < visible.bottom; y += vs)
        for (int x = firstAtOrAfter(visible.left, hs); x < visible.right; x += hs)
            dots.append(QPoint(x, y));
    painter->save();
    painter->setPen(QPen(color, 1));
    painter->drawPoints(dots.constData(), static_cast<int>(dots.size()));
    painter->restore();
}

void CVeltranoView::DrawBackgroundPicture(QPainter* painter, const CRect& visible)
{
    if (!m_doc)
        return;
    if (m_background.isNull() || m_strBackgroundLoaded != m_doc->GetSettings().m_strBackgroundImage) {
        // A picture that cannot be loaded is tried again on the next paint.
        if (!LoadBackgroundPicture())
            return;
    }
    // The tiles start at the page's corner and cover the visible part of the
    // page, in one fill from the prepared tile.
    const CRect area(std::max(0, visible.left), std::max(0, visible.top), visible.right, visible.bottom);
    if (m_backgroundTile.isNull() || area.IsRectEmpty())
        return;
    painter->save();
    painter->setBrushOrigin(QPointF(0, 0));
    painter->fillRect(QRect(area.left, area.top, area.Width(), area.Height()), QBrush(m_backgroundTile));
    painter->restore();
}

// ---------------------------------------------------------------- printing

void CVeltranoView::PrintPage(QPainter* painter, const QRect& target)
{
    painter->save();
    painter->translate(target.topLeft());
    // Logical 750 x 1000 fills the printable area, x and y stretched apart.
    painter->scale(static_cast<double>(target.width()) / kPrintWidth,
                   static_cast<double>(target.height()) / kPrintHeight);
    painter->setClipRect(QRect(0, 0, kPrintWidth, kPrintHeight));
    DrawPage(painter, CRect(0, 0, kPrintWidth, kPrintHeight), true);
    painter->restore();
}

bool CVeltranoView::PrintTo(QPrinter* printer)
{
    QPainter painter(printer);
    if (!painter.isActive())
        return false;
    const QRect paper = printer->pageLayout().paintRectPixels(printer->resolution());
    PrintPage(&painter, paper.translated(-paper.topLeft()));
    return painter.end();
}

void CVeltranoView::OnFilePrint(bool preview)
{
    // Paper, orientation and printer are the ones Print Setup chose.
    QPrinter& printer = ProgramPrinter();
    if (preview) {
        QPrintPreviewDialog dialog(&printer, this);
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintTo(p); });
        ShellUi().Exec(&dialog);
        return;
    }
    QPrintDialog dialog(&printer, this);
    if (ShellUi().Exec(&dialog) == QDialog::Accepted && !PrintTo(&printer))
        ShowMessage(QStringLiteral("The page could not be printed."));
}
