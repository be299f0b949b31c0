#include "import/htmlimporter.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "canvas/pagecontainer.h"
#include "import/texthtml.h"
#include "model/utils.h"
#include "objects/forms/webbutton.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webeditbox.h"
#include "objects/forms/webform.h"
#include "objects/forms/webtextarea.h"
#include "objects/images/webimage.h"
#include "objects/text/webadvancedbutton.h"
#include "objects/text/webtext.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/syscolors.h"

namespace htmlimport {

namespace {

bool IsOneOf(const CString& tag, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (tag == n)
            return true;
    return false;
}

CString Upper(CString s)
{
    return s.MakeUpper();
}

// Input types that a browser shows as a one-line text field.
bool IsTextInput(const CString& type)
{
    return IsOneOf(type, {"", "TEXT", "PASSWORD", "EMAIL", "SEARCH", "TEL", "URL", "NUMBER"});
}

// The seven scrollbar colours of the body's style attribute, in the order
// of the page settings, with the system colour where the style names none.
void ReadScrollbarColors(const CString& style, COLORREF out[7])
{
    static const char* const kNames[7] = {
        "scrollbar-track-color",      "scrollbar-shadow-color", "scrollbar-highlight-color",
        "scrollbar-face-color",       "scrollbar-darkshadow-color", "scrollbar-arrow-color",
        "scrollbar-3dlight-color",
    };
    static const int kDefaults[7] = {COLOR_SCROLLBAR, COLOR_BTNSHADOW,  COLOR_BTNHIGHLIGHT, COLOR_BTNFACE,
                                     COLOR_3DDKSHADOW, COLOR_BTNTEXT, COLOR_BTNFACE};
    for (int i = 0; i < 7; ++i)
        out[i] = GetSysColor(kDefaults[i]);
    const QStringList declarations = toQString(style).split(';');
    for (const QString& d : declarations) {
        const int colon = d.indexOf(':');
        if (colon < 0)
            continue;
        const QString name = d.left(colon).trimmed().toLower();
        for (int i = 0; i < 7; ++i) {
            if (name != QLatin1String(kNames[i]))
                continue;
            const COLORREF c = HtmlColorToColorref(fromQString(d.mid(colon + 1).trimmed()));
            if (c != kNoColor)
                out[i] = c;
        }
    }
}

// Copies a fetched picture into the folder under name, or name_01, name_02
// ... when that is taken by other bytes; a file with the same bytes is
// reused. Equal size and time are not enough: two pictures fetched in one
// second may differ.
CString CopyIntoFolder(const CString& folder, const CString& fetched, const CString& name)
{
    QFile source(paths::ToDiskPath(fetched));
    if (!source.open(QIODevice::ReadOnly))
        return CString();
    const QByteArray bytes = source.readAll();
    const int dot = name.ReverseFind('.');
    const CString base = dot > 0 ? name.Left(dot) : name;
    const CString ext = dot > 0 ? name.Mid(dot) : CString();
    for (int n = 0; n < 1000; ++n) {
        const CString candidate = n == 0 ? name : base + CString::Formatted("_%02d", n) + ext;
        const CString target = paths::Join(folder, candidate);
        QFile file(paths::ToDiskPath(target));
        if (file.exists()) {
            if (file.open(QIODevice::ReadOnly) && file.readAll() == bytes)
                return target;
            continue;
        }
        if (!file.open(QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush())
            return CString();
        return target;
    }
    return CString();
}

class Walk
{
public:
    Walk(const ImportedPage& page, PictureFetcher& fetcher, const CString& pictureFolder, ImportResult& result)
        : m_page(page), m_elements(page.elements), m_fetcher(fetcher), m_pictureFolder(pictureFolder),
          m_result(result), m_skip(page.elements.size(), false), m_children(page.elements.size())
    {
        for (size_t i = 0; i < m_elements.size(); ++i)
            if (m_elements[i].parent >= 0)
                m_children[static_cast<size_t>(m_elements[i].parent)].push_back(i);
    }

    void Run()
    {
        for (size_t i = 0; i < m_elements.size(); ++i) {
            const ImportedElement& e = m_elements[i];
            if (m_skip[i] || e.tag == "STYLE")
                continue;
            if (e.tag == "FRAME" || e.tag == "FRAMESET") {
                m_result.framesFound = true;
                return;
            }
            Element(i, e);
        }
    }

    CString FetchPicture(const CString& address)
    {
        if (address.IsEmpty())
            return CString();
        // A picture used many times on a page is fetched and copied once.
        const auto known = m_pictures.find(address.str());
        if (known != m_pictures.end())
            return known->second;
        return m_pictures[address.str()] = FetchNew(address);
    }

private:
    CString FetchNew(const CString& address)
    {
        const CString name = CleanPictureName(address);
        const CString fetched = m_fetcher.Fetch(address, name);
        if (fetched.IsEmpty())
            return CString();
        if (!PathExists(m_pictureFolder, TRUE))
            CreateDirectoryPath(m_pictureFolder);
        return CopyIntoFolder(m_pictureFolder, fetched, name);
    }

    void Element(size_t i, const ImportedElement& e)
    {
        const CString& tag = e.tag;
        if (IsOneOf(tag, {"HTML", "BODY", "HEAD", "TITLE", "TABLE", "TR", "A", "SCRIPT"}))
            return;
        if (tag == "META") {
            const CString name = Upper(e.Attribute("name"));
            const CString content = EscapeHtmlAttribute(e.Attribute("content"));
            if (name == "AUTHOR")
                m_result.author = content;
            else if (name == "DESCRIPTION")
                m_result.description = content;
            else if (name == "KEYWORDS")
                m_result.keywords = content;
            return;
        }
        if (tag == "FORM")
            return ImportForm(e, i);
        if (tag == "INPUT") {
            const CString type = Upper(e.Attribute("type"));
            if (IsOneOf(type, {"BUTTON", "SUBMIT", "RESET"}))
                return PushButton(e, type);
            if (IsOneOf(type, {"CHECKBOX", "RADIO"}))
                return OptionButton(e, type);
            if (IsTextInput(type))
                return EditBox(e, type);
            return;   // hidden, file, picture inputs: nothing of their own
        }
        if (tag == "BUTTON") {
            MarkAll(i);
            return AdvancedButton(e);
        }
        if (tag == "TEXTAREA") {
            MarkAll(i);
            return TextArea(e);
        }
        if (tag == "SELECT") {
            MarkAll(i);
            return ComboBox(e);
        }
        if (tag == "IMG")
            return Image(e);
        std::vector<CString> tags;
        const CString html = ConvertTextHTML(e.innerHtml, tags);
        if (tag != "P") {
            for (const CString& t : tags)
                if (IsOneOf(t, {"DIV", "P", "TABLE", "TR", "TBODY", "SELECT"}))
                    return;   // its blocks are met on their own later
        }
        if (!html.IsEmpty())
            Text(e, html, tags);
        MarkChildrenHandled(i);
    }

    template <typename T>
    T* Add(T* obj, const ImportedElement& e)
    {
        obj->SetRectDirect(e.rect);
        m_result.objects.emplace_back(obj);
        return obj;
    }

    void PushButton(const ImportedElement& e, const CString& type)
    {
        auto* b = Add(new CWebButton(), e);
        b->SetKind(CWebButton::PushButton);
        b->SetFieldName(e.Attribute("name"));
        b->SetValue(e.value);
        b->SetState(type == "SUBMIT" ? CWebButton::Submit : type == "RESET" ? CWebButton::Reset : CWebButton::Normal);
    }

    void OptionButton(const ImportedElement& e, const CString& type)
    {
        auto* b = Add(new CWebButton(), e);
        b->SetKind(type == "CHECKBOX" ? CWebButton::Checkbox : CWebButton::Radio);
        b->SetFieldName(e.Attribute("name"));
        b->SetValue(e.value);
        b->SetState(e.checked ? 1 : 0);
    }

    void EditBox(const ImportedElement& e, const CString& type)
    {
        auto* box = Add(new CWebEditbox(), e);
        box->SetFieldName(e.Attribute("name"));
        box->SetValue(e.value);
        box->SetPassword(type == "PASSWORD" ? 1 : 0);
        box->SetSize(std::max(1, e.size));
    }

    void AdvancedButton(const ImportedElement& e)
    {
        auto* b = Add(new CWebAdvancedButton(), e);
        // The caption is HTML: the value's own characters stay text.
        b->SetHTML(EscapeHtmlText(e.value));
        AdvancedButtonValues v = b->GetValues();
        const CString type = Upper(e.Attribute("type"));
        v.buttonType = type == "SUBMIT" ? 1 : type == "RESET" ? 2 : 0;
        v.fieldName = e.Attribute("name");
        v.value = e.value;
        b->ApplyValues(v);
    }

    void TextArea(const ImportedElement& e)
    {
        auto* area = Add(new CWebTextArea(), e);
        area->SetFieldName(e.Attribute("name"));
        area->SetValue(e.value);
    }

    void ComboBox(const ImportedElement& e)
    {
        auto* combo = Add(new CWebCombobox(), e);
        combo->SetFieldName(e.Attribute("name"));
        // A select without a size (0) is shown as a drop-down, as with 1.
        combo->SetListType(e.size > 1 ? CWebCombobox::ListBox : CWebCombobox::DropDown);
        combo->SetRows(std::max(1, e.size));
        combo->SetMultiple(e.multiple ? 1 : 0);
        CStringArray items;
        for (const ImportedOption& o : e.options)
            items.Add(EscapeListField(o.text) + "|" + EscapeListField(o.value) + "|" + (o.selected ? "Yes" : "No"));
        combo->SetItems(items);
    }

    void Image(const ImportedElement& e)
    {
        CString lower = e.source;
        lower.MakeLower();
        if (lower.Find("spacer.gif") >= 0 || lower.Find("clearpixel.gif") >= 0 || lower.Find("trans.gif") >= 0)
            return;
        auto* image = Add(new CWebImage(), e);
        image->SetAltText(EscapeHtmlAttribute(e.Attribute("alt")));
        image->SetBorderWidth(std::atoi(e.Attribute("border").c_str()));
        const CString copy = FetchPicture(e.source);
        image->SetImageFileDirect(copy.IsEmpty() ? EscapeAddress(e.source) : copy);
        if (e.inAnchor)
            image->SetLinkUrl(EscapeAddress(e.anchorHref));
    }

    void Text(const ImportedElement& e, CString html, const std::vector<CString>& tags)
    {
        if (std::find(tags.begin(), tags.end(), CString("FONT")) == tags.end())
            html = "<font size=\"2\" face=\"Arial\">" + html + "</font>";
        Add(new CWebText(), e)->SetHTML(html);
    }

    void ImportForm(const ImportedElement& e, size_t i)
    {
        const std::vector<size_t>& children = m_children[i];
        if (children.empty())
            return;
        auto form = std::make_unique<CWebForm>();
        form->SetAction(e.Attribute("action"));
        form->SetMethod(Upper(e.Attribute("method")) == "POST" ? 0 : 1);
        form->SetEncType(e.Attribute("enctype"));
        form->SetFormName(e.Attribute("name"));
        CRect r(9999, 9999, 0, 0);
        CStringArray hidden;
        for (size_t c : children) {
            const ImportedElement& child = m_elements[c];
            // A child that is not laid out (a hidden field) has an empty box
            // at the page's corner; it would drag the form there.
            if (!child.rect.IsRectEmpty()) {
                r.left = std::min(r.left, child.rect.left);
                r.top = std::min(r.top, child.rect.top);
                r.right = std::max(r.right, child.rect.right);
                r.bottom = std::max(r.bottom, child.rect.bottom);
            }
            if (child.tag == "INPUT" && Upper(child.Attribute("type")) == "HIDDEN") {
                hidden.Add(EscapeListField(child.Attribute("name")) + "|" + EscapeListField(child.value));
                m_skip[c] = true;
            }
        }
        r.InflateRect(5, 5);
        form->SetHiddenFields(hidden);
        form->SetRectDirect(r);
        m_result.objects.push_back(std::move(form));
    }

    // Marks what a text object took in, down to the elements that are
    // imported on their own.
    void MarkChildrenHandled(size_t i)
    {
        for (size_t c : m_children[i]) {
            if (IsOneOf(m_elements[c].tag, {"IMG", "FORM", "INPUT", "BUTTON", "SELECT", "TEXTAREA"}))
                continue;
            m_skip[c] = true;
            MarkChildrenHandled(c);
        }
    }

    // A field's content (options, a button's caption) belongs to the field.
    void MarkAll(size_t i)
    {
        for (size_t c : m_children[i]) {
            m_skip[c] = true;
            MarkAll(c);
        }
    }

    const ImportedPage& m_page;
    const std::vector<ImportedElement>& m_elements;
    PictureFetcher& m_fetcher;
    CString m_pictureFolder;
    ImportResult& m_result;
    std::vector<bool> m_skip;
    std::vector<std::vector<size_t>> m_children;
    std::map<std::string, CString> m_pictures;   // address -> copy, empty when it failed
};

} // namespace

CString CleanPictureName(const CString& address)
{
    const QString text = toQString(address);
    QString name;
    const QUrl url(text);
    if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1)
        name = url.fileName();
    else
        name = text.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    QString clean;
    for (const QChar ch : name) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                        ch == '.' || ch == '-' || ch == '_';
        clean += ok ? ch : QChar('_');
    }
    while (clean.startsWith('.'))
        clean.remove(0, 1);
    if (clean.isEmpty())
        clean = QStringLiteral("picture");
    return fromQString(clean.left(120));
}

