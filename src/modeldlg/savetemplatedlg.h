#pragma once
// "Save As Template": lists the templates already saved and asks for the
// name to save under; choosing a listed one takes its name (saving then
// replaces that template).
#include <QDialog>

#include "platform/cstring.h"

class CVeltranoDoc;

class QLineEdit;
class QListWidget;
class QPushButton;

class CSaveTemplateDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CSaveTemplateDlg(QWidget* parent = nullptr);

    // Lists the templates of the templates folder (done by DoModal).
    void InitDialog();
    int DoModal();
    void accept() override;

    // The names (without ".kvt") of the template files in folder, sorted.
    static QStringList TemplateNames(const CString& folder);

    QListWidget* List() const { return m_list; }
    QLineEdit* NameField() const { return m_name; }

    // After OK: the name to save under, reduced to a bare file name.
    CString m_strName;

private:
    QListWidget* m_list;
    QLineEdit* m_name;
    QPushButton* m_ok;
};

// The Save as Template command (32918): asks for a name and writes the page
// as a template into the templates folder. The page itself is not changed.
// False on Cancel or when the template could not be written (the document's
// GetLastError says why).
bool RunSaveAsTemplate(CVeltranoDoc& doc, QWidget* parent);
