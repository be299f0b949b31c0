// The Page Properties sheet: what OK writes back, what Cancel leaves, and
// the rules of its pages.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/numberedit.h"
#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "controls/historycombobox.h"
#include "controls/screenfonts.h"
#include "dialogs_env.h"
#include "modeldlg/pagepropertiessheet.h"
#include "platform/syscolors.h"
#include "testkinds.h"

using dialogs_test::Click;
using dialogs_test::OnNextModal;

namespace {

// Tests the Page Properties sheet in two ways. Two tests run the whole command on a document, with
// the user's input queued through OnNextModal, and check the document afterwards. The others work
// on a bare sheet in a fixed order: ReadSettings, InitPages, changes to the controls, accept, then
// WriteSettings into a CPageSettings. Find looks a control up within one named page; a missing
// page or control fails the test but still returns null, so callers that go on to use the pointer
// depend on it being there.
template <class T>
T* Find(QWidget* root, const char* page, const char* id)
{
    QWidget* pageWidget = root->findChild<QWidget*>(QLatin1String(page));
    EXPECT_NE(pageWidget, nullptr) << page;
    T* control = pageWidget ? pageWidget->findChild<T*>(QLatin1String(id)) : nullptr;
    EXPECT_NE(control, nullptr) << page << " " << id;
    return control;
}

} // namespace

TEST(PageProperties, OkWritesBackRecoloursAndTakesASnapshot)
{
    CVeltranoDoc doc;
    auto* inherits = AddNamed(doc, new TestBox, "Inherits");
    auto* own = AddNamed(doc, new TestBox, "Own");
    own->SetInheritBackColor(FALSE);
    // Drops colours recorded during the setup, so that what is left at the end came from OK.
    inherits->colors.clear();
    own->colors.clear();
    CPageSettings settings = doc.GetSettings();
    settings.m_strDescription = "line one\r\nline two";
    doc.SetSettings(settings);
    // The description set above must not count as a change, or the IsModified check at the end
    // would prove nothing.
    doc.SetModifiedFlag(FALSE);
    doc.TakeSnapshot();
    // Counted after the first snapshot, so that OK can be shown to add exactly one more.
    const int snapshots = doc.GetUndoCount();

    // Fills in controls on three pages, to show that a single OK gathers them all.
    OnNextModal([](QWidget* sheet) {
        Find<QLineEdit>(sheet, "id_111", "id_108")->setText(QStringLiteral("My Page"));
        Find<CNumberEdit>(sheet, "id_111", "id_130")->setValue(1024);
        Find<QComboBox>(sheet, "id_111", "id_341")->setEditText(QStringLiteral("php"));
        Find<QCheckBox>(sheet, "id_111", "id_363")->setChecked(true);
        Find<CColorComboBox>(sheet, "id_112", "id_148")->SetColor(RGB(0, 0, 128));
        Find<QLineEdit>(sheet, "id_149", "id_232")->setText(QStringLiteral("Ann"));
        Click(sheet, "id_1");
    });
    ASSERT_TRUE(RunPagePropertiesSheet(doc, nullptr));

    const CPageSettings& now = doc.GetSettings();
    EXPECT_EQ(now.m_strTitle, "My Page");
    EXPECT_EQ(now.m_nPageWidth, 1024);
    // The height was not touched, so it keeps the default of 600 although the width changed.
    EXPECT_EQ(now.m_nPageHeight, 600);
    EXPECT_EQ(now.m_strPageExtension, "php");
    EXPECT_TRUE(now.m_bCenter);
    EXPECT_EQ(now.m_crBackground, RGB(0, 0, 128));
    EXPECT_EQ(now.m_strAuthor, "Ann");
    // Untouched multi-line text keeps its Windows line ends.
    EXPECT_EQ(now.m_strDescription, "line one\r\nline two");
    // Exactly one entry: the box that inherits the page colour is told once, while the box that
    // opted out is not told at all.
    EXPECT_EQ(inherits->colors, std::vector<COLORREF>{RGB(0, 0, 128)});
    EXPECT_TRUE(own->colors.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), snapshots + 1);
    EXPECT_TRUE(doc.CanUndo());
}

