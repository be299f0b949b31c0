#pragma once
// Registers the page file type ".wzq" for the user: a MIME type and a
// desktop entry in the user's data folders, so the desktop offers this
// program for pages. Files are only written when their text changed.
#include <QString>

struct FileTypeRegistration
{
    QString desktopFile;
    QString mimeFile;
};

// The folder that holds "applications" and "mime" (XDG data home, or
// $VELTRANO_HOME/data when re-rooted).
QString GenericDataFolder();

// Writes both files for the program at programPath; empty paths on failure.
FileTypeRegistration RegisterPageFileType(const QString& programPath);
