// The import through the real browser engine: a page with every element the
// import maps, loaded from a file and from a local HTTP server, becomes the
// page objects it should; the generated page lays its blocks out where the
// original's elements were; the page's own scripts do not run and nothing
// is requested from another address.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <set>
#include <string>

#include <QComboBox>
#include <QRadioButton>
#include <QLabel>

#include "browserpage.h"
#include "importui/importhtmldlg.h"
#include "shell/shellui.h"
#include "import/htmlimporter.h"
#include "importui/importrun.h"
#include "importui/pageloader.h"
#include "model/pageview.h"
#include "model/veltranodoc.h"
#include "objects/forms/webbutton.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webeditbox.h"
#include "objects/forms/webform.h"
#include "objects/forms/webtextarea.h"
#include "objects/images/webimage.h"
#include "objects/text/webadvancedbutton.h"
#include "objects/text/webtext.h"
#include "output/publishcommand.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "widgetenv.h"

using namespace htmlimport;

namespace {

class EngineEnvironment : public WidgetTestEnvironment
{
public:
    EngineEnvironment() : WidgetTestEnvironment("test_import_engine") {}
    void SetUp() override
    {
        // The engine wants contexts shared before the application exists.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        WidgetTestEnvironment::SetUp();
    }
};
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new EngineEnvironment);

const char kPage[] = R"HTML(<html><head><title>Import me</title>
<meta name="author" content="Ann"><meta name="keywords" content="fish, chips">
<style>body{margin:10px;font-family:Arial}</style></head>
<body link="#0000FF" bgcolor="#FFFFEE" style="scrollbar-face-color:#102030">
<p style="position:absolute;left:20px;top:20px;width:300px;margin:0">Hello <b>world</b></p>
<p>Second <i>paragraph</i></p>
<div>Plain <u>block</u></div>
<a href="next.html"><img src="pic.png" width="40" height="30" alt="pic" border="0"></a>
<img src="spacer.gif" width="1" height="1">
<script>document.write('<p>scripted</p>')</script>
<form action="send.php" method="post" name="f">
<input type="hidden" name="id" value="1">
<table><tr><td>
<input type="text" name="who" value="me" size="20">
<input type="password" name="pw" size="8">
<input type="checkbox" name="c" checked>
<input type="radio" name="r" value="1">
<select name="s"><option value="1">One</option><option selected>Two</option></select>
<select name="m" size="3" multiple><option>A</option><option>B</option></select>
<textarea name="t">words</textarea>
<input type="submit" value="Send">
<button type="reset" name="b">Clear</button>
</td></tr></table>
</form>
</body></html>
)HTML";

void RequireOrSkip(bool ok, const QString& why)
{
    if (!ok && qEnvironmentVariableIsSet("CI"))
        FAIL() << why.toStdString();
    if (!ok)
        GTEST_SKIP() << why.toStdString();
}

QString WritePage(const QString& folder)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    EXPECT_TRUE(picture.save(folder + "/pic.png"));
    QImage spacer(1, 1, QImage::Format_RGB32);
    EXPECT_TRUE(spacer.save(folder + "/spacer.gif", "PNG"));
    QFile page(folder + "/page.html");
    EXPECT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(kPage);
    return folder + "/page.html";
}

template <typename T>
std::vector<T*> OfKind(const ImportResult& r)
{
    std::vector<T*> found;
    for (const auto& obj : r.objects)
        if (auto* t = dynamic_cast<T*>(obj.get()); t && typeid(*t) == typeid(T))
            found.push_back(t);
    return found;
}

