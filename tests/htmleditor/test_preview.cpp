// The preview tab: the edited text rendered by the browser engine from a
// private temporary file that lives until the program really ends; its
// pictures and style sheets found beside the edited file and its links to
// places in the page kept in the page, as the engine shows the saved file.
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <functional>
#include <utility>

#include "editor_fixture.h"
#include "preview_driver.h"
#include "support/requiretool.h"
#include "optionsform.h"
#include "previewscheme.h"
#include "translation.h"
#include "previewcopy.h"
#include "previewwindow.h"

using namespace editortest;

namespace {

// Counts the events of one type that reach an object (through the
// application: every object of the class only).
class EventSpy : public QObject
{
public:
    EventSpy(QObject* watched, QEvent::Type type, int* count, const QMetaObject* only = nullptr)
        : m_type(type), m_count(count), m_only(only)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type && (!m_only || m_only->cast(watched)))
            ++*m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    int* m_count;
    const QMetaObject* m_only;
};

} // namespace

TEST_F(EditorTest, PreviewShowsTheEditedTextFromAPrivateFile)
{
    Type(QString::fromUtf8("<html><body><p id=\"t\">první verze</p></body></html>"));
    ASSERT_TRUE(ShowPreview(m_form.get()));
    EXPECT_EQ(Dom(m_form.get(), "document.getElementById('t').textContent"), QString::fromUtf8("první verze"));

    const QString preview = m_form->PreviewFilePath();
    const QFileInfo info(preview);
    EXPECT_TRUE(info.exists());
    EXPECT_TRUE(info.absolutePath().startsWith(QDir(Home() + "/tmp").absolutePath() + "/"));
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // Back to the source, another edit, and the preview follows it.
    m_form->Pages()->setCurrentIndex(0);
    Editor()->selectAll();
    Editor()->insertPlainText("<html><body><p id=\"t\">second</p><p id=\"u\">&amp;</p></body></html>");
    ASSERT_TRUE(ShowPreview(m_form.get()));
    EXPECT_EQ(Dom(m_form.get(), "document.getElementById('t').textContent + document.getElementById('u').textContent"),
              "second&");
    EXPECT_EQ(m_form->PreviewFilePath(), preview);
}

TEST_F(EditorTest, PreviewFileOutlivesACancelledCloseAndGoesAtTheEndWhenAsked)
{
    const struct { bool deleteBox; bool existsAfter; } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleteBox);
        Start();
        Type("<p>x</p>");
        ASSERT_TRUE(ShowPreview(m_form.get()));
        const QString preview = m_form->PreviewFilePath();
        m_form->OptionsForm()->findChild<QCheckBox*>("Chbtemp")->setChecked(c.deleteBox);

        Answer(QMessageBox::Cancel);
        EXPECT_FALSE(m_form->close());
        EXPECT_TRUE(QFileInfo::exists(preview));
        EXPECT_EQ(Editor()->toPlainText(), "<p>x</p>");

        Answer(QMessageBox::No);
        EXPECT_TRUE(m_form->close());
        EXPECT_EQ(QFileInfo::exists(preview), c.existsAfter);
        EXPECT_TRUE(ReadBytes(ConfigFile()).contains(c.deleteBox ? "temp=1" : "temp=0"));
        QFile::remove(preview);
    }
}

// Without a pause of the user's work before, the engine's view is made
// when the preview tab is first shown, not with the window, and opening a
// file does not make it either.
TEST_F(EditorTest, PreviewViewIsMadeWhenItsTabIsFirstShown)
{
    EXPECT_EQ(m_form->Browser(), nullptr);
    EXPECT_TRUE(m_form->findChildren<QWebEngineView*>().isEmpty());
    const QString path = NewFolder("lateview") + "/page.html";
    ASSERT_TRUE(WriteBytes(path, "<p>x</p>"));
    ASSERT_TRUE(m_form->OpenFile(path));
    EXPECT_EQ(m_form->Browser(), nullptr);

    ASSERT_TRUE(ShowPreview(m_form.get()));
    QWebEngineView* view = m_form->Browser();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), m_form->Pages()->widget(1));
    m_form->Pages()->setCurrentIndex(0);
    ASSERT_TRUE(ShowPreview(m_form.get()));
    EXPECT_EQ(m_form->Browser(), view);
    EXPECT_EQ(m_form->findChildren<QWebEngineView*>().size(), 1);
}

