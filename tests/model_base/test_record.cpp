// The base record: exact bytes, round trip, and the version gate at 900.
#include <gtest/gtest.h>

#include "fakes.h"
#include "model/event.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"

namespace {

// The fields of a base object as stored, up to and including the locked flag.
std::vector<uint8_t> OldPart()
{
    std::vector<uint8_t> b;
    PutDword(b, 2);            // id
    PutDword(b, 0xFFFFFFFF);   // parent id -1
    PutDword(b, 5);            // group id
    // The rectangle is stored as its four edges in the order left, top, right, bottom, not as a
    // width and height: 110 is the right edge that FillSample sets.
    PutDword(b, 10); PutDword(b, 20); PutDword(b, 110); PutDword(b, 70);
    PutDword(b, 0x00FF00);     // background colour
    PutDword(b, 0);            // inherits background colour
    PutDword(b, 1);            // horizontal alignment
    PutDword(b, 2);            // vertical alignment
    // The snippets go in the order after, inside, before. Their texts differ in length and
    // content, so a swapped pair changes the bytes.
    PutShortString(b, "A");    // HTML after
    PutShortString(b, "");     // HTML inside
    PutShortString(b, "BC");   // HTML before
    PutDword(b, 1);            // locked
    return b;
}

// Extends OldPart with the fields stored from version 900 on. The version gate test relies on the
// two layouts sharing this prefix.
std::vector<uint8_t> FullRecord()
{
    std::vector<uint8_t> b = OldPart();
    PutShortString(b, "Text1");
    PutDword(b, 0);            // visible
    // The low byte comes first, so 1, 0 reads as one event.
    b.push_back(1); b.push_back(0);   // event count as a WORD
    PutShortString(b, "onClick");
    // The action number (2 is Move), then the event's x and y.
    PutDword(b, 2); PutDword(b, 10); PutDword(b, 20);
    PutShortString(b, "Layer1");
    PutShortString(b, "");
    PutShortString(b, "");
    return b;
}

// Sets the values that FullRecord spells out as bytes, so the two must change together. The
// background colour is left to the caller, who needs SetOwnBack for it, and the inside HTML keeps
// its empty default.
void FillSample(CWebBase& obj)
{
    obj.SetId(2);
    obj.SetParentId(-1);
    obj.SetGroupId(5);
    obj.SetRectDirect(CRect(10, 20, 110, 70));
    obj.SetInheritBackColor(FALSE);
    obj.SetHorzAlign(1);
    obj.SetVertAlign(2);
    obj.SetHtmlAfter("A");
    obj.SetHtmlBefore("BC");
    obj.SetLocked(TRUE);
    obj.SetName("Text1");
    obj.SetVisibleFlag(FALSE);
    CEventEx e;
    e.m_strEvent = "onClick";
    e.m_nAction = static_cast<int>(EventAction::Move);
    e.m_nX = 10;
    e.m_nY = 20;
    e.m_strTarget = "Layer1";
    obj.GetEvents().Add(e);
}

// Sets the background colour through the record: the base has no setter
// that stores it (SetBackColor stores nothing by design).
class SampleObject : public CWebBase
{
public:
    void SetOwnBack(COLORREF c) { m_crBackColor = c; }
};

} // namespace

TEST(BaseRecord, StoresTheFieldsInRecordOrder)
{
    SampleObject obj;
    FillSample(obj);
    obj.SetOwnBack(0x00FF00);
    // The whole vectors are compared, so a missing or surplus byte at the end fails as well as a
    // wrong value.
    EXPECT_EQ(StoreRecord(obj), FullRecord());
}

TEST(BaseRecord, RoundTripKeepsEveryStoredField)
{
    CVeltranoDoc doc;
    SampleObject a;
    FillSample(a);
    // Three different colour bytes, so a reordering of the channels would show.
    a.SetOwnBack(0x123456);
    // The second event fills the script and image fields that the sample event leaves empty, and
    // makes the stored count 2.
    CEventEx js;
    js.m_strEvent = "onMouseOver";
    js.m_nAction = static_cast<int>(EventAction::Javascript);
    js.m_strScript = "alert(1);";
    js.m_strImage = "C:\\pics\\x.gif";
    a.GetEvents().Add(js);

    const std::vector<uint8_t> bytes = StoreRecord(a);
    CWebBase b;
    // LoadRecord gives the number of bytes consumed. Equality with the size proves that the reader
    // stopped exactly at the end of the record.
    EXPECT_EQ(LoadRecord(b, bytes, &doc), bytes.size());
    EXPECT_EQ(b.GetDocument(), &doc);
    EXPECT_EQ(b.GetId(), 2);
    EXPECT_EQ(b.GetParentId(), -1);
    EXPECT_EQ(b.GetGroupId(), 5);
    EXPECT_EQ(b.GetRect(), CRect(10, 20, 110, 70));
    EXPECT_EQ(b.GetOwnBackColor(), 0x123456u);
    EXPECT_EQ(b.GetInheritBackColor(), FALSE);
    EXPECT_EQ(b.GetHorzAlign(), 1);
    EXPECT_EQ(b.GetVertAlign(), 2);
    EXPECT_EQ(b.GetHtmlAfter(), "A");
    EXPECT_EQ(b.GetHtmlInside(), "");
    EXPECT_EQ(b.GetHtmlBefore(), "BC");
    EXPECT_EQ(b.IsLocked(), TRUE);
    EXPECT_EQ(b.GetName(), "Text1");
    EXPECT_EQ(b.GetVisibleFlag(), FALSE);
    EXPECT_EQ(b.GetEvents(), a.GetEvents());
}