TEST(PageProperties, CancelChangesNothing)
{
    CVeltranoDoc doc;
    doc.TakeSnapshot();
    // A copy, not a reference, so that the comparison below is with the state before the dialog
    // ran.
    const CPageSettings before = doc.GetSettings();
    OnNextModal([](QWidget* sheet) {
        Find<QLineEdit>(sheet, "id_111", "id_108")->setText(QStringLiteral("Changed"));
        Click(sheet, "id_2");
    });
    EXPECT_FALSE(RunPagePropertiesSheet(doc, nullptr));
    EXPECT_TRUE(doc.GetSettings() == before);
    EXPECT_FALSE(doc.IsModified());
    // Still just the snapshot taken at the top; Cancel adds none.
    EXPECT_EQ(doc.GetUndoCount(), 1);
}

TEST(PageProperties, FontSizeOutsideTheListIsKept)
{
    CPageSettings settings;
    // The list has no 13, so the combo shows no selection, and writing back must not turn that
    // into some listed size.
    settings.m_nDefaultFontSize = 13;
    CPagePropertiesSheet sheet;
    sheet.ReadSettings(settings);
    sheet.InitPages();
    auto* size = Find<QComboBox>(&sheet, "id_111", "id_123");
    EXPECT_EQ(size->count(), 18);
    EXPECT_EQ(size->currentIndex(), -1);
    sheet.accept();
    CPageSettings out = settings;
    sheet.WriteSettings(out);
    EXPECT_EQ(out.m_nDefaultFontSize, 13);

    size->setCurrentIndex(size->findText(QStringLiteral("36")));
    // Setting the index in code does not send activated, so it is sent by hand to stand for a
    // user's choice.
    emit size->activated(size->currentIndex());
    sheet.WriteSettings(out);
    EXPECT_EQ(out.m_nDefaultFontSize, 36);
}

TEST(PageProperties, DefaultFontIsThePagesNameWhetherInstalledOrNot)
{
    // A machine with only the stand-ins of the web faces.
    OverrideScreenFonts(std::vector<ScreenFont>{{"Liberation Sans", true, false}, {"DejaVu Serif", true, false}});
    // Each row is one run: the face in the settings, what the user types over it, and the face
    // expected after OK.
    struct Case
    {
        const char* stored;
        const char* typed;      // null: OK without a change
        const char* written;
    };
    const Case cases[] = {
        {"Arial", nullptr, "Arial"},                 // a web face, not installed
        {"Old Face", nullptr, "Old Face"},           // neither listed nor installed
        {"Arial", "Tahoma", "Tahoma"},               // typed
        {"Arial", "  Foo Sans ", "Foo Sans"},        // typed, blanks trimmed
    };
    for (const Case& c : cases) {
        // Names the stored face in a failure message, as all rows share the same checks.
        SCOPED_TRACE(c.stored);
        CPageSettings settings;
        settings.m_strDefaultFont = c.stored;
        CPagePropertiesSheet sheet;
        sheet.ReadSettings(settings);
        sheet.InitPages();
        auto* face = Find<CFontComboBox>(&sheet, "id_111", "id_122");
        // Stops here on a missing control, since the lines below use the pointer.
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->currentText(), QString::fromLatin1(c.stored)) << "the stored face is shown";
        // findText gives -1 for a missing entry, so 0 or more means that it is listed.
        EXPECT_GE(face->findText(QStringLiteral("Verdana")), 0) << "the web faces are offered";
        EXPECT_GE(face->findText(QStringLiteral("Liberation Sans")), 0) << "next to the installed families";
        if (c.typed)
            face->setEditText(QString::fromLatin1(c.typed));
        sheet.accept();
        CPageSettings out = settings;
        sheet.WriteSettings(out);
        EXPECT_EQ(out.m_strDefaultFont, c.written);
    }
    OverrideScreenFonts(std::nullopt);
}

TEST(PageProperties, ForeverTogglesTheLoop)
{
    CPageSettings settings;
    // A count of -1 stands for endless play; it shows as the ticked box with the count field
    // disabled.
    settings.m_nSoundLoop = -1;
    CPagePropertiesSheet sheet;
    sheet.ReadSettings(settings);
    sheet.InitPages();
    auto* foreverBox = Find<QCheckBox>(&sheet, "id_112", "id_347");
    auto* loop = Find<CNumberEdit>(&sheet, "id_112", "id_1588");
    EXPECT_TRUE(foreverBox->isChecked());
    EXPECT_FALSE(loop->isEnabled());

    foreverBox->click();   // unchecking starts at one play, not the old count
    EXPECT_TRUE(loop->isEnabled());
    EXPECT_EQ(loop->value(), 1);
    loop->setValue(5);
    sheet.accept();
    sheet.WriteSettings(settings);
    EXPECT_EQ(settings.m_nSoundLoop, 5);

    // Ticking the box again overrides the 5 just written, and -1 is stored once more.
    foreverBox->click();
    EXPECT_FALSE(loop->isEnabled());
    sheet.accept();
    sheet.WriteSettings(settings);
    EXPECT_EQ(settings.m_nSoundLoop, -1);
}