TEST(ImportEngine, LocalPageBecomesItsObjectsAndLaysOutInPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = WritePage(dir.path());
    PageLoader loader;
    ImportRun run = RunImport(SourceUrl(paths::FromDiskPath(page), false), loader, CVeltranoDoc::GetImagesFolder());
    ASSERT_TRUE(run.reachable);
    ASSERT_TRUE(run.loaded);
    ImportResult& r = run.result;

    // The page's own script did not run: its paragraph is not there.
    const auto texts = OfKind<CWebText>(r);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->GetHtmlText(), CString("<font size=\"2\" face=\"Arial\">Hello <b>world</b></font>"));
    EXPECT_EQ(texts[0]->GetRect().TopLeft(), CPoint(20, 20));
    EXPECT_EQ(texts[0]->GetRect().Width(), 300);
    EXPECT_EQ(texts[1]->GetHtmlText(), CString("<font size=\"2\" face=\"Arial\">Second <i>paragraph</i></font>"));
    EXPECT_EQ(texts[2]->GetHtmlText(), CString("<font size=\"2\" face=\"Arial\">Plain <u>block</u></font>"));

    const auto images = OfKind<CWebImage>(r);
    ASSERT_EQ(images.size(), 1u);   // the spacer makes none
    EXPECT_EQ(images[0]->GetRect().Width(), 40);
    EXPECT_EQ(images[0]->GetRect().Height(), 30);
    EXPECT_EQ(images[0]->GetAltText(), CString("pic"));
    EXPECT_EQ(images[0]->GetLinkUrl(), CString("next.html"));
    EXPECT_EQ(paths::FolderOf(images[0]->GetImageFile()), CVeltranoDoc::GetImagesFolder());
    EXPECT_TRUE(QFile::exists(paths::ToDiskPath(images[0]->GetImageFile())));

    const auto forms = OfKind<CWebForm>(r);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0]->GetAction(), CString("send.php"));
    EXPECT_EQ(forms[0]->GetMethod(), 0);
    ASSERT_EQ(forms[0]->GetHiddenFields().GetSize(), 1);
    EXPECT_EQ(forms[0]->GetHiddenFields()[0], CString("id|1"));

    const auto edits = OfKind<CWebEditbox>(r);
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0]->GetValue(), CString("me"));
    EXPECT_EQ(edits[0]->GetSize(), 20);
    EXPECT_EQ(edits[1]->GetPassword(), 1);
    const auto buttons = OfKind<CWebButton>(r);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->GetKind(), CWebButton::Checkbox);
    EXPECT_EQ(buttons[0]->GetState(), 1);
    EXPECT_EQ(buttons[1]->GetKind(), CWebButton::Radio);
    EXPECT_EQ(buttons[2]->GetState(), CWebButton::Submit);
    EXPECT_EQ(buttons[2]->GetValue(), CString("Send"));
    const auto combos = OfKind<CWebCombobox>(r);
    ASSERT_EQ(combos.size(), 2u);
    EXPECT_EQ(combos[0]->GetListType(), CWebCombobox::DropDown);
    ASSERT_EQ(combos[0]->GetItems().GetSize(), 2);
    EXPECT_EQ(combos[0]->GetItems()[1], CString("Two|Two|Yes"));
    EXPECT_EQ(combos[1]->GetListType(), CWebCombobox::ListBox);
    EXPECT_EQ(combos[1]->GetRows(), 3);
    EXPECT_EQ(combos[1]->GetMultiple(), 1);
    const auto areas = OfKind<CWebTextArea>(r);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->GetValue(), CString("words"));
    const auto advanced = OfKind<CWebAdvancedButton>(r);
    ASSERT_EQ(advanced.size(), 1u);
    EXPECT_EQ(advanced[0]->GetValues().buttonType, 2);
    EXPECT_EQ(advanced[0]->GetHtmlText(), CString("Clear")) << "the caption the button shows";

    EXPECT_EQ(r.title, CString("Import me"));
    EXPECT_EQ(r.author, CString("Ann"));
    EXPECT_EQ(r.link, RGB(0, 0, 0xFF));
    EXPECT_EQ(r.scrollbar[3], RGB(0x10, 0x20, 0x30));

    // The boxes the original page gave, by object, before the page owns them.
    struct Block
    {
        QString id;
        CRect rect;
        const char* what;
    };
    std::vector<CWebBase*> blocks;
    for (auto* t : texts)
        blocks.push_back(t);
    blocks.push_back(images[0]);
    blocks.push_back(buttons[2]);
    blocks.push_back(advanced[0]);
    blocks.push_back(combos[0]);
    blocks.push_back(areas[0]);
    // Edit boxes and a list take their height from their font and rows, not
    // from the rectangle: their place and width are checked.
    std::vector<CWebBase*> placed = {edits[0], edits[1], combos[1]};

    CVeltranoDoc doc;
    doc.SetTitle("imported.wzq");
    FillDocument(r, doc);
    // The fields sit in the form, the texts and the picture outside it.
    for (const auto& obj : doc.GetObjects()) {
        const bool field = dynamic_cast<CWebEditbox*>(obj.get()) || dynamic_cast<CWebButton*>(obj.get()) ||
                           dynamic_cast<CWebCombobox*>(obj.get()) || dynamic_cast<CWebTextArea*>(obj.get()) ||
                           dynamic_cast<CWebAdvancedButton*>(obj.get());
        if (obj.get() != forms[0]) {
            EXPECT_EQ(obj->GetParentId(), field ? forms[0]->GetId() : -1) << obj->GetName().c_str();
        }
    }

    const PublishFolder out = WritePublishFolder(doc, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());
    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
    auto check = [&](CWebBase* obj, bool height) {
        const QString name = toQString(obj->GetName());
        std::vector<int> box = browser.Box("wz_" + name);
        if (box.empty())
            box = browser.Box(name);
        ASSERT_EQ(box.size(), 4u) << name.toStdString();
        const CRect want = obj->GetRect();
        EXPECT_NEAR(box[0], want.left, 1) << name.toStdString();
        EXPECT_NEAR(box[1], want.top, 1) << name.toStdString();
        EXPECT_NEAR(box[2], want.Width(), 1) << name.toStdString();
        if (height) {
            EXPECT_NEAR(box[3], want.Height(), 1) << name.toStdString();
        }
    };
    for (CWebBase* obj : blocks)
        check(obj, true);
    for (CWebBase* obj : placed)
        check(obj, false);
}

