#include "shell/importhtmlmodule.h"

#include <QGuiApplication>
#include <QOpenGLContext>

#include "platform/loadablemodule.h"
#include "shell/shellui.h"

QT_BEGIN_NAMESPACE
// Qt's global share context (exported by Qt GUI, declared only in its
// private headers): the one the browser engine renders with.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

// The browser engine needs an OpenGL context shared with its views. Qt makes
// one at start when Qt::AA_ShareOpenGLContexts is set, which maps the GL
// driver into every run; the program does not set it, so the context is made
// here, as Qt would have made it, just before the engine is first loaded.
void ShareOpenGLContexts()
{
    if (qt_gl_global_share_context())
        return;
    auto* context = new QOpenGLContext(qApp);
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    // Widgets that render with OpenGL (the engine's views) share with it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace

void RunImportHtmlFromModule(QWidget* parent, const std::function<CVeltranoDoc*()>& openPage)
{
    // Only for a module that is there: the context maps the GL driver.
    if (!modules::Find(importmodule::kModule).isEmpty())
        ShareOpenGLContexts();
    QString error;
    const auto entry = reinterpret_cast<importmodule::Entry>(
        modules::Resolve(importmodule::kModule, importmodule::kEntry, &error));
    if (!entry) {
        ShellUi().Message(parent, QMessageBox::Critical, QStringLiteral("Import HTML"),
                          QStringLiteral("The HTML import is not available.\n\n%1").arg(error), QMessageBox::Ok);
        return;
    }
    entry(parent, &openPage);
}
