// The image map and the banner rotator join the canvas: their insert
// commands, the picture choice that finishes them, and the hot-spot hooks
// that let dragging and Delete act on the map's selected hot spot.
#include "canvas/kindhooks.h"
#include "canvas/objectfactory.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/images/hotspotcommands.h"
#include "objects/images/picturefile.h"
#include "objects/images/webimagemap.h"
#include "objects/images/webrotatingimage.h"
#include "platform/paths.h"
#include "shell/shellui.h"

namespace {

bool FinishImageMap(CWebBase* obj, CVeltranoView* view)
{
    const CString path = ChoosePictureFile(view, CString());
    if (path.IsEmpty())
        return false;
    obj->SetView(view);
    static_cast<CWebImageMap*>(obj)->SetImageFile(path, 1);
    return true;
}

// Every chosen picture is added in turn (a file that is not one is left
// out, and the user told); choosing none leaves the empty rotator on the page.
bool FinishRotator(CWebBase* obj, CVeltranoView* view)
{
    const QStringList files =
        ShellUi().OpenFileNames(view, QString(), QString(), ToQtNameFilters(kWebImagesFilter));
    obj->SetView(view);
    QStringList refused;
    for (const QString& file : files) {
        const CString path = paths::FromDiskPath(file);
        if (IsReadablePicture(path))
            static_cast<CWebRotatingImage*>(obj)->AddImage(path);
        else
            refused << NotAPictureText(path);
    }
    if (!refused.isEmpty())
        ShellUi().Message(view, QMessageBox::Warning, QString(), refused.join('\n'), QMessageBox::Ok);
    return true;
}

struct HotSpotHooks
{
    HotSpotHooks()
    {
        KindHooks().hasSelectedHotSpot = [](const CWebBase* obj) {
            return obj->IsKindOf(RUNTIME_CLASS(CWebImageMap))
                   && static_cast<const CWebImageMap*>(obj)->HasSelectedHotSpot();
        };
        KindHooks().deleteSelectedHotSpot = [](CWebBase* obj) {
            if (obj->IsKindOf(RUNTIME_CLASS(CWebImageMap)))
                static_cast<CWebImageMap*>(obj)->DeleteSelectedHotSpot();
        };
        RegisterHotSpotCommands();
    }
};
const HotSpotHooks s_hooks;

} // namespace

REGISTER_OBJECT_KIND(5041, CWebImageMap,
                     [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebImageMap(r); },
                     &FinishImageMap);
REGISTER_OBJECT_KIND(5033, CWebRotatingImage,
                     [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebRotatingImage(r); },
                     &FinishRotator);
