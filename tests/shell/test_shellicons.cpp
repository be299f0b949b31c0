// The command icons: at the tool-bar size they are drawn from PNGs rendered
// when the program was built, at other sizes from their SVG files. Either
// way they look as Qt's own SVG icon would, in every mode.
#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QStyleFactory>

#include "shell/prerenderedicons.h"
#include "shell/shellicons.h"
#include "shell/shellstyle.h"

namespace {

QImage Pixels(const QIcon& icon, int side, QIcon::Mode mode)
{
    return icon.pixmap(QSize(side, side), mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TEST(ShellIcons, EveryIconIsPrerenderedAndDrawsAsItsSvg)
{
    EnsureShellResources();
    const QStringList files = QDir(QStringLiteral(":/shell/icons")).entryList({QStringLiteral("*.svg")});
    ASSERT_FALSE(files.isEmpty());
    bool comparedOwn = false;
    for (const QString& file : files) {
        const QString key = file.chopped(4);
        SCOPED_TRACE(key.toStdString());
        EXPECT_NE(FindPrerenderedIcon(key.toLatin1().constData()), nullptr);
        if (QIcon::hasThemeIcon(key))
            continue;   // drawn from the desktop's theme
        const QIcon ours = ShellIcon(key);
        const QIcon svg(QStringLiteral(":/shell/icons/") + file);
        for (int side : {kPrerenderedIconSize, 24}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                EXPECT_EQ(Pixels(ours, side, mode), Pixels(svg, side, mode)) << side << " px, mode " << mode;
            }
        }
        EXPECT_FALSE(ours.isNull());
        comparedOwn = true;
    }
    EXPECT_TRUE(comparedOwn);
    EXPECT_EQ(FindPrerenderedIcon("no-such-icon"), nullptr);
    EXPECT_TRUE(ShellIcon(QStringLiteral("no-such-icon")).isNull());
}

// The shell's own pictures drawn from their build-time renders: each is
// there and draws something, and the style hands out our extension arrows.
TEST(ShellIcons, ThePicturesDrawnAtStartWereRendered)
{
    for (const char* name : {"startup", "textcolor-letter", "toolbar-extension-h", "toolbar-extension-v",
                             "toolbar-extension-h-small", "toolbar-extension-v-small"}) {
        SCOPED_TRACE(name);
        const PrerenderedIcon* picture = FindPrerenderedPicture(name);
        ASSERT_NE(picture, nullptr);
        const QImage image = picture->Image();
        ASSERT_FALSE(image.isNull());
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(inked, 4);
    }
    EXPECT_EQ(FindPrerenderedPicture("no-such-picture"), nullptr);

    // The text colour button: a letter above the colour bar.
    const QImage button = ColorButtonIcon(true, RGB(255, 0, 0)).pixmap(16, 16).toImage();
    int letter = 0;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 16; ++x)
            letter += qAlpha(button.pixel(x, y)) > 128 && qGray(button.pixel(x, y)) < 96;
    EXPECT_GT(letter, 8);
    EXPECT_EQ(button.pixelColor(8, 14), QColor(255, 0, 0));

    CShellStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (QStyle::StandardPixmap arrow : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = style.standardIcon(arrow);
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(icon.cacheKey(), style.standardIcon(arrow).cacheKey()) << "made once";
    }
}
