#pragma once
// A shell that answers modal dialogs with a script instead of a user;
// installed for the object's lifetime.
#include <QDialog>
#include <QStringList>
#include <functional>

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
    std::function<int(QDialog*)> answer;
    QStringList titles;
};

} // namespace test_support
