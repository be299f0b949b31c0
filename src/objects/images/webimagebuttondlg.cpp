/*
 * Builds the page that edits an image button's name, file and size mode, and runs the sheet around
 * it. Values travel from GetButtonValues into the controls and, after OK, from the page's m_values
 * to ApplyButtonValues.
 */
#include "objects/images/webimagebuttondlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "objects/images/picturecontrols.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

CWebImageButtonDlg::CWebImageButtonDlg(const ImageButtonValues& values, QWidget* parent)
    : CValuesPage(tr("General"), values, parent), m_name(new QLineEdit(this)), m_file(new QLineEdit(this)), m_size(new QButtonGroup(this))
{
    setObjectName("id_198");
    m_name->setObjectName("id_142");
    m_file->setObjectName("id_285");
    QHBoxLayout* fileRow = PictureFileRow(this, m_file, "id_128");
    QGroupBox* sizeBox = PictureSizeBox(this, m_size);

    auto* form = new QFormLayout;
    form->addRow(tr("&Name:"), m_name);
    form->addRow(tr("&Image:"), fileRow);
    form->addRow(sizeBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    ShowValues(values);
}

void CWebImageButtonDlg::ShowValues(const ImageButtonValues& values)
{
    m_name->setText(displayText(values.name));
    m_file->setText(displayText(values.file));
    // Any stretch other than 0 selects button 1, so a stored 2 would be read back as 1.
    m_size->button(values.stretch ? 1 : 0)->setChecked(true);
}

ImageButtonValues CWebImageButtonDlg::Values() const
{
    // QButtonGroup gives -1 when nothing is checked, which becomes 0 here.
    return {fromQString(m_name->text()), fromQString(m_file->text()), m_size->checkedId() == 1 ? 1 : 0};
}

void CWebImageButton::Properties()
{
    CPropertySheet sheet(QStringLiteral("Image Button Properties"));
    auto* general = new CWebImageButtonDlg(GetButtonValues());
    sheet.AddPage(general);
    sheet.InitPages();
    // Cancel skips the call, so the button keeps its values. The page is read while the sheet
    // still exists.
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        ApplyButtonValues(general->m_values);
}
