// The picture kinds join the canvas: their insert commands, the picture
// choice that finishes a new image, button or roll-over (Cancel removes the
// object), pictures dropped on the page, "Restore Original Size", the image
// tools, and the links of images and roll-overs for the Link command.
#include "canvas/kindhooks.h"
#include "canvas/objectfactory.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/images/imageeffects.h"
#include "objects/images/picturefile.h"
#include "objects/images/webimagebutton.h"
#include "objects/images/webline.h"
#include "objects/images/webrollover.h"
#include "platform/archivelimits.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/shellui.h"

namespace {

// The empty path stands for no current picture, so the dialog opens in the folder kept for
// pictures. The result is empty both when the user cancels and when the chosen file cannot be read
// as a picture, so the callers treat the two alike.
CString AskForPicture(CVeltranoView* view)
{
    return ChoosePictureFile(view, CString());
}

// Finishes both plain images and image buttons, so obj must be a CWebImage or derived from it for
// the cast to hold. False means no usable picture was chosen; obj has not been touched by then.
bool FinishImage(CWebBase* obj, CVeltranoView* view)
{
    const CString path = AskForPicture(view);
    if (path.IsEmpty())
        return false;
    obj->SetView(view);
    static_cast<CWebImage*>(obj)->SetImageFile(path, 1);
    return true;
}

bool FinishRollOver(CWebBase* obj, CVeltranoView* view)
{
    const CString path = AskForPicture(view);
    if (path.IsEmpty())
        return false;
    static_cast<CWebRollOver*>(obj)->SetImageFile(path);
    return true;
}

// A dropped picture shows at its own size where it was dropped; the stretch
// flag stays 1, so it fits any later size.
CWebBase* DroppedPicture(const CString& path, const CRect& rect, CVeltranoDoc*)
{
    auto* image = new CWebImage(rect);
    image->SetImageFileDirect(path);
    return image;
}

// The one selected object when it is of the class, else null.
CWebBase* SoleSelected(CVeltranoView* view, const CRuntimeClass* cls)
{
    // With none or several objects selected the answer is null before FirstSelected is asked, so
    // obj is the only selected one. IsKindOf also accepts derived classes, which is why an image
    // button passes as a CWebImage.
    if (view->Selection().size() != 1)
        return nullptr;
    CWebBase* obj = view->FirstSelected();
    return obj->IsKindOf(cls) ? obj : nullptr;
}

CWebImage* SoleImage(CVeltranoView* view)
{
    return static_cast<CWebImage*>(SoleSelected(view, RUNTIME_CLASS(CWebImage)));
}

CWebRollOver* SoleRollOver(CVeltranoView* view)
{
    return static_cast<CWebRollOver*>(SoleSelected(view, RUNTIME_CLASS(CWebRollOver)));
}

// Effects belong to plain images only: buttons and image maps never get them.
CWebImage* SolePlainImage(CVeltranoView* view)
{
    // SoleImage lets derived classes through, so the exact runtime class is compared next. A
    // selected image button gets past SoleImage, but its class differs from CWebImage, which gives
    // null.
    CWebImage* image = SoleImage(view);
    if (!image || image->GetRuntimeClass() != RUNTIME_CLASS(CWebImage))
        return nullptr;
    return image;
}

// The image is tried first, then the roll-over. With neither selected the function leaves before
// TakeSnapshot, so no snapshot is taken for a command that changed nothing.
void RestoreOriginalSize(CVeltranoView* view)
{
    if (CWebImage* image = SoleImage(view))
        image->RestoreOriginalSize();
    else if (CWebRollOver* roll = SoleRollOver(view))
        roll->RestoreOriginalSize();
    else
        return;
    view->GetDocument()->TakeSnapshot();
}

// Registers a run handler and an enabling handler for one tool. The run handler outlives this
// call, so effect is captured by value; a reference would dangle.
void RegisterImageTool(int command, int effect)
{
    RegisterCanvasCommand(command, {[effect](CVeltranoView* view) {
                                        CWebImage* image = SolePlainImage(view);
                                        if (!image)
                                            return;
                                        // Past the limit the page would save and never open again.
                                        if (image->GetEffects().GetSize() >= static_cast<int>(kMaxEffects)) {
                                            // Reached once the list holds kMaxEffects entries.
                                            // With one entry fewer the effect still goes in and
                                            // fills the list exactly to the limit.
                                            ShellUi().Message(view, QMessageBox::Warning, QString(),
                                                              QString::fromLatin1(kTooManyEffectsText), QMessageBox::Ok);
                                            return;
                                        }
                                        // Both early returns skip RecordEdit, so only a command
                                        // that reached ApplyEffect is recorded.
                                        image->ApplyEffect(CEffect(effect), TRUE);
                                        view->GetDocument()->RecordEdit();
                                    },
                                    [](CVeltranoView* view, CCmdUI& ui) { ui.Enable(SolePlainImage(view) != nullptr); }});
}

// The constructor does the registering while s_commands is initialised. The order against statics
// in other source files is not fixed by the language, so the registries called here must work
// without relying on another file's globals being built first.
struct CommandRegistration
{
    CommandRegistration()
    {
        objectfactory::SetPictureCreator(&DroppedPicture);
        RegisterCanvasCommand(cmd::RestoreSize,
                              {&RestoreOriginalSize, [](CVeltranoView* view, CCmdUI& ui) {
                                   // These are the same two lookups RestoreOriginalSize makes, so
                                   // the command is enabled exactly when it would act.
                                   ui.Enable(SoleImage(view) != nullptr || SoleRollOver(view) != nullptr);
                               }});
        // Each call ties a command id to the effect number kept in the image's effect list:
        // FlipHorizontal, for example, captures 6.
        RegisterImageTool(cmd::MoreContrast, imageeffects::MoreContrast);
        RegisterImageTool(cmd::LessContrast, imageeffects::LessContrast);
        RegisterImageTool(cmd::MoreBrightness, imageeffects::MoreBrightness);
        RegisterImageTool(cmd::LessBrightness, imageeffects::LessBrightness);
        RegisterImageTool(cmd::FlipHorizontal, imageeffects::FlipHorizontal);
        RegisterImageTool(cmd::FlipVertical, imageeffects::FlipVertical);
        RegisterImageTool(cmd::Resample, imageeffects::Resample);
        // Plain images only: image buttons and image maps keep no link of their own.
        RegisterObjectLink(RUNTIME_CLASS(CWebImage),
                           {[](const CWebBase* obj, CString& url, CString& target) {
                                const auto* image = static_cast<const CWebImage*>(obj);
                                url = image->GetLinkUrl();
                                target = image->GetLinkTarget();
                            },
                            [](CWebBase* obj, const CString& url, const CString& target) {
                                auto* image = static_cast<CWebImage*>(obj);
                                image->SetLinkUrl(url);
                                image->SetLinkTarget(target);
                            }});
        RegisterObjectLink(RUNTIME_CLASS(CWebRollOver),
                           {[](const CWebBase* obj, CString& url, CString& target) {
                                const auto* roll = static_cast<const CWebRollOver*>(obj);
                                url = roll->GetLinkUrl();
                                target = roll->GetLinkTarget();
                            },
                            [](CWebBase* obj, const CString& url, const CString& target) {
                                auto* roll = static_cast<CWebRollOver*>(obj);
                                roll->SetLinkUrl(url);
                                roll->SetLinkTarget(target);
                            }});
    }
};
const CommandRegistration s_commands;

} // namespace

REGISTER_OBJECT_KIND(5003, CWebImage, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebImage(r); },
                     &FinishImage);
REGISTER_OBJECT_KIND(5025, CWebImageButton,
                     [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebImageButton(r); },
                     &FinishImage);
// A line has no picture to choose, so it is registered without a finishing step.
REGISTER_OBJECT_KIND(5001, CWebLine, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebLine(r); },
                     nullptr);
REGISTER_OBJECT_KIND(5022, CWebRollOver,
                     [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebRollOver(r); },
                     &FinishRollOver);
