/*
 * Builds a tree of CXmlNode from XML text while keeping entities and byte values as they were
 * written. Load strips line breaks and tabs and hands the bytes to Parse, which escapes the '&'
 * characters, widens bytes to Latin-1 characters and walks the reader's tokens with `current` as
 * the open element. Entities are decoded only later, when GetText calls DecodeXmlEntities. Each
 * node holds a single cursor for GetFirstChild and GetNextChild, so two walks over the children of
 * one node disturb each other.
 */
#include "objects/scripts/xmldocument.h"

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include "platform/cp1252.h"
#include "platform/paths.h"

namespace {

// The library's bytes go through Qt one byte per character, so every byte
// comes back unchanged whatever its encoding.
QString ToLatin1Chars(const CString& text) { return QString::fromLatin1(text.c_str(), text.GetLength()); }

// The way back from ToLatin1Chars. It loses nothing as long as the text stems from that function,
// because no character is then above 0xFF.
CString FromLatin1Chars(QStringView text)
{
    const QByteArray bytes = text.toLatin1();
    return CString(bytes.constData(), static_cast<int>(bytes.size()));
}

// Every '&' becomes "&amp;" before the reader sees the text, so the reader's
// own decoding gives back the text as written: entities of any name reach
// the tree unchanged and are decoded by DecodeXmlEntities alone.
CString EscapeAmpersands(const CString& text)
{
    // For example "&nbsp;", which the reader would refuse as an undeclared entity, goes in as
    // "&amp;nbsp;" and comes out as "&nbsp;".
    CString out;
    out.str().reserve(static_cast<size_t>(text.GetLength()));
    for (char ch : text.str()) {
        if (ch == '&')
            out += "&amp;";
        else
            out += ch;
    }
    return out;
}

// Undoes EscapeAmpersands for text cut directly from the source, which the reader has not decoded:
// "&amp;lt;" becomes "&lt;" again.
CString UnescapeAmpersands(CString text)
{
    text.Replace("&amp;", "&");
    return text;
}

// The raw text after the name inside the start tag that ends just before
// `end` (attribute values cannot hold '<', so the tag starts at the last one).
CString RawAttributeText(const QString& source, qint64 end)
{
    // For <a b="1"> with end 9, close is 8 and open is 0, the content is a b="1", and the part
    // after the first space is b="1".
    const qsizetype close = source.lastIndexOf(QLatin1Char('>'), static_cast<qsizetype>(end) - 1);
    const qsizetype open = source.lastIndexOf(QLatin1Char('<'), close);
    if (open < 0 || close < 0)
        return CString();
    QStringView content = QStringView(source).mid(open + 1, close - open - 1);
    // The '/' of an element closed in its own start tag is not part of the attributes.
    if (content.endsWith(QLatin1Char('/')))
        content.chop(1);
    const qsizetype space = content.indexOf(QLatin1Char(' '));
    if (space < 0)
        return CString();
    CString text = UnescapeAmpersands(FromLatin1Chars(content.mid(space + 1)));
    text.Trim();
    return text;
}

// Tells whether the text at `at` begins with name, in any case. Only the text is lowered, so name
// must be given in lower case.
bool NameIs(const CString& text, int at, const char* name)
{
    for (int i = 0; name[i]; ++i) {
        if (at + i >= text.GetLength())
            return false;
        char ch = text[at + i];
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != name[i])
            return false;
    }
    return true;
}

} // namespace

CXmlNode* CXmlNode::GetFirstChild()
{
    m_nNextChild = 0;
    return GetNextChild();
}

// The node keeps ownership of the child; the pointer is valid until the next Load or Parse clears
// the tree.
CXmlNode* CXmlNode::GetNextChild()
{
    if (m_nNextChild >= m_children.size())
        return nullptr;
    return m_children[m_nNextChild++].get();
}

CString CXmlNode::GetAttribute(const CString& name) const
{
    CString value;
    m_attributes.Lookup(name, value);
    return value;
}

CString CXmlNode::GetText() const { return DecodeXmlEntities(m_strText); }

void CXmlNode::Clear()
{
    m_children.clear();
    m_attributes.RemoveAll();
    m_strName.Empty();
    m_strAttributes.Empty();
    m_strText.Empty();
    m_nNextChild = 0;
}