// The program starts the engine in the first pause of the user's work, not
// while they type, and makes the preview's view then, out of sight. The
// preview then shows its page through the engine already started.
TEST_F(EditorTest, EngineStartsInAPauseOfTheUsersWork)
{
    m_form->StartEngineWhenIdle(2000);
    EXPECT_FALSE(m_form->EngineStarted());
    QElapsedTimer typing;
    typing.start();
    QString typed;
    while (typing.elapsed() < 3000) {
        QTest::keyClick(Editor(), Qt::Key_A);
        typed += 'a';
        QTest::qWait(50);
    }
    EXPECT_FALSE(m_form->EngineStarted());
    EXPECT_EQ(m_form->EditorText(), typed);

    ASSERT_TRUE(WaitFor([&] { return m_form->EngineStarted(); }, 20000));
    // The view is made then too, out of sight: the source stays in front.
    ASSERT_NE(m_form->Browser(), nullptr);
    EXPECT_EQ(m_form->findChildren<QWebEngineView*>().size(), 1);
    EXPECT_FALSE(m_form->Browser()->isVisible());
    EXPECT_EQ(m_form->Pages()->currentIndex(), 0);

    Editor()->selectAll();
    Type("<p id=\"t\">after the pause</p>");
    ASSERT_TRUE(ShowPreview(m_form.get()));
    EXPECT_EQ(Dom(m_form.get(), "document.getElementById('t').textContent"), "after the pause");
    EXPECT_EQ(m_form->findChildren<QWebEngineProfile*>().size(), 1);
    // What was made ahead of time left nothing to go back to.
    EXPECT_EQ(m_form->Browser()->history()->count(), 1);
    EXPECT_FALSE(m_form->Browser()->page()->action(QWebEnginePage::Back)->isEnabled());
}

// A window that started the engine and closes without ever showing the
// preview lets its page go before the engine's profile.
TEST_F(EditorTest, WindowThatStartedTheEngineClosesCleanly)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                warnings << message;
        });
    m_form->StartEngineWhenIdle(0);
    const bool started = WaitFor([&] { return m_form->EngineStarted(); }, 20000);
    m_form.reset();
    qInstallMessageHandler(previous);
    ASSERT_TRUE(started);
    EXPECT_TRUE(warnings.filter("profile", Qt::CaseInsensitive).isEmpty()) << warnings.join('\n').toStdString();
}

// Without the engine's helper program, starting the engine ends the whole
// program. The editor neither starts it ahead of time nor lets the preview
// tab start it then: it says why and keeps the text. The case runs in a
// child whose environment points the engine at a missing helper.
TEST(EditorWithoutEngineHelper, TextSurvivesAMissingHelper)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QTWEBENGINEPROCESS_PATH", NewFolder("nohelper") + "/QtWebEngineProcess");
    env.insert("KARNHTMLCODE_NO_HELPER", "1");
    ExpectPassesInAChild("EditorWithoutEngineHelper", env, 60000);
}

// Run by the test above.
TEST(EditorWithoutEngineHelper, DISABLED_NoEngineNoEnd)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("KARNHTMLCODE_NO_HELPER"));
    TfrmHlavni form;
    form.show();
    const QString text = QString::fromUtf8("<p>rozepsaný text</p>");
    form.Editor()->setPlainText(text);
    form.StartEngineWhenIdle(0);
    QTest::qWait(1000);
    EXPECT_FALSE(form.EngineStarted());

    QString told;
    Answer(QMessageBox::Ok, &told);
    form.Pages()->setCurrentIndex(1);
    EXPECT_TRUE(told.contains("QtWebEngineProcess")) << told.toStdString();
    EXPECT_EQ(form.Pages()->currentIndex(), 0);
    EXPECT_EQ(form.Browser(), nullptr);
    EXPECT_FALSE(form.EngineStarted());
    EXPECT_EQ(form.EditorText(), text);
}

