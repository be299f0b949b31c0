#pragma once
// The application and a private home folder for the whole test program, and
// small file helpers.
#include <QByteArray>
#include <QString>
#include <map>

#include "platform/cstring.h"
#include "platform/image/rasterimage.h"

namespace integration {

// The program's private home (VELTRANO_HOME), without a trailing '/'.
QString Home();
// A new empty folder below the home for each call, without a trailing '/'.
QString NewFolder(const char* stem);

QByteArray ReadBytes(const QString& path);
bool WriteBytes(const QString& path, const QByteArray& bytes);
// Every file below folder, by its path relative to folder ('/' separated).
std::map<QString, QByteArray> FolderFiles(const QString& folder);
// Writes a picture of one colour into folder as name; returns its path.
CString SolidPicture(const QString& folder, const char* name, long width, long height, COLORREF color,
                     ImageFormat format = ImageFormat::Png);

} // namespace integration
