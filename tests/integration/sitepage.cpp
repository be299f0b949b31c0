/*
 * Builds the shared test page by adding one object after another to the document and then setting
 * its properties through the typed pointer kept in SitePage. Pictures are generated on disk just
 * before the object that uses them, and their bare names are collected in pictureNames as they are
 * written. The image objects are first given a rectangle of the picture's own size, and some are
 * enlarged afterwards, so that stretched and original-size output differ. The caller keeps the
 * view alive and removes it from the document.
 */
#include "sitepage.h"

#include <gtest/gtest.h>

#include "model/veltranodoc.h"
#include "objects/images/webimage.h"
#include "objects/images/webimagebutton.h"
#include "objects/images/webline.h"
#include "objects/images/webrollover.h"
#include "objects/text/webadvancedbutton.h"
#include "objects/text/webbookmark.h"
#include "objects/text/webhtml.h"
#include "objects/text/webscript.h"
#include "objects/text/webtext.h"
#include "platform/image/rasterimage.h"
#include "platform/paths.h"

namespace integration {

namespace {

// Opens a font element only; the texts built from it add the closing tag themselves.
const CString kFont = "<font style=\"font-size:16px\" color=\"#000000\" face=\"Arial\">";

// A picture whose pixels differ from their neighbours, in the format its
// extension names.
CString MakePicture(const QString& folder, const char* name, long width, long height, QStringList& names)
{
    CRasterImage picture;
    EXPECT_TRUE(picture.Create(width, height, 24));
    // The factors differ for each channel and wrap at 256: pixel (1,0) is (37,0,11), pixel (0,1)
    // is (0,53,7), and at x = 7 red wraps from 259 to 3. A shifted, scaled or flipped copy
    // therefore shows up in the pixels.
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, RGB(static_cast<int>(x * 37 % 256), static_cast<int>(y * 53 % 256),
                                            static_cast<int>((x * 11 + y * 7) % 256)));
    const CString path = paths::Join(paths::FromDiskPath(folder), name);
    EXPECT_TRUE(picture.Save(path, CRasterImage::FormatFromExtension(path))) << path.c_str();
    // Recorded even if saving failed, as the expectation above does not end the function.
    names << QString::fromLatin1(name);
    return path;
}

// Returns the pointer with its own type, so the kind's setters can be called after the object has
// joined the document.
template <typename T>
T* Add(CVeltranoDoc& doc, T* obj)
{
    doc.AddObject(obj);
    return obj;
}

} // namespace

void BuildSitePage(CVeltranoDoc& doc, FakeView& view, const QString& folder, SitePage& page)
{
    QStringList& names = page.pictureNames;
    doc.AddView(&view);
    doc.SetTitle("site.wzq");
    // The changes are made on a local copy and reach the document only through SetSettings.
    CPageSettings settings = doc.GetSettings();
    settings.m_strTitle = "Every kind";
    settings.m_crBackground = RGB(0xF0, 0xF8, 0xFF);
    settings.m_strBackgroundImage = MakePicture(folder, "bg.gif", 16, 16, names);
    doc.SetSettings(settings);

    page.html = Add(doc, new CWebHtml(CRect(20, 20, 220, 80)));
    page.html->SetCustomHtml("<p style=\"margin:0\">Custom <b>HTML</b></p>");

    page.script = Add(doc, new CWebScript(CRect(240, 20, 300, 50)));
    page.script->SetLanguage(CWebScript::JavaScript);
    page.script->SetCode(kSiteScriptCode);

    page.text = Add(doc, new CWebText(CRect(20, 100, 220, 120)));
    page.text->SetHTML(kFont + "A block of <b>text</b></font>");
    // Turns inheritance off so that the text has a background colour of its own, different from
    // the page's.
    page.text->SetInheritBackColor(FALSE);
    page.text->SetBackColor(RGB(0xFF, 0xEE, 0xCC));
    page.text->SetBackgroundImage(MakePicture(folder, "texture.png", 8, 8, names));

    page.textPicture = Add(doc, new CWebText(CRect(240, 100, 440, 120)));
    page.textPicture->SetHTML(kFont + "Text as a picture</font>");
    page.textPicture->SetPublishAsImage(TRUE);

    page.button = Add(doc, new CWebAdvancedButton(CRect(460, 100, 580, 130)));
    page.button->SetHTML(kFont + "Press</font>");
    page.button->SetBackgroundImage(MakePicture(folder, "face.gif", 4, 4, names));

    page.bookmark = Add(doc, new CWebBookmark(CRect(600, 100, 618, 118)));
    page.bookmark->SetAnchorName("middle");

    // The rectangle starts at the picture's 40 by 20 and is then set to 100 by 50, a stretch of
    // 2.5 in both directions, with the border on top of that.
    page.fitted = Add(doc, new CWebImage(CRect(20, 200, 60, 220)));
    page.fitted->SetBorderWidth(2);
    page.fitted->SetImageFile(MakePicture(folder, "photo.png", 40, 20, names), 1);
    page.fitted->SetRect(CRect(20, 200, 120, 250), &view);

    // The 30 by 24 picture keeps its size inside a rectangle enlarged to 100 by 80, which leaves
    // room around it.
    page.natural = Add(doc, new CWebImage(CRect(140, 200, 170, 224)));
    page.natural->SetImageFile(MakePicture(folder, "small.gif", 30, 24, names), 0);
    page.natural->SetRect(CRect(140, 200, 240, 280), &view);

    page.linked = Add(doc, new CWebImage(CRect(260, 200, 310, 230)));
    page.linked->SetImageFile(MakePicture(folder, "linked.gif", 50, 30, names), 0);
    page.linked->SetRect(CRect(260, 200, 380, 260), &view);
    page.linked->SetLinkUrl("next.html");
    page.linked->SetLinkTarget("_self");

    // The rectangle matches the 64 by 32 picture and is not changed later, unlike the next button,
    // whose 48 by 24 picture ends up in a rectangle of 100 by 50.
    page.imageButton = Add(doc, new CWebImageButton(CRect(400, 200, 464, 232)));
    page.imageButton->SetImageFile(MakePicture(folder, "button.gif", 64, 32, names), 1);
    page.imageButton->SetAltText("go");

    page.naturalButton = Add(doc, new CWebImageButton(CRect(400, 250, 448, 274)));
    page.naturalButton->SetImageFile(MakePicture(folder, "push.png", 48, 24, names), 0);
    page.naturalButton->SetRect(CRect(400, 250, 500, 300), &view);
    page.naturalButton->SetAltText("push");

    // The first picture fills the 80 by 40 rectangle exactly, while the second is 60 by 30, so the
    // swap involves two different sizes.
    page.rollOver = Add(doc, new CWebRollOver(CRect(500, 200, 580, 240)));
    page.rollOver->SetImageFile(MakePicture(folder, "over1.png", 80, 40, names));
    page.rollOver->SetOverImage(MakePicture(folder, "over2.png", 60, 30, names));

    page.line = Add(doc, new CWebLine(CRect(20, 320, 420, 324)));
    page.line->SetSolid(TRUE);
    page.line->SetColor(RGB(0x20, 0x40, 0x80));
}

} // namespace integration
