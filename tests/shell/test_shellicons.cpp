// The command icons: at the tool-bar size they are drawn from PNGs rendered
// when the program was built, at other sizes from their SVG files. Either
// way they look as Qt's own SVG icon would, in every mode.
#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>

#include "shell/prerenderedicons.h"
#include "shell/shellicons.h"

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
