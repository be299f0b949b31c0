// The Edit commands with the preview shown: their keys pressed on the page,
// their menu items and tool buttons act on the page as a browser's do and
// never on the source text out of sight.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "editor_fixture.h"
#include "finddialog.h"
#include "preview_driver.h"
#include "support/requiretool.h"

using namespace editortest;

namespace {

const QString kPage = QString::fromUtf8(
    "<html><body>\n<p id=\"t\">text stránky</p>\n"
    "<input id=\"f\" value=\"pole\" style=\"position: absolute; left: 300px; top: 10px\">\n"
    "<div style=\"height: 300px\"></div></body></html>");

// What must stay as it is while the preview is shown: the text and its
// undo and redo steps.
struct Source
{
    QString text;
    int undoSteps;
    bool redo;
    bool operator==(const Source& other) const
    {
        return text == other.text && undoSteps == other.undoSteps && redo == other.redo;
    }
};

Source SourceOf(TfrmHlavni* form)
{
    const QTextDocument* document = form->Editor()->document();
    return {form->EditorText(), document->availableUndoSteps(), document->isRedoAvailable()};
}

std::ostream& operator<<(std::ostream& out, const Source& s)
{
    return out << s.text.toStdString() << " (" << s.undoSteps << " undo steps, redo " << s.redo << ")";
}

QString Field(TfrmHlavni* form)
{
    return Dom(form, "document.getElementById('f').value");
}

QAction* Item(TfrmHlavni* form, const char* name)
{
    auto* action = form->findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
}

class PreviewKeysTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Two edits, so there is something to undo and, after one undo,
        // something to redo.
        Type(kPage);
        Type("\n<!-- UPRAVA1 -->");
        Type("\n<!-- UPRAVA2 -->");
        Editor()->undo();
        ASSERT_TRUE(ShowPreview(m_form.get()));
        m_before = SourceOf(m_form.get());
        ASSERT_TRUE(m_before.redo);
        ASSERT_GT(m_before.undoSteps, 0);
    }

    // Clicks the element, as a user does, until the page has given the
    // focus where the click puts it (the field, or the page itself); the
    // engine may not take input the very moment a page is shown.
    void ClickAndPress(const char* selector)
    {
        const QString wanted = QString(selector) == "#f" ? "INPUT" : "BODY";
        const bool focused = WaitFor([&] {
            // A dialog the step before closed may have left the window inactive.
            m_form->activateWindow();
            if (!QTest::qWaitForWindowActive(m_form.get()) || !ClickAt(m_form->Browser(), selector))
                return false;
            return QApplication::focusWidget() && m_form->Browser()->isAncestorOf(QApplication::focusWidget()) &&
                   Dom(m_form.get(), "document.activeElement.tagName") == wanted;
        }, 10000);
        ASSERT_TRUE(focused) << selector;
    }
    void Press(const QKeySequence& key)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(m_form->Browser()->isAncestorOf(focused)) << focused->metaObject()->className();
        QTest::keyClick(focused, Qt::Key(key[0].key()), key[0].keyboardModifiers());
    }

    // Types into the page's field and leaves it for the paragraph: the
    // page then has typing that the engine's undo would take back.
    void TypeInTheFieldAndLeaveIt()
    {
        ClickAndPress("#f");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        ASSERT_TRUE(WaitFor([&] { return Field(m_form.get()) == "poleabc"; }, 10000));
        ClickAndPress("#t");
    }

    Source m_before;
};

} // namespace

