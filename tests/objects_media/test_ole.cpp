// The OLE object: its HTML, the item's extent, the picture drawn from the
// stored presentation and its GIF, and pages with several items that are
// edited, saved and opened again.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

#include "canvas/clipboard.h"
#include "controls/colorcombobox.h"
#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/media/webactivex.h"
#include "objects/media/webflash.h"
#include "objects/media/webole.h"
#include "objects/media/weboledlg.h"
#include "platform/compoundfile.h"
#include "platform/paths.h"

using namespace images_test;

namespace {

// An item as an OLE container stores it: native data and a bitmap
// presentation of the given colour, size in pixels and extent.
std::unique_ptr<COleClientItemEx> MakeItem(QColor color, QSize pixels, CSize extent, const char* native)
{
    QImage picture(pixels, QImage::Format_RGB32);
    picture.fill(color);
    compoundfile::Entry storage;
    storage.isStorage = true;
    compoundfile::Entry pres;
    pres.name = COleClientItem::PresentationStreamName();
    pres.data = oleitem::MakeBitmapPresentation(picture, extent);
    compoundfile::Entry data;
    data.name = "CONTENTS";
    // strlen leaves out the closing zero, so Native gives back exactly the text passed in.
    data.data.assign(native, native + strlen(native));
    storage.children = {pres, data};
    auto item = std::make_unique<COleClientItemEx>();
    item->SetStorage(storage);
    return item;
}

CWebOle* AddOle(CVeltranoDoc& doc, const CRect& r, QColor color, const char* native)
{
    auto* ole = new CWebOle(r);
    // An extent of 2540 x 1270 comes to 100 x 50 pixels, whatever the picture's own 20 x 10 pixels
    // are.
    ole->SetItem(MakeItem(color, QSize(20, 10), CSize(2540, 1270), native));
    // The item has to be set first, since its extent gives the object its size. Callers pass
    // rectangles with equal edges: (50, 0, 50, 0) becomes (50, 0, 150, 50).
    ole->GetItem()->UpdateExtent();
    doc.AddObject(ole);
    return ole;
}

std::vector<CWebOle*> OleObjects(const CVeltranoDoc& doc)
{
    // The pointers follow the document's order and stay owned by it, so a list taken before
    // objects are removed or reloaded must not be used afterwards.
    std::vector<CWebOle*> out;
    for (const auto& obj : doc.GetObjects())
        if (obj->IsKindOf(RUNTIME_CLASS(CWebOle)))
            out.push_back(static_cast<CWebOle*>(obj.get()));
    return out;
}

// MakeItem fills the picture with one colour, so a single pixel tells which item it is.
QRgb PixelOf(const CWebOle* ole) { return ole->GetItem()->GetPicture().pixel(0, 0); }

std::string Native(const CWebOle* ole)
{
    for (const auto& e : ole->GetItem()->GetStorage().children)
        if (e.name == "CONTENTS")
            return std::string(e.data.begin(), e.data.end());
    // An item without this stream gives an empty text, which no item made here has, so a lost
    // stream shows up as a mismatch.
    return std::string();
}

} // namespace

TEST(OleObject, HtmlNamesTheGifAndPositionsItself)
{
    CVeltranoDoc doc;
    auto* ole = new CWebOle(CRect(10, 20, 110, 70));
    doc.AddObject(ole);
    ole->SetHtmlBefore("<!--b-->");
    ole->SetHtmlInside("class=\"c\"");
    ole->SetHtmlAfter("<!--a-->");
    const CString html = ole->GetHTML(FALSE, FALSE);
    const CString gif = ole->GetGifFile();
    // The five digits cannot be foreseen, so the name is checked by its pattern and then built
    // into the expected HTML below.
    ASSERT_TRUE(QRegularExpression("^wz\\d{5}\\.gif$").match(QString::fromLatin1(gif.c_str())).hasMatch())
        << gif.c_str();
    const CString img = "<img src=\"" + gif + "\" id=\"Ole1\" width=\"100\" height=\"50\" align=\"top\"";
    // The user's HTML goes to three places: before the tag, last among its attributes, and after
    // it. Width and height come from the rectangle, 110 - 10 = 100 and 70 - 20 = 50, while the
    // style keeps its placeholders.
    EXPECT_EQ(html, "<!--b-->" + img +
                        " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
                        "z-index:$Z_INDEX$\" class=\"c\"><!--a-->");
    // With the first argument TRUE the position style and all three pieces of user HTML drop out,
    // and the tag closes right after align.
    EXPECT_EQ(ole->GetHTML(TRUE, TRUE), img + ">");
    EXPECT_FALSE(ole->IsDivWrapped());
    EXPECT_EQ(ole->GetTypeName(), "Ole");
    EXPECT_EQ(ole->GetTypeCode(), 0);

    // The name stays through exports; a copy makes its own.
    const QString out = TempFolder();
    EXPECT_TRUE(ole->ExportFiles(paths::FromDiskPath(out)));
    EXPECT_TRUE(ole->ExportFiles(paths::FromDiskPath(out)));
    EXPECT_EQ(ole->GetGifFile(), gif);
    // Cloning into a document also adds the copy to it, so the copy is not deleted here.
    CWebBase* copy = ole->Clone(&doc);
    // The result is dropped on purpose: the call makes sure that the copy has had to name its file
    // before the names are compared.
    copy->GetHTML(TRUE, FALSE);
    EXPECT_NE(static_cast<CWebOle*>(copy)->GetGifFile(), gif);
    EXPECT_FALSE(static_cast<CWebOle*>(copy)->GetGifFile().IsEmpty());
}

