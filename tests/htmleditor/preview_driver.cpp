/*
 * Turns the browser engine's asynchronous signals and script results into plain return values.
 * Waits for loads and scripts run a local event loop that ends on the answer or after 30 seconds.
 * Clicks ask the page by script where an element lies, then send mouse events to the widget that
 * takes the view's input.
 */
#include "preview_driver.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <optional>

#include "editor_env.h"
#include "mainform.h"

namespace editortest {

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
    // The loop is the timer's context, so a load that ends early takes the pending timeout away
    // with it.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return loaded;
}

QString Dom(QWebEngineView* view, const QString& script)
{
    // Tells a missing answer from an empty one: a script value such as null gives an empty string.
    QString result = "<no answer>";
    QEventLoop loop;
    view->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v.toString();
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

QString Dom(TfrmHlavni* form, const QString& script)
{
    return Dom(form->Browser(), script);
}

bool Loaded(QWebEngineView* view, const std::function<void()>& start)
{
    bool loaded = false;
    QEventLoop loop;
    // Connected before start runs, so a load that ends at once is not missed.
    auto connection = QObject::connect(view, &QWebEngineView::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    start();
    loop.exec();
    QObject::disconnect(connection);
    return loaded;
}

bool Load(QWebEngineView* view, const QUrl& url)
{
    return Loaded(view, [&] { view->load(url); });
}

std::optional<QPoint> PointOf(QWebEngineView* view, const QString& selector)
{
    // The point lies at most 3 pixels in from the left edge, at half height: left 8, top 30, width
    // 100 and height 20 give "11,40". With no match the script throws, the answer has no comma and
    // nullopt results. selector is put between double quotes, so it must not hold any.
    const QStringList xy = Dom(view, QString("(function () { const r = document.querySelector(\"%1\")"
                                             ".getBoundingClientRect(); return Math.round(r.left + Math.min(3,"
                                             " r.width / 2)) + ',' + Math.round(r.top + r.height / 2); })()")
                                         .arg(selector))
                               .split(',');
    if (xy.size() != 2)
        return std::nullopt;
    return QPoint(xy.at(0).toInt(), xy.at(1).toInt());
}

// The view hands its input to its focus proxy; mouse events sent to the view itself would not
// reach the page.
QWidget* InputOf(QWebEngineView* view)
{
    return view->focusProxy() ? view->focusProxy() : view;
}

bool ClickAt(QWebEngineView* view, const QString& selector, Qt::KeyboardModifiers modifiers)
{
    const auto at = PointOf(view, selector);
    if (at)
        QTest::mouseClick(InputOf(view), Qt::LeftButton, modifiers, *at);
    return at.has_value();
}

QMenu* ContextMenuAt(QWebEngineView* view, const QString& selector)
{
    const auto at = PointOf(view, selector);
    if (!at)
        return nullptr;
    QTest::mousePress(InputOf(view), Qt::RightButton, {}, *at);
    QTest::mouseRelease(InputOf(view), Qt::RightButton, {}, *at);
    QMenu* menu = nullptr;
    // The menu opens only after the engine has handled the click, so it is polled for; it is still
    // open on return.
    WaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    }, 10000);
    return menu;
}

bool SavePicture(const QString& path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture.save(path);
}

} // namespace editortest
