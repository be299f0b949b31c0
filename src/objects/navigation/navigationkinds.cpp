// The navigation kinds join the canvas: a new menu bar or text menu takes
// the page's default font when its rectangle is drawn; a go menu and a
// navigation bar need no step.
#include "canvas/objectfactory.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/navigation/webgomenu.h"
#include "objects/navigation/webmenubar.h"
#include "objects/navigation/webnavigationbar.h"
#include "objects/navigation/webtextmenu.h"

namespace {

bool FinishMenuBar(CWebBase* obj, CVeltranoView* view)
{
    const CVeltranoDoc* doc = view ? view->GetDocument() : obj->GetDocument();
    if (doc) {
        const CPageSettings& page = doc->GetSettings();
        static_cast<CWebMenuBar*>(obj)->SetDefaultFont(page.m_strDefaultFont, page.m_nDefaultFontSize);
    }
    return true;
}

bool FinishTextMenu(CWebBase* obj, CVeltranoView* view)
{
    const CVeltranoDoc* doc = view ? view->GetDocument() : obj->GetDocument();
    if (doc) {
        const CPageSettings& page = doc->GetSettings();
        static_cast<CWebTextMenu*>(obj)->SetDefaultFont(page.m_strDefaultFont, page.m_nDefaultFontSize, view);
    }
    return true;
}

} // namespace

REGISTER_OBJECT_KIND(5032, CWebMenuBar, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebMenuBar(r); },
                     &FinishMenuBar);
REGISTER_OBJECT_KIND(5036, CWebGoMenu, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebGoMenu(r); },
                     nullptr);
REGISTER_OBJECT_KIND(5028, CWebNavigationBar,
                     [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebNavigationBar(r); }, nullptr);
REGISTER_OBJECT_KIND(5044, CWebTextMenu, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebTextMenu(r); },
                     &FinishTextMenu);
