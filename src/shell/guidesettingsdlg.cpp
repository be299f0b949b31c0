/*
 * Builds the form for the grid, guide and page-lock settings and moves values between its fields
 * and a CAppSettings. LoadFrom fills the fields, the user edits them, and Apply copies them back
 * and writes them to the profile store. The OK button just ends the dialog as accepted, so Apply
 * is a separate call to make after that. The two colours travel through m_gridColorValue and
 * m_guideColorValue rather than being read from their boxes in Apply, so LoadFrom has to run
 * first: until then both are 0.
 */
#include "shell/guidesettingsdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/colorcombobox.h"
#include "controls/numberedit.h"
#include "platform/profile.h"
#include "shell/appsettings.h"

namespace {

// The id becomes the object name, so 1007 gives "id_1007", by which findChild can reach the box.
// An ampersand in the text marks the letter that works the box together with Alt.
QCheckBox* CheckBox(QWidget* parent, int id, const char* text)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QStringLiteral("id_%1").arg(id));
    return box;
}

// The arrows keep to [low, high]; the field keeps any stored or typed value.
CNumberEdit* SpinBox(QWidget* parent, int id, int low, int high)
{
    auto* spin = new CNumberEdit(parent);
    spin->setObjectName(QStringLiteral("id_%1").arg(id));
    spin->SetArrowRange(low, high);
    return spin;
}

// An ampersand in a label works through its buddy: Alt and the letter move the focus to that
// field. The field has to exist first, so the constructor builds the fields before their labels.
QLabel* Label(QWidget* parent, const char* text, QWidget* buddy)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

CGuideSettingsDlg::CGuideSettingsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_27241"));
    setWindowTitle(QStringLiteral("Guide Settings"));

    m_grid = CheckBox(this, 1007, "Show &Grid");
    m_gridColor = new CColorComboBox(this);
    m_gridColor->setObjectName(QStringLiteral("id_465"));
    m_gridColor->SetDefaultColor(RGB(0, 0, 0));
    m_cellOutlines = CheckBox(this, 258, "Show &Table Cell Outlines (if border = 0)");
    m_snap = CheckBox(this, 1008, "S&nap to Grid");
    m_fixedSize = CheckBox(this, 259, "Lock page size (no automatic size adjustment)");

    auto* spacing = new QGroupBox(QStringLiteral("Grid Spacing"), this);
    // The limits bind the arrows only; a lower value can still be typed and is raised in Apply.
    m_horzSpace = SpinBox(spacing, 27368, kMinGridSpace, 100);
    m_vertSpace = SpinBox(spacing, 27369, kMinGridSpace, 100);
    auto* spacingGrid = new QGridLayout(spacing);
    spacingGrid->addWidget(Label(spacing, "Hori&zontal:", m_horzSpace), 0, 0);
    spacingGrid->addWidget(m_horzSpace, 0, 1);
    spacingGrid->addWidget(Label(spacing, "&Vertical:", m_vertSpace), 1, 0);
    spacingGrid->addWidget(m_vertSpace, 1, 1);

    auto* guides = new QGroupBox(QStringLiteral("Layout Guides"), this);
    m_guideBorder = CheckBox(guides, 342, "Show Guide &Borders:");
    m_guideWidth = SpinBox(guides, 343, 0, 32767);
    m_guideHeight = SpinBox(guides, 344, 0, 32767);
    m_guideColor = new CColorComboBox(guides);
    m_guideColor->setObjectName(QStringLiteral("id_136"));
    m_guideColor->SetDefaultColor(CAppSettings::DefaultGuideColor());
    // These two labels are members because UpdateGuideControls greys them together with their
    // fields; the other labels are not needed again.
    m_widthLabel = Label(guides, "&Width:", m_guideWidth);
    m_heightLabel = Label(guides, "&Height:", m_guideHeight);
    auto* guideGrid = new QGridLayout(guides);
    guideGrid->addWidget(m_guideBorder, 0, 0, 1, 2);
    guideGrid->addWidget(m_widthLabel, 1, 0);
    guideGrid->addWidget(m_guideWidth, 1, 1);
    guideGrid->addWidget(m_heightLabel, 2, 0);
    guideGrid->addWidget(m_guideHeight, 2, 1);
    guideGrid->addWidget(Label(guides, "G&uide Color:", m_guideColor), 3, 0);
    guideGrid->addWidget(m_guideColor, 3, 1);

    // Built without a parent: the addLayout calls below hand it to left, left to top and top to
    // the dialog's own layout, which then places the widgets.
    auto* gridBox = new QGridLayout;
    gridBox->addWidget(m_grid, 0, 0, 1, 2);
    gridBox->addWidget(Label(this, "Grid &Color:", m_gridColor), 1, 0);
    gridBox->addWidget(m_gridColor, 1, 1);
    gridBox->addWidget(m_snap, 2, 0, 1, 2);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(gridBox);
    left->addWidget(spacing);
    left->addStretch(1);
    top->addLayout(left);
    top->addWidget(guides);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_cellOutlines);
    layout->addWidget(m_fixedSize);
    layout->addWidget(buttons);

    // This fires when LoadFrom changes the tick as well as on a click.
    connect(m_guideBorder, &QCheckBox::toggled, this, &CGuideSettingsDlg::UpdateGuideControls);
    // A chosen colour is kept at once.
    connect(m_gridColor, &QComboBox::activated, this, [this] { m_gridColorValue = m_gridColor->GetCurrentColor(); });
    connect(m_guideColor, &QComboBox::activated, this, [this] { m_guideColorValue = m_guideColor->GetCurrentColor(); });
    // A new check box starts unticked and has sent no signal yet, so this call greys width and
    // height from the start.
    UpdateGuideControls();
}

