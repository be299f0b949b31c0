// The frame's command handlers and their enable/check rules.
#include <QAction>
#include <QDockWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QMdiArea>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

#include "model/veltranodoc.h"
#include "output/dialogs/editbrowserlistdlg.h"
#include "output/dialogs/keyworddiggerdlg.h"
#include "output/keywordsuggest.h"
#include "output/dialogs/verifylinksdlg.h"
#include "output/preview.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/documenttabs.h"
#include "shell/guidesettingsdlg.h"
#include "shell/mainframe.h"
#include "shell/optionssheet.h"
#include "shell/pagecommandcalls.h"
#include "shell/pageviewapi.h"
#include "shell/printsetup.h"
#include "shell/recentfilelist.h"
#include "shell/shellui.h"
#include "shell/veltranoapp.h"

namespace {

// Ties command ids to the frame's actions and to the rules that enable or check their menu items.
// RegisterHandlers stores lambdas in the router, which calls them later, so they look up the
// active page, the bars and most settings when run and not when registered. Page commands pass the
// active document to the shared call table or to a modal dialog, while view commands change the
// application's settings, store them and refresh the pages. The longer actions have methods of
// their own below, and dialogs, messages, addresses and programs started from here go through
// ShellUi.
constexpr const char* kDefaultHelpAddress = "https://www.veltrano.example/help/";
constexpr const char* kFtpProgram = "solvane";

} // namespace

// The test is isHidden and not isVisible: a bar inside a hidden or minimized window is not visible
// although nobody hid it, and toggling on isVisible would then show it instead of hiding it. A
// null bar is ignored, so callers can pass the result of a lookup straight in.
void CMainFrame::ToggleBar(QWidget* bar)
{
    if (bar)
        bar->setVisible(bar->isHidden());
}

