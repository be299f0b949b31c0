#pragma once
// What the gallery sheets edit: the photo gallery's fields, of which the
// lightbox uses all but the link target, thumbnail files and frame style
// (its border is the frame colour and width here).
#include "objects/galleries/gallerycommon.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

struct GalleryValues
{
    CStringArray pictures;        // "path|title"
    int columns = 3;
    int keepAspect = 1;
    int padding = 0;
    int spacing = 3;
    int thumbWidth = -1;
    int thumbHeight = -1;
    int captions = 0;
    int captionAlign = 1;
    int captionSize = 10;
    int captionAtBottom = 1;
    int targetMode = 0;
    CString windowName;
    COLORREF captionColor = 0;
    int horzAlign = 1;
    int vertAlign = 0;
    int generateThumbs = 0;
    CString prefix = "tn_";
    CString frameStyle = "Default";
    COLORREF frameColor = 0;
    int frameWidth = 0;
    GalleryFont font;
};
