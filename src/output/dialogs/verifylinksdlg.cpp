/*
 * Keeps a table and m_rows in step: row i of one is always link i of the other, so an index from
 * either serves both. The constructor fills the two once, a check writes only the status column,
 * and an edit updates the document first, then the row. Checks run on the user-interface thread
 * and pump events as they go, which is why m_busy guards against re-entry and m_cancel carries the
 * Cancel click into the loop.
 */
#include "output/dialogs/verifylinksdlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/veltranodoc.h"
#include "modeldlg/linkdlg.h"
#include "net/httpclient.h"
#include "output/linkcheck.h"
#include "platform/cp1252.h"

CVerifyLinksDlg::CVerifyLinksDlg(CVeltranoDoc* doc, QWidget* parent) : CResizableDlg(parent), m_doc(doc)
{
    setWindowTitle("Verify Links");
    m_list = new QTableWidget(0, 3, this);
    m_list->setObjectName("id_336");
    m_list->setHorizontalHeaderLabels({"Object", "Link To", "Status"});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_verify = new QPushButton("&Verify Links", this);
    m_verify->setObjectName("id_338");
    m_edit = new QPushButton("&Edit...", this);
    m_edit->setObjectName("id_124");
    m_cancelButton = new QPushButton("Ca&ncel", this);
    m_cancelButton->setObjectName("cancelVerify");
    m_cancelButton->setEnabled(false);
    m_close = new QPushButton("&Close", this);
    m_close->setObjectName("id_1");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_verify);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(560, 320);
    // A size grip, and the first size as the smallest.
    InitResizing();

    connect(m_verify, &QPushButton::clicked, this, &CVerifyLinksDlg::OnVerifyLinks);
    connect(m_edit, &QPushButton::clicked, this, &CVerifyLinksDlg::OnEdit);
    connect(m_cancelButton, &QPushButton::clicked, this, &CVerifyLinksDlg::OnCancelVerify);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // The clicked cell's row and column are dropped, since OnEdit works on the current row, which
    // the double click has just set.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this] { OnEdit(); });

    m_rows = linkcheck::CollectLinks(doc);
    m_list->setRowCount(static_cast<int>(m_rows.size()));
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        m_list->setItem(i, 0, new QTableWidgetItem(displayText(m_rows[i].caption)));
        m_list->setItem(i, 1, new QTableWidgetItem(displayText(m_rows[i].link)));
        // Every cell needs an item from the start: SetStatus and OnEdit use item() without a null
        // test, and it returns null for an empty cell.
        m_list->setItem(i, 2, new QTableWidgetItem(linkcheck::kNotVerified));
    }
    m_list->resizeColumnsToContents();
    if (m_rows.empty())
        setWindowTitle("Verify Links - No Links Found");
}

void CVerifyLinksDlg::SetStatus(int row, const char* text)
{
    m_list->item(row, 2)->setText(QString::fromLatin1(text));
}

void CVerifyLinksDlg::SetBusy(bool busy)
{
    // Calls must come in pairs. Qt stacks override cursors, so a true without its false would
    // leave the wait cursor on for the whole application.
    m_busy = busy;
    m_verify->setEnabled(!busy);
    m_edit->setEnabled(!busy);
    m_close->setEnabled(!busy);
    m_cancelButton->setEnabled(busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CVerifyLinksDlg::OnVerifyLinks()
{
    // The events pumped below could otherwise start a second pass inside the first.
    if (m_busy)
        return;
    // Cleared for each run; a flag left from an earlier Cancel would end the loop before row 0.
    m_cancel = false;
    SetBusy(true);
    const linkcheck::Context context = linkcheck::ContextFor(m_doc);
    net::HttpClient client;
    // Keeps the window painted and the Cancel button live while a request waits.
    client.setIdleCallback([this] {
        QApplication::processEvents();
        return !m_cancel;
    });
    // Rows the loop does not reach keep the status they had. With five links and Cancel during the
    // third, rows 0 and 1 show their results, row 2 goes back to not verified, and rows 3 and 4
    // stay untouched.
    for (int i = 0; i < static_cast<int>(m_rows.size()) && !m_cancel; ++i) {
        SetStatus(i, linkcheck::kVerifying);
        // Paints the "verifying" text before CheckLink takes the thread; the same call after the
        // result also lets a Cancel click count before the next row.
        QApplication::processEvents();
        const CString result = linkcheck::CheckLink(m_rows[i].link, context, client);
        // A cancelled request says nothing about the link.
        SetStatus(i, m_cancel ? linkcheck::kNotVerified : result.c_str());
        QApplication::processEvents();
    }
    m_list->resizeColumnsToContents();
    SetBusy(false);
}

// Both arguments are in and out: they fill the sheet and change only on OK. Being virtual, this
// step can be replaced without touching OnEdit.
bool CVerifyLinksDlg::RunLinkSheet(CString& link, CString& target)
{
    CPropertySheet sheet(QStringLiteral("Edit Hyperlink"), this);
    auto* page = new CLinkDlg(&sheet);
    page->m_pDocument = m_doc;
    page->AddBookmarks(m_doc);
    if (m_doc)
        page->m_strBasePath = m_doc->GetPathName();
    page->m_bShowStyle = FALSE;
    page->m_strAddress = link;
    page->m_strTarget = target;
    sheet.AddPage(page);
    if (sheet.DoModal() != QDialog::Accepted)
        return false;
    // Read while the sheet, which is the page's parent, still exists; the page must not be used
    // after this function returns.
    link = page->m_strAddress;
    target = page->m_strTarget;
    return true;
}

void CVerifyLinksDlg::OnEdit()
{
    const int at = m_list->currentRow();
    // A current row of -1 means no row is chosen, as in an empty list.
    if (m_busy || at < 0 || at >= static_cast<int>(m_rows.size()))
        return;
    // Edited as a copy, so neither Cancel nor an edit that ApplyEdit turns down alters m_rows or
    // the table.
    PageLink edited = m_rows[static_cast<size_t>(at)];
    if (!RunLinkSheet(edited.link, edited.target))
        return;
    if (!linkcheck::ApplyEdit(m_doc, edited))
        return;
    m_rows[static_cast<size_t>(at)] = edited;
    m_list->item(at, 1)->setText(displayText(edited.link));
}
