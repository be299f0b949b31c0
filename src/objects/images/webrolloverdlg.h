#pragma once
// The "General" page of the "RollOver Image Properties" sheet.
#include <QWidget>

#include "objects/images/webrollover.h"

class QButtonGroup;
class QLineEdit;

class CWebRollOverDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CWebRollOverDlg(const RollOverValues& values, QWidget* parent = nullptr);
    // The page's fields; the link fields are passed through unchanged.
    RollOverValues Values() const;

private:
    RollOverValues m_values;
    QLineEdit* m_initial;
    QLineEdit* m_over;
    QButtonGroup* m_size;
};
