/*
 * Edits a bookmark's anchor name on a one-page sheet: the page starts from the object's name,
 * OnApply copies the field into m_strName, and Properties passes that copy to ApplyName only after
 * the sheet is accepted, so cancelling leaves the bookmark as it was.
 */
#include "objects/text/webbookmarkdlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "objects/text/webbookmark.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

CWebBookmarkDlg::CWebBookmarkDlg(const CString& name, QPushButton* okButton, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_strName(name), m_ok(okButton)
{
    setObjectName(QStringLiteral("id_196"));
    auto* form = new QFormLayout(this);
    m_name = new QLineEdit(displayText(name), this);
    m_name->setObjectName(QStringLiteral("id_142"));
    form->addRow(QStringLiteral("Bookmark name:"), m_name);
    connect(m_name, &QLineEdit::textChanged, this, &CWebBookmarkDlg::UpdateOk);
    // The field was filled before textChanged was connected, so the button's first state has to be
    // set by hand; an empty initial name starts with OK disabled.
    UpdateOk();
}

void CWebBookmarkDlg::OnInitPage()
{
    m_name->setText(displayText(m_strName));
    UpdateOk();
}

void CWebBookmarkDlg::OnApply() { m_strName = Name(); }

CString CWebBookmarkDlg::Name() const { return fromQString(m_name->text()); }

void CWebBookmarkDlg::UpdateOk()
{
    if (m_ok)
        m_ok->setEnabled(!m_name->text().isEmpty());
}

void CWebBookmark::Properties()
{
    CPropertySheet sheet(QStringLiteral("Bookmark Properties"));
    auto* page = new CWebBookmarkDlg(m_strAnchorName, sheet.OkButton());
    sheet.AddPage(page);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        ApplyName(page->m_strName);
}
