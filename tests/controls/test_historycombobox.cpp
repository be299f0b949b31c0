/*
 * Checks a combo box that remembers entries by storing them in the application profile.
 * LoadHistory ties a combo to a section and reads its numbered values, AddToHistory trims, splits,
 * refuses or adds a text and writes the result through, and ClearHistory empties both sides. The
 * tests compare the list in the combo with the values read directly from the profile, so a change
 * that updates just one of them fails. All tests share one section, which the fixture deletes
 * before and after each of them.
 */
#include <gtest/gtest.h>

#include "controls/historycombobox.h"
#include "platform/profile.h"

namespace {

class HistoryComboBox : public testing::Test
{
protected:
    // Profile values outlive a combo, so entries left by an earlier run would be loaded and shift
    // every index expected below.
    void SetUp() override { AppProfile().DeleteSection(kName); }
    void TearDown() override { AppProfile().DeleteSection(kName); }

    // Reads one value past the combo. The "<missing>" default tells an absent value from one
    // stored as empty text.
    static CString Stored(int i) { return AppProfile().GetProfileString(kName, CString::Formatted("Test_History%d", i), "<missing>"); }

    // The same text is written out in the key format above and in some tests, because each key is
    // the section name followed by the index. They have to change together.
    static constexpr const char* kName = "Test_History";
};

TEST_F(HistoryComboBox, RefusesTextThatIsNotWorthRemembering)
{
    // Covers text that is empty after trimming, a bare scheme with or without blanks, relative
    // paths with dot parts, and a data part with no text before the bar.
    const char* refused[] = {"", "   ", "http://", " http:// ", "./page.html", "../a/./b.html", "|only data"};
    CHistoryComboBox combo;
    combo.LoadHistory(kName);
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(combo.AddToHistory(text), -1);
    }
    combo.setEditText("http://");
    // Without an argument the text comes from the edit field, and the same refusal applies.
    EXPECT_EQ(combo.AddToHistory(), -1);
    EXPECT_EQ(combo.count(), 0);
    // Refused text must not reach the profile either, or it would come back at the next load.
    EXPECT_TRUE(AppProfile().EnumValues(kName).empty());
}

TEST_F(HistoryComboBox, AddsTrimmedTextWithItsDataPart)
{
    struct Case
    {
        const char* given;
        const char* text;
        const char* data;
        const char* stored;
    };
    // The split is at the first bar only, so "x|y|z" has the text "x" and the data "y|z".
    const Case cases[] = {
        {"  http://a.example/  ", "http://a.example/", "", "http://a.example/|"},
        {"photo.gif|/home/u/pics/photo.gif", "photo.gif", "/home/u/pics/photo.gif", "photo.gif|/home/u/pics/photo.gif"},
        {"x|y|z", "x", "y|z", "x|y|z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // The cases share one section. Without this the second case would load the first one's
        // entry and be added at index 1 instead of 0.
        AppProfile().DeleteSection(kName);
        CHistoryComboBox combo;
        combo.LoadHistory(kName);
        ASSERT_EQ(combo.AddToHistory(c.given), 0);
        EXPECT_EQ(combo.GetEntryText(0), c.text);
        EXPECT_EQ(combo.GetEntryData(0), c.data);
        EXPECT_EQ(Stored(0), c.stored);
    }
}

TEST_F(HistoryComboBox, CurrentTextIsAddedWithAnEmptyDataPart)
{
    CHistoryComboBox combo;
    combo.LoadHistory(kName);
    combo.setEditText(" http://b.example/page.html ");
    EXPECT_EQ(combo.AddToHistory(), 0);
    // The bar is stored even when there is no data after it.
    EXPECT_EQ(Stored(0), "http://b.example/page.html|");
    EXPECT_EQ(combo.currentText(), " http://b.example/page.html ") << "adding leaves the field alone";
}

TEST_F(HistoryComboBox, EntryThatDiffersOnlyInCaseIsFoundNotAdded)
{
    CHistoryComboBox combo;
    combo.LoadHistory(kName);
    combo.AddToHistory("http://a.example/");
    combo.AddToHistory("http://b.example/");
    // Gives the index of the entry already there, found by its text part alone; the data after the
    // bar takes no part in the search.
    EXPECT_EQ(combo.AddToHistory("HTTP://A.Example/|new data"), 0);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.GetEntryText(0), "http://a.example/") << "the entry keeps its spelling and place";
    // The stored value joins the old spelling with the new data, so finding an entry still
    // rewrites it when data parts are on.
    EXPECT_EQ(Stored(0), "http://a.example/|new data");
}

