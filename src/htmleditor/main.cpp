// karnhtmlcode: edits one HTML file as plain text beside a preview tab.
#include <QApplication>

#include "desktopentry.h"
#include "mainform.h"
#include "previewscheme.h"
#include "translation.h"

int main(int argc, char** argv)
{
    // The preview's browser engine wants shared contexts before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    previewscheme::Register();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("karnhtmlcode"));
    translation::InstallQtCzech();

    // Only an installed program offers itself to the desktop.
    desktopentry::Install(QApplication::applicationFilePath());

    TfrmHlavni frmHlavni;
    frmHlavni.show();
    // A file handed over by the desktop (or the command line) opens at once;
    // an empty name names no file, and the editor starts with a new text.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1 && !arguments.at(1).isEmpty())
        frmHlavni.OpenFile(arguments.at(1));
    // The preview's engine starts in the first pause of the user's work, so
    // the first look at the preview does not wait for it.
    frmHlavni.StartEngineWhenIdle();
    return QApplication::exec();
}
