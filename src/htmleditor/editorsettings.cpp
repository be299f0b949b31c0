/*
 * Keeps the editor's options as number strings in an ini file and converts colours to and from the
 * packed form used there. Read starts from the defaults of EditorSettings and replaces a value
 * only when its key holds a usable number, so one damaged entry does not affect the others. Write
 * stores the same keys, so a key renamed in one function must be renamed in the other.
 */
#include "editorsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace editorsettings {

namespace {

constexpr const char* kSection = "Options/";

// Any integer counts (non-zero is true), as the old ini reader did; a key
// that is not a number gives the default.
bool ReadBool(const QSettings& ini, const char* key, bool fallback)
{
    // A missing key gives an empty string, which toInt rejects just as it rejects words, so both
    // cases end in the fallback.
    bool ok = false;
    const int value = ini.value(QLatin1String(kSection) + QLatin1String(key)).toString().trimmed().toInt(&ok);
    return ok ? value != 0 : fallback;
}

QColor ReadColor(const QSettings& ini, const char* key, const QColor& fallback)
{
    bool ok = false;
    // Text that is no number fails here; a number outside the colour range is refused later by
    // FromColorRef. Both give the fallback.
    const qint64 value =
        ini.value(QLatin1String(kSection) + QLatin1String(key)).toString().trimmed().toLongLong(&ok);
    return ok ? FromColorRef(value, fallback) : fallback;
}

} // namespace

QString FilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/karnhtmlcode.ini");
}

EditorSettings Read(const QString& path)
{
    EditorSettings settings;
    if (!QFileInfo::exists(path))
        return settings;
    const QSettings ini(path, QSettings::IniFormat);
    // Each field still holds its default when it is passed as the fallback.
    settings.statusBarShown = ReadBool(ini, "infolista", settings.statusBarShown);
    settings.toolBarShown = ReadBool(ini, "panel", settings.toolBarShown);
    settings.wrapLines = ReadBool(ini, "radek", settings.wrapLines);
    settings.background = ReadColor(ini, "barva1", settings.background);
    settings.text = ReadColor(ini, "barva2", settings.text);
    settings.deletePreview = ReadBool(ini, "temp", settings.deletePreview);
    return settings;
}

bool Write(const EditorSettings& settings, const QString& path)
{
    // mkpath also succeeds when the folder already exists, so this fails only if it cannot be
    // made.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    const auto put = [&](const char* key, qint64 value) {
        ini.setValue(QLatin1String(kSection) + QLatin1String(key), QString::number(value));
    };
    put("infolista", settings.statusBarShown ? 1 : 0);
    put("panel", settings.toolBarShown ? 1 : 0);
    put("radek", settings.wrapLines ? 1 : 0);
    put("barva1", ToColorRef(settings.background));
    put("barva2", ToColorRef(settings.text));
    put("temp", settings.deletePreview ? 1 : 0);
    // setValue changes only memory; sync forces the write, so the status read next includes a
    // failure to write the file.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QColor FromColorRef(qint64 value, const QColor& fallback)
{
    // Negative values and values above 24 bits are the old platform's
    // symbolic system colours, which mean nothing here.
    if (value < 0 || value > 0xFFFFFF)
        return fallback;
    // Red sits in the lowest byte: 16744448 (0xFF8000) gives red 0, green 128, blue 255.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint64 ToColorRef(const QColor& color)
{
    // Red 255, green 128, blue 0 gives 255 + 32768 = 33023. Alpha is dropped.
    return qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
}

} // namespace editorsettings
