#pragma once
// Page Properties, "Page Transitions": an effect and a duration for each of
// Page Enter, Page Exit, Site Enter and Site Exit.
#include <QStringList>

#include "modeldlg/propertysheet.h"

class QComboBox;
class QListWidget;
class CNumberEdit;

class CSetupPage5 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CSetupPage5(QWidget* parent = nullptr);

    // The effect names; the index is the stored effect value.
    static QStringList EffectNames();

    void OnInitPage() override;
    void OnEventChange();
    void OnEffectChange();
    void OnDurationChange();

    int m_nEffect[4] = {0, 0, 0, 0};
    int m_nDuration[4] = {0, 0, 0, 0};

private:
    QComboBox* m_event;
    QListWidget* m_effect;
    CNumberEdit* m_duration;
    bool m_showing = true;   // typed durations count only once the page shows its values
};
