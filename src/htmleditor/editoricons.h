#pragma once
// The editor's pictures: the window icon and the about window's two
// pictures are drawn here; the tool bar takes the desktop's icon theme,
// then Breeze, then our own drawings (SVG).
#include <QIcon>
#include <QPixmap>

namespace editoricons {

QIcon AppIcon();
// A 32 by 32 picture; the right one is mirrored.
QPixmap AboutPicture(bool right);
// Makes the system's icon folders searched and Breeze the fallback theme
// where the desktop names none or only "hicolor".
void PrepareIconTheme();
// A standard action's icon from the icon theme or its fallback, or the
// program's own drawing when neither has it.
QIcon ToolIcon(const QString& themeName);
// The program's own drawing of a standard action ("document-new", ...).
QIcon OwnToolIcon(const QString& themeName);

} // namespace editoricons
