#pragma once
// The "General" page of the "File Publisher Properties" sheet: the list of
// files to publish with Add, Remove and Remove All.
#include "controls/listcolumnfit.h"
#include "modeldlg/propertysheet.h"
#include "platform/collections.h"

class QTreeWidget;
class QTreeWidgetItem;

class CWebFilePublisherDlg : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebFilePublisherDlg(const CStringArray& files, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;

    // Appends every file chosen in the open-file dialog, in the dialog's
    // order; a file already listed is listed again.
    void OnAdd();
    // Removes every selected row.
    void OnRemove();
    void OnRemoveAll();
    // The rows, top to bottom.
    CStringArray Rows() const;

    QTreeWidget* List() const { return m_list; }

    CStringArray m_files;   // in: what the page shows; after OnApply: the result

private:
    static QTreeWidgetItem* NewRow(const CString& path);

    QTreeWidget* m_list;
    CListColumnFit m_fit;
    CStringArray m_listed;      // the files the rows were filled from
    bool m_listEdited = false;  // rows added or removed since
};

// Runs the sheet on a copy of files; true (files replaced) after OK.
bool RunFilePublisherSheet(CStringArray& files);
