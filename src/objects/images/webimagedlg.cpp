/*
 * Lets the user edit an image's file, size mode, alternate text and border, next to separate pages
 * for its link and events. Properties fills the three pages from the image, runs the sheet and,
 * after OK, passes all results to ApplyProperties in one call. ShowValues and Values mirror each
 * other, including the translation between the stored border colour 0 and the marker the colour
 * field uses.
 */
#include "objects/images/webimagedlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/numberedit.h"
#include "controls/colorcombobox.h"
#include "model/veltranodoc.h"
#include "modeldlg/eventsdlg.h"
#include "modeldlg/linkdlg.h"
#include "objects/images/picturecontrols.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {
// With all 32 bits set, this cannot equal an RGB colour, whose top byte is 0.
constexpr COLORREF kNoBorderColor = static_cast<COLORREF>(-1);
}

CWebImageDlg::CWebImageDlg(const ImageGeneralValues& values, QWidget* parent)
    : CValuesPage(tr("General"), values, parent), m_file(new QLineEdit(this)), m_size(new QButtonGroup(this)), m_alt(new QLineEdit(this)),
      m_border(new CNumberEdit(this)), m_color(new CColorComboBox(this))
{
    setObjectName("id_101");
    m_file->setObjectName("id_127");
    m_file->setMinimumWidth(260);
    QHBoxLayout* fileRow = PictureFileRow(this, m_file, "id_128");
    QGroupBox* sizeBox = PictureSizeBox(this, m_size);

    m_alt->setObjectName("id_166");
    m_border->setObjectName("id_167");
    // The member is declared as a QSpinBox, but the constructor creates a CNumberEdit, which is
    // what makes this cast valid.
    static_cast<CNumberEdit*>(m_border)->SetArrowRange(0, 100);
    m_color->setObjectName("id_149");
    // The image stores its default border colour as 0, which is also black;
    // the field shows the default as no colour, named "Default", the way the
    // other sheets show their automatic colour, and hands 0 back for it.
    m_color->InsertColor(0, tr("Default"), kNoBorderColor);
    m_color->SetAutomaticCaption(tr("Default"));
    m_color->SetAutomaticColor(kNoBorderColor);

    auto* form = new QFormLayout;
    form->addRow(tr("&Filename:"), fileRow);
    form->addRow(sizeBox);
    form->addRow(tr("&Alternate Text:"), m_alt);
    form->addRow(tr("&Border Thickness:"), m_border);
    form->addRow(tr("Border Co&lor:"), m_color);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    // This has to follow PictureSizeBox, because ShowValues uses the group's buttons 0 and 1
    // without a null check.
    ShowValues(values);
}

void CWebImageDlg::ShowValues(const ImageGeneralValues& values)
{
    m_file->setText(displayText(values.file));
    m_size->button(values.stretch ? 1 : 0)->setChecked(true);
    m_alt->setText(displayText(values.alt));
    m_border->setValue(values.border);
    m_color->SetColor(values.borderColor == 0 ? kNoBorderColor : values.borderColor);
}

ImageGeneralValues CWebImageDlg::Values() const
{
    ImageGeneralValues v;
    v.file = fromQString(m_file->text());
    v.stretch = m_size->checkedId() == 1 ? 1 : 0;
    v.alt = fromQString(m_alt->text());
    v.border = m_border->value();
    const COLORREF color = m_color->GetColor();
    // The reverse of ShowValues: the marker becomes 0 and other colours pass through. A 0 from the
    // field stays 0 and so shares its stored value with the default.
    v.borderColor = color == kNoBorderColor ? 0 : color;
    return v;
}

void CWebImage::Properties()
{
    CPropertySheet sheet(QStringLiteral("Image Properties"));
    auto* general = new CWebImageDlg(GetGeneralValues());
    auto* link = CLinkDlg::ForObject(m_pDocument, m_strLinkUrl, m_strLinkTarget);
    auto* events = new CEventsDlg;   // the image's events are the default offer
    events->m_pDocument = m_pDocument;
    events->m_events = m_events;
    sheet.AddPage(general);
    sheet.AddPage(link);
    sheet.AddPage(events);
    sheet.InitPages();
    // Nothing has been written to the image up to here, so Cancel needs no undoing; the pages hold
    // their own values.
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    ApplyProperties(general->m_values, link->m_strAddress, link->m_strTarget, events->m_events);
}
