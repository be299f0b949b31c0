#pragma once
// Plays the user in front of every dialog the program opens, for the
// object's lifetime: a hook may first work inside the dialog (clicks, typed
// values, a nested dialog of its own), then the dialog gets its OK. Messages
// are kept, not shown; the file dialogs hand back `files` or nothing.
#include <QDialog>
#include <QStringList>
#include <functional>

#include "shell/shellui.h"

namespace integration {

class AcceptingUi : public CShellUi
{
public:
    AcceptingUi() { SetShellUi(this); }
    ~AcceptingUi() override { SetShellUi(nullptr); }
    int Exec(QDialog* dialog) override
    {
        ++dialogs;
        if (inside)
            inside(dialog);
        dialog->accept();
        return dialog->result();
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QStringList OpenFileNames(QWidget*, const QString&, const QString&, const QString&) override { return files; }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString FolderName(QWidget*, const QString&, const QString&) override { return {}; }

    std::function<void(QDialog*)> inside = {};
    QStringList files;
    int dialogs = 0;
    QStringList messages;
};

} // namespace integration
