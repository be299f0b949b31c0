#pragma once
// The "General" page of the "Image Properties" sheet.
#include <QWidget>

#include "objects/images/webimage.h"

class QButtonGroup;
class QLineEdit;
class QSpinBox;
class CColorComboBox;

class CWebImageDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CWebImageDlg(const ImageGeneralValues& values, QWidget* parent = nullptr);
    ImageGeneralValues Values() const;

private:
    void OnBrowse();

    QLineEdit* m_file;
    QButtonGroup* m_size;
    QLineEdit* m_alt;
    QSpinBox* m_border;
    CColorComboBox* m_color;
};
