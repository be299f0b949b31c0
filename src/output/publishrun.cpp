/*
 * Uploads a finished local folder to an FTP server and gives one result. Run lists the files
 * first, since the byte total must be known before progress can be shown, then hands a session to
 * Upload, which connects, makes the subfolders and sends the files one after another. A failure
 * deep in the upload is thrown as Failure and becomes the result's message in Run, so closing the
 * session and deleting the local files follow in either case. The observer is set for the length
 * of Run, and the helpers that log, show status or poll for a cancel rely on it.
 */
#include "output/publishrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "net/ftpsession.h"
#include "output/publishlog.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {

const char* const kSection = "Publish";
const char* const kCancelledText = "Canceled by user.";

// Passes the bytes on as the string holds them, without the UTF-8 conversion of RemoteName; host,
// user and password go this way.
std::string ToStd(const CString& text)
{
    return text.str();
}

// A folder or file name on the server, spelled as on our disk and as a
// browser asks for it: in UTF-8.
std::string RemoteName(const CString& name)
{
    return paths::DiskNameUtf8(name);
}

// The server's reply as the log shows it: no line breaks.
CString ReplyText(const net::FtpResult& result)
{
    // Cut to 255 characters before the breaks go, so the result is never longer. Nothing takes the
    // place of a break: "550-a", CR LF, "550 b" becomes "550-a550 b".
    CString reply = CString(result.serverReply).Left(255);
    reply.Remove('\n');
    reply.Remove('\r');
    return reply;
}

struct InternetErrorText
{
    int code;
    const char* text;
};

// Searched from the top for an exact number. Gaps such as 12034 and 12035 are allowed and give an
// empty text, and numbers may share a text, as 12003 and 12004 do.
constexpr InternetErrorText kInternetErrors[] = {
    {12001, "No more handles could be generated at this time."},
    {12002, "The request has timed out."},
    {12003, "An internal error has occurred."},
    {12004, "An internal error has occurred."},
    {12005, "The URL is invalid."},
    {12006, "The URL scheme could not be recognized or is not supported."},
    {12007, "The server name could not be resolved."},
    {12008, "The requested protocol could not be located."},
    {12009, "A request to InternetQueryOption or InternetSetOption specified an invalid option value."},
    {12010, "The length of an option supplied to InternetQueryOption or InternetSetOption is incorrect for the "
            "type of option specified."},
    {12011, "The request option cannot be set, only queried."},
    {12012, "The Win32 Internet function support is being shut down or unloaded."},
    {12013, "The request to connect and log on to the FTP server could not be completed because the supplied "
            "user name is incorrect."},
    {12014, "The request to connect and log on to the FTP server could not be completed because the supplied "
            "password is incorrect."},
    {12015, "The request to connect to and log on to an FTP server failed."},
    {12016, "The requested operation is invalid."},
    {12017, "The operation was canceled, usually because the handle on which the request was operating was "
            "closed before the operation completed."},
    {12018, "The type of handle supplied is incorrect for this operation."},
    {12019, "The requested operation cannot be carried out because the handle supplied is not in the correct "
            "state. "},
    {12020, "The request cannot be made via a proxy."},
    {12021, "A required registry value could not be located."},
    {12022, "A required registry value was located but is an incorrect type or has an invalid value."},
    {12023, "Direct network access cannot be made at this time."},
    {12024, "An asynchronous request could not be made because a zero context value was supplied."},
    {12025, "An asynchronous request could not be made because a callback function has not been set."},
    {12026, "The required operation could not be completed because one or more requests are pending."},
    {12027, "The format of the request is invalid."},
    {12028, "The requested item could not be located."},
    {12029, "The attempt to connect to the server failed."},
    {12030, "The connection with the server has been terminated."},
    {12031, "The connection with the server has been reset."},
    {12032, "Calls for the Win32 Internet function to redo the request."},
    {12033, "The request to the proxy was invalid."},
    {12036, "The request failed because the handle already exists."},
    {12110, "The requested operation cannot be made on the FTP session  handle because an operation is already "
            "in progress."},
    {12111, "The FTP operation was not completed because the session was aborted."},
    {12112, "Passive mode is not available on the server."},
};

} // namespace

