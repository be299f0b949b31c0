// The browser menu: rebuilt from the "Browsers" settings each time it opens.
#include <QAction>
#include <QMenu>

#include "platform/cp1252.h"
#include "platform/profile.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"

namespace {

constexpr const char* kBrowsersSection = "Browsers";
constexpr int kMaxBrowserName = 255;
constexpr int kMaxBrowserCommand = 259;

} // namespace

void CMainFrame::PrepareBrowserMenu(QMenu* menu)
{
    if (!menu || !menu->actions().contains(m_router->Action(cmd::PreviewLast)))
        return;
    m_browsers.clear();
    for (int id = cmd::PreviewBrowser1; id <= cmd::PreviewLast; ++id)
        m_router->Action(id)->setVisible(false);

    int id = cmd::PreviewBrowser1;
    const QIcon icon = m_router->Action(cmd::PreviewDefault)->icon();
    for (const auto& [name, command] : AppProfile().EnumValues(kBrowsersSection)) {
        // Only the nine ids up to 32847 preview; a value too long for the
        // list is skipped rather than cut into another program's name.
        if (id > cmd::PreviewLast)
            break;
        if (name.GetLength() > kMaxBrowserName || command.GetLength() > kMaxBrowserCommand)
            continue;
        m_browsers.push_back({id, name, command});
        QAction* action = m_router->Action(id);
        // A name's '&' is shown, not taken as a mnemonic.
        action->setText(toQString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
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
