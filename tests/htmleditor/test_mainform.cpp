// The main window driven as a user would: start, open, edit, search, save,
// the question on close and before open or new, the bars, printing.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include "editor_fixture.h"
#include "editoricons.h"
#include "finddialog.h"
#include "optionsform.h"
#include "textfile.h"
#include "translation.h"

using namespace editortest;

namespace {

// Tests on the shared fixture trigger actions or call slots on a real main window, then compare
// the editor text, title, saved bytes, clipboard or printed page with fixed expectations. A modal
// dialog blocks the call that opens it, so a test first registers its reply through Answer,
// ChooseFile or OnModal and only then runs the command. Actions are looked up by object name, so
// renaming one in the form makes the lookup here fail. Where a test needs a second window, to read
// settings back or to begin a case afresh, it calls Start, which changes what m_form points to.
QAction* Item(TfrmHlavni* form, const char* name)
{
    auto* action = form->findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// Builds the full expected window title; a text without a file passes the placeholder "Nový
// dokument" where the file name would stand. The argument is decoded as UTF-8 because the literals
// hold Czech letters.
QString Caption(const char* fileName)
{
    return QString::fromUtf8("Karn HTML Code 1.70 - ") + QString::fromUtf8(fileName);
}

const QString kSaveQuestion = QString::fromUtf8("Soubor byl změněn, chcete jej uložit?");

} // namespace

TEST_F(EditorTest, StartsWithoutSettingsWithDefaultsAndShowsHintsInTheStatusPanel)
{
    EXPECT_EQ(m_form->windowTitle(), Caption("Nový dokument"));
    EXPECT_EQ(m_form->StatusPanel()->text(), QString::fromUtf8("   Vítejte v Karn HTML Codu"));
    EXPECT_TRUE(m_form->statusBar()->isVisible());
    EXPECT_TRUE(m_form->findChild<QToolBar*>("ToolBar1")->isVisible());
    EXPECT_TRUE(Item(m_form.get(), "Informlista")->isChecked());
    EXPECT_TRUE(Item(m_form.get(), "Panelnstroj1")->isChecked());
    EXPECT_TRUE(m_form->WordWrap());
    EXPECT_EQ(m_form->EditorBackground(), QColor(Qt::white));
    EXPECT_EQ(m_form->EditorTextColor(), QColor(Qt::black));
    EXPECT_FALSE(Editor()->document()->isModified());

    // A hovered item's hint replaces the panel's text.
    QStatusTipEvent tip(Item(m_form.get(), "Tisk1")->statusTip());
    // sendEvent delivers the event before it returns, so the panel can be read on the next line
    // without running the event loop.
    QApplication::sendEvent(m_form.get(), &tip);
    EXPECT_EQ(m_form->StatusPanel()->text(), "Tiskne dokument");
    EXPECT_EQ(Item(m_form.get(), "ToolButton1")->toolTip(), QString::fromUtf8("Vytvoří nový dokument"));

    // The bar toggles invert the check and show the bar exactly when checked.
    Item(m_form.get(), "Informlista")->trigger();
    EXPECT_FALSE(m_form->statusBar()->isVisible());
    EXPECT_FALSE(m_form->StatusBarShown());
    // Triggered twice: the first hides the tool bar, the second must bring it back, which shows
    // that the action toggles and does not merely hide.
    Item(m_form.get(), "Panelnstroj1")->trigger();
    EXPECT_FALSE(m_form->findChild<QToolBar*>("ToolBar1")->isVisible());
    Item(m_form.get(), "Panelnstroj1")->trigger();
    EXPECT_TRUE(m_form->findChild<QToolBar*>("ToolBar1")->isVisible());
}

TEST_F(EditorTest, SettingsRoundTripThroughTheUsersConfigurationFolder)
{
    m_form->SetStatusBarShown(false);
    m_form->SetWordWrap(false);
    m_form->SetEditorColors(QColor(0, 0, 0x80), QColor(0xFF, 0xFF, 0));
    // Closing is what writes the settings, so the file is read only afterwards. The text is
    // unmodified, so no save question gets in the way.
    ASSERT_TRUE(m_form->close());
    const QByteArray ini = ReadBytes(ConfigFile());
    EXPECT_TRUE(ini.contains("[Options]")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("infolista=0")) << ini.toStdString();
    // The tool bar was not touched, so its default of shown must be written too, not just the
    // values that changed.
    EXPECT_TRUE(ini.contains("panel=1")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("radek=0")) << ini.toStdString();
    // Colours are stored as one decimal number with red in the lowest byte and blue in the
    // highest. The background (0, 0, 0x80) becomes 0x800000 = 8388608, and the text colour (0xFF,
    // 0xFF, 0) becomes 255 + 255 * 256 = 65535. Writing them in the usual RGB order would swap red
    // and blue for existing settings files.
    EXPECT_TRUE(ini.contains("barva1=8388608")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("barva2=65535")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("temp=0")) << ini.toStdString();

    // The new window can know the changed values only from the file, so the checks below cover
    // reading as the ones above cover writing.
    Start();
    EXPECT_FALSE(m_form->statusBar()->isVisible());
    EXPECT_FALSE(Item(m_form.get(), "Informlista")->isChecked());
    EXPECT_TRUE(m_form->ToolBarShown());
    EXPECT_FALSE(m_form->WordWrap());
    EXPECT_EQ(m_form->EditorBackground(), QColor(0, 0, 0x80));
    EXPECT_EQ(m_form->EditorTextColor(), QColor(0xFF, 0xFF, 0));
    // The options window starts from the colours read at start.
    EXPECT_EQ(m_form->OptionsForm()->BackgroundColor(), QColor(0, 0, 0x80));
}

TEST_F(EditorTest, OpenEditFindNextReplaceAllAndSave)
{
    const QString folder = NewFolder("open");
    const QString path = folder + "/page.html";
    // The file has bare LF line ends and a final one. The editor's text below lacks that last line
    // end, yet the save at the end of the test must put it back.
    ASSERT_TRUE(WriteBytes(path, "<p>Cat</p>\n<p>cat and CAT</p>\n"));

    // The choice has to be in place before the click, because the click does not return until the
    // file dialog is closed.
    ChooseFile(path);
    m_form->Otevt1Click();
    EXPECT_EQ(Editor()->toPlainText(), "<p>Cat</p>\n<p>cat and CAT</p>");
    EXPECT_EQ(m_form->windowTitle(), Caption("page.html"));
    EXPECT_EQ(m_form->CurrentFileName, path);
    EXPECT_FALSE(Editor()->document()->isModified());

    // Find Next walks through the matches, ignoring case, and wraps.
    FindReplaceDialog* find = m_form->FindDialog();
    std::vector<int> starts;
    for (int i = 0; i < 4; ++i) {
        m_form->Najt1Click();
        EXPECT_TRUE(find->isVisible());
        // The search text is set in the first round only; the later rounds rely on the dialog
        // keeping it while hidden.
        if (i == 0)
            find->SetFindText("cat");
        find->findChild<QPushButton*>("FindNext")->click();
        // The dialog hides itself after each search, which is why every round opens it again
        // through the menu command.
        EXPECT_FALSE(find->isVisible());
        EXPECT_EQ(Editor()->textCursor().selectedText().toLower(), "cat");
        starts.push_back(Editor()->textCursor().selectionStart());
    }
    // Positions in the text with its line break counted as one character: "Cat" follows "<p>" at
    // 3, the second line starts at 11 so "cat" is at 14, and "CAT" is at 22. The fourth search
    // finds nothing further and starts over at 3.
    EXPECT_EQ(starts, (std::vector<int>{3, 14, 22, 3}));

    QString seen;
    // The message box's text is copied into seen when it is answered, so it can be compared after
    // the box is gone.
    Answer(QMessageBox::Ok, &seen);
    m_form->Najt1Click();
    find->SetFindText("dog");
    find->findChild<QPushButton*>("FindNext")->click();
    EXPECT_EQ(seen, "Nenalezeno!");

    // Replace All changes every match in one undo step.
    m_form->Nahradit1Click();
    FindReplaceDialog* replace = m_form->ReplaceDialog();
    replace->SetFindText("cat");
    replace->findChild<QLineEdit*>("ReplaceText")->setText("dog");
    replace->findChild<QPushButton*>("ReplaceAll")->click();
    EXPECT_EQ(Editor()->toPlainText(), "<p>dog</p>\n<p>dog and dog</p>");
    // A single undo must bring back all three matches with their original case; separate edits
    // would leave some of them replaced.
    Item(m_form.get(), "Zpt1")->trigger();
    EXPECT_EQ(Editor()->toPlainText(), "<p>Cat</p>\n<p>cat and CAT</p>");
    // Redo puts the three "dog" words back, since the next part searches for them.
    Editor()->redo();
    EXPECT_TRUE(Editor()->document()->isModified());

    // Replace takes the selected match and moves to the next one.
    replace->SetFindText("dog");
    replace->findChild<QLineEdit*>("ReplaceText")->setText("owl");
    // A new cursor stands at position 0 with nothing selected, so the first match is the one at 3
    // wherever the earlier steps left the cursor.
    QTextCursor start(Editor()->document());
    Editor()->setTextCursor(start);
    replace->findChild<QPushButton*>("FindNext")->click();
    replace->findChild<QPushButton*>("Replace")->click();
    EXPECT_EQ(Editor()->toPlainText(), "<p>owl</p>\n<p>dog and dog</p>");
    // "dog" and "owl" are equally long, so the next match is still at 14 after the replacement.
    EXPECT_EQ(Editor()->textCursor().selectionStart(), 14);

    Item(m_form.get(), "Uloit1")->trigger();
    // The file's own line ends stay.
    EXPECT_EQ(ReadBytes(path), "<p>owl</p>\n<p>dog and dog</p>\n");
    // A successful save clears the modified mark; otherwise closing would ask about text that is
    // already on disk.
    EXPECT_FALSE(Editor()->document()->isModified());
}

TEST_F(EditorTest, CloseQuestionWithEachAnswer)
{
    const QString folder = NewFolder("close");
    // Each row pairs an answer with its outcome. hasFile decides what Yes leads to: a text with a
    // file is written straight back to it, one without goes through the save dialog, and
    // cancelling that dialog must stop the close as Cancel does.
    const struct {
        const char* name;
        bool hasFile;
        QMessageBox::StandardButton answer;
        QString saveAs;       // empty: the save dialog is cancelled
        bool closes;
        QByteArray fileAfter; // of the edited file (or the Save As target)
    } cases[] = {
        {"cancel", true, QMessageBox::Cancel, {}, false, "old\r\n"},
        {"no", true, QMessageBox::No, {}, true, "old\r\n"},
        {"yes-file", true, QMessageBox::Yes, {}, true, "old new\r\n"},
        {"yes-saveas-cancelled", false, QMessageBox::Yes, {}, false, {}},
        {"yes-saveas", false, QMessageBox::Yes, folder + "/chosen.html", true, "old new\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs its own window, because the one before may have been closed or left
        // open with modified text.
        Start();
        const QString path = folder + "/" + c.name + ".html";
        // Both branches lead to the same text, "old new", but only the first gives the window a
        // file name.
        if (c.hasFile) {
            ASSERT_TRUE(WriteBytes(path, "old\r\n"));
            ASSERT_TRUE(m_form->OpenFile(path));
        } else {
            Type("old");
        }
        Type(" new");
        ASSERT_TRUE(Editor()->document()->isModified());

        QString seen;
        Answer(c.answer, &seen);
        // This is the only combination that reaches a save dialog, so only here is a choice
        // registered. An empty name stands for cancelling it.
        if (!c.hasFile && c.answer == QMessageBox::Yes)
            ChooseFile(c.saveAs);
        const bool closed = m_form->close();
        EXPECT_EQ(seen, kSaveQuestion);
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(m_form->isVisible(), !c.closes);
        // A refused close must leave everything as it was: the text intact and still marked as
        // modified, so the next attempt asks again.
        if (!c.closes) {
            EXPECT_EQ(Editor()->toPlainText(), "old new");
            EXPECT_TRUE(Editor()->document()->isModified());
        }
        // With a file, the bytes are checked even when nothing should have been saved: Cancel and
        // No must leave "old" on disk. After a cancelled save dialog there is no name, so there is
        // nothing to read.
        const QString written = c.hasFile ? path : c.saveAs;
        if (!written.isEmpty()) {
            EXPECT_EQ(ReadBytes(written), c.fileAfter) << m_form->CurrentFileName.toStdString();
        }
    }
}

TEST_F(EditorTest, UnmodifiedTextClosesWithoutAQuestion)
{
    // A question here would find no answer and fail the helper's wait.
    EXPECT_TRUE(m_form->close());
}

TEST_F(EditorTest, OpenAsksFirstAndAnUnsavedTextIsNeverLost)
{
    const QString folder = NewFolder("openask");
    const QString other = folder + "/other.html";
    ASSERT_TRUE(WriteBytes(other, "other\r\n"));
    Type("mine");

    // Only the question is given an answer: after Cancel the command must stop before any file
    // dialog appears.
    Answer(QMessageBox::Cancel);
    m_form->Otevt1Click();
    EXPECT_EQ(Editor()->toPlainText(), "mine");

    // Yes, then the save dialog cancelled: the open stops too.
    Answer(QMessageBox::Yes);
    // This empty choice goes to the save dialog, which comes first because the text has no file
    // name. No choice is registered for an open dialog, as none may follow.
    ChooseFile({});
    m_form->Otevt1Click();
    EXPECT_EQ(Editor()->toPlainText(), "mine");
    EXPECT_TRUE(m_form->CurrentFileName.isEmpty());

    // No: the other file opens.
    Answer(QMessageBox::No);
    // After No nothing is saved, so the first file dialog to appear is the one for opening, and it
    // receives this path.
    ChooseFile(other);
    m_form->Otevt1Click();
    EXPECT_EQ(Editor()->toPlainText(), "other");
    EXPECT_EQ(m_form->windowTitle(), Caption("other.html"));
}

TEST_F(EditorTest, NewAsksOnlyWhenThereIsSomethingToLose)
{
    // Nothing typed, no file: nothing asked, nothing changed.
    m_form->Nov1Click();
    EXPECT_EQ(m_form->windowTitle(), Caption("Nový dokument"));

    Type("text");
    QString seen;
    // No means the opposite of what it does in the close question: here the user is asked whether
    // to delete everything, so No keeps the text.
    Answer(QMessageBox::No, &seen);
    m_form->Nov1Click();
    EXPECT_EQ(seen, QString::fromUtf8("Opravdu chcete vše smazat?"));
    EXPECT_EQ(Editor()->toPlainText(), "text");

    const QString path = NewFolder("new") + "/saved.html";
    ChooseFile(path);
    ASSERT_TRUE(m_form->UloitJako1Click());
    EXPECT_EQ(m_form->windowTitle(), Caption("saved.html"));
    // A text that never came from a file is written with CRLF, and with a line end after its last
    // line although none was typed.
    EXPECT_EQ(ReadBytes(path), "text\r\n");

    // Saved but with a file name: still asked.
    Answer(QMessageBox::Yes);
    m_form->Nov1Click();
    // Yes has to reset everything together: text, file name, title and modified mark. A file name
    // left behind would send the next save into the old file.
    EXPECT_TRUE(Editor()->toPlainText().isEmpty());
    EXPECT_TRUE(m_form->CurrentFileName.isEmpty());
    EXPECT_EQ(m_form->windowTitle(), Caption("Nový dokument"));
    EXPECT_FALSE(Editor()->document()->isModified());
}

TEST_F(EditorTest, PrintsBlackTextOnWhiteAndGivesTheEditorItsColoursBack)
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
        // On the build server a missing tool is a failure, so the test cannot silently drop out
        // there; on a developer's machine it is only skipped.
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "pdftoppm (poppler-utils) is missing";
        GTEST_SKIP() << "pdftoppm (poppler-utils) is missing";
    }
    // White text on black, set through the options window's fields.
    m_form->SetEditorColors(Qt::black, Qt::white);
    // The options window keeps its own colour fields. The check after this makes sure they hold
    // the white text colour before printing starts, as the print command must not lose it.
    m_form->OptionsForm()->done(QDialog::Rejected);
    ASSERT_EQ(m_form->OptionsForm()->TextColor(), QColor(Qt::white));
    // Twenty lines of wide letters give enough ink for the pixel count below to be clear even at
    // low resolution.
    Type(QString("MMMMMMMMMMMMMMMMMMMM\n").repeated(20));