TEST(BaseRecord, MirroredRectangleSurvivesAsStored)
{
    // Left is greater than right and top greater than bottom. Storing or loading must not put the
    // edges in order, or the mirrored direction would be lost.
    CWebBase a(CRect(50, 40, 10, 5));
    CWebBase b;
    CVeltranoDoc doc;
    LoadRecord(b, StoreRecord(a), &doc);
    EXPECT_EQ(b.GetRect(), CRect(50, 40, 10, 5));
}

TEST(BaseRecord, VersionGateAtNineHundred)
{
    struct Case { int version; bool hasNewFields; };
    // 899 and 900 sit on either side of the gate; 650 and 910 check that versions further out
    // behave like their neighbour.
    const Case cases[] = {{650, false}, {899, false}, {900, true}, {910, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CVeltranoDoc doc;
        doc.SetFileVersion(c.version);
        std::vector<uint8_t> bytes = c.hasNewFields ? FullRecord() : OldPart();
        const size_t recordSize = bytes.size();
        bytes.push_back(0xAB);   // the next record's first byte must stay unread
        CWebBase obj;
        EXPECT_EQ(LoadRecord(obj, bytes, &doc), recordSize);
        EXPECT_EQ(obj.IsLocked(), TRUE);
        EXPECT_EQ(obj.GetHtmlBefore(), "BC");
        if (c.hasNewFields) {
            EXPECT_EQ(obj.GetName(), "Text1");
            EXPECT_EQ(obj.GetVisibleFlag(), FALSE);
            // Asserted rather than expected, because the next line indexes the first event.
            ASSERT_EQ(obj.GetEvents().GetSize(), 1);
            EXPECT_EQ(obj.GetEvents()[0].m_strTarget, "Layer1");
        } else {
            // Without the newer fields in the record, the object keeps its defaults: no name,
            // visible, no events.
            EXPECT_EQ(obj.GetName(), "");
            EXPECT_EQ(obj.GetVisibleFlag(), TRUE);
            EXPECT_TRUE(obj.GetEvents().IsEmpty());
        }
    }
}

TEST(BaseRecord, HostileEventCountIsRefusedBeforeAllocating)
{
    std::vector<uint8_t> bytes = OldPart();
    PutShortString(bytes, "X");
    PutDword(bytes, 1);
    // In the MFC archive format a WORD count of 0xFFFF means that the real count follows as a
    // DWORD. Here that is 2147483647 events with no event data behind it, and the load has to end
    // in an archive exception.
    bytes.push_back(0xFF); bytes.push_back(0xFF);   // big count follows
    PutDword(bytes, 0x7FFFFFFF);
    CVeltranoDoc doc;
    CWebBase obj;
    EXPECT_THROW(LoadRecord(obj, bytes, &doc), CArchiveException);
}

TEST(BaseRecord, TruncatedRecordThrows)
{
    std::vector<uint8_t> bytes = FullRecord();
    // The cut falls in the strings of the last event, so the input runs out late, after most
    // fields have been read.
    bytes.resize(bytes.size() - 3);
    CVeltranoDoc doc;
    CWebBase obj;
    EXPECT_THROW(LoadRecord(obj, bytes, &doc), CArchiveException);
}

TEST(EventRecords, EventAndEffectBytes)
{
    CEventEx e;
    e.m_strEvent = "onClick";
    e.m_nAction = static_cast<int>(EventAction::SetImage);
    // A negative coordinate is stored as its two's complement DWORD, 0xFFFFFFFF. The y value is
    // not set and goes out as 0.
    e.m_nX = -1;
    e.m_strTarget = "Image1";
    e.m_strImage = "a.gif";
    // The script is stored although the action is SetImage: the record has the same fields
    // whatever the action is.
    e.m_strScript = "s";
    std::vector<uint8_t> expect;
    PutShortString(expect, "onClick");
    PutDword(expect, 3); PutDword(expect, 0xFFFFFFFF); PutDword(expect, 0);
    PutShortString(expect, "Image1");
    PutShortString(expect, "a.gif");
    PutShortString(expect, "s");
    EXPECT_EQ(StoreRecord(e), expect);
    CEventEx back;
    LoadRecord(back, expect, nullptr);
    EXPECT_EQ(back, e);

    CEffect fx;
    // A fresh effect has type -1. Its record is nothing but this one DWORD.
    EXPECT_EQ(fx.m_nType, -1);
    fx.m_nType = 24;
    std::vector<uint8_t> fxBytes;
    PutDword(fxBytes, 24);
    EXPECT_EQ(StoreRecord(fx), fxBytes);
}

TEST(EventRecords, ActionNames)
{
    // The position in the table is the stored action number, as with Move at 2 and SetImage at 3,
    // so reordering the names would change the meaning of existing records. Numbers just outside
    // the table, 8 and -1, give an empty string.
    const char* expect[] = {"Show", "Hide", "Move", "SetImage", "Javascript", "Play", "Pause", "Stop"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(GetEventActionName(i), expect[i]);
    EXPECT_EQ(GetEventActionName(8), "");
    EXPECT_EQ(GetEventActionName(-1), "");
}

TEST(EventRecords, ClassesAreCreatableByName)
{
    for (const char* name : {"CWebBase", "CEventEx", "CEffect"}) {
        SCOPED_TRACE(name);
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr);
        // MFC archives write the schema number beside the class name, so these numbers are part of
        // the file format: 0 for the base object, 1 for events and effects.
        EXPECT_EQ(cls->m_wSchema, std::string(name) == "CWebBase" ? 0u : 1u);
    }
}
