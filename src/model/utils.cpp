/*
 * Stateless helpers that turn page values such as sizes, colours, links, list numbers and Base64
 * text into the forms their callers need, plus a few that reach the event loop, picture files or
 * the settings store. Most stand alone. Base64Decode relies on Base64CharValue, FormatRomanNumber
 * on AppendRomanDigit, and the two custom colour functions must agree on entry names and on white
 * as the default.
 */
#include "model/utils.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <filesystem>

#include "platform/profile.h"

int HtmlFontSizeToPoints(int htmlSize)
{
    static const int points[] = {8, 10, 12, 14, 18, 24, 36};
    return htmlSize >= 1 && htmlSize <= 7 ? points[htmlSize - 1] : 12;
}

CString PointsToCssPixels(int points)
{
    struct Step { int upTo; const char* px; };
    static const Step steps[] = {
        {6, "8"},   {7, "9.3"}, {8, "11"},  {9, "12"},  {10, "13"}, {11, "15"},
        {12, "16"}, {14, "19"}, {16, "21"}, {18, "24"}, {20, "27"}, {22, "29"},
        {24, "32"}, {26, "35"}, {28, "37"}, {36, "48"}, {48, "64"}, {72, "96"}};
    // Takes the first step that is not below the size, so the table must stay in ascending order:
    // 13 points has no entry and uses the one for 14, giving "19".
    for (const Step& s : steps)
        if (points <= s.upTo)
            return s.px;
    return "12";
}

// For example, 12 points gives -16; MulDiv rounds to the nearest integer.
int PointsToLogicalHeight(int points) { return -MulDiv(points, 96, 72); }

CString IntToString(int value) { return CString::Formatted("%d", value); }

BOOL CompareStringArrays(const CStringArray& a, const CStringArray& b)
{
    return a == b ? TRUE : FALSE;
}

int PumpMessages()
{
    // Event handlers run inside this call, so a caller's state may have changed when it returns.
    // Without an application object nothing is processed.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return 0;
}

int64_t RoundToNearest(double value)
{
    const double down = std::floor(value);
    const double diff = value - down;
    double r = down;
    // An exact half moves up only from an odd floor: 2.5 stays 2 and 3.5 becomes 4. The test is
    // against zero because fmod gives -1 for a negative odd floor, as with -2.5, whose floor -3
    // moves up to -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(down, 2.0) != 0.0))
        r = down + 1.0;
    return static_cast<int64_t>(r);
}

BOOL IsLinkSet(const CString& link)
{
    if (link.IsEmpty())
        return FALSE;
    CString text = link;
    text.MakeLower();
    // Text without a colon counts as a set link, which covers relative file names.
    const int colon = text.Find(':');
    if (colon < 0)
        return TRUE;
    const CString scheme = text.Left(colon);
    const int rest = text.GetLength() - colon - 1;
    if ((scheme == "http" || scheme == "ftp" || scheme == "gopher" || scheme == "file") && rest <= 2)
        return FALSE;
    if ((scheme == "mailto" || scheme == "news" || scheme == "telnet") && rest == 0)
        return FALSE;
    return TRUE;
}

CString GetProgramFolder()
{
    std::error_code ec;
    // The link names the running executable on Linux; if it cannot be read, Qt's answer is used,
    // or the current folder when no application object exists.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return QCoreApplication::instance()
            ? paths::FromDiskPath(QCoreApplication::applicationDirPath()) + "/"
            : CString("./");
    return paths::FromDiskPath(QString::fromStdString(exe.parent_path().string())) + "/";
}

QImage LoadPictureFile(const CString& path, const CString& referencePath)
{
    QFile file(paths::ToDiskPath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        const int sep = paths::LastSeparator(referencePath);
        const CString name = paths::FileName(path);
        file.setFileName(paths::ToDiskPath(sep < 0 ? referencePath + name
                                                   : referencePath.Left(sep) + "\\images\\" + name));
        if (!file.open(QIODevice::ReadOnly))
            return QImage();
    }
    QImage img;
    img.loadFromData(file.readAll());
    return img;
}

COLORREF HtmlColorToColorref(const CString& text)
{
    const int hash = text.Find('#');
    if (hash < 0)
        return kNoColor;
    uint64_t v = 0;
    // Reads hex digits up to the first other character, so "#FF8000" gives 0xFF8000. Red sits in
    // the high byte here but in the low byte of a COLORREF, hence the split and RGB call below.
    for (int i = hash + 1; i < text.GetLength(); ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        v = std::min<uint64_t>(v * 16 + d, 0xFFFFFFFFu);   // saturates like strtoul
    }
    return RGB(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
               static_cast<int>(v & 0xFF));
}

int Base64CharValue(char ch)
{
    if (ch >= 'A' && ch <= 'Z') return ch - 'A';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9') return ch - '0' + 52;
    if (ch == '+') return 62;
    if (ch == '/') return 63;
    return -1;
}

