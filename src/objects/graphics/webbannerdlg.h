#pragma once
// The "General" page of the "Banner Properties" sheet, with its live preview.
#include "modeldlg/valuespage.h"
#include "objects/graphics/webbanner.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class CBitmapComboBox;
class CColorComboBox;
class CFontComboBox;

class CWebBannerDlg : public CValuesPage<BannerValues>
{
    Q_OBJECT
public:
    // pageTitle: what "Use page title" shows in the text field.
    CWebBannerDlg(const BannerValues& values, const CString& pageTitle, QWidget* parent = nullptr);

    BannerValues Values() const override;

    // The banner the preview draws: the current values at the preset size
    // (468x60 for "fit"), centred in an area of that size.
    QImage RenderPreview(const QSize& area) const;

private:
    void ShowValues(const BannerValues& values) override;
    void UpdateVisibility();
    void RebuildSwatches();
    void UpdateTextField();
    void InvalidatePreview();

    CString m_pageTitle;
    QLineEdit* m_text;
    QCheckBox* m_usePageTitle;
    CFontComboBox* m_face;
    CColorComboBox* m_textColor;
    QComboBox* m_style;
    QComboBox* m_size;
    QComboBox* m_preset;
    QComboBox* m_horz;
    QComboBox* m_vert;
    QSpinBox* m_horzOffset;
    QSpinBox* m_vertOffset;
    QButtonGroup* m_kind;
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_styleLabel;
    CColorComboBox* m_backColor;
    CBitmapComboBox* m_gradient;
    CColorComboBox* m_secondColor;
    QLineEdit* m_image;
    QPushButton* m_browse;
    QComboBox* m_imageMode;
    QWidget* m_preview;
    BannerFont m_font;          // the description the font controls edit
    bool m_initialised = false;
};
