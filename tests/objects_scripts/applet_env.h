#pragma once
// The application, a private home and small helpers for the tests of the
// applet and the file publisher.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "answeringui.h"
#include "kindtestenv.h"
#include "platform/cstring.h"
#include "recordhelpers.h"

namespace applet_test {

using test_support::Bytes;
using test_support::LoadRecord;
using test_support::ReadFile;
using test_support::StoreRecord;
using test_support::TempFolder;

// Writes the bytes into folder/name and returns the path as the page keeps it.
CString WriteFile(const QString& folder, const char* name, const QByteArray& bytes);

// Answers modal dialogs and file choices with a script instead of a user;
// installed for the object's lifetime.
class AnsweringUi : public test_support::AnsweringUi
{
public:
    QString OpenFileName(QWidget*, const QString&, const QString& folder, const QString& filter) override
    {
        titles << filter;
        startFolder = folder;
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    QStringList OpenFileNames(QWidget*, const QString& title, const QString&, const QString&) override
    {
        titles << title;
        QStringList chosen = files;
        files.clear();
        return chosen;
    }
    QStringList files;     // what the next file dialog returns
    QString startFolder;   // where the last single-file dialog started
};

} // namespace applet_test
