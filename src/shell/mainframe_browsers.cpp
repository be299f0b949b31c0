// The browser menu: rebuilt from the "Browsers" settings each time it opens.
#include <QAction>
#include <QMenu>

#include "output/browserlist.h"
#include "platform/cp1252.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"

void CMainFrame::PrepareBrowserMenu(QMenu* menu)
{
    if (!menu || !menu->actions().contains(m_router->Action(cmd::PreviewLast)))
        return;
    m_browsers.clear();
    for (int id = cmd::PreviewBrowser1; id <= cmd::PreviewLast; ++id)
        m_router->Action(id)->setVisible(false);

    // The Preview command starts the browser bound to an id by this same
    // list, so the item chosen is the browser started.
    int id = cmd::PreviewBrowser1;
    const QIcon icon = m_router->Action(cmd::PreviewDefault)->icon();
    for (const BrowserEntry& browser : UsableBrowsers()) {
        m_browsers.push_back({id, browser.name, browser.command});
        QAction* action = m_router->Action(id);
        // A name's '&' is shown, not taken as a mnemonic.
        action->setText(displayText(browser.name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setIcon(icon);
        action->setVisible(true);
        ++id;
    }
}

CString CMainFrame::GetBrowserCommand(int id) const
{
    for (const CBrowserEntry& entry : m_browsers)
        if (entry.id == id)
            return entry.command;
    return {};
}
