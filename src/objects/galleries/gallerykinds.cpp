// The gallery kinds join the canvas: a new photo gallery takes the page's
// default font when its rectangle is drawn; a new lightbox needs no step.
#include "canvas/objectfactory.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/galleries/weblightbox.h"
#include "objects/galleries/webphotogallery.h"

namespace {

bool FinishPhotoGallery(CWebBase* obj, CVeltranoView* view)
{
    const CVeltranoDoc* doc = view ? view->GetDocument() : obj->GetDocument();
    if (doc) {
        const CPageSettings& page = doc->GetSettings();
        static_cast<CWebPhotoGallery*>(obj)->SetDefaultFont(page.m_strDefaultFont, page.m_nDefaultFontSize);
    }
    return true;
}

} // namespace

REGISTER_OBJECT_KIND(5026, CWebPhotoGallery,
                     [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebPhotoGallery(r); },
                     &FinishPhotoGallery);
REGISTER_OBJECT_KIND(5046, CWebLightBox, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebLightBox(r); },
                     nullptr);
