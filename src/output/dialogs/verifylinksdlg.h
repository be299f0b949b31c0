#pragma once
// The "Verify Links" dialog: lists the links of every object of a page,
// checks them one after another on request (the window stays alive and the
// run can be cancelled) and edits a link in place.
#include "controls/resizabledlg.h"

#include <vector>

#include "model/objectlinks.h"

class QPushButton;
class QTableWidget;
class CVeltranoDoc;

class CVerifyLinksDlg : public CResizableDlg
{
    Q_OBJECT
public:
    explicit CVerifyLinksDlg(CVeltranoDoc* doc, QWidget* parent = nullptr);

    QTableWidget* List() const { return m_list; }
    const std::vector<PageLink>& Rows() const { return m_rows; }

    void OnVerifyLinks();
    void OnCancelVerify() { m_cancel = true; }
    void OnEdit();

protected:
    // Shows the "Edit Hyperlink" sheet for the link and target; false on Cancel.
    virtual bool RunLinkSheet(CString& link, CString& target);

private:
    void SetStatus(int row, const char* text);
    void SetBusy(bool busy);

    CVeltranoDoc* m_doc;
    std::vector<PageLink> m_rows;
    QTableWidget* m_list;
    QPushButton* m_verify;
    QPushButton* m_edit;
    QPushButton* m_close;
    QPushButton* m_cancelButton;
    bool m_cancel = false;
    bool m_busy = false;
};
