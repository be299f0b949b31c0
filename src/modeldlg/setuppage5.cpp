/*
 * Lets the user give each of four page events its own transition effect and duration. The controls
 * show one event at a time; OnEventChange loads its values, and the other two handlers write edits
 * straight back to that event's array slots, so switching events loses nothing. m_showing tells
 * the two apart: while it is true, changes come from the code and are not stored.
 */
#include "modeldlg/setuppage5.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "controls/numberedit.h"

// The list row is the stored number, "No effect" being 0, "Blend" 1 and "Random" 25, so inserting
// or reordering names would change the meaning of values already stored.
QStringList CSetupPage5::EffectNames()
{
    return {QStringLiteral("No effect"),
            QStringLiteral("Blend"),
            QStringLiteral("Box in"),
            QStringLiteral("Box out"),
            QStringLiteral("Circle in"),
            QStringLiteral("Circle out"),
            QStringLiteral("Wipe up"),
            QStringLiteral("Wipe down"),
            QStringLiteral("Wipe right"),
            QStringLiteral("Wipe left"),
            QStringLiteral("Vertical blinds"),
            QStringLiteral("Horizontal blinds"),
            QStringLiteral("Checkerboard across"),
            QStringLiteral("Checkerboard down"),
            QStringLiteral("Random dissolve"),
            QStringLiteral("Split vertical in"),
            QStringLiteral("Split vertical out"),
            QStringLiteral("Split horizontal in"),
            QStringLiteral("Split horizontal out"),
            QStringLiteral("Strips left down"),
            QStringLiteral("Strips left up"),
            QStringLiteral("Strips right down"),
            QStringLiteral("Strips right up"),
            QStringLiteral("Random bars horizontal"),
            QStringLiteral("Random bars vertical"),
            QStringLiteral("Random")};
}

CSetupPage5::CSetupPage5(QWidget* parent) : CPropertyPage(tr("Page Transitions"), parent)
{
    setObjectName(QStringLiteral("id_253"));
    m_event = new QComboBox(this);
    m_event->setObjectName(QStringLiteral("id_391"));
    m_event->addItems({tr("Page Enter"), tr("Page Exit"), tr("Site Enter"), tr("Site Exit")});
    m_effect = new QListWidget(this);
    m_effect->setObjectName(QStringLiteral("id_392"));
    m_effect->addItems(EffectNames());
    m_duration = new CNumberEdit(this);
    m_duration->setObjectName(QStringLiteral("id_393"));
    m_duration->SetArrowRange(0, 99);

    auto* durationRow = new QHBoxLayout;
    durationRow->addWidget(m_duration);
    durationRow->addWidget(new QLabel(tr("seconds."), this));
    durationRow->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(tr("Event:"), m_event);
    form->addRow(tr("Effect:"), m_effect);
    form->addRow(tr("Duration:"), durationRow);
    auto* note = new QLabel(tr("Notes:\nTransition effects do not work in preview mode. You need to publish your page "
                               "to view the effect.\n\nPage Transitions are only supported by Internet Explorer."),
                            this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(note);

    // Connected only after the controls are filled: adding items to the empty combo box selects
    // its first one, and OnEventChange would then use m_effect and m_duration before they are set.
    connect(m_event, &QComboBox::currentIndexChanged, this, &CSetupPage5::OnEventChange);
    connect(m_effect, &QListWidget::currentRowChanged, this, &CSetupPage5::OnEffectChange);
    connect(m_duration, &QSpinBox::valueChanged, this, &CSetupPage5::OnDurationChange);
}

void CSetupPage5::OnInitPage()
{
    m_showing = true;
    m_event->setCurrentIndex(0);
    // Called directly because setCurrentIndex sends no signal when the index is already 0, as it
    // is on first opening.
    OnEventChange();
}

void CSetupPage5::OnEventChange()
{
    const int event = m_event->currentIndex();
    if (event < 0 || event > 3)
        return;
    m_showing = true;
    const int effect = m_nEffect[event];
    // A value outside the list, such as 26, clears the selection. The stored number stays as it
    // is, since OnEffectChange ignores row -1.
    m_effect->setCurrentRow(effect >= 0 && effect < m_effect->count() ? effect : -1);
    m_duration->setValue(m_nDuration[event]);
    m_showing = false;
}

void CSetupPage5::OnEffectChange()
{
    const int event = m_event->currentIndex();
    const int effect = m_effect->currentRow();
    if (m_showing || event < 0 || effect < 0)
        return;
    m_nEffect[event] = effect;
    // Keeps the duration in step with the effect: "No effect" sets it to 0, and a real effect
    // raises 0 to 1 second. A duration of 5 survives a change from "Blend" to "Box in".
    if (effect == 0)
        m_nDuration[event] = 0;
    else if (m_nDuration[event] == 0)
        m_nDuration[event] = 1;
    // Keeps setValue from coming back through OnDurationChange as if the user had typed the
    // number.
    m_showing = true;
    m_duration->setValue(m_nDuration[event]);
    m_showing = false;
    SetModified();
}

void CSetupPage5::OnDurationChange()
{
    const int event = m_event->currentIndex();
    if (m_showing || event < 0)
        return;
    m_nDuration[event] = m_duration->value();
    SetModified();
}
