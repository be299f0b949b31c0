// The preview tab: the edited text rendered by the browser engine from a
// private temporary file that lives until the program really ends; its
// pictures and style sheets found beside the edited file and its links to
// places in the page kept in the page.
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <utility>

#include "editor_fixture.h"
#include "optionsform.h"
#include "previewcopy.h"

using namespace editortest;

namespace {

// Switches to the preview tab and waits until the engine has loaded it.
bool ShowPreview(TfrmHlavni* form)
{
    bool loaded = false;
    QEventLoop loop;
    // Showing the tab makes the view the first time and starts the load,
    // which ends in the event loop below.
    form->Pages()->setCurrentIndex(1);
    if (!form->Browser())
        return false;
    auto connection = QObject::connect(form->Browser(), &QWebEngineView::loadFinished, &loop,
                                       [&](bool ok) { loaded = ok; loop.quit(); });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return loaded;
}

QString Dom(TfrmHlavni* form, const QString& script)
{
    QString result = "<no answer>";
    QEventLoop loop;
    form->Browser()->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v.toString();
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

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

// The engine's view is made when the preview tab is first shown, not with
// the window, and opening a file does not make it either.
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

TEST_F(EditorTest, PreviewFindsPicturesBesideTheEditedFileAndKeepsOneFilePerUser)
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

    // Every run writes the same one file of this user.
    const QString preview = m_form->PreviewFilePath();
    Start();
    Type("<p>second run</p>");
    ASSERT_TRUE(ShowPreview(m_form.get()));
    EXPECT_EQ(m_form->PreviewFilePath(), preview);
    EXPECT_EQ(QDir(QFileInfo(preview).absolutePath()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(QDir(Home() + "/tmp").entryList({"*.html"}, QDir::Files).size(), 0);
    EXPECT_EQ(QFileInfo(QFileInfo(preview).absolutePath()).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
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
    const std::string shown = dom("location.href");
    EXPECT_EQ(QUrl(QString::fromStdString(shown)).toLocalFile(), m_form->PreviewFilePath());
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
}

// The copy's links to places in the same page point at the copy; every
// other address, and text that is not a tag, is left as written.
TEST(PreviewCopy, SamePageLinksPointAtTheCopy)
{
    const QString preview = "/tmp/it's & co/temp.html";
    const QString self = "file:///tmp/it&#39;s%20&amp;%20co/temp.html";
    const struct
    {
        const char* written;
        QString copied;
    } cases[] = {
        {"<a href=\"#dole\">", "<a href=\"" + self + "#dole\">"},
        {"<A HREF='#x' class=y>", "<A HREF='" + self + "#x' class=y>"},
        {"<a href=#x>", "<a href=\"" + self + "#x\">"},
        {"<a href = \"\">", "<a href=\"" + self + "\">"},
        {"<a href>", "<a href=\"" + self + "\">"},
        {"<area shape=rect href=\"#m\">", "<area shape=rect href=\"" + self + "#m\">"},
        {"<a title=\"a > b\" href=\"#x\">", "<a title=\"a > b\" href=\"" + self + "#x\">"},
        {"<a href=\"#x\" href=\"#y\">", "<a href=\"" + self + "#x\" href=\"#y\">"},
        {"<a href=\"other.html#x\">", "<a href=\"other.html#x\">"},
        {"<a title=\"href='#x'\" href=\"b.html\">", "<a title=\"href='#x'\" href=\"b.html\">"},
        {"<a data-href=\"#x\">", "<a data-href=\"#x\">"},
        {"<abbr href=\"#x\">", "<abbr href=\"#x\">"},
        {"<!-- <a href=\"#x\"> -->", "<!-- <a href=\"#x\"> -->"},
        {"<script>var s = '<a href=\"#x\">';</script>", "<script>var s = '<a href=\"#x\">';</script>"},
        {"<textarea><a href=\"#x\"></textarea>", "<textarea><a href=\"#x\"></textarea>"},
        {"&lt;a href=\"#x\"&gt;", "&lt;a href=\"#x\"&gt;"},
    };
    // The copy's text, after the byte order mark it starts with.
    const auto text = [&](const QString& written, const QString& file) {
        const QByteArray bytes = previewcopy::Html(written, file, preview);
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        return QString::fromUtf8(bytes.mid(3));
    };
    const QString before = "<html><head><title>t</title></head><body>";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const QString copy = text(before + c.written, "/pages/page.html");
        ASSERT_TRUE(copy.startsWith("<html><head><base href=\"file:///pages/\">")) << copy.toStdString();
        EXPECT_EQ(copy.mid(copy.indexOf("<body>") + 6).toStdString(), c.copied.toStdString());
    }

    // A page with a base address of its own, and a text never saved, have no
    // base added and keep their links.
    for (const auto& [written, file] :
         {std::pair<QString, QString>("<base href=\"x/\"><a href=\"#x\">", "/pages/a.html"),
          std::pair<QString, QString>("<a href=\"#x\">", "")}) {
        SCOPED_TRACE(written.toStdString());
        EXPECT_EQ(text(written, file), written);
    }
}

// The delete box removes the preview file at the end even when this run
// never showed the preview, so a file an earlier run left goes too.
TEST_F(EditorTest, EarlierPreviewFileGoesAtTheEndWithoutThePreviewShown)
{
    const struct { bool deleteBox; bool existsAfter; } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleteBox);
        const QString earlier = previewcopy::PreviewPath();
        ASSERT_FALSE(earlier.isEmpty());
        ASSERT_TRUE(previewcopy::Write(earlier, "<p>earlier run</p>", nullptr));
        Start();
        m_form->OptionsForm()->findChild<QCheckBox*>("Chbtemp")->setChecked(c.deleteBox);
        EXPECT_TRUE(m_form->close());
        EXPECT_EQ(m_form->Browser(), nullptr);
        EXPECT_EQ(QFileInfo::exists(earlier), c.existsAfter);
        QFile::remove(earlier);
    }
}
