/*
 * Builds the two pages of a layer's property sheet and carries the user's choices back into the
 * layer. Each page is filled from its own copy of the layer values, and OnApply reads the widgets
 * back into the page's copies. Once the sheet is accepted, Properties merges them: title, opacity
 * and placement come from the first page, the picture's repeat and alignment and the layout values
 * from the second. The merged set goes to ApplyLayerValues in one call, so a sheet that is not
 * accepted never reaches that point.
 */
#include "objects/containers/weblayerdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/numberedit.h"
#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

// The position of an item in the list is the value stored for it, so the order of the items passed
// in must not change.
QComboBox* DropList(QWidget* parent, int id, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("id_%1").arg(id));
    combo->addItems(items);
    return combo;
}

QCheckBox* Check(QWidget* parent, int id, const char* text)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QStringLiteral("id_%1").arg(id));
    return box;
}

} // namespace

CWebLayerPage1::CWebLayerPage1(const LayerValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values)
{
    setObjectName(QStringLiteral("id_314"));
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("id_108"));
    m_opacity = new CNumberEdit(this);
    m_opacity->setObjectName(QStringLiteral("id_507"));
    // SetArrowRange is called through CNumberEdit while the member is a plain QSpinBox pointer;
    // the cast holds because the object was created as a CNumberEdit just above.
    static_cast<CNumberEdit*>(m_opacity)->SetArrowRange(0, 100);
    m_relLeft = Check(this, 511, "Relative &horizontal position");
    m_relTop = Check(this, 512, "Relative &vertical position");
    m_relWidth = Check(this, 514, "Relative horizontal &sizing");
    m_relHeight = Check(this, 513, "R&elative vertical sizing");
    m_right = new QLineEdit(this);
    m_right->setObjectName(QStringLiteral("id_515"));
    m_bottom = new QLineEdit(this);
    m_bottom->setObjectName(QStringLiteral("id_516"));

    auto* general = new QGroupBox(QStringLiteral("General"), this);
    auto* generalForm = new QFormLayout(general);
    generalForm->addRow(QStringLiteral("&Title:"), m_title);
    generalForm->addRow(QStringLiteral("&Opacity:"), m_opacity);
    auto* place = new QGroupBox(QStringLiteral("Location and size"), this);
    auto* placeForm = new QFormLayout(place);
    placeForm->addRow(m_relLeft);
    placeForm->addRow(m_relTop);
    placeForm->addRow(m_relWidth);
    placeForm->addRow(m_relHeight);
    placeForm->addRow(QStringLiteral("&Right:"), m_right);
    placeForm->addRow(new QLabel(QStringLiteral("(this will replace the 'left' attribute)"), place));
    placeForm->addRow(QStringLiteral("&Bottom:"), m_bottom);
    placeForm->addRow(new QLabel(QStringLiteral("(this will replace the 'top' attribute)"), place));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(place);
    layout->addStretch(1);
    // setChecked does not emit clicked, so ShowValues has to call UpdateOffsets itself.
    connect(m_relLeft, &QCheckBox::clicked, this, &CWebLayerPage1::UpdateOffsets);
    connect(m_relTop, &QCheckBox::clicked, this, &CWebLayerPage1::UpdateOffsets);
    ShowValues(values);
}

void CWebLayerPage1::ShowValues(const LayerValues& v)
{
    m_title->setText(displayText(v.title));
    m_opacity->setValue(v.opacity);
    m_relLeft->setChecked(v.relativeLeft != 0);
    m_relTop->setChecked(v.relativeTop != 0);
    m_relWidth->setChecked(v.relativeWidth != 0);
    m_relHeight->setChecked(v.relativeHeight != 0);
    m_right->setText(displayText(v.right));
    m_bottom->setText(displayText(v.bottom));
    UpdateOffsets();
}

// A relative left position greys the right offset, and a relative top position the bottom one.
// Only the enabling changes: the text stays in the field and Values still reads it, so an offset
// survives switching the relative position on and off.
void CWebLayerPage1::UpdateOffsets()
{
    m_right->setEnabled(!m_relLeft->isChecked());
    m_bottom->setEnabled(!m_relTop->isChecked());
}