    const QString folder = NewFolder("print");
    const QString pdf = folder + "/out.pdf";
    // The window's own printer is pointed at a PDF file, so the real print command runs without a
    // printer.
    m_form->Printer()->setOutputFormat(QPrinter::PdfFormat);
    m_form->Printer()->setOutputFileName(pdf);
    QColor colourWhileAsking;
    // Runs while the print dialog is open and notes the text colour at that moment. It must
    // already be black there, and the editor must have its own colours again once the command
    // returns.
    OnModal<QPrintDialog>([&](QPrintDialog* dialog) {
        colourWhileAsking = m_form->EditorTextColor();
        dialog->accept();
    });
    m_form->Tisk1Click();
    EXPECT_EQ(colourWhileAsking, QColor(Qt::black));
    EXPECT_EQ(m_form->EditorTextColor(), QColor(Qt::white));
    EXPECT_EQ(m_form->EditorBackground(), QColor(Qt::black));

    // With -singlefile the tool writes just page.png, without a page number in the name, which is
    // the name loaded next. Forty dots per inch keep the image small enough to go through pixel by
    // pixel.
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "40", "-png", "-singlefile", pdf, folder + "/page"}), 0);
    const QImage page(folder + "/page.png");
    ASSERT_FALSE(page.isNull());
    int dark = 0, light = 0;
    // Each pixel counts as dark below grey level 96 of 255 and as light otherwise, so the pale
    // edges of smoothed letters fall on the light side.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            (qGray(page.pixel(x, y)) < 96 ? dark : light)++;
    EXPECT_GT(dark, 200);        // the text is there, dark
    // The two checks catch different mistakes: white text on a white page would give almost no
    // dark pixels, while a page printed with the editor's black background would have far more
    // dark than light.
    EXPECT_GT(light, dark * 5);  // on a white page
}