TEST_F(HistoryComboBox, WithoutDataPartAFoundEntryIsLeftAlone)
{
    CHistoryComboBox combo;
    // Set before loading, so that both reading and adding work without data parts.
    combo.SetDataPart(false);
    combo.LoadHistory(kName);
    EXPECT_EQ(combo.AddToHistory("a.html|ignored"), 0);
    EXPECT_EQ(Stored(0), "a.html");
    // Changes the value behind the combo's back. If the next call wrote anything, this text would
    // be overwritten.
    AppProfile().WriteProfileString(kName, "Test_History0", "changed elsewhere");
    EXPECT_EQ(combo.AddToHistory("A.HTML"), 0);
    EXPECT_EQ(Stored(0), "changed elsewhere") << "a found entry writes nothing";
}

TEST_F(HistoryComboBox, SeventeenthEntryDropsTheOldest)
{
    CHistoryComboBox combo;
    combo.LoadHistory(kName);
    // The first sixteen take indexes 0 to 15. The seventeenth pushes out site1 and the rest move
    // up one, so index i ends with site i + 2.
    for (int i = 1; i <= 17; ++i)
        combo.AddToHistory(CString::Formatted("http://site%d.example/", i));
    ASSERT_EQ(combo.count(), CHistoryComboBox::kMaxEntries);
    EXPECT_EQ(combo.GetEntryText(0), "http://site2.example/");
    EXPECT_EQ(combo.GetEntryText(15), "http://site17.example/");
    // The stored values have to move up along with the list, not just the new one be written.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Stored(i), CString::Formatted("http://site%d.example/|", i + 2)) << i;
    EXPECT_EQ(Stored(16), "<missing>");
}

TEST_F(HistoryComboBox, HistoryCarriesOverToTheNextInstance)
{
    {
        // The inner block ends this combo's life before the next one loads, so only the profile
        // can carry the entries over.
        CHistoryComboBox first;
        first.LoadHistory(kName);
        first.AddToHistory("index.html|/srv/site/index.html");
        first.AddToHistory("http://c.example/");
    }
    // An entry written by hand without a data part reads with an empty one.
    AppProfile().WriteProfileString(kName, "Test_History2", "plain");
    // Index 3 is left absent, so the value at index 4 is never reached and three entries are
    // loaded.
    AppProfile().WriteProfileString(kName, "Test_History4", "after a gap");

    CHistoryComboBox second;
    second.LoadHistory(kName);
    ASSERT_EQ(second.count(), 3) << "loading stops at the first missing value";
    EXPECT_EQ(second.GetEntryText(0), "index.html");
    EXPECT_EQ(second.GetEntryData(0), "/srv/site/index.html");
    EXPECT_EQ(second.GetEntryText(1), "http://c.example/");
    EXPECT_EQ(second.GetEntryText(2), "plain");
    // An entry without a bar still counts as having data, which is just empty.
    EXPECT_TRUE(second.HasEntryData(2));
    EXPECT_EQ(second.GetEntryData(2), "");
    EXPECT_EQ(second.currentText(), "") << "loading does not fill the field";
}

TEST_F(HistoryComboBox, MissingHistoryLoadsEmpty)
{
    CHistoryComboBox combo;
    combo.LoadHistory(kName);
    EXPECT_EQ(combo.count(), 0);
    // The name is kept even when nothing was stored under it.
    EXPECT_EQ(combo.GetHistoryName(), kName);
}

TEST_F(HistoryComboBox, ClearHistoryRemovesStoredValuesAndTheList)
{
    CHistoryComboBox combo;
    combo.LoadHistory(kName);
    combo.AddToHistory("one.html");
    combo.AddToHistory("two.html");
    combo.setEditText("typed");
    combo.ClearHistory();
    EXPECT_EQ(combo.count(), 0);
    // Typed text that was never added is cleared as well.
    EXPECT_EQ(combo.currentText(), "");
    EXPECT_TRUE(AppProfile().EnumValues(kName).empty());

    // A second combo proves the entries are gone from the profile and not only from the first
    // list.
    CHistoryComboBox again;
    again.LoadHistory(kName);
    EXPECT_EQ(again.count(), 0);
}

TEST_F(HistoryComboBox, LongEntriesSurviveTheRoundTrip)
{
    // 19 characters of address and 400 of filler make 419, far longer than the other entries here.
    const CString longUrl = "http://example.com/" + CString('a', 400);
    {
        CHistoryComboBox combo;
        combo.LoadHistory(kName);
        combo.AddToHistory(longUrl);
        // A second entry after the long one shows that reading goes on correctly past it.
        combo.AddToHistory("next.html");
    }
    CHistoryComboBox combo;
    combo.LoadHistory(kName);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.GetEntryText(0), longUrl);
}

} // namespace