// Called with m_router in place, and with m_app already set if the application's commands are to
// work: a null m_app leaves New, Open, Save, the recent files, the view settings and Options
// without handlers. The lambdas hold this and the application pointer, so both must outlive the
// router's use of them.
void CMainFrame::RegisterHandlers()
{
    CCommandRouter& r = *m_router;
    CVeltranoApp* app = m_app;
    // The shared rule for commands that need an open page. It asks for the active frame at every
    // update, so one lambda serves many ids and follows the user from page to page.
    auto hasPage = [this](CCmdUI& ui) { ui.Enable(ActivePageFrame() != nullptr); };

    // --- application ---
    if (app) {
        r.SetHandler(cmd::NewBlankPage, [app] { app->OnFileNew(); });
        r.SetHandler(cmd::Open, [app] { app->OnFileOpen(); });
        r.SetHandler(cmd::NewPage, [app] { app->OnNewPage(); });
        r.SetHandler(cmd::NewFromTemplate, [app] { app->OnNewFromTemplate(); });
        r.SetHandler(cmd::ClonePage, [app] { app->OnClonePage(); });
        r.SetHandler(cmd::About, [app] { app->OnAppAbout(); });
        r.SetHandler(cmd::Save, [this, app] { app->SaveDocument(ActivePageFrame(), false); });
        r.SetHandler(cmd::SaveAs, [this, app] { app->SaveDocument(ActivePageFrame(), true); });
        for (int i = 0; i < CRecentFileList::kSize; ++i) {
            r.SetHandler(cmd::RecentFile1 + i, [app, i] {
                // The path is copied out before the open, so it does not depend on what opening
                // does to the list. An empty slot does nothing, and an entry whose page fails to
                // open is dropped from the list.
                const CString path = app->RecentFiles()[i];
                if (!path.IsEmpty() && !app->OpenDocumentFile(paths::ToDiskPath(path)))
                    app->RecentFiles().Remove(i);
            });
        }
    }
    // Closing goes through the window's own close(), so its close event is still delivered and can
    // refuse. The page is not deleted directly here.
    r.SetHandler(cmd::Close, [this] {
        if (CChildFrame* frame = ActivePageFrame())
            frame->close();
    });
    for (int id : {cmd::Close, cmd::Save, cmd::SaveAs})
        r.SetUpdateRule(id, hasPage);
    r.SetHandler(cmd::Exit, [this] { close(); });
    r.SetHandler(cmd::PrintSetup, [this] {
        QPageSetupDialog dialog(&ProgramPrinter(), this);
        ShellUi().Exec(&dialog);
    });
    r.SetHandler(cmd::Customize, [this] { OnCustomize(); });
    r.SetHandler(cmd::NextPane, [this] { FocusNextPane(false); });
    r.SetHandler(cmd::PrevPane, [this] { FocusNextPane(true); });
    r.SetUpdateRule(cmd::NextPane, hasPage);
    r.SetUpdateRule(cmd::PrevPane, hasPage);

    // --- the page's own commands: always there while a page is open ---
    // Object HTML (32863) is the page view's: it runs the command on its one
    // selected object while the select tool is current.
    auto withPage = [this](auto run) {
        // The callable is captured by value because the lambdas passed in are temporaries that end
        // with the registration. The frame is looked up and tested at run time, so a command that
        // arrives with no page open does nothing, whatever its menu item showed.
        return [this, run] {
            if (CChildFrame* frame = ActivePageFrame())
                run(*frame->GetDocument());
        };
    };
    CPageCommandCalls& calls = PageCommandCalls();
    r.SetHandler(cmd::PageProperties, withPage([this, &calls](CVeltranoDoc& doc) { calls.pageProperties(doc, this); }));
    // The page's HTML text is fetched first and handed to the call as its starting text, so it
    // reflects the document at the moment the command runs.
    r.SetHandler(cmd::PageHtml, withPage([this, &calls](CVeltranoDoc& doc) {
        calls.pageHtml(doc, calls.pageHtmlText(doc), this);
    }));
    r.SetHandler(cmd::LinkStyleSheet,
                 withPage([this, &calls](CVeltranoDoc& doc) { calls.hyperlinkStyleSheet(doc, this); }));
    r.SetHandler(cmd::SaveAsTemplate, withPage([this, &calls](CVeltranoDoc& doc) { calls.saveAsTemplate(doc, this); }));
    r.SetHandler(cmd::Publish, withPage([this, app, &calls](CVeltranoDoc& doc) {
        // Record 7 holds the servers and record 6 the sign-up address. Without an application
        // object the built-in defaults stand in, so the command keeps working in that case.
        const CString servers = app ? app->GetPartnerString(7) : CString(kDefaultPublishServers);
        const CString signUp = app ? app->GetPartnerString(6) : CString(kDefaultPartnerAddress);
        calls.publish(doc, servers, signUp, this);
    }));
    r.SetHandler(cmd::VerifyLinks, withPage([this](CVeltranoDoc& doc) {
        CVerifyLinksDlg dialog(&doc, this);
        ShellUi().Exec(&dialog);
    }));
    for (int id : {cmd::PageProperties, cmd::PageHtml, cmd::LinkStyleSheet, cmd::SaveAsTemplate, cmd::Publish,
                   cmd::VerifyLinks})
        r.SetUpdateRule(id, hasPage);
    // The import is given a function that makes the new page rather than a page, so a document is
    // created only if the import asks for one. The function returns null when there is no
    // application or no new frame, and the import has to cope with that.
    r.SetHandler(cmd::ImportHtml, [this, app, &calls] {
        calls.importHtml(this, [app]() -> CVeltranoDoc* {
            CChildFrame* frame = app ? app->OpenNewDocument() : nullptr;
            return frame ? frame->GetDocument() : nullptr;
        });
    });
    // The suggestion service is a setting; without one the command says why
    // it is off.
    r.SetHandler(cmd::KeywordDigger, [this] {
        CKeywordDiggerDlg dialog(this);
        ShellUi().Exec(&dialog);
    });
    // The text is set in both cases because the action is reused: once an address has been
    // entered, the next update must take the explanation away again.
    r.SetUpdateRule(cmd::KeywordDigger, [](CCmdUI& ui) {
        const bool configured = !keywords::ServiceAddress().IsEmpty();
        ui.Enable(configured);
        ui.SetText(configured ? QStringLiteral("&Keyword Digger...")
                              : QStringLiteral("&Keyword Digger... (no suggestion service address is set)"));
    });
    r.SetUpdateRule(cmd::ImportHtml, [app](CCmdUI& ui) { ui.Enable(app && ImportHtmlAvailable()); });

    // --- bars: the View menu's toggles and the bars' own ids ---
    const std::pair<int, int> barToggles[] = {
        {cmd::ShowHtmlBar, cmd::BarHtml},     {cmd::ShowAlignBar, cmd::BarAlign},
        {cmd::ShowFormBar, cmd::BarForm},     {cmd::ShowAdvancedBar, cmd::BarAdvanced},
        {cmd::ShowFormatBar, cmd::BarFormat}, {cmd::ShowExtraBar, cmd::BarExtra},
        {cmd::ShowTableBar, cmd::BarTable},   {cmd::ShowImageBar, cmd::BarImage},
        {cmd::ShowPayPalBar, cmd::BarPayPal}, {cmd::BarStandard, cmd::BarStandard},
        {cmd::BarLinks, cmd::BarLinks},
        // The bars' own ids toggle them too (not PayPal's 247, which is no command).
        {cmd::BarImage, cmd::BarImage},       {cmd::BarTable, cmd::BarTable},
        {cmd::BarHtml, cmd::BarHtml},         {cmd::BarAdvanced, cmd::BarAdvanced},
        {cmd::BarAlign, cmd::BarAlign},       {cmd::BarExtra, cmd::BarExtra},
        {cmd::BarFormat, cmd::BarFormat},     {cmd::BarForm, cmd::BarForm},
    };
    // The bar id is copied with an init-capture because a structured binding cannot be captured
    // directly before C++20. The bar is looked up by id on each call, and a missing bar counts as
    // unchecked.
    for (const auto& [command, barId] : barToggles) {
        r.SetHandler(command, [this, barId = barId] { ToggleBar(ToolBar(barId)); });
        r.SetUpdateRule(command, [this, barId = barId](CCmdUI& ui) {
            QToolBar* bar = ToolBar(barId);
            ui.SetCheck(bar && !bar->isHidden());
        });
    }
    // QMainWindow creates its menu bar and status bar on request, so these need no null test. The
    // layer bar is a plain member that may be null, so its check rule tests it first.
    r.SetHandler(cmd::BarMenu, [this] { ToggleBar(menuBar()); });
    r.SetUpdateRule(cmd::BarMenu, [this](CCmdUI& ui) { ui.SetCheck(!menuBar()->isHidden()); });
    r.SetHandler(cmd::BarStatus, [this] { ToggleBar(statusBar()); });
    r.SetUpdateRule(cmd::BarStatus, [this](CCmdUI& ui) { ui.SetCheck(!statusBar()->isHidden()); });
    r.SetHandler(cmd::LayerManager, [this] { ToggleBar(m_layerBar); });
    r.SetUpdateRule(cmd::LayerManager, [this](CCmdUI& ui) { ui.SetCheck(m_layerBar && !m_layerBar->isHidden()); });

    // --- view settings: the member and the stored value change together ---
    if (app) {
        CAppSettings& s = app->Settings();
        // The lambda keeps a reference to the settings member, so the settings object must live as
        // long as the handlers. The member is flipped before the value is stored and the pages
        // repainted, so both see the new state: a Grid of 0 becomes 1, is written as 1 and is then
        // drawn. SnapToGrid asks for no repaint.
        auto toggle = [this, &r](int id, BOOL& member, const char* name, bool repaint) {
            r.SetHandler(id, [this, &member, name, repaint] {
                member = !member;
                AppProfile().WriteProfileInt(kSettingsSection, name, member ? 1 : 0);
                if (repaint)
                    RepaintPageWindows();
            });
            r.SetUpdateRule(id, [&member](CCmdUI& ui) { ui.SetCheck(member); });
        };
        toggle(cmd::ObjectOutlines, s.m_bObjectOutlines, "ObjectOutlines", true);
        toggle(cmd::Grid, s.m_bGrid, "Grid", true);
        toggle(cmd::SnapToGrid, s.m_bSnapToGrid, "SnapToGrid", false);
        // Rulers does not use the toggle helper because a repaint is not enough: every page frame
        // has to show or hide its ruler widgets through SetRulers.
        r.SetHandler(cmd::Rulers, [this, &s] {
            s.m_bRulers = !s.m_bRulers;
            AppProfile().WriteProfileInt(kSettingsSection, "Rulers", s.m_bRulers ? 1 : 0);
            SetRulers(s.m_bRulers);
        });
        r.SetUpdateRule(cmd::Rulers, [&s](CCmdUI& ui) { ui.SetCheck(s.m_bRulers); });
        // Run by the page view; the frame runs it for the view until the view takes it.
        r.SetHandler(cmd::GuideSettings, [this] { OnGuideSettings(); });
        r.SetUpdateRule(cmd::GuideSettings, hasPage);
        r.SetHandler(cmd::Options, [this] { OnOptions(); });
    }

    // --- web links, help and programs ---
    const std::pair<int, int> links[] = {{cmd::VideoTutorials, 1}, {cmd::Templates, 2}, {cmd::Forum, 3},
                                         {cmd::Support, 4}, {cmd::ControlPanel, 5}};
    // Each link id is paired with the number of its partner string, and the address is read when
    // the command runs.
    for (const auto& [id, record] : links)
        r.SetHandler(id, [this, record = record] { OpenPartnerAddress(record); });
    r.SetHandler(cmd::HelpTopics, [] {
        // The address is read from the profile at each use, so a changed value works without a
        // restart. The built-in address serves when none is stored.
        ShellUi().OpenUrl(toQString(AppProfile().GetProfileString(kSettingsSection, "HelpAddress", kDefaultHelpAddress)));
    });
    r.SetHandler(cmd::FtpManager, [this] { RunFtpProgram(); });

    // --- preview and the browser list ---
    for (int id = cmd::PreviewDefault; id <= cmd::PreviewLast; ++id) {
        // Each handler keeps its own copy of the id, which OnPreview passes on to pick the
        // browser.
        r.SetHandler(id, [this, id] { OnPreview(id); });
        r.SetUpdateRule(id, hasPage);
    }
    // Nothing is refreshed after the dialog, since PrepareBrowserMenu reads the list again the
    // next time a browser menu opens.
    r.SetHandler(cmd::EditBrowserList, [this] {
        CEditBrowserListDlg dialog(this);
        ShellUi().Exec(&dialog);
    });
}

