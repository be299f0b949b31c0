#include "objects/images/picturefile.h"

#include <QObject>
#include <QStringList>

#include "modeldlg/filechooser.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "render/imageholder.h"
#include "shell/shellui.h"

const char* const kWebImagesFilter =
    "Web Images (*.gif,*.jpg,*.jpeg,*.png,*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp|All Files (*.*)|*.*||";

QString ToQtNameFilters(const char* filter)
{
    // Pairs of description and patterns; Qt wants "Description (p1 p2)".
    const QStringList parts = QString::fromLatin1(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString description = parts[i];
        const int paren = description.indexOf('(');
        if (paren > 0)
            description = description.left(paren).trimmed();
        out << description + " (" + patterns + ")";
    }
    return out.join(";;");
}

CString ChoosePictureFile(QWidget* parent, const CString& current)
{
    const CString folder = paths::FolderOf(current);
    // Through the shell's dialog service, which tests answer without a window.
    // Without a picture yet (Insert Image) it opens where pictures are looked for.
    const QString start = folder.IsEmpty() ? StartFolder(FileKind::Pictures) : paths::ToDiskPath(folder);
    const QString chosen = ShellUi().OpenFileName(parent, QString(), start, ToQtNameFilters(kWebImagesFilter));
    if (chosen.isEmpty())
        return CString();
    const CString path = paths::FromDiskPath(chosen);
    if (!AcceptPictureFile(parent, path))
        return CString();
    // Read as a picture: its folder is where the next choice starts.
    RememberFolder(FileKind::Pictures, chosen);
    return path;
}

bool IsReadablePicture(const CString& path)
{
    // The same loading the picture kinds draw with.
    CImageHolder picture;
    return picture.Load(path) && picture.IsValid();
}

QString NotAPictureText(const CString& path)
{
    return QObject::tr("%1 is not a picture Veltrano can read").arg(displayText(paths::FileName(path)));
}

bool AcceptPictureFile(QWidget* parent, const CString& path)
{
    if (IsReadablePicture(path))
        return true;
    ShellUi().Message(parent, QMessageBox::Warning, QString(), NotAPictureText(path), QMessageBox::Ok);
    return false;
}
