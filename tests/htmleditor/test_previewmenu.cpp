// The preview's context menu through its own items, and the links that
// open a window: every item offered does what it says, as in a browser.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <utility>

#include "editor_fixture.h"
#include "preview_driver.h"
#include "previewwindow.h"
#include "translation.h"

using namespace editortest;
using previewwindow::PreviewWindow;

namespace {

QStringList Captions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible())
            captions << action->text();
    }
    return captions;
}

// Triggers the item of menu with caption; false when the menu lacks it.
bool Choose(QMenu* menu, const char* caption)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == QString::fromUtf8(caption) && action->isVisible() && action->isEnabled()) {
            menu->close();
            action->trigger();
            return true;
        }
    }
    ADD_FAILURE() << "no item " << caption << " in " << Captions(menu).join(" | ").toStdString();
    menu->close();
    return false;
}

// The one window the preview opened, once its page has loaded.
PreviewWindow* OpenedWindow(TfrmHlavni* form)
{
    PreviewWindow* window = nullptr;
    WaitFor([&] {
        const auto windows = form->findChildren<PreviewWindow*>();
        window = windows.size() == 1 ? windows.constFirst() : nullptr;
        return window && !window->View()->url().isEmpty() &&
               Dom(window->View(), "document.readyState") == "complete";
    }, 20000);
    return window;
}

class PreviewMenuTest : public EditorTest
{
protected:
    void SetUp() override
    {
        translation::InstallQtCzech();
        EditorTest::SetUp();
        m_folder = NewFolder("menu");
        m_page = m_folder + "/page.html";
        ASSERT_TRUE(SavePicture(m_folder + "/obr/pic.png", 7, 5));
        ASSERT_TRUE(WriteBytes(m_folder + "/dalsi.html", "<title>Další</title><p id=\"d\">další stránka</p>\r\n"));
        ASSERT_TRUE(WriteBytes(m_page, "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>Stránka</title>"
                                       "</head><body>\r\n<p id=\"t\">text stránky</p>\r\n"
                                       "<p><a id=\"a\" href=\"dalsi.html\">další</a></p>\r\n"
                                       "<p><img id=\"i\" src=\"obr/pic.png\"></p>\r\n"
                                       "<p><a id=\"b\" href=\"dalsi.html\" target=\"_blank\">jinde</a></p>\r\n"
                                       "<div style=\"height: 400px\" id=\"empty\"></div></body></html>\r\n"));
        ASSERT_TRUE(m_form->OpenFile(m_page));
        Type("<!-- upraveno -->");
        ASSERT_TRUE(ShowPreview(m_form.get()));
    }

    QMenu* MenuAt(const char* selector) { return ContextMenuAt(m_form->Browser(), selector); }

    // The item of the menu at selector copies the file address of the
    // file (relative to the page's folder) to the clipboard.
    void ExpectCopiesAddressOf(const char* selector, const char* item, const QString& file)
    {
        QMenu* menu = MenuAt(selector);
        ASSERT_NE(menu, nullptr);
        QApplication::clipboard()->clear();
        ASSERT_TRUE(Choose(menu, item));
        const QUrl address = QUrl::fromLocalFile(m_folder + "/" + file);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), address.toString(QUrl::FullyEncoded).toStdString());
        EXPECT_EQ(QApplication::clipboard()->mimeData()->urls(), QList<QUrl>{address});
    }
    // The item of the menu at selector asks where and writes the file
    // (relative to the page's folder) there as it is.
    void ExpectSaves(const char* selector, const char* item, const QString& file)
    {
        QMenu* menu = MenuAt(selector);
        ASSERT_NE(menu, nullptr);
        const QString saved = NewFolder("saved") + "/" + QFileInfo(file).fileName();
        ChooseFile(saved);
        ASSERT_TRUE(Choose(menu, item));
        EXPECT_TRUE(WaitFor([&] { return ReadBytes(saved) == ReadBytes(m_folder + "/" + file); }, 20000));
        EXPECT_FALSE(QFileInfo::exists(Home() + "/Downloads"));
    }

    QString m_folder;
    QString m_page;
};

} // namespace

TEST_F(PreviewMenuTest, ViewPageSourceShowsTheEditedTextInANewWindow)
{
    QMenu* menu = MenuAt("#empty");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Choose(menu, "Zobrazit zdrojový kód stránky"));
    PreviewWindow* window = OpenedWindow(m_form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->View()->url().toString().startsWith("view-source:")) << window->View()->url().toString().toStdString();
    // Called by the saved file's address, not the preview's.
    EXPECT_EQ(window->windowTitle(), "view-source:" + QUrl::fromLocalFile(m_page).toString());
    const QString source = Dom(window->View(), "document.body.innerText");
    EXPECT_TRUE(source.contains("<!-- upraveno -->")) << source.toStdString();
    EXPECT_TRUE(source.contains(QString::fromUtf8("text stránky"))) << source.toStdString();
}

