/*
 * Turns a list of page objects into one archive block and back again. Both directions lay an
 * archive over an in-memory file and give it the document; writing stores the count and then the
 * objects in list order, and reading takes them in that same order. Reading returns the whole list
 * or gives up on all of it, so the caller is not handed part of a block.
 */
#include "canvas/clipboard.h"

#include <cstdlib>
#include <set>

#include "canvas/objectfactory.h"
#include "model/veltranodoc.h"
#include "platform/archive.h"
#include "platform/file.h"

namespace webpagedata {

QByteArray Write(const std::vector<CWebBase*>& objects, CVeltranoDoc* doc)
{
    CMemFile file(4096);
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = doc;
    ar.WriteCount(static_cast<DWORD>(objects.size()));
    for (const CWebBase* obj : objects)
        ar.WriteObject(obj);
    ar.Close();
    const auto& bytes = file.Bytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

namespace {

bool SaneRect(const CRect& r)
{
    // Widened before abs because the lowest int has no positive counterpart in int.
    for (int v : {r.left, r.top, r.right, r.bottom})
        if (std::abs(static_cast<long long>(v)) > kMaxCoordinate)
            return false;
    return true;
}

} // namespace

std::vector<std::unique_ptr<CWebBase>> Read(const QByteArray& block, CVeltranoDoc* doc, CString* error)
{
    std::vector<std::unique_ptr<CWebBase>> objects;
    // The error text is optional. A block with a count of 0 also gives an empty list but leaves
    // error untouched, so emptiness alone does not mean refusal.
    auto refuse = [&](const char* why) {
        objects.clear();
        if (error)
            *error = why;
        return std::vector<std::unique_ptr<CWebBase>>();
    };
    const std::vector<const CRuntimeClass*> allowed = objectfactory::AllowedClasses();
    // An empty list would let the archive create any registered class.
    if (allowed.empty())
        return refuse("No page-object kinds are available to paste.");
    try {
        CMemFile file(block.constData(), static_cast<size_t>(block.size()));
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = doc;
        ar.m_strFileName = "WebPage Data";
        ar.SetAllowedClasses(std::set<const CRuntimeClass*>(allowed.begin(), allowed.end()));
        const DWORD count = ar.ReadCount();
        if (count > kMaxObjects)
            return refuse("The clipboard holds too many objects to paste.");
        // Every object takes at least its two-byte class tag.
        ar.CheckCount(count, 2);
        // Reserved only after both count checks, so a made-up count cannot ask for a huge
        // allocation.
        objects.reserve(count);
        for (DWORD i = 0; i < count; ++i) {
            CObject* obj = ar.ReadObject(RUNTIME_CLASS(CWebBase));
            if (!obj)
                return refuse("The clipboard data is not valid page data.");
            // Owned before its rectangle is tested, so a refusal frees this object along with the
            // earlier ones.
            objects.emplace_back(static_cast<CWebBase*>(obj));
            if (!SaneRect(objects.back()->GetRect()))
                return refuse("The clipboard data places an object outside the page range.");
        }
    } catch (const CException&) {
        return refuse("The clipboard data is not valid page data.");
    }
    return objects;
}

} // namespace webpagedata
