#pragma once
// The user-folder map: where settings, data, documents and temporary work
// live, and where the read-only support data shipped with the build is.
//
// Re-rooting: when the environment variable VELTRANO_HOME is set (and not
// empty), every user folder moves below it, so tests and tools never touch the
// real home:
//   ConfigFolder       $VELTRANO_HOME/config
//   DataFolder         $VELTRANO_HOME/data
//   MyDocumentsFolder  $VELTRANO_HOME/Documents
//   TempFolder         $VELTRANO_HOME/tmp
//   ProgramDataFolder  $VELTRANO_HOME/program when that folder exists, else
//                      the usual search below
// The variable is read at every call, so a test may set it (qputenv) at any
// time. The profiles (profile.h) follow it too.
//
// Folders are returned as QString without a trailing '/', so that no
// character of a user's folder name is lost; none is created here.
#include <QString>

namespace userfolders {

// The environment variable that re-roots every user folder.
inline constexpr const char* kHomeVariable = "VELTRANO_HOME";

// Settings and the counter file: ~/.config/Veltrano.
QString ConfigFolder();

// Files the program writes for itself (publish log, desktop entries):
// ~/.local/share/Veltrano.
QString DataFolder();

// The user's personal documents folder (~/Documents, or the home folder when
// the desktop names none).
QString MyDocumentsFolder();

// The pages' folder when the user has chosen none: MyDocumentsFolder()/Veltrano.
// The application replaces it with its `DocumentsFolder` setting when set.
QString DefaultDocumentsFolder();

// Temporary work: QDir::tempPath().
QString TempFolder();

// A folder of this user's own under TempFolder() for temporary work that
// keeps a fixed name (the preview, files taken out of a template), so that
// no other local user can create it first, replace it or place files in it:
// "veltrano-<user id>", made with mode 0700 when missing. An existing one is
// used only when it is a real folder (not a link), owned by this user and
// closed to everybody else; otherwise this process makes a new private
// folder "veltrano-<user id>-XXXXXX" and keeps using it. Unlike the other
// functions here, this one creates the folder. Empty when none can be made.
QString PrivateTempFolder();

// Read-only support data of the program ("js.dat", "menubar", "navbar",
// "gallery", "textures"). The first of these that exists:
//   1. <folder of the executable>/share/veltrano   (a build tree)
//   2. <folder of the executable>/../share/veltrano (an installed program)
//   3. the install prefix's share/veltrano, fixed at compile time
//   4. the source tree's src/resources, fixed at compile time
// When none exists, candidate 1, so that look-ups below it fail cleanly.
QString ProgramDataFolder();

} // namespace userfolders