TEST_F(EditorTest, OpenedFileIsShownInThePreview)
{
    const QString path = NewFolder("openpreview") + "/shown.html";
    ASSERT_TRUE(WriteBytes(path, "<title>t</title><p id=\"p\">from disk</p>\r\n"));
    // With the preview on screen, an opened file is shown at once.
    ASSERT_TRUE(ShowPreview(m_form.get()));
    bool loaded = false;
    QEventLoop loop;
    QObject::connect(m_form->Browser(), &QWebEngineView::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    ASSERT_TRUE(m_form->OpenFile(path));
    loop.exec();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(m_form->Browser()->url().toLocalFile(), path);
    EXPECT_EQ(Dom(m_form.get(), "document.getElementById('p').textContent"), "from disk");
}

TEST_F(EditorTest, PreviewFindsPicturesBesideTheEditedFileAndKeepsItsFileInAFolderOfItsOwn)
{
    const QString folder = NewFolder("relative");
    const QString page = folder + "/page.html";
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + "/pic.png"));
    const QByteArray html = "<!DOCTYPE html>\r\n<html><head><title>t</title></head><body>"
                            "<img id=\"i\" src=\"pic.png\"><p id=\"s\">a\xC2\xA0" "b</p></body></html>\r\n";
    ASSERT_TRUE(WriteBytes(page, html));
    ASSERT_TRUE(m_form->OpenFile(page));
    Type("<!-- edited -->");
    ASSERT_TRUE(ShowPreview(m_form.get()));
    EXPECT_EQ(Dom(m_form.get(), "String(document.getElementById('i').naturalWidth)"), "7");
    // The non-breaking space reaches the preview as it is.
    EXPECT_EQ(Dom(m_form.get(), "document.getElementById('s').textContent"), QString::fromUtf8("a\u00A0b"));
    EXPECT_EQ(Dom(m_form.get(), "document.compatMode"), "CSS1Compat");
    // The base address is in the preview copy only, never in the file.
    m_form->findChild<QAction*>("Uloit1")->trigger();
    EXPECT_FALSE(ReadBytes(page).contains("<base")) << ReadBytes(page).toStdString();

    // The file lies in a folder of this editor's own, inside the user's
    // private folder.
    const QString preview = m_form->PreviewFilePath();
    const QFileInfo editorFolder(QFileInfo(preview).absolutePath());
    EXPECT_EQ(editorFolder.fileName(), m_form->EditorName());
    EXPECT_EQ(QFileInfo(editorFolder.absolutePath()).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_EQ(QDir(Home() + "/tmp").entryList({"*.html"}, QDir::Files).size(), 0);
}

