#pragma once
// Shared set-up of the dialog tests: one QApplication, the user folders
// re-rooted in a temporary folder, and a way to answer a modal dialog.
#include <QString>
#include <functional>

class QWidget;

namespace dialogs_test {

// The temporary folder the user folders live in during the tests.
QString HomeFolder();

// Runs action on the next modal dialog that opens (from inside its exec()).
void OnNextModal(std::function<void(QWidget*)> action);

// Clicks the button with object name id in the dialog (fails the test when missing).
void Click(QWidget* dialog, const char* id);

} // namespace dialogs_test
