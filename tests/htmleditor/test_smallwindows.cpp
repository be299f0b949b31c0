// The options, about, what's-new and readme windows.
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <vector>

#include "aboutform.h"
#include "editor_fixture.h"
#include "optionsform.h"
#include "textforms.h"

using namespace editortest;

namespace {

// Finds the check box by its object name. A missing name is recorded with EXPECT, since ASSERT
// needs a function that returns void and this one returns the box.
QCheckBox* Box(Tfrmopt* options, const char* name)
{
    auto* box = options->findChild<QCheckBox*>(name);
    EXPECT_NE(box, nullptr) << name;
    return box;
}

// ASSERT ends this helper, not the test that called it. click() runs the button's handler before
// it returns, so an answer to a window the button opens has to be set up beforehand.
void Click(QWidget* parent, const char* name)
{
    auto* button = parent->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

} // namespace

// Walks through three openings of the same options window: change and OK, restore and Cancel, then
// a single box and OK. The text colour goes from black to 0x20,0x40,0x60 on OK, back to black in
// the field on restoring, and to 0x20,0x40,0x60 again on Cancel.
TEST_F(EditorTest, OptionsApplyOnOkAndCancelPutsTheFieldsBack)
{
    // This pointer is read after the window has closed, to see which values the fields were left
    // with.
    Tfrmopt* options = m_form->OptionsForm();

    // Colour dialog cancelled: the field keeps its colour.
    OnModal<Tfrmopt>([&](Tfrmopt* dialog) {
        // Set up inside the outer handler because the colour dialog opens while the options window
        // is still open. Red is picked before the rejection, so a field that took the colour
        // regardless would show it.
        OnModal<QColorDialog>([](QColorDialog* colours) {
            colours->setCurrentColor(Qt::red);
            colours->reject();
        });
        Click(dialog, "Button1");
        EXPECT_EQ(dialog->BackgroundColor(), QColor(Qt::white));

        // Confirmed: the field changes, the editor not yet.
        OnModal<QColorDialog>([](QColorDialog* colours) {
            colours->setCurrentColor(QColor(0x20, 0x40, 0x60));
            colours->accept();
        });
        Click(dialog, "Button2");
        EXPECT_EQ(dialog->TextColor(), QColor(0x20, 0x40, 0x60));
        EXPECT_EQ(m_form->EditorTextColor(), QColor(Qt::black));
        // These two boxes cover the status bar and line wrapping. The toolbar box is left alone,
        // so the check of ToolBarShown below shows that OK does not switch off more than was
        // cleared.
        Box(dialog, "Chbinli")->setChecked(false);
        Box(dialog, "Chbzara")->setChecked(false);
        Click(dialog, "BitBtn1");
    });
    // Opens the window and returns after it is closed, so the handler has to be registered above
    // and the results are checked below.
    m_form->Konfigurovat1Click();
    EXPECT_EQ(m_form->EditorTextColor(), QColor(0x20, 0x40, 0x60));
    EXPECT_FALSE(m_form->StatusBarShown());
    EXPECT_FALSE(m_form->WordWrap());
    EXPECT_TRUE(m_form->ToolBarShown());

    // "Původní nastavení" then Cancel changes nothing; the boxes show the
    // window's state again at the next opening.
    QString question;
    OnModal<Tfrmopt>([&](Tfrmopt* dialog) {
        EXPECT_FALSE(Box(dialog, "Chbinli")->isChecked());
        Box(dialog, "Chbtemp")->setChecked(true);
        // The answer is prepared before the click, because Button3 asks its question while the
        // click is being handled. The wording is kept in question and compared after the window
        // has closed.
        Answer(QMessageBox::Yes, &question);
        Click(dialog, "Button3");
        // Both boxes had been in the opposite state a moment earlier, so these checks prove that
        // restoring really moved the fields and did not just find them at their defaults.
        EXPECT_TRUE(Box(dialog, "Chbinli")->isChecked());
        EXPECT_FALSE(Box(dialog, "Chbtemp")->isChecked());
        EXPECT_EQ(dialog->TextColor(), QColor(Qt::black));
        Click(dialog, "BitBtn2");
    });
    m_form->Konfigurovat1Click();
    EXPECT_EQ(question,
              QString::fromUtf8("Současné nastavení bude nahrazeno, opravdu chcete obnovit původní nastavení?"));
    // Cancel brings back the values from before this opening, not the restored defaults: the text
    // colour is 0x20,0x40,0x60 again, and the delete box ticked above counts for nothing.
    EXPECT_EQ(options->TextColor(), QColor(0x20, 0x40, 0x60));
    EXPECT_FALSE(options->DeletePreview());
    EXPECT_FALSE(m_form->StatusBarShown());

    // OK after changing only the delete box changes nothing visible.
    OnModal<Tfrmopt>([&](Tfrmopt* dialog) {
        Box(dialog, "Chbtemp")->setChecked(true);
        Click(dialog, "BitBtn1");
    });
    m_form->Konfigurovat1Click();
    // The same box was ticked and lost on Cancel in the previous opening; with OK it stays. The
    // colours and the hidden status bar from the first opening must survive this second OK.
    EXPECT_TRUE(options->DeletePreview());
    EXPECT_FALSE(m_form->StatusBarShown());
    EXPECT_EQ(m_form->EditorTextColor(), QColor(0x20, 0x40, 0x60));
    EXPECT_EQ(m_form->EditorBackground(), QColor(Qt::white));
}

TEST_F(EditorTest, AboutCreditsRunOnTimersAndStopWhenClosed)
{
    Tfrmoprg* about = m_form->AboutForm();
    auto* panel1 = about->findChild<QWidget*>("Panel1");
    auto* panel2 = about->findChild<QWidget*>("Panel2");
    auto* gauge = about->findChild<QProgressBar*>("Gauge1");
    auto* image1 = about->findChild<QLabel*>("Image1");
    ASSERT_TRUE(panel1 && panel2 && gauge && image1);
    // Set before the credits start, so that the stages follow one another well within the 5000 ms
    // allowed by the waits below.
    about->Timer1()->setInterval(600);
    about->Timer3()->setInterval(400);

    OnModal<Tfrmoprg>([&](Tfrmoprg* dialog) {
        // A plain click does nothing; Shift+Ctrl starts the credits.
        QTest::mouseClick(image1, Qt::LeftButton);
        // The plain click must leave the timers alone, otherwise the next check could not tell
        // which click started them.
        EXPECT_FALSE(dialog->Timer2()->isActive());
        QTest::mouseClick(image1, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_TRUE(panel1->isHidden());
        EXPECT_TRUE(dialog->Timer1()->isActive() && dialog->Timer2()->isActive() && dialog->Timer3()->isActive());
        // Waits for at least 3 rather than an exact value, since the gauge moves on with timer
        // ticks and may pass a number between two looks.
        EXPECT_TRUE(WaitFor([&] { return gauge->value() >= 3; }, 5000));

        EXPECT_TRUE(WaitFor([&] { return panel2->isVisible(); }, 5000));
        // By the time the black panel is visible the gauge has been reset and its timer stopped,
        // so a later run begins from zero.
        EXPECT_EQ(gauge->value(), 0);
        EXPECT_FALSE(dialog->Timer2()->isActive());
        // The scrolling pass advances while events keep flowing.
        EXPECT_TRUE(WaitFor([&] { return dialog->PaintBox1()->Offset() > 5; }, 5000));
        // An offset above 5 but below the last one means the pass is under way and not finished,
        // so the click on Button1 closes the window in the middle of the scrolling.
        const int offset = dialog->PaintBox1()->Offset();
        EXPECT_LT(offset, dialog->PaintBox1()->LastOffset());
        Click(dialog, "Button1");
    });
    m_form->Oprogramu1Click();
    EXPECT_FALSE(about->Timer1()->isActive());
    EXPECT_FALSE(about->PaintBox1()->Running());
    // isHidden() reports whether the widget itself was hidden. isVisible() would be false for
    // anything inside a closed window and could not show that the normal content was put back.
    EXPECT_FALSE(panel1->isHidden());
    EXPECT_TRUE(panel2->isHidden());
    EXPECT_FALSE(about->findChild<QLabel*>("Label10")->isHidden());
}

TEST_F(EditorTest, WhatsNewAndReadmeHoldTheirTexts)
{
    const QString news = m_form->WhatsNewForm()->Text();
    // Pins the layout of an entry: version, date, a blank line, then the first item. The newest
    // version stands first, and the next check wants two blank lines between entries.
    EXPECT_TRUE(news.startsWith("verze: 1.70\ndatum: 30.9.2005\n\n-")) << news.toStdString();
    EXPECT_TRUE(news.contains("\n\n\nverze: 1.60\ndatum: 5.9.2005\n\n-"));
    EXPECT_TRUE(news.contains("verze: 1.10\ndatum: 27.6.2004\n\n-"));
    // Counting the version lines catches an entry that was lost or doubled, which the checks on
    // single entries would miss.
    EXPECT_EQ(news.count("verze: "), 7);

    const QString readme = m_form->ReadmeForm()->Text();
    EXPECT_TRUE(readme.startsWith("KARN HTML CODE 1.70"));
    // The end of the contents list, the two ruled lines and the first heading must keep their own
    // lines, although joining paragraphs takes out other line breaks.
    EXPECT_TRUE(readme.contains(QString::fromUtf8("4) Práva autora\n------------------------\n------------------------\n\n\n1) Co je to Karn HTML Code")));
    EXPECT_TRUE(readme.contains(QString::fromUtf8("\n\n\n4) Práva autora a uživatele\n")));
    EXPECT_TRUE(readme.contains("-486 (80 MHz)\n-8 MB RAM \n-16 barev\n"));

    OnModal<Tfrmread>([](Tfrmread* dialog) { Click(dialog, "Button1"); });
    m_form->Readme1Click();
    EXPECT_FALSE(m_form->ReadmeForm()->isVisible());
}

TEST_F(EditorTest, AboutWindowShowsItsWholeTitle)
{
    Tfrmoprg* about = m_form->AboutForm();
    about->show();
    // Lets the shown window process its events, so that the layout has given the label its final
    // size before it is measured.
    QTest::qWait(50);
    auto* title = about->findChild<QLabel*>("Label1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "KARN HTML CODE");
    // sizeHint() is the room the text needs in its font. A label smaller than that in either
    // direction would cut the title off.
    EXPECT_GE(title->width(), title->sizeHint().width());
    EXPECT_GE(title->height(), title->sizeHint().height());
    about->done(QDialog::Accepted);
}

// The credits hide the normal content and then show the black panel; the
// window and its close button stay where they were all the while.
TEST_F(EditorTest, AboutWindowKeepsItsSizeWhileTheCreditsRun)
{
    Tfrmoprg* about = m_form->AboutForm();
    auto* close = about->findChild<QPushButton*>("Button1");
    auto* panel2 = about->findChild<QWidget*>("Panel2");
    ASSERT_TRUE(close && panel2);
    about->show();
    QTest::qWait(50);
    // The reference measures are taken after the wait, once the layout has settled; taken earlier
    // they could differ from the later ones for no fault of the credits.
    const QSize size = about->size();
    const QRect button = close->geometry();

    about->Timer3()->setInterval(300);
    // A step acts or waits and returns whether its state was reached. Their order matters: the
    // second waits for a panel that appears only because the first started the credits.
    const struct { const char* when; std::function<bool()> step; } steps[] = {
        {"the credits start", [&] { about->StartCredits(); return about->Timer3()->isActive(); }},
        {"the credits panel shows", [&] { return WaitFor([&] { return panel2->isVisible(); }, 5000); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.when);
        ASSERT_TRUE(s.step());
        QTest::qWait(50);
        EXPECT_EQ(about->size(), size);
        // The button's place is relative to its parent, so it is checked besides the window size:
        // a layout could move the button inside a window that keeps its size.
        EXPECT_EQ(close->geometry(), button);
    }
    about->done(QDialog::Accepted);
}

TEST(EditorReadme, LinesOfAParagraphAreJoinedAndEverythingElseKeepsItsLine)
{
    // A break becomes one blank unless a rule keeps it: a blank line, a list mark, a numbered
    // item, an indented line, a ruled line or a line ending in a colon. "1.70 is" is no numbered
    // item because no blank follows "1.", while "2. Next" is one.
    const struct { const char* text; const char* shown; } cases[] = {
        {"one two\nthree four\nfive", "one two three four five"},
        {"first paragraph\nends here.\n\nsecond\none", "first paragraph ends here.\n\nsecond one"},
        {"trailing blanks   \ngo", "trailing blanks go"},
        {"Before a list:\n-one\n-two \n-three", "Before a list:\n-one\n-two \n-three"},
        {"Text then\n-item\n* star\n+ plus\n\u2022 dot", "Text then\n-item\n* star\n+ plus\n\u2022 dot"},
        {"1) Heading\nThe text\ngoes on\n2. Next", "1) Heading\nThe text goes on\n2. Next"},
        {"1.70 is a version\nnumber", "1.70 is a version number"},
        {"Prose\n    indented\nafter", "Prose\n    indented\nafter"},
        {"Name:\nvalue", "Name:\nvalue"},
        {"---\n---\n\n\nTitle", "---\n---\n\n\nTitle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UnwrapParagraphs(QString::fromUtf8(c.text)).toStdString(), c.shown);
    }
}

// In the readme window each paragraph fills the width of the text and
// wraps there: no line but a paragraph's last is left short.
TEST_F(EditorTest, ReadmeParagraphsWrapToTheWindow)
{
    Tfrmread* readme = m_form->ReadmeForm();
    readme->show();
    QTest::qWait(50);
    auto* memo = readme->findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    // The viewport is the area the text is laid out in, without the frame and scroll bar, so it is
    // the width that the lines have to fill.
    const int width = memo->viewport()->width();
    for (const char* start : {"Karn HTML Code usnadňuje", "Program je zdarma"}) {
        SCOPED_TRACE(start);
        // The paragraph's lines as the window lays them out, up to the blank
        // line that ends it.
        QTextBlock block = memo->document()->begin();
        while (block.isValid() && !block.text().startsWith(QString::fromUtf8(start)))
            block = block.next();
        ASSERT_TRUE(block.isValid());
        std::vector<qreal> lines;
        // Collects lines up to the blank block. If the paragraph were still broken into several
        // blocks, their short ends would be collected too and fail the width check below.
        for (; block.isValid() && !block.text().trimmed().isEmpty(); block = block.next()) {
            QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i)
                lines.push_back(layout->lineAt(i).naturalTextWidth());
        }
        // With a single line the loop below would have nothing to check and the test would pass
        // without proving anything.
        ASSERT_GE(lines.size(), 2u) << "the paragraph is wider than the window";
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            // A quarter of the width is left for a word that did not fit: in a text area 400 wide,
            // a line must be wider than 300. The last line is skipped, as it may be short.
            EXPECT_GT(lines[i], width * 0.75) << "line " << i << " of " << lines.size();
        }
    }
    readme->done(QDialog::Accepted);
}
