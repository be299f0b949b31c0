#include "textfile.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <functional>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LeBom("\xFF\xFE");
const QByteArray kUtf16BeBom("\xFE\xFF");

bool IsEightBit(TextFile::Encoding encoding)
{
    return encoding == TextFile::Encoding::Windows1250 || encoding == TextFile::Encoding::Iso88592 ||
           encoding == TextFile::Encoding::Windows1252;
}

// One 8-bit encoding as a pair of tables. The characters come from the
// system's conversion library (ICU behind Qt's converters); a byte it leaves
// undefined keeps the control character of the same number, so every byte
// reads as a character of its own and writes back as the same byte.
class ByteTable
{
public:
    explicit ByteTable(const char* name)
    {
        QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
        for (int b = 0; b < 256; ++b) {
            QChar c = QChar(char16_t(b));
            if (b >= 0x80 && decoder.isValid()) {
                const QString one = decoder.decode(QByteArray(1, char(b)));
                if (one.size() == 1 && one.at(0) != QChar::ReplacementCharacter && !m_fromUnicode.contains(one.at(0).unicode()))
                    c = one.at(0);
            }
            m_toUnicode[b] = c;
            m_fromUnicode.insert(c.unicode(), uchar(b));
        }
    }
    QString Decode(const QByteArray& bytes) const
    {
        QString text(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            text[i] = m_toUnicode[uchar(bytes.at(i))];
        return text;
    }
    QByteArray Encode(const QString& text, QStringList* referenced) const
    {
        QByteArray bytes;
        bytes.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto found = m_fromUnicode.constFind(text.at(i).unicode());
            if (found != m_fromUnicode.constEnd()) {
                bytes.append(char(*found));
                continue;
            }
            char32_t code = text.at(i).unicode();
            qsizetype length = 1;
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                length = 2;
            }
            bytes.append("&#" + QByteArray::number(uint(code)) + ';');
            if (referenced) {
                const QString character = text.mid(i, length);
                if (!referenced->contains(character))
                    referenced->append(character);
            }
            i += length - 1;
        }
        return bytes;
    }

private:
    std::array<QChar, 256> m_toUnicode;
    QHash<char16_t, uchar> m_fromUnicode;
};

const ByteTable& Table(TextFile::Encoding encoding)
{
    static const ByteTable windows1250("windows-1250");
    static const ByteTable iso88592("ISO-8859-2");
    static const ByteTable windows1252("windows-1252");
    switch (encoding) {
    case TextFile::Encoding::Iso88592:
        return iso88592;
    case TextFile::Encoding::Windows1252:
        return windows1252;
    default:
        return windows1250;
    }
}

// An encoding label as browsers know it, for the encodings written here.
std::optional<TextFile::Encoding> ForLabel(QString label)
{
    label = label.trimmed().toLower();
    using E = TextFile::Encoding;
    static const struct { const char* label; E encoding; } labels[] = {
        {"utf-8", E::Utf8}, {"utf8", E::Utf8}, {"unicode-1-1-utf-8", E::Utf8},
        // A page cannot declare UTF-16 for itself: browsers read it as UTF-8.
        {"utf-16", E::Utf8}, {"utf-16le", E::Utf8}, {"utf-16be", E::Utf8},
        {"windows-1250", E::Windows1250}, {"cp1250", E::Windows1250}, {"x-cp1250", E::Windows1250},
        {"iso-8859-2", E::Iso88592}, {"iso8859-2", E::Iso88592}, {"iso88592", E::Iso88592},
        {"iso_8859-2", E::Iso88592}, {"iso_8859-2:1987", E::Iso88592}, {"iso-ir-101", E::Iso88592},
        {"latin2", E::Iso88592}, {"l2", E::Iso88592}, {"csisolatin2", E::Iso88592},
        {"windows-1252", E::Windows1252}, {"cp1252", E::Windows1252}, {"x-cp1252", E::Windows1252},
        {"iso-8859-1", E::Windows1252}, {"iso8859-1", E::Windows1252}, {"iso88591", E::Windows1252},
        {"iso_8859-1", E::Windows1252}, {"latin1", E::Windows1252}, {"l1", E::Windows1252},
        {"us-ascii", E::Windows1252}, {"ascii", E::Windows1252}, {"ansi_x3.4-1968", E::Windows1252},
    };
    for (const auto& l : labels) {
        if (label == QLatin1String(l.label))
            return l.encoding;
    }
    return std::nullopt;
}

// Line ends become '\n'; the first one found is the file's own.
void SplitLines(QString text, TextFile& file)
{
    // An empty file says nothing of its lines: they end as a new text's do.
    if (text.isEmpty()) {
        file.text.clear();
        return;
    }
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    if (cr >= 0 && (lf < 0 || cr < lf))
        file.lineEnd = lf == cr + 1 ? QStringLiteral("\r\n") : QStringLiteral("\r");
    else if (lf >= 0)
        file.lineEnd = QStringLiteral("\n");
    file.finalLineEnd = text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A final line end closes the last line; it does not start another.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    file.text = text;
}

} // namespace