TEST(OleObject, ExtentSizesTheObjectFirstAndScalesItLater)
{
    // Left equals right and top equals bottom, which marks an object that has no size yet and
    // takes the item's.
    auto ole = std::make_unique<CWebOle>(CRect(30, 40, 30, 40));
    ole->SetItem(MakeItem(Qt::red, QSize(4, 2), CSize(2540, 1270), "x"));
    // The result tells whether the extent changed, so the first call gives 1 and the same extent
    // again gives 0.
    EXPECT_EQ(ole->GetItem()->UpdateExtent(), 1);
    EXPECT_EQ(ole->GetRect(), CRect(30, 40, 130, 90));
    EXPECT_EQ(ole->GetItem()->UpdateExtent(), 0);   // the same extent again

    // The server made it twice as wide.
    ole->SetRectDirect(CRect(30, 40, 130, 90));
    // Only the storage is replaced; the item and its link to the object stay. The temporary item
    // lives until the end of this statement, long enough for its storage to be taken.
    ole->GetItem()->SetStorage(MakeItem(Qt::red, QSize(8, 2), CSize(5080, 1270), "x")->GetStorage());
    EXPECT_EQ(ole->GetItem()->UpdateExtent(), 1);
    // The object is scaled by new over old extent in each direction: 100 * 5080 / 2540 = 200 wide,
    // and 50 * 1270 / 1270 = 50 high as before.
    EXPECT_EQ(ole->GetRect(), CRect(30, 40, 230, 90));
    EXPECT_EQ(ole->GetExtent(), CSize(5080, 1270));

    // Without a readable presentation the object keeps its size.
    compoundfile::Entry bare;
    // The storage holds native data but no presentation stream, so there is no extent to read.
    bare.children.push_back(compoundfile::Entry{"CONTENTS", false, {1, 2}, {}, {}});
    ole->GetItem()->SetStorage(bare);
    EXPECT_EQ(ole->GetItem()->UpdateExtent(), 0);
    EXPECT_EQ(ole->GetRect(), CRect(30, 40, 230, 90));
}

TEST(OleObject, DamagedPresentationsGiveNoPicture)
{
    // The pixels are never filled in, so nothing but the picture's size may be compared.
    const std::vector<uint8_t> good = oleitem::MakeBitmapPresentation(QImage(3, 3, QImage::Format_RGB32), {100, 100});
    CSize extent;
    QImage picture;
    // The undamaged stream must be readable first, or the refusals below would prove nothing.
    ASSERT_TRUE(oleitem::ReadPresentation(good, extent, picture));
    EXPECT_EQ(picture.size(), QSize(3, 3));
    // Lengths of 0, 7, 14 and so on cut the stream at many different places, the empty stream
    // included.
    for (size_t n = 0; n < good.size(); n += 7) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        oleitem::ReadPresentation(cut, extent, picture);   // must not read past the bytes
        // The same variable held the good 3 x 3 picture before the loop, so a failed read has to
        // clear it and not merely leave it untouched.
        EXPECT_TRUE(picture.isNull()) << n;
    }
    std::vector<uint8_t> hugeDevice = good;
    // Read with the low byte first, these four bytes make 0x7FFFFFFF, the largest signed 32-bit
    // value, so an offset added to it without care would overflow.
    hugeDevice[8] = 0xFF, hugeDevice[9] = 0xFF, hugeDevice[10] = 0xFF, hugeDevice[11] = 0x7F;
    EXPECT_FALSE(oleitem::ReadPresentation(hugeDevice, extent, picture));
    std::vector<uint8_t> iconAspect = good;
    iconAspect[12] = 4;
    EXPECT_FALSE(oleitem::ReadPresentation(iconAspect, extent, picture));
}

