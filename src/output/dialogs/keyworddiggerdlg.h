#pragma once
// "Keyword Digger": sends a keyword to the suggestion service and lists the
// suggested terms with their search counts; the terms can be copied to the
// clipboard. One request at a time; the dialog stays painted while it runs.
#include <QDialog>
#include <QMessageBox>
#include <functional>
#include <memory>

#include "platform/cstring.h"

class CHistoryComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace net {
class HttpClient;
}

class CKeywordDiggerDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CKeywordDiggerDlg(QWidget* parent = nullptr);
    ~CKeywordDiggerDlg() override;

    // The service asked; by default the configured one.
    void SetServiceAddress(const CString& address) { m_service = address; }

    void OnGo();
    void OnDeleteAll();
    void OnCopyKeywords();

    QTableWidget* List() const { return m_list; }
    // Shows a message box captioned "Keyword Digger"; tests answer it.
    std::function<void(QMessageBox::Icon icon, const QString& text)> m_message;

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void SetBusy(bool busy);
    void AddRow(const CString& words, const CString& count);

    CString m_service;
    int m_busy = 0;
    CHistoryComboBox* m_combo;
    QLabel* m_hint;
    QTableWidget* m_list;
    QPushButton* m_go;
    QPushButton* m_deleteAll;
    QPushButton* m_copy;
    QPushButton* m_close;
};
