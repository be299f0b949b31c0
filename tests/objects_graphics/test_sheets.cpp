// The banner's and the shape's sheets, driven offscreen through their
// controls and answered in place of a user.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>

#include "controls/bitmapcombobox.h"
#include "controls/colorcombobox.h"
#include "controls/historycombobox.h"
#include "images_env.h"
#include "model/veltranodoc.h"
#include "modeldlg/eventsdlg.h"
#include "modeldlg/linkdlg.h"
#include "modeldlg/propertysheet.h"
#include "objects/graphics/webbannerdlg.h"
#include "objects/graphics/webshapedlg.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

// Looks a control up by object name and type, so an id that exists with another type counts as
// missing. It returns a value, which rules out ASSERT here: a missing control is reported with its
// id and the null still goes back to the caller.
template <typename T>
T* Control(QWidget& page, const char* id)
{
    T* control = page.findChild<T*>(id);
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Asks for the widget's own hidden state instead of isVisible(), which is false for every child as
// long as the page itself has not been shown, as in most of these tests.
bool Shown(QWidget& page, const char* id)
{
    QWidget* w = page.findChild<QWidget*>(id);
    EXPECT_NE(w, nullptr) << id;
    return w && !w->isHidden();
}

// Stands in for the user: dialogs run no event loop but are handed to `answer`, and file choices
// and messages are served from plain members that a test can set or read.
class AnsweringUi : public CShellUi
{
public:
    // The title is noted before the answer runs, so a rejected dialog is counted too. With no
    // answer set, the dialog is cancelled.
    int Exec(QDialog* dialog) override
    {
        titles << dialog->windowTitle();
        return answer ? answer(dialog) : QDialog::Rejected;
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return file; }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    std::function<int(QDialog*)> answer;
    QStringList titles, messages;
    QString file;
};

// Presses OK without showing the dialog. accept() runs whatever the dialog does on OK, and
// result() then tells whether it really closed as accepted; a dialog that refuses stays at its
// initial Rejected.
int Accept(QDialog* dialog)
{
    dialog->accept();
    return dialog->result();
}

// The shell UI is a global pointer to a member of this fixture. It is set once the members exist
// and taken back in the destructor body, before they are destroyed, so no later test meets a
// dangling pointer.
class Sheets : public testing::Test
{
protected:
    Sheets() { SetShellUi(&ui); }
    ~Sheets() override { SetShellUi(nullptr); }
    AnsweringUi ui;
    CVeltranoDoc doc;
};

} // namespace

TEST_F(Sheets, BannerPageShowsTheTitleWhileItIsUsed)
{
    BannerValues in;
    in.text = "Mine";
    in.usePageTitle = 0;
    in.font.weight = 700;
    in.font.italic = 1;
    in.font.height = 24;
    CWebBannerDlg page(in, "The Title");
    auto* text = Control<QLineEdit>(page, "id_1580");
    auto* title = Control<QCheckBox>(page, "id_270");
    EXPECT_EQ(text->text(), "Mine");
    EXPECT_TRUE(text->isEnabled());
    // The style list folds weight and slant into one index: weight 700 with italic gives 3, and
    // choosing index 1 further down gives weight 400 with italic 1.
    EXPECT_EQ(Control<QComboBox>(page, "id_276")->currentIndex(), 3) << "bold italic";
    EXPECT_EQ(Control<QComboBox>(page, "id_282")->currentText(), "24");
    // Ticking the box replaces the text "Mine" by the page title and locks the field; Values()
    // then returns the title as the banner's text.
    title->click();
    EXPECT_FALSE(text->isEnabled());
    EXPECT_EQ(text->text(), "The Title");

    auto* style = Control<QComboBox>(page, "id_276");
    style->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), the signal Qt sends for a user's choice, so the
    // test sends it by hand to reach handlers bound to it.
    emit style->activated(1);
    auto* size = Control<QComboBox>(page, "id_282");
    size->setEditText("31");   // typed text alone changes nothing
    const BannerValues out = page.Values();
    EXPECT_EQ(out.usePageTitle, 1);
    EXPECT_EQ(out.text, "The Title");
    EXPECT_EQ(out.font.weight, 400);
    EXPECT_EQ(out.font.italic, 1);
    EXPECT_EQ(out.font.height, 24);
    // Picking a list entry does count, unlike the typed 31: the height goes from 24 to 36, the
    // entry at index 12.
    size->setCurrentIndex(12);
    emit size->activated(12);
    EXPECT_EQ(page.Values().font.height, 36);

    // Offsets: the arrows stay within 0 to 999, a typed value may be negative.
    auto* offset = Control<QSpinBox>(page, "id_272");
    offset->stepBy(-3);
    EXPECT_EQ(offset->value(), 0);
    // QSpinBox clamps setValue() to its range, so -12 survives only if the range reaches below
    // zero and the stop at 0 belongs to stepping alone.
    offset->setValue(-12);
    EXPECT_EQ(page.Values().horzOffset, -12);
}

