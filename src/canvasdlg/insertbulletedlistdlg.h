#pragma once
// "Insert Bulleted List": how many items a new list starts with and its bullet style.
#include <QDialog>

class QComboBox;
class CNumberEdit;

class CInsertBulletedListDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CInsertBulletedListDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;

    int m_nItems = 4;
    // 0 Circle, 1 Disc, 2 Square, 3 Numbered, 4 Lower Alpha, 5 Upper Alpha,
    // 6 Lower Roman, 7 Upper Roman, 8 Custom Image.
    int m_nStyle = 1;

private:
    CNumberEdit* m_items;
    QComboBox* m_style;
};
