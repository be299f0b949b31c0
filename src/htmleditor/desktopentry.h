#pragma once
// The desktop entry that offers this program for HTML files: written to
// "applications/karnhtmlcode.desktop" in the user's data folder at start,
// and only when its text changed.
#include <QByteArray>
#include <QString>

namespace desktopentry {

// The entry's text for the program at programPath.
QByteArray Text(const QString& programPath);
// Writes the entry; returns its path, or an empty string on failure.
QString Install(const QString& programPath);

} // namespace desktopentry