TEST_F(EditorTest, MenuToolBarAndContextMenuShareTheClipboardCommands)
{
    Type("one two");
    Item(m_form.get(), "Vybratvs1")->trigger();
    Item(m_form.get(), "Vyjmout1")->trigger();           // menu cut
    EXPECT_TRUE(Editor()->toPlainText().isEmpty());
    Item(m_form.get(), "ToolButton8")->trigger();        // tool bar paste
    Item(m_form.get(), "Vloit2")->trigger();             // context menu paste
    EXPECT_EQ(Editor()->toPlainText(), "one twoone two");
    // Each paste is an undo step of its own: the first undo takes back the second "one two", and
    // the next one leaves the editor empty.
    Item(m_form.get(), "ToolButton9")->trigger();        // tool bar undo
    EXPECT_EQ(Editor()->toPlainText(), "one two");
    Item(m_form.get(), "Zpt2")->trigger();               // context menu undo
    EXPECT_TRUE(Editor()->toPlainText().isEmpty());

    // Non-breaking spaces go through the clipboard as they are.
    const QString spaced = QString::fromUtf8("a\u00A0b\nc\u00A0d");
    Type(spaced);
    Item(m_form.get(), "Vybratvs1")->trigger();
    Item(m_form.get(), "Koprovat1")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), spaced);
    // The text is still selected after the copy, so the first paste replaces it and the second is
    // added behind it, giving the text twice and not three times.
    Item(m_form.get(), "Vloit1")->trigger();
    Item(m_form.get(), "Vloit1")->trigger();
    // EditorText is compared here because Qt's toPlainText turns non-breaking spaces into ordinary
    // ones and would hide their loss.
    EXPECT_EQ(m_form->EditorText(), spaced + spaced);
}

