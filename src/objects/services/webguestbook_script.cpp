// The guestbook script: the PHP page kept as a resource (guestbook.php.in)
// with markers that are filled here from the object's settings.
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include "model/utils.h"
#include "objects/services/webguestbook.h"
#include "output/outputfiles.h"
#include "platform/cp1252.h"
#include "platform/outputnames.h"
#include "platform/paths.h"

namespace {

// A text as a single-quoted PHP literal, in UTF-8 as the script's page is:
// only the backslash and the quote mean anything inside such a literal.
QByteArray PhpLiteral(const CString& text)
{
    // O'Neil becomes 'O\'Neil'. Going byte by byte works for UTF-8, because the bytes of a longer
    // character are all 0x80 or above and can never equal the backslash or the quote.
    const std::string utf8 = cp1252::toUtf8(text);
    QByteArray out = "'";
    for (char c : utf8) {
        if (c == '\\' || c == '\'')
            out += '\\';
        out += c;
    }
    return out + "'";
}

// The no-background value is a marker, not a colour, and would come out of ColorToHtml as a
// meaningless one; white takes its place, as in the canvas sample.
CString StyleColor(COLORREF color)
{
    return CWebGuestbook::ColorToHtml(color == CFontStyle::kNoBackground ? RGB(255, 255, 255) : color);
}

// Collects one CSS rule as text. Add and Flags return the rule, so calls chain; Text adds the
// closing brace to a copy, so m_text stays open and can still grow.
class CssRule
{
public:
    explicit CssRule(const char* selector) : m_text(CString(selector) + "\n{\n") {}
    CssRule& Add(const char* property, const CString& value)
    {
        m_text += CString("   ") + property + ": " + value + ";\n";
        return *this;
    }
    // Writes only the flags that are set, so an unset one leaves the property to whatever else
    // applies to the element.
    CssRule& Flags(const CFontStyle& style)
    {
        if (style.m_bBold)
            Add("font-weight", "bold");
        if (style.m_bItalic)
            Add("font-style", "italic");
        if (style.m_bUnderline)
            Add("text-decoration", "underline");
        return *this;
    }
    CString Text() const { return m_text + "}\n"; }

private:
    CString m_text;
};

CString Size(const CFontStyle& style) { return PointsToCssPixels(style.m_nSize) + "px"; }

// Fills {{NAME}} with its value and keeps the text between {{#IF NAME}} and
// {{/IF NAME}} only when the condition is set. A marker alone on its line
// takes its line break with it.
QByteArray FillTemplate(const QByteArray& text, const QMap<QByteArray, QByteArray>& values,
                        const QMap<QByteArray, bool>& conditions)
{
    // The back-reference \1 ties an opening marker to a closing one of the same name, so blocks of
    // different names may nest; the lazy middle part stops at the nearest such end.
    static const QRegularExpression block(QStringLiteral("\\{\\{#IF (\\w+)\\}\\}(?:\\r\\n)?(.*?)\\{\\{/IF \\1\\}\\}(?:\\r\\n)?"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QString s = QString::fromUtf8(text);
    // Searches again from the start after each replacement, which reaches blocks inside a kept
    // one; each round removes a pair of markers, so the loop ends. It runs before any setting is
    // filled in, so text from the settings cannot open a block.
    for (QRegularExpressionMatch m = block.match(s); m.hasMatch(); m = block.match(s)) {
        const bool keep = conditions.value(m.captured(1).toUtf8(), false);
        s.replace(m.capturedStart(), m.capturedLength(), keep ? m.captured(2) : QString());
    }
    // One pass, so that a filled-in text is never read as a marker itself.
    static const QRegularExpression marker(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    QByteArray out;
    qsizetype done = 0;
    for (auto it = marker.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += s.mid(done, m.capturedStart() - done).toUtf8();
        // A name that is not in the map puts the marker itself back. The values are UTF-8 bytes
        // already and are joined as they are.
        out += values.value(m.captured(1).toUtf8(), m.captured(0).toUtf8());
        done = m.capturedEnd();
    }
    return out + s.mid(done).toUtf8();
}

} // namespace

CString CWebGuestbook::BuildScript() const
{
    COutputNames::Run run;
    return ScriptText(GetOutputNames().dataFile);
}

// GetOutputNames calls this for its key, so the data file must come in as an argument: asking for
// the name here would recurse without end. The label width comes from RebuildFonts, which must
// have run since the last change of the settings.
CString CWebGuestbook::ScriptText(const CString& dataFile) const
{
    const GuestbookValues& v = m_values;
    const CFontStyle& form = v.formStyle;

    CString picture;
    if (!v.backgroundPicture.IsEmpty())
        picture = paths::PageReference(v.backgroundPicture);
    CssRule body("body");
    body.Add("background-color", ColorToHtml(v.pageBackColor));
    if (!picture.IsEmpty())
        body.Add("background-image", "url(" + picture + ")");
    body.Add("color", ColorToHtml(form.m_crText));
    CssRule td("td");
    td.Add("font-family", form.m_strFace).Add("color", ColorToHtml(form.m_crText)).Add("font-size", Size(form));
    td.Flags(form);
    CssRule input("input, textarea");
    input.Add("background-color", StyleColor(form.m_crBackground))
        .Add("color", ColorToHtml(form.m_crText))
        .Add("font-size", Size(form))
        .Add("border-style", "solid")
        .Add("border-width", "1px")
        .Add("border-color", ColorToHtml(v.borderColor));
    CssRule title("p.title");
    title.Add("font-family", v.titleStyle.m_strFace)
        .Add("font-size", Size(v.titleStyle))
        .Add("color", ColorToHtml(v.titleStyle.m_crText))
        .Flags(v.titleStyle);
    CssRule banner(".banner");
    banner.Add("font-family", v.headerStyle.m_strFace)
        .Add("font-size", Size(v.headerStyle))
        .Add("background-color", StyleColor(v.headerStyle.m_crBackground))
        .Add("color", ColorToHtml(v.headerStyle.m_crText))
        .Flags(v.headerStyle);
    CssRule message(".message");
    message.Add("font-family", v.messageStyle.m_strFace)
        .Add("font-size", Size(v.messageStyle))
        .Add("background-color", StyleColor(v.messageStyle.m_crBackground))
        .Add("color", ColorToHtml(v.messageStyle.m_crText));
    CssRule links("a:link, a:visited");
    links.Add("color", ColorToHtml(v.linkColor)).Flags(v.messageStyle);
    CssRule hover("a:hover");
    hover.Add("color", ColorToHtml(v.hoverLinkColor));
    // The hover rule must come after the link rule: both have the same specificity, so the later
    // one wins while the pointer is over a link.
    const CString css = body.Text() + td.Text() + input.Text() + title.Text() + banner.Text() + message.Text() +
                        links.Text() + hover.Text();

    // Values from PhpLiteral bring their own quotes with them. The last two go in bare, being a
    // "#RRGGBB" text and a decimal number made here.
    const QMap<QByteArray, QByteArray> values = {
        {"ADMIN_PASS", PhpLiteral(v.adminPassword)},
        {"DATA_FILE", PhpLiteral(dataFile)},
        {"DATE_FORMAT", PhpLiteral(v.dateFormat)},
        {"TITLE", PhpLiteral(v.title)},
        {"STYLE", PhpLiteral(css)},
        {"NAME_LABEL", PhpLiteral(v.nameLabel)},
        {"SUBJECT_LABEL", PhpLiteral(v.subjectLabel)},
        {"EMAIL_LABEL", PhpLiteral(v.emailLabel)},
        {"WEBSITE_LABEL", PhpLiteral(v.websiteLabel)},
        {"MESSAGE_LABEL", PhpLiteral(v.messageLabel)},
        {"SUBMIT_TEXT", PhpLiteral(v.submitText)},
        {"RESET_TEXT", PhpLiteral(v.resetText)},
        {"LINK_STYLE", PhpLiteral("font-family:" + form.m_strFace + ";color:" + ColorToHtml(v.messageStyle.m_crText) +
                                  ";font-size:" + PointsToCssPixels(form.m_nSize) + "px;")},
        {"FORM_BACK", QByteArray(ColorToHtml(v.formBackColor).c_str())},
        {"LABEL_WIDTH", QByteArray(IntToString(m_nLabelWidth).c_str())},
    };
    // An empty label or reset text drops its block, the rule the canvas sample follows too. BBCODE
    // is set when either of the two features is on.
    const QMap<QByteArray, bool> conditions = {
        {"BBCODE", v.allowUrls || v.allowBbcode},
        {"ALLOW_URLS", v.allowUrls != 0},
        {"ALLOW_BBCODE", v.allowBbcode != 0},
        {"SUBJECT", !v.subjectLabel.IsEmpty()},
        {"EMAIL", !v.emailLabel.IsEmpty()},
        {"WEBSITE", !v.websiteLabel.IsEmpty()},
        {"RESET", !v.resetText.IsEmpty()},
        {"ADMIN_LINK", v.showAdminLink != 0},
    };

    // The source lines end in CR LF; the texts filled in keep their own line ends.
    static const QByteArray source = [] {
        Q_INIT_RESOURCE(guestbook);
        QFile file(QStringLiteral(":/guestbook/guestbook.php"));
        QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // Line ends are first brought to LF, or an existing CR LF would become CR CR LF.
        // FillTemplate counts on the result, as its block pattern takes only a CR LF along with a
        // marker.
        return text.replace("\r\n", "\n").replace("\n", "\r\n");
    }();
    const QByteArray script = FillTemplate(source, values, conditions);
    return CString(script.constData(), static_cast<int>(script.size()));
}

BOOL CWebGuestbook::ExportFiles(const CString& folder)
{
    COutputNames::Run run;
    const OutputNames names = GetOutputNames();
    if (names.script.IsEmpty())
        return FALSE;
    // Built anew with the final name, since the data file may have got another one than the text
    // behind the key used.
    const CString script = ScriptText(names.dataFile);
    CreateDirectoryPath(folder);
    if (!SaveFileAtomically(paths::Join(folder, names.script), script.c_str(), static_cast<size_t>(script.GetLength()),
                            nullptr, WriteMode::Regenerable))
        return FALSE;

    const CString& picture = m_values.backgroundPicture;
    // A web address has no local file to copy, so the script alone is then the whole export.
    if (picture.IsEmpty() || paths::IsWebAddress(picture))
        return TRUE;
    // The path comes from the project file: only a bare name reaches the
    // disk, under the name the script's style names it by.
    return CopyIntoOutputFolder(picture, folder) ? TRUE : FALSE;
}