// A failure of the guarded part of the run, carrying the message the user sees.
class CPublishRun::Failure
{
public:
    // The type has no standard exception base, so a handler for std::exception would miss it. Run
    // names it ahead of its catch-all to keep the text.
    explicit Failure(CString message) : m_message(std::move(message)) {}
    const CString& Message() const { return m_message; }

private:
    CString m_message;
};

PublishRunOptions PublishRunOptions::FromProfile()
{
    const ProfileStore& store = AppProfile();
    PublishRunOptions options;
    // Without a stored value logging is on and the timeout is 120 seconds, the same defaults as in
    // the struct. The log path is not read and stays empty, which makes Run use the default log
    // file.
    options.enableLogging = store.GetProfileInt(kSection, "EnableLogging", 1) != 0;
    options.timeoutSeconds = store.GetProfileInt(kSection, "ConnectionTimeout", 120);
    return options;
}

CString PublishResult::Text() const
{
    return Succeeded() ? CString("Successfully published!") : failureMessage;
}

CPublishRun::CPublishRun(const CPublishLocation& target, const CString& localFolder)
    : m_target(target), m_folder(localFolder)
{
    // Trailing separators all go, but a path that is a single separator stays, since an empty one
    // would name no folder.
    while (m_folder.GetLength() > 1 && paths::IsSeparator(m_folder[m_folder.GetLength() - 1]))
        m_folder = m_folder.Left(m_folder.GetLength() - 1);
}

CPublishRun::~CPublishRun() = default;

BOOL CPublishRun::GetRemoteSubfolder(const CString& localFolder, const CString& localPath, CString& folderName)
{
    CString folder = localFolder;
    // The parent found below is compared as plain text, so a trailing separator would make the
    // folder differ from itself. Trimmed here too because callers other than the run may pass any
    // spelling.
    while (folder.GetLength() > 1 && paths::IsSeparator(folder[folder.GetLength() - 1]))
        folder = folder.Left(folder.GetLength() - 1);
    const CString parent = paths::FolderOf(localPath);
    // folderName is left as it was here, so it means something only after TRUE.
    if (paths::EqualNoCase(parent, folder))
        return FALSE;
    // Just the last folder's name is taken, which is enough because Scan goes one level deep: for
    // the folder "pub" and the file "pub/images/a.gif" the parent is "pub/images" and the name
    // "images".
    folderName = paths::FileName(parent);
    return TRUE;
}

CString CPublishRun::GetInternetErrorText(int code)
{
    for (const InternetErrorText& entry : kInternetErrors)
        if (entry.code == code)
            return entry.text;
    return CString();
}

CString CPublishRun::InternetFailureText(const net::FtpResult& result)
{
    // Number 12007 gives "Internet Exception Error 12007", an empty line, "Details:" and the
    // table's text. An unknown number leaves the details empty.
    const int code = result.internetErrorCode();
    CString text = CString::Formatted("Internet Exception Error %d\n\nDetails:\n", code) + GetInternetErrorText(code);
    // The table's text for 12003 says nothing of the cause, so the server's own words follow, at
    // most 1023 characters. Their line breaks stay, unlike in ReplyText.
    if (code == 12003)
        text += "\n" + CString(result.serverReply).Left(1023);
    return text;
}

// Usable only inside Run, which sets m_observer. m_log is null when logging is off or the log file
// did not open.
void CPublishRun::Log(const CString& message)
{
    if (m_log)
        m_log->Write(message);
    m_observer->OnLogLine(message);
}

void CPublishRun::SetStatus(const CString& text, bool show)
{
    m_observer->OnStatus(text, show);
}

