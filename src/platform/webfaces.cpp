#include "platform/webfaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QThread>

const QStringList& WebFaces()
{
    static const QStringList faces = {
        QStringLiteral("Arial"),     QStringLiteral("Times New Roman"), QStringLiteral("Courier New"),
        QStringLiteral("Verdana"),   QStringLiteral("Georgia"),         QStringLiteral("Tahoma"),
        QStringLiteral("Trebuchet MS"), QStringLiteral("Comic Sans MS"), QStringLiteral("Impact")};
    return faces;
}

void InstallWebFaceStandIns()
{
    // The font database needs the GUI application and its thread; elsewhere
    // (a command-line tool, a worker) nothing is drawn on screen.
    static bool installed = false;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (installed || !app || QThread::currentThread() != app->thread())
        return;
    installed = true;
    const QStringList families = QFontDatabase::families();
    // The family the general face resolves to (the system font's name may be
    // a generic alias such as "Sans Serif").
    const QString general = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    for (const QString& face : WebFaces()) {
        if (families.contains(face, Qt::CaseInsensitive))
            continue;
        // Asked at a size nothing draws at, so that no font the program uses
        // is resolved (and kept) before the substitution is in place.
        QFont probe(face);
        probe.setPixelSize(997);
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(QFontInfo(probe).family());
        if (!systems.contains(QFontDatabase::Latin) || systems.contains(QFontDatabase::Symbol))
            QFont::insertSubstitution(face, general);
    }
}
