// What a page in the preview opens: windows only in answer to the user's
// click and at the size the script asks for, its script dialogs in Czech
// under the page's file name, and its file chooser in the page's folder.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWebEngineView>
#include <QTabWidget>

#include "editor_fixture.h"
#include "messages.h"
#include "preview_driver.h"
#include "previewwindow.h"
#include "translation.h"

using namespace editortest;
using previewwindow::PreviewWindow;

namespace {

QList<PreviewWindow*> Windows(TfrmHlavni* form)
{
    return form->findChildren<PreviewWindow*>();
}

class PageWindowsTest : public EditorTest
{
protected:
    // Opens body (with a UTF-8 declaration) saved as name in a folder of its
    // own, beside x.html, and shows it in the preview.
    void Show(const QByteArray& body, const char* name = "dialogy.html")
    {
        m_folder = NewFolder("pagewindows");
        ASSERT_TRUE(WriteBytes(m_folder + "/x.html", "<title>X</title><p id=\"x\">okno</p>\r\n"));
        ASSERT_TRUE(WriteBytes(m_folder + "/" + name, "<!DOCTYPE html><meta charset=\"utf-8\">\r\n" + body + "\r\n"));
        ASSERT_TRUE(m_form->OpenFile(m_folder + "/" + name));
        ASSERT_TRUE(ShowPreview(m_form.get()));
    }

    QString m_folder;
};

} // namespace

// A page may open windows from a script only in answer to a click, one for
// the click, at the size it asks for; on load it opens none at all.
TEST_F(PageWindowsTest, ScriptsOpenAWindowOnlyForAClickAndAtTheSizeAsked)
{
    Show("<script>var opened = 0;\r\n"
         "for (var i = 0; i < 300; ++i) { if (window.open('x.html')) ++opened; }</script>\r\n"
         "<button id=\"b\" style=\"width: 120px; height: 40px\" onclick=\"window.open('x.html', '', "
         "'width=500,height=300'); window.open('x.html', '', 'width=500,height=300')\">okno</button>\r\n");
    EXPECT_EQ(Dom(m_form.get(), "String(opened)").toStdString(), "0");
    // Windows the engine was asked for arrive through the window's events.
    QTest::qWait(500);
    EXPECT_TRUE(Windows(m_form.get()).isEmpty()) << Windows(m_form.get()).size();

    // A real click: one window, however often its handler calls open.
    ASSERT_TRUE(ClickAt(m_form->Browser(), "#b"));
    ASSERT_TRUE(WaitFor([&] { return !Windows(m_form.get()).isEmpty(); }, 20000));
    PreviewWindow* window = Windows(m_form.get()).constFirst();
    // The window's page: x.html, not the blank page a new window starts with.
    const QString shown = "document.readyState + ' ' + (document.getElementById('x') || {}).textContent";
    ASSERT_TRUE(WaitFor([&] { return Dom(window->View(), shown) == "complete okno"; }, 20000));
    QTest::qWait(300);
    EXPECT_EQ(Windows(m_form.get()).size(), 1);
    EXPECT_EQ(window->View()->size(), QSize(500, 300));
    EXPECT_EQ(Dom(window->View(), "innerWidth + 'x' + innerHeight").toStdString(), "500x300");
}