// Walks through the background kinds by clicking their radio buttons. The same label changes its
// text with the kind, from empty to "Color 2:" to "Image:", so the text is checked along with
// which fields are hidden.
TEST_F(Sheets, BannerPageShowsTheFieldsOfItsBackgroundKind)
{
    CWebBannerDlg page(BannerValues(), "");
    EXPECT_EQ(Control<CBitmapComboBox>(page, "id_332")->count(), 14);
    EXPECT_TRUE(Shown(page, "id_148"));
    EXPECT_FALSE(Shown(page, "id_332"));
    EXPECT_FALSE(Shown(page, "id_285"));
    EXPECT_EQ(Control<QLabel>(page, "id_249")->text(), "");
    Control<QRadioButton>(page, "id_330")->click();
    EXPECT_TRUE(Shown(page, "id_332"));
    EXPECT_TRUE(Shown(page, "id_150"));
    EXPECT_EQ(Control<QLabel>(page, "id_249")->text(), "Color 2:");
    Control<QRadioButton>(page, "id_325")->click();
    EXPECT_FALSE(Shown(page, "id_148"));
    EXPECT_TRUE(Shown(page, "id_285"));
    EXPECT_TRUE(Shown(page, "id_331"));
    EXPECT_EQ(Control<QLabel>(page, "id_248")->text(), "Style:");
    EXPECT_EQ(Control<QLabel>(page, "id_249")->text(), "Image:");
    EXPECT_EQ(page.Values().backgroundKind, 2);
    // The preview draws the banner at 468x60 for "fit", centred.
    const QImage preview = page.RenderPreview(QSize(500, 100));
    // In a 500x100 area the centred banner leaves (500-468)/2 = 16 pixels at each side and
    // (100-60)/2 = 20 above and below. Point (2, 2) is therefore on the grey ground and (250, 50)
    // in the middle of the banner.
    EXPECT_EQ(preview.pixel(2, 2), QColor(192, 192, 192).rgb());
    EXPECT_NE(preview.pixel(250, 50), QColor(192, 192, 192).rgb());
}

