#pragma once
// The desktop entry that offers this program for HTML files: written to
// "applications/karnhtmlcode.desktop" in the user's data folder at start,
// only by an installed program and only when its text changed.
#include <QByteArray>
#include <QString>

namespace desktopentry {

// The icon of an installed program at programPath (<prefix>/bin/karnhtmlcode
// with <prefix>/share/icons/hicolor/scalable/apps/karnhtmlcode.svg), or an
// empty string when the program runs from anywhere else (a build folder).
QString InstalledIcon(const QString& programPath);
// The entry's text for the program at programPath with its icon.
QByteArray Text(const QString& programPath, const QString& iconPath);
// Writes the entry for an installed program; returns its path, or an empty
// string when the program is not installed or the entry cannot be written.
QString Install(const QString& programPath);

} // namespace desktopentry
