#include "shell/veltranoapp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "model/veltranodoc.h"
#include "modeldlg/filechooser.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/userfolders.h"
#include "render/gdiplus.h"
#include "shell/childframe.h"
#include "shell/filetypes.h"
#include "shell/mainframe.h"
#include "shell/pagecommandcalls.h"
#include "shell/recentfilelist.h"
#include "shell/shellstyle.h"
#include "shell/shellui.h"
#include "shell/singleinstance.h"
#include "shell/startupplan.h"

namespace {

CVeltranoApp* g_app = nullptr;

} // namespace

CVeltranoApp* AfxGetVeltranoApp() { return g_app; }

QStringList ParseCommandLineFiles(const QStringList& arguments)
{
    QStringList files;
    for (const QString& argument : arguments) {
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        files << QFileInfo(argument).absoluteFilePath();
    }
    return files;
}

CVeltranoApp::CVeltranoApp() : m_recent(std::make_unique<CRecentFileList>(AppProfile()))
{
    g_app = this;
    // Every file dialog opens beside the page in front.
    SetFrontPageSource([this] {
        CChildFrame* frame = m_mainFrame ? m_mainFrame->ActivePageFrame() : nullptr;
        return frame ? frame->GetDocument()->GetPathName() : CString();
    });
    m_templateChooser = [](QWidget* parent, CString& templatePath) {
        templatePath = PageCommandCalls().selectTemplate(parent);
        return !templatePath.IsEmpty();
    };
}

CVeltranoApp::~CVeltranoApp()
{
    delete m_mainFrame.data();
    if (g_app == this) {
        g_app = nullptr;
        SetFrontPageSource({});
    }
}

CMainFrame* CVeltranoApp::MainFrame() const { return m_mainFrame.data(); }

CString CVeltranoApp::GetPartnerString(int n) const
{
    return n >= 1 && n <= CAppendedDataReader::kRecordCount ? m_partner[static_cast<size_t>(n - 1)] : CString();
}

void CVeltranoApp::SetDocumentsFolder(const CString& folder)
{
    m_settings.m_strDocumentsFolder = folder;
    CVeltranoDoc::SetDocumentsFolder(folder);
}

bool CVeltranoApp::InitInstance(const QStringList& arguments, CSingleInstance* instance)
{
    // 1. Menus without animations, as the bars are drawn plainly.
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    CShellStyle::Install();

    // 2. The settings folder holds every setting, the recent list and the bar
    // layout; without it nothing the user changes would last.
    if (!CheckSettingsFolder())
        return false;

    // 3. Pictures drawn through the cached 32-bit bitmap unless switched off.
    // (The web faces' stand-ins are put in place with the first page.)
    StartGdiPlusIfWanted();

    // 4. The recent-file list.
    m_recent->ReadList();

    // 6. Partner block, 7. documents folder, 8.-10. the settings.
    ReadPartnerBlock();
    m_settings.Load(AppProfile(), fromQString(userfolders::MyDocumentsFolder()));
    SetupDocumentsFolder();

    // 12. The main frame.
    m_mainFrame = new CMainFrame(this);
    if (!m_mainFrame->Create()) {
        delete m_mainFrame.data();
        return false;
    }
    // Every object's Object HTML opens its dialog over the main window.
    PageCommandCalls().installObjectHtmlEditor(m_mainFrame);

    // 13. Later starts hand their files to this one; the page type is registered.
    if (instance) {
        instance->Listen();
        connect(instance, &CSingleInstance::filesReceived, this, &CVeltranoApp::OpenRequestedFiles);
    }
    RegisterPageFileType(QCoreApplication::applicationFilePath());

    // 14.-15. What opens at start.
    if (!ProcessStartup(ParseCommandLineFiles(arguments)))
        return false;
    return true;
}

bool CVeltranoApp::CheckSettingsFolder()
{
    const QString folder = userfolders::ConfigFolder();
    if (QDir().mkpath(folder))
        return true;
    ShellUi().Message(nullptr, QMessageBox::Critical, QStringLiteral("Veltrano"),
                      QStringLiteral("The settings folder \"%1\" cannot be created.").arg(folder), QMessageBox::Ok);
    return false;
}

