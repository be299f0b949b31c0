#pragma once
// One page in an offscreen browser engine view of a fixed size: load a file,
// run a script and wait for its value, read an element's laid-out box.
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <vector>

namespace testsupport {

class Browser
{
public:
    Browser()
    {
        m_view.resize(1000, 700);
        m_view.show();
    }

    bool Load(const QString& diskPath)
    {
        bool ok = false;
        QEventLoop loop;
        QObject::connect(m_view.page(), &QWebEnginePage::loadFinished, &loop, [&](bool done) {
            ok = done;
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        m_view.load(QUrl::fromLocalFile(diskPath));
        loop.exec();
        return ok;
    }

    QVariant Run(const QString& script)
    {
        QVariant result;
        QEventLoop loop;
        m_view.page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        return result;
    }

    // The element's border box in page pixels: left, top, width, height;
    // empty when there is no such element.
    std::vector<int> Box(const QString& id)
    {
        const QVariant v = Run(QStringLiteral("(function(){var e=document.getElementById('%1');"
                                              "if(!e) return null;var r=e.getBoundingClientRect();"
                                              "return [Math.round(r.left+window.scrollX),Math.round(r.top+window.scrollY),"
                                              "Math.round(r.width),Math.round(r.height)];})()")
                                   .arg(id));
        std::vector<int> box;
        for (const QVariant& n : v.toList())
            box.push_back(n.toInt());
        return box;
    }

private:
    QWebEngineView m_view;
};

} // namespace testsupport