// Serves a folder on 127.0.0.1 and logs each request's path and agent; a
// path holding "hang" is never answered.
const char* kServer = R"PY(
import os, sys, threading, time
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
class Handler(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        with open(sys.argv[2], "a") as log:
            log.write(self.path + " " + self.headers.get("User-Agent", "") + "\n")
        if "hang" in self.path:
            time.sleep(120)
            return
        super().do_GET()
ThreadingHTTPServer.daemon_threads = True
server = ThreadingHTTPServer(("127.0.0.1", 0), partial(Handler, directory=sys.argv[1]))
def watch_stdin():
    sys.stdin.read()
    os._exit(0)
threading.Thread(target=watch_stdin, daemon=True).start()
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

struct Server
{
    QProcess process;
    int port = 0;
    QString log;
    bool Start(const QString& folder, const QString& logPath)
    {
        log = logPath;
        process.start("python3", {"-c", kServer, folder, logPath});
        if (!process.waitForStarted(5000) || !process.waitForReadyRead(10000))
            return false;
        port = process.readLine().trimmed().toInt();
        return port > 0;
    }
    QString Requests() const
    {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    ~Server()
    {
        process.closeWriteChannel();
        process.waitForFinished(3000);
    }
};

TEST(ImportEngine, RemotePageLoadsOnlyFromItsOwnAddress)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("site");
    QDir(dir.path()).mkpath("other");
    Server site, other;
    const bool started = site.Start(dir.path() + "/site", dir.path() + "/site.log") &&
                         other.Start(dir.path() + "/other", dir.path() + "/other.log");
    RequireOrSkip(started, "python3 could not start a local HTTP server");
    if (!started)
        return;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.path() + "/site/own.png"));
    ASSERT_TRUE(picture.save(dir.path() + "/other/foreign.png"));
    QFile page(dir.path() + "/site/page.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // A file of this computer that the page names: never read for a page from the web.
    QFile secret(dir.path() + "/secret.txt");
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("not for the web\n");
    secret.close();
    const QString secretUrl = QUrl::fromLocalFile(secret.fileName()).toString();
    page.write(QStringLiteral("<html><body><img src=\"own.png\"><img src=\"http://127.0.0.1:%1/foreign.png\" "
                              "width=\"20\" height=\"10\"><p>Text</p><img src=\"%2\" width=\"5\" height=\"5\">"
                              "</body></html>")
                   .arg(other.port)
                   .arg(secretUrl)
                   .toUtf8());
    page.close();

    PageLoader loader;
    ImportRun run = RunImport(QUrl(QStringLiteral("http://127.0.0.1:%1/page.html").arg(site.port)), loader,
                              CVeltranoDoc::GetImagesFolder(), 20);
    ASSERT_TRUE(run.reachable);
    ASSERT_TRUE(run.loaded);
    const auto images = OfKind<CWebImage>(run.result);
    ASSERT_EQ(images.size(), 3u);
    // The page's own picture was laid out at its natural size and copied.
    EXPECT_EQ(images[0]->GetRect().Width(), 20);
    EXPECT_TRUE(QFile::exists(paths::ToDiskPath(images[0]->GetImageFile())));
    // The local file keeps its address and was not copied.
    EXPECT_EQ(images[2]->GetImageFile(), fromQString(secretUrl));
    for (const QFileInfo& copied :
         QDir(paths::ToDiskPath(CVeltranoDoc::GetImagesFolder())).entryInfoList(QDir::Files)) {
        QFile f(copied.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_NE(f.readAll(), QByteArray("not for the web\n")) << copied.fileName().toStdString();
    }
    // The engine asked the page's own server only.
    EXPECT_TRUE(site.Requests().contains("/page.html")) << site.Requests().toStdString();
    EXPECT_FALSE(other.Requests().contains("QtWebEngine")) << other.Requests().toStdString();

    // A port with nobody behind it is not reachable.
    const int closed = other.port;
    other.process.closeWriteChannel();
    other.process.waitForFinished(3000);
    EXPECT_FALSE(IsReachable(QUrl(QStringLiteral("http://127.0.0.1:%1/x.html").arg(closed)), 5));
}

// A picture on the page's own server that never answers: the page is
// imported all the same after the time-out, the picture keeps the size the
// page gives it and its address; the other picture is copied.
TEST(ImportEngine, PictureThatNeverArrivesIsGivenUp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Server site;
    const bool started = site.Start(dir.path(), dir.path() + "/site.log");
    RequireOrSkip(started, "python3 could not start a local HTTP server");
    if (!started)
        return;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.path() + "/own.png"));
    QFile page(dir.path() + "/page.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><p>Before</p><img src=\"hang.png\" width=\"30\" height=\"25\">"
               "<img src=\"own.png\"><p>After</p></body></html>");
    page.close();

    PageLoader loader;
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(site.port);
    ImportRun run = RunImport(QUrl(base + "page.html"), loader, CVeltranoDoc::GetImagesFolder(), 4);
    ASSERT_TRUE(run.reachable);
    ASSERT_TRUE(run.loaded) << "the hanging picture does not fail the import";
    EXPECT_EQ(OfKind<CWebText>(run.result).size(), 2u);
    const auto images = OfKind<CWebImage>(run.result);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->GetRect().Width(), 30);
    EXPECT_EQ(images[0]->GetRect().Height(), 25);
    EXPECT_EQ(images[0]->GetImageFile(), fromQString(base + "hang.png"));
    EXPECT_EQ(images[1]->GetRect().Width(), 20);
    EXPECT_TRUE(QFile::exists(paths::ToDiskPath(images[1]->GetImageFile())));

    // The reachability check calls its idle callback while it waits, and
    // the callback's false cancels it.
    int calls = 0;
    EXPECT_FALSE(IsReachable(QUrl(base + "hang.html"), 60, [&calls] { return ++calls < 3; }));
    EXPECT_EQ(calls, 3);
}

