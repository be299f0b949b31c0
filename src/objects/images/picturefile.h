#pragma once
// The picture file choice of the picture kinds: the open-file dialog that
// fills their file fields and finishes a newly drawn picture.
#include <QString>

#include "platform/cstring.h"

class QWidget;

// The open-file filter of every picture choice.
extern const char* const kWebImagesFilter;

// Asks for one picture file; "" on Cancel. The start folder is the current
// path's folder when it has one.
CString ChoosePictureFile(QWidget* parent, const CString& current);
// The Windows-style filter ("a|b|c|d||") as a Qt name filter list.
QString ToQtNameFilters(const char* filter);
