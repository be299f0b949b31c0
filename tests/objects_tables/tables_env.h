#pragma once
// The application, a private home folder, a page view stand-in and record
// helpers for the table kinds' tests.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <cstdint>
#include <vector>

#include "model/pageview.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "shell/shellui.h"

class CVeltranoDoc;
class CWebTable;

namespace tables_test {

// A folder of its own for each test that asks, ending in '/'.
QString TempFolder();

// A view whose client area shows the page unscrolled.
class FakeView : public CPageViewInterface
{
public:
    CRect PageToClient(const CRect& page) const override { return page; }
    void InvalidateAll() override {}
    void OnObjectsChanged() override {}
};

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

// Column widths and row heights of a table, as whole numbers.
std::vector<int> Widths(const CWebTable& table);
std::vector<int> Heights(const CWebTable& table);

// Answers modal dialogs with a script instead of a user; installed for the
// object's lifetime.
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

} // namespace tables_test
