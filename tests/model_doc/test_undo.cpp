// Whole-page snapshot undo.
#include <gtest/gtest.h>

#include "model/veltranodoc.h"
#include "testobjects.h"

namespace {

// Drives whole-page undo by changing a document, taking snapshots and stepping back and forth
// between them. A snapshot is taken after each edit, so the newest one equals the current page and
// undo needs at least two. Undo moves that newest snapshot to the redo list and restores the one
// before it, while a new edit followed by a snapshot drops the redo list. Restoring rebuilds the
// objects from stored bytes, so pointers taken earlier no longer belong to the page.
void Retitle(CVeltranoDoc& doc, const CString& title)
{
    CPageSettings s = doc.GetSettings();
    s.m_strTitle = title;
    doc.SetSettings(s);
}

} // namespace

TEST(SnapshotUndo, KeepsAtMost256SnapshotsAndUndoes255Steps)
{
    CVeltranoDoc doc;
    doc.TakeSnapshot();   // the initial state, as a view takes it
    for (int i = 1; i <= 300; ++i) {
        Retitle(doc, CString::Formatted("T%d", i));
        doc.TakeSnapshot();
    }
    // 301 snapshots were taken, the initial one and T1 to T300, and the oldest 45 have been
    // dropped.
    EXPECT_EQ(doc.GetUndoCount(), 256);
    int undone = 0;
    while (doc.CanUndo()) {
        ASSERT_TRUE(doc.Undo());
        ++undone;
    }
    // The 256 kept are T45 to T300. T300 is the page itself, which leaves 255 steps back, ending
    // at T45.
    EXPECT_EQ(undone, 255);
    EXPECT_EQ(doc.GetSettings().m_strTitle, "T45");   // the oldest state kept
    EXPECT_FALSE(doc.Undo());
    EXPECT_EQ(doc.GetRedoCount(), 255);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.GetSettings().m_strTitle, "T46");
}

TEST(SnapshotUndo, RestoresSettingsAndObjectsTogether)
{
    CVeltranoDoc doc;
    doc.TakeSnapshot();
    // A copy is needed here, since the document's own settings change below.
    const CPageSettings original = doc.GetSettings();

    CPageSettings s = original;
    s.m_strTitle = "Changed";
    s.m_crBackground = 0x123456;
    s.m_nPageWidth = 1024;
    s.m_styles.Add(CHyperLinkStyle());
    doc.SetSettings(s);
    auto* obj = new CDocTestObject(CRect(1, 2, 30, 40));
    obj->m_image = "/pics/a.gif";
    doc.AddObject(obj);
    doc.TakeSnapshot();

    // From here on obj must not be used: the page is rebuilt from the snapshot, and redo brings
    // back a new object, fetched again below.
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.GetSettings() == original);
    EXPECT_EQ(doc.GetObjectCount(), 0);

    ASSERT_TRUE(doc.Redo());
    EXPECT_TRUE(doc.GetSettings() == s);
    ASSERT_EQ(doc.GetObjectCount(), 1);
    auto* back = static_cast<CDocTestObject*>(doc.GetObjects().GetAt(0));
    EXPECT_EQ(back->m_image, "/pics/a.gif");
    EXPECT_EQ(back->GetRect(), CRect(1, 2, 30, 40));
    EXPECT_EQ(back->GetName(), "Text1");
    EXPECT_EQ(back->GetDocument(), &doc);
}

TEST(SnapshotUndo, NewEditClearsRedoAndLoneSnapshotCannotBeUndone)
{
    CVeltranoDoc doc;
    doc.TakeSnapshot();
    EXPECT_FALSE(doc.CanUndo());
    // The refused call must not use up the only snapshot.
    EXPECT_FALSE(doc.Undo());
    EXPECT_EQ(doc.GetUndoCount(), 1);

    Retitle(doc, "one");
    doc.TakeSnapshot();
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.CanRedo());
    // This edit starts from the state before "one", so redo to "one" no longer makes sense once it
    // is recorded.
    Retitle(doc, "two");
    doc.TakeSnapshot();
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_FALSE(doc.Redo());
    EXPECT_EQ(doc.GetSettings().m_strTitle, "two");
}

