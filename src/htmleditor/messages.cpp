/*
 * Shows the program's modal message boxes and turns however each was closed into a button value.
 * Error, Info and the Ask without a title all end in the Ask that takes one, which finishes the
 * captions, the width and the escape button before it runs the box. Nothing is kept between calls,
 * as each box lives only as long as its call.
 */
#include "messages.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace messages {

const char* const kTitle = "Karn HTML Code";

// A window of a short text is narrower than its title, which the window
// manager then cuts ("Kar…ode"). The window is made as wide as the title in
// a bold face, with room for the title bar's icon and its three buttons.
int WidthForTitle(const QWidget& window, const QString& title)
{
    QFont bold = window.font();
    bold.setBold(true);
    // A title 100 pixels wide in the bold face gives 100 + 110 = 210.
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarRoom;
}

namespace {

void WideEnoughForTitle(QMessageBox& box)
{
    const int width = WidthForTitle(box, box.windowTitle());
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    // A message box takes its size from its layout, so a plain resize would not last. An empty
    // item of no height, in a new row across the columns, holds the width instead.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton)
{
    return Ask(parent, QString::fromLatin1(kTitle), icon, text, buttons, defaultButton);
}

QMessageBox::StandardButton Ask(QWidget* parent, const QString& title, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                Qt::TextFormat format)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(format);
    box.setDefaultButton(defaultButton);
    const struct { QMessageBox::StandardButton button; const char* caption; } captions[] = {
        {QMessageBox::Yes, "&Ano"}, {QMessageBox::No, "&Ne"}, {QMessageBox::Cancel, "Storno"},
        {QMessageBox::Ok, "OK"}};
    // button() gives null for a button the box does not have, so the table may list more than the
    // caller asked for.
    for (const auto& c : captions) {
        if (QAbstractButton* b = box.button(c.button))
            b->setText(QString::fromUtf8(c.caption));
    }
    WideEnoughForTitle(box);
    // Decides what Escape and the close box answer. A box with OK alone needs nothing here, as Qt
    // takes a single button for the escape button.
    if (buttons.testFlag(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.testFlag(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    if (clicked != QMessageBox::NoButton)
        return clicked;
    // Without a clicked standard button the answer is a refusal, so a caller that acts only on Yes
    // does nothing.
    return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
}

void Error(QWidget* parent, const QString& text)
{
    Ask(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void Info(QWidget* parent, const QString& text)
{
    Ask(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace messages
