// The image object: its record with every version gate, resizing, fitting
// to the picture, drawing and the effect list.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/images/imageeffects.h"
#include "objects/images/webimage.h"
#include "objects/images/webimagebutton.h"
#include "platform/paths.h"

using namespace images_test;

namespace {

// Ctrl held, as far as the image can tell.
class CtrlImage : public CWebImage
{
public:
    using CWebImage::CWebImage;
    // Set by a test before it calls SetRect: true accepts the asked rectangle as it is, false lets
    // the bottom-right handle keep the picture's ratio.
    bool ctrl = false;

protected:
    bool IsFreeResize() const override { return ctrl; }
};

// The image's own fields after the base part, up to the given version.
Bytes ImageRecord(int version)
{
    Bytes b;
    b.base(version, CRect(10, 20, 110, 70), "Pic");
    // The two numbers are the stretch flag 0 and the border width 2, which the reading test checks
    // through GetStretch and GetBorderWidth.
    b.str("C:\\pics\\a.gif").u32(0).str("Alt").u32(2).str("page2.html").str("_blank");
    if (version >= 770)
        b.u32(96).u32(48).u32(RGB(1, 2, 3));
    if (version >= 900) {
        b.str("rel=\"x\"").str("wz01234.png");
        // The effect list is a 16-bit count followed by one 32-bit type for each entry, here the
        // types 6 and 24 in the order they are applied.
        b.u16(2).u32(6).u32(24);
    }
    return b;
}

} // namespace

TEST(ImageRecord, ReadsWhatEachVersionHolds)
{
    // The versions sit on both sides of each gate: 760 is below 770, and 899 is the last one that
    // must not read the fields of 900.
    for (int version : {760, 770, 899, 900, 910}) {
        CVeltranoDoc doc;
        doc.SetFileVersion(version);
        CWebImage image;
        const Bytes bytes = ImageRecord(version);
        // The bytes consumed must equal the record's length. Reading one field too few or too many
        // would shift the start of whatever follows in the same stream.
        EXPECT_EQ(LoadRecord(image, bytes.data(), &doc), bytes.data().size()) << version;
        EXPECT_EQ(image.GetImageFile(), "C:\\pics\\a.gif");
        EXPECT_EQ(image.GetStretch(), 0);
        EXPECT_EQ(image.GetAltText(), "Alt");
        EXPECT_EQ(image.GetBorderWidth(), 2);
        EXPECT_EQ(image.GetLinkUrl(), "page2.html");
        EXPECT_EQ(image.GetLinkTarget(), "_blank");
        // Fields that a record is too old to hold must keep their empty defaults: a size of 0 x 0,
        // colour 0, empty texts and no effects.
        const bool has770 = version >= 770, has900 = version >= 900;
        EXPECT_EQ(image.GetNaturalSize(), has770 ? CSize(96, 48) : CSize(0, 0)) << version;
        EXPECT_EQ(image.GetBorderColor(), has770 ? RGB(1, 2, 3) : 0u) << version;
        EXPECT_EQ(image.GetLinkAttributes(), has900 ? "rel=\"x\"" : "") << version;
        EXPECT_EQ(image.GetGeneratedPngName(), has900 ? "wz01234.png" : "") << version;
        ASSERT_EQ(image.GetEffects().GetSize(), has900 ? 2 : 0) << version;
        if (has900) {
            EXPECT_EQ(image.GetEffects()[0].m_nType, 6);
            EXPECT_EQ(image.GetEffects()[1].m_nType, 24);
        }
    }
}

TEST(ImageRecord, WritesEveryFieldAsVersion910)
{
    CVeltranoDoc doc;
    doc.SetFileVersion(910);
    CWebImage image;
    const Bytes fixture = ImageRecord(910);
    LoadRecord(image, fixture.data(), &doc);
    // Comparing whole records also catches a field written in the wrong order or width, which a
    // check of the getters alone could miss.
    EXPECT_EQ(StoreRecord(image), fixture.data());

    // The button keeps the image's record unchanged.
    CWebImageButton button;
    LoadRecord(button, fixture.data(), &doc);
    EXPECT_EQ(StoreRecord(button), fixture.data());
}