TEST_F(EditorTest, ToolBarPicturesDifferFromOneAnotherUnderABareWindowManager)
{
    const char* const names[] = {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton4",
                                 "ToolButton6", "ToolButton7", "ToolButton8", "ToolButton9"};
    // The icon theme belongs to the whole process, so its names are kept here and put back at the
    // end for the tests that follow.
    const QString theme = QIcon::themeName(), fallback = QIcon::fallbackThemeName();
    const bool breeze = QFileInfo::exists("/usr/share/icons/breeze/index.theme");
    // A bare window manager names the base theme "hicolor", which holds no
    // action icons, as theme and fallback; then Breeze stands in. Where no
    // theme has the icons, our own drawings do.
    const struct { const char* fallback; bool themeIcons; } cases[] = {
        {"hicolor", breeze},
        {"no-such-theme", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fallback);
        QIcon::setFallbackThemeName(c.fallback);
        QIcon::setThemeName("hicolor");
        // Qt keeps the themes it has read until the search paths change.
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths());
        // The window is created after the theme is switched, so that its icons are chosen under
        // the theme of this case.
        Start();
        std::vector<QImage> shown;
        for (const char* name : names) {
            const QIcon icon = Item(m_form.get(), name)->icon();
            shown.push_back(icon.pixmap(22, 22).toImage());
            EXPECT_FALSE(shown.back().isNull()) << name;
            // An icon taken from a theme carries its theme name, while one drawn by the program
            // has none; that tells which source was used.
            EXPECT_EQ(!icon.name().isEmpty(), c.themeIcons) << name << " " << icon.name().toStdString();
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a picture with itself: 28 pairs
            // for the eight buttons.
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_NE(shown[i], shown[j]) << names[i] << " " << names[j];
        }
    }
    // The search paths are set last, so that Qt drops what it read for the test themes and the
    // restored names take effect.
    QIcon::setFallbackThemeName(fallback);
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths());
}

