#pragma once
// What the memory benchmarks of a page view share: the process's resident
// memory, and a view painted as a user scrolling through its page sees it.
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QRegularExpression>
#include <QScrollBar>

#include "canvas/veltranoview.h"

namespace viewmemory {

// The resident memory of this process in KB (VmRSS), 0 when unknown.
inline double ResidentKB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// A view of a window's size painted at the top, in the middle and at the
// end of its page, as a user scrolling through it sees it.
inline void PaintScrolledThrough(CVeltranoView& view)
{
    QWidget* viewport = view.viewport();
    QImage picture(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    const int right = view.horizontalScrollBar()->maximum(), bottom = view.verticalScrollBar()->maximum();
    for (const QPoint at : {QPoint(0, 0), QPoint(right / 2, bottom / 2), QPoint(right, bottom)}) {
        view.ScrollTo(at.x(), at.y());
        viewport->render(&picture);
    }
}

} // namespace viewmemory
