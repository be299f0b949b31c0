// The Logo Properties dialog driven offscreen, and the whole road of a logo:
// insert on a real view, edit in the dialog, undo, save, reopen, generate,
// and the exported PNG read back by an independent decoder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "controls/colorcombobox.h"
#include "controls/imagecombobox.h"
#include "controls/imagelist.h"
#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/graphics/weblogo.h"
#include "objects/graphics/weblogodlg.h"
#include "output/htmlgenerator.h"
#include "pictures.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/userfolders.h"
#include "shell/appsettings.h"
#include "shell/shellui.h"
#include "support/browserpage.h"

using namespace images_test;

namespace {

// Drives the logo dialog and a real canvas view without a user at the screen. The dialog tests
// build a CWebLogoDlg straight from a LogoValues, work its controls by object name and compare the
// dialog's own copy, m_values. The flow test installs AnsweringUi as the shell's interface, so a
// dialog that the view or the logo opens is answered by a function instead of being run. It must
// be removed with SetShellUi(nullptr) before it goes out of scope. The texture list is shared by
// the tests and is read again with ReloadLogoTextures after its folder changes.
class AnsweringUi : public CShellUi
{
public:
    int Exec(QDialog* dialog) override
    {
        // The title is recorded before the answer runs, so a test can see which dialog was opened
        // even when no answer is set.
        titles << dialog->windowTitle();
        // Without an answer the dialog counts as cancelled. It is not executed, so no test can
        // hang in a modal loop.
        return answer ? answer(dialog) : QDialog::Rejected;
    }
    // Works the dialog's controls, closes it with accept() or reject() and returns the result code
    // that the opener will see.
    std::function<int(QDialog*)> answer;
    QStringList titles;
};

// Searches the whole widget tree below the parent by both type and object name. The type matters
// because ids repeat: "id_5029" is a spin box on the dialog and a check box on a fill page, and
// "id_5020" is the tab widget and also a texture box. EXPECT is used since ASSERT cannot stand in
// a function that returns a value.
template <typename T>
T* Find(QWidget* parent, const char* id)
{
    auto* w = parent->findChild<T*>(QLatin1String(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// The fill pages reuse the same ids, so a lookup has to start from one page, not from the dialog.
// The page index is also the index into m_values.fills: page 0 edits Background, page 2 edits
// Text.
QWidget* Page(CWebLogoDlg& dlg, int index)
{
    return dlg.findChild<QWidget*>(QStringLiteral("fillpage_%1").arg(index));
}

// Gives borrowed pointers; the document keeps ownership. Take the list anew after an edit, undo or
// redo, since the objects may have been replaced.
std::vector<CWebBase*> Objects(CVeltranoDoc& doc)
{
    std::vector<CWebBase*> out;
    for (const auto& obj : doc.GetObjects())
        out.push_back(obj.get());
    return out;
}

} // namespace

TEST(LogoSheet, OpensWithTheValuesOfANewLogo)
{
    CWebLogoDlg dlg(LogoValues(), 200, 100);
    EXPECT_EQ(dlg.windowTitle(), "Logo Properties");
    EXPECT_TRUE(Find<QCheckBox>(&dlg, "id_143")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(&dlg, "id_144")->isChecked());
    EXPECT_EQ(Find<QComboBox>(&dlg, "id_284")->currentText(), "Center");
    EXPECT_EQ(Find<QComboBox>(&dlg, "id_271")->currentText(), "Middle");
    EXPECT_EQ(Find<QComboBox>(&dlg, "id_5007")->currentText(), "Rectangle");
    EXPECT_EQ(Find<QComboBox>(&dlg, "id_5007")->count(), 22);
    EXPECT_EQ(Find<QComboBox>(&dlg, "id_282")->count(), 61);
    EXPECT_EQ(Find<QComboBox>(&dlg, "id_282")->currentText(), "32");
    EXPECT_EQ(Find<QSpinBox>(&dlg, "id_5009")->value(), 4);
    EXPECT_EQ(Find<QSpinBox>(&dlg, "id_5015")->value(), 1);
    EXPECT_EQ(Find<QSpinBox>(&dlg, "id_5027")->value(), 4);
    EXPECT_EQ(Find<QSpinBox>(&dlg, "id_5028")->value(), 100);
    EXPECT_EQ(Find<QSpinBox>(&dlg, "id_5030")->value(), 50);
    // Page 3 starts as Solid yet still shows a gradient style: a box that the kind switches off
    // keeps its selection.
    struct PageCase
    {
        int page;
        const char* kind;
        const char* style;
    } pages[] = {{0, "Linear Gradient", "Backward Diagonal"},
                 {1, "Linear Gradient", "Vertical"},
                 {2, "Linear Gradient", "Backward Diagonal"},
                 {3, "Solid", "Vertical"}};
    for (const PageCase& c : pages) {
        QWidget* page = Page(dlg, c.page);
        // Find searches from this pointer, so the test has to stop here if the page is missing.
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Find<QComboBox>(page, "id_5021")->currentText(), c.kind) << c.page;
        EXPECT_EQ(Find<QComboBox>(page, "id_5023")->currentText(), c.style) << c.page;
        EXPECT_EQ(Find<QComboBox>(page, "id_5019")->currentText(), "Small Grid") << c.page;
        EXPECT_EQ(Find<QComboBox>(page, "id_5019")->count(), 53);
        // Controls enabled by kind; the 3D check only on the Border page.
        const bool linear = c.kind == std::string("Linear Gradient");
        EXPECT_EQ(Find<QComboBox>(page, "id_5023")->isEnabled(), linear) << c.page;
        // None of the four pages starts with a hatch, so the hatch box is off on each of them
        // although it already shows "Small Grid".
        EXPECT_FALSE(Find<QComboBox>(page, "id_5019")->isEnabled());
        EXPECT_EQ(Find<QComboBox>(page, "id_5024")->isEnabled(), linear);
        // isHidden is asked instead of isVisible because the dialog is not shown in this test;
        // isVisible would be false on every page.
        EXPECT_EQ(!Find<QCheckBox>(page, "id_5029")->isHidden(), c.page == 1);
    }
    EXPECT_FALSE(Find<QCheckBox>(Page(dlg, 1), "id_5029")->isChecked());

    // A size off the list shows no entry and is kept.
    LogoValues odd;
    // 30 is not among the 61 listed sizes, so the box has index -1.
    odd.fontSize = 30;
    CWebLogoDlg other(odd, 200, 100);
    EXPECT_EQ(Find<QComboBox>(&other, "id_282")->currentIndex(), -1);
    // Changing another control proves that copying the controls back does not overwrite the size
    // with the empty selection: it stays 30.
    Find<QCheckBox>(&other, "id_144")->click();
    EXPECT_EQ(other.m_values.fontSize, 30);
    EXPECT_TRUE(other.m_values.italic);
}

TEST(LogoSheet, ChangesReachTheCopiesAndRedrawThePreview)
{
    CWebLogoDlg dlg(LogoValues(), 200, 100);
    dlg.resize(900, 700);
    dlg.show();
    // Paint events arrive through the event loop, so the dialog must be shown and events processed
    // before the paint count means anything. The count taken next is the baseline for the click.
    QApplication::processEvents();
    const int before = dlg.PreviewPaints();
    EXPECT_GT(before, 0);
    Find<QCheckBox>(&dlg, "id_5033")->click();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.m_values.wrapText);
    EXPECT_GT(dlg.PreviewPaints(), before);

    Find<QLineEdit>(&dlg, "id_1580")->setText("Acme");
    Find<QComboBox>(&dlg, "id_5007")->setCurrentIndex(7);
    // This is the dialog's spin box for the shadow offset, which takes negative values. The check
    // box with the same id sits on a fill page.
    Find<QSpinBox>(&dlg, "id_5029")->setValue(-5);
    EXPECT_EQ(dlg.m_values.text, "Acme");
    EXPECT_EQ(dlg.m_values.shape, 7);
    EXPECT_EQ(dlg.m_values.shapeShadowX, -5);

    // A fill page reports to the tab that is shown.
    auto* tabs = Find<QTabWidget>(&dlg, "id_5020");
    // The tab has to be switched first, because a change on a page is written to the fill of the
    // current tab.
    tabs->setCurrentIndex(2);
    Find<QComboBox>(Page(dlg, 2), "id_5021")->setCurrentIndex(LogoHatch);
    Find<QComboBox>(Page(dlg, 2), "id_5019")->setCurrentIndex(5);
    EXPECT_EQ(dlg.m_values.fills[CWebLogo::Text].kind, LogoHatch);
    EXPECT_EQ(dlg.m_values.fills[CWebLogo::Text].hatchStyle, 5);
    // The Background keeps its first kind, so the edits on page 2 went to the Text fill alone.
    EXPECT_EQ(dlg.m_values.fills[CWebLogo::Background].kind, LogoLinearGradient);
    EXPECT_TRUE(Find<QComboBox>(Page(dlg, 2), "id_5019")->isEnabled());
    auto* start = Find<CColorComboBox>(Page(dlg, 2), "id_5022");
    start->SetColor(RGB(1, 2, 3));   // a colour off the palette: "Custom"
    // QComboBox sends activated for a user's choice, not for a change made from code, so the test
    // sends it by hand to have the colour taken over.
    emit start->activated(start->currentIndex());
    EXPECT_EQ(dlg.m_values.fills[CWebLogo::Text].startColor, RGB(1, 2, 3));

    // Switching to Texture applies the first picture at once.
    tabs->setCurrentIndex(0);
    const LogoTextureList& textures = LogoTextures();
    ASSERT_FALSE(textures.paths.isEmpty());
    Find<QComboBox>(Page(dlg, 0), "id_5021")->setCurrentIndex(LogoTexture);
    // The list holds full paths but a fill stores only the file name, so the path is cut down
    // before comparing.
    const CString first = paths::FileName(fromQString(textures.paths.front()));
    EXPECT_EQ(dlg.m_values.fills[CWebLogo::Background].texture, first);
    Find<CImageComboBox>(Page(dlg, 0), "id_5020")->setCurrentIndex(1);
    EXPECT_EQ(dlg.m_values.fills[CWebLogo::Background].texture, paths::FileName(fromQString(textures.paths[1])));

    // 3D border is the border's whatever tab is shown.
    tabs->setCurrentIndex(1);
    Find<QCheckBox>(Page(dlg, 1), "id_5029")->click();
    EXPECT_TRUE(dlg.m_values.border3D);
}

TEST(LogoSheet, PreviewKeepsTheLogosProportions)
{
    // Twice as wide as high in a wider frame: the frame's height, centred.
    EXPECT_EQ(CWebLogoDlg::PreviewPlacement(200, 100, 300, 100), QRect(50, 0, 200, 100));
    EXPECT_EQ(CWebLogoDlg::PreviewPlacement(200, 100, 200, 100), QRect(0, 0, 200, 100));
    // The frame is narrower than the logo here: 200 by 100 is halved to 100 by 50, and the 50
    // spare rows are split evenly, which gives y = 25.
    EXPECT_EQ(CWebLogoDlg::PreviewPlacement(200, 100, 100, 100), QRect(0, 25, 100, 50));
    CWebLogoDlg dlg(LogoValues(), 200, 100);
    // In a 300 by 100 frame the logo covers x from 50 to 249, so x = 10 falls in the left margin
    // and x = 150 on the logo.
    const QImage preview = dlg.RenderPreview(QSize(300, 100));
    EXPECT_EQ(preview.pixel(10, 50), 0xFFC0C0C0u);       // button face beside the logo
    EXPECT_NE(preview.pixel(150, 50), 0xFFC0C0C0u);
}

TEST(LogoSheet, TexturesThatAreNoPicturesGetNoEntry)
{
    const QString folder = CWebLogo::TexturesFolder();
    const LogoTextureList& textures = LogoTextures();
    ASSERT_GE(textures.paths.size(), 2);
    // The stored name selects its own entry; a name no longer in the folder
    // shows the first entry and keeps the name until another is chosen.
    LogoValues v;
    v.fills[CWebLogo::Background].texture = paths::FileName(fromQString(textures.paths[1]));
    // No file of this name is expected in the folder. The box then falls back to index 0, but
    // merely opening the dialog must not replace the stored name.
    v.fills[CWebLogo::Text].texture = "gone.png";
    CWebLogoDlg dlg(v, 100, 50);
    EXPECT_EQ(Find<CImageComboBox>(Page(dlg, 0), "id_5020")->currentIndex(), 1);
    EXPECT_EQ(Find<CImageComboBox>(Page(dlg, 2), "id_5020")->currentIndex(), 0);
    EXPECT_EQ(dlg.m_values.fills[CWebLogo::Text].texture, "gone.png");
    for (const QString& path : textures.paths) {
        EXPECT_TRUE(path.startsWith(folder)) << path.toStdString();
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    }
    // The drawn textures tile without a seam: first and last columns and
    // rows are neighbours in colour.
    for (const QString& path : textures.paths) {
        const QImage t(path);
        // The largest grey difference between the leftmost and rightmost pixel of a row. Below 120
        // of 255 leaves room for grain in the texture, while a jump from dark to light at the
        // joint fails.
        int worst = 0;
        for (int y = 0; y < t.height(); ++y) {
            const QRgb a = t.pixel(0, y), b = t.pixel(t.width() - 1, y);
            worst = std::max(worst, std::abs(qGray(a) - qGray(b)));
        }
        EXPECT_LT(worst, 120) << path.toStdString();
    }
}

TEST(LogoSheet, AFolderWithANonPictureListsOnlyThePictures)
{
    // A program folder of the test's own (the home override's "program").
    const QString home = qEnvironmentVariable(userfolders::kHomeVariable);
    ASSERT_FALSE(home.isEmpty());
    const QString textures = home + "/program/textures";
    ASSERT_TRUE(QDir().mkpath(textures));
    QImage red(45, 45, QImage::Format_RGB32);
    red.fill(Qt::red);
    // 90 by 30, so a thumbnail of 45 by 45 cannot simply have the file's own size or shape.
    QImage wide(90, 30, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(red.save(textures + "/a.png"));
    QFile junk(textures + "/b.png");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    // Closing writes the bytes to disk before the folder is scanned.
    junk.close();
    ASSERT_TRUE(wide.save(textures + "/c.png"));
    // The list is kept between calls, so files added to the folder show up only after a reload.
    ReloadLogoTextures();
    const LogoTextureList& list = LogoTextures();
    // The unreadable b.png takes no place in the list, so c.png has index 1. Paths and thumbnails
    // must skip the same files, or a chosen entry would store the name of a different picture than
    // it shows.
    ASSERT_EQ(list.paths, (QStringList{textures + "/a.png", textures + "/c.png"}));
    // Every thumbnail is 45 by 45 and shows its own file.
    EXPECT_EQ(list.images->GetImage(0).toImage().pixel(20, 20), QColor(Qt::red).rgb());
    EXPECT_EQ(list.images->GetImage(1).toImage().pixel(20, 20), QColor(Qt::blue).rgb());
    EXPECT_EQ(list.images->GetImage(1).size(), QSize(45, 45));
    // Choosing the second entry picks the file it shows.
    CWebLogoDlg dlg(LogoValues(), 100, 50);
    Find<QComboBox>(Page(dlg, 0), "id_5021")->setCurrentIndex(LogoTexture);
    Find<CImageComboBox>(Page(dlg, 0), "id_5020")->setCurrentIndex(1);
    EXPECT_EQ(dlg.m_values.fills[CWebLogo::Background].texture, "c.png");
    QDir(home + "/program").removeRecursively();
    // Reloading has to follow the removal; otherwise later tests would be handed paths to deleted
    // files.
    ReloadLogoTextures();
}

TEST(LogoFlow, InsertEditUndoSaveReopenGenerate)
{
    // Settings and tool state are global, so both are reset to keep earlier tests from influencing
    // the insert.
    CanvasSettings() = CAppSettings();
    CDrawTool::ResetState();
    AnsweringUi ui;
    SetShellUi(&ui);
    CVeltranoDoc doc;
    // Held by pointer so that the view can be destroyed halfway through, while the document it
    // refers to still exists.
    auto view = std::make_unique<CVeltranoView>(&doc);
    view->resize(800, 600);
    view->OnInitialUpdate();

    // This command puts a logo on the page at once, with no mouse drag needed.
    view->OnToolCommand(5045);
    std::vector<CWebBase*> objs = Objects(doc);
    ASSERT_EQ(objs.size(), 1u);
    ASSERT_TRUE(objs[0]->IsKindOf(RUNTIME_CLASS(CWebLogo)));
    auto* logo = static_cast<CWebLogo*>(objs[0]);

    // The view draws the new logo: blue gradient inside its border, where
    // the page is white.
    view->show();
    const CRect client = view->PageToClient(logo->GetNormalizedRect());
    const QImage shown = view->grab().toImage();
    // Eight pixels in from the left at mid height is past the border. On the white page blue and
    // red would both be 255, so asking for blue to exceed red by 50 fails unless the gradient was
    // drawn.
    const QRgb inside = shown.pixel(client.left + 8, client.top + client.Height() / 2);
    EXPECT_GT(qBlue(inside), qRed(inside) + 50);

    // Text, fill and shape changed, then OK; the dialog opens from a double
    // click on the view.
    ui.answer = [](QDialog* d) {
        auto* dlg = static_cast<CWebLogoDlg*>(d);
        Find<QLineEdit>(dlg, "id_1580")->setText("Acme & Co");
        Find<QComboBox>(dlg, "id_5007")->setCurrentIndex(2);
        Find<QComboBox>(Page(*dlg, 0), "id_5021")->setCurrentIndex(LogoPathGradient);
        // The dialog is not running a modal loop, so accept() just sets the result, which is then
        // handed back as if the user had pressed OK.
        dlg->accept();
        return dlg->result();
    };
    // Three pixels inside the top left corner, so the double click hits the logo. The rectangle
    // measured earlier still holds because the logo has not moved.
    view->HandleLButtonDblClk(kMkLButton, CPoint(client.left + 3, client.top + 3));
    ASSERT_FALSE(ui.titles.isEmpty());
    EXPECT_EQ(ui.titles.back(), "Logo Properties");
    // Fetched from the document again, so the test does not depend on the edit leaving the same
    // object in place.
    logo = static_cast<CWebLogo*>(Objects(doc)[0]);
    EXPECT_EQ(logo->GetValues().text, "Acme & Co");
    EXPECT_EQ(logo->GetValues().shape, 2);
    EXPECT_EQ(logo->GetValues().fills[CWebLogo::Background].kind, LogoPathGradient);

    // Cancel after changes keeps the values, yet marks the page modified
    // and adds one undo step.
    doc.SetModifiedFlag(FALSE);
    ui.answer = [](QDialog* d) {
        Find<QComboBox>(d, "id_5007")->setCurrentIndex(9);
        d->reject();
        return d->result();
    };
    logo->Properties();
    objs = Objects(doc);
    logo = static_cast<CWebLogo*>(objs[0]);
    EXPECT_EQ(logo->GetValues().shape, 2);
    // The flag was cleared just before the dialog opened, so it can only have been set by the
    // cancelled dialog, not by the earlier edit.
    EXPECT_TRUE(doc.IsModified());

    // Undo of the cancelled dialog's step leaves the edited logo; one more
    // takes the text back.
    view->OnEditUndo();
    logo = static_cast<CWebLogo*>(Objects(doc)[0]);
    EXPECT_EQ(logo->GetValues().text, "Acme & Co");
    // The steps so far are insert, OK and Cancel. The first undo took back Cancel's step, which
    // changed no text; this one takes back OK and returns the text to "Logo".
    view->OnEditUndo();
    logo = static_cast<CWebLogo*>(Objects(doc)[0]);
    EXPECT_EQ(logo->GetValues().text, "Logo");
    // Puts the edit back, so the file saved below holds "Acme & Co" and shape 2.
    view->OnEditRedo();
    logo = static_cast<CWebLogo*>(Objects(doc)[0]);
    EXPECT_EQ(logo->GetValues().text, "Acme & Co");

    const CString documents = paths::FromDiskPath(TempFolder());
    CVeltranoDoc::SetDocumentsFolder(documents);
    // Folder and name are joined with no separator between them, so the folder string must already
    // end in one.
    const CString file = documents + "logo.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    // The interface object is local to this test, so the global pointer to it is cleared. The view
    // goes next, so the reopened document is tested on its own.
    SetShellUi(nullptr);
    view.reset();
    CDrawTool::ResetState();

    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    objs = Objects(reopened);
    ASSERT_EQ(objs.size(), 1u);
    auto* again = static_cast<CWebLogo*>(objs[0]);
    EXPECT_EQ(again->GetValues().text, "Acme & Co");
    EXPECT_EQ(again->GetValues().shape, 2);

    const CString out = paths::FromDiskPath(TempFolder());
    CHTMLGenerator generator;
    // The z-index counter belongs to the class, not to one generator, and would otherwise carry on
    // from a page written earlier.
    CHTMLGenerator::ResetZIndex();
    ASSERT_TRUE(generator.WritePage(reopened.GetObjects(), out + "page.html", FALSE));
    QFile page(paths::ToDiskPath(out + "page.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    // Asked for after WritePage, because writing the page is what gives the picture its name.
    const CString png = again->GetGeneratedFile();
    ASSERT_FALSE(png.IsEmpty());
    EXPECT_TRUE(html.contains("<img src=\"" + QByteArray(png.c_str()) + "\" align=\"top\" alt=\"\""));
    const CRect r = again->GetNormalizedRect();
    const auto decoded = graphics_test::DecodeWithPil(paths::ToDiskPath(out + png));
    REQUIRE_DECODED(decoded);
    EXPECT_EQ(decoded.format, "PNG");
    // The picture is two pixels larger than the object each way: an object 100 wide gives a PNG
    // 102 wide.
    EXPECT_EQ(decoded.width, r.Width() + 2);
    EXPECT_EQ(decoded.height, r.Height() + 2);

    // A browser engine places the picture at the object's corner, two
    // pixels larger than the object.
    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out + "page.html")));
    // getBoundingClientRect counts from the visible window, so the scroll offset is added to get
    // page coordinates. If the image is not found the script returns null, the list below stays
    // empty and the comparison fails cleanly.
    const QVariant box = browser.Run(
        QStringLiteral("(function(){var e=document.querySelector('img[src=\"%1\"]');if(!e) return null;"
                       "var r=e.getBoundingClientRect();return [Math.round(r.left+window.scrollX),"
                       "Math.round(r.top+window.scrollY),Math.round(r.width),Math.round(r.height)];})()")
            .arg(toQString(png)));
    std::vector<int> got;
    for (const QVariant& n : box.toList())
        got.push_back(n.toInt());
    EXPECT_EQ(got, (std::vector<int>{r.left, r.top, r.Width() + 2, r.Height() + 2}));
}