// Collects four 6-bit values at a time and lets flush turn them into up to three bytes. Padding
// '=' has no value and is skipped like a line break, so the end of the text, not the padding,
// closes the last group.
BOOL Base64Decode(const char* text, int length, BYTE* output, int* outLength)
{
    if (!text || !outLength)
        return FALSE;
    const int capacity = output ? *outLength : 0;
    int total = 0;
    bool writing = output != nullptr;
    int group[4];
    int k = 0;
    auto flush = [&] {
        // Whole bytes in a group of k values: 4 give 3, 3 give 2, 2 give 1, and a lone value gives
        // none and is dropped. "TWE=" leaves 19, 22, 4, which make the bytes 77 and 97, "Ma".
        const int bytes = 6 * k / 8;
        if (bytes == 0)
            return;
        const BYTE b[3] = {static_cast<BYTE>((group[0] << 2) | (group[1] >> 4)),
                           static_cast<BYTE>((group[1] << 4) | (k > 2 ? group[2] >> 2 : 0)),
                           static_cast<BYTE>((k > 2 ? group[2] << 6 : 0) | (k > 3 ? group[3] : 0))};
        // A group is written whole or not at all. Once one does not fit, writing stays off, so the
        // output has no gaps, while total goes on counting the size needed.
        if (writing && total + bytes <= capacity)
            for (int i = 0; i < bytes; ++i)
                output[total + i] = b[i];
        else
            writing = false;
        total += bytes;
        k = 0;
    };
    for (int i = 0; i < length; ++i) {
        const int v = Base64CharValue(text[i]);
        if (v < 0)
            continue;
        group[k++] = v;
        if (k == 4)
            flush();
    }
    flush();
    *outLength = total;
    return output && writing ? TRUE : FALSE;
}

BOOL HasUrlScheme(const CString& text)
{
    // The first ':' or '/' decides: "mailto:x" has a scheme, "images/a:b" has none.
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == ':')
            return TRUE;
        if (text[i] == '/')
            return FALSE;
    }
    return FALSE;
}

BOOL StartsWithHttp(const CString& text)
{
    if (text.IsEmpty() || text.CompareNoCase("http://") == 0)
        return FALSE;
    return text.Left(7).CompareNoCase("http://") == 0 ? TRUE : FALSE;
}

BOOL ContainsHttpUrl(const CString& text)
{
    CString lower = text;
    lower.MakeLower();
    return lower.Find("http://") >= 0 ? TRUE : FALSE;
}

CString FormatLetterNumber(int number, char firstLetter)
{
    if (number == 0)
        return CString();
    // Widened first, because negating the smallest int would overflow.
    int64_t n = number < 0 ? -static_cast<int64_t>(number) : number;
    CString digits;
    while (n > 0) {
        // Subtracting one before each division makes the digits run 1 to 26 with no zero. For 28:
        // 27 % 26 gives 'b', then 1 is left and gives 'a'; reversed, that is "ab.".
        --n;
        digits += static_cast<char>(firstLetter + n % 26);
        n /= 26;
    }
    digits.MakeReverse();
    return (number < 0 ? CString("-") : CString()) + digits + ".";
}

// Expects group to hold at least three characters: unit, five and ten. With "xlc", 4 gives "xl", 7
// gives "lxx" and 9 gives "xc".
void AppendRomanDigit(CString& out, int digit, const char* group)
{
    const char unit = group[0], five = group[1], ten = group[2];
    if (digit == 4) {
        out += unit;
        out += five;
    } else if (digit == 9) {
        out += unit;
        out += ten;
    } else if (digit >= 5 && digit <= 8) {
        out += five;
        for (int i = 5; i < digit; ++i)
            out += unit;
    } else {
        // 1 to 3; larger thousands counts (10000 and up) repeat the unit too.
        for (int i = 0; i < digit; ++i)
            out += unit;
    }
}

CString FormatRomanNumber(int number, const char* table)
{
    CString out;
    int rest = number;
    static const int places[] = {1000, 100, 10, 1};
    // Each place uses the next three characters of the table, which must hold twelve. For 1994 the
    // digits 1, 9, 9, 4 give "m", "cm", "xc", "iv". The thousands digit is not limited to 9.
    for (int g = 0; g < 4; ++g) {
        const int digit = rest / places[g];
        rest %= places[g];
        if (digit > 0)
            AppendRomanDigit(out, digit, table + 3 * g);
    }
    return out + ".";
}

int CountChar(const CString& text, char ch)
{
    int n = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        n += text[i] == ch;
    return n;
}

void LoadCustomColors(CustomColors& colors)
{
    ProfileStore& profile = AppProfile();
    // A missing entry reads as white, which is what lets SaveCustomColors delete white entries
    // instead of storing them.
    for (int i = 0; i < 16; ++i)
        colors[i] = static_cast<COLORREF>(
            profile.GetProfileInt("CustomColors", CString::Formatted("color%d", i), 0xFFFFFF));
}

void SaveCustomColors(const CustomColors& colors)
{
    ProfileStore& profile = AppProfile();
    for (int i = 0; i < 16; ++i) {
        const CString entry = CString::Formatted("color%d", i);
        if (colors[i] == 0xFFFFFF)
            profile.DeleteValue("CustomColors", entry);
        else
            profile.WriteProfileInt("CustomColors", entry, static_cast<int>(colors[i]));
    }
}

void FillGradientLines(QPainter* painter, const CRect& rect, COLORREF start, COLORREF end, BOOL horizontal)
{
    const int n = horizontal ? rect.Width() : rect.Height();
    // Also keeps the divisions below from dividing by zero.
    if (n <= 0)
        return;
    const int r0 = GetRValue(start), g0 = GetGValue(start), b0 = GetBValue(start);
    const double rs = (GetRValue(end) - r0) / double(n);
    const double gs = (GetGValue(end) - g0) / double(n);
    const double bs = (GetBValue(end) - b0) / double(n);
    // Each line's colour is worked out from the start colour, so rounding does not build up. Red
    // from 0 to 200 over 4 lines gives 0, 50, 100, 150.
    for (int i = 0; i < n; ++i) {
        const QColor c(static_cast<int>(r0 + i * rs), static_cast<int>(g0 + i * gs),
                       static_cast<int>(b0 + i * bs));
        if (horizontal)
            painter->fillRect(QRect(rect.left + i, rect.top, 1, rect.Height()), c);
        else
            painter->fillRect(QRect(rect.left, rect.top + i, rect.Width(), 1), c);
    }
}
