// The main frame as a user meets it: F5 and F6, preview when the desktop
// cannot start a browser, the image effects in the menu, what a failed open
// says, the start-up dialog's place, and settings the dialogs keep.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "program_env.h"
#include "shell/appsettings.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"
#include "shell/startupdlg.h"

using namespace program_test;

namespace {

class Shell : public ProgramTest
{
};

// A desktop opener of our own on PATH for the test's lifetime: it records
// its argument and exits with the given code.
class FakeOpener
{
public:
    // m_dir is declared before m_previous and is built first, so the folder exists by the time the
    // script is written into it.
    explicit FakeOpener(int exitCode) : m_previous(qgetenv("PATH"))
    {
        const QString script = m_dir.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // %1 becomes the record file and %2 the exit code, so FakeOpener(3) ends its script with
        // "exit 3". The shell's printf '%s' adds no newline, which lets a test compare the end of
        // the recorded argument exactly.
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                       .arg(Record())
                       .arg(exitCode)
                       .toUtf8());
        file.close();
        // A PATH lookup passes over files without the execute bit. The file is closed first
        // because Linux refuses to run a script that is still open for writing.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Our folder goes in front so that its xdg-open is found first; the old entries stay
        // behind it for other programs.
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ":" + m_previous);
    }
    // The body runs before m_dir is destroyed, so PATH is restored before the folder it named is
    // deleted.
    ~FakeOpener() { qputenv("PATH", m_previous); }
    QString Record() const { return m_dir.filePath(QStringLiteral("opened.txt")); }
    // Returns a null string when the record file does not exist, so an empty result is how a test
    // sees that the script was not run.
    QString Opened() const
    {
        QFile file(Record());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

TEST_F(Shell, F5PreviewsInTheDefaultBrowser)
{
    FakeOpener opener(0);
    // Shortcuts fire only in the active window, so the key has to wait for activation.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_F5);
    Settle();
    EXPECT_TRUE(opener.Opened().endsWith(QStringLiteral("/preview.html"))) << opener.Opened().toStdString();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join("\n").toStdString();
}

TEST_F(Shell, PreviewThatNoBrowserTakesSaysSoAndOffersTheBrowserList)
{
    FakeOpener opener(3);
    // Running both answers lets the one comparison below check both directions: the dialog is
    // there after Yes and absent after No.
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        ui.messages.clear();
        ui.dialogs.clear();
        ui.messageAnswer = answer;
        ASSERT_TRUE(frame->Router()->Execute(cmd::PreviewDefault));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("default browser could not be started")))
            << ui.messages[0].toStdString();
        // messageButtons is not cleared between rounds, so back() picks the buttons of the latest
        // message.
        EXPECT_TRUE(ui.messageButtons.back().testFlag(QMessageBox::Yes));
        EXPECT_EQ(ui.dialogs.contains(QStringLiteral("id_346")), answer == QMessageBox::Yes)
            << "Yes opens the Edit Browser List dialog";
    }
    EXPECT_FALSE(opener.Opened().isEmpty()) << "the desktop's opener was asked";
}

TEST_F(Shell, F6MovesTheFocusBetweenPanesAndKeepsThePage)
{
    // With this page open beside the fixture's own, an F6 that switched pages instead of panes
    // would show up as a changed ActivePageFrame.
    ASSERT_TRUE(frame->Router()->Execute(cmd::NewBlankPage));
    CChildFrame* page = frame->ActivePageFrame();
    auto* panel = new QWidget;
    // A plain QWidget takes no focus by itself, so this field is the panel's only focus stop and
    // the checks can name it exactly.
    auto* field = new QLineEdit(panel);
    field->setObjectName(QStringLiteral("layerField"));
    frame->SetLayerManagerWidget(panel);
    frame->LayerManagerBar()->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // The fixture's view pointer predates the new page, so it is pointed at the page that is
    // active now.
    view = dynamic_cast<CVeltranoView*>(frame->GetActivePageView());
    view->setFocus();
    Settle();
    ASSERT_TRUE(view->hasFocus());

    QTest::keyClick(frame, Qt::Key_F6);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(frame->ActivePageFrame(), page);
    QTest::keyClick(frame, Qt::Key_F6);
    Settle();
    EXPECT_TRUE(view->hasFocus());
    QTest::keyClick(frame, Qt::Key_F6, Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(frame->ActivePageFrame(), page);
}

TEST_F(Shell, ImageToolsSitUnderFormatInTheBarsOrder)
{
    QMenu* format = nullptr;
    for (QAction* top : frame->menuBar()->actions()) {
        EXPECT_NE(top->text(), QStringLiteral("&Image")) << "no top-level Image menu";
        if (top->text() == QStringLiteral("F&ormat"))
            format = top->menu();
    }
    ASSERT_NE(format, nullptr);
    QMenu* tools = nullptr;
    for (QAction* item : format->actions())
        if (item->menu() && item->text() == QStringLiteral("Image Tools"))
            tools = item->menu();
    ASSERT_NE(tools, nullptr);
    // Turns actions into command ids with 0 for a separator, so comparing with order checks the
    // grouping as well as the sequence.
    auto ids = [this](const QList<QAction*>& actions) {
        std::vector<int> list;
        for (QAction* a : actions)
            list.push_back(a->isSeparator() ? 0 : frame->Router()->IdOf(a));
        return list;
    };
    const std::vector<int> order = {cmd::FlipHorizontal, cmd::FlipVertical, 0,
                                    cmd::MoreContrast,   cmd::LessContrast, cmd::MoreBrightness,
                                    cmd::LessBrightness, 0,                 cmd::Resample};
    EXPECT_EQ(ids(tools->actions()), order);
    QToolBar* bar = frame->ToolBar(cmd::BarImage);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ids(bar->actions()), order);
    EXPECT_EQ(frame->Router()->Action(cmd::MoreContrast)->text(), QStringLiteral("&More Contrast"));
}