// A link to a place in the page moves within the page, while pictures and
// style sheets beside the edited file still show.
TEST_F(EditorTest, PreviewLinksToPlacesInThePageStayInThePage)
{
    const QString folder = NewFolder("samepage");
    const QString page = folder + "/page.html";
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + "/pic.png"));
    ASSERT_TRUE(WriteBytes(folder + "/style.css", "#dole { color: rgb(1, 2, 3); }\r\n"));
    ASSERT_TRUE(WriteBytes(page, "<!DOCTYPE html>\r\n<html><head><title>t</title>"
                                 "<link rel=\"stylesheet\" href=\"style.css\"></head><body>"
                                 "<img id=\"i\" src=\"pic.png\"><p><a id=\"down\" href=\"#dole\">dolů</a></p>"
                                 "<div style=\"height:3000px\"></div><h2 id=\"dole\">Dole</h2>"
                                 "<p><a id=\"up\" href='#'>nahoru</a></p></body></html>\r\n"));
    ASSERT_TRUE(m_form->OpenFile(page));
    Type("<!-- edited -->");
    ASSERT_TRUE(ShowPreview(m_form.get()));
    const auto dom = [&](const char* script) { return Dom(m_form.get(), script).toStdString(); };
    // The page is shown at the edited file's own address in its folder.
    const std::string shown = dom("location.href");
    EXPECT_EQ(QUrl(QString::fromStdString(shown)).path(), page);
    // Marks the document, so a new page loaded in its place would be seen.
    dom("window.sameDocument = true; 'marked'");

    dom("document.getElementById('down').click(); 'clicked'");
    EXPECT_TRUE(WaitFor([&] { return dom("String(window.scrollY > 1000)") == "true"; }, 10000))
        << "scrolled down to the place";
    EXPECT_EQ(dom("location.href"), shown + "#dole");
    EXPECT_EQ(dom("String(window.sameDocument)"), "true");
    EXPECT_EQ(dom("String(document.getElementById('i').naturalWidth)"), "7");
    EXPECT_EQ(dom("getComputedStyle(document.getElementById('dole')).color"), "rgb(1, 2, 3)");

    // "#" alone leads back to the top of the same page.
    dom("document.getElementById('up').click(); 'clicked'");
    EXPECT_TRUE(WaitFor([&] { return dom("String(window.scrollY)") == "0"; }, 10000));
    EXPECT_EQ(dom("location.href"), shown + "#");
    EXPECT_EQ(dom("String(window.sameDocument)"), "true");

    // "View page source" shows the text as the user wrote it.
    m_form->Browser()->page()->triggerAction(QWebEnginePage::ViewSource);
    previewwindow::PreviewWindow* window = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        const auto windows = m_form->findChildren<previewwindow::PreviewWindow*>();
        window = windows.size() == 1 ? windows.constFirst() : nullptr;
        return window && window->View()->url().scheme() == "view-source" &&
               Dom(window->View(), "document.readyState") == "complete";
    }));
    const QString source = Dom(window->View(), "document.body.innerText");
    EXPECT_TRUE(source.contains("<a id=\"down\" href=\"#dole\">")) << source.toStdString();
    EXPECT_TRUE(source.contains("<!-- edited -->")) << source.toStdString();
    EXPECT_FALSE(source.contains("<base")) << source.toStdString();
}

// A preview file that cannot be written is reported, even though the page
// is shown from the editor's text.
TEST_F(EditorTest, PreviewFileThatCannotBeWrittenIsReported)
{
    Type("<p id=\"t\">text</p>");
    ASSERT_TRUE(ShowPreview(m_form.get()));
    const QString preview = m_form->PreviewFilePath();
    m_form->Pages()->setCurrentIndex(0);
    // A folder where the file belongs: no file can be written there.
    ASSERT_TRUE(QFile::remove(preview));
    ASSERT_TRUE(QDir().mkdir(preview));
    QString told;
    Answer(QMessageBox::Ok, &told);
    m_form->Pages()->setCurrentIndex(1);
    EXPECT_TRUE(WaitFor([&] { return !told.isEmpty(); }, 20000));
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(preview))) << told.toStdString();
    QDir().rmdir(preview);
}

