/*
 * Provides byte files in memory and on disk, plus helpers that read, save and copy whole files.
 * The in-memory and disk classes report trouble by throwing CFileException, except that opening a
 * disk file returns false; the whole-file helpers and CRegenerableFile return false with an error
 * text instead. Saving goes through CRegenerableFile in the order Open, Write, Commit: bytes go to
 * a temporary file beside the target, which a rename then puts in place, so until then the old
 * file stays untouched. Copies use the same route and are remembered per thread while a COutputRun
 * exists, so that a repeated copy is skipped.
 */
#include "platform/file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/cp1252.h"
#include "platform/paths.h"

namespace {

// A stored path (Windows-1252 text, '\\' or '/') as the bytes the file system takes.
QByteArray nativePath(const CString& path)
{
    return QFile::encodeName(paths::ToDiskPath(path));
}

// Groups errno values into the coarser causes that have a text of their own; for example, a
// read-only file system (EROFS) counts as accessDenied. Callers pass the original number along
// with the cause, so the detail lost here still reaches the message.
CFileException::Cause causeFromErrno(int e)
{
    switch (e) {
    case ENOENT:
        return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return CFileException::badPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return CFileException::accessDenied;
    case EMFILE:
    case ENFILE:
        return CFileException::tooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return CFileException::diskFull;
    case EIO:
        return CFileException::hardIO;
    case EBADF:
        return CFileException::invalidFile;
    case ESPIPE:
    case EINVAL:
        return CFileException::badSeek;
    default:
        return CFileException::genericException;
    }
}

} // namespace

// ---------------------------------------------------------------- CMemFile

CMemFile::CMemFile(size_t growBytes) : m_grow(growBytes ? growBytes : 1024) {}

// Copies the bytes, so the caller's buffer may go away afterwards. Later writes change the copy
// and leave the source alone.
CMemFile::CMemFile(const void* data, size_t size)
    : m_data(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size), m_grow(1024)
{
}

CMemFile::CMemFile(std::vector<uint8_t> bytes) : m_data(std::move(bytes)), m_grow(1024) {}

// Copies what is left from the position, at most count bytes. At or past the end it returns 0
// without touching the buffer; this test also keeps the subtraction below from wrapping when a
// seek went beyond the end.
size_t CMemFile::Read(void* buffer, size_t count)
{
    if (m_pos >= m_data.size() || count == 0)
        return 0;
    size_t n = std::min(count, m_data.size() - m_pos);
    std::memcpy(buffer, m_data.data() + m_pos, n);
    m_pos += n;
    return n;
}

void CMemFile::Write(const void* buffer, size_t count)
{
    if (count == 0)
        return;
    // If the sum wraps around size_t it comes out smaller than m_pos; without the test the resize
    // would be skipped and memcpy would write outside the buffer.
    size_t end = m_pos + count;
    if (end < m_pos)
        AfxThrowFileException(CFileException::diskFull);
    if (end > m_data.size()) {
        // Grows by at least m_grow spare bytes or to double the capacity, whichever is more, so
        // many small writes do not reallocate each time. With capacity 1024, m_grow 1024 and end
        // 1030, it reserves max(2054, 2048) = 2054 bytes.
        if (end > m_data.capacity())
            m_data.reserve(std::max(end + m_grow, m_data.capacity() * 2));
        // resize fills new bytes with zeros, which also covers a gap left by seeking past the end:
        // with 10 bytes and position 15, writing 3 bytes gives length 18, and bytes 10 to 14 are
        // zero.
        m_data.resize(end);
    }
    std::memcpy(m_data.data() + m_pos, buffer, count);
    m_pos = end;
}

// Moves relative to the start, the position or the end. A target before the start throws and
// leaves the position unchanged; one past the end is accepted, and the data grows only when
// something is written there.
uint64_t CMemFile::Seek(int64_t offset, SeekPosition from)
{
    int64_t base = 0;
    if (from == current)
        base = static_cast<int64_t>(m_pos);
    else if (from == end)
        base = static_cast<int64_t>(m_data.size());
    int64_t pos = base + offset;
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek);
    m_pos = static_cast<size_t>(pos);
    return m_pos;
}

// Cuts the data or extends it with zeros. A position beyond the new end is pulled back to it,
// unlike CDiskFile::SetLength, where the system leaves the file offset alone.
void CMemFile::SetLength(uint64_t length)
{
    m_data.resize(static_cast<size_t>(length));
    if (m_pos > m_data.size())
        m_pos = m_data.size();
}

// Gives the bytes to the caller without copying them and leaves an empty file that can be used
// again. The clear is needed because a moved-from vector has no guaranteed content.
std::vector<uint8_t> CMemFile::Detach()
{
    std::vector<uint8_t> out = std::move(m_data);
    m_data.clear();
    m_pos = 0;
    return out;
}

