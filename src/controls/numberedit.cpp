/*
 * Steps an integer spin box inside an arrow range of its own, while the spin box itself accepts
 * the full int range.
 */
#include "controls/numberedit.h"

#include <algorithm>
#include <limits>

CNumberEdit::CNumberEdit(QWidget* parent) : QSpinBox(parent)
{
    // Any int may be typed; the validator of QSpinBox refuses everything else.
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setGroupSeparatorShown(false);
    setAccelerated(true);
}

void CNumberEdit::SetArrowRange(int lowest, int highest)
{
    // Ordering the bounds keeps m_low <= m_high, which std::clamp requires.
    m_low = std::min(lowest, highest);
    m_high = std::max(lowest, highest);
}

void CNumberEdit::stepBy(int steps)
{
    // The sum is formed in long long because value() may lie close to the limits of int. With
    // arrows from 0 to 100, a typed 150 steps down to 100, not to 149.
    const long long next = static_cast<long long>(value()) + static_cast<long long>(steps) * singleStep();
    setValue(static_cast<int>(std::clamp<long long>(next, m_low, m_high)));
    selectAll();
}

QAbstractSpinBox::StepEnabled CNumberEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < m_high)
        enabled |= StepUpEnabled;
    if (value() > m_low)
        enabled |= StepDownEnabled;
    return enabled;
}
