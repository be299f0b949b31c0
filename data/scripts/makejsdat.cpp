// Builds the script library js.dat from its sources: the list of entries
// (library.xml), one HTML file per snippet and the pictures the snippets
// use. The code and the pictures go into the library as Base64.
//
//   makejsdat LIBRARY.xml OUTPUT
//
// Paths in library.xml are relative to its own folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <cstdio>

namespace {

// The message of the last failure, kept in the local 8-bit encoding so that main can print it with
// %s.
QByteArray g_error;

// Returns false in every case, so a caller can store the message and leave with a single return
// statement.
bool Fail(const QString& message)
{
    g_error = message.toLocal8Bit();
    return false;
}

bool ReadFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(path + ": " + file.errorString());
    bytes = file.readAll();
    return true;
}

// The library's reader hands attribute values back as written, so a value
// must need no entity: no quote, angle bracket or ampersand.
bool Attribute(QByteArray& out, const char* name, const QString& value)
{
    const QByteArray bytes = value.toLatin1();
    if (bytes.contains('"') || bytes.contains('<') || bytes.contains('>') || bytes.contains('&'))
        return Fail(QStringLiteral("%1=\"%2\": a value may not hold \" < > or &").arg(QLatin1String(name), value));
    // A character outside Latin-1 does not survive the conversion, so turning the bytes back and
    // comparing finds it; a euro sign is refused here, while an e with an acute accent passes.
    if (QString::fromLatin1(bytes) != value)
        return Fail(QStringLiteral("%1=\"%2\": only Latin-1 text").arg(QLatin1String(name), value));
    out += ' ';
    out += name;
    out += "=\"";
    out += bytes;
    out += '"';
    return true;
}

// Line breaks as the generated pages have them.
QByteArray WithCrLf(QByteArray text)
{
    // Folding to bare line feeds first keeps an existing CR LF from becoming CR CR LF; a source
    // with mixed endings comes out uniform.
    text.replace("\r\n", "\n");
    text.replace("\n", "\r\n");
    return text;
}

// Every line ends with CR LF, the last one included: 100 bytes give 136 characters, written as
// lines of 76 and 60. Empty input gives no line at all.
QByteArray WrappedBase64(const QByteArray& bytes)
{
    const QByteArray text = bytes.toBase64();
    QByteArray out;
    for (qsizetype at = 0; at < text.size(); at += 76)
        out += text.mid(at, 76) + "\r\n";
    return out;
}

// Streams the list once and appends to out in the order of the elements. After a false return out
// holds only part of a library and must not be used.
bool Build(const QString& listPath, QByteArray& out)
{
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly))
        return Fail(listPath + ": " + list.errorString());
    const QDir base = QFileInfo(listPath).dir();
    QXmlStreamReader reader(&list);
    out = "<?xml version=\"1.0\"?>\r\n<TEMPLATE>\r\n";
    // True while a JAVASCRIPT element is open in the output. Its end tag is written when the next
    // entry starts or after the loop, so the PARAM and RESOURCE elements in between land inside
    // it.
    bool inEntry = false;
    while (!reader.atEnd()) {
        // End tags and text of the list are skipped, as are elements with names not handled below.
        // A syntax error also ends the loop, and is told apart from a normal end only by the check
        // after it.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == QLatin1String("JAVASCRIPT")) {
            if (inEntry)
                out += "\t</JAVASCRIPT>\r\n";
            inEntry = true;
            QByteArray code;
            if (!ReadFile(base.filePath(a.value("source").toString()), code))
                return false;
            out += "\t<JAVASCRIPT";
            if (!Attribute(out, "name", a.value("name").toString()))
                return false;
            // Base64 has no quote, angle bracket or ampersand, so the code needs no check by
            // Attribute and may hold any character.
            out += " code=\"" + WithCrLf(code).toBase64() + "\"";
            if (a.value("usediv") == QLatin1String("1"))
                out += " usediv=\"1\"";
            if (!Attribute(out, "copyright", a.value("copyright").toString()))
                return false;
            out += ">\r\n";
        } else if (reader.name() == QLatin1String("PARAM")) {
            out += "\t\t<PARAM";
            // All four are written in this order even when the list lacks one, which then gets an
            // empty value; enum below appears only when the list has it.
            for (const char* name : {"name", "type", "var", "value"})
                if (!Attribute(out, name, a.value(QLatin1String(name)).toString()))
                    return false;
            if (a.hasAttribute("enum") && !Attribute(out, "enum", a.value("enum").toString()))
                return false;
            out += "></PARAM>\r\n";
        } else if (reader.name() == QLatin1String("RESOURCE")) {
            QByteArray bytes;
            if (!ReadFile(base.filePath(a.value("source").toString()), bytes))
                return false;
            out += "\t\t<RESOURCE";
            if (!Attribute(out, "name", a.value("name").toString()))
                return false;
            // The picture's bytes are encoded as read; the line-break conversion used for code
            // would corrupt them.
            out += ">\r\n" + WrappedBase64(bytes) + "\t\t</RESOURCE>\r\n";
        }
    }
    // Covers malformed XML and a list that ends too early, either of which would otherwise pass as
    // a shorter library.
    if (reader.hasError())
        return Fail(QStringLiteral("%1:%2: %3").arg(listPath).arg(reader.lineNumber()).arg(reader.errorString()));
    if (inEntry)
        out += "\t</JAVASCRIPT>\r\n";
    out += "</TEMPLATE>\r\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: makejsdat LIBRARY.xml OUTPUT\n", stderr);
        return 2;
    }
    QByteArray library;
    // The whole library is built in memory before the output is opened, so a bad list or a missing
    // source leaves an earlier output as it was.
    if (!Build(QString::fromLocal8Bit(argv[1]), library)) {
        std::fprintf(stderr, "makejsdat: %s\n", g_error.constData());
        return 1;
    }
    // QSaveFile writes to a temporary file, and only commit puts it in place of the target. When
    // opening, writing or committing fails, the old library stays. Exit code 1 means a failure
    // like this, 2 a wrong command line.
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(library) != library.size() || !file.commit()) {
        std::fprintf(stderr, "makejsdat: %s: %s\n", argv[2], file.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