int CXmlDocument::Load(const CString& path)
{
    // Cleared before the file is opened, so a failed Load leaves an empty tree and not the
    // previous one.
    m_root.Clear();
    QFile file(paths::ToDiskPath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        m_strError = "The file cannot be opened: " + fromQString(file.errorString());
        return 0;
    }
    QByteArray bytes = file.readAll();
    // readAll returns what it got even after a failure, so only the error state shows that the
    // bytes are incomplete.
    if (file.error() != QFileDevice::NoError) {
        m_strError = "The file cannot be read: " + fromQString(file.errorString());
        return 0;
    }
    // The characters are removed and not replaced by spaces, so words parted only by a line break
    // are joined.
    bytes.removeIf([](char ch) { return ch == '\n' || ch == '\r' || ch == '\t'; });
    return Parse(CString(bytes.constData(), static_cast<int>(bytes.size())));
}

int CXmlDocument::Parse(const CString& text)
{
    m_root.Clear();
    m_strError.Empty();
    const QString source = ToLatin1Chars(EscapeAmpersands(text));
    QXmlStreamReader reader(source);
    // The root element fills the member m_root; rootNamed tells the first start tag, which names
    // it, from later ones, which add children.
    CXmlNode* current = &m_root;
    bool rootNamed = false;
    int depth = 0;
    CString run;
    // At every tag the text gathered since the last one becomes the text of
    // the element that is open, replacing what it had.
    auto endRun = [&] {
        // In <a>x<b>y</b>z</a>, a gets "x" at the start of b, b gets "y" at its end, and a finally
        // holds "z".
        run.Trim();
        current->m_strText = run;
        run.Empty();
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxNesting) {
                // raiseError makes atEnd() true, so the loop ends and the error branch below
                // empties the tree.
                reader.raiseError(QStringLiteral("the elements are nested more than %1 deep").arg(kMaxNesting));
                break;
            }
            // Must run before `current` moves, as the gathered text belongs to the parent.
            endRun();
            CXmlNode* node = &m_root;
            if (rootNamed) {
                auto child = std::make_unique<CXmlNode>();
                child->m_pParent = current;
                node = child.get();
                current->m_children.push_back(std::move(child));
            }
            rootNamed = true;
            // name() leaves out a namespace prefix, while the attribute keys below keep theirs
            // through qualifiedName().
            node->m_strName = FromLatin1Chars(reader.name());
            node->m_strAttributes = RawAttributeText(source, reader.characterOffset());
            for (const QXmlStreamAttribute& a : reader.attributes())
                node->m_attributes.SetAt(FromLatin1Chars(a.qualifiedName()), FromLatin1Chars(a.value()));
            current = node;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            endRun();
            // The root has no parent, so `current` stays on it after the last end tag.
            if (current->m_pParent)
                current = current->m_pParent;
            break;
        case QXmlStreamReader::Characters:
            // Text can arrive in several tokens, so it is collected until the next tag or other
            // break.
            run += FromLatin1Chars(reader.text());
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::DTD:
            endRun();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        m_strError = CString::Formatted("Line %lld, column %lld: ", static_cast<long long>(reader.lineNumber()),
                                        static_cast<long long>(reader.columnNumber()))
                   + fromQString(reader.errorString());
        m_root.Clear();
        return 0;
    }
    return 1;
}

CString DecodeXmlEntities(const CString& text)
{
    static const struct
    {
        // The names include the ';', so an entity without it is not recognised, and they are in
        // lower case as NameIs requires.
        const char* name;
        char ch;
    } kNamed[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}, {"nbsp;", ' '}};
    CString out;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const char ch = text[i];
        if (ch != '&') {
            out += ch;
            continue;
        }
        if (i + 1 == length)
            break;   // a '&' that ends the text is dropped
        if (text[i + 1] == '#') {
            int at = i + 2;
            int code = 0;
            bool digits = false;
            while (at < length && text[at] >= '0' && text[at] <= '9') {
                // The mask keeps long numbers from overflowing the int and does not affect the low
                // 8 bits used below: 321 is 0x141 and gives 0x41, 'A'.
                code = (code * 10 + (text[at] - '0')) & 0xFFFF;
                digits = true;
                ++at;
            }
            if (digits)
                out += static_cast<char>(code & 0xFF);
            const int semicolon = text.Find(';', i + 2);
            // Leaves i on the ';', which the loop's ++i then passes. A hexadecimal reference has
            // no decimal digit after '#', so it is skipped without output.
            i = semicolon < 0 ? length : semicolon;
            continue;
        }
        bool named = false;
        for (const auto& entity : kNamed) {
            if (NameIs(text, i + 1, entity.name)) {
                out += entity.ch;
                // Moves from '&' to the ';': for "&lt;" at 0, i becomes 3. The output is not
                // scanned again, so "&amp;lt;" gives "&lt;".
                i += static_cast<int>(std::char_traits<char>::length(entity.name));
                named = true;
                break;
            }
        }
        if (!named)
            out += ch;
    }
    return out;
}
