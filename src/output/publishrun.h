#pragma once
// The upload of a publish folder to an FTP target, without a window: scan
// the folder and its direct subfolders, connect, change to the remote
// folder, create the subfolders, send every file, log each step, remove the
// local files, and give one result. The Publishing dialog and `vtool publish`
// both run it; an observer lets the caller show status and progress, keep
// its window alive between pieces and ask to cancel.
#include <QString>
#include <cstdint>
#include <vector>

#include "output/publishlocation.h"
#include "platform/collections.h"
#include "platform/cstring.h"

namespace net {
struct FtpResult;
class FtpSession;
}
class CPublishLog;

// The settings of section "Publish" that a run reads.
struct PublishRunOptions
{
    bool enableLogging = true;   // "EnableLogging"
    int timeoutSeconds = 120;    // "ConnectionTimeout"
    QString logPath;             // the log file; CPublishLog::DefaultPath() when empty

    // The values as the application's settings hold them now.
    static PublishRunOptions FromProfile();
};

class CPublishObserver
{
public:
    virtual ~CPublishObserver() = default;
    // A new status text; show asks for it to be on screen at once.
    virtual void OnStatus(const CString& text, bool show) {}
    // 0..100 over the bytes of the whole folder.
    virtual void OnProgress(int percent) {}
    // Every message the run logs, also when the log file is off.
    virtual void OnLogLine(const CString& message) {}
    // Called between steps and upload pieces; a window handles its events here.
    virtual void KeepAlive() {}
    // Polled while any step waits on the server, between upload pieces and
    // before each file.
    virtual bool IsCancelled() { return false; }
};

struct PublishResult
{
    CString failureMessage;   // empty on success
    int filesFound = 0;
    int filesUploaded = 0;

    bool Succeeded() const { return failureMessage.IsEmpty(); }
    // What the result box says: the failure message, or "Successfully published!".
    CString Text() const;
};

class CPublishRun
{
public:
    CPublishRun(const CPublishLocation& target, const CString& localFolder);
    ~CPublishRun();

    void SetOptions(const PublishRunOptions& options) { m_options = options; }
    // Files of the page that could not be written or copied into the folder;
    // the run still uploads what is there but does not report success.
    void SetMissingFiles(const CStringArray& errors) { m_missing = errors; }
    // Lines the log tells after the scan, such as a page name that was shortened.
    void SetNotes(const CStringArray& notes) { m_notes = notes; }

    // The whole run. The local folder is the publish folder made for this
    // run: it is removed, with everything in it, at the end.
    PublishResult Run(CPublishObserver& observer);

    // The subfolder of the publish folder that holds localPath; false when
    // the file lies directly in localFolder (compared ignoring case).
    static BOOL GetRemoteSubfolder(const CString& localFolder, const CString& localPath, CString& folderName);
    // The classic text of an internet error number; empty for unknown numbers.
    static CString GetInternetErrorText(int code);
    // "Internet Exception Error %d\n\nDetails:\n..." for a failed network step.
    static CString InternetFailureText(const net::FtpResult& result);

private:
    struct FileRecord
    {
        CString path;
        std::uint64_t size = 0;
    };
    class Failure;

    void Log(const CString& message);
    void SetStatus(const CString& text, bool show);
    void Scan();
    void AddFile(const QString& diskPath, qint64 size);
    void Upload(net::FtpSession& session);
    void UploadFile(net::FtpSession& session, const FileRecord& record);
    // The file's name on the server, relative to the target folder: in its
    // subfolder when it lies in one.
    CString RemotePath(const FileRecord& record) const;
    // Ends the run as cancelled when the step stopped because the user asked.
    void StopIfCancelled(const net::FtpResult& step);
    void RemoveLocalFiles();
    CString MissingFilesText() const;

    CPublishLocation m_target;
    CString m_folder;
    PublishRunOptions m_options;
    CStringArray m_missing;
    CStringArray m_notes;
    CPublishObserver* m_observer = nullptr;
    CPublishLog* m_log = nullptr;
    std::vector<FileRecord> m_files;
    std::vector<CString> m_subfolders;
    std::uint64_t m_total = 0;
    std::uint64_t m_done = 0;
    PublishResult m_result;
};