TEST(SnapshotUndo, ASheetThatChangesNothingLeavesNoTrace)
{
    // Each sheet's OK marks the page and takes a snapshot, as the kinds do.
    struct Case
    {
        const char* title;   // what the sheet sets; the current title leaves the page as it was
        bool traceless;
    } cases[] = {{"one", true}, {"changed", false}};
    for (const Case& c : cases) {
        CVeltranoDoc doc;
        Retitle(doc, "first");
        doc.TakeSnapshot();
        Retitle(doc, "one");
        doc.TakeSnapshot();
        Retitle(doc, "zero");
        doc.TakeSnapshot();
        // Three snapshots, "first", "one" and "zero", become two to undo and one to redo, with
        // "one" as the current page.
        ASSERT_TRUE(doc.Undo());
        // The flag is cleared so that it shows only what the sheet did.
        doc.SetModifiedFlag(FALSE);
        doc.RunSheet([&] {
            Retitle(doc, c.title);
            doc.SetModifiedFlag(TRUE);
            doc.TakeSnapshot();
        });
        EXPECT_EQ(doc.IsModified() == FALSE, c.traceless) << c.title;
        // A sheet that sets "one" again leaves the two snapshots as they were. One that sets
        // "changed" adds a third and costs the redo step.
        EXPECT_EQ(doc.GetUndoCount(), c.traceless ? 2 : 3) << c.title;
        EXPECT_EQ(doc.CanRedo(), c.traceless) << c.title;
        // Undo goes from "one" to "first" in the traceless case, and from "changed" to "one" in
        // the other.
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(doc.GetSettings().m_strTitle, c.traceless ? "first" : "one") << c.title;
    }
}

TEST(SnapshotUndo, RestoreTellsTheViews)
{
    CVeltranoDoc doc;
    int replaced = 0;
    doc.AddChangeListener([&](const DocumentChange& c) { replaced += c.kind == DocumentChange::ContentsReplaced; });
    doc.TakeSnapshot();
    Retitle(doc, "x");
    doc.TakeSnapshot();
    doc.Undo();
    doc.Redo();
    // One notice each for undo and redo; edits and snapshots do not count as replaced contents.
    EXPECT_EQ(replaced, 2);
}

// Undo or redo onto a snapshot the reader refuses: false, the reason, the
// page as it was (the same objects, not a re-read copy), both lists as they
// were.
TEST(SnapshotUndo, ASnapshotThatCannotBeReadLeavesThePageAsItWas)
{
    struct Case
    {
        const char* name;
        bool redo;   // the unreadable snapshot is redo's, not undo's
    };
    for (const Case& c : {Case{"undo", false}, Case{"redo", true}}) {
        SCOPED_TRACE(c.name);
        CVeltranoDoc doc;
        auto* obj = new CDocTestObject(CRect(1, 2, 30, 40));
        // The unreadable image goes into the snapshot to be restored: the first for undo, the
        // second for redo. Storing it works and only reading it back is refused.
        obj->m_image = c.redo ? "/pics/a.gif" : CDocTestObject::kUnreadableImage;
        doc.AddObject(obj);
        Retitle(doc, "first");
        doc.TakeSnapshot();
        obj->m_image = c.redo ? CDocTestObject::kUnreadableImage : "/pics/a.gif";
        Retitle(doc, "second");
        doc.TakeSnapshot();
        if (c.redo) {
            // Redo needs a successful undo first, which restores the readable first snapshot and
            // moves the unreadable one to the redo list.
            ASSERT_TRUE(doc.Undo());
            ASSERT_TRUE(doc.GetRestoreError().IsEmpty());
        }
        // This has to be taken after that undo, which replaced the objects; obj may no longer be
        // on the page.
        const CWebBase* head = doc.GetObjects().GetHead();
        const std::vector<uint8_t> before = doc.SaveToBytes();
        const int undo = doc.GetUndoCount(), redo = doc.GetRedoCount();

        EXPECT_FALSE(c.redo ? doc.Redo() : doc.Undo());
        EXPECT_EQ(doc.GetRestoreError(), "This record cannot be read.");
        ASSERT_EQ(doc.GetObjectCount(), 1);
        // Comparing addresses shows that the old objects were kept until the new ones had been
        // read, and not rebuilt from bytes after the failure.
        EXPECT_EQ(doc.GetObjects().GetHead(), head);
        EXPECT_EQ(head->GetDocument(), &doc);
        EXPECT_EQ(doc.SaveToBytes(), before);
        EXPECT_EQ(doc.GetUndoCount(), undo);
        EXPECT_EQ(doc.GetRedoCount(), redo);
    }
}
