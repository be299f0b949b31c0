// The document's object list: ids, names, hit testing, drawing, generated
// file names and the generator's questions.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "model/veltranodoc.h"
#include "platform/profile.h"
#include "testobjects.h"

namespace {

// The document holds on to the new object, so a test may delete it only after RemoveObject has
// taken it out.
CDocTestObject* AddText(CVeltranoDoc& doc, const CRect& r = CRect(0, 0, 10, 10))
{
    auto* obj = new CDocTestObject(r);
    doc.AddObject(obj);
    return obj;
}

} // namespace

TEST(DocumentObjects, IdsAndNamesReuseTheSmallestFreeValues)
{
    CVeltranoDoc doc;
    CDocTestObject* a = AddText(doc);
    CDocTestObject* b = AddText(doc);
    CDocTestObject* c = AddText(doc);
    EXPECT_EQ(a->GetId(), 0);
    EXPECT_EQ(b->GetId(), 1);
    EXPECT_EQ(c->GetId(), 2);
    // Ids count from 0 but names from 1, so the object with id 0 is Text1.
    EXPECT_EQ(a->GetName(), "Text1");
    EXPECT_EQ(b->GetName(), "Text2");
    EXPECT_EQ(c->GetName(), "Text3");
    EXPECT_EQ(a->GetDocument(), &doc);
    EXPECT_EQ(a->m_resets, 1);

    // Removal hands the object back to the caller, who deletes it. The assertion comes first
    // because deleting an object that is still listed would leave the document with a dangling
    // pointer.
    ASSERT_TRUE(doc.RemoveObject(b));
    delete b;
    CDocTestObject* d = AddText(doc);
    // Both the id and the number in the name come from the gap that b left, not from the end of
    // the series.
    EXPECT_EQ(d->GetId(), 1);
    EXPECT_EQ(d->GetName(), "Text2");
    // Drawing order: the new object is topmost.
    EXPECT_EQ(doc.GetObjects().GetTail(), d);
}

TEST(DocumentObjects, NamesCompareCaseSensitivelyAndIdsOfNewObjectsNeverBlock)
{
    CVeltranoDoc doc;
    CDocTestObject* a = AddText(doc);
    // Differs from "Text1" only in case, so that name is still free for the next object.
    a->SetName("text1");
    auto* b = new CDocTestObject;
    b->SetId(0);   // its own stale id takes part in the search
    doc.AddObject(b);
    EXPECT_EQ(b->GetName(), "Text1");
    EXPECT_EQ(b->GetId(), 1);
    a->SetGroupId(0);
    b->SetGroupId(2);
    // Groups 0 and 2 are in use, which leaves 1 as the smallest free number.
    EXPECT_EQ(doc.GetFreeGroupId(), 1);
}

// Adding many objects at once gives each the id and name that adding them
// one after the other gives, around gaps, names taken by hand and stale ids
// and names the new objects bring along.
TEST(DocumentObjects, AddingManyAtOnceMatchesAddingOneByOne)
{
    // Two kinds are mixed so that two number series run side by side. Some entries bring ids or
    // names that are already taken on the starting page or would land in its gaps.
    struct New
    {
        const char* kind;
        int id;
        const char* name;
    } batch[] = {{"Text", 2, ""},    {"Text", -1, ""},     {"Image", 3, "Image1"}, {"Text", 5, "Text2"},
                 {"Image", 1, ""},   {"Text", -1, "Text5"}, {"Text", 4, ""},       {"Image", 0, "x"}};
    // Leaves both documents with a gap at id 2, no Text2 or Text3, and the name Text4 used twice.
    auto startingPage = [](CVeltranoDoc& doc) {
        for (int i = 0; i < 4; ++i)
            AddText(doc);
        doc.GetObjects().GetAt(1)->SetName("Text4");   // names Text1 Text4 Text3 Text4
        CWebBase* gone = doc.GetObjects().GetAt(2);    // ids 0 1 _ 3
        doc.RemoveObject(gone);
        delete gone;
    };
    auto make = [](const New& n) {
        auto* obj = new CDocTestObject;
        obj->m_typeName = n.kind;
        obj->SetId(n.id);
        obj->SetName(n.name);
        return obj;
    };
    CVeltranoDoc oneByOne, atOnce;
    startingPage(oneByOne);
    startingPage(atOnce);
    std::vector<CWebBase*> added;
    for (const New& n : batch) {
        // Each document gets an object of its own from the same description, as one object cannot
        // belong to two documents.
        oneByOne.AddObject(make(n));
        added.push_back(make(n));
    }
    // The page filled one by one is the reference; the bulk call has to reproduce it position by
    // position.
    atOnce.AddObjects(added);
    ASSERT_EQ(atOnce.GetObjectCount(), oneByOne.GetObjectCount());
    for (int i = 0; i < oneByOne.GetObjectCount(); ++i) {
        const CWebBase* want = oneByOne.GetObjects().GetAt(i);
        const CWebBase* got = atOnce.GetObjects().GetAt(i);
        EXPECT_EQ(got->GetId(), want->GetId()) << i;
        EXPECT_EQ(got->GetName(), want->GetName()) << i;
        EXPECT_EQ(got->GetDocument(), &atOnce);
    }
    // The bulk call also resets an object once, just as AddObject does.
    EXPECT_EQ(static_cast<CDocTestObject*>(added.back())->m_resets, 1);
}

