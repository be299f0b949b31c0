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
// The same with a title of its own; the text is shown as format says (a
// page's words are plain text, whatever they look like).
QMessageBox::StandardButton Ask(QWidget* parent, const QString& title, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                Qt::TextFormat format = Qt::AutoText);
// The width a window needs so that the window manager shows its whole title.
int WidthForTitle(const QWidget& window, const QString& title);

// An error box with an OK button.
void Error(QWidget* parent, const QString& text);
// An information box with an OK button.
void Info(QWidget* parent, const QString& text);

} // namespace messages
