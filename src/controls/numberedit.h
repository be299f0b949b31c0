#pragma once
// An integer field with arrows. The arrows stay within their range, but a
// typed number outside it is taken as typed: the range guides the arrows
// only, as the insertion dialogs and property pages want.
#include <QSpinBox>

class CNumberEdit : public QSpinBox
{
    Q_OBJECT
public:
    explicit CNumberEdit(QWidget* parent = nullptr);

    // The range the arrow buttons and the arrow keys keep to.
    void SetArrowRange(int lowest, int highest);
    int ArrowMinimum() const { return m_low; }
    int ArrowMaximum() const { return m_high; }

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_low = 0;
    int m_high = 100;
};
