#pragma once
// Parts of the program that need large libraries (the browser engine for
// the HTML import, Qt Multimedia for sound previews, libcurl for the network
// and libgsf for compound files) are built as loadable modules, so the
// program starts without those libraries and maps them only when the
// command that needs them is first used.
//
// A module "NAME" is the file libNAME.so, looked for in these folders:
//   - only the folders in $VELTRANO_MODULE_PATH (separated by ':') when set;
//   - otherwise the executable's folder, <executable's folder>/../lib/veltrano
//     (an installed program) and the build tree's lib folder, fixed at
//     compile time (the program, vtool and the tests run from the build).
#include <QFunctionPointer>
#include <QString>
#include <QStringList>

namespace modules {

// The environment variable that replaces the folders searched.
inline constexpr const char* kPathVariable = "VELTRANO_MODULE_PATH";

QStringList SearchFolders();

// The file name of module "name": libNAME.so.
QString FileName(const char* name);

// The path of module "name" in the first folder that has it; empty when
// none has.
QString Find(const char* name);

// Loads module "name" (once; later calls find it loaded) with every symbol
// resolved at once, so that a module that does not fit this program fails
// here instead of in the middle of a command, and returns its exported
// function "symbol". On failure returns null and, when error is given, a
// sentence saying which file was missing or why it did not load.
QFunctionPointer Resolve(const char* name, const char* symbol, QString* error = nullptr);

} // namespace modules
