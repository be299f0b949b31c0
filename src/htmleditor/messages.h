#pragma once
// The program's message boxes: title "Karn HTML Code", Czech button texts.
#include <QMessageBox>

class QWidget;

namespace messages {

extern const char* const kTitle;
// The width a window manager's title bar takes beside the title itself:
// the window's icon and its three buttons.
constexpr int kTitleBarRoom = 110;

// Shows a modal box with the given buttons and default button; returns the
// button chosen (Cancel, or No when there is no Cancel, for the close box).
QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton);

// An error box with an OK button.
void Error(QWidget* parent, const QString& text);
// An information box with an OK button.
void Info(QWidget* parent, const QString& text);

} // namespace messages
