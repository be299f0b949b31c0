#pragma once
// The open-file question of the dialogs. Filters are written the classic way,
// "Name (*.a,*.b)|*.a;*.b|All Files (*.*)|*.*||", and turned into Qt's form
// here. Tests replace the question with a hook.
#include <QString>
#include <functional>

class QWidget;

// "Web Images (*.gif,*.jpg)|*.gif;*.jpg|All Files (*.*)|*.*||" ->
// "Web Images (*.gif *.jpg);;All Files (*)".
QString QtFileFilter(const char* classicFilter);

// Answers with a path, or "" for Cancel.
using OpenFileHook = std::function<QString(QWidget* parent, const QString& filter)>;
// Replaces the file dialog (tests); an empty hook restores it.
void SetOpenFileHook(OpenFileHook hook);

// Asks for an existing file; "" on Cancel.
QString ChooseOpenFile(QWidget* parent, const char* classicFilter);

inline constexpr const char* kWebImageFilter =
    "Web Images (*.gif,*.jpg,*.jpeg,*.png,*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp|All Files (*.*)|*.*||";
