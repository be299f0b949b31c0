// What a user does with a picture on the canvas: insert it through the file
// dialog, apply image tools, undo, restore its size, drop another picture,
// save, reopen and publish.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/images/webimage.h"
#include "output/browserlist.h"
#include "output/htmlgenerator.h"
#include "output/preview.h"
#include "platform/archivelimits.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/shellui.h"

using namespace images_test;

namespace {

// Answers the picture choice with a fixed path ("" cancels it) and keeps
// the messages instead of showing them.
class AnsweringUi : public CShellUi
{
public:
    // Counting the calls lets a test tell a cancelled choice from one that was never asked for.
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return answer;
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    QString answer;
    int asked = 0;
    QStringList messages;
};

// Takes the page the preview would open instead of starting a browser.
class RecordingLauncher : public CBrowserLauncher
{
public:
    bool OpenDefault(const CString& file) override
    {
        opened = file;
        return true;
    }
    CString opened;
};

// Runs the view's own update handler on a fresh command state, the way a menu or toolbar finds out
// whether to grey an item.
bool Enabled(CVeltranoView& view, int id)
{
    CCmdUI ui(id);
    view.OnUpdateCommand(ui);
    return ui.m_enabled;
}

// Canvas settings and drawing tool state are global, so they are reset before the view is built
// and the tool state again afterwards; otherwise one test's tool would leak into the next.
class CanvasFlow : public testing::Test
{
protected:
    CanvasFlow()
    {
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(600, 400);
        view->OnInitialUpdate();
        folder = TempFolder();
        SetShellUi(&ui);
    }
    ~CanvasFlow() override
    {
        SetShellUi(nullptr);
        // The view works on `doc` and goes first, while the document is still alive; only then is
        // the tool state cleared.
        view.reset();
        CDrawTool::ResetState();
    }
    // Returns the first object, or null if the document is empty after a cancelled choice. The
    // cast is unchecked, so this suits documents that were empty before the call.
    CWebImage* InsertThroughTheDialog(const QString& answer)
    {
        ui.answer = answer;
        const int before = ui.asked;
        view->OnToolCommand(5003);
        EXPECT_EQ(ui.asked, before + 1) << "the insert tool asks for the picture once";
        return doc.GetObjectCount() ? static_cast<CWebImage*>(doc.GetObjects().GetHead()) : nullptr;
    }

    AnsweringUi ui;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
    QString folder;
};

} // namespace

TEST_F(CanvasFlow, CancellingThePictureChoiceRemovesTheNewImage)
{
    EXPECT_EQ(InsertThroughTheDialog(QString()), nullptr);
    EXPECT_EQ(doc.GetObjectCount(), 0);
}

