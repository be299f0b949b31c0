/*
 * Collects the measures of a new table in five number fields. The caller presets the public
 * members, or keeps their defaults, and calls DoModal, which copies them into the fields and runs
 * the dialog. On OK accept copies the fields back before closing; on Cancel the members keep the
 * values they had on entry.
 */
#include "canvasdlg/inserttabledlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include "controls/numberedit.h"

namespace {

// The parent owns the returned field, so nobody has to delete it.
CNumberEdit* MakeField(QWidget* parent, const char* name, int low, int high)
{
    auto* field = new CNumberEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->SetArrowRange(low, high);
    return field;
}

} // namespace

CInsertTableDlg::CInsertTableDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_240"));
    setWindowTitle(tr("Insert Table"));
    // The arrows stop at 1 for rows and columns, but reach 0 for border, padding and spacing,
    // where 0 means none.
    m_rows = MakeField(this, "rows", 1, 100);
    m_columns = MakeField(this, "columns", 1, 100);
    m_border = MakeField(this, "border", 0, 100);
    m_padding = MakeField(this, "padding", 0, 100);
    m_spacing = MakeField(this, "spacing", 0, 100);

    auto* form = new QFormLayout;
    form->addRow(tr("Number of &Rows:"), m_rows);
    form->addRow(tr("Number of &Columns:"), m_columns);
    form->addRow(tr("&Border Size:"), m_border);
    form->addRow(tr("Cell Pa&dding:"), m_padding);
    form->addRow(tr("Cell &Spacing:"), m_spacing);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MakeOkCancelButtons(this));
}

int CInsertTableDlg::DoModal()
{
    m_rows->setValue(m_nRows);
    m_columns->setValue(m_nColumns);
    m_border->setValue(m_nBorder);
    m_padding->setValue(m_nPadding);
    m_spacing->setValue(m_nSpacing);
    return exec();
}

void CInsertTableDlg::accept()
{
    m_nRows = m_rows->value();
    m_nColumns = m_columns->value();
    m_nBorder = m_border->value();
    m_nPadding = m_padding->value();
    m_nSpacing = m_spacing->value();
    QDialog::accept();
}
