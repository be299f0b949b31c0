/*
 * Edits the colours and font flags of one style state, passed in and out through public fields.
 * The caller sets the fields, DoModal copies them into the controls, and the caller reads them
 * back after OK. The two colours are written to their fields as soon as the user picks them, the
 * three flags only in accept(). After Cancel the colour fields may therefore already differ, and
 * the caller must discard them.
 */
#include "modeldlg/formatstyledlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include "controls/colorcombobox.h"
#include "platform/syscolors.h"

#include <QDialogButtonBox>

CFormatStyleDlg::CFormatStyleDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_247"));
    setWindowTitle(tr("Format Style"));
    m_color = new CColorComboBox(this);
    m_color->setObjectName(QStringLiteral("id_147"));
    m_background = new CColorComboBox(this);
    m_background->setObjectName(QStringLiteral("id_148"));
    // Entry 0 stands for "no background"; the palette offers it as its
    // Automatic button.
    m_background->InsertColor(0, tr("Automatic"), GetSysColor(COLOR_BTNFACE));
    m_background->SetAutomaticColor(GetSysColor(COLOR_BTNFACE));
    m_bold = new QCheckBox(tr("Bold"), this);
    m_bold->setObjectName(QStringLiteral("id_143"));
    m_italic = new QCheckBox(tr("Italic"), this);
    m_italic->setObjectName(QStringLiteral("id_144"));
    m_underline = new QCheckBox(tr("Underline"), this);
    m_underline->setObjectName(QStringLiteral("id_145"));

    auto* form = new QFormLayout;
    form->addRow(tr("Color:"), m_color);
    form->addRow(tr("Background:"), m_background);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_bold);
    checks->addWidget(m_italic);
    checks->addWidget(m_underline);
    checks->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(checks);
    layout->addWidget(MakeOkCancelButtons(this));

    // activated fires only for a choice by the user, so filling the controls in InitDialog does
    // not write back, and a colour left alone keeps the exact value passed in.
    connect(m_color, &QComboBox::activated, this, [this] { m_crColor = m_color->GetColor(); });
    connect(m_background, &QComboBox::activated, this, [this](int index) {
        // Entry 0 has the button face as its colour, but the field must get the marker kNone, or
        // the style would be given a fixed grey background.
        m_crBackground = index == 0 ? kNone : m_background->GetColor();
    });
}

void CFormatStyleDlg::InitDialog()
{
    m_color->SetColor(m_crColor);
    // The reverse mapping: kNone is a marker and not a colour to look up, so its entry is selected
    // by position.
    if (m_crBackground == kNone)
        m_background->setCurrentIndex(0);
    else
        m_background->SetColor(m_crBackground);
    m_bold->setChecked(m_bBold);
    m_italic->setChecked(m_bItalic);
    m_underline->setChecked(m_bUnderline);
}

int CFormatStyleDlg::DoModal()
{
    InitDialog();
    return exec();
}

void CFormatStyleDlg::accept()
{
    // The flags are BOOL fields, so the bool from each check box is turned into TRUE or FALSE;
    // this has to happen before QDialog::accept() ends the dialog.
    m_bBold = m_bold->isChecked() ? TRUE : FALSE;
    m_bItalic = m_italic->isChecked() ? TRUE : FALSE;
    m_bUnderline = m_underline->isChecked() ? TRUE : FALSE;
    QDialog::accept();
}
