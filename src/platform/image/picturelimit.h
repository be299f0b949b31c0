#pragma once
// The size limit of the pictures the program renders itself (banners, logos,
// shapes, texts as pictures, navigation bar buttons, thumbnails, effects,
// embedded objects): a rectangle read from a page can ask for any size, and
// a picture past the limit is not made. Sizes are taken in 64 bits, so no
// width times height can overflow on the way. Export paths note why a
// picture was not made; the page generator reports the notes after each
// object's files.
#include <QImage>
#include <cstdint>
#include <vector>

#include "platform/cstring.h"

namespace picturelimit {

inline constexpr int64_t kMaxSide = 16384;
inline constexpr int64_t kMaxPixels = 16LL * 1024 * 1024;

// True when width x height pixels are both at least 1 and within the limit.
bool Fits(int64_t width, int64_t height);

// "The picture of WHAT would be W x H pixels; ..." with the limit.
CString TooLargeMessage(const CString& what, int64_t width, int64_t height);

// A picture of that size, or a null one when the size is past the limit or
// its memory cannot be had; with what given, the refusal is noted.
QImage Make(int64_t width, int64_t height, QImage::Format format, const CString& what = CString());

// Notes a refusal for the page generator; identical notes are kept once
// and at most a few dozen are kept between two takes.
void Note(const CString& message);
// The notes since the last take, oldest first; the list is emptied.
std::vector<CString> TakeNotes();

} // namespace picturelimit
