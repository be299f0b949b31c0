// The anchors of a text (and of the kinds built on it) for link verification.
#include "model/objectlinks.h"
#include "objects/text/webtext.h"

namespace {

// The constant exists for its initializer, which registers the two callbacks during static
// initialization, with no call from elsewhere.
const bool s_registered = [] {
    RegisterObjectLinkList(RUNTIME_CLASS(CWebText),
                           {[](CWebBase* obj, std::vector<PageLink>& out) {
                                TextLinks::Collect(static_cast<CWebText*>(obj)->GetHtmlText(), obj, "Text", 0, out);
                            },
                            [](CWebBase* obj, const PageLink& row) {
                                auto* text = static_cast<CWebText*>(obj);
                                CString html = text->GetHtmlText();
                                // Rewrite works on a local string, and SetHTML runs only after it
                                // succeeds, so a row that can't be rewritten leaves the object's
                                // text as it was.
                                if (!TextLinks::Rewrite(html, row.index, row.link, row.target, row.cls))
                                    return false;
                                text->SetHTML(html);
                                return true;
                            }});
    return true;
}();

} // namespace
