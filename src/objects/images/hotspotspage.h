#pragma once
// The "HotSpots" page of the image map's sheet: the list of hot spots with
// add, edit, remove and reordering. It works on its own copy of the list.
#include "controls/listcolumnfit.h"
#include "modeldlg/propertysheet.h"
#include "objects/images/hotspot.h"

class QTreeWidget;
class QTreeWidgetItem;
class CHotSpotDlg;

class CHotSpotsPage : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CHotSpotsPage(QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;

    void OnAdd(int kind);
    void OnEdit();
    void OnRemove();
    void OnMove(int step);
    QTreeWidget* List() const { return m_list; }

    CString m_strPagePath;
    CHotSpotArray m_hotSpots;   // the working array: filled before, read after OK

protected:
    // Tests answer the hot-spot dialog; the default shows it.
    virtual int RunDialog(CHotSpotDlg& dialog);

private:
    void ShowRow(QTreeWidgetItem* item, const CHotSpot& spot);
    QTreeWidgetItem* SelectedRow() const;

    QTreeWidget* m_list;
    CListColumnFit m_fit;
    CHotSpotArray m_rows;   // one copy per row, in row order
};