// ---------------------------------------------------------------- CDiskFile

struct CDiskFile::Impl
{
    // -1 means no file is open; the methods below test for a negative value.
    int fd = -1;
};

CDiskFile::CDiskFile() : d(std::make_unique<Impl>()) {}

// Ignores a failing close, since a destructor must not throw. Call Close() first where a late
// write error matters.
CDiskFile::~CDiskFile()
{
    if (d->fd >= 0)
        ::close(d->fd);
}

// Closes a file still open from before, then opens the new one. On failure it returns false, fills
// *error if given, and leaves the object closed; d->fd is set only once all checks have passed.
bool CDiskFile::Open(const CString& path, unsigned flags, CFileException* error)
{
    if (d->fd >= 0) {
        ::close(d->fd);
        d->fd = -1;
    }
    // Remembered even if opening fails, because later exceptions name the file by it.
    m_path = path;
    int oflags = O_CLOEXEC;
    if (flags & modeReadWrite)
        oflags |= O_RDWR;
    else if (flags & modeWrite)
        oflags |= O_WRONLY;
    else
        oflags |= O_RDONLY;
    // Creating empties an existing file unless modeNoTruncate is also given.
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        if (!(flags & modeNoTruncate))
            oflags |= O_TRUNC;
    }
    QByteArray native = nativePath(path);
    if (native.isEmpty()) {
        if (error)
            *error = CFileException(CFileException::badPath, path);
        return false;
    }
    int fd;
    do {
        fd = ::open(native.constData(), oflags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // errno is saved first because building the exception makes further library calls that may
        // change it. The same is done after the other system calls in this class.
        int e = errno;
        if (error)
            *error = CFileException(causeFromErrno(e), path, e);
        return false;
    }
    // The system lets a directory be opened for reading, and the failure would come only at the
    // first read. Refusing it here gives the same EISDIR error that opening one for writing gives.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error)
            *error = CFileException(CFileException::accessDenied, path, EISDIR);
        return false;
    }
    d->fd = fd;
    return true;
}

// Repeats the system call until count bytes have arrived, since one read may deliver fewer. A
// result below count therefore means the end of the file was reached; errors throw.
size_t CDiskFile::Read(void* buffer, size_t count)
{
    if (d->fd < 0)
        AfxThrowFileException(CFileException::invalidFile, m_path);
    size_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t n = ::read(d->fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int e = errno;
            AfxThrowFileException(causeFromErrno(e), m_path, e);
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void CDiskFile::Write(const void* buffer, size_t count)
{
    if (d->fd < 0)
        AfxThrowFileException(CFileException::invalidFile, m_path);
    size_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = ::write(d->fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int e = errno;
            AfxThrowFileException(causeFromErrno(e), m_path, e);
        }
        // Zero bytes written without an error would make this loop run forever, so it is reported
        // as a full disk.
        if (n == 0)
            AfxThrowFileException(CFileException::diskFull, m_path);
        done += static_cast<size_t>(n);
    }
}

uint64_t CDiskFile::Seek(int64_t offset, SeekPosition from)
{
    if (d->fd < 0)
        AfxThrowFileException(CFileException::invalidFile, m_path);
    int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(d->fd, static_cast<off_t>(offset), whence);
    if (r < 0) {
        int e = errno;
        // A failed seek is badSeek whatever errno says; the number itself still goes into the
        // text.
        AfxThrowFileException(CFileException::badSeek, m_path, e);
    }
    return static_cast<uint64_t>(r);
}

uint64_t CDiskFile::GetPosition() const
{
    if (d->fd < 0)
        AfxThrowFileException(CFileException::invalidFile, m_path);
    off_t r = ::lseek(d->fd, 0, SEEK_CUR);
    if (r < 0) {
        int e = errno;
        AfxThrowFileException(CFileException::badSeek, m_path, e);
    }
    return static_cast<uint64_t>(r);
}

// Asks the system for the size instead of seeking to the end, so the position does not move.
uint64_t CDiskFile::GetLength() const
{
    if (d->fd < 0)
        AfxThrowFileException(CFileException::invalidFile, m_path);
    struct stat st;
    if (::fstat(d->fd, &st) != 0) {
        int e = errno;
        AfxThrowFileException(causeFromErrno(e), m_path, e);
    }
    return static_cast<uint64_t>(st.st_size);
}

void CDiskFile::SetLength(uint64_t length)
{
    if (d->fd < 0)
        AfxThrowFileException(CFileException::invalidFile, m_path);
    int r;
    do {
        r = ::ftruncate(d->fd, static_cast<off_t>(length));
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        int e = errno;
        AfxThrowFileException(causeFromErrno(e), m_path, e);
    }
}

void CDiskFile::Flush()
{
    if (d->fd < 0)
        return;
    // EINVAL and EROFS mean that this kind of file or file system cannot be synchronized, which is
    // not treated as a lost write.
    if (::fsync(d->fd) != 0 && errno != EINVAL && errno != EROFS) {
        int e = errno;
        AfxThrowFileException(causeFromErrno(e), m_path, e);
    }
}

void CDiskFile::Close()
{
    if (d->fd < 0)
        return;
    int fd = d->fd;
    // Cleared before the call so that the destructor does not close the same number again if this
    // throws; by then it could belong to another file. EINTR is not retried for the same reason:
    // on Linux the descriptor is already released.
    d->fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        int e = errno;
        AfxThrowFileException(causeFromErrno(e), m_path, e);
    }
}

