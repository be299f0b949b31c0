#pragma once
// Limits a record's counts to what a page can use. The archive itself checks
// that a count fits in the bytes that remain, and that is all a list needs
// whose entries cost no more than their bytes (strings, parameters, events,
// hot spots, the ids a form lists). A count is limited only where each entry
// costs work beyond its bytes when the page is drawn or generated: a cell, a
// menu item, a rendered button, an effect replayed over a picture. Such a
// count is refused as nesting too deep is: with a sentence that says what the
// limit is. The commands and the import that add to these lists stop at the
// same numbers, so every page the program saves opens again.
#include <cstdint>

#include "platform/archive.h"

// Loading: throws CArchiveException (badIndex) with tooMany as its message
// when count is above max. Does nothing while storing.
void CheckArchiveLimit(const CArchive& ar, uint64_t count, uint64_t max, const char* tooMany);

// SerializeStringArray, refusing on load a list of more than maxCount strings.
void SerializeStringArray(CArchive& ar, CStringArray& a, DWORD maxCount, const char* tooMany);

// Whether text names number as a whole number (not as part of a longer one):
// each sentence below is checked against its limit when the program is
// built, so a limit changed in one place cannot leave its sentence behind.
constexpr bool NamesLimit(const char* text, uint64_t number)
{
    char digits[20] = {};
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number);
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (int i = 0; text[i]; ++i) {
        int k = 0;
        while (k < length && text[i + k] == digits[length - 1 - k])
            ++k;
        if (k == length && !isDigit(text[i + length]) && (i == 0 || !isDigit(text[i - 1])))
            return true;
    }
    return false;
}

// A navigation bar's buttons: each is two pictures rendered at every preview
// and publish. A text menu is stored as a navigation bar and read by the same
// reader: its links keep to the same number, which is far more than a line of
// links shows.
inline constexpr DWORD kMaxButtons = 1000;
inline constexpr const char* kTooManyButtonsText = "A navigation bar cannot have more than 1000 buttons.";
inline constexpr const char* kTooManyLinksText = "A text menu cannot have more than 1000 links.";
static_assert(NamesLimit(kTooManyButtonsText, kMaxButtons) && NamesLimit(kTooManyLinksText, kMaxButtons));

// The effects replayed one after the other over a picture each time it is
// loaded for drawing and each time the page is generated (every preview).
// The brightness, contrast and flips of Image Tools take 1 to 4 ms each over
// a picture of a million pixels (bench_effects, idle to busy machine; a
// resample 13 to 26 ms, and the picture has the object's size after it):
// 250 of them hold up a preview or a first drawing for 0.6 to 1.4 s, where
// the wait starts to show. The filters only older pages carry cost up to
// 0.2 s each.
inline constexpr DWORD kMaxEffects = 250;
inline constexpr const char* kTooManyEffectsText = "A picture cannot have more than 250 effects.";
static_assert(NamesLimit(kTooManyEffectsText, kMaxEffects));

// A table's cells: every cell is a text of its own, laid out when the page
// is drawn and generated (the insert dialog offers 100 x 100).
inline constexpr int kMaxTableCells = 40000;
inline constexpr const char* kTooManyCellsText = "A table cannot have more than 40000 cells.";
static_assert(NamesLimit(kTooManyCellsText, kMaxTableCells));

// A menu bar's items, submenus included: each costs memory and script text
// when the page is drawn and generated.
inline constexpr int kMaxMenuItems = 20000;
inline constexpr const char* kTooManyMenuItemsText = "A menu bar cannot hold more than 20000 items.";
static_assert(NamesLimit(kTooManyMenuItemsText, kMaxMenuItems));

// A gallery's pictures: each is read, scaled and written when the page is
// drawn and generated.
inline constexpr int kMaxGalleryPictures = 10000;
inline constexpr const char* kTooManyGalleryPicturesText = "A gallery cannot hold more than 10000 pictures.";
static_assert(NamesLimit(kTooManyGalleryPicturesText, kMaxGalleryPictures));
