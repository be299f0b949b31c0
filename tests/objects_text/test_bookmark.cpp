// The bookmark: marker size, HTML, names, sheet.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "canvas/objectfactory.h"
#include "modeldlg/propertysheet.h"
#include "model/veltranodoc.h"
#include "objects/text/webbookmark.h"
#include "objects/text/webbookmarkdlg.h"
#include "text_env.h"

using namespace text_test;

namespace {

// Checks the bookmark object from creation to undo: automatic names, minimum size, HTML, stored
// record, painted marker, and the three ways its name is edited here: the dialog page, the
// property sheet and ApplyName. The tests build their own objects, so none depends on another
// having run. Those that look at undo or the modified flag take a snapshot first, so that later
// changes are measured against a known state.
TEST(Bookmark, FactoryNamesAndMinimumSize)
{
    CVeltranoDoc doc;
    FakeView view;
    auto* first = static_cast<CWebBookmark*>(objectfactory::Create(5023, CRect(30, 40, 30, 40), &doc));
    ASSERT_NE(first, nullptr);
    doc.AddObject(first);
    EXPECT_EQ(first->GetAnchorName(), "bookmark1");
    // The first bookmark is already in the document, so the next free name is bookmark2. This one
    // never joins the document and is deleted by the test.
    auto* second = static_cast<CWebBookmark*>(objectfactory::Create(5023, CRect(0, 0, 0, 0), &doc));
    EXPECT_EQ(second->GetAnchorName(), "bookmark2");
    delete second;

    // A 5 by 1 rectangle is widened to 18 by 18 from its top-left corner: 30 + 18 = 48 and 40 + 18
    // = 58.
    first->SetRect(CRect(30, 40, 35, 41), &view);
    EXPECT_EQ(first->GetRect(), CRect(30, 40, 48, 58));
    first->SetRect(CRect(30, 40, 130, 90), &view);
    EXPECT_EQ(first->GetRect(), CRect(30, 40, 130, 90));
}

TEST(Bookmark, Html)
{
    CWebBookmark mark(CRect(0, 0, 18, 18));
    mark.SetAnchorName("top");
    EXPECT_EQ(mark.GetHTML(FALSE, FALSE), "<a name=\"top\">&nbsp;</a>\r\n");
    mark.SetHtmlBefore("<!--b-->");
    mark.SetHtmlInside("id=\"t\"");
    mark.SetHtmlAfter("<!--a-->");
    EXPECT_EQ(mark.GetHTML(FALSE, FALSE), "<!--b--><a name=\"top\" id=\"t\">&nbsp;</a>\r\n<!--a-->");
    // With TRUE as the first argument the three HTML additions are left out, although they are
    // still set.
    EXPECT_EQ(mark.GetHTML(TRUE, FALSE), "<a name=\"top\">&nbsp;</a>\r\n");
    mark.SetAnchorName("a\"b");
    EXPECT_EQ(mark.GetHTML(TRUE, FALSE), "<a name=\"a&quot;b\">&nbsp;</a>\r\n");

    const std::vector<uint8_t> bytes = StoreRecord(mark);
    CWebBookmark copy;
    ASSERT_EQ(LoadRecord(copy, bytes, nullptr), bytes.size());
    // The quote comes back raw: escaping belongs to the HTML output, not to the stored name.
    EXPECT_EQ(copy.GetAnchorName(), "a\"b");
}

TEST(Bookmark, MarkerIsCentredAndPaintsNothingElse)
{
    CWebBookmark mark(CRect(0, 0, 60, 40));
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        mark.Draw(&painter);
    }
    EXPECT_EQ(QColor(image.pixel(21, 11)), QColor(0xE6, 0xE6, 0xE6));   // marker's corner at (21, 11)
    // The corner follows from (60 - 18) / 2 = 21 and (40 - 18) / 2 = 11; 18 pixels on, (39, 29) is
    // already outside.
    EXPECT_EQ(QColor(image.pixel(20, 11)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(21, 10)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(39, 29)), QColor(Qt::white));
}

TEST(Bookmark, OkOnlyWithAName)
{
    QPushButton ok;
    CWebBookmarkDlg page("", &ok);
    EXPECT_FALSE(ok.isEnabled());
    page.findChild<QLineEdit*>("id_142")->setText("here");
    EXPECT_TRUE(ok.isEnabled());
    EXPECT_EQ(page.Name(), "here");
    page.findChild<QLineEdit*>("id_142")->clear();
    EXPECT_FALSE(ok.isEnabled());
}

TEST(Bookmark, SheetHasItsGeneralPageAndItsOkFollowsTheName)
{
    CVeltranoDoc doc;
    auto* mark = new CWebBookmark(CRect(0, 0, 18, 18));
    doc.AddObject(mark);
    mark->SetAnchorName("one");
    doc.TakeSnapshot();
    const int steps = doc.GetUndoCount();
    AnsweringUi ui;
    QStringList pages;
    std::vector<bool> okStates;
    // Runs while Properties() waits for its dialog, so the states are collected here and compared
    // after it returns.
    ui.answer = [&](QDialog* d) {
        auto* sheet = qobject_cast<CPropertySheet*>(d);
        if (!sheet)
            return int(QDialog::Rejected);
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            pages << sheet->GetPage(i)->Title();
        auto* name = d->findChild<QLineEdit*>("id_142");
        okStates.push_back(sheet->OkButton()->isEnabled());
        name->clear();
        okStates.push_back(sheet->OkButton()->isEnabled());
        name->setText("two");
        okStates.push_back(sheet->OkButton()->isEnabled());
        d->accept();
        return d->result();
    };
    mark->Properties();
    EXPECT_EQ(ui.titles, QStringList{"Bookmark Properties"});
    EXPECT_EQ(pages, QStringList{"General"});
    EXPECT_EQ(okStates, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(mark->GetAnchorName(), "two");
    // Clearing and retyping the name inside the sheet still costs a single undo step.
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

TEST(Bookmark, RenamingTakesOneUndoStepOnlyWhenChanged)
{
    CVeltranoDoc doc;
    auto* mark = new CWebBookmark(CRect(0, 0, 18, 18));
    doc.AddObject(mark);
    mark->SetAnchorName("one");
    doc.TakeSnapshot();
    doc.SetModifiedFlag(FALSE);
    mark->ApplyName("one");
    EXPECT_FALSE(doc.IsModified());
    mark->ApplyName("two");
    EXPECT_TRUE(doc.IsModified());
    // No snapshot is taken after the rename, so ApplyName itself must have recorded the step.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(static_cast<CWebBookmark*>(doc.GetObjects().GetHead())->GetAnchorName(), "one");
}

} // namespace
