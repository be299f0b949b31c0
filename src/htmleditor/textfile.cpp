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
        // The engine reads a page that declares this as Windows-1252.
        {"x-user-defined", E::Windows1252},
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

// A label the browser engine knows as an encoding: those written here, and
// the others that the system's converters know by that name.
bool IsKnownLabel(const QString& label)
{
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (ForLabel(trimmed))
        return true;
    const QByteArray name = trimmed.toLatin1();
    return QStringDecoder(name.constData()).isValid();
}

bool IsHtmlSpace(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool IsAsciiLetter(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char16_t AsciiLower(char16_t c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c;
}

// The charset a content attribute names ("text/html; charset=latin2"), as
// the engine takes it out: the first "charset" followed by '=' and a value,
// quoted or not; empty when there is none.
QString CharsetOfContent(const QString& content)
{
    const qsizetype size = content.size();
    qsizetype pos = 0;
    while (pos < size) {
        pos = content.indexOf(QLatin1String("charset"), pos, Qt::CaseInsensitive);
        if (pos < 0)
            break;
        pos += 7;
        while (pos < size && content.at(pos).unicode() <= ' ')
            ++pos;
        if (pos >= size || content.at(pos) != QLatin1Char('='))
            continue;
        ++pos;
        while (pos < size && content.at(pos).unicode() <= ' ')
            ++pos;
        QChar quote;
        if (pos < size && (content.at(pos) == QLatin1Char('"') || content.at(pos) == QLatin1Char('\'')))
            quote = content.at(pos++);
        if (pos >= size)
            break;
        qsizetype end = pos;
        while (end < size) {
            const QChar c = content.at(end);
            if (quote.isNull() ? (c.unicode() <= ' ' || c == QLatin1Char('"') || c == QLatin1Char('\'') ||
                                  c == QLatin1Char(';'))
                               : c == quote)
                break;
            ++end;
        }
        if (!quote.isNull() && end >= size)
            break;
        return content.mid(pos, end - pos);
    }
    return QString();
}

// Character references in an attribute value, as the engine reads them:
// numeric ones and the few named ones a charset could hold.
QString WithReferencesRead(const QString& value)
{
    if (!value.contains(QLatin1Char('&')))
        return value;
    static const QRegularExpression reference(QStringLiteral("&(?:#([0-9]{1,7})|#[xX]([0-9a-fA-F]{1,6})|(amp|lt|gt|quot|apos));?"));
    QString read;
    qsizetype at = 0;
    auto match = reference.globalMatch(value);
    while (match.hasNext()) {
        const auto found = match.next();
        read += QStringView(value).mid(at, found.capturedStart() - at);
        char32_t code = 0;
        if (found.capturedLength(1))
            code = found.captured(1).toUInt();
        else if (found.capturedLength(2))
            code = found.captured(2).toUInt(nullptr, 16);
        else {
            static const QHash<QString, char32_t> named = {
                {QStringLiteral("amp"), '&'}, {QStringLiteral("lt"), '<'}, {QStringLiteral("gt"), '>'},
                {QStringLiteral("quot"), '"'}, {QStringLiteral("apos"), '\''}};
            code = named.value(found.captured(3));
        }
        if (code == 0 || code > 0x10FFFF)
            code = QChar::ReplacementCharacter;
        read += QString::fromUcs4(&code, 1);
        at = found.capturedEnd();
    }
    return read + value.mid(at);
}

// The charset declarations of a page as the browser engine's pre-scan finds
// them. The page is read as the engine's tokenizer reads it: comments,
// "<!...>" and "<?...>" are passed over, and so is the text of <script>,
// <style>, <title>, <textarea> and the other elements whose content is not
// markup. Every <meta> of the head counts, however far down the head goes;
// once a tag that does not belong in a head was seen (<body>, <p>, </head>
// ...), only a <meta> that starts within the page's first 1024 characters
// still does. Each character is a byte of the file when the file's bytes
// are scanned.
template <class View>
class DeclarationScan
{
public:
    explicit DeclarationScan(View page) : m_page(page), m_size(page.size()) {}

    // Calls take with the charset of each <meta> that declares one, in
    // order, until take returns true.
    void Run(const std::function<bool(const QString&)>& take)
    {
        while (m_at < m_size) {
            const qsizetype lt = Find(u'<', m_at);
            if (lt < 0)
                return;
            // The text before the '<' is a token of its own.
            m_at = lt;
            if (Done())
                return;
            const char16_t next = At(lt + 1);
            if (next == '!' || next == '?') {
                SkipComment();
            } else if (next == '/' && IsAsciiLetter(At(lt + 2))) {
                m_at = lt + 2;
                QString name;
                if (!ReadTag(&name, nullptr))
                    return;
                if (!BelongsInHead(name, true))
                    m_inHead = false;
            } else if (next == '/' && At(lt + 2) == '>') {
                m_at = lt + 3;
            } else if (next == '/') {
                SkipComment();
            } else if (IsAsciiLetter(next)) {
                m_at = lt + 1;
                QString name;
                QList<std::pair<QString, QString>> attributes;
                if (!ReadTag(&name, &attributes))
                    return;
                if (name == QLatin1String("meta")) {
                    const QString charset = CharsetOfMeta(attributes);
                    if (IsKnownLabel(charset) && take(charset))
                        return;
                }
                if (!BelongsInHead(name, false))
                    m_inHead = false;
                if (Done())
                    return;
                if (!SkipContentOf(name))
                    return;
            } else {
                m_at = lt + 1;
            }
            if (Done())
                return;
        }
    }

private:
    char16_t At(qsizetype i) const { return i < m_size ? char16_t(m_page.at(i).unicode()) : char16_t(0); }

    qsizetype Find(char16_t c, qsizetype from) const
    {
        for (qsizetype i = from; i < m_size; ++i) {
            if (At(i) == c)
                return i;
        }
        return -1;
    }

    // True when the ASCII text (lower case) stands at i, whatever the case.
    bool StartsAt(qsizetype i, const char* text) const
    {
        for (; *text; ++text, ++i) {
            if (i >= m_size || AsciiLower(At(i)) != char16_t(uchar(*text)))
                return false;
        }
        return true;
    }

    qsizetype FindText(const char* text, qsizetype from) const
    {
        for (qsizetype i = from; i < m_size; ++i) {
            if (StartsAt(i, text))
                return i;
        }
        return -1;
    }

    // The engine stops looking once it is out of the head and past the
    // first 1024 characters.
    bool Done() const { return !m_inHead && m_at >= 1024; }

    static bool BelongsInHead(const QString& name, bool endTag)
    {
        static const char* const inHead[] = {"script", "noscript", "style", "link", "meta", "object", "title", "base"};
        for (const char* allowed : inHead) {
            if (name == QLatin1String(allowed))
                return true;
        }
        return !endTag && (name == QLatin1String("html") || name == QLatin1String("head"));
    }

    // A comment "<!--...-->" (also "<!-->" and one closed by "--!>"), or
    // anything else from "<!", "<?" or "</" up to the next '>'.
    void SkipComment()
    {
        if (StartsAt(m_at, "<!--")) {
            // From the "--" of "<!--", so that "<!-->" and "<!--->" end at once.
            const qsizetype close = FindText("-->", m_at + 2);
            const qsizetype bang = FindText("--!>", m_at + 4);
            qsizetype end = close < 0 ? bang : (bang < 0 ? close : std::min(close, bang));
            m_at = end < 0 ? m_size : end + (end == bang ? 4 : 3);
            return;
        }
        const qsizetype end = Find(u'>', m_at + 2);
        m_at = end < 0 ? m_size : end + 1;
    }

    // Reads a tag from its name (m_at) to its '>', with its attributes when
    // asked for; false when the page ends inside it.
    bool ReadTag(QString* name, QList<std::pair<QString, QString>>* attributes)
    {
        qsizetype i = m_at;
        while (i < m_size && !IsHtmlSpace(At(i)) && At(i) != '/' && At(i) != '>')
            name->append(QChar(AsciiLower(At(i++))));
        for (;;) {
            while (i < m_size && (IsHtmlSpace(At(i)) || At(i) == '/'))
                ++i;
            if (i >= m_size)
                return false;
            if (At(i) == '>')
                break;
            // An attribute's name may start with '='; it ends before a space,
            // '/', '>' or '='.
            QString attribute(QChar(AsciiLower(At(i++))));
            while (i < m_size && !IsHtmlSpace(At(i)) && At(i) != '/' && At(i) != '>' && At(i) != '=')
                attribute.append(QChar(AsciiLower(At(i++))));
            qsizetype j = i;
            while (j < m_size && IsHtmlSpace(At(j)))
                ++j;
            QString value;
            if (At(j) == '=') {
                i = j + 1;
                while (i < m_size && IsHtmlSpace(At(i)))
                    ++i;
                const char16_t quote = At(i);
                if (quote == '"' || quote == '\'') {
                    const qsizetype end = Find(quote, i + 1);
                    if (end < 0)
                        return false;
                    for (qsizetype k = i + 1; k < end; ++k)
                        value.append(QChar(At(k)));
                    i = end + 1;
                } else {
                    while (i < m_size && !IsHtmlSpace(At(i)) && At(i) != '>')
                        value.append(QChar(At(i++)));
                }
            } else {
                i = j;
            }
            if (attributes)
                attributes->append({attribute, WithReferencesRead(value)});
        }
        m_at = i + 1;
        return true;
    }

    // The charset a <meta> declares: its charset attribute, or the charset
    // in its content attribute when it is an http-equiv="Content-Type".
    // Whichever of the two comes first is the one read.
    static QString CharsetOfMeta(const QList<std::pair<QString, QString>>& attributes)
    {
        enum class From { None, Charset, Content } from = From::None;
        bool contentType = false;
        QString charset;
        for (const auto& [name, value] : attributes) {
            if (name == QLatin1String("http-equiv")) {
                if (value.compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0)
                    contentType = true;
            } else if (from == From::None && name == QLatin1String("charset")) {
                charset = value;
                from = From::Charset;
            } else if (from == From::None && name == QLatin1String("content")) {
                charset = CharsetOfContent(value);
                if (!charset.isEmpty())
                    from = From::Content;
            }
        }
        if (from == From::Charset || (from == From::Content && contentType))
            return charset.trimmed();
        return QString();
    }

    // Passes over the content of an element whose content is not markup,
    // up to its end tag; false when the rest of the page is such content.
    bool SkipContentOf(const QString& name)
    {
        static const char* const textOnly[] = {"title", "textarea", "style", "iframe", "xmp", "noembed", "noframes"};
        if (name == QLatin1String("plaintext"))
            return false;
        if (name == QLatin1String("script"))
            return SkipScript();
        for (const char* element : textOnly) {
            if (name == QLatin1String(element)) {
                const qsizetype end = FindEndTag(name, m_at);
                if (end < 0)
                    return false;
                m_at = end;
                return true;
            }
        }
        return true;
    }

    // Where "</name" followed by a space, '/' or '>' starts, from from on.
    qsizetype FindEndTag(const QString& name, qsizetype from) const
    {
        const QByteArray close = "</" + name.toLatin1();
        for (qsizetype i = FindText(close.constData(), from); i >= 0; i = FindText(close.constData(), i + 1)) {
            const char16_t after = At(i + close.size());
            if (IsHtmlSpace(after) || after == '/' || after == '>')
                return i;
        }
        return -1;
    }

    // A script's text ends at "</script", except inside "<!--" ... "-->"
    // where a "<script" opens a script that its own "</script" closes.
    bool SkipScript()
    {
        enum class State { Data, Escaped, DoubleEscaped } state = State::Data;
        qsizetype i = m_at;
        const auto endsName = [this](qsizetype at) {
            const char16_t after = At(at);
            return IsHtmlSpace(after) || after == '/' || after == '>';
        };
        while (i < m_size) {
            if (state == State::Data) {
                const qsizetype lt = Find(u'<', i);
                if (lt < 0)
                    return false;
                if (StartsAt(lt, "</script") && endsName(lt + 8)) {
                    m_at = lt;
                    return true;
                }
                if (StartsAt(lt, "<!--")) {
                    state = State::Escaped;
                    // "<!-->" leaves at once: the "--" may end it.
                    i = lt + 2;
                    continue;
                }
                i = lt + 1;
                continue;
            }
            if (StartsAt(i, "-->")) {
                state = State::Data;
                i += 3;
            } else if (StartsAt(i, "</script") && endsName(i + 8)) {
                if (state == State::Escaped) {
                    m_at = i;
                    return true;
                }
                state = State::Escaped;
                i += 8;
            } else if (state == State::Escaped && StartsAt(i, "<script") && endsName(i + 7)) {
                state = State::DoubleEscaped;
                i += 7;
            } else {
                ++i;
            }
        }
        return false;
    }

    View m_page;
    qsizetype m_size;
    qsizetype m_at = 0;
    bool m_inHead = true;
};

// The encoding an XML declaration at the very start names
// (<?xml version="1.0" encoding="iso-8859-2"?>), which the engine honours
// for a page that no <meta> declares; empty when there is none.
template <class View>
QString XmlDeclarationLabel(View page)
{
    const auto at = [&page](qsizetype i) { return char16_t(page.at(i).unicode()); };
    const char prefix[] = "<?xml";
    if (page.size() < 8)
        return QString();
    for (int i = 0; i < 5; ++i) {
        if (at(i) != char16_t(prefix[i]))
            return QString();
    }
    qsizetype end = 5;
    while (end < page.size() && at(end) != '>')
        ++end;
    if (end >= page.size())
        return QString();
    QString declaration;
    for (qsizetype i = 0; i < end; ++i)
        declaration.append(QChar(at(i)));
    static const QRegularExpression encoding(QStringLiteral(R"re(encoding\s*=\s*(?:"([^"]*)"|'([^']*)'))re"));
    const auto found = encoding.match(declaration);
    return found.hasMatch() ? found.captured(1) + found.captured(2) : QString();
}

// Calls take with the charset of each declaration the engine heeds, in the
// order it heeds them: the <meta> elements, then an XML declaration.
template <class View>
void ForEachDeclaredLabel(View page, const std::function<bool(const QString&)>& take)
{
    bool taken = false;
    bool metaFound = false;
    DeclarationScan<View>(page).Run([&](const QString& label) {
        metaFound = true;
        return taken = take(label);
    });
    if (taken || metaFound)
        return;
    const QString xml = XmlDeclarationLabel(page);
    if (IsKnownLabel(xml))
        take(xml);
}

template <class View>
std::optional<TextFile::Encoding> DeclaredIn(View page)
{
    std::optional<TextFile::Encoding> encoding;
    // The first declaration the engine knows decides, whether this editor
    // writes its encoding or not.
    ForEachDeclaredLabel(page, [&encoding](const QString& label) {
        encoding = ForLabel(label);
        return true;
    });
    return encoding;
}

template <class View>
bool DeclaresIn(View page)
{
    bool declares = false;
    ForEachDeclaredLabel(page, [&declares](const QString&) { return declares = true; });
    return declares;
}

} // namespace

std::optional<TextFile::Encoding> TextFile::DeclaredEncoding(QStringView page)
{
    return DeclaredIn(page);
}

std::optional<TextFile::Encoding> TextFile::DeclaredEncoding(QLatin1StringView bytes)
{
    return DeclaredIn(bytes);
}

bool TextFile::DeclaresCharset(QStringView page)
{
    return DeclaresIn(page);
}

bool TextFile::DeclaresCharset(QLatin1StringView bytes)
{
    return DeclaresIn(bytes);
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
        const auto declared = DeclaredEncoding(QLatin1StringView(bytes));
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
