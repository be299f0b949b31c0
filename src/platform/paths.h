#pragma once
// The one path module. Stored paths may come from Windows ("C:\a\b.gif") or
// from Linux ("/home/u/b.gif"), so '\' and '/' both count as separators in
// every function here. Paths are CStrings (Windows-1252 bytes); they meet the
// disk only through ToDiskPath, which turns '\' into '/'. A Linux file whose
// name contains a backslash therefore cannot be addressed, which is the price
// of reading Windows-made paths unchanged.
#include <QString>

#include "platform/cstring.h"
#include "platform/wintypes.h"

namespace paths {

inline bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

// Index of the last separator, or -1.
int LastSeparator(const CString& path);

// The part after the last separator: "C:\a\b.gif" -> "b.gif".
CString FileName(const CString& path);

// The part before the last separator, without that separator:
// "C:\a\b.gif" -> "C:\a", "b.gif" -> "". A separator that is the whole root
// ("/x" -> "/", "\x" -> "\") is kept so the result still names the root.
CString FolderOf(const CString& path);

// Index of the extension's '.', or the text's length when there is none.
// The extension starts at the last '.' that comes after the last blank or
// separator, so "my file.txt" has one and "my.file txt" has none.
int ExtensionIndex(const CString& path);

// The extension without its '.', ASCII letters lower-cased: "x/y.tar.gz" -> "gz".
CString Extension(const CString& path);

// The path without its extension and without the '.': "a\b.gif" -> "a\b".
CString RemoveExtension(const CString& path);

// folder + separator + name. The separator is '\' when the folder already
// uses only backslashes, '/' otherwise; none is added after an existing one
// or to an empty folder.
CString Join(const CString& folder, const CString& name);

// Byte-wise equality ignoring ASCII case, the way stored file names are compared.
bool EqualNoCase(const CString& a, const CString& b);

// "/x", "C:\x", "C:/x", "\\server\share" are absolute; "C:x" and "a/b" are not.
bool IsAbsolute(const CString& path);

// Longest file name the file systems we write to take, counted in the bytes
// of its UTF-8 spelling on disk (a Windows-1252 letter such as 'é' takes two,
// '€' three, a reference ToDiskPath turns into its character that
// character's bytes).
constexpr int kMaxNameBytes = 255;

// The bytes name takes on disk.
int DiskNameBytes(const CString& name);

// name with insert placed before its extension ("a.png", "_2" -> "a_2.png"),
// within maxBytes on disk. Only the stem gives way, cut between whole
// characters and never inside a "&#N;" reference; an extension of more than
// 16 bytes counts as stem. Every file name a generate or publish makes from a
// user's name is fitted here.
CString FitFileName(const CString& name, const CString& insert = CString(), int maxBytes = kMaxNameBytes);

// Reduces a name that came from outside (a template, a clipboard block, a
// download, an imported page) to a bare file name that is safe to create in a
// folder of ours: the part after the last separator, control characters
// removed, fitted within kMaxNameBytes. Empty when nothing safe remains
// (empty, only dots such as "." and "..").
CString BareFileName(const CString& outsideName);

// A web address: a scheme (a letter, then letters, digits, '+', '-' or '.')
// followed by "://", or any text that holds "http://" in any case. Such a
// text names no local file and is never split.
bool IsWebAddress(const CString& path);

// How a page refers to a file its settings name: a web address whole, a
// local path by the name its copy takes in the output folder ("C:\a\b.gif"
// -> "b.gif", see COutputNames), with '%', '#' and '?' percent-encoded.
CString PageReference(const CString& path);

// The path as Qt wants it for disk access: Windows-1252 decoded, '\' -> '/', and each well-formed
// "&#N;" or "&#xN;" that stands for a character Windows-1252 cannot hold turned into that character,
// since that is how the text came in ("k&#367;.png" is the file "k\u016f.png"). A reference to a
// character the code page holds, to a control character or to a line or paragraph separator stays
// literal text.
QString ToDiskPath(const CString& path);
// The reverse for a path Qt reported (separators stay '/').
CString FromDiskPath(const QString& path);
// A name as UTF-8, spelled as ToDiskPath spells it but with its separators
// untouched: the name a server is told, so it names the file the disk holds.
std::string DiskNameUtf8(const CString& name);
// The length of the reference at text[i] that ToDiskPath spells as its
// character; 0 when none starts there.
int DiskReferenceLength(const CString& text, int i);

} // namespace paths

// Pointer to the extension's '.' inside text (the rule of paths::ExtensionIndex),
// to the terminating zero when there is none; null for a null text.
const char* FindFileExtension(const char* path);

// True when the path exists and is a folder (folderFlag 1) or is not a folder (0).
BOOL PathExists(const CString& path, BOOL folderFlag);

// Creates the folder for every separator found after the first character
// (the prefix before it), then the whole path. The result is that of the last
// creation, so an already existing folder gives false even though all missing
// parents were made.
BOOL CreateDirectoryPath(const CString& path);

// Deletes the folder's files, then its subfolders recursively, then the
// folder itself; false at the first failure. Symbolic links are removed as
// links and never followed.
BOOL DeleteFolderTree(const CString& folder);

// The path of toFile relative to the folder fromFolder, with '/' separators:
// "images/a.gif", "../x.html". False (out emptied) when the two have
// different roots, one is absolute and the other not, or fromFolder has more
// ".." than it has components. Windows-style paths (a drive, a "\\server\share"
// root or any backslash) compare ignoring case, Linux paths exactly. The same
// folder gives ".".
BOOL MakeRelativePath(CString& out, const CString& fromFolder, const CString& toFile);
