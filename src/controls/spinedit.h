#pragma once
// A number field with arrows: the field takes any integer the user types or
// the owner sets, while the arrows step only inside their own range (a
// value outside it moves to the nearest end on the first step). Stored
// settings that lie outside the arrows' range are kept as they are.
#include <QSpinBox>

class CSpinEdit : public QSpinBox
{
    Q_OBJECT
public:
    explicit CSpinEdit(QWidget* parent = nullptr);

    void SetSpinRange(int low, int high);
    int SpinLow() const { return m_low; }
    int SpinHigh() const { return m_high; }

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_low = 0;
    int m_high = 100;
};
