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
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return loaded;
}

QString Dom(QWebEngineView* view, const QString& script)
{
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

QMenu* ContextMenuAt(QWebEngineView* view, const QString& selector)
{
    const QString where = Dom(view, QString("(function(){ const r = document.querySelector(\"%1\")"
                                            ".getBoundingClientRect();"
                                            " return Math.round(r.left + r.width / 2) + ',' +"
                                            " Math.round(r.top + r.height / 2); })()")
                                        .arg(selector));
    const QStringList xy = where.split(',');
    if (xy.size() != 2)
        return nullptr;
    const QPoint at(xy.at(0).toInt(), xy.at(1).toInt());
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mousePress(target, Qt::RightButton, {}, at);
    QTest::mouseRelease(target, Qt::RightButton, {}, at);
    QMenu* menu = nullptr;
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
