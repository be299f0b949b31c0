#pragma once
// The "General" page of the "Image Button Properties" sheet.
#include <QWidget>

#include "objects/images/webimagebutton.h"

class QButtonGroup;
class QLineEdit;

class CWebImageButtonDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CWebImageButtonDlg(const ImageButtonValues& values, QWidget* parent = nullptr);
    ImageButtonValues Values() const;

private:
    QLineEdit* m_name;
    QLineEdit* m_file;
    QButtonGroup* m_size;
};
