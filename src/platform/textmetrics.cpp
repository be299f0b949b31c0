#include "platform/textmetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMutex>
#include <cmath>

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
        const int dotsPerMeter = qRound(kLogicalDpi / 0.0254);
        m_device.setDotsPerMeterX(dotsPerMeter);
        m_device.setDotsPerMeterY(dotsPerMeter);
    }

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
    QFontMetricsF metrics(const TextFont& f) const
    {
        QFont font(toQString(f.face));
        font.setPixelSize(PointsToPixels(f.pointSize));
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setUnderline(f.underline);
        return QFontMetricsF(font, &m_device);
    }

    QImage m_device;
};

std::unique_ptr<TextMetricsService>& overrideSlot()
{
    static std::unique_ptr<TextMetricsService> slot;
    return slot;
}

} // namespace

int PointsToPixels(int points)
{
    return MulDiv(points, kLogicalDpi, 72);
}

const TextMetricsService& TextMetrics()
{
    if (overrideSlot())
        return *overrideSlot();
    static QtTextMetrics real;
    return real;
}

std::unique_ptr<TextMetricsService> SetTextMetricsOverride(std::unique_ptr<TextMetricsService> service)
{
    std::unique_ptr<TextMetricsService> previous = std::move(overrideSlot());
    overrideSlot() = std::move(service);
    return previous;
}

int FixedTextMetrics::TextWidth(const TextFont& font, const CString& text) const
{
    int per = std::max(1, m_charWidth * font.pointSize / 10);
    return per * text.GetLength();
}

int FixedTextMetrics::LineHeight(const TextFont& font) const
{
    return PointsToPixels(font.pointSize) + 2;
}

int FixedTextMetrics::Ascent(const TextFont& font) const
{
    return PointsToPixels(font.pointSize);
}
