#pragma once
// Shared helpers of the generator's tests: a page of test objects and a
// private home folder.
#include <QByteArray>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "testkinds.h"

// Owns the objects of one page; the list is in document order.
class TestPage
{
public:
    template <typename Kind>
    Kind* Add(const CRect& r, const char* html, const char* name)
    {
        auto* obj = new Kind(r);
        obj->m_html = html;
        obj->SetName(name);
        obj->SetId(static_cast<int>(m_owned.size()));
        m_owned.emplace_back(obj);
        m_list.push_back(obj);
        return obj;
    }
    const CWebObjectList& List() const { return m_list; }

private:
    std::vector<std::unique_ptr<CWebBase>> m_owned;
    CWebObjectList m_list;
};

// Every user folder under a fresh temporary folder for the test's life.
class ScopedOutputHome
{
public:
    ScopedOutputHome();
    ~ScopedOutputHome();
    // A path inside the home, '/' separated, as a CString.
    CString Path(const char* relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

QByteArray ReadFileBytes(const CString& path);
void WriteFileBytes(const CString& path, const QByteArray& bytes);
bool FileExists(const CString& path);
