#pragma once
// Property pages the form fields share: "Style" (font, colours, background,
// border) and the two "Validate" pages. Each works on its own copy of the
// values and leaves the result in m_values on the sheet's OK.
#include "modeldlg/propertysheet.h"
#include "objects/forms/fieldlook.h"
#include "objects/forms/fieldvalidation.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class CColorComboBox;
class CFontComboBox;

// "Style" of the edit box and text area; with comboStyle, the combo box's
// (sizes in pixels, no border group, the transparent box hidden).
class CWebTextAreaPage2 : public CPropertyPage
{
    Q_OBJECT
public:
    CWebTextAreaPage2(const FieldLook& look, bool comboStyle = false, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;
    FieldLook Values() const;
    void EnableControls();

    FieldLook m_values;

private:
    void ShowValues(const FieldLook& look);
    void OnBrowse();

    bool m_combo;
    CFontComboBox* m_face;
    QComboBox* m_style;
    CColorComboBox* m_textColor;
    QComboBox* m_size;
    CColorComboBox* m_backColor;
    QLineEdit* m_image;
    QPushButton* m_browse;
    QCheckBox* m_transparent;
    QCheckBox* m_customBorder;
    QSpinBox* m_borderSize;
    CColorComboBox* m_borderColor;
    QLabel* m_backLabel;
    QLabel* m_imageLabel;
    QLabel* m_borderSizeLabel;
    QLabel* m_borderColorLabel;
};

class CWebComboboxPage2 : public CWebTextAreaPage2
{
    Q_OBJECT
public:
    explicit CWebComboboxPage2(const FieldLook& look, QWidget* parent = nullptr)
        : CWebTextAreaPage2(look, true, parent)
    {
    }
};

class CValidatePage : public CPropertyPage
{
    Q_OBJECT
public:
    // An empty display name shows the object's name; OK keeps it empty
    // unless it was changed or is a custom message.
    CValidatePage(const FieldValidation& values, const CString& objectName, QWidget* parent = nullptr);

    void OnInitPage() override;
    // The lengths must be whole numbers and a chosen comparison needs a
    // number; otherwise the user is told and the field takes the focus.
    bool OnKillActive() override;
    void OnApply() override;
    FieldValidation Values() const;
    void EnableControls();

    FieldValidation m_values;

private:
    void ShowValues(const FieldValidation& v);
    void UpdateLabels();

    CString m_objectName;
    QComboBox* m_type;
    QLabel* m_nameLabel;
    QLineEdit* m_name;
    QCheckBox* m_custom;
    QCheckBox* m_required;
    QLineEdit* m_min;
    QLineEdit* m_max;
    QCheckBox* m_letters;
    QCheckBox* m_digits;
    QCheckBox* m_whitespace;
    QCheckBox* m_other;
    QLineEdit* m_otherChars;
    QRadioButton* m_period;
    QRadioButton* m_comma;
    QLabel* m_example;
    QComboBox* m_compare1;
    QLineEdit* m_value1;
    QComboBox* m_compare2;
    QLineEdit* m_value2;
};

class CValidateComboPage : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CValidateComboPage(const ComboValidation& values, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;
    ComboValidation Values() const;

    ComboValidation m_values;

private:
    void ShowValues(const ComboValidation& v);

    QLabel* m_nameLabel;
    QLineEdit* m_name;
    QCheckBox* m_required;
    QCheckBox* m_disallowFirst;
    QCheckBox* m_custom;
};

// The file-open dialog of the pages' "Browse..." buttons for pictures.
QString ChooseFieldPicture(QWidget* parent, const QString& current);
