#pragma once
// "Insert Bullet Item(s)": how many items to add to a list, above or below the selection.
#include <QDialog>

class QRadioButton;
class CNumberEdit;

class CInsertBulletItemsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CInsertBulletItemsDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;

    int m_nItems = 1;
    int m_nPosition = 1;   // 0 above the selection, 1 below it

private:
    CNumberEdit* m_items;
    QRadioButton* m_above;
    QRadioButton* m_below;
};
