// The link that a shape gives to link verification.
#include "model/objectlinks.h"
#include "objects/graphics/webshape.h"

namespace {

// Registers the shape's link accessors as a side effect of static initialisation; the bool exists
// only to give the lambda a place to run. The first callback reads the address and target, the
// second writes both back.
const bool s_registered = [] {
    RegisterObjectLinkList(RUNTIME_CLASS(CWebShape),
                           SingleExternalLink(
                               "Shape",
                               [](const CWebBase* obj, CString& link, CString& target) {
                                   const auto* shape = static_cast<const CWebShape*>(obj);
                                   link = shape->GetLinkUrl();
                                   target = shape->GetLinkTarget();
                               },
                               [](CWebBase* obj, const CString& link, const CString& target) {
                                   // The cast is unchecked in both callbacks, so they may only be
                                   // given a CWebShape.
                                   auto* shape = static_cast<CWebShape*>(obj);
                                   shape->SetLinkUrl(link);
                                   shape->SetLinkTarget(target);
                               }));
    return true;
}();

} // namespace
