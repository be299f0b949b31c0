#include "platform/paths.h"
#include "platform/outputnames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/cp1252.h"

namespace {

char LowerAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool EqualBytes(const std::string& a, const std::string& b, bool ignoreCase)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ignoreCase ? LowerAscii(a[i]) != LowerAscii(b[i]) : a[i] != b[i])
            return false;
    }
    return true;
}

bool IsDriveLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// A path taken apart: its root ("" relative, "/" Linux or drive-less root,
// "c:" a drive, "//server/share" a UNC share) and its components with "."
// removed and ".." applied where possible.
struct SplitPath
{
    std::string root;
    std::vector<std::string> parts;
    bool windows = false;
};

SplitPath Split(const std::string& s)
{
    SplitPath result;
    auto sep = [](char ch) { return ch == '\\' || ch == '/'; };
    std::vector<std::string> raw;
    auto take = [&](size_t from) {
        std::string part;
        for (size_t i = from; i <= s.size(); ++i) {
            if (i == s.size() || sep(s[i])) {
                raw.push_back(part);
                part.clear();
            } else {
                part += s[i];
            }
        }
    };
    result.windows = s.find('\\') != std::string::npos;
    if (s.size() >= 2 && sep(s[0]) && sep(s[1])) {
        take(2);
        // Server and share together make the root.
        std::string root = "//";
        for (int i = 0; i < 2 && !raw.empty(); ++i) {
            root += raw.front();
            raw.erase(raw.begin());
            if (i == 0)
                root += '/';
        }
        result.root = root;
        result.windows = true;
    } else if (s.size() >= 3 && IsDriveLetter(s[0]) && s[1] == ':' && sep(s[2])) {
        result.root = std::string(1, LowerAscii(s[0])) + ":";
        result.windows = true;
        take(3);
    } else if (!s.empty() && sep(s[0])) {
        result.root = "/";
        take(1);
    } else {
        take(0);
    }
    for (const std::string& part : raw) {
        if (part.empty() || part == ".")
            continue;
        if (part == ".." && !result.parts.empty() && result.parts.back() != "..") {
            result.parts.pop_back();
        } else if (part == ".." && !result.root.empty()) {
            // Above an absolute root stays at the root.
        } else {
            result.parts.push_back(part);
        }
    }
    return result;
}

// Deletes the contents of a folder, then the folder; see DeleteFolderTree.
bool DeleteTree(const QString& folder)
{
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList subfolders;
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            subfolders << entry.absoluteFilePath();
        } else if (!QFile::remove(entry.absoluteFilePath())) {
            return false;
        }
    }
    for (const QString& sub : subfolders) {
        if (!DeleteTree(sub))
            return false;
    }
    return QDir().rmdir(folder);
}

// Bytes one Windows-1252 character takes in UTF-8.
int Utf8Bytes(unsigned char byte)
{
    if (byte < 0x80)
        return 1;
    return cp1252::toUnicode(byte) < 0x800 ? 2 : 3;
}

// Length of the "&#N;" or "&#xN;" reference starting at s[i], 0 when none does.
size_t ReferenceLength(const std::string& s, size_t i)
{
    if (s.compare(i, 2, "&#") != 0)
        return 0;
    size_t j = i + 2;
    const bool hex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
    if (hex)
        ++j;
    const size_t digits = j;
    while (j < s.size() && (hex ? std::isxdigit(static_cast<unsigned char>(s[j])) != 0 : s[j] >= '0' && s[j] <= '9'))
        ++j;
    return j > digits && j < s.size() && s[j] == ';' ? j + 1 - i : 0;
}

// The character the reference of length bytes at s[i] stands for when a
// path on disk spells it as that character: one Windows-1252 cannot hold (the
// code page's own characters are stored as themselves, so a reference to one
// is literal text) and no control character or line break; 0 when it is no
// such character.
char32_t DecodedReference(const std::string& s, size_t i, size_t length)
{
    const bool hex = s[i + 2] == 'x' || s[i + 2] == 'X';
    const size_t from = i + (hex ? 3 : 2);
    const size_t digits = i + length - 1 - from;
    if (digits > 8)
        return 0;
    const unsigned long value = std::stoul(s.substr(from, digits), nullptr, hex ? 16 : 10);
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    const auto cp = static_cast<char32_t>(value);
    // A control character or a line break has no place in a file name (the
    // code page's own are taken out of names from outside): its reference
    // stays text.
    const QChar::Category category = QChar::category(cp);
    if (category == QChar::Other_Control || category == QChar::Separator_Line ||
        category == QChar::Separator_Paragraph)
        return 0;
    return cp1252::fromUnicode(cp) < 0 ? cp : 0;
}

