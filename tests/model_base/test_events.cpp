// Event attributes (byte-exact), HasEventAction and CopyEventFiles.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fakes.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "platform/paths.h"

namespace {

// Checks the exact text of the event attributes an object generates from its event entries, and
// the copying of pictures those entries refer to. Entries are built by a small factory, added to
// an object's event array, and then read by BuildEventAttributes, HasEventAction or
// CopyEventFiles. Tests whose move targets must be found by name put their objects in a document;
// the others use a lone object. The copy tests work on real files in temporary folders.
CEventEx Entry(const char* event, int action, const char* target, int x = 0, int y = 0,
               const char* image = "", const char* script = "")
{
    CEventEx e;
    e.m_strEvent = event;
    e.m_nAction = action;
    e.m_strTarget = target;
    e.m_nX = x;
    e.m_nY = y;
    e.m_strImage = image;
    e.m_strScript = script;
    return e;
}

// A kind that positions itself (not wrapped in a block).
class Unwrapped : public CWebBase
{
public:
    using CWebBase::CWebBase;
    // Targets of this kind get no wz_ prefix in MoveObject, since no surrounding block carries
    // that name.
    BOOL IsDivWrapped() const override { return FALSE; }
};

} // namespace

TEST(EventAttributes, EachActionAlone)
{
    struct Case { CEventEx entry; const char* expect; };
    // The action number picks the call: 0 and 1 share ShowObject with 1 or 0, and 4 inserts the
    // script itself. Action 8 yields no call, which leaves the same bare semicolon as an empty
    // script. Pictures are cut to their file name at either kind of slash, while a web address
    // stays whole whatever the case of its scheme. An unknown event name produces no attribute.
    const Case cases[] = {
        {Entry("onClick", 0, "Text1"), "onclick=\"ShowObject('Text1', 1);return false;\""},
        {Entry("onClick", 1, "Text1"), "onclick=\"ShowObject('Text1', 0);return false;\""},
        {Entry("onClick", 2, "Nobody", 10, -20), "onclick=\"MoveObject('Nobody',10,-20);return false;\""},
        {Entry("onClick", 3, "Img", 0, 0, "C:\\pics\\over.gif"), "onclick=\"SetImage('Img','over.gif');return false;\""},
        {Entry("onClick", 3, "Img", 0, 0, "/home/u/over.gif"), "onclick=\"SetImage('Img','over.gif');return false;\""},
        {Entry("onClick", 3, "Img", 0, 0, "plain.gif"), "onclick=\"SetImage('Img','plain.gif');return false;\""},
        {Entry("onClick", 3, "Img", 0, 0, "HTTP://x.com/a/b.gif"), "onclick=\"SetImage('Img','HTTP://x.com/a/b.gif');return false;\""},
        {Entry("onClick", 4, "", 0, 0, "", "alert(1)"), "onclick=\"alert(1);return false;\""},
        {Entry("onClick", 4, "", 0, 0, "", "history.back();"), "onclick=\"history.back();return false;\""},
        {Entry("onClick", 4, "", 0, 0, "", ""), "onclick=\";return false;\""},
        {Entry("onClick", 5, "Sound1"), "onclick=\"PlayAudio('Sound1');return false;\""},
        {Entry("onClick", 6, "Sound1"), "onclick=\"PauseAudio('Sound1');return false;\""},
        {Entry("onClick", 7, "Sound1"), "onclick=\"StopAudio('Sound1');return false;\""},
        {Entry("onClick", 8, "X"), "onclick=\";return false;\""},
        {Entry("onUnknown", 0, "X"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        // A fresh object per row is needed, because entries of one event on the same object would
        // join into a single attribute.
        CWebBase obj;
        obj.GetEvents().Add(c.entry);
        EXPECT_EQ(obj.BuildEventAttributes(), c.expect);
    }
}

TEST(EventAttributes, FixedNameOrderAndConcatenation)
{
    CVeltranoDoc doc;
    auto* layer = new CWebBase(CRect(0, 0, 10, 10));
    doc.AddObject(layer);
    // The name is set after the object joins the document, so this is the one the lookup finds.
    layer->SetName("Layer1");
    auto* self = new CWebBase(CRect(0, 0, 10, 10));
    doc.AddObject(self);
    // Layer1 exists in the document and is wrapped in a block, so the move goes to wz_Layer1. The
    // unknown target Nobody in the test above stayed bare.
    self->GetEvents().Add(Entry("onMouseOver", 2, "Layer1", 10, 20));
    // Added second and in capitals, yet it comes out first and in lower case: neither insertion
    // order nor the spelling of the entry decides the attribute's place or name.
    self->GetEvents().Add(Entry("ONCLICK", 0, "Text1"));
    EXPECT_EQ(self->BuildEventAttributes(),
              "onclick=\"ShowObject('Text1', 1);return false;\""
              "onmouseover=\"MoveObject('wz_Layer1',10,20);return false;\"");

    // Entries of one name join in array order; a script ending in ';' gets no second one.
    self->GetEvents().RemoveAll();
    self->GetEvents().Add(Entry("onclick", 1, "A"));
    self->GetEvents().Add(Entry("onClick", 4, "", 0, 0, "", "alert(1)"));
    self->GetEvents().Add(Entry("onchange", 4, "", 0, 0, "", "x();"));
    self->GetEvents().Add(Entry("onload", 0, "B"));
    // The two onclick entries share one attribute with a single return false at its end. The
    // onload entry was added last but is written before onchange, following the fixed order of
    // names.
    EXPECT_EQ(self->BuildEventAttributes(),
              "onclick=\"ShowObject('A', 0);alert(1);return false;\""
              "onload=\"ShowObject('B', 1);return false;\""
              "onchange=\"x();return false;\"");
}

TEST(EventAttributes, MovePrefixFollowsTheTargetKind)
{
    CVeltranoDoc doc;
    auto* own = new Unwrapped(CRect(0, 0, 10, 10));
    doc.AddObject(own);
    own->SetName("Script1");
    auto* self = new CWebBase(CRect(0, 0, 10, 10));
    doc.AddObject(self);
    self->GetEvents().Add(Entry("onclick", 2, "Script1", 1, 2));
    self->GetEvents().Add(Entry("onclick", 2, "script1", 3, 4));   // names match case-sensitively
    // Both names stay without a prefix: Script1 belongs to an unwrapped object, and a name that
    // matches no object is written as it stands.
    EXPECT_EQ(self->BuildEventAttributes(),
              "onclick=\"MoveObject('Script1',1,2);MoveObject('script1',3,4);return false;\"");
}

// A script reaches the attribute escaped so that the browser reads back all
// of it; a name inside a script string cannot end that string.
TEST(EventAttributes, ScriptsAndNamesCannotEndTheirAttributeOrString)
{
    struct Case { CEventEx entry; const char* expect; };
    const Case cases[] = {
        {Entry("onClick", 4, "", 0, 0, "", "alert(\"Hello\")"), "onclick=\"alert(&quot;Hello&quot;);return false;\""},
        {Entry("onClick", 4, "", 0, 0, "", "if (a < b && c > d) f('&amp;')"),
         "onclick=\"if (a &lt; b &amp;&amp; c &gt; d) f('&amp;amp;');return false;\""},
        {Entry("onClick", 3, "Img", 0, 0, "/home/u/it's.png"), "onclick=\"SetImage('Img','it\\'s.png');return false;\""},
        {Entry("onClick", 3, "Img", 0, 0, "C:\\pics\\say \"hi\".gif"),
         "onclick=\"SetImage('Img','say &quot;hi&quot;.gif');return false;\""},
        {Entry("onClick", 0, "It's\\"), "onclick=\"ShowObject('It\\'s\\\\', 1);return false;\""},
        {Entry("onClick", 5, "A\r\nB"), "onclick=\"PlayAudio('A\\r\\nB');return false;\""},
        {Entry("onClick", 2, "x'y", 1, 2), "onclick=\"MoveObject('x\\'y',1,2);return false;\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        CWebBase obj;
        obj.GetEvents().Add(c.entry);
        EXPECT_EQ(obj.BuildEventAttributes(), c.expect);
    }
}

TEST(EventAttributes, HasEventAction)
{
    CWebBase obj;
    // An empty event list has no action, not even action 0, the first valid number.
    EXPECT_FALSE(obj.HasEventAction(0));
    obj.GetEvents().Add(Entry("onclick", 3, "I"));
    obj.GetEvents().Add(Entry("onclick", 7, "S"));
    EXPECT_TRUE(obj.HasEventAction(3));
    // The match is in the second entry, so the search must go past the first one.
    EXPECT_TRUE(obj.HasEventAction(7));
    EXPECT_FALSE(obj.HasEventAction(0));
}

namespace {

void WriteFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // A failed ASSERT returns from this helper alone; the calling test carries on and meets the
    // missing file in its own checks.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is closed and flushed when f goes out of scope, so the data is on disk once the
    // helper returns.
    f.write(data);
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, which then fails a comparison with real
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CopyEventFiles, CopiesSetImagePicturesBesideThePage)
{
    // The folder and its contents are removed when tmp goes out of scope.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString src = tmp.path() + "/src", out = tmp.path() + "/out";
    QDir().mkpath(src);
    QDir().mkpath(out);
    // The source and the existing output file hold different text, so the later read shows which
    // of them survived.
    WriteFile(src + "/over.gif", "new");
    WriteFile(src + "/show.gif", "show");
    WriteFile(out + "/over.gif", "old");   // overwritten
    WriteFile(out + "/kept.gif", "kept");

    CWebBase obj;
    const CString srcFolder = paths::FromDiskPath(src);
    obj.GetEvents().Add(Entry("onclick", 3, "I", 0, 0, srcFolder + "/over.gif"));
    obj.GetEvents().Add(Entry("onclick", 0, "I", 0, 0, srcFolder + "/show.gif"));   // not SetImage
    // A web address has no local file to copy, so the output folder gains nothing from this entry.
    obj.GetEvents().Add(Entry("onclick", 3, "I", 0, 0, "http://example.com/x.gif"));
    // A source that does not exist is skipped, and the entries after it are still handled.
    obj.GetEvents().Add(Entry("onclick", 3, "I", 0, 0, srcFolder + "/missing.gif"));
    // Already in the output folder: must not be destroyed by the overwrite.
    obj.GetEvents().Add(Entry("onclick", 3, "I", 0, 0, paths::FromDiskPath(out) + "/kept.gif"));
    // A name that is no file name never reaches the disk.
    obj.GetEvents().Add(Entry("onclick", 3, "I", 0, 0, srcFolder + "/.."));

    // The doubled slash at the end of the folder must not disturb the target paths.
    EXPECT_EQ(obj.CopyEventFiles(paths::FromDiskPath(out) + "//"), TRUE);
    EXPECT_EQ(ReadFile(out + "/over.gif"), "new");
    EXPECT_EQ(ReadFile(out + "/kept.gif"), "kept");
    EXPECT_FALSE(QFile::exists(out + "/show.gif"));
    EXPECT_FALSE(QFile::exists(out + "/missing.gif"));
    // The count of two, over.gif and kept.gif, also catches files that no check above names, such
    // as a copied x.gif.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
}

TEST(CopyEventFiles, UnwritableFolderStillReportsOne)
{
    QTemporaryDir tmp;
    WriteFile(tmp.path() + "/a.gif", "a");
    CWebBase obj;
    obj.GetEvents().Add(Entry("onclick", 3, "I", 0, 0, paths::FromDiskPath(tmp.path()) + "/a.gif"));
    // The source is readable and the target folder does not exist, so the copy fails while the
    // result stays TRUE. Callers cannot learn from it whether the files arrived.
    EXPECT_EQ(obj.CopyEventFiles(paths::FromDiskPath(tmp.path()) + "/no/such/folder"), TRUE);
}