// Applies to all open pages and not just the active one, so switching pages never shows a mix of
// ruler states.
void CMainFrame::SetRulers(bool show)
{
    for (CChildFrame* frame : PageFrames()) {
        frame->ShowRulers(show);
        frame->update();
    }
}

void CMainFrame::OpenPartnerAddress(int record)
{
    // The shell's result is not looked at: a missing browser says so itself.
    if (m_app)
        ShellUi().OpenUrl(toQString(m_app->GetPartnerString(record)));
}

void CMainFrame::RunFtpProgram()
{
    // Beside our program first, then on PATH.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kFtpProgram));
    // isExecutable is false for a missing file too, so one test covers both cases. findExecutable
    // returns an empty string when PATH has no match, which the next test reports.
    QString program = QFileInfo(beside).isExecutable() ? beside : QStandardPaths::findExecutable(QString::fromLatin1(kFtpProgram));
    if (program.isEmpty()) {
        ShellUi().Message(this, QMessageBox::Warning, QStringLiteral("ShellExecute Error"),
                          QStringLiteral("'SOLVANE.EXE' is not found !"), QMessageBox::Ok);
        return;
    }
    // Reaching this point means a program file was found, so a failure here is one of starting it
    // and gets a different message.
    if (!ShellUi().StartProgram(program, {}))
        ShellUi().Message(this, QMessageBox::Warning, QStringLiteral("ShellExecute Error"),
                          QStringLiteral("Problem with executing of SOLVANE.EXE"), QMessageBox::Ok);
}

