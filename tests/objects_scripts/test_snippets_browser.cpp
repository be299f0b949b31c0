// Every entry of the shipped script library on a generated page in a real
// browser engine: no script error, its pictures load, and values holding
// quotes and angle brackets stay data (no element or script of their own).
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "model/veltranodoc.h"
#include "objects/scripts/scriptlibrary.h"
#include "objects/scripts/webjavascript.h"
#include "objects/scripts/xmldocument.h"
#include "output/htmlgenerator.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "scriptlib_env.h"

using namespace scriptlib_test;

namespace {

// Begins with both kinds of quote and a closing script tag, to break out of a string or element if
// left unescaped. What follows would set window.injected to 1 from a script or 2 from the image's
// error handler, and add an element with the id injected. The final backslash would swallow a
// string's closing quote.
const CString kHostile = "\"'</script><script>window.injected=1</script><img src=x id=\"injected\" "
                         "onerror=\"window.injected=2\">\\";

// Collects console messages of error level, where uncaught script exceptions end up. Warnings and
// plain log output are dropped.
class ErrorPage : public QWebEnginePage
{
public:
    QStringList errors;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override
    {
        if (level == ErrorMessageLevel)
            errors << QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
    }
};

// Turns the engine's asynchronous calls into blocking ones by running a local event loop until the
// answer or a timeout comes. One instance serves the whole test.
class Browser
{
public:
    Browser()
    {
        m_view.setPage(&m_page);
        m_view.resize(900, 600);
        m_view.show();
    }
    // The page is a member and not owned by the view, so it is detached before either is
    // destroyed.
    ~Browser() { m_view.setPage(nullptr); }

    bool Load(const QString& path)
    {
        // Cleared before loading starts, so errors raised while the page loads are kept for the
        // caller.
        m_page.errors.clear();
        bool ok = false;
        QEventLoop loop;
        auto c = QObject::connect(&m_page, &QWebEnginePage::loadFinished, &loop, [&](bool done) {
            ok = done;
            loop.quit();
        });
        // A page that never finishes ends the wait after 30 seconds with ok still false.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        m_page.load(QUrl::fromLocalFile(path));
        loop.exec();
        // The lambda refers to locals of this call, so a late signal must not reach it.
        QObject::disconnect(c);
        return ok;
    }

    QVariant Run(const QString& script)
    {
        QVariant result;
        QEventLoop loop;
        m_page.runJavaScript(script, [&](const QVariant& v) {
            result = v;
            loop.quit();
        });
        // On a timeout the result stays an invalid QVariant, whose toBool() is false, so the
        // checks that expect true fail.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        return result;
    }

