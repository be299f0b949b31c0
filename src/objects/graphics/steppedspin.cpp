/*
 * Keeps two ranges apart: Qt's own range holds the typed limits, while stepBy and stepEnabled
 * apply m_low and m_high.
 */
#include "objects/graphics/steppedspin.h"

#include <algorithm>

CSteppedSpin::CSteppedSpin(int low, int high, int typedLow, int typedHigh, QWidget* parent)
    : QSpinBox(parent), m_low(low), m_high(high)
{
    setRange(typedLow, typedHigh);
}

void CSteppedSpin::stepBy(int steps)
{
    // With limits 0 to 10, one step down from a typed 50 lands on 10, not 49.
    setValue(std::clamp(value() + steps, m_low, m_high));
}

QAbstractSpinBox::StepEnabled CSteppedSpin::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < m_high)
        enabled |= StepUpEnabled;
    if (value() > m_low)
        enabled |= StepDownEnabled;
    return enabled;
}
