#pragma once
// Icons of the commands: the desktop's icon theme for the standard actions,
// with our own drawing as the fallback; our own drawing for everything else.
#include <QIcon>

#include "platform/wintypes.h"

// Registers the shell's compiled-in pictures; safe to call often.
void EnsureShellResources();
QIcon ShellIcon(const QString& key);
// The format bar's colour buttons: a letter or a fill mark over a bar of the colour.
QIcon ColorButtonIcon(bool textColor, COLORREF color);