// Pages that name their pictures, style sheets and links in every way a
// page can: the preview shows each exactly as the engine shows the saved
// file itself, opened from its folder.
TEST_F(EditorTest, PreviewShowsThePageAsTheEngineShowsTheSavedFile)
{
    const char* const pictureAndColour =
        "[document.getElementById('i').naturalWidth, getComputedStyle(document.getElementById('p')).color].join(' ')";
    const struct
    {
        const char* name;
        const char* head;
        const char* body;
        const char* script;
        const char* shown;
        const char* site = "site";
    } cases[] = {
        {"relative base", "<base href=\"obr/\"><link rel=\"stylesheet\" href=\"style.css\">",
         "<img id=\"i\" src=\"pic.png\"><p id=\"p\"><a id=\"r\" href=\"dalsi.html\">dal</a></p>",
         "[document.getElementById('i').naturalWidth, getComputedStyle(document.getElementById('p')).color,"
         " document.getElementById('r').href.split('/').slice(-2).join('/')].join(' ')",
         "9 rgb(7, 8, 9) obr/dalsi.html"},
        {"base with a target only", "<base target=\"_blank\"><link rel=\"stylesheet\" href=\"style.css\">",
         "<img id=\"i\" src=\"pic.png\"><p id=\"p\">text</p>", pictureAndColour, "7 rgb(1, 2, 3)"},
        {"base in a comment",
         "<!-- <base href=\"https://example.invalid/\"> --><link rel=\"stylesheet\" href=\"style.css\">",
         "<img id=\"i\" src=\"pic.png\"><p id=\"p\">text</p>", pictureAndColour, "7 rgb(1, 2, 3)"},
        {"style and script select in-page links",
         "<style>a[href^=\"#\"] { color: rgb(4, 5, 6); }</style>",
         "<a id=\"a\" href=\"#dole\">dolů</a> <a href=\"#\">nahoru</a> <a href=\"jinam.html\">jinam</a>"
         "<p id=\"n\"></p><script>document.getElementById('n').textContent ="
         " document.querySelectorAll('a[href^=\"#\"]').length;</script><h2 id=\"dole\">Dole</h2>",
         "[getComputedStyle(document.getElementById('a')).color, document.getElementById('n').textContent,"
         " document.getElementById('a').getAttribute('href'), document.getElementById('a').href.split('/').pop()]"
         ".join(' ')",
         "rgb(4, 5, 6) 2 #dole page.html#dole"},
        {"picture in the folder above", "", "<img id=\"i\" src=\"../nad.png\"><p id=\"p\">text</p>",
         pictureAndColour, "5 rgb(0, 0, 0)"},
        // Files of the folder above are of the page's own origin, as the
        // saved page's are: a canvas that drew one can be read, a frame
        // that shows one can be reached.
        {"canvas reads a picture from the folder above", "",
         "<img id=\"i\" src=\"../nad.png\"><canvas id=\"k\" width=\"5\" height=\"3\"></canvas>",
         "(function () { try { const k = document.getElementById('k').getContext('2d');"
         " k.drawImage(document.getElementById('i'), 0, 0); return String(k.getImageData(0, 0, 1, 1).data[0]); }"
         " catch (e) { return e.name; } })()",
         "255"},
        {"frame from the folder above", "", "<iframe id=\"r\" src=\"../ramec.html\"></iframe>",
         "(function () { try { return document.getElementById('r').contentDocument.getElementById('x').textContent; }"
         " catch (e) { return e.name; } })()",
         "v r\xC3\xA1mu"},
        {"folder named with spaces, #, % and Czech letters", "<link rel=\"stylesheet\" href=\"style.css\">",
         "<img id=\"i\" src=\"pic.png\"><p id=\"p\">text</p>", pictureAndColour, "7 rgb(1, 2, 3)",
         "m\xC5\xAFj web #2 (100%)"},
    };
    QWebEngineView saved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString root = NewFolder("asfile");
        const QString folder = root + "/" + QString::fromUtf8(c.site);
        ASSERT_TRUE(SavePicture(folder + "/pic.png", 7, 5));
        ASSERT_TRUE(SavePicture(folder + "/obr/pic.png", 9, 4));
        ASSERT_TRUE(SavePicture(root + "/nad.png", 5, 3));
        ASSERT_TRUE(WriteBytes(root + "/ramec.html", "<meta charset=\"utf-8\"><p id=\"x\">v r\xC3\xA1mu</p>\r\n"));
        ASSERT_TRUE(WriteBytes(folder + "/style.css", "p { color: rgb(1, 2, 3); }\r\n"));
        ASSERT_TRUE(WriteBytes(folder + "/obr/style.css", "p { color: rgb(7, 8, 9); }\r\n"));
        const QString page = folder + "/page.html";
        ASSERT_TRUE(WriteBytes(page, "<p>before</p>\r\n"));
        ASSERT_TRUE(m_form->OpenFile(page));
        Editor()->selectAll();
        Editor()->insertPlainText(QString::fromUtf8("<!DOCTYPE html>\n<html><head><title>t</title>%1</head><body>%2"
                                                    "</body></html>\n")
                                      .arg(QString::fromUtf8(c.head), QString::fromUtf8(c.body)));
        ASSERT_TRUE(m_form->Uloit1Click());

        m_form->Pages()->setCurrentIndex(0);
        ASSERT_TRUE(ShowPreview(m_form.get()));
        const QString preview = Dom(m_form.get(), c.script);
        ASSERT_TRUE(Loaded(&saved, [&] { saved.load(QUrl::fromLocalFile(page)); }));
        EXPECT_EQ(preview.toStdString(), Dom(&saved, c.script).toStdString());
        EXPECT_EQ(preview.toStdString(), c.shown);
    }
}

