#include "canvas/veltranoview.h"
#include "idlereport.h"
#ifdef VELTRANO_WITH_IMPORT
#include "shell/importhtmlmodule.h"
#include "shell/pagecommandcalls.h"
#endif
#include "shell/guardedapplication.h"
#include "shell/singleinstance.h"
#include "shell/veltranoapp.h"

int main(int argc, char** argv)
{
    // No Qt::AA_ShareOpenGLContexts here: it makes the application create an
    // OpenGL context at start, which maps the whole GL driver. The browser
    // engine, loaded later with the import module, sets up its own shared
    // context when it starts after the application.
    // Its event loop catches what a handler lets out (shell/guardedapplication.h).
    CGuardedApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    QApplication::setOrganizationName(QStringLiteral("Veltrano 9"));

    const QStringList arguments = QApplication::arguments().mid(1);
    // A running program takes this start's files; this one ends.
    CSingleInstance instance;
    if (instance.SendToRunning(ParseCommandLineFiles(arguments), 1000))
        return 0;

    // Page windows host the canvas rather than the shell's placeholder view.
    CVeltranoView::InstallAsPageView();
#ifdef VELTRANO_WITH_IMPORT
    RegisterImportHtmlCall(&RunImportHtmlFromModule);
#endif
    CVeltranoApp app;
    if (!app.InitInstance(arguments, &instance))
        return 1;
    idlereport::ReportWhenIdleIfAsked();
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
