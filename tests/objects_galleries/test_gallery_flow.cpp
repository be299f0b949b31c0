// What a user does with the galleries on a real canvas: insert a photo
// gallery, fill it with twelve pictures in its sheet, choose a frame style
// and captions, undo and redo, save, reopen and publish; the same for a
// lightbox; a template carries the gallery's pictures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "controls/numberedit.h"
#include "galleries_env.h"
#include "model/veltranodoc.h"
#include "modeldlg/propertysheet.h"
#include "objects/galleries/gallerypages.h"
#include "objects/galleries/weblightbox.h"
#include "objects/galleries/webphotogallery.h"
#include "output/publishcommand.h"
#include "../objects_graphics/pictures.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/shellui.h"

using namespace gallery_test;

namespace {

// Drives a visible view and its document as a user would, with the shell's dialogs answered in
// code. A double click on an object makes the view ask the shell to run a property sheet; the
// test's shell object hands that sheet to a function the test has stored, which works the controls
// and accepts. That function and the file list must therefore be set before the double click. The
// fixture installs the shell object and resets the shared canvas state. After undo, redo,
// reopening or loading a template, the checks fetch the object from the document again.
class AnsweringUi : public CShellUi
{
public:
    // Nothing is shown and no event loop runs. The title is noted first, so a refused dialog
    // leaves a trace too; then a property sheet goes to sheetAnswer, whose result becomes the
    // dialog's. A dialog of another kind, or a sheet with no answer set, counts as cancelled.
    int Exec(QDialog* dialog) override
    {
        titles << dialog->windowTitle();
        if (auto* sheet = qobject_cast<CPropertySheet*>(dialog))
            return sheetAnswer ? sheetAnswer(sheet) : QDialog::Rejected;
        return QDialog::Rejected;
    }
    QStringList OpenFileNames(QWidget*, const QString&, const QString&, const QString&) override { return files; }
    std::function<int(CPropertySheet*)> sheetAnswer;
    QStringList files;
    QStringList titles;
};

class GalleryFlow : public testing::Test
{
protected:
    GalleryFlow()
    {
        // The settings and the draw tool state outlive a single test, so they are reset before the
        // view is built; otherwise what an earlier test left would carry over.
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(800, 600);
        view->show();
        view->OnInitialUpdate();
        SetShellUi(&ui);
        pictures = TempFolder();
        // The sizes differ so that a thumbnail can be matched to its source: photo0 is 60 x 90,
        // photo11 is 60 + 55 = 115 by 90 - 33 = 57. Numbers divisible by 3 (0, 3, 6, 9) become
        // JPEG files, the others PNG.
        for (int i = 0; i < 12; ++i)
            ui.files << toQString(MakePicture(pictures, QString("photo%1.%2").arg(i).arg(i % 3 ? "png" : "jpg")
                                                            .toLatin1().constData(),
                                              60 + 5 * i, 90 - 3 * i));
    }
    ~GalleryFlow() override
    {
        // The shell object is a member about to be destroyed, so it is taken out first. The view
        // goes next, while the document it was given still exists, and the tool state is reset
        // once no view is left.
        SetShellUi(nullptr);
        view.reset();
        CDrawTool::ResetState();
    }
    // Relies on a new object being last in the list. An empty document gives null, but a command
    // that adds nothing to a filled one would return the object that was last before.
    CWebBase* Insert(int command)
    {
        view->OnToolCommand(command);
        return doc.GetObjectCount() ? doc.GetObjects().GetTail() : nullptr;
    }
    // Aims three pixels in from the object's top left corner. The page rectangle is converted to
    // window coordinates first, since the mouse handler is given those.
    void DoubleClick(const CWebBase* obj)
    {
        const CRect client = view->PageToClient(obj->GetNormalizedRect());
        view->HandleLButtonDblClk(kMkLButton, CPoint(client.left + 3, client.top + 3));
    }

    // Members are destroyed in reverse order, so the document stands before the view that is built
    // on its address.
    AnsweringUi ui;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
    QString pictures;
};

// The picture page must be the sheet's first, since the cast is unchecked. The click runs the
// page's handler before it returns, so ui.files must be filled beforehand and the list can be used
// straight after.
void ClickAdd(CPropertySheet* sheet)
{
    auto* images = static_cast<CGalleryImagesPage*>(sheet->GetPage(0));
    images->findChild<QPushButton*>("id_1239")->click();
}

} // namespace