// Two editors previewing at once each show, reload and keep their own page;
// one that ends with the delete box checked removes its own file only.
TEST_F(EditorTest, TwoEditorsEachShowTheirOwnPreview)
{
    auto other = std::make_unique<TfrmHlavni>();
    other->show();
    EXPECT_NE(other->EditorName(), m_form->EditorName());
    Type("<p id=\"t\">prvni</p>");
    other->Editor()->setPlainText("<p id=\"t\">druhy</p>");
    // Both within the same moment.
    m_form->Pages()->setCurrentIndex(1);
    ASSERT_TRUE(ShowPreview(other.get()));
    ASSERT_TRUE(WaitFor([&] { return Dom(m_form.get(), "document.getElementById('t') ? 'y' : 'n'") == "y"; }));
    const QString text = "document.getElementById('t').textContent";
    EXPECT_EQ(Dom(m_form.get(), text), "prvni");
    EXPECT_EQ(Dom(other.get(), text), "druhy");
    EXPECT_NE(m_form->PreviewFilePath(), other->PreviewFilePath());
    EXPECT_NE(m_form->Browser()->url(), other->Browser()->url());


    const QString mine = m_form->PreviewFilePath();
    const QString theirs = other->PreviewFilePath();
    other->OptionsForm()->findChild<QCheckBox*>("Chbtemp")->setChecked(true);
    other->Editor()->document()->setModified(false);
    EXPECT_TRUE(other->close());
    other.reset();
    EXPECT_FALSE(QFileInfo::exists(theirs));
    EXPECT_TRUE(QFileInfo::exists(mine));
    ASSERT_TRUE(Loaded(m_form->Browser(), [&] { m_form->Browser()->reload(); }));
    EXPECT_EQ(Dom(m_form.get(), text), "prvni");
}

// The files of editors that ended without removing theirs (closed with the
// box off, or killed) and the one file of earlier versions go when an
// editor starts and when it ends, whatever its box says; the file of an
// editor still running stays, and the box decides about the editor's own.
TEST_F(EditorTest, FilesOfEditorsNoLongerRunningGoWhenAnEditorStartsOrEnds)
{
    const auto leftBehind = [](QString* user) {
        QString closed;
        {
            previewcopy::PreviewFile ended(previewcopy::NewEditorName());
            closed = ended.Path();
            EXPECT_TRUE(previewcopy::Write(closed, "<p>closed</p>", nullptr));
        }
        *user = QFileInfo(QFileInfo(closed).absolutePath()).absolutePath();
        // A killed editor leaves its lock naming a process that has ended.
        const QString killed = *user + "/999999999-1/temp.html";
        EXPECT_TRUE(WriteBytes(killed, "<p>killed</p>"));
        EXPECT_TRUE(WriteBytes(*user + "/999999999-1.lock", "999999999\ntest_htmleditor\n\n"));
        const QString earlier = *user + "/temp.html";
        EXPECT_TRUE(WriteBytes(earlier, "<p>earlier version</p>"));
        return QStringList{closed, killed, earlier};
    };
    auto running = std::make_unique<TfrmHlavni>();
    running->show();
    ASSERT_TRUE(ShowPreview(running.get()));
    const QString kept = running->PreviewFilePath();

    for (const bool deleteBox : {false, true}) {
        SCOPED_TRACE(deleteBox);
        QString user;
        // When an editor starts.
        QStringList files = leftBehind(&user);
        Start();
        for (const QString& path : files)
            EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
        Type("<p>x</p>");
        ASSERT_TRUE(ShowPreview(m_form.get()));
        const QString own = m_form->PreviewFilePath();
        m_form->OptionsForm()->findChild<QCheckBox*>("Chbtemp")->setChecked(deleteBox);

        // When it ends: its own file stays unless the box says otherwise.
        files = leftBehind(&user);
        Answer(QMessageBox::No);
        EXPECT_TRUE(m_form->close());
        for (const QString& path : files)
            EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_EQ(QFileInfo::exists(own), !deleteBox);
        EXPECT_TRUE(QFileInfo::exists(kept));
    }
}