TEST(ImageRecord, DefaultsOfANewImage)
{
    CWebImage image(CRect(0, 0, 10, 10));
    // A new image starts fitted to its rectangle, while a loaded one takes the flag from its
    // record, where it may be 0.
    EXPECT_EQ(image.GetStretch(), 1);
    EXPECT_EQ(image.GetHorzAlign(), 0);
    EXPECT_EQ(image.GetVertAlign(), 0);
    EXPECT_EQ(image.GetTypeName(), "Image");
    EXPECT_EQ(image.GetTypeCode(), 3);
    EXPECT_FALSE(image.IsDivWrapped());
    CWebImageButton button;
    EXPECT_EQ(button.GetTypeName(), "ImageButton");
    // Image and button share type code 3, so the code alone cannot tell them apart; the type name
    // can.
    EXPECT_EQ(button.GetTypeCode(), 3);
}

class ImageWithPicture : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = TempFolder();
        picture = WritePicture(folder, "pic.png", 40, 20);
        doc.AddView(&view);
    }
    // Members are destroyed in reverse order, so the view goes before the document. Taking it off
    // the list here keeps the document from holding a pointer to a destroyed view.
    void TearDown() override { doc.RemoveView(&view); }

    // A new image as the canvas finishes it: added, then the picture chosen.
    CtrlImage* Insert(const CRect& r, int border = 0)
    {
        auto* image = new CtrlImage(r);
        image->SetBorderWidth(border);
        doc.AddObject(image);
        image->SetImageFile(picture, 1);
        return image;
    }

    QString folder;
    CString picture;
    CVeltranoDoc doc;
    FakeView view;
};

TEST_F(ImageWithPicture, ANewImageTakesThePictureSizePlusTheBorder)
{
    CtrlImage* image = Insert(CRect(5, 5, 6, 6), 3);
    // The border counts on both sides: 40 + 2 * 3 = 46 wide and 20 + 2 * 3 = 26 high, measured
    // from the old corner (5,5).
    EXPECT_EQ(image->GetRect(), CRect(5, 5, 5 + 40 + 6, 5 + 20 + 6));
    EXPECT_EQ(image->GetStretch(), 1);

    // The same file again (in other case) changes nothing.
    image->SetRectDirect(CRect(5, 5, 200, 200));
    CString upper = picture;
    upper.MakeUpper();
    // Names are compared without regard to case, and an equal name ends the call early: the
    // rectangle is not fitted again, and the 0 passed as the stretch flag is not stored either.
    image->SetImageFile(upper, 0);
    EXPECT_EQ(image->GetRect(), CRect(5, 5, 200, 200));
    EXPECT_EQ(image->GetStretch(), 1);
}

TEST_F(ImageWithPicture, RestoreOriginalSizeKeepsTheStretchFlag)
{
    CtrlImage* image = Insert(CRect(5, 5, 6, 6));
    image->SetRectDirect(CRect(100, 100, 300, 200));
    image->RestoreOriginalSize();
    EXPECT_EQ(image->GetRect(), CRect(100, 100, 140, 120));
    EXPECT_EQ(image->GetStretch(), 1);
}

