// The shared helpers, as tables of their edge cases.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>

#include "model/utils.h"
#include "platform/profile.h"

TEST(Utils, FontSizes)
{
    // HTML sizes run from 1 to 7. The values tried outside that range (8, 0 and -1) fall back to
    // 12 points, the same as size 3.
    const std::pair<int, int> html[] = {{1, 8}, {2, 10}, {3, 12}, {4, 14}, {5, 18}, {6, 24},
                                        {7, 36}, {8, 12}, {0, 12}, {-1, 12}};
    for (auto [in, out] : html)
        EXPECT_EQ(HtmlFontSizeToPoints(in), out) << in;

    // The results are text because 7 points needs a fraction. The mapping is not a plain
    // multiplication by 96 / 72: 29 points gives 48, where the formula would give about 38.7.
    // Sizes of 6 and below give 8 here, and those above 72 fall back to 12.
    const std::pair<int, const char*> css[] = {
        {-5, "8"}, {6, "8"}, {7, "9.3"}, {8, "11"}, {11, "15"}, {13, "19"}, {14, "19"},
        {15, "21"}, {27, "37"}, {29, "48"}, {72, "96"}, {73, "12"}, {100, "12"}};
    for (auto [in, out] : css)
        EXPECT_EQ(PointsToCssPixels(in), out) << in;

    // -(points * 96 / 72), halves away from zero.
    const std::pair<int, int> heights[] = {{10, -13}, {12, -16}, {9, -12}, {1, -1}, {0, 0}};
    // For 10 points, 960 / 72 is 13.33, which rounds to 13. The minus sign follows the Windows
    // font convention, where a negative height means character height instead of cell height.
    for (auto [in, out] : heights)
        EXPECT_EQ(PointsToLogicalHeight(in), out) << in;
}

TEST(Utils, IsLinkSet)
{
    const std::pair<const char*, BOOL> cases[] = {
        {"", FALSE}, {"http://", FALSE}, {"HTTP://", FALSE}, {"http://a", TRUE},
        {"ftp:ab", FALSE}, {"file://x", TRUE}, {"mailto:", FALSE}, {"mailto:x", TRUE},
        {"news:", FALSE}, {"index.html", TRUE}, {"javascript:", TRUE}};
    for (auto [in, out] : cases)
        EXPECT_EQ(IsLinkSet(in), out) << in;
}

TEST(Utils, UrlTests)
{
    struct Case { const char* text; BOOL scheme, startsHttp, containsHttp; };
    const Case cases[] = {
        {"", FALSE, FALSE, FALSE},
        {"http://", TRUE, FALSE, TRUE},
        {"Http://x.com", TRUE, TRUE, TRUE},
        {"a/b:c", FALSE, FALSE, FALSE},
        {"mailto:x", TRUE, FALSE, FALSE},
        {"see HTTP://x", TRUE, FALSE, TRUE},
        {"index.html", FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HasUrlScheme(c.text), c.scheme);
        EXPECT_EQ(StartsWithHttp(c.text), c.startsHttp);
        EXPECT_EQ(ContainsHttpUrl(c.text), c.containsHttp);
    }
}

TEST(Utils, HtmlColor)
{
    // A COLORREF keeps red in the low byte, so #123456 becomes 0x563412. Short input is read as a
    // plain hexadecimal number and not as doubled CSS digits: #abc is 0x000ABC, giving red 00,
    // green 0A and blue BC. Text without a # gives kNoColor.
    const std::pair<const char*, COLORREF> cases[] = {
        {"color=#FF0000", 0x0000FF}, {"#00ff00", 0x00FF00}, {"#123456", 0x563412},
        {"#", 0}, {"red", kNoColor}, {"#abc", 0xBC0A00}};
    for (auto [in, out] : cases)
        EXPECT_EQ(HtmlColorToColorref(in), out) << in;
}

