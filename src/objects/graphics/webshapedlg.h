#pragma once
// The "General" page of the "Shape Properties" sheet, with its live preview.
#include "modeldlg/valuespage.h"
#include "objects/graphics/webshape.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class CBitmapComboBox;
class CColorComboBox;

class CWebShapeDlg : public CValuesPage<ShapeValues>
{
    Q_OBJECT
public:
    explicit CWebShapeDlg(const ShapeValues& values, QWidget* parent = nullptr);

    ShapeValues Values() const override;

    // The size of the object the page edits: the preview draws the shape at
    // its proportions. Without it the shape takes the whole area.
    void SetObjectSize(CSize size) { m_objectSize = size; }

    // The preview: a temporary shape of the current values on a transparent
    // ground (the dialog's face shows around it), one pixel inside an area
    // of that size, or at the object's proportions centred in it.
    QImage RenderPreview(const QSize& area) const;
    // Where the preview draws the shape in an area of that size.
    QRect PreviewRect(const QSize& area) const;

private:
    void ShowValues(const ShapeValues& values) override;
    void UpdateKindVisibility();
    void UpdateFillVisibility();
    void UpdateBorder();
    void RebuildSwatches();
    void InvalidatePreview();

    QComboBox* m_kind;
    QLabel* m_directionLabel;
    QComboBox* m_direction;
    QLabel* m_roundLabel;
    QSpinBox* m_round;
    QLabel* m_appearanceLabel;
    QComboBox* m_stars;
    QComboBox* m_bubbles;
    QComboBox* m_signs;
    QLineEdit* m_alt;
    QCheckBox* m_border;
    QLabel* m_widthLabel;
    QSpinBox* m_width;
    QLabel* m_lineColorLabel;
    CColorComboBox* m_lineColor;
    QButtonGroup* m_fillStyle;
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_styleLabel;
    CColorComboBox* m_fillColor;
    CBitmapComboBox* m_gradient;
    CColorComboBox* m_secondColor;
    QLineEdit* m_image;
    QPushButton* m_browse;
    QComboBox* m_imageMode;
    QWidget* m_preview;
    CSize m_objectSize{0, 0};
    bool m_initialised = false;
};
