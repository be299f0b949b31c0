/*
 * Refuses pictures that are too large before their pixels are allocated, and collects the reasons
 * as text. Make asks Fits, allocates, and sends either kind of failure to Note when the caller
 * named the picture. The list belongs to one thread, so TakeNotes must run on the thread that made
 * the pictures.
 */
#include "platform/image/picturelimit.h"

#include <algorithm>

namespace picturelimit {

namespace {

constexpr size_t kMaxNotes = 32;

// Pictures are rendered on the thread that writes the page.
thread_local std::vector<CString> t_notes;

} // namespace

bool Fits(int64_t width, int64_t height)
{
    // The side tests run first, so the product is at most 16384 x 16384 and cannot overflow. Both
    // limits count: 16384 x 1024 just fits, while 5000 x 5000 fails on its 25,000,000 pixels.
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

CString TooLargeMessage(const CString& what, int64_t width, int64_t height)
{
    return CString::Formatted("The picture of %s would be %lld x %lld pixels; a picture the page makes may have at "
                              "most %lld pixels a side and %lld pixels in all, so it was not made.",
                              what.c_str(), static_cast<long long>(width), static_cast<long long>(height),
                              static_cast<long long>(kMaxSide), static_cast<long long>(kMaxPixels));
}

QImage Make(int64_t width, int64_t height, QImage::Format format, const CString& what)
{
    if (!Fits(width, height)) {
        // A zero or negative size gives a null picture without a note, since the message speaks of
        // sizes that are too large.
        if (!what.IsEmpty() && width >= 1 && height >= 1)
            Note(TooLargeMessage(what, width, height));
        return QImage();
    }
    QImage picture(static_cast<int>(width), static_cast<int>(height), format);
    if (picture.isNull() && !what.IsEmpty())
        Note(CString::Formatted("There was not enough memory for the picture of %s (%lld x %lld pixels).",
                                what.c_str(), static_cast<long long>(width), static_cast<long long>(height)));
    return picture;
}

void Note(const CString& message)
{
    // Once the list is full, new notes are dropped and the oldest stay.
    if (t_notes.size() < kMaxNotes && std::find(t_notes.begin(), t_notes.end(), message) == t_notes.end())
        t_notes.push_back(message);
}

std::vector<CString> TakeNotes()
{
    std::vector<CString> notes;
    notes.swap(t_notes);
    return notes;
}

} // namespace picturelimit
