// The banner, the shape and the logo join the canvas: their insert commands
// (no step after the drag) and the shape's link for the Link command.
#include "canvas/kindhooks.h"
#include "canvas/objectfactory.h"
#include "objects/graphics/webbanner.h"
#include "objects/graphics/weblogo.h"
#include "objects/graphics/webshape.h"

namespace {

// Registers the shape's link access from its constructor, so the static s_links below does the
// work during static initialisation and no call is needed elsewhere.
struct LinkRegistration
{
    LinkRegistration()
    {
        // The first function reads the link and the second writes it. Both cast without a check,
        // relying on being called only for objects of the class registered here.
        RegisterObjectLink(RUNTIME_CLASS(CWebShape),
                           {[](const CWebBase* obj, CString& url, CString& target) {
                                const auto* shape = static_cast<const CWebShape*>(obj);
                                url = shape->GetLinkUrl();
                                target = shape->GetLinkTarget();
                            },
                            [](CWebBase* obj, const CString& url, const CString& target) {
                                auto* shape = static_cast<CWebShape*>(obj);
                                shape->SetLinkUrl(url);
                                shape->SetLinkTarget(target);
                            }});
    }
};
const LinkRegistration s_links;

} // namespace

// The factory ignores the document and returns a new object built from the rectangle alone, so
// attaching and owning it is left to the caller. The two kinds below work alike.
REGISTER_OBJECT_KIND(5024, CWebBanner, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebBanner(r); },
                     nullptr);
REGISTER_OBJECT_KIND(5030, CWebShape, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebShape(r); },
                     nullptr);
REGISTER_OBJECT_KIND(5045, CWebLogo, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebLogo(r); },
                     nullptr);