TEST_F(CanvasFlow, InsertEditUndoRestoreSaveReopenPublish)
{
    const CString picture = WritePicture(folder, "shot.bmp", 40, 20);
    CWebImage* image = InsertThroughTheDialog(paths::ToDiskPath(picture));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetImageFile(), picture);
    EXPECT_EQ(image->GetNormalizedRect().Size(), CSize(40, 20));
    EXPECT_EQ(image->GetStretch(), 1);
    ASSERT_EQ(view->Selection().size(), 1u);

    // Two tools in a row give two effects, and the undo below must take away only the later one:
    // type 6, the flip, is what remains.
    ASSERT_TRUE(Enabled(*view, cmd::FlipHorizontal));
    view->OnCommand(cmd::FlipHorizontal);
    view->OnCommand(cmd::MoreBrightness);
    EXPECT_EQ(image->GetEffects().GetSize(), 2);

    view->OnEditUndo();
    ASSERT_EQ(doc.GetObjectCount(), 1);
    // Undo may rebuild the objects from the recorded step, so the old pointer is not used again
    // and the image is selected anew.
    image = static_cast<CWebImage*>(doc.GetObjects().GetHead());
    ASSERT_EQ(image->GetEffects().GetSize(), 1);
    EXPECT_EQ(image->GetEffects()[0].m_nType, 6);

    view->Select(image);
    // Stretches the image to 290x290 so that restoring to 40x20 has something to do.
    image->SetRectDirect(CRect(10, 10, 300, 300));
    ASSERT_TRUE(Enabled(*view, cmd::RestoreSize));
    view->OnCommand(cmd::RestoreSize);
    EXPECT_EQ(image->GetNormalizedRect().Size(), CSize(40, 20));

    // The live picture, as the canvas shows it.
    CRasterImage expected = MakePattern(40, 20);
    expected.Mirror();

    const CString documents = paths::FromDiskPath(TempFolder());
    CVeltranoDoc::SetDocumentsFolder(documents);
    const CString file = documents + "page.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();

    // From here on a second document is used, so preview and publishing work only with what the
    // saved file brought back.
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    ASSERT_EQ(reopened.GetObjectCount(), 1);
    auto* loaded = static_cast<CWebImage*>(reopened.GetObjects().GetHead());
    EXPECT_EQ(loaded->GetEffects().GetSize(), 1);

    // Preview writes the page with its picture and opens it.
    RecordingLauncher launcher;
    const PreviewResult preview = PreviewPage(reopened, ID_PREVIEW_DEFAULT_BROWSER, launcher);
    EXPECT_TRUE(preview.opened);
    EXPECT_TRUE(preview.errors.IsEmpty());
    EXPECT_EQ(launcher.opened, preview.pagePath);
    // The name is read after the preview has run, because generating the page is what gives the
    // image its picture file; it is read again after WritePage below.
    ASSERT_FALSE(loaded->GetGeneratedPngName().IsEmpty());
    EXPECT_TRUE(QFile::exists(paths::ToDiskPath(paths::Join(GetPreviewFolder(), loaded->GetGeneratedPngName()))));

    const CString out = paths::FromDiskPath(TempFolder());
    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    ASSERT_TRUE(generator.WritePage(reopened.GetObjects(), out + "page.html", FALSE));
    const CString png = loaded->GetGeneratedPngName();
    ASSERT_FALSE(png.IsEmpty());
    CRasterImage published;
    ASSERT_TRUE(published.Load(out + png));
    ASSERT_EQ(published.GetWidth(), 40);
    // Red depends on x alone: the flipped corner holds column 39, 39*37 % 256 = 163, where the
    // unflipped picture has 0. Green depends on y alone, so the second check, 19*53 % 256 = 239,
    // would notice rows turned upside down.
    EXPECT_EQ(published.GetPixelColor(0, 0).rgbRed, expected.GetPixelColor(0, 0).rgbRed);
    EXPECT_EQ(published.GetPixelColor(39, 19).rgbGreen, expected.GetPixelColor(39, 19).rgbGreen);
    QFile page(paths::ToDiskPath(out + "page.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("<img src=\"" + QByteArray(png.c_str()) + "\""));
}

TEST_F(CanvasFlow, DroppedPicturesBecomeImagesAtTheirOwnSize)
{
    const CString picture = WritePicture(folder, "drop.bmp", 24, 16);
    EXPECT_EQ(view->DropPictureFiles({paths::ToDiskPath(picture)}, CPoint(100, 50)), 1);
    ASSERT_EQ(doc.GetObjectCount(), 1);
    auto* image = static_cast<CWebImage*>(doc.GetObjects().GetHead());
    ASSERT_TRUE(image->IsKindOf(RUNTIME_CLASS(CWebImage)));
    // The drop point becomes the top left corner and the picture's own size gives the rest: 100+24
    // = 124 and 50+16 = 66.
    EXPECT_EQ(image->GetRect(), CRect(100, 50, 124, 66));
    EXPECT_EQ(image->GetImageFile(), picture);
    EXPECT_EQ(image->GetStretch(), 1);
}

TEST_F(CanvasFlow, ImageToolsAreForOnePlainImageOnly)
{
    auto* image = new CWebImage(CRect(0, 0, 10, 10));
    doc.AddObject(image);
    EXPECT_FALSE(Enabled(*view, cmd::Resample)) << "nothing selected";
    view->Select(image);
    EXPECT_TRUE(Enabled(*view, cmd::Resample));
    // Created by class name through the runtime class table, so only the common base type is
    // needed here; the rectangle has to be set separately.
    auto* button = static_cast<CWebBase*>(CRuntimeClass::FromName("CWebImageButton")->CreateObject());
    button->SetRectDirect(CRect(20, 20, 30, 30));
    doc.AddObject(button);
    view->Select(button);
    // The button cannot be flipped but can return to its picture's size, so the two commands
    // follow different rules about the object's kind. Adding the image to the selection then
    // disables even the second.
    EXPECT_FALSE(Enabled(*view, cmd::FlipVertical));
    EXPECT_TRUE(Enabled(*view, cmd::RestoreSize));
    view->Select(image, true);
    EXPECT_FALSE(Enabled(*view, cmd::RestoreSize)) << "two objects";
}

