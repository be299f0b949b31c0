#pragma once
// The editor's pictures: the window icon and the about window's two
// pictures are drawn here; the tool bar takes the desktop's icon theme.
#include <QIcon>
#include <QPixmap>

namespace editoricons {

QIcon AppIcon();
// A 32 by 32 picture; the right one is mirrored.
QPixmap AboutPicture(bool right);
// A standard action's icon from the icon theme (breeze when the desktop
// sets none), or the program's own drawing when the theme lacks it.
QIcon ToolIcon(const QString& themeName);

} // namespace editoricons
