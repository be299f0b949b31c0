/*
 * Checks the route a command id takes through CCommandRouter: the active target is offered it
 * first, and only an id the target refuses goes on to the handler set on the router. The same ids
 * also appear as QActions, whose enabled, checked and text state comes from update rules. Those
 * rules run on UpdateAll, around Execute and when a watched menu is about to open.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "shell/commandrouter.h"

namespace {

class Target : public CCommandTarget
{
public:
    // Returning false hands the id on, which is how command 8 gets past an active target to the
    // router's own handler.
    bool OnCommand(int id) override
    {
        if (id != 7)
            return false;
        ++ran;
        return true;
    }
    bool OnUpdateCommand(CCmdUI& ui) override
    {
        if (ui.m_nID != 7)
            return false;
        // The id counts as claimed even when it is disabled here, so the handler the router holds
        // for 7 cannot enable the action again.
        ui.Enable(enabled);
        return true;
    }
    int ran = 0;
    bool enabled = true;
};

TEST(Router, CommandsWithoutHandlersAreDisabled)
{
    CCommandRouter router;
    QAction* insert = router.Action(5003);
    EXPECT_EQ(insert->objectName(), QStringLiteral("id_5003"));
    router.UpdateAll();
    EXPECT_FALSE(insert->isEnabled());
    EXPECT_FALSE(router.Execute(5003));

    int ran = 0;
    router.SetHandler(5003, [&] { ++ran; });
    router.UpdateAll();
    EXPECT_TRUE(insert->isEnabled());
    insert->trigger();
    EXPECT_EQ(ran, 1);
}

TEST(Router, RulesEnableCheckAndRename)
{
    CCommandRouter router;
    bool on = false;
    bool allowed = false;
    int ran = 0;
    router.SetHandler(1, [&] { on = !on; ++ran; });
    // The rule captures on and allowed by reference, so later changes to them count the next time
    // it runs, without setting it again.
    router.SetUpdateRule(1, [&](CCmdUI& ui) {
        ui.Enable(allowed);
        ui.SetCheck(on);
        ui.SetText(on ? QStringLiteral("Un&lock") : QStringLiteral("&Lock"));
    });
    // A disabled command does not run, even when triggered directly.
    EXPECT_FALSE(router.Execute(1));
    EXPECT_EQ(ran, 0);
    allowed = true;
    // The handler turns on to true, and the rule has to run after it, or the action would still be
    // unchecked and read "&Lock".
    EXPECT_TRUE(router.Execute(1));
    QAction* action = router.Action(1);
    EXPECT_TRUE(action->isCheckable());
    EXPECT_TRUE(action->isChecked());   // the check follows the new state at once
    EXPECT_EQ(action->text(), QStringLiteral("Un&lock"));
}

TEST(Router, ActiveTargetComesFirst)
{
    CCommandRouter router;
    Target target;
    // Null means no target, so the first Execute lands on the router's handler. Changing this
    // pointer reroutes the next command without telling the router.
    CCommandTarget* active = nullptr;
    router.SetActiveTargetProvider([&] { return active; });
    int frameRan = 0;
    router.SetHandler(7, [&] { ++frameRan; });

    EXPECT_TRUE(router.Execute(7));
    EXPECT_EQ(frameRan, 1);
    active = &target;
    EXPECT_TRUE(router.Execute(7));
    EXPECT_EQ(target.ran, 1);
    EXPECT_EQ(frameRan, 1);
    target.enabled = false;
    router.UpdateAll();
    EXPECT_FALSE(router.Action(7)->isEnabled());
    // A command the target does not know still reaches the frame.
    router.SetHandler(8, [&] { ++frameRan; });
    EXPECT_TRUE(router.Execute(8));
    EXPECT_EQ(frameRan, 2);
}

TEST(Router, RulesRunBeforeAMenuOpens)
{
    CCommandRouter router;
    QMenu menu;
    QMenu* sub = menu.addMenu(QStringLiteral("Sub"));
    sub->addAction(router.Action(2));
    menu.addAction(router.Action(3));
    router.WatchMenu(&menu);
    bool enabled = false;
    router.SetHandler(2, [] {});
    router.SetHandler(3, [] {});
    router.SetUpdateRule(2, [&](CCmdUI& ui) { ui.Enable(enabled); });
    router.SetUpdateRule(3, [&](CCmdUI& ui) { ui.Enable(!enabled); });
    router.UpdateAll();
    EXPECT_FALSE(router.Action(2)->isEnabled());
    enabled = true;
    // Emitted by hand, so no menu has to appear. Only the top menu signals, yet action 2 sits in
    // the sub-menu.
    emit menu.aboutToShow();
    EXPECT_TRUE(router.Action(2)->isEnabled());   // in the sub-menu too
    EXPECT_FALSE(router.Action(3)->isEnabled());
}

} // namespace