TEST_F(Shell, AFileThatDoesNotOpenIsNamedOnceInAUsersWords)
{
    QTemporaryDir dir;
    const QString notPage = dir.filePath(QStringLiteral("notes.wzq"));
    {
        QFile f(notPage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("These are notes, not a page.\n");
    }
    // A saved page whose compound file's allocation table points outside the file.
    const QString damaged = dir.filePath(QStringLiteral("damaged.wzq"));
    // Starts from a valid saved page, so the four bytes patched below are all that is wrong with
    // it.
    ASSERT_TRUE(Doc()->SaveToFile(paths::FromDiskPath(damaged)));
    {
        QFile f(damaged);
        // ReadWrite keeps the contents; in Qt, WriteOnly alone would truncate the saved page to
        // nothing.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(76);   // the first allocation-table sector
        // Read as a little-endian number this is 0x0FFFFFF0, sector 268435440, far past the end of
        // so small a file.
        f.write(QByteArray("\xF0\xFF\xFF\x0F", 4));
    }
    const struct
    {
        QString path;
        QString message;
    } cases[] = {
        {notPage, QStringLiteral("\"notes.wzq\" is not a Veltrano page.")},
        {damaged, QStringLiteral("\"damaged.wzq\" is damaged and cannot be opened.")},
        {dir.filePath(QStringLiteral("gone.wzq")), QStringLiteral("\"gone.wzq\" could not be found.")},
    };
    const size_t pages = frame->PageFrames().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ui.messages.clear();
        EXPECT_EQ(app.OpenDocumentFile(c.path), nullptr);
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0], c.message);
        EXPECT_FALSE(ui.messages[0].contains(dir.path())) << "the name, not the path";
    }
    EXPECT_EQ(frame->PageFrames().size(), pages);
}

TEST_F(Shell, StartupDialogCentresOnTheWindowAsItIsShown)
{
    frame->showNormal();
    frame->setGeometry(20, 20, 500, 360);
    Settle();
    QPoint dialogCentre, frameCentre;
    ui.onDialog = [&](QDialog* dialog) {
        // Other dialogs are turned down unseen. The int casts give every return the same type,
        // which the lambda's deduced return type requires.
        if (!qobject_cast<CStartupDlg*>(dialog))
            return int(QDialog::Rejected);
        dialog->show();
        Settle();
        // The window grows after the dialog opened, as maximising does.
        frame->setGeometry(0, 0, 1000, 700);
        Settle();
        // Both centres are taken while the dialog is still visible, after the window has grown.
        dialogCentre = dialog->frameGeometry().center();
        frameCentre = frame->frameGeometry().center();
        dialog->hide();
        return int(QDialog::Rejected);
    };
    app.OnNewPage();
    // Without this check a dialog that did not appear would leave both points at (0,0), and the
    // distance test would pass.
    ASSERT_TRUE(ui.dialogs.contains(QStringLiteral("id_226")));
    // The frame's own rectangle moves its centre from (269,199) to (499,349), 380 by this measure,
    // so a dialog left in its first place fails clearly. The allowance of 2 covers one pixel of
    // integer rounding on each axis.
    EXPECT_LE((dialogCentre - frameCentre).manhattanLength(), 2)
        << dialogCentre.x() << "," << dialogCentre.y() << " vs " << frameCentre.x() << "," << frameCentre.y();
}

TEST_F(Shell, SettingsDialogsKeepStoredValuesTheUserDidNotChange)
{
    ProfileStore& store = AppProfile();
    store.WriteProfileInt(kSettingsSection, "HorzSpace", 150);
    store.WriteProfileInt(kSettingsSection, "VertSpace", 24);
    store.WriteProfileInt(kSettingsSection, "GuideWidth", 40000);
    store.WriteProfileInt("Publish", "ConnectionTimeout", 5000);
    // The running settings get the same values as the store, so the two agree before the dialogs
    // open.
    app.Settings().m_nHorzSpace = 150;
    app.Settings().m_nGuideWidth = 40000;

    ui.onDialog = [](QDialog* dialog) {   // OK without a change
        dialog->accept();
        return dialog->result();
    };
    ASSERT_TRUE(frame->Router()->Execute(cmd::GuideSettings));
    ASSERT_TRUE(frame->Router()->Execute(cmd::Options));
    // 150 lies above the range of the field's arrows, so a dialog that cut it to fit while loading
    // would write 100 back on OK.
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "HorzSpace", 0), 150);
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "GuideWidth", 0), 40000);
    EXPECT_EQ(store.GetProfileInt("Publish", "ConnectionTimeout", 0), 5000);

    // The arrows still keep to their range: one step down from 150 is 100.
    ui.onDialog = [](QDialog* dialog) {
        auto* spin = dialog->findChild<QSpinBox*>(QStringLiteral("id_27368"));
        // If the spin box is not found the dialog is rejected, the store keeps 150, and the last
        // check fails.
        if (!spin)
            return int(QDialog::Rejected);
        spin->stepDown();
        dialog->accept();
        return dialog->result();
    };
    ASSERT_TRUE(frame->Router()->Execute(cmd::GuideSettings));
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "HorzSpace", 0), 100);
}

} // namespace
