#pragma once
// The two dialogs of the HTML import: "Import HTML Page" asks for a local
// file or a web address; "Import HTML" loads it in the offscreen engine,
// reads its elements and keeps the page objects made of them until the
// caller takes them.
#include <QDialog>
#include <QMessageBox>
#include <functional>
#include <memory>

#include "import/htmlimporter.h"
#include "platform/cstring.h"

class CHistoryComboBox;
class QLabel;
class QRadioButton;
class CLinkLabel;

namespace htmlimport {
class PageLoader;
}

class CImportPageDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CImportPageDlg(QWidget* parent = nullptr);

    void accept() override;

    CString m_strSource;
    int m_nRemote = 0;

private:
    void OnRemoteChanged();
    void OnBrowse();
    void OnFavorites();

    CHistoryComboBox* m_combo;
    QRadioButton* m_local;
    QRadioButton* m_remote;
    QLabel* m_label;
    CLinkLabel* m_browse;
};

class CImportHtmlDlg : public QDialog
{
    Q_OBJECT
public:
    CImportHtmlDlg(const CString& source, int remote, QWidget* parent = nullptr);
    ~CImportHtmlDlg() override;

    // What the import found; the objects stay here until taken.
    htmlimport::ImportResult& Result() { return m_result; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Run();
    void ShowMessageOnce(QMessageBox::Icon icon, const char* text);

    CString m_strSource;
    int m_nRemote;
    htmlimport::ImportResult m_result;
    std::unique_ptr<htmlimport::PageLoader> m_loader;
    bool m_started = false;
    bool m_messageShown = false;
};

// Runs both dialogs and, unless the first is cancelled or the source could
// not be read, fills the page that openPage opens.
void RunImportHtmlCommand(QWidget* parent, const std::function<class CVeltranoDoc*()>& openPage);