// Editors run one after another with the delete box off (the default)
// leave one preview file between them, the last one's.
TEST_F(EditorTest, EditorsRunOneAfterAnotherLeaveOnePreviewFolder)
{
    QString user;
    for (int run = 0; run < 3; ++run) {
        auto form = std::make_unique<TfrmHlavni>();
        form->show();
        form->Editor()->setPlainText(QString(5000, 'x'));
        ASSERT_TRUE(ShowPreview(form.get()));
        user = QFileInfo(QFileInfo(form->PreviewFilePath()).absolutePath()).absolutePath();
        // A text put in whole is not modified: the editor ends without a question.
        EXPECT_TRUE(form->close());
    }
    const QStringList folders = QDir(user).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(folders.size(), 1) << folders.join(' ').toStdString();
}

// What only a real X server with a window manager shows: the main window
// keeps its native window, its place and its size when the preview's view
// (drawn through OpenGL) joins it, and the real program started with an
// empty file name. The test runs the disabled ones below in a child under
// Xvfb and openbox.
TEST(EditorOnScreen, WindowKeepsItsPlaceWhenThePreviewIsFirstShown)
{
    ExpectPassesOnAnXServer("EditorOnScreen", 240000, 4);
}

// Run by the test above on its own X server.
TEST(EditorOnScreen, DISABLED_MovedWindowKeepsItsPlaceAndSize)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("KARNHTMLCODE_ON_SCREEN"));
    TfrmHlavni form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Moved and sized as a user does it: through the window manager.
    const QString id = QString::number(form.winId());
    ASSERT_EQ(QProcess::execute("xdotool", {"windowsize", id, "760", "560"}), 0);
    ASSERT_EQ(QProcess::execute("xdotool", {"windowmove", id, "60", "40"}), 0);
    const QRect placed(60, 40, 760, 560);
    ASSERT_TRUE(WaitFor([&] { return form.geometry() == placed; }, 10000)) << form.geometry().x() << ","
                                                                             << form.geometry().y();
    ASSERT_TRUE(ShowPreview(&form));
    // Long enough for the window manager to have placed a window made anew.
    QTest::qWait(1500);
    EXPECT_EQ(form.geometry(), placed) << form.geometry().x() << "," << form.geometry().y() << " "
                                       << form.width() << "x" << form.height();
    EXPECT_TRUE(form.isVisible());
}

// The first switch to the preview shows a view that joins the window
// without making its native window anew (which the user sees as a
// flicker, the window frozen meanwhile): whether the view was made in the
// user's first pause or by the switch itself.
TEST(EditorOnScreen, DISABLED_FirstSwitchKeepsTheNativeWindow)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("KARNHTMLCODE_ON_SCREEN"));
    for (const bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "view made in a pause" : "view made by the switch");
        TfrmHlavni form;
        int changes = 0;
        EventSpy spy(&form, QEvent::WinIdChange, &changes);
        form.Editor()->setPlainText("<p id=\"t\">malá stránka</p>");
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const WId shown = form.winId();
        // From here on, only a native window made anew would tell.
        changes = 0;
        if (pause) {
            form.StartEngineWhenIdle(0);
            ASSERT_TRUE(WaitFor([&] { return form.Browser() != nullptr; }, 20000));
            QTest::qWait(500);
            EXPECT_FALSE(form.Browser()->isVisible());
            EXPECT_EQ(form.winId(), shown);
        }
        ASSERT_TRUE(ShowPreview(&form));
        EXPECT_EQ(Dom(&form, "document.getElementById('t').textContent"), QString::fromUtf8("malá stránka"));
        QTest::qWait(500);
        EXPECT_EQ(form.winId(), shown);
        EXPECT_EQ(changes, 0);
        EXPECT_TRUE(form.isVisible());
    }
}

