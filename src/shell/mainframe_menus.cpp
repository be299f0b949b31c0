// The menus: one menu bar whose page menus show only while a page is open
// (the "Default" and "Document" menus of the design share their items).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/commandtable.h"
#include "shell/documenttabs.h"
#include "shell/mainframe.h"
#include "shell/recentfilelist.h"
#include "shell/shellicons.h"
#include "shell/veltranoapp.h"

// Builds the menus out of the router's shared actions, so text, icon, keys and state set on an
// action show wherever it appears. CreateCommands dresses the actions from the command table, and
// CreateMenus then places them and notes in m_documentOnly those that need an open page.
// UpdateDocumentMenus shows or hides that group, so it has to run when the first page opens and
// when the last one closes. Recent files, browsers and open windows change at run time, so their
// items are refreshed just before their menu opens.
void CMainFrame::CreateCommands()
{
    for (const CommandInfo& info : CommandTable()) {
        QAction* action = m_router->Action(info.id);
        action->setText(QString::fromUtf8(info.text));
        // An action without a tip keeps Qt's default, which derives the tool tip from its text.
        if (*info.tip) {
            action->setStatusTip(QString::fromUtf8(info.tip));
            action->setToolTip(QString::fromUtf8(info.tip));
        }
        action->setIcon(ShellIcon(QString::fromLatin1(info.icon)));
        const QList<QKeySequence> keys = CommandShortcuts(info.id);
        if (!keys.isEmpty()) {
            action->setShortcuts(keys);
            action->setShortcutContext(Qt::WindowShortcut);
            // Bound on the frame so the keys work while the menu hides the item.
            addAction(action);
        }
    }
    // The slots start hidden and appear only when UpdateRecentFileMenu finds a path for them.
    for (int i = 0; i < CRecentFileList::kSize; ++i)
        m_router->Action(cmd::RecentFile1 + i)->setVisible(false);
}

// A null parent puts the menu on the menu bar. Menus are made through here so that the router
// watches them; one created directly has to call WatchMenu itself, as the preview drop-down does.
QMenu* CMainFrame::AddMenu(QMenu* parent, const QString& title)
{
    QMenu* menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
    m_router->WatchMenu(menu);
    return menu;
}

void CMainFrame::AddItems(QMenu* menu, std::initializer_list<int> ids)
{
    // 0 stands for a separator, so it can never serve as a command id in these lists.
    for (int id : ids) {
        if (id == 0)
            menu->addSeparator();
        else
            menu->addAction(m_router->Action(id));
    }
}

