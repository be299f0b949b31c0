#include "messages.h"

#include <QAbstractButton>

namespace messages {

const char* const kTitle = "Karn HTML Code";

QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, QString::fromLatin1(kTitle), text, buttons, parent);
    box.setDefaultButton(defaultButton);
    const struct { QMessageBox::StandardButton button; const char* caption; } captions[] = {
        {QMessageBox::Yes, "&Ano"}, {QMessageBox::No, "&Ne"}, {QMessageBox::Cancel, "Storno"},
        {QMessageBox::Ok, "OK"}};
    for (const auto& c : captions) {
        if (QAbstractButton* b = box.button(c.button))
            b->setText(QString::fromUtf8(c.caption));
    }
    if (buttons.testFlag(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.testFlag(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    if (clicked != QMessageBox::NoButton)
        return clicked;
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