namespace {

// Calls take with each charset label that the page's <meta> elements
// declare in its first 1024 characters, in order, until take returns true.
void ForEachDeclaredLabel(QStringView head, const std::function<bool(const QString&)>& take)
{
    const QString lower = head.left(1024).toString().toLower();
    static const QRegularExpression attribute(
        QStringLiteral(R"re(([^\s/>=]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]*)))?)re"));
    static const QRegularExpression charsetInContent(QStringLiteral(R"re(charset\s*=\s*["']?([^"';\s]+))re"));
    qsizetype at = 0;
    while (at < lower.size()) {
        const qsizetype comment = lower.indexOf(QStringLiteral("<!--"), at);
        const qsizetype meta = lower.indexOf(QStringLiteral("<meta"), at);
        if (meta < 0)
            break;
        if (comment >= 0 && comment < meta) {
            const qsizetype end = lower.indexOf(QStringLiteral("-->"), comment + 4);
            if (end < 0)
                break;
            at = end + 3;
            continue;
        }
        // Past "<meta", up to the tag's end, read its attributes.
        qsizetype pos = meta + 5;
        if (pos < lower.size() && !lower.at(pos).isSpace() && lower.at(pos) != QLatin1Char('/')) {
            at = pos;
            continue;
        }
        QString charset, httpEquiv, content;
        while (pos < lower.size()) {
            while (pos < lower.size() && (lower.at(pos).isSpace() || lower.at(pos) == QLatin1Char('/')))
                ++pos;
            if (pos >= lower.size() || lower.at(pos) == QLatin1Char('>'))
                break;
            const auto match = attribute.match(lower, pos, QRegularExpression::NormalMatch,
                                               QRegularExpression::AnchorAtOffsetMatchOption);
            if (!match.hasMatch() || match.capturedLength() == 0) {
                ++pos;
                continue;
            }
            const QString name = match.captured(1);
            const QString value = match.captured(2) + match.captured(3) + match.captured(4);
            if (name == QLatin1String("charset") && charset.isEmpty())
                charset = value;
            else if (name == QLatin1String("http-equiv"))
                httpEquiv = value.trimmed();
            else if (name == QLatin1String("content"))
                content = value;
            pos = match.capturedEnd();
        }
        at = pos;
        if (charset.isEmpty() && httpEquiv == QLatin1String("content-type")) {
            const auto found = charsetInContent.match(content);
            if (found.hasMatch())
                charset = found.captured(1);
        }
        if (!charset.isEmpty() && take(charset))
            return;
    }
}

} // namespace

std::optional<TextFile::Encoding> TextFile::DeclaredEncoding(QStringView head)
{
    std::optional<Encoding> encoding;
    ForEachDeclaredLabel(head, [&encoding](const QString& label) {
        encoding = ForLabel(label);
        return encoding.has_value();
    });
    return encoding;
}

bool TextFile::DeclaresCharset(QStringView head)
{
    bool declares = false;
    ForEachDeclaredLabel(head, [&declares](const QString&) { return declares = true; });
    return declares;
}

QString TextFile::EncodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1250:
        return QStringLiteral("windows-1250");
    case Encoding::Iso88592:
        return QStringLiteral("iso-8859-2");
    case Encoding::Windows1252:
        return QStringLiteral("windows-1252");
    case Encoding::Utf16LE:
        return QStringLiteral("utf-16le");
    case Encoding::Utf16BE:
        return QStringLiteral("utf-16be");
    case Encoding::Utf8:
    case Encoding::Utf8WithBom:
        break;
    }
    return QStringLiteral("utf-8");
}

TextFile TextFile::Decode(const QByteArray& bytes)
{
    TextFile file;
    QString text;
    if (bytes.startsWith(kUtf8Bom)) {
        file.encoding = Encoding::Utf8WithBom;
        text = QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
    } else if (bytes.startsWith(kUtf16LeBom) || bytes.startsWith(kUtf16BeBom)) {
        const bool little = bytes.startsWith(kUtf16LeBom);
        file.encoding = little ? Encoding::Utf16LE : Encoding::Utf16BE;
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        text = decoder.decode(bytes.mid(2));
    } else {
        const auto declared = DeclaredEncoding(QString::fromLatin1(bytes.left(1024)));
        file.encoding = declared.value_or(Encoding::Utf8);
        if (file.encoding == Encoding::Utf8) {
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            text = utf8.decode(bytes);
            // Bytes that are not UTF-8 are an 8-bit page: Czech pages are
            // in Windows-1250 when they say nothing.
            if (utf8.hasError())
                file.encoding = Encoding::Windows1250;
        }
        if (IsEightBit(file.encoding))
            text = Table(file.encoding).Decode(bytes);
    }
    SplitLines(text, file);
    file.originalBytes = bytes;
    file.originalText = file.text;
    return file;
}

bool TextFile::Load(const QString& path, TextFile& file, QString* error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    file = Decode(in.readAll());
    return true;
}

TextFile::Encoding TextFile::SaveEncoding() const
{
    if (encoding == Encoding::Utf8WithBom || encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE)
        return encoding;
    return DeclaredEncoding(text).value_or(encoding);
}

QByteArray TextFile::Encode(QStringList* referenced) const
{
    // An untouched text goes back exactly as it came, whatever the file
    // held (mixed line ends, bytes that no encoding reads back alike).
    if (!originalBytes.isNull() && text == originalText)
        return originalBytes;
    QString lines = text;
    if (lineEnd != QLatin1String("\n"))
        lines.replace(QLatin1Char('\n'), lineEnd);
    if (finalLineEnd && !text.isEmpty())
        lines += lineEnd;
    const Encoding target = SaveEncoding();
    switch (target) {
    case Encoding::Utf8WithBom:
        return kUtf8Bom + lines.toUtf8();
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        QStringEncoder encoder(target == Encoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return (target == Encoding::Utf16LE ? kUtf16LeBom : kUtf16BeBom) + QByteArray(encoder.encode(lines));
    }
    case Encoding::Utf8:
        return lines.toUtf8();
    default:
        return Table(target).Encode(lines, referenced);
    }
}

bool TextFile::Save(const QString& path, QString* error, QStringList* referenced) const
{
    QSaveFile out(path);
    const QByteArray bytes = Encode(referenced);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}
