// The floor the start-up benchmark compares the program with: a bare Qt
// main window with a menu, a tool bar and a status bar, a program of its
// own that links Qt Widgets only. Prints "idle" as the program does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/idlereport.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QToolBar* bar = window.addToolBar(QStringLiteral("Standard"));
    for (const char* name : {"New", "Open", "Save", "Print", "Cut", "Copy", "Paste", "Undo", "Redo"}) {
        QAction* action = file->addAction(QString::fromLatin1(name));
        bar->addAction(action);
    }
    window.menuBar()->addMenu(QStringLiteral("&Edit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(1024, 768);
    window.show();
    idlereport::ReportWhenIdleIfAsked();
    return QApplication::exec();
}
