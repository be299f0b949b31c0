#pragma once
// The links that page objects hold, gathered through one registry: each kind
// that carries links registers how to list them and how to replace one. Link
// verification and the command-line tool walk a page through it without
// knowing any kind.
#include <functional>
#include <vector>

#include "platform/cstring.h"
#include "platform/object.h"

class CWebBase;

struct PageLink
{
    CWebBase* object = nullptr;
    CString caption;     // what the object is called in the list ("Image", "Text" ...)
    int index = 0;       // the link's number within the object (anchor, entry), else 0
    int part = 0;        // a further position the kind needs (a table's cell number)
    CString link;
    CString target;
    CString cls;         // a text anchor's class
    void* item = nullptr;  // a kind's own item that holds the link (a menu item)
};

struct ObjectLinkList
{
    // Appends the object's links in their order.
    std::function<void(CWebBase* obj, std::vector<PageLink>& out)> collect;
    // Writes the row's new link and target back into the object; false when
    // the place the row names no longer exists.
    std::function<bool(CWebBase* obj, const PageLink& row)> replace;
};

// Applies to objects of this class and of classes derived from it, unless a
// derived class registers its own.
void RegisterObjectLinkList(const CRuntimeClass* kind, ObjectLinkList list);
const ObjectLinkList* FindObjectLinkList(const CWebBase* obj);

namespace TextLinks {

// Every "<A HREF=" anchor of a text's HTML, found without regard to case,
// numbered from 0; each gives link, target and class.
void Collect(const CString& html, CWebBase* obj, const CString& caption, int part, std::vector<PageLink>& out);
// The HTML with anchor number `index` rewritten to the link, target and
// class; the HTML unchanged (and false) when there is no such anchor.
bool Rewrite(CString& html, int index, const CString& link, const CString& target, const CString& cls);

} // namespace TextLinks

// The list of a kind that holds one link of its own, listed only when it is
// an external address (StartsWithHttp).
ObjectLinkList SingleExternalLink(const char* caption,
                                  std::function<void(const CWebBase* obj, CString& link, CString& target)> read,
                                  std::function<void(CWebBase* obj, const CString& link, const CString& target)> write);