TEST_F(Sheets, BannerOkWithoutChangesAddsNoUndoStep)
{
    auto* banner = new CWebBanner(CRect(0, 0, 100, 40));
    doc.AddObject(banner);
    // Sets the baseline: the snapshot covers the new banner, and the flag is cleared after it, so
    // whatever changes later comes from the sheet.
    doc.TakeSnapshot();
    doc.SetModifiedFlag(FALSE);
    const int steps = doc.GetUndoCount();
    ui.answer = &Accept;
    banner->Properties();
    // One title in the list also proves that the sheet was opened exactly once.
    EXPECT_EQ(ui.titles, QStringList{"Banner Properties"});
    EXPECT_EQ(doc.GetUndoCount(), steps);
    EXPECT_FALSE(doc.IsModified());

    // A missing page cancels the sheet, so the checks below fail instead of the test crashing on a
    // null pointer. The int() casts give every return of the lambda the same type, which its
    // deduced return type requires.
    ui.answer = [](QDialog* d) {
        auto* page = d->findChild<CWebBannerDlg*>();
        if (!page)
            return int(QDialog::Rejected);
        auto* preset = page->findChild<QComboBox*>("id_280");
        preset->setCurrentIndex(3);
        return Accept(d);
    };
    banner->Properties();
    // One changed field is enough for the edit to be written back, and it costs a single undo
    // step.
    EXPECT_EQ(banner->GetSizePreset(), 3);
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Sheets, ShapePageShowsTheControlsOfItsKindAndFill)
{
    ShapeValues in;
    in.lineWidth = 5;
    CWebShapeDlg page(in);
    auto* border = Control<QCheckBox>(page, "id_167");
    EXPECT_TRUE(border->isChecked());
    EXPECT_TRUE(Control<QSpinBox>(page, "id_163")->isEnabled());
    // Unticking the border sets the width from 5 to 0 and disables both width and colour, so "no
    // border" is expressed as width 0 in the values.
    border->click();
    EXPECT_EQ(Control<QSpinBox>(page, "id_163")->value(), 0);
    EXPECT_FALSE(Control<QSpinBox>(page, "id_163")->isEnabled());
    EXPECT_FALSE(Control<CColorComboBox>(page, "id_149")->isEnabled());
    EXPECT_EQ(page.Values().lineWidth, 0);

    // The arrows stop at 99; a typed width is kept.
    auto* width = Control<QSpinBox>(page, "id_163");
    // The box is still disabled here, but that only blocks user input, not calls from code.
    // Stepping from 98 by 5 would give 103 and is cut to 99, while 250 set directly passes through
    // to the values.
    width->setValue(98);
    width->stepBy(5);
    EXPECT_EQ(width->value(), 99);
    width->setValue(250);
    EXPECT_EQ(page.Values().lineWidth, 250);

    auto* kind = Control<QComboBox>(page, "id_148");
    // Figures 22, 1 and 15 are chosen in turn on one page, so each step also checks that controls
    // left over from the previous figure are hidden again, as with id_252 after figure 1.
    kind->setCurrentIndex(22);
    emit kind->activated(22);
    EXPECT_TRUE(Shown(page, "id_494"));
    EXPECT_TRUE(Shown(page, "id_252"));
    EXPECT_FALSE(Shown(page, "id_489"));
    EXPECT_FALSE(Shown(page, "id_495"));
    EXPECT_FALSE(Shown(page, "id_164"));
    EXPECT_FALSE(Shown(page, "id_235"));
    kind->setCurrentIndex(1);
    emit kind->activated(1);
    EXPECT_TRUE(Shown(page, "id_164"));
    EXPECT_TRUE(Shown(page, "id_250"));
    EXPECT_FALSE(Shown(page, "id_252"));
    kind->setCurrentIndex(15);
    emit kind->activated(15);
    EXPECT_TRUE(Shown(page, "id_235"));

    // This fill needs no colour, pattern or image, so all of those fields go and both labels
    // become empty. The figure chosen before, 15, must survive the change of fill.
    Control<QRadioButton>(page, "id_416")->click();
    for (const char* id : {"id_147", "id_150", "id_285", "id_128", "id_331", "id_332", "id_333"})
        EXPECT_FALSE(Shown(page, id)) << id;
    EXPECT_EQ(Control<QLabel>(page, "id_248")->text(), "");
    EXPECT_EQ(Control<QLabel>(page, "id_249")->text(), "");
    EXPECT_EQ(page.Values().fillStyle, 3);
    EXPECT_EQ(page.Values().kind, 15);
}