// A page of tens of thousands of table cells with a picture laid out
// enormous: it imports whole, every object with a name and id of its own,
// the page grown to its objects within the coordinates a page holds. (Its
// time is measured by the import benchmark.)
TEST(ImportEngine, HostileTablePageImportsWhole)
{
    PageLoader loader;
    const QString file = QStringLiteral(VELTRANO_TEST_DATA "/hostile/import-table-400-rows.html");
    ImportRun run = RunImport(QUrl::fromLocalFile(file), loader, CVeltranoDoc::GetImagesFolder());
    ASSERT_TRUE(run.loaded);
    const size_t count = run.result.objects.size();
    EXPECT_GT(count, 30000u);
    CVeltranoDoc doc;
    FillDocument(run.result, doc);
    ASSERT_EQ(static_cast<size_t>(doc.GetObjectCount()), count);
    std::set<int> ids;
    std::set<std::string> names;
    for (const auto& obj : doc.GetObjects()) {
        ids.insert(obj->GetId());
        names.insert(obj->GetName().str());
    }
    EXPECT_EQ(ids.size(), count);
    EXPECT_EQ(names.size(), count);
    EXPECT_EQ(*ids.rbegin(), static_cast<int>(count) - 1);
    EXPECT_EQ(doc.GetPageSize(), CSize(kMaxCoordinate, kMaxCoordinate));
}

