#pragma once
// "Select Template": the templates of the templates folder as thumbnails of
// their pages; OK gives the chosen template's path.
#include <QDialog>

#include "platform/cstring.h"

class CThumbnailListCtrl;

class CSelectTemplateDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CSelectTemplateDlg(QWidget* parent = nullptr);

    // Renders a thumbnail of every template (done by DoModal).
    void InitDialog();
    int DoModal();
    void accept() override;

    CThumbnailListCtrl* List() const { return m_list; }

    // After OK: the chosen template's full path; empty when none was chosen.
    CString m_strPath;

private:
    CThumbnailListCtrl* m_list;
};

// Runs the dialog; the chosen template's path, or empty on Cancel or when
// nothing was chosen (New From Template, 32917).
CString RunSelectTemplateDialog(QWidget* parent);
