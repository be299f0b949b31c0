#include "output/publishlog.h"

#include <QDir>
#include <QFileInfo>

#include "platform/cp1252.h"
#include "platform/userfolders.h"

QString CPublishLog::DefaultPath()
{
    return userfolders::DataFolder() + QStringLiteral("/Veltrano.log");
}

CString CPublishLog::FormatLine(const QDateTime& when, const CString& message)
{
    const QDate d = when.date();
    const QTime t = when.time();
    const CString date = CString::Formatted("%02d/%02d/%02d ", d.day(), d.month(), d.year());
    const CString time = CString::Formatted("%02d:%02d:%02d.%03d ", t.hour(), t.minute(), t.second(), t.msec());
    return date + " " + time + " " + message + "\r\n";
}

bool CPublishLog::Open(const QString& path)
{
    m_file.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append);
}

void CPublishLog::Write(const CString& message)
{
    if (!m_file.isOpen())
        return;
    // A text file for a text editor: UTF-8, with the letters the page keeps
    // as references, as every other display of the message shows them.
    m_file.write(displayText(FormatLine(QDateTime::currentDateTime(), message)).toUtf8());
    // Flushed line by line so the log tells how far a run that crashed got.
    m_file.flush();
}
