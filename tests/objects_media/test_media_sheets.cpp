// The media sheets: what they show, what OK hands back, and the insert step
// of the ActiveX control.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "canvas/objectfactory.h"
#include "canvasdlg/insertactivexdlg.h"
#include "objects/media/webactivex.h"
#include "shell/shellui.h"
#include "controls/namevaluedlg.h"
#include "objects/media/mediadlgs.h"
#include "objects/media/webactivexdlg.h"

namespace {

// The sheet is filled, edited as a user would and read back without being shown. The add step runs
// through OnAdd with its dialog replaced, so the parameter list is used the way its button uses
// it.
TEST(MediaSheets, ActiveXSheetEditsClassIdAndParameters)
{
    CWebActiveXDlg dlg;
    CMapStringToString p;
    p.SetAt("Volume", "50");
    p.SetAt("URL", "a|b.mp3");
    dlg.SetValues("ABC", p);
    EXPECT_EQ(dlg.ClassIdEdit()->text(), "ABC");
    // The blanks and braces must be gone from what the sheet hands back: " {0000-11} " becomes
    // "0000-11".
    dlg.ClassIdEdit()->setText(" {0000-11} ");
    // This takes the place of the modal dialog, which would wait for a user. It fills in the
    // dialog's members and returns Accepted, as OK would.
    dlg.ParameterList()->runDialog = [](CAddHiddenFieldDlg& add) {
        add.m_name = "Mute";
        add.m_value = "True";
        return int(QDialog::Accepted);
    };
    dlg.ParameterList()->OnAdd();
    EXPECT_EQ(dlg.GetClassId(), "0000-11");
    const CMapStringToString back = dlg.GetParameters();
    // The two stored parameters and the added one: 2 + 1 = 3.
    EXPECT_EQ(back.GetCount(), 3);
    CString value;
    EXPECT_TRUE(back.Lookup("URL", value));
    // The bar belongs to the value and must not be taken as a separator between name and value.
    EXPECT_EQ(value, "a|b.mp3");
    EXPECT_TRUE(back.Lookup("Mute", value));
    EXPECT_EQ(value, "True");
}

TEST(MediaSheets, SheetsHandBackWhatTheyShow)
{
    // Stored texts come back byte for byte: entries that differ from the
    // list's only in case or length stay as stored, and the file name keeps
    // its Windows-1252 letters (0x96 dash, 0x80 euro).
    CWebFlashDlg flash;
    CWebFlash::Values fv;
    fv.movie = "Caf\xE9 \x96 Live \x80.swf";
    fv.quality = "auto";
    fv.scale = "Custom";
    fv.windowMode = "window";
    flash.SetValues(fv);
    // Decoding as Latin-1 would turn 0x96 and 0x80 into control characters instead of the dash and
    // the euro sign.
    EXPECT_EQ(flash.FileEdit()->text(), QString::fromUtf8("Caf\u00e9 \u2013 Live \u20ac.swf"));
    EXPECT_EQ(flash.GetValues(), fv);
    fv.windowMode = "Opaque";
    flash.SetValues(fv);
    EXPECT_EQ(flash.GetValues().windowMode, "Opaque");
    EXPECT_EQ(flash.GetValues().play, 1);

    CWebQuickTimeDlg qt;
    CWebQuickTime::Values qv;
    qv.hidden = 1;
    qv.volume = 300;   // beyond the arrows' 0 to 256, kept as stored
    qv.file = "Caf\xE9 \x96 Live \x80.mov";
    qt.SetValues(qv);
    EXPECT_EQ(qt.GetValues(), qv);
    EXPECT_FALSE(qt.m_controller->isEnabled());
    // The click clears the box that SetValues ticked. It must bring the controller back to life
    // and leave the out-of-range volume alone.
    qt.m_hidden->click();
    EXPECT_TRUE(qt.m_controller->isEnabled());
    EXPECT_EQ(qt.GetValues().volume, 300);

    CWebRealPlayerDlg real;
    CWebRealPlayer::Values rv;
    rv.controls = "MyPanel";
    real.SetValues(rv);
    EXPECT_EQ(real.GetValues(), [&] {
        CWebRealPlayer::Values e = rv;
        return e;
    }());
    // A stored text the list does not know must not push out the list's own first entry.
    EXPECT_EQ(real.m_controls->itemText(0), "All");

    CWebPluginDlg plugin;
    CWebPlugin::Values pv;
    pv.parameters.Add("a|1");
    pv.parameters.Add("b|2");
    pv.loop = 1;
    plugin.SetValues(pv);
    const CWebPlugin::Values pb = plugin.GetValues();
    ASSERT_EQ(pb.parameters.GetSize(), 2);
    EXPECT_EQ(pb.parameters[1], "b|2");
    EXPECT_EQ(pb.loop, 1);

    CWebWinMediaDlg wm;
    CWebWinMedia::Values wv;
    wv.hidden = 1;
    wm.SetValues(wv);
    EXPECT_EQ(wm.GetValues(), wv);
}

// Answers the Insert ActiveX Control dialog with a class id, or cancels it.
class InsertAnswer : public CShellUi
{
public:
    explicit InsertAnswer(const char* id) : m_id(id) {}
    int Exec(QDialog* dialog) override
    {
        if (!m_id)
            return QDialog::Rejected;
        // The cast is unchecked, so this answer fits only a step that opens the insert dialog.
        static_cast<CInsertActiveXDlg*>(dialog)->m_strClassId = m_id;
        return QDialog::Accepted;
    }

private:
    const char* m_id;
};

TEST(MediaSheets, ActiveXInsertStepTakesTheClassIdOrCancels)
{
    const ObjectKind* kind = objectfactory::Find(5015);
    ASSERT_NE(kind, nullptr);
    ASSERT_NE(kind->finish, nullptr);
    // The object stands alone on the stack, so the finish step has to work without a document.
    CWebActiveX ax(CRect(0, 0, 10, 10));
    InsertAnswer cancel(nullptr);
    SetShellUi(&cancel);
    EXPECT_FALSE(kind->finish(&ax, nullptr));
    InsertAnswer ok("{6BF52A52-394A-11D3-B153-00C04F79FAA6}");
    SetShellUi(&ok);
    EXPECT_TRUE(kind->finish(&ax, nullptr));
    // The answers are local objects, so the pointer to them is taken back before they go out of
    // scope.
    SetShellUi(nullptr);
    EXPECT_EQ(ax.GetClassId(), "6BF52A52-394A-11D3-B153-00C04F79FAA6");
}

TEST(MediaSheets, EveryInsertCommandIsRegistered)
{
    for (int id : {5015, 5017, 5018, 5019, 5020, 5037, 5039})
        EXPECT_NE(objectfactory::Find(id), nullptr) << id;
}

} // namespace