// A window the preview opens shows its view without making its native
// window anew either: the window made when it is shown is the one that
// stays.
TEST(EditorOnScreen, DISABLED_OpenedWindowKeepsItsNativeWindow)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("KARNHTMLCODE_ON_SCREEN"));
    const QString folder = NewFolder("onscreen");
    ASSERT_TRUE(WriteBytes(folder + "/x.html", "<p id=\"x\">okno</p>\r\n"));
    ASSERT_TRUE(WriteBytes(folder + "/page.html", "<a id=\"a\" href=\"x.html\" target=\"_blank\">dál</a>\r\n"));
    TfrmHlavni form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(form.OpenFile(folder + "/page.html"));
    ASSERT_TRUE(ShowPreview(&form));
    // Native windows made for the windows the preview opens.
    int made = 0;
    EventSpy spy(qApp, QEvent::WinIdChange, &made, &previewwindow::PreviewWindow::staticMetaObject);
    ASSERT_TRUE(ClickAt(form.Browser(), "#a"));
    previewwindow::PreviewWindow* window = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        const auto windows = form.findChildren<previewwindow::PreviewWindow*>();
        window = windows.isEmpty() ? nullptr : windows.constFirst();
        return window && Dom(window->View(), "String((document.getElementById('x') || {}).textContent)") == "okno";
    }, 20000));
    QTest::qWait(500);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(window->isVisible());
}

// "karnhtmlcode ''" starts with a new text, as without a name: no box
// stands in the way, so the window takes Ctrl+S at once and asks where to
// save the new text.
TEST(EditorOnScreen, DISABLED_EmptyNameStartsWithANewText)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("KARNHTMLCODE_ON_SCREEN"));
    QProcess program;
    program.start(KARNHTMLCODE_PATH, {QString()});
    ASSERT_TRUE(program.waitForStarted(10000));
    const auto windowNamed = [](const QString& pattern) {
        QProcess search;
        search.start("xdotool", {"search", "--onlyvisible", "--name", pattern});
        search.waitForFinished(10000);
        return QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    };
    QStringList main;
    ASSERT_TRUE(WaitFor([&] { return !(main = windowNamed(QString::fromUtf8("Karn HTML Code 1.70 - Nový dokument"))).isEmpty(); },
                        30000));
    EXPECT_EQ(QProcess::execute("xdotool", {"windowactivate", "--sync", main.constFirst(), "key", "--clearmodifiers", "ctrl+s"}), 0);
    EXPECT_TRUE(WaitFor([&] { return !windowNamed(QString::fromUtf8("Uložit jako|Save As")).isEmpty(); }, 20000));
    EXPECT_TRUE(windowNamed("^Karn HTML Code$").isEmpty());
    program.kill();
    program.waitForFinished(10000);
}

TEST_F(EditorTest, PreviewContextMenuSpeaksCzech)
{
    translation::InstallQtCzech();
    ASSERT_TRUE(ShowPreview(m_form.get()));
    QWebEnginePage* page = m_form->Browser()->page();
    const struct { QWebEnginePage::WebAction action; const char* text; } items[] = {
        {QWebEnginePage::Back, "Zpět"},
        {QWebEnginePage::Forward, "Vpřed"},
        {QWebEnginePage::Reload, "Znovu načíst"},
        {QWebEnginePage::SavePage, "Uložit stránku"},
        {QWebEnginePage::ViewSource, "Zobrazit zdrojový kód stránky"},
        {QWebEnginePage::Copy, "Kopírovat"},
    };
    for (const auto& item : items)
        EXPECT_EQ(page->action(item.action)->text().toStdString(), item.text);
}
