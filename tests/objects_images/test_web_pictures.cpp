// Pictures given by web address on a real view, served by a local server:
// painting never waits for a download; the image shows its placeholder until
// the picture arrives and the view then repaints by itself; an address that
// fails is asked for once, not at every repaint; https addresses are web
// addresses too.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QDir>
#include <QImage>
#include <QTest>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/images/webimage.h"
#include "platform/cp1252.h"
#include "render/imageholder.h"
#include "render/httpget.h"
#include "shell/appsettings.h"
#include "support/answeringui.h"
#include "support/shorthttplimits.h"
#include "support/scriptserver.h"
#include "support/silenttest.h"

using namespace images_test;

namespace {

// Serves the files of a folder on 127.0.0.1. A picture whose name starts
// with "late" is held back until a line arrives on stdin. After the port,
// every accepted connection prints "CONNECTION" and every request "GET path".
const char* kServer = R"PY(
import os, sys, threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
root = sys.argv[1]
release = threading.Event()
class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        print("GET " + self.path, flush=True)
        name = os.path.basename(self.path)
        if name.startswith("late"):
            release.wait(60)
        full = os.path.join(root, name)
        if not name or not os.path.isfile(full):
            self.send_error(404)
            return
        with open(full, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
class Server(ThreadingHTTPServer):
    daemon_threads = True
    def get_request(self):
        request = super().get_request()
        print("CONNECTION", flush=True)
        return request
server = Server(("127.0.0.1", 0), Handler)
def watch_stdin():
    for line in sys.stdin:
        release.set()
    os._exit(0)
threading.Thread(target=watch_stdin, daemon=True).start()
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

class PictureServer : public ScriptServer
{
public:
    PictureServer() : ScriptServer(kServer, "pictureserver") {}

    // Serves the files of root; false with the reason when python3 cannot
    // run the server here.
    bool Start(const QString& root, QString* why) { return ScriptServer::Start({root}, why); }

    CString Url(const char* scheme, const char* path) const
    {
        return CString::Formatted("%s://127.0.0.1:%d%s", scheme, Port(), path);
    }

    // Lets the held pictures go.
    void Release()
    {
        Process().write("go\n");
        Process().waitForBytesWritten(5000);
    }

    // How many of the lines printed until the server falls quiet equal line.
    int Count(const QByteArray& line)
    {
        while (Process().waitForReadyRead(300))
            Poll();
        return ScriptServer::Count(line);
    }
};

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

constexpr QRgb kPicture = 0xFFC81E28;   // RGB(200, 30, 40)

class WebPictures : public testing::Test
{
protected:
    WebPictures()
    {
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(300, 200);
        view->show();
        view->OnInitialUpdate();
        root = TempFolder();
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(kPicture);
        EXPECT_TRUE(picture.save(root + "late.png", "PNG"));
    }
    ~WebPictures() override
    {
        view.reset();
        CDrawTool::ResetState();
    }

    void SetUp() override
    {
        QString why;
        const bool up = server.Start(root, &why);
        if (!up && qEnvironmentVariableIsSet("CI"))
            FAIL() << why.toStdString();
        if (!up)
            GTEST_SKIP() << why.toStdString();
    }

    CWebImage* AddImage(const CString& address)
    {
        auto* image = new CWebImage(CRect(10, 10, 110, 60));
        image->SetImageFileDirect(address);
        image->SetStretch(1);
        doc.AddObject(image);
        return image;
    }

    QImage Render() const
    {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        view->viewport()->render(&image);
        return image;
    }

    // Runs the event loop until the address's download has ended.
    static bool WaitForDownload(const CString& address)
    {
        return QTest::qWaitFor([&] { return !CImageHolder::IsBeingFetched(address); }, 30000);
    }

    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
    QString root;
    PictureServer server;
};

} // namespace

TEST_F(WebPictures, ALatePictureShowsAPlaceholderThenThePicture)
{
    const CString address = server.Url("http", "/late.png");
    AddImage(address);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QCoreApplication::processEvents();

    // The server holds the picture back: the paint went on without it.
    EXPECT_NE(Render().pixel(60, 35), kPicture);
    EXPECT_TRUE(CImageHolder::IsBeingFetched(address));

    PaintCounter counter;
    view->viewport()->installEventFilter(&counter);
    server.Release();
    ASSERT_TRUE(WaitForDownload(address));
    // Its arrival repaints the view without anyone asking.
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 10000));
    view->viewport()->removeEventFilter(&counter);
    EXPECT_EQ(Render().pixel(60, 35), kPicture);
    EXPECT_EQ(server.Count("GET /late.png"), 1);
}

TEST_F(WebPictures, AFailingAddressIsAskedForOnceNotAtEveryRepaint)
{
    struct Case { const char* what; CString address; QByteArray request; };
    const Case cases[] = {
        {"missing on the server", server.Url("http", "/missing.png"), "GET /missing.png"},
        // The server speaks plain HTTP, so the secure download fails after
        // connecting; an address taken for a local file never connects.
        {"https", server.Url("https", "/secure.png"), "CONNECTION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.DeleteContents();
        const int before = server.Count(c.request);
        AddImage(c.address);
        Render();
        ASSERT_TRUE(WaitForDownload(c.address));
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            EXPECT_NE(Render().pixel(60, 35), kPicture);
        }
        EXPECT_EQ(server.Count(c.request) - before, 1);
    }
}

// The Image sheet's OK with the address of a server that accepts and never
// answers: the sheet returns while the download still waits, the page is
// drawn without it, and the page's own wait for the picture joins that same
// download: one connection for the address.
TEST(WebPictureSheet, OkDoesNotWaitAndTheAddressCostsOneConnection)
{
    silent::SilentServer server;
    START_SILENT_SERVER_OR_SKIP(server, QStringLiteral("http"));
    const ShortHttpLimits limits(1500);

    CanvasSettings() = CAppSettings();
    CVeltranoDoc doc;
    CVeltranoView view(&doc);
    view.resize(300, 200);
    view.OnInitialUpdate();
    auto* image = new CWebImage(CRect(10, 10, 110, 60));
    doc.AddObject(image);
    const QString address = server.Url(QStringLiteral("/sheet.png"));
    test_support::AnsweringUi ui;
    ui.answer = [&](QDialog* sheet) {
        auto* file = sheet->findChild<QLineEdit*>(QStringLiteral("id_127"));
        if (!file)
            return int(QDialog::Rejected);
        file->setText(address);
        sheet->accept();
        return sheet->result();
    };
    doc.RunProperties(image);

    ASSERT_EQ(image->GetImageFile(), fromQString(address));
    EXPECT_TRUE(server.WaitFor("SILENT", 1, 10000)) << "the download was started";
    // Returned while the server has not answered: the OK did not wait.
    EXPECT_TRUE(CImageHolder::IsBeingFetched(fromQString(address)));

    QImage canvas(view.viewport()->size(), QImage::Format_RGB32);
    view.viewport()->render(&canvas);
    // The page written at the picture's own size waits for the picture: for
    // the same download.
    image->SetStretch(0);
    image->GetHTML(FALSE, FALSE);
    EXPECT_FALSE(CImageHolder::IsBeingFetched(fromQString(address)));
    EXPECT_EQ(server.Count("OPEN 1"), 1);
    EXPECT_EQ(server.Count("SILENT"), 1) << "one connection for one address";
}
