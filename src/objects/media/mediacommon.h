#pragma once
// What the media kinds share: the file they name by its bare name in the
// page and copy next to it at publish, the attribute escaping of their HTML,
// the true/false words and their placeholder icons.
#include <QColor>
#include <QImage>

#include "platform/cstring.h"

class CArchive;
class CWebBase;

namespace media {

// The file's name without its folder, as the page names it.
CString PageFileName(const CString& path);
// A value placed inside a double-quoted attribute: quotes and angle brackets
// are escaped so that a value can end neither the attribute nor the tag.
CString Attr(const CString& value);
CString BoolText(int value);
// Copies the file into the output folder under its bare name, overwriting.
// A path that is not an existing file (empty, a web address) copies nothing
// and succeeds.
BOOL ExportFile(const CString& path, const CString& folder);
// Stores the file inside a template, or on load points the path at the copy
// the document wrote out.
void SerializeEmbedded(CWebBase* obj, CArchive& ar, CString& path);
// A 100 by 100 icon: a rounded tile in the colour with the label on it.
QImage MakeIcon(const char* label, QColor color);

} // namespace media