TEST(OleObject, DrawsTheItemAtItsSizeAndExportsItsBackgroundTransparent)
{
    const QString out = TempFolder();
    CVeltranoDoc doc;
    // 200 x 100 pixels of object; the item is 100 x 50.
    auto* ole = new CWebOle(CRect(0, 0, 200, 100));
    ole->SetItem(MakeItem(QColor(0, 0, 255), QSize(10, 5), CSize(2540, 1270), "x"));
    doc.AddObject(ole);
    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The painter's block ends before the pixels are read, so that painting is finished by
        // then.
        QPainter p(&canvas);
        ole->Draw(&p);
    }
    // The item covers the left upper 100 x 50 pixels: (50, 25) is its middle, while (150, 75) lies
    // inside the object but outside the item.
    EXPECT_EQ(canvas.pixel(50, 25), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(150, 75), qRgb(255, 255, 255));

    ASSERT_TRUE(ole->ExportFiles(paths::FromDiskPath(out)));
    CRasterImage gif;
    ASSERT_TRUE(gif.Load(paths::FromDiskPath(out + QString::fromLatin1(ole->GetGifFile().c_str()))));
    EXPECT_EQ(gif.GetWidth(), 200);
    // A negative index means that the GIF has no transparent colour, and the comparisons below
    // would then say nothing.
    ASSERT_GE(gif.GetTransIndex(), 0);
    // The same two points as on the canvas: what was left unpainted there is transparent in the
    // file.
    EXPECT_EQ(gif.GetPixelIndex(150, 75), gif.GetTransIndex());
    EXPECT_NE(gif.GetPixelIndex(50, 25), gif.GetTransIndex());
    EXPECT_EQ(gif.GetPixelColor(50, 25).rgbBlue, 255);

    // With a colour of its own the colour fills the picture.
    ASSERT_TRUE(ole->ApplyProperties(RGB(0, 128, 0), FALSE));
    ASSERT_TRUE(ole->ExportFiles(paths::FromDiskPath(out)));
    ASSERT_TRUE(gif.Load(paths::FromDiskPath(out + QString::fromLatin1(ole->GetGifFile().c_str()))));
    EXPECT_NE(gif.GetPixelIndex(150, 75), gif.GetTransIndex());
    EXPECT_EQ(gif.GetPixelColor(150, 75).rgbGreen, 128);
}