TEST_F(EditorTest, TextHasTheFocusAfterStartAndOpenAndNoDialogOutlivesOpen)
{
    // The window's own focusWidget is asked, not the application's, so the answer does not depend
    // on whether the window manager made the window active.
    EXPECT_EQ(m_form->focusWidget(), Editor());
    const QString folder = NewFolder("focus");
    ASSERT_TRUE(WriteBytes(folder + "/a.html", "a\r\n"));
    ASSERT_TRUE(WriteBytes(folder + "/b.html", "b\r\n"));

    ChooseFile(folder + "/a.html");
    m_form->Otevt1Click();
    EXPECT_EQ(Editor()->toPlainText(), "a");
    EXPECT_EQ(m_form->focusWidget(), Editor());
    // Nothing of the dialog is left: no window over the editor.
    EXPECT_TRUE(m_form->findChildren<QFileDialog*>().isEmpty());
    // Qt may still list hidden top-level widgets, so only a visible one other than the main window
    // counts as left over.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_TRUE(top == m_form.get() || !top->isVisible()) << top->metaObject()->className();

    // The next opening starts with an empty name, so a typed path is taken whole.
    QString nameAtStart = "<not seen>";
    OnModal<QFileDialog>([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        nameAtStart = name->text();
        name->setText(folder + "/b.html");
        // accept is protected in QFileDialog but public in QDialog. The call through the base
        // class is allowed and, being virtual, still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    m_form->Otevt1Click();
    // An empty name differs from the "<not seen>" set before, so the check also fails if the
    // dialog never appeared.
    EXPECT_EQ(nameAtStart, "");
    EXPECT_EQ(Editor()->toPlainText(), "b");
}

TEST_F(EditorTest, PrintedPagesWrapLongLinesWhenTheEditorDoesNot)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "pdftotext (poppler-utils) is missing";
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    }
    m_form->SetWordWrap(false);
    // The first line is 80 * 6 = 480 characters long before its last word, far wider than a page,
    // so that word can only be printed if the line is wrapped.
    Type(QString("slovo ").repeated(80) + "konecradku\nzweite\u00A0zeile");
    const QString folder = NewFolder("printwrap");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder + "/out.pdf");
    // Printing straight to a given printer skips the print dialog, so no reply is registered.
    m_form->PrintTo(&printer);
    ASSERT_EQ(QProcess::execute("pdftotext", {folder + "/out.pdf", folder + "/out.txt"}), 0);
    const QString printed = QString::fromUtf8(ReadBytes(folder + "/out.txt"));
    EXPECT_TRUE(printed.contains("konecradku")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("zweite")) << printed.toStdString();
    // Wrapping is for the paper only; the editor's own setting must still be off afterwards.
    EXPECT_FALSE(m_form->WordWrap());
}