TEST(PageProperties, TransitionDurationsFollowTheEffect)
{
    CPageSettings settings;
    // Effect and duration are stored per event; slot 0 belongs to the event shown first.
    settings.m_nTransition[0] = 3;
    settings.m_nTransitionDuration[0] = 4;
    CPagePropertiesSheet sheet;
    sheet.ReadSettings(settings);
    sheet.InitPages();
    auto* event = Find<QComboBox>(&sheet, "id_253", "id_391");
    auto* effect = Find<QListWidget>(&sheet, "id_253", "id_392");
    auto* duration = Find<CNumberEdit>(&sheet, "id_253", "id_393");
    EXPECT_EQ(effect->count(), 26);
    EXPECT_EQ(effect->currentRow(), 3);
    EXPECT_EQ(duration->value(), 4);

    // From here on the list and the duration edit slot 3, and slot 0 must keep its 3 and 4.
    event->setCurrentIndex(3);   // Site Exit: no effect, 0 seconds
    EXPECT_EQ(effect->currentRow(), 0);
    effect->setCurrentRow(1);    // Blend with a duration of 0 becomes 1 second
    EXPECT_EQ(duration->value(), 1);
    duration->setValue(7);
    effect->setCurrentRow(0);    // No effect: 0 seconds
    EXPECT_EQ(duration->value(), 0);
    effect->setCurrentRow(25);
    // Set after the effect, because choosing an effect can change the duration, as the steps above
    // show.
    duration->setValue(9);

    sheet.accept();
    sheet.WriteSettings(settings);
    // Row 25 is the last of the 26 entries, so this also covers the upper end of the list.
    EXPECT_EQ(settings.m_nTransition[3], 25);
    EXPECT_EQ(settings.m_nTransitionDuration[3], 9);
    EXPECT_EQ(settings.m_nTransition[0], 3);
    EXPECT_EQ(settings.m_nTransitionDuration[0], 4);
}

TEST(PageProperties, RestoreDefaultsGivesTheSystemScrollbarColours)
{
    CPageSettings settings;
    // Gives every slot the same odd colour, so that one the button misses would stand out.
    for (COLORREF& c : settings.m_crScrollbar)
        c = RGB(1, 2, 3);
    CPagePropertiesSheet sheet;
    sheet.ReadSettings(settings);
    sheet.InitPages();
    Click(&sheet, "id_1221");
    EXPECT_EQ(Find<CColorComboBox>(&sheet, "id_209", "id_317")->GetColor(), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(Find<CColorComboBox>(&sheet, "id_209", "id_315")->GetColor(), GetSysColor(COLOR_BTNTEXT));
    // The preview follows the button at once, before accept.
    EXPECT_EQ(sheet.m_page4.Preview()->GetColor(CScrollbarPreview::DarkShadow), GetSysColor(COLOR_3DDKSHADOW));
    sheet.accept();
    sheet.WriteSettings(settings);
    EXPECT_EQ(settings.m_crScrollbar[CScrollbarPreview::Highlight], GetSysColor(COLOR_BTNHIGHLIGHT));
    // The Light3D part takes the button face colour.
    EXPECT_EQ(settings.m_crScrollbar[CScrollbarPreview::Light3D], GetSysColor(COLOR_BTNFACE));
}

TEST(PageProperties, TypedCharacterSetIsOfferedNextTime)
{
    {
        // The inner block destroys this sheet before the next one is made, so the typed name has
        // to be kept outside the sheet.
        CPagePropertiesSheet sheet;
        sheet.ReadSettings(CPageSettings());
        sheet.InitPages();
        auto* charset = Find<CHistoryComboBox>(&sheet, "id_111", "id_124");
        EXPECT_GE(charset->findText(QStringLiteral("UTF-8")), 0);
        charset->setEditText(QStringLiteral("windows-1250"));
        sheet.accept();
    }
    // Starts from default settings, and WriteSettings was not called, so the name can come only
    // from the history that accept stored.
    CPagePropertiesSheet again;
    again.ReadSettings(CPageSettings());
    again.InitPages();
    EXPECT_GE(Find<CHistoryComboBox>(&again, "id_111", "id_124")->findText(QStringLiteral("windows-1250")), 0);
}
