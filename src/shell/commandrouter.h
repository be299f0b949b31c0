#pragma once
// The command router: every command id has one QAction (object name
// "id_<n>") shared by menus, tool bars and shortcuts. A command runs the
// handler of the first target that takes it: the active command target (the
// active page view, when it offers one) before the handlers registered here.
// Enable, check and text rules run before a menu opens and when the program
// is idle; a command without a handler is disabled.
#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QAction;
class QMenu;

// What an update rule may change on its command.
class CCmdUI
{
public:
    explicit CCmdUI(int id) : m_nID(id) {}
    void Enable(bool enable = true) { m_enabled = enable; }
    void SetCheck(bool check = true) { SetCheckState(check ? 1 : 0); }
    // 0 clear, 1 checked, 2 mixed (a selection that has the format only in
    // part); an action has no mixed look and shows mixed as clear.
    void SetCheckState(int state) { m_checkable = true; m_checkState = state; m_checked = state == 1; }
    void SetText(const QString& text) { m_text = text; m_hasText = true; }

    int m_nID;
    bool m_enabled = true;
    bool m_checkable = false;
    bool m_checked = false;
    int m_checkState = 0;
    bool m_hasText = false;
    QString m_text;
};

// A target that may take commands ahead of the router's own handlers.
class CCommandTarget
{
public:
    virtual ~CCommandTarget() = default;
    // True when the target handles the command (then it ran it).
    virtual bool OnCommand(int id) = 0;
    // True when the target has a rule for the command (then ui holds its answer).
    virtual bool OnUpdateCommand(CCmdUI& ui) = 0;
};

class CCommandRouter : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<void(CCmdUI&)>;

    explicit CCommandRouter(QObject* parent = nullptr);

    // The command's action, created on first use with the object name "id_<n>".
    QAction* Action(int id);
    bool HasAction(int id) const { return m_entries.count(id) != 0; }
    static QString ObjectName(int id);

    void SetHandler(int id, Handler handler);
    void SetUpdateRule(int id, UpdateRule rule);
    bool HasHandler(int id) const;

    // The target asked first (the active page view); may return null.
    void SetActiveTargetProvider(std::function<CCommandTarget*()> provider);

    // Runs the command; false when nothing handled it or it is disabled now.
    bool Execute(int id);
    // The rule's answer for one command, applied to its action.
    CCmdUI Update(int id);
    // Every command's rule; the idle pass.
    void UpdateAll();
    // The rules of the commands in a menu and its sub-menus (before it opens).
    void UpdateMenu(QMenu* menu);
    // Runs UpdateMenu whenever the menu is about to show.
    void WatchMenu(QMenu* menu);

    int IdOf(const QAction* action) const;

signals:
    // After a command ran: the idle pass follows soon.
    void commandExecuted(int id);

private:
    struct Entry
    {
        QAction* action = nullptr;
        Handler handler;
        UpdateRule rule;
    };
    Entry& EntryFor(int id);
    CCommandTarget* ActiveTarget() const;

    std::map<int, Entry> m_entries;
    std::function<CCommandTarget*()> m_targetProvider;
    bool m_updating = false;
};
