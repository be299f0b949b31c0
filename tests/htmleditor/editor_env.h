#pragma once
// One application and a private home (HOME, XDG folders, TMPDIR) for the
// editor's tests, and helpers that answer the editor's modal dialogs.
#include <QByteArray>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace editortest {

QString Home();
QString ConfigFile();
// A new empty folder below the home, without a trailing '/'.
QString NewFolder(const char* stem);
QByteArray ReadBytes(const QString& path);
bool WriteBytes(const QString& path, const QByteArray& bytes);

// Runs act on the next modal window of type T once it is shown.
void OnModal(const char* className, std::function<void(QWidget*)> act);

template <class T>
void OnModal(std::function<void(T*)> act)
{
    OnModal(T::staticMetaObject.className(), [act](QWidget* w) { act(static_cast<T*>(w)); });
}

// Answers the next message box with button; its text goes to seenText.
void Answer(QMessageBox::StandardButton button, QString* seenText = nullptr);
// Accepts the next file dialog with path, or cancels it when path is empty.
void ChooseFile(const QString& path);

// Processes events until done() or the time runs out; returns done().
bool WaitFor(const std::function<bool()>& done, int milliseconds = 30000);

// Runs the disabled tests of suite in a child of this test program with
// env, and expects tests of them to pass within milliseconds.
void ExpectPassesInAChild(const char* suite, const QProcessEnvironment& env, int milliseconds, int tests = 1);
// The same on an X server of the child's own (Xvfb) with a window manager
// (openbox), where xdotool acts as the user's keyboard and mouse; the child
// sees KARNHTMLCODE_ON_SCREEN. Missing tools skip, and fail under CI.
void ExpectPassesOnAnXServer(const char* suite, int milliseconds, int tests);

} // namespace editortest
