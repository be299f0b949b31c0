#pragma once
// Small shared helpers: font-size and colour conversions, link tests,
// Base64, list numbering, custom colours, gradient lines, message pumping.
// The folder helpers (PathExists, CreateDirectoryPath, DeleteFolderTree,
// MakeRelativePath) live in the path module and are re-exported here.
#include <array>
#include <cstdint>

#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/paths.h"
#include "platform/wintypes.h"

class QImage;
class QPainter;

// HTML font size 1..7 to points; any other size gives 12.
int HtmlFontSizeToPoints(int htmlSize);
// Points to the CSS pixel text the generator writes ("9.3", "11", ...).
CString PointsToCssPixels(int points);
// A font height in logical units at 96 dpi: negative, so it names the character height.
int PointsToLogicalHeight(int points);
CString IntToString(int value);
// Same count and the same strings at each index (case-sensitive).
BOOL CompareStringArrays(const CStringArray& a, const CStringArray& b);
// Runs the events waiting for this thread so long operations keep the window alive.
int PumpMessages();
// Nearest integer; halves go to the even neighbour.
int64_t RoundToNearest(double value);
// False for an empty link and for a bare scheme ("http://", "mailto:").
BOOL IsLinkSet(const CString& link);
// The folder of the program file, ending in '/'.
CString GetProgramFolder();
// Loads a picture; when the path cannot be read, tries the file's name in the
// "images" folder beside referencePath. A null image when both fail.
QImage LoadPictureFile(const CString& path, const CString& referencePath);

// "#RRGGBB" (after the first '#') to a COLORREF; kNoColor when there is no '#'.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
COLORREF HtmlColorToColorref(const CString& text);

// 0..63 for a Base64 character, -1 for anything else.
int Base64CharValue(char ch);
// Decodes text, skipping characters outside the alphabet. outLength is in/out:
// the buffer's size on entry, the decoded size on return. Bytes are written
// only while they fit; true only when all of them were written, so a null
// output asks for the size.
BOOL Base64Decode(const char* text, int length, BYTE* output, int* outLength);

// A ':' before any '/' and before the end of the text.
BOOL HasUrlScheme(const CString& text);
// Begins with "http://" (any case) and is more than just that.
BOOL StartsWithHttp(const CString& text);
// Contains "http://" (any case).
BOOL ContainsHttpUrl(const CString& text);

// List numbering: bijective base 26 letters ("a.", "z.", "aa.") from firstLetter,
// with '-' for negative numbers; "" for 0.
CString FormatLetterNumber(int number, char firstLetter);
// Roman digit tables: four groups of unit, five, ten (thousands to units).
inline constexpr const char* kRomanLower = "m??cdmxlcivx";
inline constexpr const char* kRomanUpper = "M??CDMXLCIVX";
// Appends one decimal digit with the group's three characters.
void AppendRomanDigit(CString& out, int digit, const char* group);
// "iv.", "mcmxciv."; numbers of 4000 or more show '?' in the thousands.
CString FormatRomanNumber(int number, const char* table);
int CountChar(const CString& text, char ch);

// The colour dialog's 16 saved colours, in the settings section "CustomColors".
using CustomColors = std::array<COLORREF, 16>;
void LoadCustomColors(CustomColors& colors);
// White colours are deleted instead of written.
void SaveCustomColors(const CustomColors& colors);

// One-pixel lines from start to end colour across the rectangle (columns when
// horizontal, rows otherwise).
void FillGradientLines(QPainter* painter, const CRect& rect, COLORREF start, COLORREF end, BOOL horizontal);
