/*
 * Build writes its pictures first, then walks the object numbers once and derives everything about
 * an object from its number: the grid cell, the kind and the text or link that varies. MakePicture
 * and TextHtml supply the content, and the picture paths are shared by many objects. Nothing is
 * random or taken from the clock, so repeated runs build the same page and their timings can be
 * compared.
 */
#pragma once
// A 1,000-object page as users build them, from the real kinds: formatted
// text (400), images (200, on ten photos), buttons (100 text buttons, 50
// picture buttons), lines (100) and custom HTML (150), in rows of 20 objects
// that repeat that mix. The benchmarks of load, save, snapshot, repaint,
// undo and generate all measure this page.
#include <QDir>
#include <QString>

#include "model/veltranodoc.h"
#include "objects/images/webimage.h"
#include "objects/images/webimagebutton.h"
#include "objects/images/webline.h"
#include "objects/text/webadvancedbutton.h"
#include "objects/text/webhtml.h"
#include "objects/text/webtext.h"
#include "platform/cp1252.h"
#include "platform/image/rasterimage.h"
#include "platform/paths.h"

namespace userpage {

// Keep this a multiple of 20, the length of the repeating mix, or the share of each kind shifts.
// With 20 columns, 1000 objects fill 50 rows, a grid of 1200 by 1500.
inline constexpr int kObjects = 1000;
inline constexpr int kColumns = 20;
inline constexpr int kCellWidth = 60;
inline constexpr int kCellHeight = 30;
inline constexpr int kPhotos = 10;

// A picture whose pixels vary, as a photo's do, written in the picture folder.
inline CString MakePicture(const QString& folder, const QString& name, int width, int height, int seed)
{
    CRasterImage picture;
    picture.Create(width, height, 24);
    // The seed shifts all three channels, so each photo differs: with seed 3 the pixel at 0,0 is
    // RGB(93, 51, 3). The modulo keeps each channel within 0 to 255.
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, RGB(static_cast<int>((x * 7 + seed * 31) % 256),
                                            static_cast<int>((y * 5 + seed * 17) % 256),
                                            static_cast<int>((x * y + seed) % 256)));
    const CString path = fromQString(QDir(folder).filePath(name));
    // The extension in the name picks the file format, so photo0.jpg and button.gif are encoded
    // differently from the same kind of pixels.
    picture.Save(path, CRasterImage::FormatFromExtension(path));
    return path;
}

// The remainder of n by 4 picks the paragraph, and n itself fills its number: 6 takes the third
// one and links to page6.html. Each paragraph must hold exactly one %d, since one int is passed
// whichever is chosen.
inline CString TextHtml(int n)
{
    static const char* const kParagraphs[] = {
        "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">Opening hours <b>%d</b> and "
        "<i>directions</i></font>",
        "<font style=\"font-size:16px\" color=\"#003399\" face=\"Georgia\"><b>Heading %d</b></font>",
        "<font style=\"font-size:12px\" color=\"#333333\" face=\"Verdana\">Read <a href=\"page%d.html\">more</a> "
        "about it</font>",
        "<font style=\"font-size:13px\" color=\"#990000\" face=\"Times New Roman\"><u>Offer %d</u> "
        "<i>today only</i></font>",
    };
    return CString::Formatted(kParagraphs[n % 4], n);
}

// Fills doc with the page; its pictures go into pictureFolder.
inline void Build(CVeltranoDoc& doc, const QString& pictureFolder)
{
    CString photos[kPhotos];
    for (int i = 0; i < kPhotos; ++i)
        photos[i] = MakePicture(pictureFolder, QStringLiteral("photo%1.jpg").arg(i), 48, 24, i);
    const CString buttonFace = MakePicture(pictureFolder, QStringLiteral("button.gif"), 56, 26, 99);

    for (int i = 0; i < kObjects; ++i) {
        // The integer division comes first and gives the row: object 45 is in column 5 of row 2,
        // so x is 300 and y is 60. The rectangle below leaves a gap of 4 to the next cell.
        const int x = i % kColumns * kCellWidth, y = i / kColumns * kCellHeight;
        const CRect r(x, y, x + kCellWidth - 4, y + kCellHeight - 4);
        // The slot equals the column only while kColumns is 20 too; with another width the kinds
        // would no longer line up in columns.
        const int slot = i % 20;
        if (slot < 8) {
            auto* text = new CWebText(r);
            doc.AddObject(text);
            text->SetHTML(TextHtml(i));
        } else if (slot < 12) {
            auto* image = new CWebImage(r);
            doc.AddObject(image);
            // Adding the row number rotates the photos: row 0 shows 8, 9, 0, 1 and row 1 shows 9,
            // 0, 1, 2.
            image->SetImageFile(photos[(i / 20 + slot) % kPhotos], 1);
            // Set again after the file, so the image ends at its cell's 56 by 26 whatever loading
            // the 48 by 24 photo did to it.
            image->SetRect(r, nullptr);
            image->SetAltText(CString::Formatted("photo %d", i));
            if (slot == 8)
                image->SetLinkUrl(CString::Formatted("gallery%d.html", i));
        } else if (slot < 14) {
            auto* button = new CWebAdvancedButton(r);
            doc.AddObject(button);
            button->SetHTML(CString::Formatted(
                "<font style=\"font-size:12px\" color=\"#FFFFFF\" face=\"Arial\"><b>Go %d</b></font>", i));
        } else if (slot == 14) {
            auto* button = new CWebImageButton(r);
            doc.AddObject(button);
            button->SetImageFile(buttonFace, 1);
            button->SetAltText("next");
        } else if (slot < 17) {
            // A line gets its own rectangle, 2 high, near the middle of the cell.
            auto* line = new CWebLine(CRect(x, y + 12, x + kCellWidth - 4, y + 14));
            doc.AddObject(line);
            line->SetSolid(TRUE);
            line->SetColor(RGB(0x80, 0x80, 0x80));
        } else {
            auto* html = new CWebHtml(r);
            doc.AddObject(html);
            html->SetCustomHtml(CString::Formatted(
                "<div class=\"note\">Custom <b>snippet</b> %d <span style=\"color:red\">&amp; more</span></div>", i));
        }
    }
}

} // namespace userpage
