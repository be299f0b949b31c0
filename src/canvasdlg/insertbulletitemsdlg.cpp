/*
 * Asks for a number of items and a side of the selection, and hands both back through public
 * members. The caller sets m_nItems and m_nPosition, calls DoModal and reads them again once it
 * returns QDialog::Accepted. The widgets are filled just before exec and copied back in accept
 * alone, so a cancelled run leaves both members as they were.
 */
#include "canvasdlg/insertbulletitemsdlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include <QDialogButtonBox>
#include "controls/numberedit.h"

CInsertBulletItemsDlg::CInsertBulletItemsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_306"));
    setWindowTitle(tr("Insert Bullet Item(s)"));
    m_items = new CNumberEdit(this);
    m_items->setObjectName(QStringLiteral("items"));
    m_items->SetArrowRange(1, 99);

    auto* position = new QGroupBox(tr("Position"), this);
    // Radio buttons that share a parent are exclusive, so checking one in DoModal clears the
    // other.
    m_above = new QRadioButton(tr("&Above Selection"), position);
    m_above->setObjectName(QStringLiteral("above"));
    m_below = new QRadioButton(tr("&Below Selection"), position);
    m_below->setObjectName(QStringLiteral("below"));
    auto* positionLayout = new QVBoxLayout(position);
    positionLayout->addWidget(m_above);
    positionLayout->addWidget(m_below);

    auto* form = new QFormLayout;
    form->addRow(tr("&Number of Items:"), m_items);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(position);
    layout->addWidget(MakeOkCancelButtons(this));
}

int CInsertBulletItemsDlg::DoModal()
{
    m_items->setValue(m_nItems);
    (m_nPosition == 0 ? m_above : m_below)->setChecked(true);
    return exec();
}

void CInsertBulletItemsDlg::accept()
{
    m_nItems = m_items->value();
    m_nPosition = m_above->isChecked() ? 0 : 1;
    QDialog::accept();
}