void CMainFrame::OnOptions()
{
    if (!m_app)
        return;
    COptionsSheet sheet(*m_app, this);
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    // Every view is told that its objects changed, because an option can affect pages in the
    // background. The repaint follows once all views have been told. A frame without a view is
    // skipped.
    for (CChildFrame* frame : PageFrames())
        if (CPageViewApi* view = frame->GetView())
            view->OnObjectsChanged();
    RepaintPageWindows();
}

void CMainFrame::OnGuideSettings()
{
    CPageViewApi* view = GetActivePageView();
    if (!m_app || !view)
        return;
    CGuideSettingsDlg dialog(this);
    // The dialog works on values loaded from the settings, and they are written back only through
    // Apply after OK, so Cancel leaves both the settings and the profile alone.
    dialog.LoadFrom(m_app->Settings());
    if (ShellUi().Exec(&dialog) != QDialog::Accepted)
        return;
    dialog.Apply(m_app->Settings(), AppProfile());
    view->Repaint();
}

void CMainFrame::OnPreview(int id)
{
    CChildFrame* frame = ActivePageFrame();
    if (!frame)
        return;
    // The result gathers all problems instead of stopping at the first. They are joined into one
    // message, errors before missing pictures: no errors and two missing pictures give a single
    // box with two lines.
    const PreviewResult result = PreviewPage(*frame->GetDocument(), id);
    QStringList lines;
    for (int i = 0; i < result.errors.GetSize(); ++i)
        lines << displayText(result.errors[i]);
    for (int i = 0; i < result.missingPictures.GetSize(); ++i)
        lines << displayText(result.missingPictures[i]);
    if (result.defaultBrowserFailed) {
        // The user can name a browser instead and preview with it.
        lines << QStringLiteral("The default browser could not be started to show the page.")
              << displayText(PreviewWrittenText(result))
              << QStringLiteral("Do you want to add a browser to the Browser List?");
        // Yes runs the list editor through the router, so it is the same command as the menu's.
        // The return that follows keeps the collected lines from being shown a second time in the
        // plain warning below.
        if (ShellUi().Message(this, QMessageBox::Warning, QStringLiteral("Preview"), lines.join(QLatin1Char('\n')),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            m_router->Execute(cmd::EditBrowserList);
        return;
    }
    if (lines.isEmpty())
        return;
    ShellUi().Message(this, QMessageBox::Warning, QStringLiteral("Preview"), lines.join(QLatin1Char('\n')),
                      QMessageBox::Ok);
}