TEST(Utils, Base64)
{
    EXPECT_EQ(Base64CharValue('A'), 0);
    EXPECT_EQ(Base64CharValue('z'), 51);
    EXPECT_EQ(Base64CharValue('9'), 61);
    EXPECT_EQ(Base64CharValue('+'), 62);
    EXPECT_EQ(Base64CharValue('/'), 63);
    EXPECT_EQ(Base64CharValue('='), -1);

    BYTE buf[8] = {};
    // The length is the buffer's capacity on the way in and the decoded size on the way out. Four
    // characters decode to three bytes, so a capacity of 2 fails but reports 3.
    int len = 2;
    EXPECT_FALSE(Base64Decode("TWFu", 4, buf, &len));
    EXPECT_EQ(len, 3);
    EXPECT_EQ(buf[0], 0);   // nothing written

    len = 0;
    // A null buffer works as a size query: the result is FALSE, yet the length is filled in.
    EXPECT_FALSE(Base64Decode("TWFu", 4, nullptr, &len));
    EXPECT_EQ(len, 3);

    len = 3;
    EXPECT_TRUE(Base64Decode("TWFu", 4, buf, &len));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 3), "Man");

    // Blanks and padding are skipped; a short last group gives fewer bytes.
    len = 8;
    // "TWFu" gives three bytes and "TWE=" two, hence 5 from twelve characters.
    EXPECT_TRUE(Base64Decode("TW Fu\r\nTW E=", 12, buf, &len));
    EXPECT_EQ(len, 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 5), "ManMa");

    // The first group that does not fit stops writing for good.
    BYTE part[4] = {};
    len = 4;
    // Six bytes are needed and four are there. The first group of three is written; the second is
    // dropped whole, so the fourth byte stays 0 although there was room for it.
    EXPECT_FALSE(Base64Decode("TWFuTWFu", 8, part, &len));
    EXPECT_EQ(len, 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(part), 3), "Man");
    EXPECT_EQ(part[3], 0);

    EXPECT_FALSE(Base64Decode(nullptr, 0, buf, &len));
    EXPECT_FALSE(Base64Decode("TWFu", 4, buf, nullptr));
}

TEST(Utils, ListNumbering)
{
    // Letters count without a zero digit: 26 is z, 27 is aa, 52 is 1 * 26 + 26 and so az, and 702
    // is 26 * 26 + 26 and so ZZ. Zero gives an empty string without the full stop.
    const std::tuple<int, char, const char*> letters[] = {
        {1, 'a', "a."}, {26, 'a', "z."}, {27, 'a', "aa."}, {28, 'a', "ab."}, {52, 'a', "az."},
        {53, 'a', "ba."}, {-3, 'a', "-c."}, {702, 'A', "ZZ."}, {703, 'A', "AAA."}, {0, 'a', ""}};
    for (auto [n, first, out] : letters)
        EXPECT_EQ(FormatLetterNumber(n, first), out) << n;
    // INT_MIN has no positive counterpart in an int, so a plain negation would overflow. Only the
    // sign is checked here.
    EXPECT_EQ(FormatLetterNumber(INT_MIN, 'a').Left(1), "-");

    // 4000 is past what the thousands letters can express and gives "m?". Unlike the letters, zero
    // still gets its full stop.
    const std::tuple<int, const char*, const char*> roman[] = {
        {4, kRomanLower, "iv."}, {1994, kRomanLower, "mcmxciv."}, {9, kRomanUpper, "IX."},
        {3888, kRomanUpper, "MMMDCCCLXXXVIII."}, {4000, kRomanLower, "m?."}, {0, kRomanLower, "."}};
    for (auto [n, table, out] : roman)
        EXPECT_EQ(FormatRomanNumber(n, table), out) << n;
}

