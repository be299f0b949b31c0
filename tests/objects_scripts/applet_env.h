#pragma once
// The application, a private home and small helpers for the tests of the
// applet and the file publisher.
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/archive.h"
#include "platform/cstring.h"
#include "platform/file.h"
#include "platform/geometry.h"
#include "shell/shellui.h"

namespace applet_test {

// A new empty folder below the private home for each call, ending in '/'.
QString TempFolder();
QByteArray ReadFile(const QString& path);
// Writes the bytes into folder/name and returns the path as the page keeps it.
CString WriteFile(const QString& folder, const char* name, const QByteArray& bytes);

template <typename T>
std::vector<uint8_t> StoreRecord(T& obj)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        obj.Serialize(ar);
        ar.Close();
    }
    return file.Bytes();
}

// Reads a record for the document (which gives the file version); returns
// how many bytes were consumed.
template <typename T>
uint64_t LoadRecord(T& obj, const std::vector<uint8_t>& bytes, CObject* doc)
{
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = doc;
    obj.Serialize(ar);
    return bytes.size() - ar.BytesRemaining();
}

// Archive bytes written by hand, in the framework's encodings.
class Bytes
{
public:
    Bytes& u32(uint32_t v);
    Bytes& u16(uint16_t v);
    // Short strings only: the fixtures stay under 255 bytes.
    Bytes& str(const char* s);
    // The page-object base part as a file of that version holds it.
    Bytes& base(int version, const CRect& r, const char* name);
    const std::vector<uint8_t>& data() const { return m_b; }

private:
    std::vector<uint8_t> m_b;
};

// Answers modal dialogs and file choices with a script instead of a user;
// installed for the object's lifetime.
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
    std::function<int(QDialog*)> answer;
    QStringList files;     // what the next file dialog returns
    QString startFolder;   // where the last single-file dialog started
    QStringList titles;
};

} // namespace applet_test
