#include "objects/text/webbookmarkdlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "objects/text/webbookmark.h"
#include "objects/text/webtextdlg.h"
#include "platform/cp1252.h"

CWebBookmarkDlg::CWebBookmarkDlg(const CString& name, QPushButton* okButton, QWidget* parent)
    : QWidget(parent), m_ok(okButton)
{
    auto* form = new QFormLayout(this);
    m_name = new QLineEdit(toQString(name), this);
    m_name->setObjectName(QStringLiteral("id_142"));
    form->addRow(QStringLiteral("Bookmark name:"), m_name);
    connect(m_name, &QLineEdit::textChanged, this, &CWebBookmarkDlg::UpdateOk);
    UpdateOk();
}

CString CWebBookmarkDlg::Name() const { return fromQString(m_name->text()); }

void CWebBookmarkDlg::UpdateOk()
{
    if (m_ok)
        m_ok->setEnabled(!m_name->text().isEmpty());
}

void CWebBookmark::Properties()
{
    CTextObjectSheet sheet(QStringLiteral("Bookmark Properties"));
    auto* page = new CWebBookmarkDlg(m_strAnchorName, sheet.OkButton());
    sheet.AddPage(page, QStringLiteral("General"));
    if (sheet.exec() == QDialog::Accepted)
        ApplyName(page->Name());
}