// vtool import saves the page's objects as a project file that vtool dump
// reads back; a source that is not there fails with the error text.
TEST(ImportEngine, VtoolImportWritesAProjectFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = WritePage(dir.path());
    const QString out = dir.path() + "/imported.wzq";
    QProcess vtool;
    vtool.start(VTOOL_PATH, {"import", page, out});
    ASSERT_TRUE(vtool.waitForFinished(120000));
    EXPECT_EQ(vtool.exitCode(), 0) << vtool.readAllStandardError().toStdString();

    QProcess dump;
    dump.start(VTOOL_PATH, {"dump", out});
    ASSERT_TRUE(dump.waitForFinished(60000));
    const QString json = QString::fromUtf8(dump.readAllStandardOutput());
    EXPECT_TRUE(json.contains("\"title\": \"Import me\"")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"pageHeight\": 600")) << "the page is as large as its objects";

    // A page whose content reaches below the new page's height grows to it.
    QFile tall(dir.path() + "/tall.html");
    ASSERT_TRUE(tall.open(QIODevice::WriteOnly));
    tall.write("<html><body><p style=\"position:absolute;left:10px;top:1500px;width:900px;height:40px;"
               "margin:0\">Deep</p></body></html>");
    tall.close();
    QProcess tallImport;
    tallImport.start(VTOOL_PATH, {"import", tall.fileName(), dir.path() + "/tall.wzq"});
    ASSERT_TRUE(tallImport.waitForFinished(120000));
    ASSERT_EQ(tallImport.exitCode(), 0) << tallImport.readAllStandardError().toStdString();
    QProcess tallDump;
    tallDump.start(VTOOL_PATH, {"dump", dir.path() + "/tall.wzq"});
    ASSERT_TRUE(tallDump.waitForFinished(60000));
    const QString tallJson = QString::fromUtf8(tallDump.readAllStandardOutput());
    EXPECT_TRUE(tallJson.contains("\"pageHeight\": 1540")) << tallJson.toStdString();
    EXPECT_TRUE(tallJson.contains("\"pageWidth\": 910")) << tallJson.toStdString();
    for (const char* kind : {"CWebText", "CWebImage", "CWebForm", "CWebEditbox", "CWebButton", "CWebCombobox",
                             "CWebTextArea", "CWebAdvancedButton"})
        EXPECT_TRUE(json.contains(QStringLiteral("\"class\": \"%1\"").arg(kind))) << kind;

    QProcess missing;
    missing.start(VTOOL_PATH, {"import", dir.path() + "/missing.html", out});
    ASSERT_TRUE(missing.waitForFinished(60000));
    EXPECT_EQ(missing.exitCode(), 1);
    EXPECT_TRUE(missing.readAllStandardError().contains("Error while importing HTML!"));
}

// Answers the two import dialogs: the first with a source typed in, the
// second by running it; records the messages shown.
class ImportAnswers : public CShellUi
{
public:
    QString source;
    bool remote = false;
    QStringList messages;
    int Exec(QDialog* dialog) override
    {
        if (auto* ask = dynamic_cast<CImportPageDlg*>(dialog)) {
            if (remote)
                ask->findChild<QRadioButton*>("id_245")->setChecked(true);
            ask->findChild<QComboBox*>("id_360")->setEditText(source);
            ask->accept();
            return ask->result();
        }
        return dialog->exec();
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
};

// Runs the Import HTML command with the answers given; returns how many
// times it asked for a new page, which is doc.
int RunCommandInto(ImportAnswers& answers, CVeltranoDoc& doc)
{
    SetShellUi(&answers);
    int opened = 0;
    RunImportHtmlCommand(nullptr, [&] {
        ++opened;
        return &doc;
    });
    SetShellUi(nullptr);
    return opened;
}

TEST(ImportDialogs, SourceDialogKeepsAnEmptySourceOrAMissingFileOpenAndSwitchesItsLabel)
{
    ImportAnswers answers;
    SetShellUi(&answers);
    CImportPageDlg dialog;
    auto* label = dialog.findChild<QLabel*>("id_205");
    auto* browse = dialog.findChild<QWidget*>("id_128");
    ASSERT_TRUE(label && browse);
    EXPECT_EQ(label->text(), "Filename:");
    dialog.findChild<QRadioButton*>("id_245")->setChecked(true);
    EXPECT_EQ(dialog.m_nRemote, 1);
    EXPECT_EQ(label->text(), "URL:");
    EXPECT_TRUE(browse->isHidden());
    // OK with nothing, or only blanks, typed, or with a file of this
    // computer that is not there (also as a file address, or with Remote
    // chosen), or a folder: the error, and the dialog stays open with what
    // was typed, to be put right.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.path() + "/missing.html";
    const struct
    {
        QString typed;
        bool remote;
    } refused[] = {
        {"", true},          {"  \t ", true},     {missing, false}, {"file://" + missing, false},
        {missing, true},     {dir.path(), false},
    };
    dialog.show();
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed.toStdString() << "\" remote " << c.remote);
        answers.messages.clear();
        dialog.findChild<QRadioButton*>(c.remote ? "id_245" : "id_244")->setChecked(true);
        auto* combo = dialog.findChild<QComboBox*>("id_360");
        combo->setEditText(c.typed);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(combo->currentText(), c.typed);
        EXPECT_EQ(answers.messages, QStringList{kImportError});
    }
    // The file once it is there is taken.
    dialog.findChild<QRadioButton*>("id_244")->setChecked(true);
    dialog.findChild<QComboBox*>("id_360")->setEditText(WritePage(dir.path()));
    answers.messages.clear();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(answers.messages.isEmpty());
    dialog.show();
    dialog.findChild<QRadioButton*>("id_245")->setChecked(true);
    answers.messages.clear();
    dialog.findChild<QComboBox*>("id_360")->setEditText("http://example.invalid/");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(dialog.m_strSource, CString("http://example.invalid/"));
    SetShellUi(nullptr);
}

