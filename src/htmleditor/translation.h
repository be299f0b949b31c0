#pragma once
// The program speaks Czech, its standard dialogs (open, save, print, page
// setup, colour) and the reasons in error messages included: Qt's own Czech
// translation ("qtbase_cs" from the system's Qt translations) is loaded.
// The preview's context menu (back, forward, reload, save page, view page
// source ...) takes the browser engine's Czech translation where the system
// has one, and the program's own Czech words otherwise.

namespace translation {

// Installs the Czech translations into the application once; false when
// Qt's own translation file is not installed.
bool InstallQtCzech();

} // namespace translation
