#pragma once
// Shared set-up of the control tests: one QApplication, the user folders
// re-rooted in a temporary folder, and a way to answer a modal dialog.
#include <QString>
#include <functional>

class QWidget;

namespace controls_test {

// The temporary folder the settings live in during the tests.
QString HomeFolder();

// Runs action on the next modal dialog that opens (from inside its exec()).
void OnNextModal(std::function<void(QWidget*)> action);

} // namespace controls_test
