#pragma once
// The two pages of the advanced button's sheet: "General" (type, name,
// value, onClick action) and "Style" (background and border).
#include <QWidget>

#include "objects/text/webadvancedbutton.h"

class QComboBox;
class QLineEdit;
class QCheckBox;
class QSpinBox;
class QLabel;
class CColorComboBox;

class CWebAdvancedButtonPage1 : public QWidget
{
    Q_OBJECT
public:
    explicit CWebAdvancedButtonPage1(const AdvancedButtonValues& values, QWidget* parent = nullptr);
    void Store(AdvancedButtonValues& values) const;

private:
    void UpdateControls();

    QLineEdit* m_name;
    QLineEdit* m_value;
    QComboBox* m_type;
    QComboBox* m_action;
    QLabel* m_actionLabel;
    QLineEdit* m_argument;
    QLabel* m_argumentLabel;
};

class CWebAdvancedButtonPage2 : public QWidget
{
    Q_OBJECT
public:
    explicit CWebAdvancedButtonPage2(const AdvancedButtonValues& values, QWidget* parent = nullptr);
    void Store(AdvancedButtonValues& values) const;

private:
    void UpdateControls();

    AdvancedButtonValues m_values;
    CColorComboBox* m_color;
    QLineEdit* m_picture;
    QCheckBox* m_custom;
    QLabel* m_sizeLabel;
    QSpinBox* m_size;
    QLabel* m_borderColorLabel;
    CColorComboBox* m_borderColor;
};