void CWebLayerPage1::OnInitPage() { ShowValues(m_values); }

void CWebLayerPage1::OnApply() { m_values = Values(); }

LayerValues CWebLayerPage1::Values() const
{
    // Starts from the stored values so that the members this page does not show, such as the
    // picture's repeat and alignment, pass through unchanged.
    LayerValues v = m_values;
    v.title = fromQString(m_title->text());
    // The spin box keeps its range; a value typed past it was refused there.
    v.opacity = m_opacity->value();
    v.relativeLeft = m_relLeft->isChecked() ? 1 : 0;
    v.relativeTop = m_relTop->isChecked() ? 1 : 0;
    v.relativeWidth = m_relWidth->isChecked() ? 1 : 0;
    v.relativeHeight = m_relHeight->isChecked() ? 1 : 0;
    v.right = fromQString(m_right->text());
    v.bottom = fromQString(m_bottom->text());
    return v;
}

CWebLayerPage2::CWebLayerPage2(const FormValues& layout, const LayerValues& values, COLORREF pageColor,
                               QWidget* parent)
    : CWebFormPage2(layout, pageColor, parent), m_layer(values)
{
    setObjectName(QStringLiteral("id_312"));
    m_repeat = DropList(this, 505,
                        {QStringLiteral("Repeat in both directions"), QStringLiteral("Repeat in horizontal direction"),
                         QStringLiteral("Repeat in vertical direction"), QStringLiteral("Do not repeat")});
    m_horz = DropList(this, 2013, {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    m_vert = DropList(this, 2014, {QStringLiteral("Top"), QStringLiteral("Center"), QStringLiteral("Bottom")});
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Repeat:"), m_repeat);
    form->addRow(QStringLiteral("Hori&zontal Align:"), m_horz);
    form->addRow(QStringLiteral("&Vertical Align:"), m_vert);
    if (auto* column = qobject_cast<QVBoxLayout*>(QWidget::layout()))
        column->insertLayout(1, form);
    // A virtual call made while the base class is being constructed does not reach this override,
    // so the three lists are filled here, once they exist.
    OnInitPage();
}

void CWebLayerPage2::OnInitPage()
{
    CWebFormPage2::OnInitPage();
    // The stored numbers serve as list positions and may lie outside the list: a repeat of 7
    // becomes 3 and one of -1 becomes 0, where an unclamped index would leave nothing selected.
    m_repeat->setCurrentIndex(std::clamp(m_layer.backRepeat, 0, 3));
    m_horz->setCurrentIndex(std::clamp(m_layer.backPosX, 0, 2));
    m_vert->setCurrentIndex(std::clamp(m_layer.backPosY, 0, 2));
}

void CWebLayerPage2::OnApply()
{
    CWebFormPage2::OnApply();
    TakeBackground(m_layer);
}

// Writes only the three background members and leaves the rest of values alone, so it can be laid
// over another page's result.
void CWebLayerPage2::TakeBackground(LayerValues& values) const
{
    values.backRepeat = m_repeat->currentIndex();
    values.backPosX = m_horz->currentIndex();
    values.backPosY = m_vert->currentIndex();
}

void CWebLayer::Properties()
{
    const FormValues layoutValues = GetFormValues();
    const LayerValues values = GetLayerValues();
    CPropertySheet sheet(QStringLiteral("Layer Properties"));
    auto* general = new CWebLayerPage1(values);
    auto* layout = new CWebLayerPage2(layoutValues, values, m_pDocument ? m_pDocument->GetPageBackColor() : 0xFFFFFF);
    sheet.AddPage(general);
    sheet.AddPage(layout);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    // The first page's copy still holds the background choices the sheet was opened with, so the
    // second page's must be written over them before the result is applied.
    LayerValues result = general->m_values;
    layout->TakeBackground(result);
    ApplyLayerValues(layout->m_values, result);
}