void CPublishRun::AddFile(const QString& diskPath, qint64 size)
{
    // A negative size would turn into a huge unsigned number, so it counts as 0. The sum in
    // m_total must be complete before the first upload, as the percentages are taken from it.
    const auto bytes = static_cast<std::uint64_t>(std::max<qint64>(0, size));
    m_files.push_back({paths::FromDiskPath(diskPath), bytes});
    m_total += bytes;
}

// The folder and its direct subfolders, in name order; files further down
// are not part of the site.
void CPublishRun::Scan()
{
    // Hidden and system entries are asked for by name, since a Qt listing leaves them out
    // otherwise and they would be missing on the server.
    const QDir::Filters filter = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    const QDir root(paths::ToDiskPath(m_folder));
    for (const QFileInfo& entry : root.entryInfoList(filter, QDir::Name)) {
        if (entry.isSymLink())
            continue;   // the generator writes none; never follow one out of the folder
        if (!entry.isDir()) {
            AddFile(entry.filePath(), entry.size());
            continue;
        }
        // Kept by its bare name, and also when the folder is empty, so Upload makes it on the
        // server either way.
        m_subfolders.push_back(paths::FromDiskPath(entry.fileName()));
        // The filter has no QDir::Dirs, so a folder inside the subfolder is not listed and the
        // walk ends after one level.
        for (const QFileInfo& inner : QDir(entry.filePath()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            if (!inner.isSymLink())
                AddFile(inner.filePath(), inner.size());
    }
}

PublishResult CPublishRun::Run(CPublishObserver& observer)
{
    // Set first, since Log and SetStatus call through it. Scan adds to the file list and the byte
    // total without clearing them, and the local folder is gone at the end, so each run takes a
    // new object.
    m_observer = &observer;
    m_result = PublishResult();
    observer.KeepAlive();

    CPublishLog log;
    // m_log is set only when the file could be opened; a log that does not open is no reason to
    // stop the publish.
    if (m_options.enableLogging &&
        log.Open(m_options.logPath.isEmpty() ? CPublishLog::DefaultPath() : m_options.logPath))
        m_log = &log;
    Log("*** START OF VELTRANO PUBLISH ***");

    Log("Scanning publish folder...");
    // A missing folder does not end the run here. It joins the missing files, which keeps the
    // result from being a success.
    const bool haveFolder = !m_folder.IsEmpty() && PathExists(m_folder, TRUE);
    if (haveFolder)
        Scan();
    else
        m_missing.Add("The publish folder " + m_folder + " does not exist.");
    m_result.filesFound = static_cast<int>(m_files.size());
    Log(CString::Formatted("Found %d file(s).", m_result.filesFound));
    for (const CString& missing : m_missing)
        Log("ERROR: " + missing);
    for (const CString& note : m_notes)
        Log("NOTE: " + note);

    Log("Initializing FTP connection...");
    net::FtpSession session;
    session.setIdleCallback([this] {
        m_observer->KeepAlive();
        // Cancel stops whatever step is waiting: connecting, logging in,
        // changing folder, making a folder or sending a file.
        return !m_observer->IsCancelled();
    });
    // Whatever Upload throws ends here, so the clean-up below is reached. An exception of another
    // type has no text meant for the user and gets a fixed one.
    try {
        Upload(session);
    } catch (const Failure& failure) {
        m_result.failureMessage = failure.Message();
        Log(failure.Message());
    } catch (...) {
        m_result.failureMessage = "General exception!";
        Log(m_result.failureMessage);
    }

    Log("Closing FTP connection...");
    // Closed before m_observer is cleared, because the session's idle callback goes through that
    // pointer.
    session.close();
    Log("Removing temporary files...");
    if (haveFolder)
        RemoveLocalFiles();

    // With 5 files sent and 1 missing, filesUploaded is 5, yet the message holds the missing list
    // and the run counts as failed. After an upload failure the list follows that text behind an
    // empty line.
    if (!m_missing.IsEmpty()) {
        if (!m_result.failureMessage.IsEmpty())
            m_result.failureMessage += "\n\n";
        m_result.failureMessage += MissingFilesText();
    }
    Log(m_result.Succeeded() ? "Successfully published!" : "Publish failed!");
    Log("*** END OF VELTRANO PUBLISH ***");
    // The log object ends with this function, so no pointer to it may stay behind.
    m_log = nullptr;
    m_observer = nullptr;
    return m_result;
}

// Returns normally only when every file in m_files was sent; a failure or a cancel leaves as an
// exception.
void CPublishRun::Upload(net::FtpSession& session)
{
    SetStatus(CString::Formatted("Connecting to %s...", m_target.m_strHost.c_str()), true);
    Log(CString::Formatted("Connecting to %s...", m_target.m_strHost.c_str()));
    const CString mode = CString::Formatted("Using %s mode.", m_target.m_bPassive ? "PASV" : "PORT");
    SetStatus(mode, false);
    Log(mode);

    const net::FtpResult connected =
        session.connect(ToStd(m_target.m_strHost), m_target.m_nPort, ToStd(m_target.m_strUser),
                        ToStd(m_target.m_strPassword), m_target.m_bPassive != FALSE, m_options.timeoutSeconds);
    // Asked before ok(), so a stop by the user is reported as such and not as a network error.
    StopIfCancelled(connected);
    if (!connected.ok())
        throw Failure(InternetFailureText(connected));
    Log("Succesfully connected.");

    if (!m_target.m_strFolder.IsEmpty()) {
        const CString setting = CString::Formatted("Setting remote folder to %s...", m_target.m_strFolder.c_str());
        SetStatus(setting, false);
        Log(setting);
        const net::FtpResult changed = session.changeDirectory(RemoteName(m_target.m_strFolder));
        StopIfCancelled(changed);
        // A reply means that the server answered and refused the folder, so its words become the
        // message, for example "ERROR: 550 No such directory". The run ends here, as the files
        // would otherwise land in the login folder.
        if (!changed.ok()) {
            // Without a reply from the server it was the connection that failed.
            if (changed.serverReply.empty())
                throw Failure(InternetFailureText(changed));
            const CString message = "ERROR: " + ReplyText(changed);
            Log(message);
            throw Failure(message);
        }
    }

    // Every file's name is the run's: no temporary name may take one.
    std::vector<std::string> names;
    names.reserve(m_files.size());
    for (const FileRecord& record : m_files)
        names.push_back(RemoteName(RemotePath(record)));
    session.reserveNames(names);

    // The folders come before the files because an upload names its folder in the path, as in
    // "images/a.gif".
    for (const CString& name : m_subfolders) {
        m_observer->KeepAlive();
        const net::FtpResult made = session.makeDirectory(RemoteName(name));
        StopIfCancelled(made);
        if (made.ok()) {
            const CString created = CString::Formatted("Succesfully created folder '%s'...", name.c_str());
            SetStatus(created, false);
            Log(created);
        } else if (made.serverReply.empty() && made.status != net::FtpStatus::Failed) {
            throw Failure(InternetFailureText(made));   // the connection is gone
        } else {
            // FTP servers commonly refuse to make a folder that is already there, as on a second
            // publish, so a refusal is just a warning. If the folder is really missing, the upload
            // into it fails later.
            Log("WARNING: " + ReplyText(made));
        }
    }

    for (const FileRecord& record : m_files) {
        UploadFile(session, record);
        // UploadFile returns without an error on a cancel, so the observer is asked before the
        // file is counted. With a cancel during the third file, filesUploaded stays 2.
        if (m_observer->IsCancelled()) {
            m_result.failureMessage = kCancelledText;
            break;
        }
        ++m_result.filesUploaded;
        Log("Successfully uploaded file.");
    }
    // A cancel leaves by the same way as the other failures, so Run does the logging for both.
    if (!m_result.failureMessage.IsEmpty())
        throw Failure(m_result.failureMessage);
}

void CPublishRun::StopIfCancelled(const net::FtpResult& step)
{
    // Both must hold: a step that stopped without the user's wish goes on to the caller's own
    // checks and is reported as a network failure.
    if (step.status == net::FtpStatus::Cancelled && m_observer->IsCancelled())
        throw Failure(kCancelledText);
}

CString CPublishRun::RemotePath(const FileRecord& record) const
{
    CString subfolder;
    // The server's separator is "/" whatever the local path uses: "images/a.gif" for a file in a
    // subfolder, "index.html" for one directly in the folder. The names reserved in Upload and
    // those sent by UploadFile both come from here, so they agree.
    if (GetRemoteSubfolder(m_folder, record.path, subfolder))
        return subfolder + "/" + paths::FileName(record.path);
    return paths::FileName(record.path);
}

void CPublishRun::UploadFile(net::FtpSession& session, const FileRecord& record)
{
    const CString remote = RemotePath(record);
    const CString uploading = CString::Formatted("Uploading '%s'...", record.path.c_str());
    SetStatus(uploading, true);
    Log(uploading);

    const QString diskPath = paths::ToDiskPath(record.path);
    // A trial open, closed again at the end of this statement: an unreadable file is named in the
    // message before the server is asked to store it.
    if (!QFile(diskPath).open(QIODevice::ReadOnly))
        throw Failure(CString::Formatted("Unable to open file %s", record.path.c_str()));
    m_observer->KeepAlive();
    if (m_observer->IsCancelled())
        return;   // set between files: nothing of this file reaches the server

    // The bytes of the files before this one, copied so that the value stays fixed while this file
    // is sent.
    const std::uint64_t done = m_done;
    const std::uint64_t total = m_total;
    // With 400 of 1000 bytes done and 100 of this file sent, (100 + 400) * 100 / 1000 gives 50. A
    // folder of empty files has a total of 0 and shows 0 instead of dividing by it. Returning
    // false asks the session to stop.
    auto progress = [this, done, total](std::uint64_t sent, std::uint64_t) {
        m_observer->OnProgress(total > 0 ? static_cast<int>((sent + done) * 100 / total) : 0);
        m_observer->KeepAlive();
        return !m_observer->IsCancelled();
    };
    const net::FtpResult sent = session.upload(diskPath, RemoteName(remote), progress);
    // Adds the size from the scan, not the count that was sent, so after the last file m_done
    // equals m_total and the progress reaches 100. A failed file is added too, but then the run
    // ends anyway.
    m_done += record.size;

    switch (sent.status) {
    case net::FtpStatus::Ok:
        m_observer->OnProgress(total > 0 ? static_cast<int>(m_done * 100 / total) : 0);
        return;
    case net::FtpStatus::Cancelled:
        // A normal return leaves the cancel to the loop in Upload, which sets the message. A stop
        // that the user did not ask for is a failure.
        if (m_observer->IsCancelled())
            return;
        throw Failure(InternetFailureText(sent));
    case net::FtpStatus::LocalFileError:
        throw Failure(CString::Formatted("File Error %d %s", 1, record.path.c_str()));   // generic cause
    // A missing remote folder can show up here after its creation was refused with no more than a
    // warning.
    case net::FtpStatus::WriteFailed:
    case net::FtpStatus::FolderMissing:
        throw Failure(CString::Formatted("Unable to open remote file %s", remote.c_str()));
    case net::FtpStatus::Busy:
        throw Failure("General exception!");
    default:
        throw Failure(InternetFailureText(sent));
    }
}

// The whole folder goes, deeper levels included: it is private to this run.
void CPublishRun::RemoveLocalFiles()
{
    // The listed files go one by one, then the tree takes what is left. The results are not looked
    // at, so leftovers do not change the outcome of the publish.
    for (const FileRecord& record : m_files)
        QFile::remove(paths::ToDiskPath(record.path));
    DeleteFolderTree(m_folder);
}

// Called only with at least one entry, since the heading makes no sense alone.
CString CPublishRun::MissingFilesText() const
{
    CString text = "These files of the page could not be written or copied and are missing on the server:";
    for (const CString& missing : m_missing)
        text += "\n" + missing;
    return text;
}
