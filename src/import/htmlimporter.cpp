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
#include "model/listfield.h"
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
#include "platform/image/rasterimage.h"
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

// Stores a picture's bytes in the folder under name, or name_01, name_02
// ... when that is taken by other bytes; a file with the same bytes is
// reused. Equal size and time are not enough: two pictures fetched in one
// second may differ.
CString StoreInFolder(const CString& folder, const QByteArray& bytes, const CString& name)
{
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

// The largest picture taken from a data: address, decoded.
constexpr qsizetype kMaxInlinePicture = 16 * 1024 * 1024;

bool IsDataAddress(const CString& address)
{
    return address.GetLength() >= 5 && CString(address.Left(5)).MakeLower() == "data:";
}

// The bytes of a picture given inline as a data: address ("data:image/png;
// base64,..." or percent-encoded), with the extension its type takes. Empty
// when it is not a GIF, JPEG, PNG or BMP picture whose bytes say so too, is
// badly encoded or is larger than kMaxInlinePicture.
QByteArray DecodeDataPicture(const CString& address, CString& extension)
{
    const int comma = address.Find(',');
    if (comma < 0)
        return {};
    const QByteArray header = QByteArray(address.c_str() + 5, comma - 5).toLower();
    const QByteArray encoded(address.c_str() + comma + 1, address.GetLength() - comma - 1);
    const QList<QByteArray> parts = header.split(';');
    const QByteArray type = parts.first().trimmed();
    const bool base64 = parts.size() > 1 && parts.last().trimmed() == "base64";
    static const struct
    {
        const char* type;
        const char* extension;
        QByteArray magic;
    } kKinds[] = {
        {"image/png", "png", QByteArray("\x89PNG", 4)}, {"image/gif", "gif", "GIF8"},
        {"image/jpeg", "jpg", "\xFF\xD8"},            {"image/jpg", "jpg", "\xFF\xD8"},
        {"image/pjpeg", "jpg", "\xFF\xD8"},           {"image/bmp", "bmp", "BM"},
        {"image/x-ms-bmp", "bmp", "BM"},
    };
    for (const auto& kind : kKinds) {
        if (type != kind.type)
            continue;
        // Checked before decoding: the encoded form is never much shorter.
        if (encoded.size() > kMaxInlinePicture / 3 * 4 + 4 && (base64 || encoded.size() > 3 * kMaxInlinePicture))
            return {};
        QByteArray bytes;
        if (base64) {
            // Percent-encoded characters and white space are allowed around the code.
            QByteArray compact = QByteArray::fromPercentEncoding(encoded);
            compact.removeIf([](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; });
            const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return {};
            bytes = *decoded;
        } else {
            bytes = QByteArray::fromPercentEncoding(encoded);
        }
        if (bytes.size() > kMaxInlinePicture || !bytes.startsWith(kind.magic))
            return {};
        extension = kind.extension;
        return bytes;
    }
    return {};
}

// The side of the box a form gets when nothing of it is laid out.
constexpr int kEmptyFormSide = 10;

// The scheme of an address in lower case: "http", "file" ...; empty for a
// relative address or a bare path.
QString SchemeOf(const CString& address)
{
    return QUrl(toQString(address)).scheme().toLower();
}

bool IsHttpScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The name a picture of that format is copied under: its own when its
// extension names the format; otherwise its dots become '_' and the
// format's extension is added, so that nothing copied from a page is kept,
// and published, under a name that a server would run ("x.php").
CString NameForFormat(const CString& name, ImageFormat format)
{
    if (CRasterImage::FormatFromExtension(name) == format && name.ReverseFind('.') > 0)
        return name;
    const char* extension = format == ImageFormat::Png    ? "png"
                            : format == ImageFormat::Gif  ? "gif"
                            : format == ImageFormat::Jpeg ? "jpg"
                                                          : "bmp";
    CString base = name;
    base.Replace('.', '_');
    return base + "." + extension;
}

// The name to copy bytes under when they read as a GIF, JPEG, PNG or BMP
// picture; empty when they do not, so that a file of any other kind (a
// page, a key, a script) never reaches the picture folder.
CString PictureCopyName(const QByteArray& bytes, const CString& name)
{
    const auto* data = reinterpret_cast<const BYTE*>(bytes.constData());
    const auto size = static_cast<size_t>(bytes.size());
    const ImageFormat format = CRasterImage::SniffFormat(data, size);
    if (format == ImageFormat::Unknown)
        return CString();
    CRasterImage picture;
    if (!picture.Decode(data, size, format))
        return CString();
    return NameForFormat(name, format);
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
        QByteArray bytes;
        CString name;
        if (IsDataAddress(address)) {
            CString extension;
            bytes = DecodeDataPicture(address, extension);
            if (bytes.isEmpty())
                return CString();
            name = "picture." + extension;
        } else {
            if (!MayFetch(address))
                return CString();
            name = CleanPictureName(address);
            const CString fetched = m_fetcher.Fetch(address, name);
            if (fetched.IsEmpty())
                return CString();
            QFile source(paths::ToDiskPath(fetched));
            if (!source.open(QIODevice::ReadOnly))
                return CString();
            bytes = source.readAll();
        }
        name = PictureCopyName(bytes, name);
        if (name.IsEmpty())
            return CString();
        if (!PathExists(m_pictureFolder, TRUE))
            CreateDirectoryPath(m_pictureFolder);
        return StoreInFolder(m_pictureFolder, bytes, name);
    }

    // A page from the web names pictures on the web only: its file: and
    // local addresses are never read, or they would copy the user's own
    // files into the page and publish them. A local page may use both.
    bool MayFetch(const CString& address) const
    {
        return SchemeOf(m_page.address) == QLatin1String("file") || IsHttpScheme(SchemeOf(address));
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
        // The caption is what the button shows, as HTML: its characters stay text.
        b->SetHTML(EscapeHtmlText(e.caption));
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
            items.Add(listfield::Escape(o.text) + "|" + listfield::Escape(o.value) + "|" + (o.selected ? "Yes" : "No"));
        combo->SetItems(items);
    }

    void Image(const ImportedElement& e)
    {
        CString lower = e.source;
        lower.MakeLower();
        if (lower.Find("spacer.gif") >= 0 || lower.Find("clearpixel.gif") >= 0 || lower.Find("trans.gif") >= 0)
            return;
        const CString copy = FetchPicture(e.source);
        // An inline picture that cannot be decoded has no address to keep:
        // it is left out, and the objects around it keep their places.
        if (copy.IsEmpty() && IsDataAddress(e.source))
            return;
        auto* image = Add(new CWebImage(), e);
        image->SetAltText(EscapeHtmlAttribute(e.Attribute("alt")));
        image->SetBorderWidth(std::atoi(e.Attribute("border").c_str()));
        image->SetImageFileDirect(copy.IsEmpty() ? EscapeAddress(e.source) : copy);
        if (e.inAnchor)
            image->SetLinkUrl(EscapeAddress(LinkAddress(e.anchorHref)));
    }

    // A link of a page from the web is resolved against its address; a
    // local page's relative links stay relative, since the site they belong
    // to moves with it when published (a file:// address would not).
    CString LinkAddress(const CString& href) const
    {
        const CString scheme = CString(m_page.address.Left(5)).MakeLower();
        return scheme == "file:" ? href : ResolveAddress(m_page.address, href);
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
        CRect r;   // empty: no child laid out yet
        CStringArray hidden;
        for (size_t c : children) {
            const ImportedElement& child = m_elements[c];
            // A child that is not laid out (a hidden field) has an empty box
            // at the page's corner; the union passes over it, so it cannot
            // drag the form there.
            r = r | child.rect;
            if (child.tag == "INPUT" && Upper(child.Attribute("type")) == "HIDDEN") {
                hidden.Add(listfield::Escape(child.Attribute("name")) + "|" + listfield::Escape(child.value));
                m_skip[c] = true;
            }
        }
        if (!r.IsRectEmpty()) {
            r.InflateRect(5, 5);
        } else {
            // Nothing of the form is laid out (hidden fields only): it keeps
            // its own box, or a small one where it stands. Never a box
            // around the whole page, which would take in every other field.
            r = e.rect;
            if (r.IsRectEmpty())
                r = CRect(e.rect.left, e.rect.top, e.rect.left + kEmptyFormSide, e.rect.top + kEmptyFormSide);
        }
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

CString ResolveAddress(const CString& base, const CString& address)
{
    if (address.IsEmpty() || base.IsEmpty() || IsDataAddress(address))
        return address;
    const QUrl relative(toQString(address));
    if (!relative.isValid())
        return address;
    return fromQString(QUrl(toQString(base)).resolved(relative).toString());
}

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
        const CString copy = walk.FetchPicture(ResolveAddress(page.address, page.backgroundImage));
        result.backgroundImage =
            copy.IsEmpty() && !IsDataAddress(page.backgroundImage) ? EscapeAddress(page.backgroundImage) : copy;
    }
    walk.Run();
    return result;
}

