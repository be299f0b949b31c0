#pragma once
// The copy of the edited text that the preview tab shows.
//
// The copy lies in the temporary folder, so a picture or style sheet named
// by a relative address would be looked for there: the copy (never the
// saved file) carries a <base href> of the edited file's folder, and its
// links to places in the same page point at the copy itself. It is
// written as UTF-8 with a byte order mark, which the browser engine obeys
// before any declaration in the page, so it shows exactly the editor's
// characters whatever the file's own encoding.
#include <QByteArray>
#include <QString>

namespace previewcopy {

// The one preview file of this user: "temp.html" in a folder of the
// temporary folder that only the user may enter. Empty when no such folder
// can be made (another user owns the name).
QString PreviewPath();
// Where an earlier run left its preview file, found without making
// anything; empty when the user has no private folder there.
QString EarlierPreviewPath();
// The bytes of the preview copy of text, edited from editedFile (empty for
// a text never saved), to be written at previewPath.
QByteArray Html(const QString& text, const QString& editedFile, const QString& previewPath);
// Replaces the file at path with bytes, readable by the user alone.
bool Write(const QString& path, const QByteArray& bytes, QString* error);

} // namespace previewcopy
