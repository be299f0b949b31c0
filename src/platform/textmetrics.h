#pragma once
// Text measurement at a fixed 96 dpi. Every measurement that reaches
// generated output goes through this service, so tests can swap in a fake
// with fixed widths and get the same numbers on every machine.
#include <memory>

#include "platform/cstring.h"
#include "platform/geometry.h"

struct TextFont
{
    CString face = "Arial";
    int pointSize = 10;   // points; pixels = points * 96 / 72
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

class TextMetricsService
{
public:
    virtual ~TextMetricsService() = default;
    // Advance width of the text on one line, in pixels.
    virtual int TextWidth(const TextFont& font, const CString& text) const = 0;
    // Height of one line (ascent + descent), in pixels.
    virtual int LineHeight(const TextFont& font) const = 0;
    virtual int Ascent(const TextFont& font) const = 0;
    CSize TextExtent(const TextFont& font, const CString& text) const
    {
        return {TextWidth(font, text), LineHeight(font)};
    }
};

// Font pixel height for a point size at 96 dpi.
int PointsToPixels(int points);

// The installed service; the Qt-backed one unless a test replaced it.
const TextMetricsService& TextMetrics();
// Replaces the service (null restores the real one). Returns the previous override.
std::unique_ptr<TextMetricsService> SetTextMetricsOverride(std::unique_ptr<TextMetricsService> service);
// Changes whenever the installed service does, so a measurement kept from
// before is known to be stale even when a new service sits at an old address.
unsigned TextMetricsGeneration();

// A fake for tests: every character is charWidth * pointSize / 10 pixels
// wide (at least 1), lines are pointSize * 96 / 72 + 2 high.
class FixedTextMetrics : public TextMetricsService
{
public:
    explicit FixedTextMetrics(int charWidth = 6) : m_charWidth(charWidth) {}
    int TextWidth(const TextFont& font, const CString& text) const override;
    int LineHeight(const TextFont& font) const override;
    int Ascent(const TextFont& font) const override;

private:
    int m_charWidth;
};
