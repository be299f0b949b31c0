#include "textfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

QString Lines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A final line end closes the last line; it does not start another.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QByteArray ToLatin1(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t code = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                  : text.at(i).unicode();
        if (code > 0xFFFF)
            ++i;
        if (code <= 0xFF)
            bytes.append(char(code));
        else
            bytes.append("&#" + QByteArray::number(uint(code)) + ';');
    }
    return bytes;
}

} // namespace

bool TextFile::Load(const QString& path, TextFile& file, QString* error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    QByteArray bytes = in.readAll();
    file.encoding = Encoding::Utf8;
    if (bytes.startsWith(kBom)) {
        file.encoding = Encoding::Utf8WithBom;
        bytes.remove(0, kBom.size());
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError() && file.encoding == Encoding::Utf8) {
        file.encoding = Encoding::Latin1;
        text = QString::fromLatin1(bytes);
    }
    file.text = Lines(text);
    return true;
}

QByteArray TextFile::Encode() const
{
    if (text.isEmpty())
        return {};
    const QString lines = QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    switch (encoding) {
    case Encoding::Latin1:
        return ToLatin1(lines);
    case Encoding::Utf8WithBom:
        return kBom + lines.toUtf8();
    case Encoding::Utf8:
        break;
    }
    return lines.toUtf8();
}

bool TextFile::Save(const QString& path, QString* error) const
{
    QSaveFile out(path);
    const QByteArray bytes = Encode();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}
