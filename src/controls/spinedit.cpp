/*
 * Lets the field hold any int while stepBy and stepEnabled obey the separate limits m_low and
 * m_high.
 */
#include "controls/spinedit.h"

#include <algorithm>
#include <limits>

CSpinEdit::CSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void CSpinEdit::SetSpinRange(int low, int high)
{
    m_low = std::min(low, high);
    m_high = std::max(low, high);
}

void CSpinEdit::stepBy(int steps)
{
    // The sum is 64-bit so it cannot overflow before the clamp. With limits 0 to 100, one step
    // down from 500 gives 499, then 100.
    const long long wanted = static_cast<long long>(value()) + static_cast<long long>(steps) * singleStep();
    setValue(static_cast<int>(std::clamp<long long>(wanted, m_low, m_high)));
    selectAll();
}

QAbstractSpinBox::StepEnabled CSpinEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < m_high)
        enabled |= StepUpEnabled;
    if (value() > m_low)
        enabled |= StepDownEnabled;
    return enabled;
}
