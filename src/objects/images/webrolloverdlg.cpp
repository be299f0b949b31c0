#include "objects/images/webrolloverdlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/veltranodoc.h"
#include "objects/images/sheetsupport.h"
#include "platform/cp1252.h"

namespace {

// A path field with its ".." button, which fills the field from the picture dialog.
QHBoxLayout* pictureRow(QWidget* owner, QLineEdit* field, const char* buttonId)
{
    auto* browse = new QPushButton("..", owner);
    browse->setObjectName(buttonId);
    QObject::connect(browse, &QPushButton::clicked, owner, [owner, field] {
        const CString chosen = ChoosePictureFile(owner, fromQString(field->text()));
        if (!chosen.IsEmpty())
            field->setText(toQString(chosen));
    });
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(browse);
    return row;
}

} // namespace

CWebRollOverDlg::CWebRollOverDlg(const RollOverValues& values, QWidget* parent)
    : QWidget(parent), m_values(values), m_initial(new QLineEdit(this)), m_over(new QLineEdit(this)),
      m_size(new QButtonGroup(this))
{
    m_initial->setObjectName("id_263");
    m_initial->setText(toQString(values.initialImage));
    m_over->setObjectName("id_129");
    m_over->setText(toQString(values.overImage));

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
    (values.sizeMode ? fit : original)->setChecked(true);
    auto* sizeBox = new QGroupBox(tr("Size"), this);
    auto* sizeLayout = new QVBoxLayout(sizeBox);
    sizeLayout->addWidget(original);
    sizeLayout->addWidget(fit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(images);
    layout->addWidget(sizeBox);
    layout->addStretch();
}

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
    CObjectSheet sheet(QStringLiteral("RollOver Image Properties"));
    auto* general = new CWebRollOverDlg(GetValues());
    sheet.AddPage({QStringLiteral("General"), general, {}});
    CString url = m_strLinkUrl, target = m_strLinkTarget;
    const CString base = m_pDocument ? m_pDocument->GetPathName() : CString();
    sheet.AddPage(MakeLinkPage({m_pDocument, base, false, true, &url, &target}));
    if (sheet.exec() != QDialog::Accepted)
        return;
    sheet.CommitPages();
    RollOverValues values = general->Values();
    values.linkUrl = url;
    values.linkTarget = target;
    ApplyValues(values);
}
