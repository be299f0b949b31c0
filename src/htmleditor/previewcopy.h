#pragma once
// The file the preview writes the edited text to, one for each running
// editor.
//
// Every editor of a user keeps its file in a folder of its own,
// "<temp>/karnhtmlcode-<uid>/<editor>/temp.html", inside a folder that only
// the user may enter, and holds the lock "<editor>.lock" beside that folder
// while it runs: two editors never write, show or delete each other's
// preview, and a file whose lock no one holds belongs to an editor that is
// no longer running. The file holds the bytes that saving the text would
// write, in the page's own encoding, so the engine reads the page's
// declaration exactly as it does from the saved file.
#include <QByteArray>
#include <QString>
#include <memory>

class QLockFile;

namespace previewcopy {

// A name for a new editor, different for every editor of every running
// program ("<pid>-<n>").
QString NewEditorName();

class PreviewFile
{
public:
    explicit PreviewFile(const QString& editorName);
    ~PreviewFile();
    PreviewFile(const PreviewFile&) = delete;
    PreviewFile& operator=(const PreviewFile&) = delete;

    // The editor's file, its folder made and its lock taken on the first
    // call. Where the user's folder cannot be made (another user owns the
    // name), a file of a name no one can guess. Empty when neither can be.
    QString Path();
    // Removes the editor's file (and its folder); true when nothing is left.
    bool Remove();

private:
    QString m_name;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// Removes the preview files of editors that are no longer running (and
// the one file that earlier versions shared), never that of a running one.
// Every editor calls it when it starts and when it ends, so at most the
// file of the editor that ended last stays behind.
void RemoveAbandoned();

// True when path is an editor's preview file (the text of a page never
// saved), not a file of the user's.
bool IsPreviewFile(const QString& path);

// Replaces the file at path with bytes, readable by the user alone.
bool Write(const QString& path, const QByteArray& bytes, QString* error);

} // namespace previewcopy
