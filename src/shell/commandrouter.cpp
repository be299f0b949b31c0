/*
 * Keeps one entry per command id and passes both questions and commands through it. Update asks
 * the active target first, then the entry's rule, and puts the answer on the shared action.
 * Execute runs Update before anything else, then offers the command to the target and after that
 * to the registered handler. Entries come into being on first use, so actions, handlers and rules
 * may be set in any order.
 */
#include "shell/commandrouter.h"

#include <QAction>
#include <QMenu>

CCommandRouter::CCommandRouter(QObject* parent) : QObject(parent) {}

QString CCommandRouter::ObjectName(int id) { return QStringLiteral("id_%1").arg(id); }

CCommandRouter::Entry& CCommandRouter::EntryFor(int id)
{
    // Adding to a std::map leaves references to its other entries valid, so Update can hold an
    // entry while a rule creates new ones.
    Entry& entry = m_entries[id];
    if (!entry.action) {
        entry.action = new QAction(this);
        entry.action->setObjectName(ObjectName(id));
        entry.action->setEnabled(false);
        // Triggered through the router so that the enable rule is asked again
        // at the moment the command runs, not only when the menu opened.
        connect(entry.action, &QAction::triggered, this, [this, id] { Execute(id); });
    }
    return entry;
}

QAction* CCommandRouter::Action(int id) { return EntryFor(id).action; }

void CCommandRouter::SetHandler(int id, Handler handler) { EntryFor(id).handler = std::move(handler); }

void CCommandRouter::SetUpdateRule(int id, UpdateRule rule) { EntryFor(id).rule = std::move(rule); }

bool CCommandRouter::HasHandler(int id) const
{
    // Looks up without EntryFor, so that asking does not create an action.
    const auto it = m_entries.find(id);
    return it != m_entries.end() && it->second.handler;
}

void CCommandRouter::SetActiveTargetProvider(std::function<CCommandTarget*()> provider)
{
    m_targetProvider = std::move(provider);
}

CCommandTarget* CCommandRouter::ActiveTarget() const { return m_targetProvider ? m_targetProvider() : nullptr; }

CCmdUI CCommandRouter::Update(int id)
{
    Entry& entry = EntryFor(id);
    CCmdUI ui(id);
    CCommandTarget* target = ActiveTarget();
    if (target && target->OnUpdateCommand(ui)) {
        // the target's rule answered
    } else if (entry.rule) {
        entry.rule(ui);
    } else {
        // Without a rule a command is enabled exactly when something handles it.
        ui.Enable(static_cast<bool>(entry.handler));
    }
    QAction* action = entry.action;
    action->setEnabled(ui.m_enabled);
    if (ui.m_checkable) {
        // Qt flips a checkable action before it emits triggered; the Update in Execute sets the
        // mark back to the rule's answer before the handler runs.
        action->setCheckable(true);
        action->setChecked(ui.m_checked);
    }
    if (ui.m_hasText)
        action->setText(ui.m_text);
    return ui;
}

bool CCommandRouter::Execute(int id)
{
    const CCmdUI ui = Update(id);
    if (!ui.m_enabled)
        return false;
    CCommandTarget* target = ActiveTarget();
    bool handled = target && target->OnCommand(id);
    if (!handled) {
        // Copied: the handler may replace itself or the router's entries.
        const Handler handler = EntryFor(id).handler;
        if (handler) {
            handler();
            handled = true;
        }
    }
    if (handled) {
        Update(id);   // a toggle's check mark follows its new state at once
        emit commandExecuted(id);
    }
    return handled;
}

void CCommandRouter::UpdateAll()
{
    // A rule that calls UpdateAll itself returns here instead of recursing.
    if (m_updating)
        return;
    m_updating = true;
    // The ids are collected first, so entries that rules create during the pass wait for the next
    // one.
    std::vector<int> ids;
    ids.reserve(m_entries.size());
    for (const auto& [id, entry] : m_entries)
        ids.push_back(id);
    for (int id : ids)
        Update(id);
    m_updating = false;
}

int CCommandRouter::IdOf(const QAction* action) const
{
    for (const auto& [id, entry] : m_entries)
        if (entry.action == action)
            return id;
    // Zero means the action is not one of the router's; UpdateMenu then leaves it alone.
    return 0;
}

void CCommandRouter::UpdateMenu(QMenu* menu)
{
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (action->menu())
            UpdateMenu(action->menu());
        else if (const int id = IdOf(action))
            Update(id);
    }
}

void CCommandRouter::WatchMenu(QMenu* menu)
{
    // With the router as context object, the connection ends when either the router or the menu is
    // destroyed.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
}
