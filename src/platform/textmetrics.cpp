/*
 * Supplies the text measurements behind TextMetricsService, either from Qt fonts or from simple
 * arithmetic. TextMetrics returns the override when one is installed and otherwise a Qt-backed
 * service built on first need. SetTextMetricsOverride swaps the override and raises the generation
 * count, by which holders of older measurements see that they are stale.
 */
#include "platform/textmetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMutex>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/cp1252.h"
#include "platform/syscolors.h"

namespace {

// Measures through Qt fonts on a 96 dpi paint device, so the desktop's
// screen resolution never changes a measurement.
class QtTextMetrics : public TextMetricsService
{
public:
    QtTextMetrics() : m_device(1, 1, QImage::Format_ARGB32)
    {
        // Qt wants dots per metre: 96 / 0.0254 is 3779.5, rounded to 3780.
        const int dotsPerMeter = qRound(kLogicalDpi / 0.0254);
        m_device.setDotsPerMeterX(dotsPerMeter);
        m_device.setDotsPerMeterY(dotsPerMeter);
    }

    // Fractions are rounded up, so an advance of 41.2 counts as 42 pixels.
    int TextWidth(const TextFont& font, const CString& text) const override
    {
        return static_cast<int>(std::ceil(metrics(font).horizontalAdvance(toQString(text))));
    }
    int LineHeight(const TextFont& font) const override
    {
        return static_cast<int>(std::ceil(metrics(font).height()));
    }
    int Ascent(const TextFont& font) const override
    {
        return static_cast<int>(std::ceil(metrics(font).ascent()));
    }

private:
    // Returns a copy, because another call may evict the cached entry once the lock is released.
    QFontMetricsF metrics(const TextFont& f) const
    {
        // Building a font is most of the cost of a measure, and callers ask
        // for a handful of fonts many times over: the last few are kept.
        QMutexLocker lock(&m_cacheLock);
        // Every field of TextFont has to be compared; one left out would hand back the metrics of
        // a different font.
        for (const Cached& c : m_cache)
            if (c.font.face == f.face && c.font.pointSize == f.pointSize && c.font.bold == f.bold &&
                c.font.italic == f.italic && c.font.underline == f.underline)
                return c.metrics;
        QFont font(toQString(f.face));
        font.setPixelSize(PointsToPixels(f.pointSize));
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setUnderline(f.underline);
        QFontMetricsF made(font, &m_device);
        // The entry added first is dropped, however recently it was used, since a hit does not
        // reorder the list.
        if (m_cache.size() >= kCacheSize)
            m_cache.erase(m_cache.begin());
        m_cache.push_back({f, made});
        return made;
    }

    struct Cached
    {
        TextFont font;
        QFontMetricsF metrics;
    };
    static constexpr size_t kCacheSize = 8;

    QImage m_device;
    mutable QMutex m_cacheLock;
    mutable std::vector<Cached> m_cache;
};

// A null slot means that no override is installed.
std::unique_ptr<TextMetricsService>& overrideSlot()
{
    static std::unique_ptr<TextMetricsService> slot;
    return slot;
}

unsigned& generation()
{
    static unsigned count = 0;
    return count;
}

} // namespace

// There are 72 points to the inch, so 12 points give 16 pixels and 10 give 13.
int PointsToPixels(int points)
{
    return MulDiv(points, kLogicalDpi, 72);
}

// A reference to an override lasts only as long as that object, so it should not be kept across
// SetTextMetricsOverride.
const TextMetricsService& TextMetrics()
{
    if (overrideSlot())
        return *overrideSlot();
    static QtTextMetrics real;
    return real;
}

std::unique_ptr<TextMetricsService> SetTextMetricsOverride(std::unique_ptr<TextMetricsService> service)
{
    // Moved out first, so the assignment below does not destroy the service the caller gets back.
    std::unique_ptr<TextMetricsService> previous = std::move(overrideSlot());
    overrideSlot() = std::move(service);
    ++generation();
    return previous;
}

unsigned TextMetricsGeneration() { return generation(); }

// With a charWidth of 6, three characters at 10 points take 18 pixels; at 1 point the division
// gives 0 and the minimum of 1 applies.
int FixedTextMetrics::TextWidth(const TextFont& font, const CString& text) const
{
    // Worked out in 64 bits and held to int: a page's record may carry any
    // point size.
    const long long per = std::max(1LL, static_cast<long long>(m_charWidth) * font.pointSize / 10);
    const long long width = per * text.GetLength();
    return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max()));
}

// The 2 extra pixels are the room below the baseline, as Ascent returns the height without them:
// 15 against 13 at 10 points.
int FixedTextMetrics::LineHeight(const TextFont& font) const
{
    return PointsToPixels(font.pointSize) + 2;
}

int FixedTextMetrics::Ascent(const TextFont& font) const
{
    return PointsToPixels(font.pointSize);
}