TEST(DocumentObjects, RemovingAnUnknownObjectStillMarksAndNotifies)
{
    CVeltranoDoc doc;
    std::vector<DocumentChange::Kind> seen;
    const int token = doc.AddChangeListener([&](const DocumentChange& c) { seen.push_back(c.kind); });
    // Lives on the stack and never enters the document, so nothing else will delete it.
    CDocTestObject stranger;
    EXPECT_FALSE(doc.RemoveObject(&stranger));
    EXPECT_TRUE(doc.IsModified());
    // The order counts: the modified flag turns first, and the removal is reported after it, even
    // though the call returned FALSE.
    const std::vector<DocumentChange::Kind> expected = {DocumentChange::ModifiedChanged, DocumentChange::ObjectRemoved};
    EXPECT_EQ(seen, expected);
    doc.RemoveChangeListener(token);
    // Changes the document once more to show that a removed listener hears nothing further.
    AddText(doc);
    EXPECT_EQ(seen, expected);
}

TEST(DocumentObjects, TheModifiedFlagIsReportedWhenItTurns)
{
    CVeltranoDoc doc;
    int reports = 0;
    const int token = doc.AddChangeListener([&](const DocumentChange& c) {
        if (c.kind == DocumentChange::ModifiedChanged)
            ++reports;
    });
    // The report counts are running totals. Repeating a state adds none, and 2 is taken as TRUE,
    // so the third step is no change either.
    const struct
    {
        BOOL set;
        int reports;   // after the call
    } steps[] = {{TRUE, 1}, {TRUE, 1}, {2, 1}, {FALSE, 2}, {FALSE, 2}, {TRUE, 3}};
    for (const auto& step : steps) {
        doc.SetModifiedFlag(step.set);
        EXPECT_EQ(doc.IsModified(), step.set ? TRUE : FALSE);
        EXPECT_EQ(reports, step.reports) << step.set;
    }
    doc.RemoveChangeListener(token);
}

TEST(DocumentObjects, ObjectAtPrefersTheTopmostFormsChildren)
{
    CVeltranoDoc doc;
    CWebBase* form = MakeKind("CWebForm");
    form->SetRectDirect(CRect(0, 0, 200, 200));
    doc.AddObject(form);
    CDocTestObject* child = AddText(doc, CRect(10, 10, 50, 50));
    // The form's id is only assigned when it is added, so the parent link has to be set after
    // that.
    child->SetParentId(form->GetId());
    CDocTestObject* image = AddText(doc, CRect(0, 0, 100, 100));   // lies over the child

    // The image was added last and covers this point, yet the child wins: a visible form's
    // children are tried before the other objects.
    EXPECT_EQ(doc.ObjectAt(CPoint(20, 20)), child);
    // Outside the child the normal order applies, so the image on top comes before the form
    // beneath it.
    EXPECT_EQ(doc.ObjectAt(CPoint(70, 70)), image);
    EXPECT_EQ(doc.ObjectAt(CPoint(150, 150)), form);
    EXPECT_EQ(doc.ObjectAt(CPoint(50, 50)), image);   // right and bottom edges are outside the child
    EXPECT_EQ(doc.ObjectAt(CPoint(300, 300)), nullptr);

    // An invisible container hides its children from hit testing and drawing.
    form->SetVisibleFlag(FALSE);
    // The child is still visible itself; its hidden form alone takes it out, and the image is next
    // in line.
    EXPECT_EQ(doc.ObjectAt(CPoint(20, 20)), image);
    image->SetVisibleFlag(FALSE);
    EXPECT_EQ(doc.ObjectAt(CPoint(20, 20)), nullptr);

    std::vector<std::string> log;
    child->SetName("child");
    image->SetName("image");
    child->m_log = &log;
    image->m_log = &log;
    image->SetVisibleFlag(TRUE);
    DrawOptions options;
    options.activeView = true;
    // Everything counts as selected, so only visibility can keep the form and its child out of the
    // log.
    options.isSelected = [](const CWebBase*) { return true; };
    doc.DrawObjects(nullptr, nullptr, options);
    EXPECT_EQ(log, (std::vector<std::string>{"draw image", "handles image"}));
}

