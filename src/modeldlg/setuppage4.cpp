/*
 * Edits an array of scrollbar colours through one combo box per role, with a preview that follows
 * each change. The role number ties everything together: it indexes m_crColors, m_combos and the
 * label table alike. A choice in a combo goes straight into m_crColors, without waiting for an
 * apply step. ShowColors works the other way, from the array to the combos and the preview.
 */
#include "modeldlg/setuppage4.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/colorcombobox.h"
#include "platform/syscolors.h"

CSetupPage4::CSetupPage4(QWidget* parent) : CPropertyPage(tr("Scrollbars"), parent)
{
    setObjectName(QStringLiteral("id_209"));
    // The array has no initialiser in the class, so it is filled here; an owner may replace the
    // values before OnInitPage shows them.
    SystemColors(m_crColors);
    struct Field { const char* id; const char* label; };
    // Rows stand in role order, because the loop below uses the role as the index: role 2 gives
    // "Highlight color:".
    static const Field kFields[CScrollbarPreview::RoleCount] = {
        {"id_317", "Tracker color:"}, {"id_139", "Shadow color:"}, {"id_316", "Highlight color:"},
        {"id_314", "Face color:"},    {"id_141", "Darkshadow color:"}, {"id_315", "Arrow color:"},
        {"id_140", "3D Light color:"},
    };
    auto* form = new QFormLayout;
    for (int role = 0; role < CScrollbarPreview::RoleCount; ++role) {
        m_combos[role] = new CColorComboBox(this);
        m_combos[role]->setObjectName(QLatin1String(kFields[role].id));
        form->addRow(tr(kFields[role].label), m_combos[role]);
        // activated fires on the user's choice, not when code sets the combo, so ShowColors does
        // not mark the page modified. The role is captured by value because the loop variable is
        // gone by then; m_preview, created further down, is read only when the lambda runs.
        connect(m_combos[role], &QComboBox::activated, this, [this, role] {
            m_crColors[role] = m_combos[role]->GetColor();
            m_preview->SetColors(m_crColors);
            SetModified();
        });
    }

    auto* group = new QGroupBox(tr("Preview"), this);
    group->setObjectName(QStringLiteral("id_286"));
    m_preview = new CScrollbarPreview(group);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_preview);
    auto* restore = new QPushButton(tr("&Restore Defaults"), this);
    restore->setObjectName(QStringLiteral("id_1221"));

    auto* restoreRow = new QHBoxLayout;
    restoreRow->addStretch(1);
    restoreRow->addWidget(restore);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(group);
    layout->addLayout(restoreRow);
    layout->addStretch(1);

    connect(restore, &QPushButton::clicked, this, &CSetupPage4::OnRestoreDefaults);
}

void CSetupPage4::SystemColors(COLORREF colors[CScrollbarPreview::RoleCount])
{
    colors[CScrollbarPreview::Track] = GetSysColor(COLOR_SCROLLBAR);
    colors[CScrollbarPreview::Shadow] = GetSysColor(COLOR_BTNSHADOW);
    colors[CScrollbarPreview::Highlight] = GetSysColor(COLOR_BTNHIGHLIGHT);
    colors[CScrollbarPreview::Face] = GetSysColor(COLOR_BTNFACE);
    colors[CScrollbarPreview::DarkShadow] = GetSysColor(COLOR_3DDKSHADOW);
    colors[CScrollbarPreview::Arrow] = GetSysColor(COLOR_BTNTEXT);
    // Takes the same system colour as Face, so these two roles start out equal.
    colors[CScrollbarPreview::Light3D] = GetSysColor(COLOR_BTNFACE);
}

void CSetupPage4::ShowColors()
{
    for (int role = 0; role < CScrollbarPreview::RoleCount; ++role)
        m_combos[role]->SetColor(m_crColors[role]);
    m_preview->SetColors(m_crColors);
}

void CSetupPage4::OnInitPage()
{
    ShowColors();
}

void CSetupPage4::OnRestoreDefaults()
{
    SystemColors(m_crColors);
    ShowColors();
    SetModified();
}
