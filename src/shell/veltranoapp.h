#pragma once
// The application object: starts the program in a fixed order, keeps the
// settings every part reads, opens and saves pages, and offers the
// application's commands (new page, new from template, clone page, about).
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/cstring.h"
#include "shell/appsettings.h"
#include "shell/partnerblock.h"

class CMainFrame;
class CChildFrame;
class CVeltranoDoc;
class CWebBase;
class CRecentFileList;
class CSingleInstance;
class CGdiHelper;
class QWidget;

class CVeltranoApp : public QObject
{
    Q_OBJECT
public:
    using PartnerStrings = std::array<CString, CAppendedDataReader::kRecordCount>;

    CVeltranoApp();
    ~CVeltranoApp() override;

    // Start-up; false ends the program. arguments: the command line without
    // the program name. instance, when given, starts listening for later starts.
    bool InitInstance(const QStringList& arguments, CSingleInstance* instance = nullptr);
    int ExitInstance();

    CAppSettings& Settings() { return m_settings; }
    const CAppSettings& Settings() const { return m_settings; }
    // Record n from 1 (video tutorials) to 7 (publish servers).
    CString GetPartnerString(int n) const;
    const PartnerStrings& GetPartnerStrings() const { return m_partner; }
    int GetPreviousVersionId() const { return m_settings.m_nPreviousVersionId; }
    bool IsGdiPlusInUse() const { return m_gdiPlus; }
    CMainFrame* MainFrame() const;
    CRecentFileList& RecentFiles() { return *m_recent; }
    // The documents folder as the file dialogs start in it.
    CString GetDocumentsFolder() const { return m_settings.m_strDocumentsFolder; }
    void SetDocumentsFolder(const CString& folder);

    // --- pages ---
    std::vector<CChildFrame*> PageFrames() const;
    // Opens a page, or activates it when it is open already; null on failure
    // (the user was told why).
    CChildFrame* OpenDocumentFile(const QString& path, bool addToRecent = true);
    CChildFrame* OpenNewDocument();
    bool SaveDocument(CChildFrame* frame, bool saveAs);
    // Asks to save a modified page; false when the user cancelled or saving failed.
    bool SaveModified(CChildFrame* frame);
    // A new page document without a window, loaded from a template; null on failure.
    std::unique_ptr<CVeltranoDoc> OpenTemplateDocument(const CString& templatePath);
    // A new page window holding clones of the objects.
    CChildFrame* CreatePageFromObjects(const std::vector<CWebBase*>& objects);
    // Writes the compiled-in resource ":/<type>/<name>" into folder as the
    // name lower-cased; 1 also when there is no such resource, 0 on a file error.
    static int ExtractResourceToFile(const CString& name, const CString& type, const CString& folder);

    // The open/save file dialog starting in the documents folder; false on cancel.
    bool DoPromptFileName(QString& fileName, const QString& title, bool open);

    // --- commands ---
    void OnAppAbout();
    void OnNewPage();
    void OnNewFromTemplate();
    void OnClonePage();
    void OnFileNew();
    void OnFileOpen();

    // Chooses a template file; false when none was chosen. By default the
    // Select Template dialog of the page command table.
    using TemplateChooser = std::function<bool(QWidget* parent, CString& templatePath)>;
    void SetTemplateChooser(TemplateChooser chooser) { m_templateChooser = std::move(chooser); }

    // Names handed over by a later start.
    void OpenRequestedFiles(const QStringList& files);

private:
    bool CheckSettingsFolder();
    void ReadPartnerBlock();
    void SetupDocumentsFolder();
    void StartGdiPlusIfWanted();
    bool ProcessStartup(const QStringList& files);
    CChildFrame* AddFrame(std::unique_ptr<CVeltranoDoc> doc);
    void ReportError(const QString& text);
    // Tells the user which pictures the last save of doc could not copy.
    void ReportImageCopyFailures(const CVeltranoDoc& doc);

    CAppSettings m_settings;
    PartnerStrings m_partner;
    bool m_gdiPlus = false;
    std::unique_ptr<CGdiHelper> m_gdiHelper;
    std::unique_ptr<CRecentFileList> m_recent;
    int m_nUntitledCount = 0;   // numbers the titles of new pages
    QPointer<CMainFrame> m_mainFrame;
    TemplateChooser m_templateChooser;
};

// The one application object; null before it is built and after it is gone.
CVeltranoApp* AfxGetVeltranoApp();

// The command line's file names as absolute paths; options ("-x") are skipped.
QStringList ParseCommandLineFiles(const QStringList& arguments);

// The default web addresses and publish server when no partner block is present.
inline constexpr const char* kDefaultPartnerAddress = "https://www.veltrano.example/";
inline constexpr const char* kDefaultPublishServers = "ftp.veltrano.example|";