// Unlike the banner's sheet, this one marks the document modified and records an undo step on OK
// even if nothing was edited. A later Cancel must still leave the shape alone.
TEST_F(Sheets, ShapeSheetWritesBackOnEveryOk)
{
    auto* shape = new CWebShape(CRect(0, 0, 80, 80));
    doc.AddObject(shape);
    doc.TakeSnapshot();
    doc.SetModifiedFlag(FALSE);
    const int steps = doc.GetUndoCount();
    QStringList pages;
    ui.answer = [&](QDialog* d) {
        // If the dialog is not a property sheet the cast gives null, the loop is skipped and the
        // comparison of page titles fails.
        auto* sheet = qobject_cast<CPropertySheet*>(d);
        for (int i = 0; sheet && i < sheet->GetPageCount(); ++i)
            pages << sheet->GetPage(i)->Title();
        auto* events = d->findChild<CEventsDlg*>();
        EXPECT_TRUE(events && events->m_nToolId == 5003);
        return Accept(d);
    };
    shape->Properties();
    EXPECT_EQ(ui.titles, QStringList{"Shape Properties"});
    EXPECT_EQ(pages, (QStringList{"General", "Link", "Events"}));
    EXPECT_TRUE(doc.IsModified()) << "OK without changes still counts";
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);

    const CString fill = images_test::WritePicture(images_test::TempFolder(), "fill.png", 8, 8);
    // The browse button asks the shell UI for a file, and this is the path it will get.
    ui.file = toQString(fill);
    ui.answer = [](QDialog* d) {
        auto* page = d->findChild<CWebShapeDlg*>();
        auto* link = d->findChild<CLinkDlg*>();
        if (!page || !link)
            return int(QDialog::Rejected);
        // The order follows a user's: first the image fill is chosen, then the browse button
        // fetches the path. The link address is typed on another page of the same sheet, so one OK
        // has to write back both pages.
        page->findChild<QRadioButton*>("id_325")->click();
        page->findChild<QPushButton*>("id_128")->click();
        page->findChild<QLineEdit*>("id_166")->setText("alt");
        link->AddressCombo()->setEditText("there.html");
        return Accept(d);
    };
    shape->Properties();
    EXPECT_EQ(shape->GetFillStyle(), CWebShape::FillImage);
    EXPECT_EQ(shape->GetFillImage(), fill);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(shape->GetAltText(), "alt");
    EXPECT_EQ(shape->GetLinkUrl(), "there.html");

    // The alt text is changed on the page and the sheet is then rejected; the shape has to keep
    // "alt" from the previous OK.
    ui.answer = [](QDialog* d) {
        if (auto* page = d->findChild<CWebShapeDlg*>())
            page->findChild<QLineEdit*>("id_166")->setText("cancelled");
        return int(QDialog::Rejected);
    };
    shape->Properties();
    EXPECT_EQ(shape->GetAltText(), "alt");
}

TEST_F(Sheets, ShapePreviewLeavesThePageVisibleAroundTheShape)
{
    // The default shape is grey without a border, the grey of the classic
    // face colour: it must not melt into the preview's ground.
    CWebShapeDlg page{ShapeValues()};
    const QImage preview = page.RenderPreview(QSize(140, 140));
    EXPECT_EQ(qAlpha(preview.pixel(0, 0)), 0) << "the ground is transparent";
    EXPECT_EQ(preview.pixel(70, 70), qRgb(192, 192, 192)) << "the shape is drawn opaque";
    // On the page the shape stands out from what is around it.
    page.resize(640, 420);
    // Showing the page gives its layout the chance to place the frame, so the grab has its real
    // size. The frame's corner must have the page's window colour, which shows that the
    // transparent ground lets the page through.
    page.show();
    QWidget* frame = Control<QWidget>(page, "id_286");
    const QImage shown = frame->grab().toImage();
    EXPECT_NE(shown.pixel(0, 0), shown.pixel(shown.width() / 2, shown.height() / 2));
    EXPECT_EQ(shown.pixel(0, 0), page.palette().color(QPalette::Window).rgb());
}

TEST_F(Sheets, ShapePreviewKeepsTheObjectsProportions)
{
    // A wide rectangle and a tall ellipse in a square panel: each drawn at
    // its object's proportions, centred, with the ground showing round it.
    struct Case
    {
        int kind;
        CSize object;
        QPoint ground;   // a point of the panel outside the shape
    };
    // Each ground point lies just beyond the shape's short side. The 3:1 box is under 138 wide, so
    // under about 46 high, and reaches from roughly 47 to 93 around the middle at 70; (70, 30) is
    // above it.
    const Case cases[] = {
        {0, CSize(300, 100), QPoint(70, 30)},
        {2, CSize(50, 200), QPoint(30, 70)},
        {0, CSize(150, 150), QPoint(3, 70)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object.cx);
        ShapeValues values;
        values.kind = c.kind;
        CWebShapeDlg page{values};
        page.SetObjectSize(c.object);
        const QSize area(140, 140);
        const QRect box = page.PreviewRect(area);
        // The tolerance allows for rounding the box to whole pixels.
        EXPECT_NEAR(double(box.width()) / box.height(), double(c.object.cx) / c.object.cy, 0.05);
        EXPECT_EQ(box.center(), QRect(QPoint(0, 0), area).center());
        EXPECT_LT(box.width(), area.width() - 2) << "the face shows on every side";
        const QImage preview = page.RenderPreview(area);
        EXPECT_EQ(qAlpha(preview.pixel(c.ground)), 0) << "beyond the shape the face shows";
        EXPECT_EQ(preview.pixel(70, 70), qRgb(192, 192, 192)) << "the shape sits in the middle";
    }

    // The sheet opened on a shape previews that shape's proportions.
    auto* shape = new CWebShape(CRect(10, 10, 410, 110));
    doc.AddObject(shape);
    // A default QRect is invalid, so if the lambda never finds the page the ASSERT below stops the
    // test before it divides by the height. The shape is 400 by 100, hence the ratio 4.
    QRect seen;
    ui.answer = [&seen](QDialog* d) {
        if (auto* page = d->findChild<CWebShapeDlg*>())
            seen = page->PreviewRect(QSize(200, 200));
        return int(QDialog::Rejected);
    };
    shape->Properties();
    ASSERT_TRUE(seen.isValid());
    EXPECT_NEAR(double(seen.width()) / seen.height(), 4.0, 0.1);
}

