/*
 * Makes Qt's texts appear in Czech by stacking translators on the application object. Qt asks them
 * from the last installed to the first and takes the first non-null answer, so the built-in menu
 * words serve only where the loaded files have none. InstallQtCzech needs an existing application
 * object, which becomes the parent of the translators and keeps them alive.
 */
#include "translation.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace translation {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The browser engine's context menu items in Czech, for systems whose Qt
// translations have none for the engine.
class EngineMenuCzech : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // A QTranslator without a loaded file counts as empty, and installTranslator then announces no
    // language change. The words here are compiled in, so the answer is false.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // Words such as "Copy" also occur in other contexts; a null string leaves those to the
        // next translator.
        if (!context || !sourceText || qstrcmp(context, "RenderViewContextMenuQt") != 0)
            return QString();
        static const QHash<QByteArray, QString> words = {
            {"Back", Text("Zpět")},
            {"Forward", Text("Vpřed")},
            {"Reload", Text("Znovu načíst")},
            {"Cut", Text("Vyjmout")},
            {"Copy", Text("Kopírovat")},
            {"Paste", Text("Vložit")},
            {"Undo", Text("Zpět")},
            {"Redo", Text("Znovu")},
            {"Select all", Text("Vybrat vše")},
            {"Paste and match style", Text("Vložit jako prostý text")},
            {"Open link in new window", Text("Otevřít odkaz v novém okně")},
            {"Open link in new tab", Text("Otevřít odkaz v nové kartě")},
            {"Copy link address", Text("Kopírovat adresu odkazu")},
            {"Save link", Text("Uložit odkaz")},
            {"Copy image", Text("Kopírovat obrázek")},
            {"Copy image address", Text("Kopírovat adresu obrázku")},
            {"Save image", Text("Uložit obrázek")},
            {"Copy media address", Text("Kopírovat adresu média")},
            {"Show controls", Text("Zobrazit ovládací prvky")},
            {"Loop", Text("Opakovat")},
            {"Save media", Text("Uložit médium")},
            {"Inspect", Text("Prozkoumat")},
            {"Exit full screen", Text("Ukončit režim celé obrazovky")},
            {"Save page", Text("Uložit stránku")},
            {"View page source", Text("Zobrazit zdrojový kód stránky")},
        };
        // The match is exact, including case. An unknown text gives a null string, so the search
        // goes on.
        return words.value(QByteArray(sourceText));
    }
};

} // namespace

bool InstallQtCzech()
{
    static bool installed = false;
    static bool qtCzech = false;
    // A repeated call installs nothing more and returns the first call's result.
    if (installed)
        return qtCzech;
    installed = true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The translator installed last is asked first: the engine's own Czech
    // translation, when there is one, goes before the program's words.
    QCoreApplication::installTranslator(new EngineMenuCzech(QCoreApplication::instance()));
    for (const char* name : {"qtwebengine_cs", "qtbase_cs"}) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QString::fromLatin1(name), folder)) {
            delete translator;
            continue;
        }
        QCoreApplication::installTranslator(translator);
        // Only the base file counts for the result: with qtwebengine_cs alone, that translator
        // stays installed, yet the function returns false and the default locale is left
        // unchanged.
        qtCzech = qtCzech || qstrcmp(name, "qtbase_cs") == 0;
    }
    // Numbers, dates and paper names in the dialogs follow Czech use too.
    if (qtCzech)
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    return qtCzech;
}

} // namespace translation