// The text as the disk spells it: Windows-1252 decoded, and each reference to
// a character the code page cannot hold turned into that character.
QString DecodedName(const CString& text)
{
    const std::string& s = text.str();
    QString out;
    size_t literal = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t length = s[i] == '&' ? ReferenceLength(s, i) : 0;
        const char32_t cp = length ? DecodedReference(s, i, length) : 0;
        if (cp == 0) {
            ++i;
            continue;
        }
        out += toQString(CString(s.substr(literal, i - literal)));
        out += QString::fromUcs4(&cp, 1);
        i += length;
        literal = i;
    }
    out += toQString(CString(s.substr(literal)));
    return out;
}

// How many bytes of text, ending between whole characters, take at most
// maxBytes on disk; a reference is one character.
int FittingLength(const CString& text, int maxBytes)
{
    const std::string& s = text.str();
    int bytes = 0;
    size_t i = 0;
    while (i < s.size()) {
        size_t length = ReferenceLength(s, i);
        int cost = static_cast<int>(length);
        if (length != 0) {
            // A reference the disk spells as its character costs that
            // character's UTF-8 bytes.
            const char32_t cp = DecodedReference(s, i, length);
            if (cp != 0)
                cost = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        } else {
            length = 1;
            cost = Utf8Bytes(static_cast<unsigned char>(s[i]));
        }
        if (bytes + cost > maxBytes)
            break;
        bytes += cost;
        i += length;
    }
    return static_cast<int>(i);
}

} // namespace

namespace paths {

int LastSeparator(const CString& path)
{
    const std::string& s = path.str();
    for (size_t i = s.size(); i > 0; --i) {
        if (IsSeparator(s[i - 1]))
            return static_cast<int>(i - 1);
    }
    return -1;
}

CString FileName(const CString& path) { return path.Mid(LastSeparator(path) + 1); }

CString FolderOf(const CString& path)
{
    const int sep = LastSeparator(path);
    if (sep < 0)
        return CString();
    if (sep == 0)
        return path.Left(1);
    return path.Left(sep);
}

int ExtensionIndex(const CString& path)
{
    const std::string& s = path.str();
    int lastBreak = -1;
    int lastDot = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ' ' || IsSeparator(s[i]))
            lastBreak = static_cast<int>(i);
        else if (s[i] == '.')
            lastDot = static_cast<int>(i);
    }
    return lastDot > lastBreak ? lastDot : path.GetLength();
}

CString Extension(const CString& path)
{
    CString ext = path.Mid(ExtensionIndex(path) + 1);
    ext.MakeLower();
    return ext;
}

CString RemoveExtension(const CString& path) { return path.Left(ExtensionIndex(path)); }

CString Join(const CString& folder, const CString& name)
{
    if (folder.IsEmpty())
        return name;
    if (IsSeparator(folder[folder.GetLength() - 1]))
        return folder + name;
    const bool backslashes = folder.Find('\\') >= 0 && folder.Find('/') < 0;
    return folder + (backslashes ? '\\' : '/') + name;
}

bool EqualNoCase(const CString& a, const CString& b) { return EqualBytes(a.str(), b.str(), true); }

bool IsAbsolute(const CString& path)
{
    const std::string& s = path.str();
    if (!s.empty() && IsSeparator(s[0]))
        return true;
    return s.size() >= 3 && IsDriveLetter(s[0]) && s[1] == ':' && IsSeparator(s[2]);
}

CString BareFileName(const CString& outsideName)
{
    std::string name;
    for (char ch : FileName(outsideName).str()) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte != 0x7F)
            name += ch;
    }
    if (name.find_first_not_of('.') == std::string::npos)
        return CString();
    return FitFileName(CString(name));
}

int DiskNameBytes(const CString& name) { return static_cast<int>(DiskNameUtf8(name).size()); }

CString FitFileName(const CString& name, const CString& insert, int maxBytes)
{
    // Longest extension kept whole while the stem gives way.
    constexpr int kMaxKeptExtension = 16;
    const int dot = ExtensionIndex(name);
    CString stem = name.Left(dot);
    CString extension = name.Mid(dot);
    if (DiskNameBytes(extension) > kMaxKeptExtension) {
        stem = name;
        extension.Empty();
    }
    const int room = maxBytes - DiskNameBytes(insert) - DiskNameBytes(extension);
    if (room < 0) {
        // Only an insert that leaves no room beside the extension gets here.
        const CString whole = stem + insert + extension;
        return whole.Left(FittingLength(whole, maxBytes));
    }
    return stem.Left(FittingLength(stem, room)) + insert + extension;
}

