/*
 * Keeps the registry of link lists by runtime class and supplies two ways to build such lists. A
 * caller finds the list for an object, collects rows from it, and hands a changed row back to
 * replace. For text, the row's index is the anchor's position in the HTML, which Collect and
 * Rewrite both find through FindAnchor, so they agree on the numbering.
 */
#include "model/objectlinks.h"

#include <map>

#include "model/richhtml.h"
#include "model/utils.h"
#include "model/webbase.h"

namespace {

// The map is created on first use, so kinds may register during static initialisation in whatever
// order their files run.
std::map<const CRuntimeClass*, ObjectLinkList>& Kinds()
{
    static std::map<const CRuntimeClass*, ObjectLinkList> kinds;
    return kinds;
}

// Fields count from 0: number 1 of "a|b|c" is "b". A missing field gives an empty string, as an
// empty one does.
CString Field(const CString& text, int number)
{
    int start = 0;
    for (int i = 0; i < number; ++i) {
        start = text.Find('|', start);
        if (start < 0)
            return CString();
        ++start;
    }
    const int end = text.Find('|', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// Where anchor number `index` starts ("<a href=" in any case) and where its
// attributes begin and end; false when there are fewer anchors.
bool FindAnchor(const CString& html, int index, int& tagStart, int& attrStart, int& tagEnd)
{
    // Only the search uses the lowered copy; its offsets are applied to html, so both must have
    // the same length.
    CString lower = html;
    lower.MakeLower();
    int from = 0;
    for (int n = 0;; ++n) {
        const int at = lower.Find("<a href=", from);
        if (at < 0)
            return false;
        const int close = lower.Find('>', at);
        if (n == index) {
            tagStart = at;
            // Three characters on, past "<a ", the attributes begin with href itself. An unclosed
            // tag runs to the end of the text.
            attrStart = at + 3;
            tagEnd = close < 0 ? html.GetLength() : close;
            return true;
        }
        from = at + 8;
    }
}

} // namespace

void RegisterObjectLinkList(const CRuntimeClass* kind, ObjectLinkList list) { Kinds()[kind] = std::move(list); }

const ObjectLinkList* FindObjectLinkList(const CWebBase* obj)
{
    if (!obj)
        return nullptr;
    // Walks from the object's own class towards its bases and stops at the first entry. An entry
    // without collect ends the search too, so a derived class can hide its base's links.
    for (const CRuntimeClass* c = obj->GetRuntimeClass(); c; c = c->m_pBaseClass) {
        auto it = Kinds().find(c);
        if (it != Kinds().end())
            return it->second.collect ? &it->second : nullptr;
    }
    return nullptr;
}

namespace TextLinks {

void Collect(const CString& html, CWebBase* obj, const CString& caption, int part, std::vector<PageLink>& out)
{
    int tagStart = 0, attrStart = 0, tagEnd = 0;
    for (int n = 0; FindAnchor(html, n, tagStart, attrStart, tagEnd); ++n) {
        const CString parsed = RichHtml::ParseLinkAttributes(html.Mid(attrStart, tagEnd - attrStart));
        PageLink row;
        row.object = obj;
        row.caption = caption;
        row.index = n;
        row.part = part;
        row.link = Field(parsed, 0);
        row.target = Field(parsed, 1);
        row.cls = Field(parsed, 2);
        out.push_back(row);
    }
}

bool Rewrite(CString& html, int index, const CString& link, const CString& target, const CString& cls)
{
    int tagStart = 0, attrStart = 0, tagEnd = 0;
    if (!FindAnchor(html, index, tagStart, attrStart, tagEnd))
        return false;
    // The tag is rebuilt from these three values, so its other attributes are dropped. It still
    // starts with "<A HREF=", so FindAnchor finds it again under the same number.
    CString result = html.Left(tagStart);
    result += "<A HREF=\"";
    result += RichHtml::EscapeAttribute(link);
    // Each optional piece first closes the quote left open before it; the final piece closes the
    // last one and the tag.
    if (!target.IsEmpty()) {
        result += "\" target=\"";
        result += RichHtml::EscapeAttribute(target);
    }
    if (!cls.IsEmpty()) {
        result += "\" class=\"";
        result += RichHtml::EscapeAttribute(cls);
    }
    result += "\">";
    // Skips the old '>'. With an unclosed tag nothing is left to append.
    if (tagEnd < html.GetLength())
        result += html.Mid(tagEnd + 1);
    html = result;
    return true;
}

} // namespace TextLinks

ObjectLinkList SingleExternalLink(const char* caption,
                                  std::function<void(const CWebBase* obj, CString& link, CString& target)> read,
                                  std::function<void(CWebBase* obj, const CString& link, const CString& target)> write)
{
    // The lambdas outlive this call, so they hold copies of the caption and callbacks.
    const CString name = caption;
    return {[name, read](CWebBase* obj, std::vector<PageLink>& out) {
                PageLink row;
                read(obj, row.link, row.target);
                if (!StartsWithHttp(row.link))
                    return;
                row.object = obj;
                row.caption = name;
                out.push_back(row);
            },
            [write](CWebBase* obj, const PageLink& row) {
                write(obj, row.link, row.target);
                return true;
            }};
}
