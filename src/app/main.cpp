#include <QApplication>

#include "canvas/veltranoview.h"
#ifdef VELTRANO_WITH_IMPORT
#include "importui/importhtmldlg.h"
#include "shell/pagecommandcalls.h"
#endif
#include "shell/singleinstance.h"
#include "shell/veltranoapp.h"

int main(int argc, char** argv)
{
    // The HTML import's browser engine wants shared contexts before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qtApp(argc, argv);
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
    RegisterImportHtmlCall(&RunImportHtmlCommand);
#endif
    CVeltranoApp app;
    if (!app.InitInstance(arguments, &instance))
        return 1;
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
