// The source address of an inline frame for link verification.
#include "model/objectlinks.h"
#include "objects/containers/webinlineframe.h"

namespace {

// Runs during static initialisation. The stored value itself has no use; it gives the registration
// call a place to run from.
const bool s_registered = [] {
    RegisterObjectLinkList(RUNTIME_CLASS(CWebInlineFrame),
                           SingleExternalLink(
                               "Inline Frame",
                               [](const CWebBase* obj, CString& link, CString& target) {
                                   link = static_cast<const CWebInlineFrame*>(obj)->GetValues().source;
                                   target.Empty();
                               },
                               [](CWebBase* obj, const CString& link, const CString&) {
                                   auto* frame = static_cast<CWebInlineFrame*>(obj);
                                   // The values are read whole, changed in one field and written
                                   // back, so name, scroll bars, border and fallback text survive.
                                   // SetValues neither redraws nor takes an undo step.
                                   InlineFrameValues values = frame->GetValues();
                                   values.source = link;
                                   frame->SetValues(values);
                               }));
    return true;
}();

} // namespace