// Saving the page asks where and writes the page as the preview got it:
// the edited text as saving it writes it. The desktop's download folder is
// never made.
TEST_F(PreviewMenuTest, SavePageAsksWhereAndWritesThePage)
{
    QMenu* menu = MenuAt("#empty");
    ASSERT_NE(menu, nullptr);
    const QString path = NewFolder("savedpage") + "/ulozena.html";
    QString title;
    OnModal<QFileDialog>([path, &title](QFileDialog* dialog) {
        title = dialog->windowTitle();
        // Typed into the name field: a name given by selectFile can lose to
        // the proposed name while the dialog still reads its folder.
        dialog->setDirectory(QFileInfo(path).absolutePath());
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(path).fileName());
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(Choose(menu, "Uložit stránku"));
    QByteArray expected = ReadBytes(m_page);
    expected.insert(expected.size() - 2, "<!-- upraveno -->");
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(path) == expected; }, 20000)) << ReadBytes(path).toStdString();
    EXPECT_EQ(title, QString::fromUtf8("Uložit stránku"));
    EXPECT_FALSE(QFileInfo::exists(Home() + "/Downloads"));
}

// A link: opened in a new window, its address copied as the saved file's,
// saved where the user says. There are no tabs, so no item offers one.
TEST_F(PreviewMenuTest, LinkItemsOpenCopyAndSaveTheLink)
{
    QMenu* menu = MenuAt("#a");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Captions(menu).join('|').contains(QString::fromUtf8("kartě"))) << Captions(menu).join('|').toStdString();
    ASSERT_TRUE(Choose(menu, "Otevřít odkaz v novém okně"));
    PreviewWindow* window = OpenedWindow(m_form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Dom(window->View(), "document.getElementById('d').textContent"), QString::fromUtf8("další stránka"));
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Další"));
    window->close();
    ASSERT_TRUE(WaitFor([&] { return m_form->findChildren<PreviewWindow*>().isEmpty(); }));

    ExpectCopiesAddressOf("#a", "Kopírovat adresu odkazu", "dalsi.html");
    ExpectSaves("#a", "Uložit odkaz", "dalsi.html");
}

TEST_F(PreviewMenuTest, PictureItemsCopyAndSaveThePicture)
{
    ExpectCopiesAddressOf("#i", "Kopírovat adresu obrázku", "obr/pic.png");
    QMenu* menu = MenuAt("#i");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Choose(menu, "Kopírovat obrázek"));
    EXPECT_TRUE(WaitFor([] { return QApplication::clipboard()->image().size() == QSize(7, 5); }, 10000));

    ExpectSaves("#i", "Uložit obrázek", "obr/pic.png");
}

// A sound: looping switches on, its address is copied as the saved
// file's, and it is saved where the user says.
TEST_F(PreviewMenuTest, MediaItemsSwitchCopyAndSaveTheSound)
{
    // Half a second of silence, 8 kHz, 8 bits, mono.
    QByteArray wave("RIFF", 4);
    const auto number = [&wave](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wave.append(char((value >> (8 * i)) & 0xFF));
    };
    number(36 + 4000, 4);
    wave.append("WAVEfmt ", 8);
    for (const auto& [value, bytes] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {8000u, 4}, {8000u, 4}, {1u, 2}, {8u, 2}})
        number(value, bytes);
    wave.append("data", 4);
    number(4000, 4);
    wave.append(QByteArray(4000, char(0x80)));
    ASSERT_TRUE(WriteBytes(m_folder + "/zvuk.wav", wave));
    Editor()->moveCursor(QTextCursor::End);
    Type("<audio id=\"z\" controls src=\"zvuk.wav\" style=\"position: absolute; left: 300px; top: 10px\"></audio>");
    m_form->Pages()->setCurrentIndex(0);
    ASSERT_TRUE(ShowPreview(m_form.get()));
    ASSERT_TRUE(WaitFor([&] { return Dom(m_form.get(), "String(document.getElementById('z').readyState)") == "4"; }));
    const QString state = "[document.getElementById('z').loop, document.getElementById('z').controls].join(' ')";
    EXPECT_EQ(Dom(m_form.get(), state), "false true");

    QMenu* menu = MenuAt("#z");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Choose(menu, "Opakovat"));
    EXPECT_TRUE(WaitFor([&] { return Dom(m_form.get(), state) == "true true"; }, 10000));

    ExpectCopiesAddressOf("#z", "Kopírovat adresu média", "zvuk.wav");
    ExpectSaves("#z", "Uložit médium", "zvuk.wav");
}

