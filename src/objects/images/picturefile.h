#pragma once
// The picture file choice of the picture kinds: the open-file dialog that
// fills their file fields and finishes a newly drawn picture.
#include <QString>

#include "platform/cstring.h"

class QWidget;

// The open-file filter of every picture choice.
extern const char* const kWebImagesFilter;

// Asks for one picture file; "" on Cancel. The start folder is the current
// path's folder when it has one. A chosen file that is not a readable
// picture is refused with a message, and "" is returned as for Cancel.
CString ChoosePictureFile(QWidget* parent, const CString& current);

// Whether the file decodes as a picture the program reads (GIF, JPEG, PNG
// or BMP), whatever its name says.
bool IsReadablePicture(const CString& path);
// "<name> is not a picture Veltrano can read", the name without its folder.
QString NotAPictureText(const CString& path);
// For a file the user chose: true when it is a readable picture, else says
// so with a warning and returns false.
bool AcceptPictureFile(QWidget* parent, const CString& path);
// The Windows-style filter ("a|b|c|d||") as a Qt name filter list.
QString ToQtNameFilters(const char* filter);
