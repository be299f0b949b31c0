#pragma once
// The pages of the "Marquee Properties" sheet: "General" (text, direction,
// speed, behaviour, repeat count) and "Style" (font, size, colours).
#include "modeldlg/propertysheet.h"
#include "objects/text/webmarquee.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class CColorComboBox;
class CFontComboBox;

class CWebMarqueePage1 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebMarqueePage1(const MarqueeValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;
    // Writes this page's fields into values.
    void Take(MarqueeValues& values) const;
    // "&Continuously": checked sets the repeat count to 0 and greys it.
    void OnContinuously();

    MarqueeValues m_values;

private:
    void ShowValues(const MarqueeValues& v);

    QLineEdit* m_text;
    QComboBox* m_direction;
    QSpinBox* m_delay;
    QSpinBox* m_amount;
    QRadioButton* m_behavior[3];
    QCheckBox* m_continuously;
    QSpinBox* m_loop;
    QLabel* m_times;
};

class CWebMarqueePage2 : public CPropertyPage
{
    Q_OBJECT
public:
    CWebMarqueePage2(const MarqueeValues& values, COLORREF parentColor, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;
    void Take(MarqueeValues& values) const;
    // What choosing a background colour does: the parent's colour means inherited.
    void ChooseBackColor(COLORREF color);

    MarqueeValues m_values;

private:
    void ShowValues(const MarqueeValues& v);

    COLORREF m_parentColor;
    CFontComboBox* m_face;
    QComboBox* m_size;
    CColorComboBox* m_textColor;
    CColorComboBox* m_backColor;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
};
