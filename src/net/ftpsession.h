#pragma once
// One FTP account on one server, driven step by step: connect, change to the
// remote folder, create folders, upload files. Every step returns before its
// time-out and calls back between upload pieces, so a caller on the
// user-interface thread can keep its window painted and offer Cancel.
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {

enum class FtpStatus {
    Ok,
    CannotConnect,   // refused, unreachable, or the connection broke
    HostNotFound,    // the name did not resolve
    Timeout,         // nothing happened within the time-out
    LoginFailed,     // the server refused the user name or password (530)
    FolderMissing,   // the folder could not be entered (550 on CWD)
    AlreadyExists,   // makeDirectory: the folder is already there
    WriteFailed,     // the server refused to store, create, rename or delete
    LocalFileError,  // the local file could not be opened or read
    Cancelled,       // the caller's callback asked to stop
    NotConnected,    // connect() has not succeeded, or close() was called
    Busy,            // called again from inside one of this session's callbacks
    Failed,          // any other failure; see the detail text
};

const char* ToString(FtpStatus status);

struct FtpResult {
    FtpStatus status = FtpStatus::Ok;
    // The server's last reply to the step, line breaks removed ("550 File exists.").
    // Empty when the server said nothing (no connection, time-out).
    std::string serverReply;
    // libcurl's description of the failure, for the log; empty on success.
    std::string detail;

    bool ok() const { return status == FtpStatus::Ok; }
    // The classic WinINet error number of this failure, which the publish log
    // reports: 12029 cannot connect, 12007 unknown host, 12002 time-out,
    // 12014 login refused, 12003 for the rest (the server's reply explains it).
    // 0 on success and on cancel, which is not an internet error.
    int internetErrorCode() const;
};

class FtpSession {
public:
    // Called after every piece of an upload with the bytes read so far and the
    // file's size; returning false cancels the upload.
    using Progress = std::function<bool(std::uint64_t sent, std::uint64_t total)>;
    // Called about every 50 ms while a step waits on the network; returning
    // false cancels the step.
    using Idle = std::function<bool()>;

    static constexpr std::size_t kPieceSize = 4096;
    // Suffix of the name a file is stored under until it has fully arrived
    // (temporaryName).
    static constexpr const char* kPartSuffix = ".part";

    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Not to be called from inside a callback of this session.
    void setIdleCallback(Idle idle);

    // Logs in; the current folder becomes the login folder. Port mode when
    // passive is false. timeoutSeconds bounds connecting and every wait for
    // the server or for data afterwards.
    FtpResult connect(const std::string& host, int port, const std::string& user,
                      const std::string& password, bool passive, int timeoutSeconds);
    // Enters folder, relative to the current folder unless it starts with '/'.
    // An empty folder is a no-op.
    FtpResult changeDirectory(const std::string& folder);
    // Creates a folder relative to the current folder. A folder that already
    // exists gives AlreadyExists with the server's reply.
    FtpResult makeDirectory(const std::string& name);
    // Sends the local file in binary mode as remoteName ("a.gif" or "sub/a.gif",
    // relative to the current folder). The data goes to a temporary name
    // (temporaryName), which is renamed on success and deleted on failure or
    // cancel, so the final name never holds an incomplete file. After a
    // cancel this returns at once and the temporary file is deleted on a
    // connection of its own, for as long as the server answers within the
    // time-out (see waitForRemovals), asking again while the server turns
    // that connection away for having too many; an upload of the same file
    // first waits for that deletion.
    FtpResult upload(const QString& localPath, const std::string& remoteName,
                     const Progress& progress = {});
    FtpResult rename(const std::string& from, const std::string& to);
    FtpResult deleteFile(const std::string& name);
    // Names (relative to the current folder, as upload takes them) that the
    // caller is going to upload: no upload's temporary name is ever one of
    // them, nor a name this session has uploaded or renamed a file to, so
    // storing one file never overwrites another. Kept until connect.
    void reserveNames(const std::vector<std::string>& remoteNames);
    // Drops the connection and forgets the password.
    void close();

    // The name a file is stored under until it has fully arrived: name +
    // ".part"; or, where that would pass the 255 bytes a server's file
    // system takes or is a name `taken` refuses, the name (shortened where
    // needed), "~" and eight hex digits of a hash of the whole name, then
    // ".part", the hash varied until `taken` accepts the name.
    static std::string temporaryName(const std::string& name,
                                     const std::function<bool(const std::string&)>& taken = {});
    // Waits up to limit for the deletions that cancelled uploads left
    // running; true when none is running any more. At the program's end
    // they get a short while, then they are stopped.
    static bool waitForRemovals(std::chrono::milliseconds limit);

    bool isConnected() const;
    // The current folder as the session tracks it ("" = login folder).
    const std::string& currentDirectory() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace net
