#include <QApplication>

#include "shell/mainframe.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    CMainFrame window;
    window.show();
    return app.exec();
}
