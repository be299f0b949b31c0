#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Veltrano"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