void CMainFrame::CreateMenus()
{
    menuBar()->setObjectName(QStringLiteral("id_32938"));
    // Records actions to be hidden while no page is open. For a whole menu its menuAction is
    // enough, as hiding that takes the entry and everything under it away.
    auto pageOnly = [this](QAction* action) { m_documentOnly.push_back(action); };

    QMenu* file = AddMenu(nullptr, QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    AddItems(file, {cmd::NewBlankPage, cmd::NewFromTemplate, cmd::ImportHtml, cmd::Open, cmd::ClonePage});
    pageOnly(file->addSeparator());
    // These are added one at a time rather than through AddItems because each must also be
    // recorded as page-only.
    for (int id : {cmd::Close, cmd::Save, cmd::SaveAs, cmd::SaveAsTemplate}) {
        file->addAction(m_router->Action(id));
        pageOnly(m_router->Action(id));
    }
    pageOnly(file->addSeparator());
    // The part after the tab is only drawn in the shortcut column; it does not bind the key.
    m_browserMenu = AddMenu(file, QStringLiteral("Preview in &Browser...\tF5"));
    m_browserMenu->setObjectName(QStringLiteral("menuBrowsers"));
    pageOnly(m_browserMenu->menuAction());
    file->addAction(m_router->Action(cmd::Publish));
    pageOnly(m_router->Action(cmd::Publish));
    file->addSeparator();
    file->addAction(m_router->Action(cmd::PrintSetup));
    for (int id : {cmd::Print, cmd::PrintPreview}) {
        file->addAction(m_router->Action(id));
        pageOnly(m_router->Action(id));
    }
    // Kept in a member so that UpdateRecentFileMenu can hide it when the list is empty, which
    // avoids two separators in a row.
    m_recentSeparator = file->addSeparator();
    for (int i = 0; i < CRecentFileList::kSize; ++i)
        file->addAction(m_router->Action(cmd::RecentFile1 + i));
    file->addSeparator();
    file->addAction(m_router->Action(cmd::Exit));
    connect(file, &QMenu::aboutToShow, this, &CMainFrame::UpdateRecentFileMenu);
    // A recent page's whole path shows as the tip of its shortened item.
    ShowNameTips(file);

    // Menu 348: the browsers, also the Preview button's drop-down.
    for (QMenu* menu : {m_browserMenu, static_cast<QMenu*>(nullptr)}) {
        // The null entry is the second pass, which creates the drop-down. Both menus hold the same
        // actions, so names and visibility set for one are right for the other.
        if (!menu) {
            m_previewMenu = new QMenu(this);
            m_previewMenu->setObjectName(QStringLiteral("menuPreviewDropDown"));
            m_router->WatchMenu(m_previewMenu);
            menu = m_previewMenu;
        }
        menu->addAction(m_router->Action(cmd::PreviewDefault));
        // All browser slots are added once and later only shown or hidden. PrepareBrowserMenu also
        // recognizes a browser menu by the PreviewLast action in it, so that item must stay even
        // when it is unused.
        for (int id = cmd::PreviewBrowser1; id <= cmd::PreviewLast; ++id)
            menu->addAction(m_router->Action(id));
        menu->addSeparator();
        menu->addAction(m_router->Action(cmd::EditBrowserList));
        // The browser items are named and shown first, and the update rules run after that, so
        // they act on the items as they will appear.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            PrepareBrowserMenu(menu);
            m_router->UpdateMenu(menu);
        });
    }

    QMenu* edit = AddMenu(nullptr, QStringLiteral("&Edit"));
    pageOnly(edit->menuAction());
    AddItems(edit, {cmd::Undo, cmd::Redo, 0, cmd::Cut, cmd::Copy, cmd::Paste, cmd::Delete, 0, cmd::SelectAll, 0,
                    cmd::Lock, cmd::LockAll, cmd::UnlockAll, 0, cmd::Group, cmd::Ungroup, 0, cmd::RestoreSize, 0,
                    cmd::Properties,
                    cmd::ObjectHtml});

    QMenu* view = AddMenu(nullptr, QStringLiteral("&View"));
    QMenu* bars = AddMenu(view, QStringLiteral("&Toolbars"));
    AddItems(bars, {cmd::BarStandard, cmd::ShowHtmlBar, cmd::ShowAlignBar, cmd::ShowFormBar, cmd::ShowAdvancedBar,
                    cmd::ShowFormatBar, cmd::ShowExtraBar, cmd::ShowTableBar, cmd::ShowImageBar, cmd::ShowPayPalBar,
                    cmd::BarLinks, 0, cmd::Customize});
    AddItems(view, {cmd::BarStatus, cmd::LayerManager, 0, cmd::ObjectOutlines, cmd::Rulers, cmd::Grid,
                    cmd::SnapToGrid, cmd::GuideSettings});
    pageOnly(view->addSeparator());
    for (int id : {cmd::PageProperties, cmd::PageHtml}) {
        view->addAction(m_router->Action(id));
        pageOnly(m_router->Action(id));
    }

    QMenu* insert = AddMenu(nullptr, QStringLiteral("&Insert"));
    pageOnly(insert->menuAction());
    // Items appear in the order of the calls, so the closing 0 sets the plain items apart from the
    // submenus added next.
    AddItems(insert, {5002, 5003, 5001, 5004, 5030, 5021, 5042, 0, cmd::InsertLink, 5023, cmd::Symbol, 0});
    AddItems(AddMenu(insert, QStringLiteral("&Form")), {5011, 0, 5005, 5006, 5007, 5008, 5009, 5010, 5027, 5025, 5034});
    AddItems(AddMenu(insert, QStringLiteral("&Advanced")),
             {5013, 5014, 5035, 5043, 0, 5015, 5016, 5017, 5018, 5019, 5020, 5039, 0, 5031, 5037});
    AddItems(AddMenu(insert, QStringLiteral("&Extra")),
             {5024, 5022, 5033, 5026, 5047, 5046, 5045, 5041, 0, 5028, 5032, 5036, 5044});
    AddItems(AddMenu(insert, QStringLiteral("PayPal")), {5048, 5049, 5050, 5051, 5052});

    QMenu* format = AddMenu(nullptr, QStringLiteral("F&ormat"));
    pageOnly(format->menuAction());
    AddItems(format, {cmd::Bold, cmd::Italic, cmd::Underline, cmd::Strikeout, cmd::Superscript, cmd::Subscript, 0,
                      cmd::TextFont, cmd::TextColor, cmd::HighlightColor, cmd::RemoveFormatting, 0,
                      cmd::ParaLeft, cmd::ParaCenter, cmd::ParaRight, cmd::ParaJustify, 0, cmd::RemoveLink,
                      cmd::LinkStyleSheet, 0});
    // The image effects in the order of the Image Tools bar.
    AddItems(AddMenu(format, QStringLiteral("Image Tools")),
             {cmd::FlipHorizontal, cmd::FlipVertical, 0, cmd::MoreContrast, cmd::LessContrast, cmd::MoreBrightness,
              cmd::LessBrightness, 0, cmd::Resample});

    QMenu* layout = AddMenu(nullptr, QStringLiteral("&Layout"));
    pageOnly(layout->menuAction());
    // Here the submenus are added before the plain items, so they stand at the top of the menu.
    AddItems(AddMenu(layout, QStringLiteral("&Align")),
             {cmd::AlignLeft, cmd::AlignRight, cmd::AlignTop, cmd::AlignBottom, 0, cmd::AlignHorzCenter,
              cmd::AlignVertCenter});
    AddItems(AddMenu(layout, QStringLiteral("&Make Same Size")), {cmd::SameWidth, cmd::SameHeight, cmd::SameBoth});
    AddItems(layout, {cmd::SpaceAcross, cmd::SpaceDown, cmd::CenterInPageVert, cmd::CenterInPageHorz, 0,
                      cmd::MoveToFront, cmd::MoveToBack, cmd::MoveForward, cmd::MoveBack});

    QMenu* table = AddMenu(nullptr, QStringLiteral("T&able"));
    pageOnly(table->menuAction());
    AddItems(table, {cmd::InsertRowsCols, 0, cmd::MergeCells, cmd::SplitCells, 0, cmd::DeleteColumn, cmd::DeleteRow,
                     0, cmd::TableProperties, cmd::TableHtml, cmd::CellProperties, cmd::CellHtml});

    // Tools stays visible without a page; its commands that need one are disabled by their update
    // rules instead.
    QMenu* tools = AddMenu(nullptr, QStringLiteral("&Tools"));
    AddItems(tools, {cmd::Options, cmd::KeywordDigger, cmd::VerifyLinks, 0, cmd::FtpManager, cmd::EditBrowserList});

    QMenu* window = AddMenu(nullptr, QStringLiteral("&Window"));
    window->setObjectName(QStringLiteral("menuWindow"));
    pageOnly(window->menuAction());
    AddItems(window, {cmd::NextPane, cmd::PrevPane});
    window->addSeparator();
    // The window list: one checked item per open page, its whole name in its tip.
    ShowNameTips(window);
    connect(window, &QMenu::aboutToShow, this, [this, window] {
        const QList<QAction*> actions = window->actions();
        // Only items marked with the pageWindow property are removed, so the pane commands and the
        // separator stay. The loop runs over a copy of the action list because removing items
        // changes the menu's own. deleteLater keeps an old item alive until control returns to the
        // event loop.
        for (QAction* action : actions)
            if (action->property("pageWindow").toBool())
                window->removeAction(action), action->deleteLater();
        int n = 1;
        for (CChildFrame* frame : PageFrames()) {
            QAction* item = window->addAction(QString());
            // The number becomes the mnemonic, but '&' marks just the character after it: the
            // third page gets "&3 " and answers to 3, while the tenth gets "&10 " and answers to 1
            // like the first.
            SetMenuName(item, QStringLiteral("&%1 ").arg(n++), frame->DisplayTitle().trimmed(), window->fontMetrics());
            item->setProperty("pageWindow", true);
            item->setCheckable(true);
            item->setChecked(frame == ActivePageFrame());
            // The item holds a plain frame pointer, which fits because the list is made anew from
            // the open pages at every opening.
            connect(item, &QAction::triggered, this, [this, frame] { ActivatePageFrame(frame); });
        }
    });

    QMenu* help = AddMenu(nullptr, QStringLiteral("&Help"));
    AddItems(help, {cmd::HelpTopics, 0, cmd::VideoTutorials, cmd::Templates, cmd::Forum, cmd::Support,
                    cmd::ControlPanel, 0, cmd::About});
}

void CMainFrame::UpdateDocumentMenus()
{
    // Asks whether any page exists and not whether one is active, so the menus stay while pages
    // are open but none has the focus.
    const bool page = !PageFrames().empty();
    for (QAction* action : m_documentOnly)
        action->setVisible(page);
}

void CMainFrame::UpdateRecentFileMenu()
{
    // Without an application there is no list, and the slots stay hidden as CreateCommands left
    // them.
    if (!m_app)
        return;
    CRecentFileList& recent = m_app->RecentFiles();
    // The width is measured with the application's menu font, as this method is not handed the
    // menu that will show the items.
    const QFontMetrics menuMetrics(QApplication::font("QMenu"));
    for (int i = 0; i < CRecentFileList::kSize; ++i) {
        QAction* action = m_router->Action(cmd::RecentFile1 + i);
        const CString path = recent[i];
        // The slots are fixed, so each one is set on every opening: a slot that has lost its path
        // is hidden again, and one that has gained a path appears with its number, slot 0 as 1.
        action->setVisible(!path.IsEmpty());
        SetMenuName(action, QStringLiteral("&%1 ").arg(i + 1), paths::ToDiskPath(path), menuMetrics);
    }
    m_recentSeparator->setVisible(recent.GetSize() > 0);
}
