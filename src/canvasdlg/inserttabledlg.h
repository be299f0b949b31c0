#pragma once
// "Insert Table": the rows, columns, border, padding and spacing of a new table.
#include <QDialog>

class CNumberEdit;

class CInsertTableDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CInsertTableDlg(QWidget* parent = nullptr);

    // Shows the fields, runs the dialog; the fields hold the result after OK.
    int DoModal();
    void accept() override;

    int m_nRows = 2;
    int m_nColumns = 2;
    int m_nBorder = 1;
    int m_nPadding = 0;
    int m_nSpacing = 1;

private:
    CNumberEdit* m_rows;
    CNumberEdit* m_columns;
    CNumberEdit* m_border;
    CNumberEdit* m_padding;
    CNumberEdit* m_spacing;
};
