/*
 * Builds the button row on Qt's standard box and wires it to the dialog's accept and reject, so a
 * dialog that overrides accept can store its values or refuse to close.
 */
#include "canvasdlg/dialogbuttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog, const QString& okText)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("id_1"));
    ok->setDefault(true);
    // An empty okText keeps the standard label.
    if (!okText.isEmpty())
        ok->setText(okText);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id_2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QPushButton* OkButton(QDialogButtonBox* buttons)
{
    return buttons->button(QDialogButtonBox::Ok);
}