TEST_F(GalleryFlow, PhotoGalleryOfTwelvePictures)
{
    // The default font is set before the insertion because the new gallery takes its font and
    // caption size from the page's settings.
    CPageSettings settings = doc.GetSettings();
    settings.m_strDefaultFont = "Verdana";
    settings.m_nDefaultFontSize = 9;
    doc.SetSettings(settings);
    auto* gallery = static_cast<CWebPhotoGallery*>(Insert(5026));
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(gallery->IsKindOf(RUNTIME_CLASS(CWebPhotoGallery)));
    EXPECT_EQ(gallery->GetName(), "PhotoGallery1");
    EXPECT_EQ(gallery->GetFont().face, "Verdana") << "the page's default font";
    EXPECT_EQ(gallery->GetCaptionSize(), 9);
    gallery->SetRectDirect(CRect(20, 20, 620, 420));
    // Counted after the insertion and the resizing, so the later difference is the sheet's alone:
    // pictures, columns, captions and style together make one undo step.
    const int undoBefore = doc.GetUndoCount();

    ui.sheetAnswer = [&](CPropertySheet* sheet) {
        EXPECT_EQ(sheet->windowTitle(), "Photo Gallery Properties");
        ClickAdd(sheet);
        auto* images = static_cast<CGalleryImagesPage*>(sheet->GetPage(0));
        // The list starts at one column, so index 3 means four.
        images->ColumnsCombo()->setCurrentIndex(3);
        auto* style = static_cast<CGalleryStylePage*>(sheet->GetPage(1));
        style->CaptionsCheck()->setChecked(true);
        style->FrameStyleCombo()->setCurrentIndex(style->FrameStyleCombo()->findText("Shadow"));
        // Qt sends a combo box's activated signal for a user's choice, not for setCurrentIndex, so
        // the handler is called by hand.
        style->OnFrameStyleChange();
        sheet->accept();
        return sheet->result();
    };
    DoubleClick(gallery);
    EXPECT_TRUE(ui.titles.contains("Photo Gallery Properties"));
    ASSERT_EQ(gallery->GetPictures().GetSize(), 12);
    // An entry is the path, a bar and the title. A position above zero means that something, here
    // the folder, stands before the file name.
    EXPECT_TRUE(gallery->GetPictures()[11].Find("photo11.png|photo11") > 0);
    EXPECT_EQ(gallery->GetColumns(), 4);
    EXPECT_EQ(gallery->GetCaptions(), 1);
    EXPECT_EQ(gallery->GetFrameStyle(), "Shadow");
    EXPECT_TRUE(gallery->GetFrame().IsLoaded());
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 1);
    // repaint draws at once, unlike update, so the holders can be counted on the next line.
    view->repaint();
    EXPECT_EQ(gallery->GetHolders().size(), 12u);

    // One step back empties the gallery but leaves it on the page, which shows that the insertion
    // is a step of its own.
    view->OnEditUndo();
    ASSERT_EQ(doc.GetObjectCount(), 1);
    EXPECT_TRUE(static_cast<CWebPhotoGallery*>(doc.GetObjects().GetHead())->GetPictures().IsEmpty());
    view->OnEditRedo();
    gallery = static_cast<CWebPhotoGallery*>(doc.GetObjects().GetHead());
    ASSERT_EQ(gallery->GetPictures().GetSize(), 12);
    EXPECT_EQ(gallery->GetFrameStyle(), "Shadow");

    const QString folder = TempFolder();
    CVeltranoDoc::SetDocumentsFolder(paths::FromDiskPath(folder));
    const CString file = paths::FromDiskPath(folder) + "gallery.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    // A second document reads the file, so what is checked and published below comes from the disk
    // and not from the edited objects.
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    ASSERT_EQ(reopened.GetObjectCount(), 1);
    auto* loaded = static_cast<CWebPhotoGallery*>(reopened.GetObjects().GetHead());
    EXPECT_EQ(loaded->GetPictures().GetSize(), 12);
    EXPECT_EQ(loaded->GetFrameStyle(), "Shadow");

    const PublishFolder out = WritePublishFolder(reopened, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());
    EXPECT_TRUE(out.errors.IsEmpty()) << (out.errors.IsEmpty() ? "" : out.errors[0].c_str());
    const QByteArray page = ReadFile(paths::ToDiskPath(out.pagePath));
    // The source is photo0.jpg, yet its thumbnail is a PNG: JPEG has no alpha, which the shadow's
    // clear corners need. The original is still published under its own name.
    EXPECT_TRUE(page.contains("src=\"tn_photo0.png\""));
    EXPECT_TRUE(page.contains(">photo11</font>"));
    const QString outFolder = paths::ToDiskPath(out.folder);
    EXPECT_TRUE(QFileInfo::exists(outFolder + "/photo0.jpg"));
    const graphics_test::Decoded thumb = graphics_test::DecodeWithPil(outFolder + "/tn_photo11.png");
    REQUIRE_DECODED(thumb);
    EXPECT_EQ(thumb.format, "PNG");
    EXPECT_EQ(CSize(thumb.width, thumb.height), loaded->GetImageSize(11));
    EXPECT_GT(thumb.transparentPixels, 0) << "the shadow style's clear corners";
}

