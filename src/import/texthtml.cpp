/*
 * Turns inner HTML into the markup a text object keeps, and escapes plain text and addresses for
 * use in markup. The conversion is one pass of a state machine over the characters: text is
 * gathered up to a '<', a tag name up to a blank or '>', and a kept attribute is written as soon
 * as its value ends. All state lives in the Converter, so one instance serves one conversion. The
 * escaping functions work without it, the one for attributes building on the one for text.
 */
#include "import/texthtml.h"

#include <cstdlib>

#include "platform/cp1252.h"

namespace htmlimport {

namespace {

// A tag outside the kept set gives an empty string, so appending the result drops it. "<font" and
// "<a" are left unfinished because their attributes follow; EndTag adds the '>'.
CString Opening(const CString& tag)
{
    if (tag == "B") return "<b>";
    if (tag == "I") return "<i>";
    if (tag == "U") return "<u>";
    if (tag == "BR") return "<br>";
    if (tag == "FONT") return "<font";
    if (tag == "A") return "<a";
    return CString();
}

CString Closing(const CString& tag)
{
    if (tag == "B") return "</b>";
    if (tag == "I") return "</i>";
    if (tag == "U") return "</u>";
    if (tag == "FONT") return "</font>";
    if (tag == "A") return "</a>";
    return CString();
}

// Inner HTML comes with '&' and '"' already written as references; what
// could still end an attribute or open a tag is escaped here.
CString AttributeValue(const CString& value)
{
    CString v = value;
    v.Replace("\"", "&quot;");
    v.Replace("<", "&lt;");
    v.Replace(">", "&gt;");
    return v;
}

class Converter
{
public:
    explicit Converter(std::vector<CString>& tags) : m_tags(tags) {}

    CString Run(CString html)
    {
        html.Replace("\r", "");
        html.Replace('\n', ' ');
        html.Replace('\t', ' ');
        // OnText writes its text only on meeting a '<', so this end marker flushes what is left:
        // in "ab</!>" the '<' writes "ab", and the name "/!" closes nothing.
        html += "</!>";
        const int n = html.GetLength();
        for (int i = 0; i < n; ++i) {
            const char ch = html[i];
            switch (m_state) {
            case Text: OnText(ch); break;
            case TagName: OnTagName(ch); break;
            case AttrName: i = OnAttrName(html, i); break;
            case AttrValue: OnAttrValue(ch); break;
            }
        }
        // A quote that never closes leaves the last tag open: close it.
        if (m_state != Text && m_opened && (m_current == "FONT" || m_current == "A"))
            m_result += ">";
        // Starts as true, so an element with neither text nor tags gives an empty result too.
        // Names already in the caller's vector count as well, since Run only adds to it.
        bool onlyLinksAndPictures = true;
        for (const CString& tag : m_tags)
            onlyLinksAndPictures = onlyLinksAndPictures && (tag == "A" || tag == "IMG");
        if (!m_textSeen && onlyLinksAndPictures)
            return CString();
        return m_result;
    }

private:
    enum State { Text, TagName, AttrName, AttrValue };

    void OnText(char ch)
    {
        if (ch != '<') {
            m_pending += ch;
            return;
        }
        // Trim works in place, so a copy is tested and the text keeps its own outer blanks. Blanks
        // alone are not written and do not count as text.
        CString trimmed = m_pending;
        if (!trimmed.Trim().IsEmpty()) {
            m_result += m_pending;
            m_textSeen = true;
        }
        m_pending.Empty();
        m_name.Empty();
        m_opened = false;
        m_state = TagName;
    }

    void OnTagName(char ch)
    {
        if (ch == ' ') {
            // After a quoted value the state returns here with the tag already open; opening it
            // again would record and write it twice.
            if (!m_opened)
                Open();
            m_attrName.Empty();
            m_state = AttrName;
        } else if (ch == '>') {
            EndTag();
        } else {
            m_name += ch;
        }
    }

    int OnAttrName(const CString& html, int i)
    {
        const char ch = html[i];
        if (ch == '"') {
            StartValue(true);
        } else if (ch == '=') {
            // Blanks between '=' and a quote are stepped over: the index returned is the one
            // before the quote, so the loop's ++i lands on the quote and the next call starts a
            // quoted value. The blanks added to the name are trimmed in EndAttribute.
            int j = i + 1;
            while (j < html.GetLength() && html[j] == ' ')
                ++j;
            if (j < html.GetLength() && html[j] == '"') {
                m_attrName += html.Mid(i + 1, j - i - 1);
                return j - 1;
            }
            StartValue(false);
        } else if (ch == '>') {
            // An attribute without a value ends with its tag.
            EndTag();
        } else {
            m_attrName += ch;
        }
        return i;
    }

    void OnAttrValue(char ch)
    {
        const bool ends = m_quoted ? ch == '"' : (ch == ' ' || ch == '>');
        if (!ends) {
            m_value += ch;
            return;
        }
        EndAttribute();
        m_state = TagName;
        if (ch == '>')
            EndTag();
    }

