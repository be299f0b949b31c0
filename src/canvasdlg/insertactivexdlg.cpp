/*
 * Lets the user type a class id and hands it back in one normalized form. NormalizeClassId is the
 * single test of validity: UpdateOk runs it on each text change to enable OK, and accept runs it
 * again before storing the result. DoModal loads m_strClassId into the field, and only a
 * successful accept overwrites it.
 */
#include "canvasdlg/insertactivexdlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include "platform/cp1252.h"

CInsertActiveXDlg::CInsertActiveXDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_216"));
    setWindowTitle(tr("Insert ActiveX Control"));
    auto* prompt = new QLabel(tr("&Class ID:"), this);
    m_classId = new QLineEdit(this);
    m_classId->setObjectName(QStringLiteral("id_211"));
    m_classId->setPlaceholderText(QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    prompt->setBuddy(m_classId);
    m_path = new QLabel(tr("Controls are not hosted on this system: the page shows a placeholder and the "
                           "published page carries the object tag with this class id."),
                        this);
    m_path->setObjectName(QStringLiteral("id_212"));
    m_path->setWordWrap(true);

    QDialogButtonBox* buttons = MakeOkCancelButtons(this);
    m_ok = OkButton(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_classId);
    layout->addWidget(m_path);
    layout->addStretch(1);
    layout->addWidget(buttons);
    setMinimumWidth(420);

    connect(m_classId, &QLineEdit::textChanged, this, &CInsertActiveXDlg::UpdateOk);
    // Sets the first state by hand: setText with an unchanged text emits no textChanged, so an
    // empty class id in DoModal would not trigger it.
    UpdateOk();
}

CString CInsertActiveXDlg::NormalizeClassId(const QString& text)
{
    // Braces are optional in the input: " abcdef01-2345-6789-abcd-ef0123456789 " is trimmed,
    // wrapped in braces and returned as "{ABCDEF01-2345-6789-ABCD-EF0123456789}".
    QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('{')))
        trimmed = QLatin1Char('{') + trimmed + QLatin1Char('}');
    const QUuid id = QUuid::fromString(trimmed);
    if (id.isNull())
        return CString();
    return fromQString(id.toString(QUuid::WithBraces).toUpper());
}

int CInsertActiveXDlg::DoModal()
{
    m_classId->setText(displayText(m_strClassId));
    return exec();
}

void CInsertActiveXDlg::UpdateOk()
{
    m_ok->setEnabled(!NormalizeClassId(m_classId->text()).IsEmpty());
}

void CInsertActiveXDlg::accept()
{
    const CString id = NormalizeClassId(m_classId->text());
    // Returning without the base call keeps the dialog open.
    if (id.IsEmpty())
        return;
    m_strClassId = id;
    QDialog::accept();
}