// Clicked on the page, outside any field: copy and select all act on the
// page; paste, cut, undo, redo and delete change neither the source nor the
// field left before.
TEST_F(PreviewKeysTest, KeysOnThePageLeaveTheSourceAlone)
{
    TypeInTheFieldAndLeaveIt();
    QApplication::clipboard()->setText("VLOZENO");
    const QKeySequence keys[] = {
        QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Z),
        QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::Key_Delete),
    };
    for (const QKeySequence& key : keys) {
        SCOPED_TRACE(key.toString().toStdString());
        Press(key);
        QTest::qWait(100);
        EXPECT_EQ(SourceOf(m_form.get()), m_before);
        EXPECT_EQ(Field(m_form.get()), "poleabc");
    }
    EXPECT_EQ(QApplication::clipboard()->text(), "VLOZENO");

    // The text selected on the page is copied.
    Dom(m_form.get(), "getSelection().selectAllChildren(document.getElementById('t')); 'selected'");
    Press(QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_TRUE(WaitFor([] { return QApplication::clipboard()->text() == QString::fromUtf8("text stránky"); }, 10000))
        << QApplication::clipboard()->text().toStdString();

    // Select all selects the page.
    Press(QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_TRUE(WaitFor([&] { return Dom(m_form.get(), "getSelection().toString()").contains("text str"); }, 10000));
    EXPECT_FALSE(Editor()->textCursor().hasSelection());
    EXPECT_EQ(SourceOf(m_form.get()), m_before);
}

// In a field of the page the keys edit the field, and the menu items and
// tool buttons do the same there; the source stays as it was.
TEST_F(PreviewKeysTest, KeysMenuItemsAndToolButtonsEditAFieldOfThePage)
{
    ClickAndPress("#f");
    const struct { const char* key; const char* item; const char* field; const char* clipboard; } steps[] = {
        {"Ctrl+A", nullptr, "pole", nullptr},
        {"Ctrl+X", nullptr, "", "pole"},
        {"Ctrl+V", nullptr, "pole", nullptr},
        {"Ctrl+Z", nullptr, "", nullptr},
        {nullptr, "Vloit1", "pole", nullptr},
        {nullptr, "Zpt1", "", nullptr},
        {nullptr, "ToolButton8", "pole", nullptr},
        {nullptr, "Vybratvs1", "pole", nullptr},
        {nullptr, "Koprovat1", "pole", "pole"},
        {nullptr, "Vyjmout1", "", "pole"},
        {nullptr, "ToolButton9", "pole", nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key ? step.key : step.item);
        if (step.clipboard)
            QApplication::clipboard()->setText("-");
        if (step.key)
            Press(QKeySequence::fromString(step.key));
        else
            Item(m_form.get(), step.item)->trigger();
        EXPECT_TRUE(WaitFor([&] { return Field(m_form.get()) == step.field; }, 10000)) << Field(m_form.get()).toStdString();
        if (step.clipboard) {
            EXPECT_TRUE(WaitFor([&] { return QApplication::clipboard()->text() == step.clipboard; }, 10000));
        }
        EXPECT_EQ(SourceOf(m_form.get()), m_before);
    }
}

// With no field focused, the menu items and tool buttons change nothing of
// the source either; find looks through the page and replace shows the
// source it is about to change.
TEST_F(PreviewKeysTest, MenuItemsOnThePageLeaveTheSourceAlone)
{
    TypeInTheFieldAndLeaveIt();
    QApplication::clipboard()->setText("VLOZENO");
    for (const char* item : {"Vloit1", "ToolButton8", "Vyjmout1", "ToolButton6", "Zpt1", "ToolButton9", "Vybratvs1"}) {
        SCOPED_TRACE(item);
        Item(m_form.get(), item)->trigger();
        QTest::qWait(100);
        EXPECT_EQ(SourceOf(m_form.get()), m_before);
    }
    EXPECT_FALSE(Editor()->textCursor().hasSelection());
    EXPECT_EQ(Field(m_form.get()), "poleabc");

    // "UPRAVA1" stands in the source only, "stránky" on the page.
    const struct { const char* word; bool found; } searches[] = {{"UPRAVA1", false}, {"stránky", true}};
    for (const auto& search : searches) {
        SCOPED_TRACE(search.word);
        QString told;
        if (!search.found)
            Answer(QMessageBox::Ok, &told);
        int matches = -1;
        const auto finished = QObject::connect(m_form->Browser()->page(), &QWebEnginePage::findTextFinished,
                                               [&](const QWebEngineFindTextResult& r) { matches = r.numberOfMatches(); });
        ClickAndPress("#t");
        Press(QKeySequence(Qt::CTRL | Qt::Key_F));
        ASSERT_TRUE(m_form->FindDialog()->isVisible());
        m_form->FindDialog()->SetFindText(QString::fromUtf8(search.word));
        m_form->FindDialog()->findChild<QPushButton*>("FindNext")->click();
        EXPECT_TRUE(WaitFor([&] { return matches >= 0 && (search.found || !told.isEmpty()); }, 10000));
        QObject::disconnect(finished);
        EXPECT_EQ(matches, search.found ? 1 : 0);
        EXPECT_EQ(told.isEmpty(), search.found) << told.toStdString();
        EXPECT_FALSE(Editor()->textCursor().hasSelection());
        EXPECT_EQ(m_form->Pages()->currentIndex(), 1);
    }

    ClickAndPress("#t");
    Press(QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_EQ(m_form->Pages()->currentIndex(), 0);
    EXPECT_TRUE(m_form->ReplaceDialog()->isVisible());
    EXPECT_EQ(SourceOf(m_form.get()), m_before);

    // The replace dialog left open over the preview: each of its buttons
    // shows the source before it selects or changes anything there.
    m_form->ReplaceDialog()->findChild<QLineEdit*>("FindText")->setText("UPRAVA1");
    m_form->ReplaceDialog()->findChild<QLineEdit*>("ReplaceText")->setText("HOTOVO");
    // The one "UPRAVA1" is found, then replaced; after that there is none.
    const struct { const char* button; bool notFound; } steps[] = {
        {"FindNext", false}, {"Replace", true}, {"ReplaceAll", true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        ASSERT_TRUE(ShowPreview(m_form.get()));
        if (step.notFound)
            Answer(QMessageBox::Ok);
        m_form->ReplaceDialog()->findChild<QPushButton*>(step.button)->click();
        EXPECT_EQ(m_form->Pages()->currentIndex(), 0);
    }
    EXPECT_TRUE(m_form->EditorText().contains("HOTOVO"));
    m_form->ReplaceDialog()->close();
}


namespace {

// Presses keys ("ctrl+v") with xdotool in the window that has the focus.
void XKey(const char* keys)
{
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", keys}), 0) << keys;
    QTest::qWait(300);
}

// Clicks the element of the preview with the mouse through the X server.
void XClick(TfrmHlavni* form, const char* selector, const QString& activeTag)
{
    QWebEngineView* view = form->Browser();
    QWidget* input = view->focusProxy() ? view->focusProxy() : view;
    const QStringList xy = Dom(form, QString("(function () { const r = document.querySelector('%1')"
                                             ".getBoundingClientRect(); return Math.round(r.left + 4) + ','"
                                             " + Math.round(r.top + r.height / 2); })()").arg(selector))
                               .split(',');
    ASSERT_EQ(xy.size(), 2);
    const QPoint at = input->mapToGlobal(QPoint(xy.at(0).toInt(), xy.at(1).toInt()));
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                                            "click", "1"}), 0);
    EXPECT_TRUE(WaitFor([&] { return Dom(form, "document.activeElement.tagName") == activeTag; }, 10000)) << selector;
}

} // namespace

