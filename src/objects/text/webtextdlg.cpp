/*
 * Edits a text object's background and its publishing as a GIF through a property page, with a
 * small extra dialog for the transparency colour. CWebText::Properties copies the object's fields
 * into a TextBackgroundValues, runs the sheet and writes the result back only on OK. Within the
 * page, m_work carries the colours and the inherit flag, while the picture path and the publish
 * choice live in their controls until Values() merges the two.
 */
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
#include <QVBoxLayout>

#include "controls/colorcombobox.h"
#include "model/veltranodoc.h"
#include "objects/text/webtext.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

// Returns an empty string when the user cancels, since Qt then gives a null file name; the Browse
// handler takes that as no choice and leaves the path alone.
CString ChooseWebPicture(QWidget* parent, const CString& current)
{
    const QString file = QFileDialog::getOpenFileName(
        parent, QString(), toQString(current),
        QStringLiteral("Web Images (*.gif *.jpg *.jpeg *.png *.bmp);;All Files (*)"));
    return fromQString(file);
}

CWebTextDlg::CWebTextDlg(const TextBackgroundValues& values, QWidget* parent)
    : CValuesPage(QStringLiteral("General"), values, parent), m_work(values)
{
    setObjectName(QStringLiteral("id_102"));
    auto* layout = new QVBoxLayout(this);
    auto* background = new QGroupBox(QStringLiteral("Background"), this);
    auto* form = new QFormLayout(background);
    m_color = new CColorComboBox(background);
    m_color->setObjectName(QStringLiteral("id_148"));
    form->addRow(QStringLiteral("&Color:"), m_color);
    auto* row = new QHBoxLayout;
    m_picture = new QLineEdit(background);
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
    m_advanced = new QPushButton(QStringLiteral("&Advanced..."), convert);
    m_advanced->setObjectName(QStringLiteral("id_502"));
    convertLayout->addWidget(m_publish);
    convertLayout->addWidget(m_advanced, 0, Qt::AlignLeft);
    layout->addWidget(convert);
    layout->addStretch();

    // The activated signal comes from a user's pick, not from the SetColor call in ShowValues, so
    // filling the page does not alter m_work. Picking the parent's colour means inheriting: with a
    // white parent, choosing white sets inherit to true, and choosing red sets it to false.
    connect(m_color, &QComboBox::activated, this, [this] {
        m_work.ownColor = m_color->GetColor();
        m_work.inherit = m_work.ownColor == m_work.parentColor;
        SetModified();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        const CString file = ChooseWebPicture(this, fromQString(m_picture->text()));
        if (!file.IsEmpty()) {
            m_picture->setText(displayText(file));
            SetModified();
        }
    });
    connect(m_publish, &QCheckBox::toggled, this, &CWebTextDlg::UpdateControls);
    connect(m_advanced, &QPushButton::clicked, this, &CWebTextDlg::OnAdvanced);
    ShowValues(values);
}

void CWebTextDlg::ShowValues(const TextBackgroundValues& values)
{
    // Taking over the whole struct keeps ownColor even when the combo shows the parent's colour,
    // so an inheriting text does not lose its own colour when the page is merely opened and
    // accepted.
    m_work = values;
    m_color->SetAutomaticColor(values.parentColor);
    m_color->SetColor(values.inherit ? values.parentColor : values.ownColor);
    m_picture->setText(displayText(values.picture));
    m_publish->setChecked(values.publishAsImage);
    // Called directly because setChecked emits toggled only when the state changes; an unchecked
    // box that stays unchecked would otherwise leave the Advanced button enabled.
    UpdateControls();
}

void CWebTextDlg::UpdateControls() { m_advanced->setEnabled(m_publish->isChecked()); }

void CWebTextDlg::OnAdvanced()
{
    CConvertImageSettingsDlg dialog(m_work.transparentColor, this);
    // The colour goes only into m_work here and reaches the text object when the whole sheet is
    // accepted.
    if (dialog.exec() == QDialog::Accepted)
        m_work.transparentColor = dialog.Color();
}

TextBackgroundValues CWebTextDlg::Values() const
{
    // Starting from m_work brings along the colours and the inherit flag, which the controls alone
    // cannot give back: the combo shows one colour, not both the own and the parent's.
    TextBackgroundValues v = m_work;
    v.picture = fromQString(m_picture->text());
    v.publishAsImage = m_publish->isChecked();
    return v;
}

// m_color starts as the colour passed in, so OK without a pick returns it unchanged.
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
    // The pick is stored at once, even if Cancel follows; OnAdvanced reads Color() only after the
    // dialog was accepted.
    connect(combo, &QComboBox::activated, this, [this, combo] { m_color = combo->GetColor(); });
}

// ------------------------------------------------------------ the sheet

void CWebText::Properties()
{
    // An in-place edit is ended before the fields are read and the sheet opens. Cancelling the
    // sheet does not bring that edit back.
    EndEditingIfActive();
    TextBackgroundValues values;
    values.inherit = m_bInheritBackColor;
    values.parentColor = GetParentBackColor();
    values.ownColor = m_crBackColor;
    values.picture = m_strBackgroundImage;
    values.transparentColor = m_crTransparentColor;
    values.publishAsImage = m_bPublishAsImage;
    CPropertySheet sheet(QStringLiteral("Text Properties"));
    auto* page = new CWebTextDlg(values);
    sheet.AddPage(page);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    // Read while the sheet is still alive, and copied so the steps below work on a plain value.
    const TextBackgroundValues result = page->m_values;
    // The setter compares the new path with the old one and reloads the picture only if they
    // differ, so the field must not be assigned beforehand.
    SetBackgroundImage(result.picture);
    m_bInheritBackColor = result.inherit;
    m_bPublishAsImage = result.publishAsImage;
    m_crTransparentColor = result.transparentColor;
    // Comes after the inherit flag and the other fields because SetBackColor already redraws the
    // views. The own colour is stored even when the text inherits, and drawing then ignores it.
    SetBackColor(result.ownColor);
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        // Taken last, so that one snapshot covers all the values set above. A text without a
        // document still takes the values but records nothing.
        m_pDocument->TakeSnapshot();
    }
}