// ---------------------------------------------------------------- whole files

bool ReadWholeFile(const CString& path, std::vector<uint8_t>& out, CString* error)
{
    out.clear();
    CDiskFile file;
    CFileException fe;
    if (!file.Open(path, CFile::modeRead, &fe)) {
        if (error)
            *error = fe.GetErrorMessage();
        return false;
    }
    try {
        uint64_t length = file.GetLength();
        if (length > std::numeric_limits<size_t>::max() / 2)
            AfxThrowFileException(CFileException::diskFull, path);
        // The measured length is just a first guess. The second resize cuts the buffer if fewer
        // bytes came, and the loop after it picks up bytes beyond that length, so a file reporting
        // length 0 is still read in full.
        out.resize(static_cast<size_t>(length));
        size_t n = file.Read(out.data(), out.size());
        out.resize(n);
        // The file may have grown since it was measured.
        uint8_t chunk[65536];
        while ((n = file.Read(chunk, sizeof chunk)) > 0)
            out.insert(out.end(), chunk, chunk + n);
        file.Close();
    } catch (const CException& e) {
        // No partial content is handed out: on failure the caller gets an empty vector.
        out.clear();
        if (error)
            *error = e.GetErrorMessage();
        return false;
    }
    return true;
}

bool SaveFileAtomically(const CString& path, const void* data, size_t size, CString* error, WriteMode mode)
{
    // The && chain stops at the first step that fails, so ErrorText() describes that step. The
    // destructor then removes a temporary file left behind.
    CRegenerableFile file(path, mode);
    if (file.Open() && file.Write(data, size) && file.Commit())
        return true;
    if (error)
        *error = CString::Formatted("\"%s\" could not be saved: ", path.c_str()) + file.ErrorText();
    return false;
}

// ------------------------------------------------------------------ regenerable files

CRegenerableFile::CRegenerableFile(const CString& path, WriteMode mode) : m_path(path), m_mode(mode) {}

CRegenerableFile::~CRegenerableFile() { Discard(); }

bool CRegenerableFile::Fail(const char* what)
{
    // The text is built before Discard(), whose close and unlink may overwrite errno.
    m_error = CString(what) + ": " + CString(std::strerror(errno));
    Discard();
    return false;
}

// Drops the unfinished temporary file and never touches the target. It may be called repeatedly,
// and after a successful Commit it finds nothing to do.
void CRegenerableFile::Discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    m_temp.clear();
}

bool CRegenerableFile::Open()
{
    Discard();
    m_error.Empty();
    if (m_path.IsEmpty()) {
        m_error = "no file name was given";
        return false;
    }
    m_target = nativePath(m_path).toStdString();
    int keepMode = -1;
    if (m_mode == WriteMode::Durable) {
        // The user's own file: a link is followed to the file it names, and
        // the file keeps its permissions.
        QFileInfo info(paths::ToDiskPath(m_path));
        // Follows links step by step; the limit of 128 ends a circle of links. If a link still
        // remains, m_target keeps the original path. In the other mode links are not followed, so
        // the rename replaces the link itself.
        for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
            info.setFile(info.symLinkTarget());
        if (!info.isSymLink())
            m_target = QFile::encodeName(info.filePath()).toStdString();
        struct stat st;
        if (::stat(m_target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            keepMode = static_cast<int>(st.st_mode & 07777);
    }
    // A short hidden name of our own in the target's folder: the rename
    // stays in one file system, O_EXCL never opens a file someone else
    // placed there, and a target of the longest name the file system takes
    // still has room for its temporary file.
    const size_t slash = m_target.rfind('/');
    // Keeps the trailing slash: "out/a.htm" gives "out/", and a bare "a.htm" gives an empty
    // folder, meaning the current directory.
    const std::string folder = slash == std::string::npos ? std::string() : m_target.substr(0, slash + 1);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string temp = folder + ".~vt"
            + QByteArray::number(QRandomGenerator::global()->generate(), 16).toStdString();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temp = temp;
            // The process's umask narrows the mode passed to open but not the one set by fchmod,
            // so the old permissions are carried over exactly. The save continues if they cannot
            // be set.
            if (keepMode >= 0)
                (void)::fchmod(fd, static_cast<mode_t>(keepMode));
            return true;
        }
        // Only a name collision is worth another random name; other errors would just repeat.
        if (errno != EEXIST)
            return Fail("cannot create the file");
    }
    return Fail("cannot create the file");
}

