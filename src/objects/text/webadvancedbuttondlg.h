#pragma once
// The two pages of the advanced button's sheet: "General" (type, name,
// value, onClick action) and "Style" (background and border). Both pages
// work on one set of values that the sheet's owner keeps: they show it when
// the sheet opens and write their fields into it on OK.
#include "modeldlg/propertysheet.h"
#include "objects/text/webadvancedbutton.h"

class QComboBox;
class QLineEdit;
class QCheckBox;
class QSpinBox;
class QLabel;
class CColorComboBox;

class CWebAdvancedButtonPage1 : public CPropertyPage
{
    Q_OBJECT
public:
    // The controls show values at once; values must outlive the page.
    explicit CWebAdvancedButtonPage1(AdvancedButtonValues& values, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;
    // Copies the page's fields, as the controls show them, into values.
    void Store(AdvancedButtonValues& values) const;

private:
    void ShowValues(const AdvancedButtonValues& values);
    void UpdateControls();

    AdvancedButtonValues& m_values;

    QLineEdit* m_name;
    QLineEdit* m_value;
    QComboBox* m_type;
    QComboBox* m_action;
    QLabel* m_actionLabel;
    QLineEdit* m_argument;
    QLabel* m_argumentLabel;
};

class CWebAdvancedButtonPage2 : public CPropertyPage
{
    Q_OBJECT
public:
    // The controls show values at once; values must outlive the page.
    explicit CWebAdvancedButtonPage2(AdvancedButtonValues& values, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;
    // Copies the page's fields, as the page holds them, into values.
    void Store(AdvancedButtonValues& values) const;

private:
    void ShowValues(const AdvancedButtonValues& values);
    void UpdateControls();

    AdvancedButtonValues& m_values;
    AdvancedButtonValues m_work;     // the colours as chosen on the page
    CColorComboBox* m_color;
    QLineEdit* m_picture;
    QCheckBox* m_custom;
    QLabel* m_sizeLabel;
    QSpinBox* m_size;
    QLabel* m_borderColorLabel;
    CColorComboBox* m_borderColor;
};