    void StartValue(bool quoted)
    {
        m_quoted = quoted;
        m_value.Empty();
        m_state = AttrValue;
    }

    void Open()
    {
        CString name = m_name;
        name.Trim().MakeUpper();
        m_opened = true;
        m_current = name;
        // A closing tag gets here when a blank follows its name, as in "</font >"; it is not
        // recorded, and EndTag writes its closing text.
        if (name.IsEmpty() || name[0] == '/')
            return;
        m_tags.push_back(name);
        m_result += Opening(name);
    }

    void EndTag()
    {
        CString name = m_name;
        name.Trim();
        if (!name.IsEmpty() && name[0] == '/') {
            m_result += Closing(name.Mid(1).MakeUpper());
        } else {
            if (!m_opened)
                Open();
            if (m_current == "FONT" || m_current == "A")
                m_result += ">";
        }
        m_state = Text;
    }

    // Adds to the tag that Open left unfinished: for a font tag of size 3 the result grows by
    // "<font", then by the size attribute, then by EndTag's ">".
    void EndAttribute()
    {
        CString name = m_attrName;
        name.Trim().MakeUpper();
        CString value = m_value;
        value.Trim();
        if (m_current == "FONT") {
            if (name == "FACE") {
                CString face = value.Field(',', 1);
                m_result += " face=\"" + AttributeValue(face.Trim()) + "\"";
            } else if (name == "SIZE") {
                m_result += CString::Formatted(" size=\"%d\"", std::abs(std::atoi(value.c_str())));
            } else if (name == "COLOR") {
                m_result += " color=\"" + AttributeValue(value) + "\"";
            } else if (name == "STYLE") {
                m_result += " style=\"" + AttributeValue(value) + "\"";
            }
        } else if (m_current == "A") {
            if (name == "HREF")
                m_result += " href=\"" + AttributeValue(value) + "\"";
            else if (name == "TARGET")
                m_result += " target=\"" + AttributeValue(value) + "\"";
        }
    }

    std::vector<CString>& m_tags;
    State m_state = Text;
    CString m_result;
    CString m_pending;
    CString m_name;
    CString m_current;
    CString m_attrName;
    CString m_value;
    bool m_opened = false;
    bool m_quoted = false;
    bool m_textSeen = false;
};

} // namespace

CString ConvertTextHTML(const CString& innerHtml, std::vector<CString>& tags)
{
    return Converter(tags).Run(innerHtml);
}

// The length of the reference "&#N;" at i when it stands for a character
// that Windows-1252 cannot hold, the form the page's Unicode text took on
// its way in; 0 for anything else.
int ConvertedReferenceLength(const CString& text, int i)
{
    const int length = text.GetLength();
    if (i + 3 >= length || text[i] != '&' || text[i + 1] != '#')
        return 0;
    long code = 0;
    int j = i + 2;
    // At most eight digits are read, which keeps code within a 32-bit long; with a longer number
    // the next character is not ';' and the result is 0.
    while (j < length && j - i < 10 && text[j] >= '0' && text[j] <= '9')
        code = code * 10 + (text[j++] - '0');
    if (j == i + 2 || j >= length || text[j] != ';' || code <= 0 || code > 0x10FFFF)
        return 0;
    // "&#937;" has no Windows-1252 character and gives 6, its whole length; "&#233;" has one and
    // gives 0.
    return cp1252::fromUnicode(static_cast<char32_t>(code)) < 0 ? j + 1 - i : 0;
}

CString EscapeHtmlText(const CString& text)
{
    // A character the page had outside Windows-1252 is already a reference:
    // its '&' stays, or the page would show the reference's code.
    CString s;
    for (int i = 0; i < text.GetLength(); ++i) {
        const int reference = ConvertedReferenceLength(text, i);
        if (reference > 0) {
            s += text.Mid(i, reference);
            i += reference - 1;
        } else if (text[i] == '&') {
            s += "&amp;";
        } else {
            s += text[i];
        }
    }
    // These follow the pass over '&', or the '&' of "&lt;" would be escaped in turn. "a<b & c"
    // gives "a&lt;b &amp; c".
    s.Replace("<", "&lt;");
    s.Replace(">", "&gt;");
    return s;
}

CString EscapeHtmlAttribute(const CString& text)
{
    CString s = EscapeHtmlText(text);
    s.Replace("\"", "&quot;");
    return s;
}

CString EscapeAddress(const CString& address)
{
    CString out;
    for (int i = 0; i < address.GetLength(); ++i) {
        // A plain char may be negative, and bytes from 0x80 up would then count as below 0x20 and
        // be encoded.
        const auto ch = static_cast<unsigned char>(address[i]);
        if (ch == '"' || ch == '<' || ch == '>' || ch == ' ' || ch < 0x20 || ch == 0x7F)
            out += CString::Formatted("%%%02X", ch);
        else
            out += static_cast<char>(ch);
    }
    return out;
}

} // namespace htmlimport
