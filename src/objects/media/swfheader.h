#pragma once
// The size a movie file states in its header. Both the plain ("FWS") and
// the zlib-compressed ("CWS") forms are read; every read is bounds-checked,
// and a header that is short, damaged or of another form gives no size.
#include <QByteArray>

#include "platform/cstring.h"

struct SwfSize
{
    int width = 0;    // pixels (the header's twips / 20)
    int height = 0;
    bool valid = false;
};

SwfSize ReadSwfSize(const QByteArray& bytes);
SwfSize ReadSwfSizeFromFile(const CString& path);
