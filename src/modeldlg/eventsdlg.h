#pragma once
// The "Events" page of the object property sheets: the object's event
// entries as a list, with Add, Edit, Remove and Remove All. The page works on
// its own copies; the sheet's OK writes them into m_events.
#include <QStringList>
#include <vector>

#include "model/event.h"
#include "modeldlg/propertysheet.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class CAddEventDlg;
class CVeltranoDoc;

// The event names an object kind offers, by its insert-tool id, in table
// order: forms only "onSubmit", form fields the six mouse events and their
// own, every other kind the six mouse events.
QStringList GetOfferedEvents(int toolId);

class CEventsDlg : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int kDefaultToolId = 5003;

    explicit CEventsDlg(QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;

    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnRemoveAll();

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    const CEventEx& GetRow(int row) const { return m_rows.at(static_cast<size_t>(row)); }
    QTreeWidget* List() const { return m_list; }

    CVeltranoDoc* m_pDocument = nullptr;
    int m_nToolId = kDefaultToolId;
    CEventArray m_events;

protected:
    // Runs the Add/Edit Event dialog; tests answer it instead.
    virtual int RunEventDialog(CAddEventDlg& dialog);

private:
    void AddRow(const CEventEx& entry);
    void ShowRow(QTreeWidgetItem* item, const CEventEx& entry);
    int SelectedRow() const;
    void PrepareDialog(CAddEventDlg& dialog) const;

    QTreeWidget* m_list;
    std::vector<CEventEx> m_rows;   // one entry copy per list row
};