bool IsWebAddress(const CString& path)
{
    CString lower = path;
    lower.MakeLower();
    if (lower.Find("http://") >= 0)
        return true;
    const int scheme = path.Find("://");
    if (scheme <= 0)
        return false;
    for (int i = 0; i < scheme; ++i) {
        const char ch = path[i];
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        const bool other = (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.';
        if (!letter && (i == 0 || !other))
            return false;
    }
    return true;
}

CString PageReference(const CString& path)
{
    if (IsWebAddress(path))
        return path;
    // The name the copy takes in this generate's output folder.
    const CString name = outputnames::CopyName(path);
    return outputnames::Address(name.IsEmpty() ? FileName(path) : name);
}

QString ToDiskPath(const CString& path)
{
    CString copy = path;
    copy.Replace('\\', '/');
    return DecodedName(copy);
}

int DiskReferenceLength(const CString& text, int i)
{
    const std::string& s = text.str();
    if (i < 0 || static_cast<size_t>(i) >= s.size() || s[i] != '&')
        return 0;
    const size_t length = ReferenceLength(s, static_cast<size_t>(i));
    return length && DecodedReference(s, static_cast<size_t>(i), length) ? static_cast<int>(length) : 0;
}

std::string DiskNameUtf8(const CString& name)
{
    return DecodedName(name).toStdString();
}

CString FromDiskPath(const QString& path) { return fromQString(path); }

} // namespace paths

const char* FindFileExtension(const char* path)
{
    if (!path)
        return nullptr;
    return path + paths::ExtensionIndex(CString(path));
}

BOOL PathExists(const CString& path, BOOL folderFlag)
{
    if (path.IsEmpty())
        return FALSE;
    const QFileInfo info(paths::ToDiskPath(path));
    if (!info.exists())
        return FALSE;
    return (info.isDir() == (folderFlag != 0)) ? TRUE : FALSE;
}

BOOL CreateDirectoryPath(const CString& path)
{
    const auto make = [](const CString& folder) {
        const QByteArray native = QFile::encodeName(paths::ToDiskPath(folder));
        return ::mkdir(native.constData(), 0777) == 0;
    };
    for (int i = 1; i < path.GetLength(); ++i) {
        if (paths::IsSeparator(path[i]))
            make(path.Left(i));
    }
    return make(path) ? TRUE : FALSE;
}

BOOL DeleteFolderTree(const CString& folder)
{
    CString trimmed = folder;
    while (trimmed.GetLength() > 1 && paths::IsSeparator(trimmed[trimmed.GetLength() - 1]))
        trimmed = trimmed.Left(trimmed.GetLength() - 1);
    const QString disk = paths::ToDiskPath(trimmed);
    const QFileInfo info(disk);
    // A link to a folder is not a folder of ours to empty.
    if (trimmed.IsEmpty() || !info.isDir() || info.isSymLink())
        return FALSE;
    // Never the whole file system, whatever a stored path says.
    if (info.canonicalFilePath() == QLatin1String("/"))
        return FALSE;
    return DeleteTree(disk) ? TRUE : FALSE;
}

BOOL MakeRelativePath(CString& out, const CString& fromFolder, const CString& toFile)
{
    out.Empty();
    const SplitPath from = Split(fromFolder.str());
    const SplitPath to = Split(toFile.str());
    const bool ignoreCase = from.windows || to.windows;
    if (!EqualBytes(from.root, to.root, ignoreCase))
        return FALSE;
    size_t common = 0;
    while (common < from.parts.size() && common < to.parts.size() &&
           EqualBytes(from.parts[common], to.parts[common], ignoreCase))
        ++common;
    std::string result;
    for (size_t i = common; i < from.parts.size(); ++i) {
        // Climbing out of a ".." would need the folder names above it.
        if (from.parts[i] == "..")
            return FALSE;
        result += "../";
    }
    for (size_t i = common; i < to.parts.size(); ++i)
        result += to.parts[i] + '/';
    if (result.empty())
        result = ".";
    else
        result.pop_back();
    out = CString(result);
    return TRUE;
}
