#pragma once
// The open-file question of the dialogs, and where every file dialog of the
// program opens. Filters are written the classic way,
// "Name (*.a,*.b)|*.a;*.b|All Files (*.*)|*.*||", and turned into Qt's form
// here. Tests replace the question with a hook.
#include <QString>
#include <functional>

#include "platform/cstring.h"

class QWidget;

// "Web Images (*.gif,*.jpg)|*.gif;*.jpg|All Files (*.*)|*.*||" ->
// "Web Images (*.gif *.jpg);;All Files (*)".
QString QtFileFilter(const char* classicFilter);

// Answers with a path, or "" for Cancel.
using OpenFileHook = std::function<QString(QWidget* parent, const QString& filter)>;
// Replaces the file dialog (tests); an empty hook restores it.
void SetOpenFileHook(OpenFileHook hook);

// Asks for an existing file; "" on Cancel. The dialog opens where
// StartFolder puts it: pictures for the web-image filter, pages otherwise,
// and the folder of a readable file chosen is remembered for the next.
QString ChooseOpenFile(QWidget* parent, const char* classicFilter);

inline constexpr const char* kWebImageFilter =
    "Web Images (*.gif,*.jpg,*.jpeg,*.png,*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp|All Files (*.*)|*.*||";

// What a file dialog looks for, which decides where it opens.
enum class FileKind { Pages, Pictures };

// The path of the page in front, "" when there is none or it was never
// saved. The shell answers it; without an answer there is no page in front.
void SetFrontPageSource(std::function<CString()> source);

// The folder a file dialog of the kind opens in: the folder of the page in
// front; else the folder last used for the kind; else the pages' documents
// folder (pages) or the user's pictures folder (pictures); else the user's
// documents folder; else the home folder. A folder that does not exist is
// passed over.
QString StartFolder(FileKind kind);
// Keeps the folder of a file as the kind's last folder (in the settings).
// Called once the file was read or written, never for a choice alone: a
// Save As that failed, a file that was not a picture or a cancelled dialog
// leave the folder before. A path that names no readable file ("" for
// Cancel, a file never written) keeps it too.
void RememberFolder(FileKind kind, const QString& file);