TEST_F(Sheets, PicturePathsShareTheirLabelsRowAndTheSheetKeepsItsSize)
{
    // For each page: the "Image:" label beside the path field, which takes
    // the row's width; the page's size the same whatever the fill or figure.
    BannerValues banner;
    banner.backgroundKind = 2;
    ShapeValues shape;
    shape.fillStyle = 2;
    CWebBannerDlg bannerPage(banner, "Title");
    CWebShapeDlg shapePage(shape);
    for (QWidget* page : {static_cast<QWidget*>(&bannerPage), static_cast<QWidget*>(&shapePage)}) {
        SCOPED_TRACE(page->objectName().toStdString());
        page->show();
        // The size is taken once, with the image fill on, and serves as the reference for every
        // fill and figure below. Processing events after the resize lets the layout settle before
        // positions are read.
        const QSize before = page->sizeHint();
        page->resize(before);
        QCoreApplication::processEvents();
        auto* label = Control<QLabel>(*page, "id_249");
        auto* field = Control<QLineEdit>(*page, "id_285");
        auto* browse = Control<QPushButton>(*page, "id_128");
        ASSERT_EQ(label->text(), "Image:");
        // Label, field and button may have different parents, so their positions are all converted
        // to page coordinates before they are compared.
        const QRect l(label->mapTo(page, QPoint(0, 0)), label->size());
        const QRect f(field->mapTo(page, QPoint(0, 0)), field->size());
        EXPECT_LT(l.right(), f.left()) << "the label stands left of the field";
        EXPECT_TRUE(f.contains(QPoint(f.center().x(), l.center().y()))) << "on the field's row";
        // The field starts where the row's other fields start and runs to
        // the browse button, which ends where the full-width style list ends.
        const QWidget* colour = page->findChild<QWidget*>(page == &shapePage ? "id_147" : "id_148");
        const QWidget* styles = Control<QWidget>(*page, "id_332");
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(f.left(), colour->mapTo(page, QPoint(0, 0)).x());
        EXPECT_EQ(browse->mapTo(page, QPoint(browse->width(), 0)).x(), styles->mapTo(page, QPoint(styles->width(), 0)).x());
        EXPECT_GT(field->width(), browse->width());
        EXPECT_GE(field->width(), 120);
        // Every fill, and for the shape every figure, keeps the page's size.
        for (const char* id : {"id_329", "id_330", "id_416", "id_325"}) {
            if (auto* radio = page->findChild<QRadioButton*>(id)) {
                radio->click();
                QCoreApplication::processEvents();
                EXPECT_EQ(page->sizeHint(), before) << id;
            }
        }
        // The page is compared as well as the id, because the banner's id_148 could also be found
        // as a combo box and is no list of figures.
        if (auto* kind = page->findChild<QComboBox*>("id_148"); kind && page == &shapePage) {
            for (int k : {0, 1, 3, 20, 21, 22}) {
                kind->setCurrentIndex(k);
                emit kind->activated(k);
                QCoreApplication::processEvents();
                EXPECT_EQ(page->sizeHint(), before) << "figure " << k;
            }
        }
    }
}
