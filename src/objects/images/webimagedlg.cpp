#include "objects/images/webimagedlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/colorcombobox.h"
#include "model/veltranodoc.h"
#include "objects/images/sheetsupport.h"
#include "platform/cp1252.h"

CWebImageDlg::CWebImageDlg(const ImageGeneralValues& values, QWidget* parent)
    : QWidget(parent), m_file(new QLineEdit(this)), m_size(new QButtonGroup(this)), m_alt(new QLineEdit(this)),
      m_border(new QSpinBox(this)), m_color(new CColorComboBox(this))
{
    m_file->setObjectName("id_127");
    m_file->setText(toQString(values.file));
    auto* browse = new QPushButton("..", this);
    browse->setObjectName("id_128");
    connect(browse, &QPushButton::clicked, this, &CWebImageDlg::OnBrowse);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file);
    fileRow->addWidget(browse);

    auto* original = new QRadioButton(tr("Use original image size"), this);
    auto* fit = new QRadioButton(tr("Fit to layout rectangle"), this);
    original->setObjectName("id_164");
    fit->setObjectName("id_165");
    m_size->addButton(original, 0);
    m_size->addButton(fit, 1);
    (values.stretch ? fit : original)->setChecked(true);
    auto* sizeBox = new QGroupBox(tr("Size"), this);
    auto* sizeLayout = new QVBoxLayout(sizeBox);
    sizeLayout->addWidget(original);
    sizeLayout->addWidget(fit);

    m_alt->setObjectName("id_166");
    m_alt->setText(toQString(values.alt));
    m_border->setObjectName("id_167");
    m_border->setRange(0, 100);
    m_border->setValue(values.border);
    m_color->setObjectName("id_149");
    m_color->InsertColor(0, tr("Default"), 0);
    m_color->SetColor(values.borderColor);

    auto* form = new QFormLayout;
    form->addRow(tr("&Filename:"), fileRow);
    form->addRow(sizeBox);
    form->addRow(tr("&Alternate Text:"), m_alt);
    form->addRow(tr("&Border Thickness:"), m_border);
    form->addRow(tr("Border Co&lor:"), m_color);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
}

ImageGeneralValues CWebImageDlg::Values() const
{
    ImageGeneralValues v;
    v.file = fromQString(m_file->text());
    v.stretch = m_size->checkedId() == 1 ? 1 : 0;
    v.alt = fromQString(m_alt->text());
    v.border = m_border->value();
    const COLORREF color = m_color->GetColor();
    v.borderColor = color == static_cast<COLORREF>(-1) ? 0 : color;
    return v;
}

void CWebImageDlg::OnBrowse()
{
    const CString chosen = ChoosePictureFile(this, fromQString(m_file->text()));
    if (!chosen.IsEmpty())
        m_file->setText(toQString(chosen));
}

void CWebImage::Properties()
{
    CObjectSheet sheet(QStringLiteral("Image Properties"));
    auto* general = new CWebImageDlg(GetGeneralValues());
    sheet.AddPage({QStringLiteral("General"), general, {}});
    CString url = m_strLinkUrl, target = m_strLinkTarget;
    CEventArray events = m_events;
    const CString base = m_pDocument ? m_pDocument->GetPathName() : CString();
    sheet.AddPage(MakeLinkPage({m_pDocument, base, false, false, &url, &target}));
    sheet.AddPage(MakeEventsPage({m_pDocument, 5003, &events}));
    if (sheet.exec() != QDialog::Accepted)
        return;
    sheet.CommitPages();
    ApplyProperties(general->Values(), url, target, events);
}
