/*
 * Asks for an item count and a bullet style, with m_nItems and m_nStyle serving as both input and
 * result: DoModal copies them into the controls, and accept copies the controls back.
 */
#include "canvasdlg/insertbulletedlistdlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include <QDialogButtonBox>
#include "controls/numberedit.h"

CInsertBulletedListDlg::CInsertBulletedListDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_303"));
    setWindowTitle(tr("Insert Bulleted List"));
    m_items = new CNumberEdit(this);
    m_items->setObjectName(QStringLiteral("items"));
    m_items->SetArrowRange(1, 499);
    m_style = new QComboBox(this);
    m_style->setObjectName(QStringLiteral("style"));
    // The position in this list is the value of m_nStyle, from 0 for Circle to 8 for Custom Image,
    // so reordering the entries changes what a stored number means.
    m_style->addItems({tr("Circle"), tr("Disc"), tr("Square"), tr("Numbered"), tr("Lower Alpha"),
                       tr("Upper Alpha"), tr("Lower Roman"), tr("Upper Roman"), tr("Custom Image")});

    auto* form = new QFormLayout;
    form->addRow(tr("&Initial Number of Items:"), m_items);
    form->addRow(tr("Bullet &Style:"), m_style);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MakeOkCancelButtons(this));
}

int CInsertBulletedListDlg::DoModal()
{
    m_items->setValue(m_nItems);
    m_style->setCurrentIndex(m_nStyle);
    return exec();
}

// Cancel does not come through here, so both fields then keep their earlier values.
void CInsertBulletedListDlg::accept()
{
    m_nItems = m_items->value();
    m_nStyle = m_style->currentIndex();
    QDialog::accept();
}
