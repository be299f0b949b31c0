/*
 * Asks for a file to open and decides in which folder the question starts. ChooseOpenFile converts
 * the classic filter, then either lets an installed hook answer or runs Qt's dialog from
 * StartFolder and hands the choice to RememberFolder. The hook and the source of the front page's
 * path are process-wide functions set from outside; either may be empty. Last folders are kept in
 * the profile, separately for pages and pictures.
 */
#include "modeldlg/filechooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "model/veltranodoc.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/userfolders.h"

namespace {

// The static inside the function is created on first use, so the hook can be set or queried at any
// point of start-up. FrontPage works the same way.
OpenFileHook& Hook()
{
    static OpenFileHook hook;
    return hook;
}

std::function<CString()>& FrontPage()
{
    static std::function<CString()> source;
    return source;
}

const char* LastFolderEntry(FileKind kind)
{
    return kind == FileKind::Pages ? "LastPageFolder" : "LastPictureFolder";
}

bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

} // namespace

QString QtFileFilter(const char* classicFilter)
{
    const QStringList parts = QString::fromLatin1(classicFilter).split(QLatin1Char('|'));
    QStringList filters;
    // Name and patterns come in pairs. The closing "||" leaves an empty name that ends the loop,
    // and a name without patterns after it is ignored.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString name = parts[i];
        const int paren = name.indexOf(QLatin1Char('('));
        if (paren > 0)
            name = name.left(paren).trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // As a wildcard "*.*" demands a dot in the file name; "*" also shows files without an
        // extension.
        for (QString& pattern : patterns)
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

void SetOpenFileHook(OpenFileHook hook)
{
    Hook() = std::move(hook);
}

QString ChooseOpenFile(QWidget* parent, const char* classicFilter)
{
    const QString filter = QtFileFilter(classicFilter);
    // A hook gets the converted filter and bypasses the rest: no start folder is worked out and
    // none is remembered.
    if (Hook())
        return Hook()(parent, filter);
    // Compares the text, not the pointer. Any filter other than kWebImageFilter counts as Pages,
    // even one that lists image types.
    const FileKind kind = QLatin1String(classicFilter) == QLatin1String(kWebImageFilter) ? FileKind::Pictures
                                                                                         : FileKind::Pages;
    const QString chosen = QFileDialog::getOpenFileName(parent, QString(), StartFolder(kind), filter);
    RememberFolder(kind, chosen);
    return chosen;
}

void SetFrontPageSource(std::function<CString()> source) { FrontPage() = std::move(source); }

QString StartFolder(FileKind kind)
{
    // Candidates in order of preference; the loop at the end returns the first that exists. Empty
    // entries, such as a last folder not yet stored, are harmless because IsFolder rejects them.
    QStringList folders;
    const CString front = FrontPage() ? FrontPage()() : CString();
    if (!front.IsEmpty())
        folders << QFileInfo(paths::ToDiskPath(front)).absolutePath();
    folders << paths::ToDiskPath(AppProfile().GetProfileString("Settings", LastFolderEntry(kind)));
    if (kind == FileKind::Pictures) {
        // The desktop names the home folder itself when it has no pictures folder.
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        // Home always exists, so adding it here would win over the documents folder that comes
        // later in the list.
        if (QDir(pictures) != QDir::home())
            folders << pictures;
    } else {
        folders << paths::ToDiskPath(CVeltranoDoc::GetDocumentsFolder());
    }
    folders << userfolders::MyDocumentsFolder();
    for (const QString& folder : folders)
        if (IsFolder(folder))
            return folder;
    return QDir::homePath();
}

void RememberFolder(FileKind kind, const QString& file)
{
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        return;
    AppProfile().WriteProfileString("Settings", LastFolderEntry(kind), paths::FromDiskPath(info.absolutePath()));
}
