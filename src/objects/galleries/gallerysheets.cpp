// The "Photo Gallery Properties" and "LightBox Properties" sheets: the
// Images and Style pages work on copies; OK hands them back to the object.
#include "modeldlg/propertysheet.h"
#include "objects/galleries/gallerypages.h"
#include "objects/galleries/weblightbox.h"
#include "objects/galleries/webphotogallery.h"
#include "shell/shellui.h"

namespace {

// Runs the sheet; true on OK with the pages' values in values.
bool RunGallerySheet(const QString& title, bool lightbox, GalleryValues& values)
{
    CPropertySheet sheet(title);
    auto* images = lightbox ? static_cast<CGalleryImagesPage*>(new CWebLightBoxPage1(values))
                            : static_cast<CGalleryImagesPage*>(new CWebPhotoGalleryPage1(values));
    auto* style = lightbox ? static_cast<CGalleryStylePage*>(new CWebLightBoxPage2(values))
                           : static_cast<CGalleryStylePage*>(new CWebPhotoGalleryPage2(values));
    sheet.AddPage(images);
    sheet.AddPage(style);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return false;
    // Each page owns the fields it shows.
    values = images->m_values;
    const GalleryValues& s = style->m_values;
    values.captions = s.captions;
    values.font = s.font;
    values.captionSize = s.captionSize;
    values.captionColor = s.captionColor;
    values.captionAlign = s.captionAlign;
    values.captionAtBottom = s.captionAtBottom;
    values.frameStyle = s.frameStyle;
    values.frameWidth = s.frameWidth;
    values.frameColor = s.frameColor;
    return true;
}

} // namespace

void CWebPhotoGallery::Properties()
{
    if (m_nVertAlign == -1)
        m_nVertAlign = 0;
    GalleryValues values = GetValues();
    if (RunGallerySheet(QStringLiteral("Photo Gallery Properties"), false, values))
        ApplyValues(values);
}

void CWebLightBox::Properties()
{
    if (m_nPictureVertAlign == -1)
        m_nPictureVertAlign = 0;
    GalleryValues values = GetValues();
    if (RunGallerySheet(QStringLiteral("LightBox Properties"), true, values))
        ApplyValues(values);
}