TEST(DocumentObjects, DrawLoopLeavesChildrenToTheirContainerAndHandlesToActiveViews)
{
    CVeltranoDoc doc;
    std::vector<std::string> log;
    CDocTestObject* top = AddText(doc);
    CDocTestObject* child = AddText(doc);
    child->SetParentId(top->GetId());
    top->m_log = child->m_log = &log;
    DrawOptions options;
    options.isSelected = [&](const CWebBase* o) { return o == child; };

    doc.DrawObjects(nullptr, nullptr, options);   // inactive view: no handles
    EXPECT_EQ(log, (std::vector<std::string>{"draw Text1"}));
    log.clear();
    options.activeView = true;
    doc.DrawObjects(nullptr, nullptr, options);
    // The handles of the child do come from the loop, although its drawing does not.
    EXPECT_EQ(log, (std::vector<std::string>{"draw Text1", "handles Text2"}));
    log.clear();
    // Printing suppresses the handles even while the view is active.
    options.printing = true;
    doc.DrawObjects(nullptr, nullptr, options);
    EXPECT_EQ(log, (std::vector<std::string>{"draw Text1"}));
}

TEST(DocumentObjects, BookmarkNamesSkipAnchorsIgnoringCase)
{
    bool standIn = false;
    std::unique_ptr<CWebBase> probe(MakeKind("CWebBookmark", &standIn));
    if (!standIn)
        GTEST_SKIP() << "the real bookmark kind is linked in; its own tests set anchor names";
    CVeltranoDoc doc;
    EXPECT_EQ(doc.MakeUniqueBookmarkName(), "bookmark1");
    auto* mark = static_cast<CDocTestObject*>(MakeKind("CWebBookmark"));
    // Matches "bookmark1" apart from case, which is enough to push the next name on to number 2.
    mark->m_anchor = "BookMark1";
    doc.AddObject(mark);
    CDocTestObject* text = AddText(doc);
    text->m_anchor = "bookmark2";   // not a bookmark: does not count
    EXPECT_EQ(doc.MakeUniqueBookmarkName(), "bookmark2");
}

TEST(DocumentObjects, GeneratorQuestionsCombineTheObjectsAnswers)
{
    CVeltranoDoc doc;
    EXPECT_FALSE(doc.HasMenuBar());
    EXPECT_FALSE(doc.UsesPng());
    CDocTestObject* a = AddText(doc);
    // The needs are bit flags and can be combined in one object. The document's answer is yes as
    // soon as one object says so: the menu and sound come from a, the PNG use from b.
    a->m_needs = NeedGoMenu | NeedNavBarSound;
    CDocTestObject* b = AddText(doc);
    b->m_png = TRUE;
    b->GetEvents().Add(CEventEx());
    b->GetEvents()[0].m_nAction = 3;
    EXPECT_FALSE(doc.HasMenuBar());
    EXPECT_TRUE(doc.HasGoMenu());
    EXPECT_TRUE(doc.HasNavigationBarSound());
    EXPECT_FALSE(doc.HasSwapImageNavigationBar());
    EXPECT_TRUE(doc.UsesPng());
    EXPECT_TRUE(doc.HasEventAction(3));
    EXPECT_FALSE(doc.HasEventAction(4));
}

// ---------------------------------------------------------------- generated file names

