// The links that images and roll-overs give to link verification.
#include "model/objectlinks.h"
#include "objects/images/webimage.h"
#include "objects/images/webrollover.h"
#include "objects/images/webrotatingimage.h"
#include "model/utils.h"

namespace {

// Kind must be the class the list is registered under, or a base of it: the casts are unchecked,
// so a mismatch compiles and then reads the wrong type. The lambdas capture nothing, since Kind is
// fixed at compile time.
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
    // One link entry "address|target" per picture.
    RegisterObjectLinkList(RUNTIME_CLASS(CWebRotatingImage),
                           {[](CWebBase* obj, std::vector<PageLink>& out) {
                                const CStringArray& links = static_cast<CWebRotatingImage*>(obj)->GetLinks();
                                for (int i = 0; i < links.GetSize(); ++i) {
                                    // Read as the page reads it: the address
                                    // ends at the first '|', the target is the rest.
                                    const CString& entry = links[i];
                                    // The entry "A|B|C" gives bar 1, so the address is "A" and the
                                    // target "B|C". Without a bar Find gives -1 and the whole
                                    // entry is the address, with an empty target.
                                    const int bar = entry.Find('|');
                                    PageLink row;
                                    row.link = bar < 0 ? entry : entry.Left(bar);
                                    if (!StartsWithHttp(row.link))
                                        continue;
                                    row.object = obj;
                                    row.caption = "Ad Rotator";
                                    // i counts skipped entries too, so this is the place in the
                                    // rotator's own list and not in out. If the second of three
                                    // addresses is left out, the rows carry 0 and 2, and writing
                                    // back reaches the right picture.
                                    row.index = i;
                                    row.target = bar < 0 ? CString() : entry.Mid(bar + 1);
                                    out.push_back(row);
                                }
                            },
                            [](CWebBase* obj, const PageLink& row) {
                                auto* rotator = static_cast<CWebRotatingImage*>(obj);
                                // The list may have become shorter since the row was collected, so
                                // index is checked against its present size; false reports that
                                // nothing was written.
                                if (row.index < 0 || row.index >= rotator->GetLinks().GetSize())
                                    return false;
                                rotator->SetLink(row.index, row.link, row.target);
                                return true;
                            }});
    return true;
}();

} // namespace