ImportResult ImportPage(const ImportedPage& page, PictureFetcher& fetcher, const CString& pictureFolder)
{
    ImportResult result;
    result.colorsRead = true;
    result.link = HtmlColorToColorref(page.linkColor);
    result.visitedLink = HtmlColorToColorref(page.visitedLinkColor);
    result.activeLink = HtmlColorToColorref(page.activeLinkColor);
    result.background = HtmlColorToColorref(page.backgroundColor);
    result.text = HtmlColorToColorref(page.textColor);
    result.title = EscapeHtmlText(page.title);
    ReadScrollbarColors(page.bodyStyle, result.scrollbar);

    Walk walk(page, fetcher, pictureFolder, result);
    if (!page.backgroundImage.IsEmpty()) {
        const QUrl base(toQString(page.address));
        const QString resolved = base.resolved(QUrl(toQString(page.backgroundImage))).toString();
        const CString copy = walk.FetchPicture(fromQString(resolved));
        result.backgroundImage = copy.IsEmpty() ? EscapeAddress(page.backgroundImage) : copy;
    }
    walk.Run();
    return result;
}

void FillDocument(ImportResult& result, CVeltranoDoc& doc)
{
    for (auto& obj : result.objects)
        doc.AddObject(obj.release());
    result.objects.clear();

    // Each field joins the first visible form, in page order, around it.
    for (const auto& ptr : doc.GetObjects()) {
        CWebBase* obj = ptr.get();
        if (AsContainer(obj))
            continue;
        const CRect r = obj->GetNormalizedRect();
        for (const auto& formPtr : doc.GetObjects()) {
            CPageContainer* form = AsContainer(formPtr.get());
            const CRect f = formPtr->GetNormalizedRect();
            if (!form || !formPtr->IsVisible() ||
                !(f.left < r.left && f.top < r.top && r.right < f.right && r.bottom < f.bottom))
                continue;
            form->AddChild(obj->GetId());
            obj->SetParentId(formPtr->GetId());
            break;
        }
    }

    if (!result.colorsRead)
        return;
    CPageSettings s = doc.GetSettings();
    // A colour the page does not give as "#RRGGBB" keeps the new page's own.
    const std::pair<COLORREF, COLORREF*> colors[] = {
        {result.link, &s.m_crLink},
        {result.visitedLink, &s.m_crVisitedLink},
        {result.activeLink, &s.m_crActiveLink},
        {result.text, &s.m_crText},
        {result.background, &s.m_crBackground},
    };
    for (const auto& [value, field] : colors)
        if (value != kNoColor)
            *field = value;
    s.m_strTitle = result.title;
    s.m_strBackgroundImage = result.backgroundImage;
    s.m_strAuthor = result.author;
    s.m_strDescription = result.description;
    s.m_strKeywords = result.keywords;
    std::copy(std::begin(result.scrollbar), std::end(result.scrollbar), s.m_crScrollbar);
    doc.SetSettings(s);
}

} // namespace htmlimport
