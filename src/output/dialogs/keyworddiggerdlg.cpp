/*
 * Asks a keyword service for suggestions and shows them in a table. OnGo drives the whole course:
 * it empties the table, disables the controls, updates the history, sends the request and turns
 * the answer into rows or a message. The request blocks OnGo while its idle callback pumps
 * messages, so events can still arrive; the disabled controls and m_busy keep them from starting a
 * second request or closing the dialog. Messages go out through m_message, which a caller may
 * replace.
 */
#include "output/dialogs/keyworddiggerdlg.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/historycombobox.h"
#include "model/utils.h"
#include "net/httpclient.h"
#include "output/keywordsuggest.h"
#include "platform/cp1252.h"

namespace {

constexpr const char* kReadyHint = "Type your main keyword(s) and click 'Go'";
constexpr const char* kBusyHint = "Searching Overture Please Stand By...";

} // namespace

// The configured address is read once, here; SetServiceAddress has to come before OnGo to affect
// that request.
CKeywordDiggerDlg::CKeywordDiggerDlg(QWidget* parent) : QDialog(parent), m_service(keywords::ServiceAddress())
{
    m_message = [this](QMessageBox::Icon icon, const QString& text) {
        QMessageBox box(icon, keywords::kCaption, text, QMessageBox::Ok, this);
        box.exec();
    };
    setWindowTitle(keywords::kCaption);
    m_combo = new CHistoryComboBox(this);
    m_combo->setObjectName("id_231");
    m_combo->setEditable(true);
    m_combo->setMinimumWidth(260);
    m_combo->LoadHistory("Keywords");
    m_hint = new QLabel(kReadyHint, this);
    m_hint->setObjectName("id_256");
    m_list = new QTableWidget(0, 3, this);
    m_list->setObjectName("id_1004");
    m_list->setHorizontalHeaderLabels({"SiNo.", "Words", "Count"});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_go = new QPushButton("&Go", this);
    m_go->setObjectName("id_1111");
    m_go->setDefault(true);
    m_deleteAll = new QPushButton("Delete &All", this);
    m_deleteAll->setObjectName("id_1002");
    m_copy = new QPushButton("&Copy keywords to your clipboard", this);
    m_copy->setObjectName("id_1003");
    m_close = new QPushButton("&Close", this);
    m_close->setObjectName("id_1");

    auto* top = new QHBoxLayout;
    top->addWidget(m_combo, 1);
    top->addWidget(m_go);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_deleteAll);
    buttons->addWidget(m_copy);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hint);
    layout->addLayout(top);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(460, 360);
    m_list->resizeColumnsToContents();

    connect(m_go, &QPushButton::clicked, this, &CKeywordDiggerDlg::OnGo);
    connect(m_deleteAll, &QPushButton::clicked, this, &CKeywordDiggerDlg::OnDeleteAll);
    connect(m_copy, &QPushButton::clicked, this, &CKeywordDiggerDlg::OnCopyKeywords);
    // QDialog::reject is virtual, so Close ends up in the override below, as Esc does, and the
    // busy check covers both.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

CKeywordDiggerDlg::~CKeywordDiggerDlg() = default;

void CKeywordDiggerDlg::paintEvent(QPaintEvent*)
{
    // The gradient fills the whole dialog and the child widgets paint themselves over it.
    QPainter painter(this);
    FillGradientLines(&painter, CRect(0, 0, width(), height()), 0xF5BE9E, 0xF9D9C3, TRUE);
}

void CKeywordDiggerDlg::reject()
{
    // No closing while a request runs.
    if (!m_busy)
        QDialog::reject();
}

void CKeywordDiggerDlg::SetBusy(bool busy)
{
    m_hint->setText(busy ? kBusyHint : kReadyHint);
    // The table is not in this list, so it can still be scrolled during a request.
    for (QWidget* w : std::initializer_list<QWidget*>{m_go, m_combo, m_deleteAll, m_copy, m_close})
        w->setEnabled(!busy);
    // Gets the new hint and the disabled controls painted before the blocking request starts.
    // Going back to ready needs no pumping, as the normal event loop soon runs again.
    if (busy)
        PumpMessages();
}

void CKeywordDiggerDlg::AddRow(const CString& words, const CString& count)
{
    const int row = m_list->rowCount();
    m_list->insertRow(row);
    // Row index 0 shows as 1. The numbers stay gapless because rows are only removed all at once.
    m_list->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    m_list->setItem(row, 1, new QTableWidgetItem(displayText(words)));
    m_list->setItem(row, 2, new QTableWidgetItem(displayText(count)));
}

void CKeywordDiggerDlg::OnGo()
{
    // The disabled button does not stop a direct call of this public method, so the flag is tested
    // too.
    if (m_busy)
        return;
    m_list->setRowCount(0);
    SetBusy(true);
    // Read before the history changes, so that nothing done to the combo box below can alter the
    // keyword sent.
    const CString keyword = fromQString(m_combo->currentText());
    // Holding Shift while starting the search clears the history instead of adding to it; the
    // request is sent in both cases.
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier)
        m_combo->ClearHistory();
    else
        m_combo->AddToHistory(keyword);
    const QUrl url(toQString(m_service));
    // Without a usable address the search ends with no message; the table is already empty and the
    // history already updated by then.
    if (m_service.IsEmpty() || !url.isValid() || url.host().isEmpty()) {
        SetBusy(false);
        return;
    }
    m_busy = 1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    net::HttpClient client;
    client.setTimeoutSeconds(30);
    // Events handled in here can reach OnGo and reject(), which is why both test m_busy.
    client.setIdleCallback([] {
        PumpMessages();
        return true;
    });
    const keywords::Answer answer = keywords::Request(m_service, keyword, client);
    // Restored before any message box opens, or the box would appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    m_busy = 0;
    if (!answer.reached) {
        m_message(QMessageBox::Critical, keywords::kServiceDown);
    } else if (answer.noSuggestions) {
        m_message(QMessageBox::Information, keywords::kNoSuggestions);
    } else {
        // An answer can carry both suggestions and an error; the rows are listed first, so they
        // are visible behind the error message.
        for (const keywords::Suggestion& s : answer.suggestions)
            AddRow(s.words, s.count);
        if (!answer.error.IsEmpty())
            m_message(QMessageBox::Critical, displayText(answer.error));
        m_list->resizeColumnsToContents();
    }
    SetBusy(false);
}

void CKeywordDiggerDlg::OnDeleteAll()
{
    m_list->setRowCount(0);
}

void CKeywordDiggerDlg::OnCopyKeywords()
{
    QString text;
    // AddRow fills every cell, so item(row, 1) is not null here. The terms "a" and "b" give
    // "a\r\nb\r\n".
    for (int row = 0; row < m_list->rowCount(); ++row)
        text += m_list->item(row, 1)->text() + "\r\n";
    QApplication::clipboard()->setText(text);
    m_message(QMessageBox::Information, "Keywords where successfully added to the clipboard");
}