TEST(EditorLanguage, StandardDialogsSpeakCzech)
{
    // The translation goes in before any dialog is made, because widgets fetch their standard
    // texts when they are created. No main window is needed here.
    ASSERT_TRUE(translation::InstallQtCzech());
    QFileDialog dialog;
    // The label looked up below exists only in Qt's own file dialog, not in the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
    ASSERT_NE(lookIn, nullptr);
    EXPECT_NE(lookIn->text(), "Look in:");
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("Zrušit"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QString::fromUtf8("Uložit"));
    // The reason in an error message, too.
    TextFile file;
    QString reason;
    // Loading a missing file must return false and fill in the reason; the checks after it require
    // a text other than the English one.
    EXPECT_FALSE(TextFile::Load(Home() + "/no-such-file.html", file, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_NE(reason, "No such file or directory");
}

// "Nenalezeno!" is shorter than the box's title: the box is still wide
// enough for the whole title in a title bar's bold face beside the bar's
// icon and buttons.
TEST_F(EditorTest, NotFoundBoxIsWideEnoughForItsTitle)
{
    Type("abc");
    int width = 0;
    QString title;
    QFont font;
    // The box is gone once its button is clicked, so its width, title and font are copied out
    // first.
    OnModal<QMessageBox>([&](QMessageBox* box) {
        width = box->width();
        title = box->windowTitle();
        font = box->font();
        box->button(QMessageBox::Ok)->click();
    });
    m_form->FindDialog()->SetFindText("xyz");
    // The search handler is called directly, without showing the find dialog; it takes the text
    // that was just set there.
    m_form->FindDialog1Find();
    // The title starts out empty, so this also proves that the box appeared before its width is
    // judged.
    ASSERT_EQ(title, "Karn HTML Code");
    font.setBold(true);
    // The title is measured in bold, with 100 pixels on top for the icon and buttons beside it.
    EXPECT_GE(width, QFontMetrics(font).horizontalAdvance(title) + 100);
}
