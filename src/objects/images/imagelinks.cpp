// The links that images and roll-overs give to link verification.
#include "model/objectlinks.h"
#include "objects/images/webimage.h"
#include "objects/images/webrollover.h"

namespace {

template <class Kind>
ObjectLinkList OwnLink(const char* caption)
{
    return SingleExternalLink(
        caption,
        [](const CWebBase* obj, CString& link, CString& target) {
            const auto* kind = static_cast<const Kind*>(obj);
            link = kind->GetLinkUrl();
            target = kind->GetLinkTarget();
        },
        [](CWebBase* obj, const CString& link, const CString& target) {
            auto* kind = static_cast<Kind*>(obj);
            kind->SetLinkUrl(link);
            kind->SetLinkTarget(target);
        });
}

// Image buttons and image maps are listed as images.
const bool s_registered = [] {
    RegisterObjectLinkList(RUNTIME_CLASS(CWebImage), OwnLink<CWebImage>("Image"));
    RegisterObjectLinkList(RUNTIME_CLASS(CWebRollOver), OwnLink<CWebRollOver>("Rollover"));
    return true;
}();

} // namespace