void FillDocument(ImportResult& result, CVeltranoDoc& doc)
{
    std::vector<CWebBase*> objects;
    objects.reserve(result.objects.size());
    for (auto& obj : result.objects)
        objects.push_back(obj.release());
    result.objects.clear();
    doc.AddObjects(objects);

    // Each field joins the first visible form, in page order, around it.
    std::vector<CWebBase*> forms;
    for (const auto& ptr : doc.GetObjects())
        if (AsContainer(ptr.get()) && ptr->IsVisible())
            forms.push_back(ptr.get());
    CSize page = doc.GetPageSize();
    for (const auto& ptr : doc.GetObjects()) {
        CWebBase* obj = ptr.get();
        const CRect r = obj->GetNormalizedRect();
        // The new page is as large as its objects, so that all of them can be reached.
        page.cx = std::max<int>(page.cx, r.right);
        page.cy = std::max<int>(page.cy, r.bottom);
        if (AsContainer(obj))
            continue;
        for (CWebBase* formObj : forms) {
            const CRect f = formObj->GetNormalizedRect();
            if (!(f.left < r.left && f.top < r.top && r.right < f.right && r.bottom < f.bottom))
                continue;
            AsContainer(formObj)->AddChild(obj->GetId());
            obj->SetParentId(formObj->GetId());
            break;
        }
    }
    doc.SetPageSize(page);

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