TEST(PreviewKeysOnScreen, KeysFromTheKeyboardActOnThePage)
{
    ExpectPassesOnAnXServer("PreviewKeysOnScreen", 120000, 1);
}

// Run by the test above on its own X server.
TEST(PreviewKeysOnScreen, DISABLED_KeysOnThePageAndInAField)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("KARNHTMLCODE_ON_SCREEN"));
    TfrmHlavni form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Editor()->setPlainText(kPage);
    form.Editor()->moveCursor(QTextCursor::End);
    form.Editor()->insertPlainText("\n<!-- UPRAVA1 -->");
    ASSERT_TRUE(ShowPreview(&form));
    QTest::qWait(500);
    const Source before = SourceOf(&form);

    XClick(&form, "#t", "BODY");
    QApplication::clipboard()->setText("VLOZENO");
    for (const char* key : {"ctrl+v", "ctrl+x", "ctrl+z", "ctrl+a"}) {
        SCOPED_TRACE(key);
        XKey(key);
        EXPECT_EQ(SourceOf(&form), before);
    }
    EXPECT_TRUE(Dom(&form, "getSelection().toString()").contains(QString::fromUtf8("text stránky")));
    Dom(&form, "getSelection().selectAllChildren(document.getElementById('t')); 'selected'");
    XKey("ctrl+c");
    EXPECT_TRUE(WaitFor([] { return QApplication::clipboard()->text() == QString::fromUtf8("text stránky"); }, 10000))
        << QApplication::clipboard()->text().toStdString();

    XClick(&form, "#f", "INPUT");
    const struct { const char* key; const char* field; } steps[] = {
        {"ctrl+a", "pole"}, {"ctrl+x", ""}, {"ctrl+v", "pole"}, {"ctrl+z", ""}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        XKey(step.key);
        EXPECT_TRUE(WaitFor([&] { return Field(&form) == step.field; }, 10000)) << Field(&form).toStdString();
        EXPECT_EQ(SourceOf(&form), before);
    }
    form.Editor()->document()->setModified(false);
}
