// The Customize form's side of the frame: which command buttons each bar
// shows, and the form's life.
#include <QAction>
#include <algorithm>
#include <QStringList>
#include <QToolBar>

#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/customizedlg.h"
#include "shell/documenttabs.h"
#include "shell/mainframe.h"

// Lets the user choose which buttons a bar shows by storing only the exceptions: m_defaultButtons
// keeps each bar's full original order and m_hiddenButtons the ids taken away.
// RecordDefaultButtons must run once the bars are filled and before anything is hidden. After
// that, every change edits the hidden set and calls ApplyButtonSet, which makes the bar match.
// SaveButtonState and RestoreButtonState carry the hidden sets as text.
const std::vector<int>& CMainFrame::CustomizableBars()
{
    static const std::vector<int> bars = {cmd::BarStandard, cmd::BarHtml,  cmd::BarAlign,  cmd::BarAdvanced,
                                          cmd::BarTable,    cmd::BarImage, cmd::BarPayPal, cmd::BarForm,
                                          cmd::BarFormat,   cmd::BarExtra, cmd::BarLinks};
    return bars;
}

void CMainFrame::OnCustomize()
{
    // One form is kept and brought to the front if it is already open. It deletes itself on
    // closing, so m_customize has to read null after that for this test to make a new one.
    if (!m_customize) {
        m_customize = new CCustomizeDlg(*this);
        m_customize->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_customize, &QDialog::finished, this, &CMainFrame::OnCustomizeClosed);
        // Both signals lead to the same slot, so the selection is unlocked even if the form is
        // destroyed without finishing. Running it twice does no harm.
        connect(m_customize, &QObject::destroyed, this, &CMainFrame::OnCustomizeClosed);
    }
    m_mdi->SetSelectionLocked(true);
    m_customize->show();
    m_customize->raise();
    m_customize->activateWindow();
}

void CMainFrame::OnCustomizeClosed()
{
    if (m_mdi)
        m_mdi->SetSelectionLocked(false);
}

CCustomizeDlg* CMainFrame::CustomizeDialog() const { return m_customize; }

bool CMainFrame::IsCustomizing() const { return m_customize && m_customize->isVisible(); }

int CMainFrame::ButtonId(const QAction* action) const
{
    // Plain buttons are router actions; the format fields' actions carry their id.
    const int id = m_router->IdOf(action);
    return id ? id : action->data().toInt();
}

void CMainFrame::RecordDefaultButtons()
{
    for (const auto& [barId, bar] : m_bars) {
        const QList<QAction*> actions = bar->actions();
        // Separators are recorded too, because ApplyButtonSet needs them to rebuild the groups.
        m_defaultButtons[barId].assign(actions.begin(), actions.end());
    }
}

// Reads the recorded defaults and not the bar itself, so hidden buttons are still listed and can
// be brought back. An unknown bar gives an empty list.
std::vector<int> CMainFrame::BarButtons(int barId) const
{
    std::vector<int> ids;
    const auto it = m_defaultButtons.find(barId);
    if (it != m_defaultButtons.end())
        for (const QAction* action : it->second)
            if (!action->isSeparator())
                ids.push_back(ButtonId(action));
    return ids;
}

bool CMainFrame::IsButtonShown(int barId, int id) const
{
    const auto it = m_hiddenButtons.find(barId);
    return it == m_hiddenButtons.end() || it->second.count(id) == 0;
}

void CMainFrame::SetButtonShown(int barId, int id, bool shown)
{
    // Ids that do not belong to the bar are refused, so the hidden set cannot collect entries that
    // no button answers to.
    const std::vector<int> known = BarButtons(barId);
    if (std::find(known.begin(), known.end(), id) == known.end())
        return;
    if (shown)
        m_hiddenButtons[barId].erase(id);
    else
        m_hiddenButtons[barId].insert(id);
    ApplyButtonSet(barId);
}

void CMainFrame::ResetBarButtons(int barId)
{
    m_hiddenButtons.erase(barId);
    ApplyButtonSet(barId);
}

void CMainFrame::ApplyButtonSet(int barId)
{
    QToolBar* bar = ToolBar(barId);
    const auto it = m_defaultButtons.find(barId);
    if (!bar || it == m_defaultButtons.end())
        return;
    const std::vector<QAction*>& defaults = it->second;
    const size_t count = defaults.size();

    // A separator stays only between two shown buttons.
    std::vector<bool> wanted(count);
    for (size_t i = 0; i < count; ++i)
        wanted[i] = !defaults[i]->isSeparator() && IsButtonShown(barId, ButtonId(defaults[i]));
    // With A | B | C and B hidden, the first separator finds no shown button before the next
    // separator and goes, while the second has A before it and C after it and stays. The result is
    // A | C with a single separator.
    bool buttonBefore = false;
    for (size_t i = 0; i < count; ++i) {
        if (!defaults[i]->isSeparator()) {
            buttonBefore = buttonBefore || wanted[i];
            continue;
        }
        bool buttonAfter = false;
        for (size_t j = i + 1; j < count && !defaults[j]->isSeparator(); ++j)
            buttonAfter = buttonAfter || wanted[j];
        wanted[i] = buttonBefore && buttonAfter;
    }

    // Only the bar's own buttons move; anything added to the bar later stays.
    for (size_t i = 0; i < count; ++i) {
        QAction* action = defaults[i];
        const bool present = bar->actions().contains(action);
        if (present && !wanted[i]) {
            bar->removeAction(action);
        } else if (!present && wanted[i]) {
            // The action goes in front of the nearest later default that is on the bar, or at the
            // end when there is none. Working from left to right keeps the order: with B and C
            // missing from A B C D, B goes before D, then C goes before D.
            QAction* before = nullptr;
            for (size_t j = i + 1; j < count && !before; ++j)
                if (bar->actions().contains(defaults[j]))
                    before = defaults[j];
            bar->insertAction(before, action);
            // The toolbar makes a new button when an action is inserted, so the button's extra
            // setup has to be applied again.
            DecorateButton(bar, action);
        }
    }
}

QString CMainFrame::SaveButtonState() const
{
    QStringList bars;
    // Bar 10 without buttons 3 and 7 is written as "10:3,7", and bars are parted by semicolons.
    // Bars with nothing hidden are left out.
    for (const auto& [barId, hidden] : m_hiddenButtons) {
        if (hidden.empty())
            continue;
        QStringList ids;
        for (int id : hidden)
            ids << QString::number(id);
        bars << QStringLiteral("%1:%2").arg(barId).arg(ids.join(QLatin1Char(',')));
    }
    return bars.join(QLatin1Char(';'));
}

void CMainFrame::RestoreButtonState(const QString& state)
{
    // Collects the bars with hidden buttons before the change as well as those named in the text.
    // Without the first group, a button hidden now but not in the new state would stay off its
    // bar.
    std::set<int> touched;
    for (const auto& [barId, hidden] : m_hiddenButtons)
        touched.insert(barId);
    m_hiddenButtons.clear();
    // Ids that are not (or no longer) buttons of the bar are dropped.
    for (const QString& entry : state.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int barId = entry.section(QLatin1Char(':'), 0, 0).toInt();
        const std::vector<int> known = BarButtons(barId);
        for (const QString& text : entry.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int id = text.toInt();
            if (std::find(known.begin(), known.end(), id) != known.end())
                m_hiddenButtons[barId].insert(id);
        }
        touched.insert(barId);
    }
    for (int barId : touched)
        ApplyButtonSet(barId);
    if (m_customize)
        m_customize->Refresh();
}
