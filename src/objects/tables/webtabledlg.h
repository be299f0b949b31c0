/*
 * Two property pages, one for a table and one for a cell, edit plain structs of values. Each page
 * takes its struct as a const reference and holds its own by value, so the caller's struct stays
 * as it was and the result is read from the page's public m_values. The initial values in the
 * structs apply wherever a caller sets nothing.
 */
#pragma once
// The table's "General" page and the cell's "General" page.
#include "modeldlg/propertysheet.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class CColorComboBox;

struct TableValues
{
    int border = 1;
    int padding = 0;
    int spacing = 1;
    BOOL inherit = TRUE;
    COLORREF backColor = 0xFFFFFF;
    COLORREF parentColor = 0xFFFFFF;
    CString picture;
    // All bits are set, which no colour built from red, green and blue bytes can equal, since
    // those leave the top byte 0.
    COLORREF borderColor = static_cast<COLORREF>(-1);
};

// Dialog 243.
class CWebTableDlg : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebTableDlg(const TableValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;

    // Part of the page itself, so it has to be read before the page is destroyed.
    TableValues m_values;

private:
    TableValues m_work;
    QSpinBox* m_border;
    QSpinBox* m_padding;
    QSpinBox* m_spacing;
    CColorComboBox* m_color;
    QLineEdit* m_picture;
    CColorComboBox* m_borderColor;
};

struct CellValues
{
    BOOL inherit = TRUE;
    COLORREF backColor = 0xFFFFFF;
    COLORREF tableColor = 0xFFFFFF;
    CString picture;
    int repeat = 0;
    int posX = 0;
    int posY = 0;
    int horz = 0;
    int vert = 0;
    COLORREF borderColor = static_cast<COLORREF>(-1);
};

// Dialog 188.
class CWebTableCellDlg : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebTableCellDlg(const CellValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;

    CellValues m_values;

private:
    CellValues m_work;
    CColorComboBox* m_color;
    QLineEdit* m_picture;
    QComboBox* m_repeat;
    QComboBox* m_posX;
    QComboBox* m_posY;
    QComboBox* m_horz;
    QComboBox* m_vert;
    CColorComboBox* m_borderColor;
};

// A spin box for 0..100 named after the edit's id.
QSpinBox* MakeTableSpin(QWidget* parent, int editId);
// A drop list with the given items, named after its id.
QComboBox* MakeDropList(QWidget* parent, int id, std::initializer_list<const char*> items);