TEST(Utils, SmallHelpers)
{
    EXPECT_EQ(IntToString(-42), "-42");
    // Separators are counted, not parts, so the two adjacent bars both count.
    EXPECT_EQ(CountChar("a|b||c", '|'), 3);
    EXPECT_EQ(CountChar("", '|'), 0);

    CStringArray a, b;
    EXPECT_TRUE(CompareStringArrays(a, b));
    a.Add("x");
    EXPECT_FALSE(CompareStringArrays(a, b));
    b.Add("X");
    EXPECT_FALSE(CompareStringArrays(a, b));
    b[0] = "x";
    EXPECT_TRUE(CompareStringArrays(a, b));

    // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. The last value
    // does not fit 32 bits and checks that the result is 64 bits wide.
    const std::pair<double, int64_t> rounding[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {1e12 + 0.5, 1000000000000}};
    for (auto [in, out] : rounding)
        EXPECT_EQ(RoundToNearest(in), out) << in;

    const CString folder = GetProgramFolder();
    // An empty folder must stop the test here, since the next line indexes the last character.
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder[folder.GetLength() - 1], '/');
    EXPECT_TRUE(PathExists(folder, TRUE));
    EXPECT_EQ(PumpMessages(), 0);
}

TEST(Utils, GradientLines)
{
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    FillGradientLines(&p, CRect(0, 0, 4, 3), RGB(0, 0, 255), RGB(255, 0, 0), TRUE);
    // With no width there are no columns to divide the colour range by. Black would show over the
    // gradient if anything were drawn.
    FillGradientLines(&p, CRect(0, 0, 0, 3), RGB(0, 0, 0), RGB(0, 0, 0), TRUE);   // nothing
    p.end();
    // Step 63.75: start + i * step truncated.
    const int red[] = {0, 63, 127, 191};
    // The range is divided by the four columns, not by the three gaps between them, so the last
    // column stops one step short of the end colour: red 191 and blue 63.
    const int blue[] = {255, 191, 127, 63};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(img.pixel(x, y), qRgb(red[x], 0, blue[x])) << x;
}

TEST(Utils, CustomColorsLiveInTheirSection)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Points the settings at a temporary folder, so the test leaves the user's own alone. The
    // variable is removed again at the end, because the folder disappears with this test.
    qputenv("VELTRANO_HOME", home.path().toUtf8());

    CustomColors colors;
    colors.fill(0xFFFFFF);
    colors[3] = 0x123456;
    SaveCustomColors(colors);
    // White entries are not stored, so only the one changed colour takes up a value.
    EXPECT_EQ(AppProfile().EnumValues("CustomColors").size(), 1u);

    CustomColors back;
    // Starts from black, so the load must itself put white into the entries that the section
    // lacks.
    back.fill(0);
    LoadCustomColors(back);
    EXPECT_EQ(back, colors);

    colors[3] = 0xFFFFFF;
    // Going back to white has to delete the stored value; otherwise the old colour would return on
    // the next load.
    SaveCustomColors(colors);
    EXPECT_TRUE(AppProfile().EnumValues("CustomColors").empty());
    qunsetenv("VELTRANO_HOME");
}

TEST(Utils, LoadPictureFileFallsBackToTheImagesFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QDir().mkpath(tmp.path() + "/site/images");
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(tmp.path() + "/site/images/pic.png"));
    // The page file itself is never created: only its folder matters for finding the images folder
    // beside it.
    const CString page = paths::FromDiskPath(tmp.path()) + "/site/index.wzq";

    // The stored path no longer exists, so only its file name is kept and looked up in the page's
    // images folder. The next case loads an existing path directly, without a page.
    EXPECT_EQ(LoadPictureFile("C:\\gone\\pic.png", page).size(), QSize(3, 2));
    EXPECT_EQ(LoadPictureFile(paths::FromDiskPath(tmp.path()) + "/site/images/pic.png", "").size(), QSize(3, 2));
    EXPECT_TRUE(LoadPictureFile("C:\\gone\\other.png", page).isNull());
}