// A page with two items, written by our own writer, opened again after
// objects around them were deleted, added and reordered.
TEST(OleObject, PageWithTwoItemsSurvivesDeletingAddingAndReordering)
{
    const QString folder = TempFolder();
    const CString first = paths::FromDiskPath(folder + "two.wzq");
    {
        // This document is gone before the file is opened again, so what is read can only come
        // from the file.
        CVeltranoDoc doc;
        doc.AddObject(new CWebActiveX(CRect(0, 0, 40, 40)));
        // The rectangles have no size on purpose; each item gives its object 100 x 50 pixels.
        AddOle(doc, CRect(50, 0, 50, 0), QColor(255, 0, 0), "first item");
        doc.AddObject(new CWebFlash(CRect(0, 60, 40, 100)));
        AddOle(doc, CRect(50, 60, 50, 60), QColor(0, 255, 0), "second item");
        ASSERT_TRUE(doc.SaveToFile(first)) << doc.GetLastError().c_str();
    }
    compoundfile::Document file;
    ASSERT_EQ(compoundfile::Read(paths::ToDiskPath(first), file), compoundfile::ReadResult::Ok);
    // The count must hold before the two entries are looked at by index.
    ASSERT_EQ(file.others.size(), 2u);   // each item's data in a storage of its own
    EXPECT_EQ(file.others[0].name, QString("Embedding 1"));
    EXPECT_EQ(file.others[1].name, QString("Embedding 2"));

    CVeltranoDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(first)) << doc.GetLastError().c_str();
    EXPECT_EQ(doc.GetOleItemCount(), 2u);
    CWebBase* activeX = doc.GetObjects().GetAt(0);
    // RemoveObject takes the object out of the document and leaves it to the caller, who must then
    // call Delete.
    ASSERT_TRUE(doc.RemoveObject(activeX));
    activeX->Delete();
    doc.AddObject(new CWebActiveX(CRect(0, 0, 10, 10)));
    // After the removal and the addition the order is first item, Flash, second item, ActiveX.
    // Moving the second item to the front makes the two OLE objects change places, so stored data
    // tied to the old order would end up in the wrong object.
    doc.MoveObjectTo(OleObjects(doc)[1], 0);
    const CString second = paths::FromDiskPath(folder + "again.wzq");
    ASSERT_TRUE(doc.SaveToFile(second)) << doc.GetLastError().c_str();

    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(second)) << reopened.GetLastError().c_str();
    EXPECT_EQ(reopened.GetOleItemCount(), 2u);
    const auto oles = OleObjects(reopened);
    ASSERT_EQ(oles.size(), 2u);
    // Native data and picture are both checked, since each has to follow its object through the
    // new order.
    EXPECT_EQ(Native(oles[0]), "second item");
    EXPECT_EQ(Native(oles[1]), "first item");
    EXPECT_EQ(PixelOf(oles[0]), qRgb(0, 255, 0));
    EXPECT_EQ(PixelOf(oles[1]), qRgb(255, 0, 0));
    // The rectangle was saved with the size taken from the extent: 50 + 100 = 150 and 0 + 50 = 50.
    EXPECT_EQ(oles[1]->GetRect(), CRect(50, 0, 150, 50));
    // The link from the item back to its object has to be set up again on loading.
    EXPECT_EQ(oles[1]->GetItem()->GetOwner(), oles[1]);

    // Deleting an OLE object takes its data out of the next save.
    CWebOle* gone = oles[0];
    ASSERT_TRUE(reopened.RemoveObject(gone));
    gone->Delete();
    // Saving over the earlier file, which held two items, also shows that none of its old storages
    // is left behind.
    ASSERT_TRUE(reopened.SaveToFile(first)) << reopened.GetLastError().c_str();
    ASSERT_EQ(compoundfile::Read(paths::ToDiskPath(first), file), compoundfile::ReadResult::Ok);
    EXPECT_EQ(file.others.size(), 1u);
    CVeltranoDoc last;
    ASSERT_TRUE(last.OnOpenDocument(first)) << last.GetLastError().c_str();
    ASSERT_EQ(OleObjects(last).size(), 1u);
    EXPECT_EQ(Native(OleObjects(last)[0]), "first item");
}

TEST(OleObject, SnapshotsClonesAndTemplatesCarryTheItem)
{
    const QString folder = TempFolder();
    CVeltranoDoc doc;
    CWebOle* ole = AddOle(doc, CRect(5, 5, 5, 5), QColor(9, 9, 9), "kept");
    ole->ApplyProperties(RGB(1, 2, 3), FALSE);
    // The copy joins the document, which is why two OLE objects are expected from here on.
    ole->Clone(&doc);
    doc.TakeSnapshot();
    doc.AddObject(new CWebActiveX(CRect(0, 0, 10, 10)));
    doc.TakeSnapshot();
    // Two snapshots were taken, so this goes back to the first one, with both OLE objects and
    // without the ActiveX object.
    ASSERT_TRUE(doc.Undo());
    // The objects are looked up again, because Undo may have replaced those that the earlier
    // pointer referred to.
    auto oles = OleObjects(doc);
    ASSERT_EQ(oles.size(), 2u);
    for (CWebOle* o : oles) {
        EXPECT_EQ(Native(o), "kept");
        EXPECT_EQ(o->GetOwnBackColor(), RGB(1, 2, 3));
        EXPECT_FALSE(o->GetInheritBackColor());
    }

    const CString kvt = paths::FromDiskPath(folder + "ole.kvt");
    ASSERT_TRUE(doc.SaveAsTemplate(kvt)) << doc.GetLastError().c_str();
    CVeltranoDoc fromTemplate;
    ASSERT_TRUE(fromTemplate.LoadTemplate(kvt)) << fromTemplate.GetLastError().c_str();
    oles = OleObjects(fromTemplate);
    ASSERT_EQ(oles.size(), 2u);
    EXPECT_EQ(Native(oles[1]), "kept");
    EXPECT_EQ(fromTemplate.GetOleItemCount(), 2u);
}