// Width and height can be edited only while the guide border is ticked. The guide colour stays
// enabled either way, and a greyed field keeps its value, which Apply still stores.
void CGuideSettingsDlg::UpdateGuideControls()
{
    const bool on = m_guideBorder->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_widthLabel), static_cast<QWidget*>(m_heightLabel),
                       static_cast<QWidget*>(m_guideWidth), static_cast<QWidget*>(m_guideHeight)})
        w->setEnabled(on);
}

void CGuideSettingsDlg::LoadFrom(const CAppSettings& s)
{
    m_horzSpace->setValue(s.m_nHorzSpace);
    m_vertSpace->setValue(s.m_nVertSpace);
    m_grid->setChecked(s.m_bGrid);
    m_cellOutlines->setChecked(s.m_bTableCellOutlines);
    m_guideBorder->setChecked(s.m_bShowGuideBorder);
    m_guideWidth->setValue(s.m_nGuideWidth);
    m_guideHeight->setValue(s.m_nGuideHeight);
    m_snap->setChecked(s.m_bSnapToGrid);
    // QComboBox sends activated for a user's choice, not for a selection made in code, so the
    // handlers set up in the constructor cannot be relied on here. Without these two lines Apply
    // could write back 0 or a colour from before this load.
    m_gridColorValue = s.m_crGridColor;
    m_guideColorValue = s.m_crGuideColor;
    m_gridColor->SetColor(s.m_crGridColor);
    m_guideColor->SetColor(s.m_crGuideColor);
    m_fixedSize->setChecked(s.m_bFixedPageSize);
    // setChecked sends toggled only when the tick changes; this call does not depend on that.
    UpdateGuideControls();
}

void CGuideSettingsDlg::Apply(CAppSettings& s, ProfileStore& store) const
{
    const char* section = kSettingsSection;
    // Each value goes into the settings first and is written from there, so both hold the same
    // number. The clamp matters because the field accepts typed values outside its arrow range: a
    // spacing of 2 is stored and written as 4.
    s.m_nHorzSpace = CAppSettings::ClampSpace(m_horzSpace->value());
    store.WriteProfileInt(section, "HorzSpace", s.m_nHorzSpace);
    s.m_nVertSpace = CAppSettings::ClampSpace(m_vertSpace->value());
    store.WriteProfileInt(section, "VertSpace", s.m_nVertSpace);
    s.m_bGrid = m_grid->isChecked();
    store.WriteProfileInt(section, "Grid", s.m_bGrid);
    s.m_bTableCellOutlines = m_cellOutlines->isChecked();
    store.WriteProfileInt(section, "TableCellOutlines", s.m_bTableCellOutlines);
    s.m_bShowGuideBorder = m_guideBorder->isChecked();
    store.WriteProfileInt(section, "ShowGuideBorder", s.m_bShowGuideBorder);
    s.m_bSnapToGrid = m_snap->isChecked();
    store.WriteProfileInt(section, "SnapToGrid", s.m_bSnapToGrid);
    // Unlike the spacings, the guide sizes are taken just as the fields give them.
    s.m_nGuideHeight = m_guideHeight->value();
    store.WriteProfileInt(section, "GuideHeight", s.m_nGuideHeight);
    s.m_nGuideWidth = m_guideWidth->value();
    store.WriteProfileInt(section, "GuideWidth", s.m_nGuideWidth);
    s.m_crGridColor = m_gridColorValue;
    // The store takes an int. A COLORREF built by RGB uses the low 24 bits, so white, 0xFFFFFF,
    // goes out as 16777215 and not as a negative number.
    store.WriteProfileInt(section, "GridColor", static_cast<int>(s.m_crGridColor));
    s.m_crGuideColor = m_guideColorValue;
    store.WriteProfileInt(section, "GuideColor", static_cast<int>(s.m_crGuideColor));
    s.m_bFixedPageSize = m_fixedSize->isChecked();
    store.WriteProfileInt(section, "FixedPageSize", s.m_bFixedPageSize);
}
