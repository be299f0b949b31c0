#include "objects/images/webrolloverdlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/widgetutils.h"
#include "model/veltranodoc.h"
#include "modeldlg/linkdlg.h"
#include "objects/images/picturefile.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

// A path field with its ".." button, which fills the field from the picture dialog.
QHBoxLayout* pictureRow(CPropertyPage* owner, QLineEdit* field, const char* buttonId)
{
    auto* browse = new QPushButton("..", owner);
    browse->setObjectName(buttonId);
    FitBrowseButton(browse);
    QObject::connect(browse, &QPushButton::clicked, owner, [owner, field] {
        const CString chosen = ChoosePictureFile(owner, fromQString(field->text()));
        if (!chosen.IsEmpty()) {
            field->setText(toQString(chosen));
            owner->SetModified();
        }
    });
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(browse);
    return row;
}

} // namespace

CWebRollOverDlg::CWebRollOverDlg(const RollOverValues& values, QWidget* parent)
    : CPropertyPage(tr("General"), parent), m_values(values), m_initial(new QLineEdit(this)), m_over(new QLineEdit(this)),
      m_size(new QButtonGroup(this))
{
    setObjectName("id_192");
    m_initial->setObjectName("id_263");
    m_over->setObjectName("id_129");

    auto* images = new QGroupBox(tr("Images"), this);
    auto* form = new QFormLayout(images);
    form->addRow(tr("&Initial Image:"), pictureRow(this, m_initial, "id_128"));
    form->addRow(tr("&Mouseover Image:"), pictureRow(this, m_over, "id_130"));

    auto* original = new QRadioButton(tr("Use original image size"), this);
    auto* fit = new QRadioButton(tr("Fit to layout rectangle"), this);
    original->setObjectName("id_164");
    fit->setObjectName("id_165");
    m_size->addButton(original, 0);
    m_size->addButton(fit, 1);
    auto* sizeBox = new QGroupBox(tr("Size"), this);
    auto* sizeLayout = new QVBoxLayout(sizeBox);
    sizeLayout->addWidget(original);
    sizeLayout->addWidget(fit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(images);
    layout->addWidget(sizeBox);
    layout->addStretch();
    ShowValues(values);
}

void CWebRollOverDlg::ShowValues(const RollOverValues& values)
{
    m_initial->setText(toQString(values.initialImage));
    m_over->setText(toQString(values.overImage));
    m_size->button(values.sizeMode ? 1 : 0)->setChecked(true);
}

void CWebRollOverDlg::OnInitPage() { ShowValues(m_values); }

void CWebRollOverDlg::OnApply() { m_values = Values(); }

RollOverValues CWebRollOverDlg::Values() const
{
    RollOverValues v = m_values;
    v.initialImage = fromQString(m_initial->text());
    v.overImage = fromQString(m_over->text());
    v.sizeMode = m_size->checkedId() == 1 ? 1 : 0;
    return v;
}

void CWebRollOver::Properties()
{
    CPropertySheet sheet(QStringLiteral("RollOver Image Properties"));
    auto* general = new CWebRollOverDlg(GetValues());
    auto* link = new CLinkDlg;
    link->m_pDocument = m_pDocument;
    link->m_strBasePath = m_pDocument ? m_pDocument->GetPathName() : CString();
    link->m_bShowStyle = FALSE;
    if (m_pDocument)
        link->AddBookmarks(m_pDocument);
    link->m_strAddress = m_strLinkUrl;
    link->m_strTarget = m_strLinkTarget;
    sheet.AddPage(general);
    sheet.AddPage(link);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    RollOverValues values = general->m_values;
    values.linkUrl = link->m_strAddress;
    values.linkTarget = link->m_strTarget;
    ApplyValues(values);
}
