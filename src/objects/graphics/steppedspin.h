#pragma once
// A number field whose arrows stay within a range while a typed value is
// taken as it stands (the sheets' width, radius and offset fields).
#include <QSpinBox>

class CSteppedSpin : public QSpinBox
{
    Q_OBJECT
public:
    // Arrows keep the value within [low, high]; typing accepts any value
    // from typedLow to typedHigh.
    CSteppedSpin(int low, int high, int typedLow, int typedHigh, QWidget* parent = nullptr);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_low;
    int m_high;
};