void CVeltranoApp::StartGdiPlusIfWanted()
{
    // A per-machine switch that nothing in the program writes.
    m_gdiPlus = AppProfile().GetProfileInt(kSettingsSection, "UseGDIPlus", 1) != 0;
    SetGdiPlusInUse(m_gdiPlus);
    if (m_gdiPlus) {
        StartGdiPlus();
        m_gdiHelper = std::make_unique<CGdiHelper>();
    }
}

void CVeltranoApp::ReadPartnerBlock()
{
    CAppendedDataReader reader;
    if (reader.IsPresent() && reader.Read(m_partner) == 1)
        return;
    for (int i = 0; i < CAppendedDataReader::kRecordCount - 1; ++i)
        m_partner[static_cast<size_t>(i)] = kDefaultPartnerAddress;
    m_partner[CAppendedDataReader::kRecordCount - 1] = kDefaultPublishServers;
}

void CVeltranoApp::SetupDocumentsFolder()
{
    const CString folder = m_settings.m_strDocumentsFolder;
    // Failures are left to the file operations that need the folders.
    QDir().mkpath(paths::ToDiskPath(folder));
    QDir().mkpath(paths::ToDiskPath(paths::Join(folder, "Images")));
    QDir().mkpath(paths::ToDiskPath(paths::Join(folder, "Templates")));
    CVeltranoDoc::SetDocumentsFolder(folder);
}

bool CVeltranoApp::ProcessStartup(const QStringList& files)
{
    StartupInputs inputs;
    inputs.mruStartup = AppProfile().GetProfileInt(kSettingsSection, "MRUStartup", 0) != 0;
    inputs.showNewPage = AppProfile().GetProfileInt(kSettingsSection, "ShowNewPage", 1) != 0;
    inputs.commandLineFiles = files;
    inputs.mostRecentFile = (*m_recent)[0];
    inputs.fileExists = [](const CString& path) { return QFileInfo(paths::ToDiskPath(path)).isFile(); };
    const StartupPlan plan = DecideStartup(inputs);

    // 16. Show the frame, maximised unless switched off. It shows before the
    // pages open: the document tabs make a page the active one only while
    // they are shown, and a page added to hidden tabs would stay inactive
    // (no commands, no Layer Manager, no position) until another was chosen.
    const bool maximize = AppProfile().GetProfileInt(kSettingsSection, "MaximizeStartup", 1) != 0;
    m_mainFrame->ActivateFrame(maximize);

    if (plan.dropMostRecent)
        m_recent->Remove(0);
    const bool fromRecent = files.isEmpty() && plan.filesToOpen.size() == 1 && inputs.mruStartup;
    for (const QString& file : plan.filesToOpen) {
        if (OpenDocumentFile(file))
            continue;
        if (!fromRecent)
            return false;
        // A recent page that no longer reads would end every start: drop it.
        m_recent->Remove(0);
        if (!OpenNewDocument())
            return false;
    }
    if (plan.openBlankPage && !OpenNewDocument())
        return false;

    // 17. The start-up dialog once the event loop runs.
    if (plan.showStartupDialog)
        QTimer::singleShot(0, this, [this] {
            if (m_mainFrame)
                OnNewPage();
        });
    return true;
}

void CVeltranoApp::OpenRequestedFiles(const QStringList& files)
{
    for (const QString& file : files)
        OpenDocumentFile(file);
    if (m_mainFrame) {
        m_mainFrame->raise();
        m_mainFrame->activateWindow();
    }
}

int CVeltranoApp::ExitInstance()
{
    delete m_mainFrame.data();
    m_gdiHelper.reset();
    return 0;
}

void CVeltranoApp::ReportError(const QString& text)
{
    ShellUi().Message(m_mainFrame, QMessageBox::Warning, QStringLiteral("Veltrano"), text, QMessageBox::Ok);
}