TEST(DocumentFileNames, CounterFileDrivesNamesAndWraps)
{
    // Gives the test a home of its own, in which no counter file exists yet.
    ScopedHome home;
    CVeltranoDoc doc;
    // Without a stored counter the numbering starts at 1001. The number is padded to at least five
    // digits.
    EXPECT_EQ(doc.MakeUniqueFileName("gif"), "wz01001.gif");
    // The file keeps the last number handed out, not the next one.
    EXPECT_EQ(CounterProfile().GetProfileString("Settings", "UniqueFileId"), "1001");
    EXPECT_TRUE(QFile::exists(home.QPath("config/veltrano.ini")));

    ASSERT_TRUE(CounterProfile().WriteProfileInt("Settings", "UniqueFileId", 99999));
    // 99999 still steps up to 100000, which takes six digits; only the step after that starts
    // again at 1.
    EXPECT_EQ(doc.MakeUniqueFileName("gif"), "wz100000.gif");
    EXPECT_EQ(doc.MakeUniqueFileName("png"), "wz00001.png");
    EXPECT_EQ(CounterProfile().GetProfileInt("Settings", "UniqueFileId", -1), 1);
}

TEST(DocumentFileNames, NamesClaimedByObjectsAreSkippedIgnoringCase)
{
    ScopedHome home;
    CVeltranoDoc doc;
    CDocTestObject* banner = AddText(doc);
    banner->m_generated = "WZ01002.GIF";
    ASSERT_TRUE(CounterProfile().WriteProfileInt("Settings", "UniqueFileId", 1001));
    // The counter moves from 1001 to 1002, finds that name claimed in capitals and goes on to
    // 1003.
    EXPECT_EQ(doc.MakeUniqueFileName("gif"), "wz01003.gif");
    // Another extension is another name.
    ASSERT_TRUE(CounterProfile().WriteProfileInt("Settings", "UniqueFileId", 1001));
    EXPECT_EQ(doc.MakeUniqueFileName("png"), "wz01002.png");
}

TEST(DocumentFileNames, NamesStayUniqueWhenTheCounterFileCannotBeWritten)
{
    ScopedHome home;
    // A file where the config folder should be: the counter can be neither
    // read nor written.
    QFile blocker(home.QPath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CVeltranoDoc doc;
    // With nothing stored between the calls, the numbers can only advance through what the program
    // itself remembers.
    const CString first = doc.MakeUniqueFileName("gif");
    const CString second = doc.MakeUniqueFileName("gif");
    const CString third = doc.MakeUniqueFileName("GIF");
    EXPECT_EQ(first, "wz01001.gif");
    EXPECT_EQ(second, "wz01002.gif");
    // The extension comes out as the caller wrote it.
    EXPECT_EQ(third, "wz01003.GIF");
}

TEST(DocumentFileNames, ARunReadsTheCounterOnceAndWritesItWhenItEnds)
{
    ScopedHome home;
    CVeltranoDoc doc;
    CDocTestObject* banner = AddText(doc);
    banner->m_generated = "wz01002.png";
    {
        // The run lasts as long as this object: the counter is written back when the scope closes.
        CFileNameRun run;
        EXPECT_EQ(doc.MakeUniqueFileName("gif"), "wz01001.gif");
        // Inside the run the counter file is neither written nor read again.
        EXPECT_EQ(CounterProfile().GetProfileString("Settings", "UniqueFileId"), "");
        // Changes the file behind the run's back. The next name still follows from 1001, skipping
        // 1002 because the banner claims it as a PNG.
        ASSERT_TRUE(CounterProfile().WriteProfileInt("Settings", "UniqueFileId", 5000));
        EXPECT_EQ(doc.MakeUniqueFileName("png"), "wz01003.png");
        // Another page of the same run goes on from the run's counter.
        CVeltranoDoc other;
        EXPECT_EQ(other.MakeUniqueFileName("gif"), "wz01004.gif");
        {
            // A nested run joins the outer one: it carries on with the same counter, and its end
            // writes nothing, so the file still holds 5000 afterwards.
            CFileNameRun inner;
            EXPECT_EQ(doc.MakeUniqueFileName("gif"), "wz01005.gif");
        }
        EXPECT_EQ(CounterProfile().GetProfileInt("Settings", "UniqueFileId", -1), 5000);
    }
    // The end of the outer run replaces the 5000 with its own last number, 1005.
    EXPECT_EQ(CounterProfile().GetProfileInt("Settings", "UniqueFileId", -1), 1005);
    // The next run reads the counter file again and the page's claims afresh.
    banner->m_generated = "wz01006.gif";
    // Counting from 1005, number 1006 is now claimed by the banner, so 1007 is used. With no run
    // active, the counter is stored at once.
    EXPECT_EQ(doc.MakeUniqueFileName("gif"), "wz01007.gif");
    EXPECT_EQ(CounterProfile().GetProfileInt("Settings", "UniqueFileId", -1), 1007);
}