// Selected text is copied; a text field is edited through the menu.
TEST_F(PreviewMenuTest, TextItemsCopyASelectionAndEditAField)
{
    Dom(m_form.get(), "getSelection().selectAllChildren(document.getElementById('t')); 'selected'");
    QMenu* menu = MenuAt("#t");
    ASSERT_NE(menu, nullptr);
    QApplication::clipboard()->clear();
    ASSERT_TRUE(Choose(menu, "Kopírovat"));
    EXPECT_TRUE(WaitFor([] { return QApplication::clipboard()->text() == QString::fromUtf8("text stránky"); }, 10000));

    m_form->Pages()->setCurrentIndex(0);
    Type("<input id=\"f\" value=\"pole\" style=\"position: absolute; left: 300px; top: 10px\">");
    ASSERT_TRUE(ShowPreview(m_form.get()));
    const QString field = "document.getElementById('f').value";
    const struct { const char* item; const char* value; const char* clipboard; } steps[] = {
        {"Vybrat vše", "pole", nullptr},
        {"Vyjmout", "", "pole"},
        {"Vložit", "pole", nullptr},
        {"Zpět", "", nullptr},
        {"Znovu", "pole", nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        menu = MenuAt("#f");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(Choose(menu, step.item));
        EXPECT_TRUE(WaitFor([&] { return Dom(m_form.get(), field) == step.value; }, 10000))
            << Dom(m_form.get(), field).toStdString();
        if (step.clipboard) {
            EXPECT_EQ(QApplication::clipboard()->text(), step.clipboard);
        }
    }
}

// Back, forward and reload move through the preview's pages and show the
// edited text again, not the saved file.
TEST_F(PreviewMenuTest, BackForwardAndReloadMoveThroughThePreview)
{
    ASSERT_TRUE(Loaded(m_form->Browser(), [&] { ClickAt(m_form->Browser(), "#a"); }));
    QWebEnginePage* page = m_form->Browser()->page();
    ASSERT_TRUE(WaitFor([&] { return page->action(QWebEnginePage::Back)->isEnabled(); }, 10000));
    QMenu* menu = MenuAt("#d");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Loaded(m_form->Browser(), [&] { Choose(menu, "Zpět"); }));
    EXPECT_EQ(Dom(m_form.get(), "document.lastChild.nodeValue"), " upraveno ");
    ASSERT_TRUE(WaitFor([&] { return page->action(QWebEnginePage::Forward)->isEnabled(); }, 10000));
    menu = MenuAt("#t");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Loaded(m_form->Browser(), [&] { Choose(menu, "Vpřed"); }));
    EXPECT_EQ(Dom(m_form.get(), "document.getElementById('d').textContent"), QString::fromUtf8("další stránka"));
    ASSERT_TRUE(Loaded(m_form->Browser(), [&] { m_form->Browser()->back(); }));
    Dom(m_form.get(), "window.marked = 'yes'");
    menu = MenuAt("#t");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Loaded(m_form->Browser(), [&] { Choose(menu, "Znovu načíst"); }));
    EXPECT_EQ(Dom(m_form.get(), "String(window.marked)"), "undefined");
    EXPECT_EQ(Dom(m_form.get(), "document.lastChild.nodeValue"), " upraveno ");
}

// A click on a link that names a new window (by itself, or through the
// page's <base>), or a click with Ctrl held, opens the linked page in one.
TEST_F(EditorTest, LinksForANewWindowOpenOne)
{
    const struct { const char* name; const char* head; const char* link; Qt::KeyboardModifiers keys; } cases[] = {
        {"target on the link", "", "<a id=\"a\" href=\"dalsi.html\" target=\"_blank\">dál</a>", {}},
        {"target of the base", "<base target=\"_blank\">", "<a id=\"a\" href=\"dalsi.html\">dál</a>", {}},
        {"Ctrl+click", "", "<a id=\"a\" href=\"dalsi.html\">dál</a>", Qt::ControlModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        const QString folder = NewFolder("blank");
        ASSERT_TRUE(WriteBytes(folder + "/dalsi.html", "<p id=\"d\">jinde</p>\r\n"));
        ASSERT_TRUE(WriteBytes(folder + "/page.html", QByteArray("<meta charset=\"utf-8\">") + c.head + c.link + "\r\n"));
        ASSERT_TRUE(m_form->OpenFile(folder + "/page.html"));
        Type("<!-- upraveno -->");
        ASSERT_TRUE(ShowPreview(m_form.get()));
        const QUrl shown = m_form->Browser()->url();
        ASSERT_TRUE(ClickAt(m_form->Browser(), "#a", c.keys));
        PreviewWindow* window = OpenedWindow(m_form.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Dom(window->View(), "document.getElementById('d').textContent"), "jinde");
        EXPECT_EQ(m_form->Browser()->url(), shown);
        window->close();
    }
}
