/*
 * Asks whether to insert rows or columns, how many, and on which side of the selection. DoModal
 * loads the three public members into the widgets and runs the dialog; accept writes them back, so
 * they change on OK and keep their values on Cancel. In between, a click on a kind goes to
 * OnColumns or OnRows, which reword the count label and the two side buttons.
 */
#include "canvasdlg/insertrowscolumnsdlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include <QDialogButtonBox>
#include "controls/numberedit.h"

CInsertRowsColumnsDlg::CInsertRowsColumnsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_241"));
    setWindowTitle(tr("Insert Rows or Columns"));

    auto* kind = new QGroupBox(tr("Insert"), this);
    // Each group box is the parent of its own pair of buttons, which keeps the kind and the side
    // two independent exclusive choices.
    m_columns = new QRadioButton(tr("&Columns"), kind);
    m_columns->setObjectName(QStringLiteral("columns"));
    m_rows = new QRadioButton(tr("&Rows"), kind);
    m_rows->setObjectName(QStringLiteral("rows"));
    auto* kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(m_columns);
    kindLayout->addWidget(m_rows);

    // The dialog's own texts until the user picks a kind.
    m_countLabel = new QLabel(tr("&Number of columns:"), this);
    m_countLabel->setObjectName(QStringLiteral("countLabel"));
    m_count = new CNumberEdit(this);
    m_count->setObjectName(QStringLiteral("count"));
    m_count->SetArrowRange(1, 100);
    // A grid layout sets no buddy by itself; without this the label's Alt shortcut would not reach
    // the number field.
    m_countLabel->setBuddy(m_count);

    auto* position = new QGroupBox(tr("Location"), this);
    m_before = new QRadioButton(tr("&Left of selection"), position);
    m_before->setObjectName(QStringLiteral("before"));
    m_after = new QRadioButton(tr("Righ&t selection"), position);
    m_after->setObjectName(QStringLiteral("after"));
    auto* positionLayout = new QVBoxLayout(position);
    positionLayout->addWidget(m_before);
    positionLayout->addWidget(m_after);

    auto* grid = new QGridLayout;
    grid->addWidget(kind, 0, 0, 2, 1);
    grid->addWidget(m_countLabel, 0, 1);
    grid->addWidget(m_count, 0, 2);
    grid->addWidget(position, 1, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancelButtons(this));

    // Bound to clicked, which setChecked does not emit, so the selection made in DoModal leaves
    // the constructor's texts in place.
    connect(m_columns, &QRadioButton::clicked, this, &CInsertRowsColumnsDlg::OnColumns);
    connect(m_rows, &QRadioButton::clicked, this, &CInsertRowsColumnsDlg::OnRows);
}

int CInsertRowsColumnsDlg::DoModal()
{
    (m_nKind == 1 ? m_rows : m_columns)->setChecked(true);
    m_count->setValue(m_nCount);
    (m_nPosition == 0 ? m_before : m_after)->setChecked(true);
    return exec();
}

void CInsertRowsColumnsDlg::accept()
{
    m_nKind = m_rows->isChecked() ? 1 : 0;
    m_nCount = m_count->value();
    // Rows with the first side button gives kind 1 and position 0, which means above the
    // selection.
    m_nPosition = m_before->isChecked() ? 0 : 1;
    QDialog::accept();
}

void CInsertRowsColumnsDlg::OnColumns()
{
    m_countLabel->setText(tr("&Number of Columns:"));
    m_before->setText(tr("&Left of selection"));
    m_after->setText(tr("Righ&t of selection"));
}

void CInsertRowsColumnsDlg::OnRows()
{
    // Just the wording changes; the checked side stays, so position 0 turns from left into above.
    m_countLabel->setText(tr("&Number of Rows:"));
    m_before->setText(tr("&Above selection"));
    m_after->setText(tr("&Below selection"));
}
