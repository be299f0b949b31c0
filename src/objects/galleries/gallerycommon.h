#pragma once
// What the photo gallery and the lightbox share: the caption font, the
// picture list entries ("path|title"), fitting a picture into its cell, the
// caption rows of the generated table and the canvas drawing of the grid.
#include <algorithm>
#include <cstdint>
#include <functional>

#include <QFont>

#include "platform/archivelimits.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/textmetrics.h"
#include "platform/wintypes.h"
#include "render/imageholder.h"

class QPainter;

// The fields of the caption font description that the records keep.
struct GalleryFont
{
    CString face = "Arial";
    int height = -13;     // recomputed from the caption size
    int weight = 400;     // 700 is bold
    BYTE underline = 0;
    BYTE italic = 0;
    friend bool operator==(const GalleryFont&, const GalleryFont&) = default;
};

namespace gallery {

inline constexpr const char* kEmptyText = "Double click to select images.";

// The caption font at a size in points, for measuring and for the canvas.
TextFont CaptionTextFont(const GalleryFont& font, int points);
QFont CaptionQFont(const GalleryFont& font, int points);
// The height of "AaBbYyZz" in the caption font when captions are shown, else 0.
int CaptionHeight(const GalleryFont& font, int points, BOOL shown);

// Field 1 of an entry (before the first '|') and the text after it.
CString EntryPath(const CString& entry);
CString EntryTitle(const CString& entry);
// How the page refers to the entry's picture: a web address whole, a local
// path by its file name.
CString EntryFile(const CString& entry);

// Copies a local picture into the folder under its file name; a web
// address is left where it is. False when the copy fails.
bool CopyPicture(const CString& path, const CString& folder);

// The largest size with the picture's proportions inside the cell, truncated
// toward zero; the cell itself when the cell has no height or the picture
// no size.
CSize FitIntoCell(CSize picture, int cellWidth, int cellHeight);
// The natural size of the entry's picture; 0 x 0 when it does not load.
CSize NaturalSize(const CString& path);

// "left", "center", "right" and "top", "center", "bottom" by index.
const char* HorzWord(int align);
const char* VertWord(int align);
CString HexColor(COLORREF color);
// A text placed inside a double-quoted attribute.
CString Attr(const CString& text);

// The caption row under a picture of the generated table.
struct CaptionRow
{
    int alignment = 1;
    BOOL atBottom = FALSE;
    int cellHeight = 0;
    int captionHeight = 0;
    int pictureHeight = 0;
    COLORREF color = 0;
    int points = 10;
    GalleryFont font;
    CString title;
};
CString CaptionRowHtml(const CaptionRow& row);

// The canvas drawing of a grid of pictures. The borders lie around each
// picture; drawFrame paints them (nothing drawn when it is empty).
struct GridDrawing
{
    CRect area;
    int cols = 1;
    int left = 0, top = 0, right = 0, bottom = 0;   // borders
    int padding = 0;
    int spacing = 0;
    int captionHeight = 0;
    BOOL keepAspect = TRUE;
    int horzAlign = 1;
    int vertAlign = 0;
    BOOL captions = FALSE;
    BOOL captionAtBottom = FALSE;
    int captionAlign = 1;
    COLORREF captionColor = 0;
    QFont captionFont;
    std::function<void(QPainter&, const CRect& picture)> drawFrame;
};
void DrawGrid(QPainter& painter, const GridDrawing& grid, std::vector<CImageHolder>& holders,
              const CStringArray& entries);
// A border of width pixels in one colour lying outside each picture, for
// GridDrawing::drawFrame; empty when width is not positive.
std::function<void(QPainter&, const CRect& picture)> SolidBorder(int width, COLORREF color);
// "Double click to select images." in the caption font, centred.
void DrawEmptyText(QPainter& painter, const CRect& area, const QFont& font);

// Rows for count pictures in cols columns (rounded up); 0 without pictures.
inline int RowCount(int count, int cols) { return cols > 0 ? (count + cols - 1) / cols : 0; }

// The widest values a gallery record may give: the sheets offer far less,
// and within these no product of a count and a size leaves 64 bits.
inline constexpr int kMaxColumns = 1000;
inline constexpr int kMaxGap = 1000;          // padding, spacing, border and frame widths
inline constexpr int kMaxThumbSide = 10000;   // thumbnail width and height (-1: none)
inline constexpr int kMaxCaptionPoints = 1000;
// The most pictures a gallery's record may hold (platform/archivelimits.h).
inline constexpr int kMaxPictures = kMaxGalleryPictures;
inline constexpr const char* kTooManyPicturesText = kTooManyGalleryPicturesText;
// The thumbnail prefix the photo gallery uses when none is given, or when
// the one given holds a folder separator: thumbnails are written beside the
// page, never into another folder or over a picture through a folder.
inline constexpr const char* kDefaultPrefix = "tn_";
inline constexpr const char* kPrefixFolderText =
    "The thumbnail prefix cannot contain \\ or /: thumbnails are written beside the page.";
// True when the prefix names no folder.
bool IsBarePrefix(const CString& prefix);

// A value within [low, high].
inline int Within(int v, int low, int high) { return std::clamp(v, low, high); }
// A size summed in 64 bits (rows times a row's height can leave int),
// brought back within int with room left to add to it.
inline int Saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1000000000, 1000000000)); }

} // namespace gallery
