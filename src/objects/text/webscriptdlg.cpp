/*
 * Lets the user edit a script's code and pick its language, working on copies so that the caller
 * decides what to keep. SetValues fills the controls before the dialog runs, and the getters are
 * read after it is accepted. Two fields remember the code as given and as the editor shows it,
 * which lets GetCode tell an untouched text from an edited one.
 */
#include "objects/text/webscriptdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/cp1252.h"

CWebScriptDlg::CWebScriptDlg(QWidget* parent) : CResizableDlg(parent)
{
    setObjectName(QStringLiteral("id_156"));
    setWindowTitle(QStringLiteral("Script Properties"));
    m_vbscript = new QRadioButton(QStringLiteral("VBScript"), this);
    m_vbscript->setObjectName(QStringLiteral("id_199"));
    m_javascript = new QRadioButton(QStringLiteral("JavaScript"), this);
    m_javascript->setObjectName(QStringLiteral("id_200"));
    // One button is checked from the start, so GetLanguage has a definite answer even before
    // SetValues.
    m_vbscript->setChecked(true);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("id_201"));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id_196"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("id_2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* language = new QHBoxLayout;
    language->addWidget(new QLabel(QStringLiteral("Language:"), this));
    language->addWidget(m_vbscript);
    language->addWidget(m_javascript);
    language->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(language);
    layout->addWidget(new QLabel(QStringLiteral("Script code:"), this));
    layout->addWidget(m_edit, 1);
    layout->addLayout(buttons);
    resize(620, 400);
    InitResizing();
}

void CWebScriptDlg::SetValues(const CString& code, int language)
{
    m_original = code;
    m_edit->setPlainText(displayText(code));
    // The text is read back from the editor because Qt normalises line breaks: "a\r\nb" comes back
    // as "a\nb". Comparing with the original instead would make untouched code look edited.
    m_shown = m_edit->toPlainText();
    (language == 1 ? m_javascript : m_vbscript)->setChecked(true);
}

CString CWebScriptDlg::GetCode() const
{
    const QString now = m_edit->toPlainText();
    // An untouched text comes back byte for byte; an edited one with CR LF.
    if (now == m_shown)
        return m_original;
    QString text = now;
    // The editor separates lines with a bare LF, so "a\nb" becomes "a\r\nb" without doubling any
    // CR.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return fromQString(text);
}

// Radio buttons with the same parent exclude each other, so testing one is enough.
int CWebScriptDlg::GetLanguage() const { return m_javascript->isChecked() ? 1 : 0; }