TEST_F(ImageWithPicture, BottomRightHandleKeepsTheAspectRatio)
{
    CtrlImage* image = Insert(CRect(0, 0, 1, 1));   // 40 x 20: ratio 2
    struct Case
    {
        int handle;
        bool ctrl;
        CRect asked;
        CRect result;
    };
    // In the rows that keep the ratio, the result is the largest 2 : 1 rectangle inside the asked
    // one. A request of 100 x 30 is flatter than that, so the height stays and the width becomes
    // 30 * 2 = 60.
    const Case cases[] = {
        {5, false, CRect(0, 0, 100, 100), CRect(0, 0, 100, 50)},   // wider than tall: height follows
        {5, false, CRect(0, 0, 100, 30), CRect(0, 0, 60, 30)},     // flatter: width follows
        {5, false, CRect(0, 0, 33, 100), CRect(0, 0, 33, 16)},     // truncated toward zero
        {5, true, CRect(0, 0, 100, 100), CRect(0, 0, 100, 100)},   // Ctrl: free
        {4, false, CRect(0, 0, 90, 20), CRect(0, 0, 90, 20)},      // other handles: free
    };
    for (const Case& c : cases) {
        // Each case starts from the same rectangle, since the handle points are taken from the
        // current one and the previous case has changed it.
        image->SetRectDirect(CRect(0, 0, 40, 20));
        image->ctrl = c.ctrl;
        // SetRect goes by the handle that was hit last, so the hit test has to come first. Without
        // it the case would use the handle left over from the case before.
        image->HitTest(image->GetHandlePoint(c.handle), &view, TRUE);
        ASSERT_EQ(image->GetLastHandleHit(), c.handle);
        image->SetRect(c.asked, &view);
        EXPECT_EQ(image->GetRect(), c.result) << "handle " << c.handle << " ctrl " << c.ctrl;
    }
}

TEST_F(ImageWithPicture, OriginalSizeDrawsThePictureOnceInTheCorner)
{
    CtrlImage* image = Insert(CRect(0, 0, 1, 1));
    image->SetStretch(0);
    image->SetRectDirect(CRect(0, 0, 80, 60));
    QImage canvas(100, 80, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        image->Draw(&painter);
    }
    const CRasterImage pattern = MakePattern(40, 20);
    const RGBQUAD corner = pattern.GetPixelColor(39, 19);
    // Pixel (39,19) is the last one of the 40 x 20 picture and matches only when it is drawn
    // unscaled from the corner; stretching over 80 x 60 would put another source pixel there.
    EXPECT_EQ(canvas.pixel(39, 19), qRgb(corner.rgbRed, corner.rgbGreen, corner.rgbBlue));
    EXPECT_EQ(canvas.pixel(60, 40), qRgb(255, 255, 255)) << "the rest of the rectangle stays empty";
    EXPECT_EQ(image->GetNaturalSize(), CSize(40, 20));
}

TEST_F(ImageWithPicture, AMissingPictureDrawsThePlaceholderAndIsTriedAgain)
{
    auto* image = new CWebImage(CRect(0, 0, 120, 60));
    doc.AddObject(image);
    image->SetImageFileDirect(paths::FromDiskPath(folder) + "later.png");
    QImage canvas(130, 70, QImage::Format_RGB32);
    // Blue occurs in neither expected colour, so both the black frame and the white inside must
    // really have been painted.
    canvas.fill(Qt::blue);
    {
        QPainter painter(&canvas);
        image->Draw(&painter);
    }
    EXPECT_FALSE(image->GetPicture().IsValid());
    EXPECT_EQ(canvas.pixel(0, 30), qRgb(0, 0, 0)) << "the frame";
    EXPECT_EQ(canvas.pixel(60, 55), qRgb(255, 255, 255)) << "the white inside";

    // The file appears only after the first drawing has failed. The second drawing must look for
    // it again, so a failed load may not be remembered as final.
    WritePicture(folder, "later.png", 12, 12);
    {
        QPainter painter(&canvas);
        image->Draw(&painter);
    }
    EXPECT_TRUE(image->GetPicture().IsValid());
}

