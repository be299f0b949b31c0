#pragma once
// The pages of the "Layer Properties" sheet: "General" (title, opacity,
// relative placement, right and bottom offsets) and "Layout" (the form's
// layout page with the background picture's repeat and alignment).
#include "objects/containers/weblayer.h"
#include "objects/forms/webformdlg.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

class CWebLayerPage1 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebLayerPage1(const LayerValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;
    LayerValues Values() const;

    LayerValues m_values;

private:
    void ShowValues(const LayerValues& v);
    // Right and bottom are typed only while their direction is not relative.
    void UpdateOffsets();

    QLineEdit* m_title;
    QSpinBox* m_opacity;
    QCheckBox* m_relLeft;
    QCheckBox* m_relTop;
    QCheckBox* m_relWidth;
    QCheckBox* m_relHeight;
    QLineEdit* m_right;
    QLineEdit* m_bottom;
};

class CWebLayerPage2 : public CWebFormPage2
{
    Q_OBJECT
public:
    CWebLayerPage2(const FormValues& layout, const LayerValues& values, COLORREF pageColor,
                   QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;
    // The repeat and alignment choices written into values.
    void TakeBackground(LayerValues& values) const;

    LayerValues m_layer;

private:
    QComboBox* m_repeat;
    QComboBox* m_horz;
    QComboBox* m_vert;
};
