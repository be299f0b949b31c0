#pragma once
// The publish log: "Veltrano.log" in the user's data folder, one line per
// step of a publish, appended run after run. A line reads
// "dd/mm/yyyy  hh:mm:ss.mmm  message\r\n" in local time; a message that
// holds line breaks (the internet failure texts) is written unchanged. The
// file is UTF-8 text, a reference "&#N;" written as its letter.
#include <QDateTime>
#include <QFile>
#include <QString>

#include "platform/cstring.h"

class CPublishLog
{
public:
    // <data folder>/Veltrano.log.
    static QString DefaultPath();
    // One line as it goes into the file, CR LF included.
    static CString FormatLine(const QDateTime& when, const CString& message);

    // Opens the file for appending, creating it (and its folder) when
    // missing; false when that fails, and the log stays closed.
    bool Open(const QString& path);
    bool IsOpen() const { return m_file.isOpen(); }
    // Appends one line stamped with the current local time; nothing when closed.
    void Write(const CString& message);
    void Close() { m_file.close(); }

private:
    QFile m_file;
};