    void Wait(int ms)
    {
        // An event loop instead of a sleep, so messages from the page still arrive during the
        // wait.
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    const QStringList& Errors() const { return m_page.errors; }

private:
    ErrorPage m_page;
    QWebEngineView m_view;
};

// A copy of a library picture under a name full of quotes and brackets.
QString HostilePicture(CXmlDocument& library)
{
    CXmlNode* entry = scriptlibrary::FindEntry(library, "Elastic Trail");
    if (!entry)
        return QString();
    CXmlNode* resource = entry->GetFirstChild();
    while (resource && resource->GetName() != "RESOURCE")
        resource = entry->GetNextChild();
    if (!resource)
        return QString();
    const CString bytes = scriptlibrary::DecodeBase64(resource->GetText());
    // The content is a real GIF, so the page can load it, and only the name is awkward. Where the
    // file system refuses such a name, the empty path returned below fails the test's assertion.
    const QString path = TempFolder() + "pi\"c'<x>&.gif";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes.c_str(), bytes.GetLength());
    return path;
}

// What the page must show once the script has run, for entries that show
// their text on the page; true for the others.
QString TextCheck(const scriptlibrary::Entry& e, bool hostile)
{
    static const char* const shown[] = {"Jumping Letters", "Welcome Message", "Blinking Text", "Neon Lights",
                                        "Bouncing Text", "Snake"};
    // Looks for the beginning of the hostile value as visible text, tags included, which proves it
    // was neither lost nor parsed. With default values these entries fall through to "true".
    for (const char* name : shown)
        if (hostile && e.name == name)
            return QStringLiteral("document.body.textContent.indexOf(%1) >= 0")
                .arg(QStringLiteral("'\"\\'</script><script>window.injected=1</script>'"));
    if (e.name == "Basic Date")
        return QStringLiteral("document.body.textContent.indexOf(String(new Date().getFullYear())) >= 0");
    if (e.name == "Basic Clock")
        return QStringLiteral("/\\d+:\\d\\d:\\d\\d [AP]M/.test(document.body.textContent)");
    if (e.name == "Statusbar Typewriter" || e.name == "Statusbar Banner")
        return QStringLiteral("window.status.length > 0");
    // dispatchEvent returns false once a handler cancels the event, so the negation is true when
    // the menu is blocked.
    if (e.name == "Disable right click")
        return QStringLiteral("!document.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, cancelable: true}))");
    if (e.name == "Eyes" || e.name == "Elastic Trail" || e.name == "Snow Effect")
        return QStringLiteral("document.images.length > 0");
    return QStringLiteral("true");
}

TEST(SnippetsInBrowser, EveryEntryRunsWithDefaultsAndWithHostileValues)
{
    CXmlDocument library;
    CString error;
    ASSERT_TRUE(scriptlibrary::Load(library, error)) << error.str();
    const std::vector<scriptlibrary::Entry> entries = scriptlibrary::ReadEntries(library);
    ASSERT_FALSE(entries.empty());
    const QString picture = HostilePicture(library);
    ASSERT_FALSE(picture.isEmpty());

    Browser browser;
    for (const scriptlibrary::Entry& e : entries) {
        for (const bool hostile : {false, true}) {
            SCOPED_TRACE(e.name.str() + (hostile ? " (hostile values)" : " (defaults)"));
            CVeltranoDoc doc;
            auto* obj = new CWebJavaScript(CRect(20, 30, 420, 90));
            doc.AddObject(obj);
            obj->SetSnippetName(e.name);
            obj->SetDivFlag(e.useDiv ? 1 : 0);
            CStringArray settings;
            // Each setting is name|type|token|value; the hostile value holds no "|" that could
            // split it. Image parameters get the real file, since pictures must load. With
            // defaults the list stays empty.
            if (hostile)
                for (const scriptlibrary::Param& p : e.params)
                    settings.Add(p.name + "|" + p.type + "|" + p.token + "|" +
                                 (p.type == "image" ? paths::FromDiskPath(picture) : kHostile));
            obj->SetSettings(settings);

            const QString folder = TempFolder();
            CHTMLGenerator generator;
            CHTMLGenerator::ResetZIndex();
            ASSERT_TRUE(generator.WritePage(doc.GetObjects(), paths::FromDiskPath(folder + "page.html"), FALSE));
            for (const CString& message : generator.GetErrors())
                ADD_FAILURE() << message.str();

            ASSERT_TRUE(browser.Load(folder + "page.html"));
            // Six moves from (200,120) to (400,170) set off scripts that follow the pointer.
            browser.Run("for (var i = 0; i < 6; i++) document.dispatchEvent(new MouseEvent('mousemove', "
                        "{clientX: 200 + 40 * i, clientY: 120 + 10 * i, bubbles: true}));");
            // Gives timers and picture loads time to run before errors and content are examined.
            browser.Wait(600);
            EXPECT_TRUE(browser.Errors().isEmpty()) << browser.Errors().join('\n').toStdString();
            EXPECT_EQ(browser.Run("window.injected === undefined && !document.getElementById('injected')").toBool(), true);
            // A failed image also counts as complete, so the width decides. A page without images
            // passes.
            EXPECT_EQ(browser.Run("Array.prototype.every.call(document.images, function (i) {"
                                  " return i.complete && i.naturalWidth > 0; })")
                          .toBool(),
                      true)
                << "every picture loads";
            EXPECT_EQ(browser.Run(TextCheck(e, hostile)).toBool(), true) << TextCheck(e, hostile).toStdString();
        }
    }
}

} // namespace
