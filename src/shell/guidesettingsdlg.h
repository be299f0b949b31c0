#pragma once
// "Guide Settings": the grid, snapping, guide rectangle, table-cell outline
// and page-size lock settings. OK stores each value in the application and
// in the settings at once; Cancel changes nothing.
#include <QDialog>

#include "platform/wintypes.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class CColorComboBox;
class ProfileStore;
struct CAppSettings;

class CGuideSettingsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGuideSettingsDlg(QWidget* parent = nullptr);

    void LoadFrom(const CAppSettings& settings);
    // Spacings below 4 become 4 before they are stored and written.
    void Apply(CAppSettings& settings, ProfileStore& store) const;

    QCheckBox* m_grid;
    CColorComboBox* m_gridColor;
    QCheckBox* m_cellOutlines;
    QCheckBox* m_guideBorder;
    QSpinBox* m_guideWidth;
    QSpinBox* m_guideHeight;
    CColorComboBox* m_guideColor;
    QCheckBox* m_snap;
    QSpinBox* m_horzSpace;
    QSpinBox* m_vertSpace;
    QCheckBox* m_fixedSize;

private:
    void UpdateGuideControls();

    QLabel* m_widthLabel = nullptr;
    QLabel* m_heightLabel = nullptr;
    COLORREF m_gridColorValue = 0;
    COLORREF m_guideColorValue = 0;
};
