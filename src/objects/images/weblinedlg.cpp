/*
 * Builds the line sheet's page, moves values between its controls and LineValues, and runs the
 * sheet for CWebLine. ShowValues fills the controls and Values reads them back; after OK,
 * Properties compares the page's m_values with what was shown and passes them to ApplyLineValues
 * only when they differ.
 */
#include "objects/images/weblinedlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/colorcombobox.h"
#include "shell/shellui.h"

CLineHeightSpin::CLineHeightSpin(QWidget* parent) : QSpinBox(parent)
{
    setRange(1, 99999);
}

// A typed 250 stepped down once gives 249, which the clamp brings to 100, so one click returns to
// the arrows' range.
void CLineHeightSpin::stepBy(int steps)
{
    setValue(std::clamp(value() + steps, 1, CWebLine::kMaxHeight));
}

QAbstractSpinBox::StepEnabled CLineHeightSpin::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < CWebLine::kMaxHeight)
        enabled |= StepUpEnabled;
    if (value() > 1)
        enabled |= StepDownEnabled;
    return enabled;
}

CWebLineDlg::CWebLineDlg(const LineValues& values, QWidget* parent)
    : CValuesPage(tr("General"), values, parent), m_solid(new QCheckBox(tr("Solid line (no shading)"), this)),
      m_colorLabel(new QLabel(tr("Color:"), this)), m_color(new CColorComboBox(this)),
      m_height(new CLineHeightSpin(this))
{
    setObjectName("id_125");
    m_solid->setObjectName("id_159");
    m_colorLabel->setObjectName("id_162");
    m_colorLabel->setBuddy(m_color);
    m_color->setObjectName("id_147");
    m_height->setObjectName("id_160");
    connect(m_solid, &QCheckBox::toggled, this, [this] {
        UpdateColorState();
        SetModified();
    });
    // The combo box's activated signal comes from a user's choice only, while toggled and
    // valueChanged also fire when code sets a value. ShowValues therefore clears the modified
    // state as its last step.
    connect(m_color, &QComboBox::activated, this, [this] { SetModified(); });
    connect(m_height, &QSpinBox::valueChanged, this, [this] { SetModified(); });

    auto* colorBox = new QGroupBox(tr("Line Color"), this);
    auto* colorLayout = new QGridLayout(colorBox);
    colorLayout->addWidget(m_solid, 0, 0, 1, 2);
    colorLayout->addWidget(m_colorLabel, 1, 0);
    colorLayout->addWidget(m_color, 1, 1);
    auto* sizeBox = new QGroupBox(tr("Line Size"), this);
    auto* sizeLayout = new QGridLayout(sizeBox);
    sizeLayout->addWidget(new QLabel(tr("Height:"), sizeBox), 0, 0);
    sizeLayout->addWidget(m_height, 0, 1);
    sizeLayout->addWidget(new QLabel(tr("Pixels"), sizeBox), 0, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(colorBox);
    layout->addWidget(sizeBox);
    layout->addStretch();
    ShowValues(values);
}

void CWebLineDlg::ShowValues(const LineValues& values)
{
    m_solid->setChecked(values.solid != 0);
    m_color->SetColor(values.color);
    m_height->setValue(values.height);
    // Called directly because toggled stays silent when the box already has the wanted state.
    UpdateColorState();
    SetModified(false);
}

void CWebLineDlg::UpdateColorState()
{
    const bool solid = m_solid->isChecked();
    m_color->setEnabled(solid);
    m_colorLabel->setEnabled(solid);
}

LineValues CWebLineDlg::Values() const
{
    const COLORREF color = m_color->GetColor();
    // A colour of -1 becomes 0, black. The colour is read even while its box is disabled, so an
    // unshaded setting is not needed to keep it.
    return {color == static_cast<COLORREF>(-1) ? 0 : color, m_height->value(), m_solid->isChecked() ? 1 : 0};
}

void CWebLine::Properties()
{
    CPropertySheet sheet(QStringLiteral("Line Properties"));
    // Holds the rectangle's height, not the stored one: a stored 250 shows as 100 and must not be
    // overwritten by an untouched 100.
    const LineValues shown = GetLineValues();
    auto* general = new CWebLineDlg(shown);
    sheet.AddPage(general);
    sheet.InitPages();
    // An OK that changed nothing leaves the stored height as it is.
    if (ShellUi().Exec(&sheet) == QDialog::Accepted && !(general->m_values == shown))
        ApplyLineValues(general->m_values);
}
