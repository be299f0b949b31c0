/*
 * Moves three texts between CString members and Qt editors. OnInitPage fills the editors from the
 * members and OnApply copies them back, converting the string type each way. Between those calls
 * the typed text lives only in the editors.
 */
#include "modeldlg/setuppage3.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/cp1252.h"

CSetupPage3::CSetupPage3(QWidget* parent) : CPropertyPage(tr("Meta Tags"), parent)
{
    setObjectName(QStringLiteral("id_149"));
    m_keywords = new QLineEdit(this);
    m_keywords->setObjectName(QStringLiteral("id_231"));
    m_author = new QLineEdit(this);
    m_author->setObjectName(QStringLiteral("id_232"));
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("id_234"));
    // Tab moves the focus on instead of typing a tab character into the description.
    m_description->setTabChangesFocus(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Keywords:"), this));
    layout->addWidget(m_keywords);
    layout->addWidget(new QLabel(tr("(Seperated by Commas)"), this));
    layout->addWidget(new QLabel(tr("Author:"), this));
    layout->addWidget(m_author);
    layout->addWidget(new QLabel(tr("Page Description: (25 words or less)"), this));
    layout->addWidget(m_description, 1);
}

void CSetupPage3::OnInitPage()
{
    m_keywords->setText(displayText(m_strKeywords));
    m_author->setText(displayText(m_strAuthor));
    // The page keeps Windows line ends; the editor works with bare line feeds.
    m_description->setPlainText(displayText(m_strDescription).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CSetupPage3::OnApply()
{
    m_strKeywords = fromQString(m_keywords->text());
    m_strAuthor = fromQString(m_author->text());
    // toPlainText separates lines with a bare line feed, so "a\nb" is stored as "a\r\nb", the form
    // OnInitPage turns back.
    m_strDescription = fromQString(m_description->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}