TEST_F(ImageWithPicture, EffectsAreRecordedAndAMissingPictureStillRecordsThem)
{
    CtrlImage* image = Insert(CRect(0, 0, 1, 1));
    image->ApplyEffect(CEffect(imageeffects::MoreContrast), TRUE);
    image->ApplyEffect(CEffect(imageeffects::LessContrast), TRUE);
    ASSERT_EQ(image->GetEffects().GetSize(), 2);
    // The type numbers themselves are what records store, so MoreContrast must stay 0 and
    // LessContrast 1; other numbers would change the look of saved pages.
    EXPECT_EQ(image->GetEffects()[0].m_nType, 0);
    EXPECT_EQ(image->GetEffects()[1].m_nType, 1);

    image->ReleaseImage();
    // With the picture released, the effect is only added to the list and nothing is loaded for
    // it. The list is what matters, because it is replayed when the picture is next needed.
    image->ApplyEffect(CEffect(imageeffects::FlipVertical), TRUE);
    EXPECT_EQ(image->GetEffects().GetSize(), 3);
    EXPECT_FALSE(image->GetPicture().IsValid());
}

TEST_F(ImageWithPicture, ResampleUsesTheRectangleAndOriginalSizeShowsIt)
{
    CtrlImage* image = Insert(CRect(0, 0, 1, 1));
    image->SetRectDirect(CRect(10, 10, 210, 110));
    image->ApplyEffect(CEffect(imageeffects::Resample), TRUE);
    EXPECT_EQ(image->GetPicture().GetSize(), CSize(200, 100));
    image->SetStretch(0);
    image->SetRectDirect(CRect(10, 10, 400, 400));
    // A canvas of one pixel is enough, as the drawing serves only to update the natural size,
    // which must follow the resampled 200 x 100 picture and not the file's 40 x 20.
    QImage canvas(1, 1, QImage::Format_RGB32);
    QPainter painter(&canvas);
    image->Draw(&painter);
    EXPECT_EQ(image->GetNaturalSize(), CSize(200, 100));
}

TEST_F(ImageWithPicture, ReplayAfterLoadingEqualsTheLivePicture)
{
    CtrlImage* image = Insert(CRect(0, 0, 1, 1));
    image->SetRectDirect(CRect(0, 0, 64, 48));
    // The order matters on replay: the random effects and the swirl work on the 40 x 20 picture,
    // and Resample then takes 64 x 48 from the rectangle, which is saved along with the list.
    for (int type : {imageeffects::FlipHorizontal, imageeffects::Swirl, imageeffects::Jitter,
                     imageeffects::Noise, imageeffects::Resample, imageeffects::Sepia})
        image->ApplyEffect(CEffect(type), TRUE);
    const CRasterImage live = image->GetPicture().GetImage();

    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.LoadFromBytes(doc.SaveToBytes()));
    ASSERT_EQ(reopened.GetObjectCount(), 1);
    auto* loaded = static_cast<CWebImage*>(reopened.GetObjects().GetHead());
    ASSERT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CWebImage)));
    EXPECT_EQ(loaded->GetEffects(), image->GetEffects());
    EXPECT_FALSE(loaded->GetPicture().IsValid()) << "the picture waits for the first drawing";
    QImage canvas(100, 100, QImage::Format_RGB32);
    QPainter painter(&canvas);
    loaded->Draw(&painter);
    EXPECT_TRUE(SamePixels(loaded->GetPicture().GetImage(), live));
}

TEST_F(ImageWithPicture, UndoRestoresThePictureWithoutTheLastEffect)
{
    CtrlImage* image = Insert(CRect(0, 0, 1, 1));
    // One snapshot before the effect and one after it give Undo a state to go back to.
    doc.TakeSnapshot();
    image->ApplyEffect(CEffect(imageeffects::Negative), TRUE);
    doc.TakeSnapshot();
    ASSERT_TRUE(doc.Undo());
    // The object is read from the list again, so nothing below rests on the pointer taken before
    // Undo.
    auto* restored = static_cast<CWebImage*>(doc.GetObjects().GetHead());
    EXPECT_TRUE(restored->GetEffects().IsEmpty());
    QImage canvas(50, 30, QImage::Format_RGB32);
    QPainter painter(&canvas);
    restored->Draw(&painter);
    // The original pixels can return because an effect changes only the picture in memory; the
    // file is loaded again and the now empty list leaves it as it is.
    EXPECT_TRUE(SamePixels(restored->GetPicture().GetImage(), MakePattern(40, 20)));
}
