#pragma once
// "Insert Rows or Columns": rows or columns, how many, and on which side of
// the selected cells. The labels follow the kind the user clicks.
#include <QDialog>

class QLabel;
class QRadioButton;
class CNumberEdit;

class CInsertRowsColumnsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CInsertRowsColumnsDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;

    int m_nKind = 0;       // 0 columns, 1 rows
    int m_nCount = 1;
    int m_nPosition = 1;   // 0 left of (above) the selection, 1 right of (below) it

private:
    void OnColumns();
    void OnRows();

    QRadioButton* m_columns;
    QRadioButton* m_rows;
    QLabel* m_countLabel;
    CNumberEdit* m_count;
    QRadioButton* m_before;
    QRadioButton* m_after;
};