TEST(OleObject, CopiedObjectsPasteWithTheirItem)
{
    CVeltranoDoc doc;
    CWebOle* ole = AddOle(doc, CRect(0, 0, 0, 0), QColor(1, 2, 3), "pasted");
    // The document is passed along on both sides, to write the block and to read it back; the
    // objects read belong to the returned list.
    const QByteArray block = webpagedata::Write({ole}, &doc);
    CString error;
    const auto objects = webpagedata::Read(block, &doc, &error);
    ASSERT_EQ(objects.size(), 1u) << error.c_str();
    auto* copy = static_cast<CWebOle*>(objects[0].get());
    ASSERT_NE(copy->GetItem(), nullptr);
    EXPECT_EQ(Native(copy), "pasted");
    // The pasted item has to point to the pasted object, not to the one it was copied from.
    EXPECT_EQ(copy->GetItem()->GetOwner(), copy);
}

TEST(OleObject, SheetTellsInheritedFromOwnColourAndOkWithoutChangeRecordsNothing)
{
    // The arguments are the own colour, whether to inherit, and the parent's colour. While
    // inheriting, the own colour is kept but not shown. No item is given, so the button for its
    // properties stays disabled.
    CWebOleDlg page(RGB(1, 1, 1), TRUE, RGB(0, 0, 255), nullptr);
    page.OnInitPage();
    EXPECT_EQ(page.ColorCombo()->GetColor(), RGB(0, 0, 255));   // the parent's colour while inheriting
    EXPECT_FALSE(page.ItemPropertiesButton()->isEnabled());
    // Setting the combo's colour does not count as a choice by the user. The sheet listens to the
    // activated signal, so it is sent by hand.
    const auto choose = [&page](COLORREF color) {
        page.ColorCombo()->SetColor(color);
        emit page.ColorCombo()->activated(page.ColorCombo()->currentIndex());
    };
    choose(RGB(9, 9, 9));
    EXPECT_EQ(page.GetColor(), RGB(9, 9, 9));
    EXPECT_FALSE(page.GetInherit());
    choose(RGB(0, 0, 255));
    // Choosing the parent's own colour means inheriting it again, not keeping an equal colour of
    // one's own.
    EXPECT_TRUE(page.GetInherit());

    CVeltranoDoc doc;
    CWebOle* ole = AddOle(doc, CRect(0, 0, 0, 0), Qt::red, "x");
    // Adding the object may have marked the document as changed, so the flag is cleared before it
    // is watched.
    doc.SetModifiedFlag(FALSE);
    // The values already held are handed in: the result is FALSE and the document stays
    // unmodified.
    EXPECT_FALSE(ole->ApplyProperties(ole->GetOwnBackColor(), ole->GetInheritBackColor()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(ole->ApplyProperties(RGB(9, 9, 9), FALSE));
    EXPECT_TRUE(doc.IsModified());
}

TEST(OleObject, ItemsWithNamesAFileCannotHoldStillSave)
{
    CVeltranoDoc doc;
    CWebOle* ole = AddOle(doc, CRect(0, 0, 0, 0), Qt::red, "odd names");
    compoundfile::Entry storage = ole->GetItem()->GetStorage();
    // A slash is not allowed in the names of a compound file, names differing only in case count
    // as equal there, and an empty name cannot stand for an entry.
    for (const char* name : {"a/b", "Twin", "twin", ""})
        storage.children.push_back(compoundfile::Entry{name, false, {1}, {}, {}});
    ole->GetItem()->SetStorage(storage);
    // Through a snapshot (inline) into a project file (sub-storages).
    CVeltranoDoc copy;
    // The two ways of storing are chained, so an entry lost or renamed badly in the first would be
    // missing in the second as well.
    ASSERT_TRUE(copy.LoadFromBytes(doc.SaveToBytes())) << copy.GetLastError().c_str();
    const CString path = paths::FromDiskPath(TempFolder() + "odd.wzq");
    ASSERT_TRUE(copy.SaveToFile(path)) << copy.GetLastError().c_str();
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path)) << reopened.GetLastError().c_str();
    ASSERT_EQ(OleObjects(reopened).size(), 1u);
    // The presentation, CONTENTS and the four added streams: 2 + 4 = 6. The names may change on
    // the way, but no stream may be dropped.
    EXPECT_EQ(OleObjects(reopened)[0]->GetItem()->GetStorage().children.size(), 6u);
    EXPECT_EQ(Native(OleObjects(reopened)[0]), "odd names");
}