// alert, confirm and prompt are the editor's own dialogs: Czech, called by
// the page's file name (never by the preview's own address), the page's
// words shown as plain text, their answers given back to the page.
TEST_F(PageWindowsTest, ScriptDialogsAreCzechAndCalledByThePagesFileName)
{
    Show("<p id=\"t\">dialogy</p>", "dialogy.html");
    const QString title = QString::fromUtf8("Stránka dialogy.html říká");
    const struct {
        const char* script;
        QMessageBox::StandardButton button;  // for alert and confirm
        const char* typed;                   // for prompt: null cancels
        const char* result;
    } cases[] = {
        {"alert('<b>Pozor</b>'); 'done'", QMessageBox::Ok, nullptr, "done"},
        {"String(confirm('<b>Opravdu?</b>'))", QMessageBox::Ok, nullptr, "true"},
        {"String(confirm('<b>Opravdu?</b>'))", QMessageBox::Cancel, nullptr, "false"},
        {"String(prompt('<b>Jméno?</b>', 'Karel'))", QMessageBox::NoButton, "Jana", "Jana"},
        {"String(prompt('<b>Jméno?</b>', 'Karel'))", QMessageBox::NoButton, nullptr, "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        QString seenTitle, seenText, seenValue;
        Qt::TextFormat format = Qt::AutoText;
        int width = 0;
        if (c.button != QMessageBox::NoButton) {
            OnModal<QMessageBox>([&](QMessageBox* box) {
                seenTitle = box->windowTitle();
                seenText = box->text();
                format = box->textFormat();
                if (QAbstractButton* button = box->button(c.button))
                    button->click();
                else
                    box->close();
            });
        } else {
            OnModal<QInputDialog>([&](QInputDialog* dialog) {
                seenTitle = dialog->windowTitle();
                seenText = dialog->labelText();
                seenValue = dialog->textValue();
                width = dialog->width();
                const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
                format = labels.isEmpty() ? Qt::AutoText : labels.constFirst()->textFormat();
                if (c.typed) {
                    dialog->setTextValue(QString::fromUtf8(c.typed));
                    dialog->accept();
                } else {
                    dialog->reject();
                }
            });
        }
        EXPECT_EQ(Dom(m_form.get(), QString::fromUtf8(c.script)).toStdString(), c.result);
        EXPECT_EQ(seenTitle.toStdString(), title.toStdString());
        EXPECT_TRUE(seenText.startsWith("<b>")) << seenText.toStdString();
        EXPECT_EQ(format, Qt::PlainText);
        if (c.button == QMessageBox::NoButton) {
            EXPECT_EQ(seenValue.toStdString(), "Karel");
            // The whole title shows in the window manager's title bar.
            EXPECT_GE(width, messages::WidthForTitle(*m_form, title));
        }
    }
}

// A file field's chooser starts in the folder of the page that shows it;
// for a text never saved, where the editor's own dialogs start.
TEST_F(PageWindowsTest, FileChooserStartsInThePagesFolder)
{
    const QByteArray field = "<input type=\"file\" id=\"f\" accept=\".png,image/jpeg\" "
                             "style=\"width: 200px; height: 30px\">";
    const auto chooserFolder = [&]() {
        QString folder;
        QStringList filters;
        OnModal<QFileDialog>([&](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            dialog->reject();
        });
        EXPECT_TRUE(ClickAt(m_form->Browser(), "#f"));
        EXPECT_TRUE(WaitFor([&] { return !folder.isEmpty(); }, 20000));
        EXPECT_TRUE(!filters.isEmpty() && filters.constFirst().contains("*.png") &&
                    filters.constFirst().contains("*.jpg"))
            << filters.join(" | ").toStdString();
        return folder;
    };

    Show(field, "formular.html");
    EXPECT_EQ(chooserFolder().toStdString(), QDir(m_folder).absolutePath().toStdString());

    Start();
    Type(QString::fromLatin1(field));
    ASSERT_TRUE(ShowPreview(m_form.get()));
    EXPECT_EQ(chooserFolder().toStdString(), QDir(Home() + "/Documents").absolutePath().toStdString());
}

// Every copy from the page names the page's files by the saved files'
// addresses, never by the preview's own: a copied picture's HTML, a
// selection holding a link, a picture and a link into the page, and a field
// holding the page's address. A page the engine gets in memory is at its
// file's address, so a selection keeps the addresses as the page writes
// them, as for the saved file; a page too large for that comes through the
// preview's own scheme, whose addresses become the saved files'. The
// editor's own text is copied as it is.
TEST_F(PageWindowsTest, CopiesFromThePageNameTheSavedFiles)
{
    translation::InstallQtCzech();
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "page through the preview's scheme" : "page in memory");
        Show("<p id=\"t\">text <a href=\"x.html\">odkaz</a> <img id=\"i\" src=\"obr/pic.png\"> "
             "<a href=\"#kotva\">k</a></p>\r\n<input id=\"f\" style=\"width: 300px\">"
             "<script>document.getElementById('f').value = location.href;</script>" +
                 (large ? "<!--\r\n" + (QByteArray(98, 'x') + "\r\n").repeated(21000) + "-->" : QByteArray()),
             "kopie.html");
        ASSERT_TRUE(SavePicture(m_folder + "/obr/pic.png", 7, 5));
        m_form->Pages()->setCurrentIndex(0);
        // Edited, the large page cannot be shown from its file.
        if (large)
            Editor()->appendPlainText("<!-- upraveno -->");
        ASSERT_TRUE(ShowPreview(m_form.get()));
        const QString file = QUrl::fromLocalFile(m_folder).toString(QUrl::FullyEncoded) + "/";
        QClipboard* clipboard = QApplication::clipboard();
        const auto copied = [clipboard] {
            const QMimeData* data = clipboard->mimeData();
            return data ? data->text() + "|" + data->html() + "|" + QUrl::toStringList(data->urls()).join(' ') : QString();
        };
        const auto choose = [](QMenu* menu, const char* caption) {
            for (QAction* action : menu->actions()) {
                if (action->text() == QString::fromUtf8(caption)) {
                    menu->close();
                    action->trigger();
                    return true;
                }
            }
            menu->close();
            return false;
        };

        clipboard->clear();
        QMenu* menu = ContextMenuAt(m_form->Browser(), "#i");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(choose(menu, "Kopírovat obrázek"));
        EXPECT_TRUE(WaitFor([&] { return copied().contains(file + "obr/pic.png"); }, 10000))
            << copied().toStdString();
        EXPECT_EQ(clipboard->image().size(), QSize(7, 5));
        EXPECT_FALSE(copied().contains("karnpreview")) << copied().toStdString();

        clipboard->clear();
        Dom(m_form.get(), "getSelection().selectAllChildren(document.getElementById('t')); 'selected'");
        menu = ContextMenuAt(m_form->Browser(), "#t");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(choose(menu, "Kopírovat"));
        // The addresses as a copy from the saved file gives them.
        const QStringList named = large ? QStringList{file + "x.html", file + "obr/pic.png", file + "kopie.html#kotva"}
                                        : QStringList{"href=\"x.html\"", "src=\"obr/pic.png\"", "href=\"#kotva\""};
        EXPECT_TRUE(WaitFor([&] { return copied().contains(named.constFirst()); }, 10000))
            << copied().toStdString();
        for (const QString& name : named)
            EXPECT_TRUE(copied().contains(name)) << name.toStdString() << " in " << copied().toStdString();
        EXPECT_FALSE(copied().contains("karnpreview")) << copied().toStdString();

        clipboard->clear();
        menu = ContextMenuAt(m_form->Browser(), "#f");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(choose(menu, "Vybrat vše"));
        menu = ContextMenuAt(m_form->Browser(), "#f");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(choose(menu, "Kopírovat"));
        EXPECT_TRUE(WaitFor([&] { return clipboard->text() == file + "kopie.html"; }, 10000)) << copied().toStdString();
    }

    // The editor's own text names what it names.
    QClipboard* clipboard = QApplication::clipboard();
    m_form->Pages()->setCurrentIndex(0);
    Editor()->setPlainText("karnpreview://e1-1/tmp/a.html");
    Editor()->selectAll();
    Editor()->copy();
    EXPECT_EQ(clipboard->text().toStdString(), "karnpreview://e1-1/tmp/a.html");
}
