#pragma once
// A shell that answers modal dialogs with a script instead of a user and
// keeps the messages instead of showing them; installed for the object's
// lifetime.
#include <QDialog>
#include <QSpinBox>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "shell/shellui.h"

namespace test_support {

class AnsweringUi : public CShellUi
{
public:
    AnsweringUi() { SetShellUi(this); }
    ~AnsweringUi() override { SetShellUi(nullptr); }
    int Exec(QDialog* dialog) override
    {
        titles << dialog->windowTitle();
        return answer ? answer(dialog) : QDialog::Rejected;
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    std::function<int(QDialog*)> answer;
    QStringList titles;
    QStringList messages;
};

// An answer that types these numbers into the dialog's number fields, found
// by object name, and presses OK; a field the dialog lacks fails the test.
inline std::function<int(QDialog*)> AcceptNumbers(std::vector<std::pair<const char*, int>> values)
{
    return [values](QDialog* dialog) {
        for (const auto& [name, value] : values) {
            auto* field = dialog->findChild<QSpinBox*>(QString::fromLatin1(name));
            if (!field) {
                ADD_FAILURE() << "the dialog has no field " << name;
                continue;
            }
            field->setValue(value);
        }
        dialog->accept();
        return static_cast<int>(QDialog::Accepted);
    };
}

} // namespace test_support