TEST_F(GalleryFlow, LightBoxThroughItsSheet)
{
    auto* box = static_cast<CWebLightBox*>(Insert(5046));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsKindOf(RUNTIME_CLASS(CWebLightBox)));
    EXPECT_EQ(box->GetName(), "LightBox1");
    box->SetRectDirect(CRect(10, 10, 500, 300));
    // Three pictures are enough here. The list is cut before the double click, because the Add
    // button reads it while the sheet is being answered.
    ui.files = ui.files.mid(0, 3);
    ui.sheetAnswer = [&](CPropertySheet* sheet) {
        EXPECT_EQ(sheet->windowTitle(), "LightBox Properties");
        ClickAdd(sheet);
        auto* style = static_cast<CGalleryStylePage*>(sheet->GetPage(1));
        style->WidthEdit()->setValue(2);
        sheet->accept();
        return sheet->result();
    };
    const int undoBefore = doc.GetUndoCount();
    DoubleClick(box);
    ASSERT_EQ(box->GetPictures().GetSize(), 3);
    EXPECT_EQ(box->GetBorderWidth(), 2);
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 1);
    view->OnEditUndo();
    EXPECT_TRUE(static_cast<CWebLightBox*>(doc.GetObjects().GetHead())->GetPictures().IsEmpty());
    view->OnEditRedo();
    // Undo and redo rebuild every object: the box is looked up again.
    box = static_cast<CWebLightBox*>(doc.GetObjects().GetHead());
    ASSERT_EQ(box->GetPictures().GetSize(), 3);

    const PublishFolder out = WritePublishFolder(doc, FALSE);
    EXPECT_TRUE(out.errors.IsEmpty());
    const QByteArray page = ReadFile(paths::ToDiskPath(out.pagePath));
    EXPECT_TRUE(page.contains("<script type=\"text/javascript\" src=\"lightbox.js\"></script>\r\n"));
    // The group name in rel holds the object's id, which ties the links of one lightbox together
    // and keeps two on a page apart.
    EXPECT_TRUE(page.contains(QString("rel=\"lightbox[%1]\"").arg(box->GetId()).toLatin1()));
    for (const char* name : CWebLightBox::kSupportFiles)
        EXPECT_TRUE(QFileInfo::exists(paths::ToDiskPath(paths::Join(out.folder, name)))) << name;
}

TEST_F(GalleryFlow, TemplatesCarryTheGallerysPictures)
{
    auto* gallery = new CWebPhotoGallery(CRect(10, 10, 300, 200));
    doc.AddObject(gallery);
    gallery->AddPicture(fromQString(ui.files[0]), "First");
    gallery->AddPicture(fromQString(ui.files[1]), "Second");
    const QString folder = TempFolder();
    CVeltranoDoc::SetDocumentsFolder(paths::FromDiskPath(folder));
    const CString path = paths::FromDiskPath(folder) + "gallery.wzt";
    ASSERT_TRUE(doc.SaveAsTemplate(path)) << doc.GetLastError().c_str();
    // The source pictures are deleted before the template is loaded, so the entries can pass the
    // check below only if they point to files the template brought along.
    QDir(pictures).removeRecursively();

    CVeltranoDoc fromTemplate;
    ASSERT_TRUE(fromTemplate.LoadTemplate(path)) << fromTemplate.GetLastError().c_str();
    ASSERT_EQ(fromTemplate.GetObjectCount(), 1);
    auto* loaded = static_cast<CWebPhotoGallery*>(fromTemplate.GetObjects().GetHead());
    ASSERT_EQ(loaded->GetPictures().GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        const CString& entry = loaded->GetPictures()[i];
        // The local variable named gallery does not hide the namespace here: before :: C++ looks
        // only for namespaces, types and templates.
        EXPECT_TRUE(QFileInfo::exists(paths::ToDiskPath(gallery::EntryPath(entry)))) << entry.c_str();
        EXPECT_EQ(gallery::EntryTitle(entry), i == 0 ? "First" : "Second");
    }
}
