/*
 * Builds the roll-over sheet's "General" page and runs it beside the link page. The two pages each
 * edit a part of one RollOverValues: pictures and size mode here, address and target there.
 * Properties joins the parts after OK and hands the whole to ApplyValues, which decides whether
 * anything changed.
 */
#include "objects/images/webrolloverdlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "model/veltranodoc.h"
#include "modeldlg/linkdlg.h"
#include "objects/images/picturecontrols.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

CWebRollOverDlg::CWebRollOverDlg(const RollOverValues& values, QWidget* parent)
    : CValuesPage(tr("General"), values, parent), m_initial(new QLineEdit(this)), m_over(new QLineEdit(this)),
      m_size(new QButtonGroup(this))
{
    setObjectName("id_192");
    m_initial->setObjectName("id_263");
    m_over->setObjectName("id_129");

    auto* images = new QGroupBox(tr("Images"), this);
    auto* form = new QFormLayout(images);
    form->addRow(tr("&Initial Image:"), PictureFileRow(this, m_initial, "id_128"));
    form->addRow(tr("&Mouseover Image:"), PictureFileRow(this, m_over, "id_130"));
    QGroupBox* sizeBox = PictureSizeBox(this, m_size);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(images);
    layout->addWidget(sizeBox);
    layout->addStretch();
    // Must come after PictureSizeBox has set up the button group, because ShowValues looks up its
    // buttons by number.
    ShowValues(values);
}

void CWebRollOverDlg::ShowValues(const RollOverValues& values)
{
    m_initial->setText(displayText(values.initialImage));
    m_over->setText(displayText(values.overImage));
    // Any size mode other than 0 selects button 1.
    m_size->button(values.sizeMode ? 1 : 0)->setChecked(true);
}

RollOverValues CWebRollOverDlg::Values() const
{
    RollOverValues v = m_values;
    v.initialImage = fromQString(m_initial->text());
    v.overImage = fromQString(m_over->text());
    // With no button checked the group reports -1, which counts as mode 0.
    v.sizeMode = m_size->checkedId() == 1 ? 1 : 0;
    return v;
}

void CWebRollOver::Properties()
{
    CPropertySheet sheet(QStringLiteral("RollOver Image Properties"));
    auto* general = new CWebRollOverDlg(GetValues());
    auto* link = CLinkDlg::ForObject(m_pDocument, m_strLinkUrl, m_strLinkTarget);
    if (m_pDocument)
        link->AddBookmarks(m_pDocument);
    sheet.AddPage(general);
    sheet.AddPage(link);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    // These values still carry the link as it was when the sheet opened, so the link page's two
    // fields have to replace it before ApplyValues compares.
    RollOverValues values = general->m_values;
    values.linkUrl = link->m_strAddress;
    values.linkTarget = link->m_strTarget;
    ApplyValues(values);
}
