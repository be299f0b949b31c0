#pragma once
// The pages of the "Form Properties" sheet: "General" (name, action, method,
// encoding, hidden fields) and "Layout" (grid, background colour, picture).
#include "modeldlg/propertysheet.h"
#include "objects/forms/webform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class CColorComboBox;
class CNameValueList;

class CWebFormPage1 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebFormPage1(const FormValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;
    FormValues Values() const;
    CNameValueList* HiddenFields() const { return m_hidden; }

    FormValues m_values;

private:
    void ShowValues(const FormValues& v);

    QLineEdit* m_name;
    QLineEdit* m_action;
    QComboBox* m_method;
    QComboBox* m_encoding;
    CNameValueList* m_hidden;
};

class CWebFormPage2 : public CPropertyPage
{
    Q_OBJECT
public:
    CWebFormPage2(const FormValues& values, COLORREF pageColor, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;
    FormValues Values() const;
    // What choosing a colour in the combo does.
    void ChooseColor(COLORREF color);

    FormValues m_values;

private:
    void ShowValues(const FormValues& v);

    COLORREF m_pageColor;
    BOOL m_inherit;
    COLORREF m_color;
    QCheckBox* m_grid;
    QSpinBox* m_gridWidth;
    QSpinBox* m_gridHeight;
    CColorComboBox* m_colorCombo;
    QLineEdit* m_image;
};
