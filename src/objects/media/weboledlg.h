#pragma once
// The "General" page of the OLE object's sheet: the background colour
// behind the item. The item's own properties belong to its program, which
// cannot run here, so their button stays off and says why.
#include "modeldlg/propertysheet.h"
#include "platform/wintypes.h"

class COleClientItem;
class CColorComboBox;
class QLabel;
class QPushButton;

class CWebOleDlg : public CPropertyPage
{
    Q_OBJECT
public:
    CWebOleDlg(COLORREF color, BOOL inherit, COLORREF parentColor, COleClientItem* item, QWidget* parent = nullptr);

    void OnInitPage() override;

    COLORREF GetColor() const { return m_color; }
    BOOL GetInherit() const { return m_inherit; }
    CColorComboBox* ColorCombo() const { return m_combo; }
    QPushButton* ItemPropertiesButton() const { return m_properties; }

private:
    void OnColorChosen();

    COLORREF m_color;
    BOOL m_inherit;
    COLORREF m_parentColor;
    CColorComboBox* m_combo;
    QLabel* m_itemInfo;
    QPushButton* m_properties;
};
