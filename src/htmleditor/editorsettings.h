#pragma once
// The editor's settings file: an ini file named "karnhtmlcode.ini" in the
// user's configuration folder, section "Options". Booleans are written as
// 1/0 and colours as decimal 0x00BBGGRR values, so the file stays readable
// by anyone who knows the old format.
#include <QColor>
#include <QString>

struct EditorSettings
{
    bool statusBarShown = true;   // "infolista"
    bool toolBarShown = true;     // "panel"
    bool wrapLines = true;        // "radek"
    QColor background = Qt::white; // "barva1"
    QColor text = Qt::black;       // "barva2"
    bool deletePreview = false;   // "temp"
};

namespace editorsettings {

// The settings file's full path (the configuration folder is created on write).
QString FilePath();

// Missing file or keys give the defaults.
EditorSettings Read(const QString& path = FilePath());
// Returns false when the file could not be written.
bool Write(const EditorSettings& settings, const QString& path = FilePath());

// A Windows colour value (0x00BBGGRR) to a colour and back.
QColor FromColorRef(qint64 value, const QColor& fallback);
qint64 ToColorRef(const QColor& color);

} // namespace editorsettings
