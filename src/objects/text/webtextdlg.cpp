#include "objects/text/webtextdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/colorcombobox.h"
#include "model/veltranodoc.h"
#include "objects/text/webtext.h"
#include "platform/cp1252.h"

CTextObjectSheet::CTextObjectSheet(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("id_1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id_2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CTextObjectSheet::AddPage(QWidget* page, const QString& title) { m_tabs->addTab(page, title); }

CString ChooseWebPicture(QWidget* parent, const CString& current)
{
    const QString file = QFileDialog::getOpenFileName(
        parent, QString(), toQString(current),
        QStringLiteral("Web Images (*.gif *.jpg *.jpeg *.png *.bmp);;All Files (*)"));
    return fromQString(file);
}

CWebTextDlg::CWebTextDlg(const TextBackgroundValues& values, QWidget* parent) : QWidget(parent), m_values(values)
{
    auto* layout = new QVBoxLayout(this);
    auto* background = new QGroupBox(QStringLiteral("Background"), this);
    auto* form = new QFormLayout(background);
    m_color = new CColorComboBox(background);
    m_color->setObjectName(QStringLiteral("id_148"));
    m_color->SetAutomaticColor(values.parentColor);
    m_color->SetColor(values.inherit ? values.parentColor : values.ownColor);
    form->addRow(QStringLiteral("&Color:"), m_color);
    auto* row = new QHBoxLayout;
    m_picture = new QLineEdit(toQString(values.picture), background);
    m_picture->setObjectName(QStringLiteral("id_182"));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), background);
    browse->setObjectName(QStringLiteral("id_128"));
    row->addWidget(m_picture);
    row->addWidget(browse);
    form->addRow(QStringLiteral("&Image:"), row);
    layout->addWidget(background);

    auto* convert = new QGroupBox(QStringLiteral("Convert to image"), this);
    auto* convertLayout = new QVBoxLayout(convert);
    m_publish = new QCheckBox(
        QStringLiteral("Publish this text as an image (the text will be converted to a .GIF image)"), convert);
    m_publish->setObjectName(QStringLiteral("id_500"));
    m_publish->setChecked(values.publishAsImage);
    m_advanced = new QPushButton(QStringLiteral("&Advanced..."), convert);
    m_advanced->setObjectName(QStringLiteral("id_502"));
    convertLayout->addWidget(m_publish);
    convertLayout->addWidget(m_advanced, 0, Qt::AlignLeft);
    layout->addWidget(convert);
    layout->addStretch();

    connect(m_color, &QComboBox::activated, this, [this] {
        m_values.ownColor = m_color->GetColor();
        m_values.inherit = m_values.ownColor == m_values.parentColor;
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        const CString file = ChooseWebPicture(this, fromQString(m_picture->text()));
        if (!file.IsEmpty())
            m_picture->setText(toQString(file));
    });
    connect(m_publish, &QCheckBox::toggled, this, &CWebTextDlg::UpdateControls);
    connect(m_advanced, &QPushButton::clicked, this, &CWebTextDlg::OnAdvanced);
    UpdateControls();
}

void CWebTextDlg::UpdateControls() { m_advanced->setEnabled(m_publish->isChecked()); }

void CWebTextDlg::OnAdvanced()
{
    CConvertImageSettingsDlg dialog(m_values.transparentColor, this);
    if (dialog.exec() == QDialog::Accepted)
        m_values.transparentColor = dialog.Color();
}

TextBackgroundValues CWebTextDlg::Values() const
{
    TextBackgroundValues v = m_values;
    v.picture = fromQString(m_picture->text());
    v.publishAsImage = m_publish->isChecked();
    return v;
}

CConvertImageSettingsDlg::CConvertImageSettingsDlg(COLORREF color, QWidget* parent)
    : QDialog(parent), m_color(color)
{
    setWindowTitle(QStringLiteral("Convert to Image - Advanced Settings"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* combo = new CColorComboBox(this);
    combo->setObjectName(QStringLiteral("id_503"));
    combo->SetColor(color);
    form->addRow(QStringLiteral("&Transparency color:"), combo);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("id_1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id_2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(combo, &QComboBox::activated, this, [this, combo] { m_color = combo->GetColor(); });
}

// ------------------------------------------------------------ the sheet

void CWebText::Properties()
{
    EndEditingIfActive();
    TextBackgroundValues values;
    values.inherit = m_bInheritBackColor;
    values.parentColor = GetParentBackColor();
    values.ownColor = m_crBackColor;
    values.picture = m_strBackgroundImage;
    values.transparentColor = m_crTransparentColor;
    values.publishAsImage = m_bPublishAsImage;
    CTextObjectSheet sheet(QStringLiteral("Text Properties"));
    auto* page = new CWebTextDlg(values);
    sheet.AddPage(page, QStringLiteral("General"));
    if (sheet.exec() != QDialog::Accepted)
        return;
    const TextBackgroundValues result = page->Values();
    SetBackgroundImage(result.picture);
    m_bInheritBackColor = result.inherit;
    m_bPublishAsImage = result.publishAsImage;
    m_crTransparentColor = result.transparentColor;
    SetBackColor(result.ownColor);
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}