TEST(ImportDialogs, CommandFillsTheNewPageOrReportsTheFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ImportAnswers answers;
    answers.source = WritePage(dir.path());
    // The new page's view is told its objects changed, as after any insertion.
    struct CountingView : CPageViewInterface
    {
        CRect PageToClient(const CRect& page) const override { return page; }
        void InvalidateAll() override {}
        void OnObjectsChanged() override { ++objectsChanged; }
        int objectsChanged = 0;
    } view;
    CVeltranoDoc doc;
    doc.AddView(&view);
    EXPECT_EQ(RunCommandInto(answers, doc), 1);
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join(" ").toStdString();
    EXPECT_EQ(doc.GetObjectCount(), 14);   // every mapped element of the page
    EXPECT_EQ(doc.GetSettings().m_strTitle, CString("Import me"));
    EXPECT_FALSE(doc.CanUndo());   // the imported page is where undo starts
    EXPECT_EQ(view.objectsChanged, 1);
    doc.RemoveView(&view);

    // A file that is not there, or an address where nothing answers: the
    // error once, and no page is opened.
    const struct
    {
        QString source;
        bool remote;
    } unreadable[] = {{dir.path() + "/missing.html", false}, {"http://127.0.0.1:1/page.html", true}};
    for (const auto& c : unreadable) {
        SCOPED_TRACE(c.source.toStdString());
        answers.source = c.source;
        answers.remote = c.remote;
        answers.messages.clear();
        CVeltranoDoc empty;
        EXPECT_EQ(RunCommandInto(answers, empty), 0);
        EXPECT_EQ(answers.messages, QStringList{kImportError});
    }
}

// Without the browser engine's helper program, starting the engine ends the
// whole program with every open page. The import reports its error instead
// and opens no page. The case runs in a child whose environment points the
// engine at a missing helper.
TEST(ImportDialogs, MissingEngineHelperIsReportedNotFatal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QTWEBENGINEPROCESS_PATH", dir.path() + "/QtWebEngineProcess");
    env.insert("VELTRANO_IMPORT_PAGE", WritePage(dir.path()));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ImportDialogs.DISABLED_*", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// Run by the test above.
TEST(ImportDialogs, DISABLED_ImportWithoutTheEngineHelper)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("VELTRANO_IMPORT_PAGE"));
    ImportAnswers answers;
    answers.source = qEnvironmentVariable("VELTRANO_IMPORT_PAGE");
    CVeltranoDoc doc;
    EXPECT_EQ(RunCommandInto(answers, doc), 0);
    EXPECT_EQ(answers.messages, QStringList{kImportError});
}

// A source that is empty, blank or no address at all is not dropped without
// a word: the error is shown, and no page is opened.
TEST(ImportDialogs, BlankOrNoAddressSourceIsReported)
{
    const struct
    {
        const char* source;
        bool remote;
    } cases[] = {
        {"", false}, {"", true}, {"   ", false}, {" \t ", true}, {"a b", true}, {"%%", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        ImportAnswers answers;
        answers.source = c.source;
        answers.remote = c.remote;
        CVeltranoDoc doc;
        EXPECT_EQ(RunCommandInto(answers, doc), 0);
        EXPECT_EQ(answers.messages, QStringList{kImportError});
        EXPECT_EQ(doc.GetObjectCount(), 0);
    }
}

} // namespace
