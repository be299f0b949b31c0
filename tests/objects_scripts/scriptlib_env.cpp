/*
 * Swaps the program's data folder for a scratch one under the test home and builds the XML text to
 * put in it; finished entries nest when passed as children.
 */
#include "scriptlib_env.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include "widgetenv.h"

namespace {

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_objects_scriptlib"));

} // namespace

namespace scriptlib_test {

LibraryOverride::LibraryOverride(const char* jsdat)
{
    // The data folder moves to <home>/program while that folder exists.
    QDir(Folder()).removeRecursively();
    QDir().mkpath(Folder());
    // Null leaves the folder without a js.dat, while an empty string still creates an empty file.
    if (jsdat) {
        QFile file(Folder() + "/js.dat");
        if (file.open(QIODevice::WriteOnly))
            file.write(jsdat);
    }
}

LibraryOverride::~LibraryOverride() { QDir(Folder()).removeRecursively(); }

QString LibraryOverride::Folder() const { return WidgetTestEnvironment::HomePath() + "/program"; }

CString Library(const CString& entries) { return "<?xml version=\"1.0\"?>\r\n<TEMPLATE>\r\n" + entries + "</TEMPLATE>\r\n"; }

CString Entry(const CString& name, const CString& code, const CString& children, const CString& extra)
{
    const QByteArray base64 = QByteArray(code.c_str(), code.GetLength()).toBase64();
    // The extra text directly follows a closing quote, so it must bring its own leading space.
    return "\t<JAVASCRIPT name=\"" + name + "\" code=\"" + CString(base64.constData()) + "\"" + extra + ">\r\n" +
           children + "\t</JAVASCRIPT>\r\n";
}

} // namespace scriptlib_test
