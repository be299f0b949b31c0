#pragma once
// For the harnesses that write pages: a list of everything below the private
// home, and a check that whatever a run added lies inside the folders the
// run was asked to write. A name from the input that climbs out of its
// folder (or is taken as a path of its own) leaves a file elsewhere; the
// output folders sit a few levels down so that such a file stays in the
// home, where the check sees it.
#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <string>

#include "fuzzenv.h"

namespace outputwatch {

// Every file, folder and link below root (links are listed, never followed).
inline QSet<QString> List(const QString& root)
{
    QSet<QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.insert(it.next());
    return entries;
}

inline bool Inside(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && (path == folder || path.startsWith(folder + QLatin1Char('/')));
}

// Stops the run when an entry below root is new and lies in none of the
// allowed folders.
inline void Check(const QString& root, const QSet<QString>& before, const QStringList& allowed)
{
    for (const QString& entry : List(root)) {
        if (before.contains(entry))
            continue;
        bool inside = false;
        for (const QString& folder : allowed)
            inside = inside || Inside(entry, QDir::cleanPath(folder));
        if (!inside) {
            const std::string text = "a file landed outside the output folder: " + entry.toStdString();
            fuzzenv::Broken(text.c_str());
        }
    }
}

} // namespace outputwatch
