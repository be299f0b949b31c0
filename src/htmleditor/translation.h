#pragma once
// The program speaks Czech, its standard dialogs (open, save, print, page
// setup, colour) and the reasons in error messages included: Qt's own Czech
// translation ("qtbase_cs" from the system's Qt translations) is loaded.

namespace translation {

// Installs Qt's Czech translation into the application once; false when the
// translation file is not installed.
bool InstallQtCzech();

} // namespace translation
