// Samples of the gallery kinds: a framed photo gallery with captions and
// thumbnails, and a lightbox set of three pictures with a border.
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/galleries/weblightbox.h"
#include "objects/galleries/webphotogallery.h"

REGISTER_KIND_SAMPLE(CWebPhotoGallery, 300, 160, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* gallery = ctx.Add(new CWebPhotoGallery(r));
    // Each call writes its file before the gallery is given the path. The three differ in format
    // and in shape: wide, tall and square.
    gallery->AddPicture(ctx.MakePicture("gallery-a.png", 80, 60), "First");
    gallery->AddPicture(ctx.MakePicture("gallery-b.jpg", 60, 80), "Second");
    gallery->AddPicture(ctx.MakePicture("gallery-c.gif", 50, 50), "");
    // Three pictures in two columns need two rows, the second with only one picture.
    gallery->SetColumns(2);
    gallery->SetCaptions(1);
    gallery->SetCaptionColor(RGB(0x40, 0x10, 0x10));
    gallery->SetCaptionAlign(2);
    gallery->SetCellSpacing(5);
    gallery->SetCellPadding(2);
    gallery->SetTargetMode(1);
    gallery->SetFrameStyle("Silver");
    gallery->SetPrefix("th_");
    // Set again after the pictures, columns and spacing are in place, so the gallery's last step
    // works from the finished content and the rectangle given.
    gallery->SetRect(r, ctx.view);
    return gallery;
});

REGISTER_KIND_SAMPLE(CWebLightBox, 280, 120, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* box = ctx.Add(new CWebLightBox(r));
    box->AddPicture(ctx.MakePicture("lightbox-a.png", 90, 60), "Harbour");
    box->AddPicture(ctx.MakePicture("lightbox-b.png", 60, 90), "Tower");
    // The empty caption covers a picture without text beside two that have it.
    box->AddPicture(ctx.MakePicture("lightbox-c.jpg", 70, 70), "");
    // As many columns as pictures, so all three fit in a single row, unlike the gallery above.
    box->SetColumns(3);
    box->SetBorderWidth(2);
    box->SetBorderColor(RGB(0x10, 0x50, 0x90));
    box->SetCellSpacing(4);
    box->SetPictureVertAlign(1);
    box->SetRect(r, ctx.view);
    return box;
});