// Image Tools stop at the limit the reader keeps, and say so: the page is
// neither changed nor marked.
TEST_F(CanvasFlow, ImageToolsStopAtTheEffectLimit)
{
    auto* image = new CWebImage(CRect(0, 0, 10, 10));
    doc.AddObject(image);
    // Stops one short of the limit: with a limit of 4, i would run through 0, 1 and 2. The command
    // that follows adds the last effect allowed.
    for (DWORD i = 0; i + 1 < kMaxEffects; ++i)
        image->ApplyEffect(CEffect(i % 2 ? 2 : 3), TRUE);
    doc.SetModifiedFlag(FALSE);
    view->Select(image);
    view->OnCommand(cmd::MoreBrightness);
    ASSERT_EQ(image->GetEffects().GetSize(), static_cast<int>(kMaxEffects)) << "the last one allowed";
    EXPECT_TRUE(ui.messages.isEmpty());
    // The accepted command marked the document, so the flag is cleared again before the refused
    // one is tried.
    doc.SetModifiedFlag(FALSE);
    const int steps = doc.GetUndoCount();

    view->OnCommand(cmd::MoreBrightness);
    EXPECT_EQ(image->GetEffects().GetSize(), static_cast<int>(kMaxEffects));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0], QString::fromLatin1(kTooManyEffectsText));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), steps);

    // What the command made opens again.
    CVeltranoDoc reopened;
    // Saving and loading the full list shows that the command's limit and the reader's agree; a
    // command allowing one more would make pages that do not open.
    ASSERT_TRUE(reopened.LoadFromBytes(doc.SaveToBytes())) << reopened.GetLastError().str();
    EXPECT_EQ(static_cast<CWebImage*>(reopened.GetObjects().GetHead())->GetEffects().GetSize(),
              static_cast<int>(kMaxEffects));
}

// Undo onto a step whose record cannot be read (here an image with more
// effects than the reader takes) leaves the page as it is and tells the user.
TEST_F(CanvasFlow, UndoOntoAStepThatCannotBeReadKeepsThePageAndSaysSo)
{
    auto* image = new CWebImage(CRect(0, 0, 10, 10));
    doc.AddObject(image);
    // Runs one past the limit. ApplyEffect is called directly because the tool command would have
    // refused the last effect.
    for (DWORD i = 0; i <= kMaxEffects; ++i)
        image->ApplyEffect(CEffect(2), TRUE);
    doc.RecordEdit();
    view->Select(image);
    image->ApplyEffect(CEffect(6), TRUE);
    image->SetRectDirect(CRect(5, 5, 25, 25));
    // The first recorded step holds the unreadable image and this one the state after it, so a
    // single undo leads straight to the step that cannot be loaded.
    doc.RecordEdit();
    doc.SetModifiedFlag(FALSE);
    const std::vector<uint8_t> before = doc.SaveToBytes();
    const int undo = doc.GetUndoCount();

    view->OnEditUndo();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QString::fromLatin1(kTooManyEffectsText))) << ui.messages[0].toStdString();
    ASSERT_EQ(doc.GetObjectCount(), 1);
    // The same pointer shows that the failed undo put nothing in place of the live objects, and
    // the equal bytes below show that their contents were not touched either.
    EXPECT_EQ(doc.GetObjects().GetHead(), image) << "the objects the user had, not a copy";
    EXPECT_EQ(doc.SaveToBytes(), before);
    EXPECT_FALSE(doc.IsModified());
    // The failed step stays on the undo side and nothing moves to redo, which is why asking again
    // leads to the same message.
    EXPECT_EQ(doc.GetUndoCount(), undo);
    EXPECT_EQ(doc.GetRedoCount(), 0);

    // Asked again, it says so again; the page stays the user's.
    view->OnEditUndo();
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(doc.SaveToBytes(), before);
}