bool CRegenerableFile::Write(const void* data, size_t size)
{
    if (m_fd < 0) {
        m_error = "the file is not open";
        return false;
    }
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // Each call is limited to 1 GiB, because the system may cap or refuse larger sizes; the
        // loop sends the rest.
        const ssize_t n = ::write(m_fd, p, std::min<size_t>(size, size_t(1) << 30));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail("cannot write the file");
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The order matters: synchronize, close, then rename. Because the data of a Durable file reaches
// the disk before its name does, a crash should not leave the target with half-written content.
// Regenerable files skip the slow fsync.
bool CRegenerableFile::Commit()
{
    if (m_fd < 0) {
        m_error = "the file is not open";
        return false;
    }
    if (m_mode == WriteMode::Durable && ::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        return Fail("cannot write the file");
    const int fd = m_fd;
    // With m_fd cleared, Discard() in the failure paths does not close the descriptor twice, while
    // m_temp is still set and gets unlinked.
    m_fd = -1;
    if (::close(fd) != 0)
        return Fail("cannot write the file");
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0)
        return Fail("cannot replace the file");
    // The temporary name no longer exists after the rename; forgetting it keeps Discard() from
    // trying to delete it.
    m_temp.clear();
    return true;
}

// ------------------------------------------------------------------ output runs

namespace {

// Counts nested runs and holds the copies made during them. Being thread_local, it needs no lock,
// but a copy made on one thread is unknown to the others.
struct OutputRunState
{
    int depth = 0;
    std::set<std::string> copies; // source, a zero byte, target
};

thread_local OutputRunState tRun;

std::string copyKey(const CString& source, const CString& target)
{
    // A path cannot contain a zero byte, so different pairs cannot collide: "ab" with "c" and "a"
    // with "bc" give different keys.
    return nativePath(source).toStdString() + '\0' + nativePath(target).toStdString();
}

} // namespace

COutputRun::COutputRun() { ++tRun.depth; }

COutputRun::~COutputRun()
{
    // Inner runs leave the list alone; it is cleared when the outermost one ends, so the next run
    // copies afresh.
    if (--tRun.depth == 0)
        tRun.copies.clear();
}

bool COutputRun::HasCopied(const CString& source, const CString& target)
{
    return tRun.depth > 0 && tRun.copies.count(copyKey(source, target)) > 0;
}

void COutputRun::NoteCopied(const CString& source, const CString& target)
{
    if (tRun.depth > 0)
        tRun.copies.insert(copyKey(source, target));
}

// ------------------------------------------------------------------ copies

bool CopyFileOverwriting(const CString& source, const CString& target, CString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = fromQString(why);
        return false;
    };
    // Tested before the disk is looked at: within a run, a repeated copy succeeds at once, even if
    // the source has changed or vanished since.
    if (COutputRun::HasCopied(source, target))
        return true;
    const QString src = paths::ToDiskPath(source);
    const QFileInfo srcInfo(src);
    if (!srcInfo.isFile())
        return fail(QStringLiteral("The file %1 does not exist.").arg(src));
    const QFileInfo dstInfo(paths::ToDiskPath(target));
    // Canonical paths resolve links, so this also recognizes one file reached by two names. There
    // is nothing to copy then, and replacing the target could turn a link into a separate file.
    if (dstInfo.exists() && dstInfo.canonicalFilePath() == srcInfo.canonicalFilePath())
        return true;
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot read %1: %2").arg(src, in.errorString()));
    const QByteArray bytes = in.readAll();
    // readAll() returns whatever it got, even after an error, so without this test a truncated
    // copy could replace the target.
    if (in.error() != QFileDevice::NoError)
        return fail(QStringLiteral("Cannot read %1: %2").arg(src, in.errorString()));
    if (!SaveFileAtomically(target, bytes.constData(), static_cast<size_t>(bytes.size()), error,
                            WriteMode::Regenerable))
        return false;
    // Noted only after success, so a failed copy is tried again at the next request.
    COutputRun::NoteCopied(source, target);
    return true;
}
