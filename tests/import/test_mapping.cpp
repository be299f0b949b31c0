// The import's mapping on canned walker output: which element becomes which
// page object with which values, what is passed over, what is read of the
// page, and that texts and attribute values from the page come back out of
// the generator without ending an attribute or a tag early.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <map>

#include "import/htmlimporter.h"
#include "import/texthtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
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
#include "widgetenv.h"

using namespace htmlimport;

namespace {

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_import_mapping"));

// One element of the walker's output.
struct El
{
    QJsonObject o;
    El(const char* tag, int parent, int x = 0, int y = 0, int w = 0, int h = 0)
    {
        o["t"] = tag;
        o["p"] = parent;
        o["r"] = QJsonArray{x, y, w, h};
    }
    El& Attr(const char* name, const QString& value)
    {
        QJsonObject a = o["a"].toObject();
        a[name] = value;
        o["a"] = a;
        return *this;
    }
    El& Set(const char* key, const QJsonValue& value)
    {
        o[key] = value;
        return *this;
    }
    El& Inner(const QString& html) { return Set("h", html); }
};

QByteArray PageJson(const std::vector<El>& elements, QJsonObject page = {})
{
    QJsonArray list;
    for (const El& e : elements)
        list.append(e.o);
    if (!page.contains("url"))
        page["url"] = "http://site.example/dir/page.html";
    page["elements"] = list;
    return QJsonDocument(page).toJson();
}

// html, head, body: indexes 0, 1, 2; the page's own elements follow.
std::vector<El> Skeleton()
{
    return {El("HTML", -1, 0, 0, 1000, 700), El("HEAD", 0), El("BODY", 0, 8, 8, 984, 600)};
}

// The bytes of a small picture of one colour in a format the program reads.
QByteArray PictureBytes(ImageFormat format, COLORREF color = RGB(0, 0, 255), int width = 3, int height = 2)
{
    CRasterImage picture;
    EXPECT_TRUE(picture.Create(width, height, 24));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, color);
    std::vector<BYTE> bytes;
    EXPECT_TRUE(picture.Encode(bytes, format));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Answers from a table of addresses; records the names it is asked to use.
class FakeFetcher : public PictureFetcher
{
public:
    FakeFetcher() { EXPECT_TRUE(m_dir.isValid()); }
    CString Fetch(const CString& address, const CString& bareName) override
    {
        names.push_back(bareName);
        addresses.push_back(address);
        const auto it = files.find(address.str());
        if (it == files.end())
            return CString();
        const QString path = m_dir.path() + QStringLiteral("/%1").arg(names.size());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it->second);
        return paths::FromDiskPath(path);
    }
    std::map<std::string, QByteArray> files;
    std::vector<CString> names;
    std::vector<CString> addresses;

private:
    QTemporaryDir m_dir;
};

class Mapping : public testing::Test
{
protected:
    ImportResult Import(const std::vector<El>& elements, QJsonObject page = {})
    {
        ImportedPage parsed;
        EXPECT_TRUE(ParseImportedPage(PageJson(elements, page), parsed));
        return ImportPage(parsed, m_fetcher, m_pictures);
    }
    template <typename T>
    T* Only(ImportResult& r)
    {
        EXPECT_EQ(r.objects.size(), 1u);
        return r.objects.empty() ? nullptr : dynamic_cast<T*>(r.objects.front().get());
    }

    QTemporaryDir m_dir;
    CString m_pictures = paths::FromDiskPath(m_dir.path() + "/Images");
    FakeFetcher m_fetcher;
};

TEST(ConvertTextHtml, KeepsTheTextSubsetAndDropsTheRest)
{
    struct Case
    {
        const char* inner;
        const char* html;
    } cases[] = {
        {"Hello <b>world</b>", "Hello <b>world</b>"},
        {"<I>a</I><u>b</u>x<br>y", "<i>a</i><u>b</u>x<br>y"},
        {"<font face=\"Verdana, Arial\" size=\"-2\" color=\"#FF0000\" class=\"c\">t</font>",
         "<font face=\"Verdana\" size=\"2\" color=\"#FF0000\">t</font>"},
        {"<a href=\"x.html?a=1&amp;b=2\" target=\"_top\" title=\"t\">go</a>",
         "<a href=\"x.html?a=1&amp;b=2\" target=\"_top\">go</a>"},
        {"<span style=\"color:red\">s</span> <em>e</em>", "se"},
        // An unquoted value and one without a value end with their tag.
        {"<font size=3>a</font><td nowrap>b", "<font size=\"3\">a</font>b"},
        // A value that could close the attribute is escaped.
        {"<font style=\"x<y>z\">a</font>", "<font style=\"x&lt;y&gt;z\">a</font>"},
        // A quote that never closes does not leave the tag open.
        {"x<font face=\"q>y</font>", "x<font>"},
        {"&lt;script&gt; &amp; &nbsp;", "&lt;script&gt; &amp; &nbsp;"},
        {"\r\n\tline\r\none", "  line one"},
        // Nothing but links and pictures, or nothing at all: no text.
        {"<a href=\"x\"><img src=\"p.gif\"></a>", ""},
        {"   ", ""},
        {"<br>", "<br>"},
    };
    for (const Case& c : cases) {
        std::vector<CString> tags;
        EXPECT_EQ(ConvertTextHTML(c.inner, tags), CString(c.html)) << c.inner;
    }
    std::vector<CString> tags;
    ConvertTextHTML("<p><b>x</b></p><div>y</div>", tags);
    EXPECT_EQ(tags, (std::vector<CString>{"P", "B", "DIV"}));
}

TEST_F(Mapping, ParagraphBecomesTextWrappedInTheDefaultFont)
{
    auto els = Skeleton();
    els.push_back(El("P", 2, 8, 16, 300, 18).Inner("Hello <b>world</b>"));
    els.push_back(El("B", 3, 50, 16, 40, 18).Inner("world"));
    ImportResult r = Import(els);
    auto* text = Only<CWebText>(r);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetHtmlText(), CString("<font size=\"2\" face=\"Arial\">Hello <b>world</b></font>"));
    EXPECT_EQ(text->GetRect(), CRect(8, 16, 308, 34));
}

TEST_F(Mapping, OwnFontIsKeptAndNotWrappedAgain)
{
    auto els = Skeleton();
    els.push_back(El("P", 2, 8, 16, 300, 18).Inner("<font face=\"Verdana, Arial\" size=\"-2\">Small</font>"));
    ImportResult r = Import(els);
    auto* text = Only<CWebText>(r);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetHtmlText(), CString("<font face=\"Verdana\" size=\"2\">Small</font>"));
}

TEST_F(Mapping, BlocksHoldingBlocksLeaveTheirTextToThem)
{
    auto els = Skeleton();
    els.push_back(El("DIV", 2, 0, 0, 500, 100).Inner("<p>inner</p>"));   // 3: holds a P
    els.push_back(El("P", 3, 0, 0, 500, 20).Inner("inner"));            // 4
    els.push_back(El("TD", 2, 0, 40, 100, 20).Inner("cell <span>s</span>"));   // 5
    els.push_back(El("SPAN", 5, 40, 40, 10, 20).Inner("s"));            // 6: taken in by the cell
    els.push_back(El("P", 2, 0, 80, 100, 20).Inner("<img src=\"a.gif\">"));  // 7: only a picture
    els.push_back(El("IMG", 7, 0, 80, 16, 16).Set("src", "http://site.example/spacer.gif"));
    els.push_back(El("STYLE", 2).Inner("p{}"));
    els.push_back(El("SCRIPT", 2).Inner("x()"));
    ImportResult r = Import(els);
    ASSERT_EQ(r.objects.size(), 2u);
    EXPECT_EQ(static_cast<CWebText*>(r.objects[0].get())->GetHtmlText(),
              CString("<font size=\"2\" face=\"Arial\">inner</font>"));
    EXPECT_EQ(static_cast<CWebText*>(r.objects[1].get())->GetHtmlText(),
              CString("<font size=\"2\" face=\"Arial\">cell s</font>"));
    EXPECT_EQ(r.objects[1]->GetRect(), CRect(0, 40, 100, 60));
}

TEST_F(Mapping, InputsBecomeButtonsAndEditBoxes)
{
    auto els = Skeleton();
    auto input = [](const char* type, const char* name, const char* value) {
        return El("INPUT", 2, 10, 10, 80, 22).Attr("type", type).Attr("name", name).Set("v", value);
    };
    els.push_back(input("submit", "go", "Send"));
    els.push_back(input("reset", "r", "Clear"));
    els.push_back(input("button", "b", "Press"));
    els.push_back(input("checkbox", "c", "on").Set("c", true));
    els.push_back(input("RADIO", "o", "2"));
    els.push_back(input("text", "who", "me").Set("s", 25));
    els.push_back(input("password", "pw", "").Set("s", 8));
    els.push_back(input("hidden", "h", "x"));   // outside a form: nothing
    els.push_back(input("file", "f", ""));      // nothing either
    ImportResult r = Import(els);
    ASSERT_EQ(r.objects.size(), 7u);
    struct Want
    {
        int kind, state;
        const char* name;
        const char* value;
    } buttons[] = {{CWebButton::PushButton, CWebButton::Submit, "go", "Send"},
                   {CWebButton::PushButton, CWebButton::Reset, "r", "Clear"},
                   {CWebButton::PushButton, CWebButton::Normal, "b", "Press"},
                   {CWebButton::Checkbox, 1, "c", "on"},
                   {CWebButton::Radio, 0, "o", "2"}};
    for (int i = 0; i < 5; ++i) {
        auto* b = dynamic_cast<CWebButton*>(r.objects[i].get());
        ASSERT_TRUE(b) << i;
        EXPECT_EQ(b->GetKind(), buttons[i].kind) << i;
        EXPECT_EQ(b->GetState(), buttons[i].state) << i;
        EXPECT_EQ(b->GetFieldName(), CString(buttons[i].name)) << i;
        EXPECT_EQ(b->GetValue(), CString(buttons[i].value)) << i;
        EXPECT_EQ(b->GetRect(), CRect(10, 10, 90, 32)) << i;
    }
    auto* text = dynamic_cast<CWebEditbox*>(r.objects[5].get());
    auto* password = dynamic_cast<CWebEditbox*>(r.objects[6].get());
    ASSERT_TRUE(text && password);
    EXPECT_EQ(text->GetFieldName(), CString("who"));
    EXPECT_EQ(text->GetValue(), CString("me"));
    EXPECT_EQ(text->GetSize(), 25);
    EXPECT_EQ(text->GetPassword(), 0);
    EXPECT_EQ(password->GetPassword(), 1);
    EXPECT_EQ(password->GetSize(), 8);
}

TEST_F(Mapping, ButtonTextAreaAndSelectsKeepTheirContentToThemselves)
{
    auto els = Skeleton();
    els.push_back(El("BUTTON", 2, 0, 0, 60, 24).Attr("type", "submit").Attr("name", "b").Set("v", "a<b")  // 3
                      .Set("x", "Go & <now>"));
    els.push_back(El("B", 3, 4, 4, 20, 16).Inner("Go"));
    els.push_back(El("TEXTAREA", 2, 0, 30, 200, 60).Attr("name", "t").Set("v", "line"));
    auto option = [](const char* text, const char* value, bool selected) {
        return QJsonArray{text, value, selected};
    };
    els.push_back(El("SELECT", 2, 0, 100, 80, 20).Attr("name", "one").Set("s", 1)   // 6
                      .Set("o", QJsonArray{option("A|a", "1", false), option("B", "2|x", true)}));
    els.push_back(El("OPTION", 6).Inner("A|a"));
    els.push_back(El("SELECT", 2, 0, 130, 80, 90).Attr("name", "many").Set("s", 5).Set("m", true));
    els.push_back(El("SELECT", 2, 0, 230, 80, 20).Attr("name", "plain").Set("s", 0));
    ImportResult r = Import(els);
    ASSERT_EQ(r.objects.size(), 5u);

    auto* button = dynamic_cast<CWebAdvancedButton*>(r.objects[0].get());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetHtmlText(), CString("Go &amp; &lt;now&gt;")) << "the caption it shows";
    EXPECT_EQ(button->GetValues().buttonType, 1);
    EXPECT_EQ(button->GetValues().fieldName, CString("b"));
    EXPECT_EQ(button->GetValues().value, CString("a<b"));

    auto* area = dynamic_cast<CWebTextArea*>(r.objects[1].get());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->GetFieldName(), CString("t"));
    EXPECT_EQ(area->GetValue(), CString("line"));

    auto* one = dynamic_cast<CWebCombobox*>(r.objects[2].get());
    auto* many = dynamic_cast<CWebCombobox*>(r.objects[3].get());
    auto* plain = dynamic_cast<CWebCombobox*>(r.objects[4].get());
    ASSERT_TRUE(one && many && plain);
    EXPECT_EQ(one->GetListType(), CWebCombobox::DropDown);
    EXPECT_EQ(one->GetItems().GetSize(), 2);
    EXPECT_EQ(one->GetItems()[0], CString("A&#124;a|1|No"));
    EXPECT_EQ(one->GetItems()[1], CString("B|2&#124;x|Yes"));
    EXPECT_EQ(many->GetListType(), CWebCombobox::ListBox);
    EXPECT_EQ(many->GetRows(), 5);
    EXPECT_EQ(many->GetMultiple(), 1);
    EXPECT_EQ(plain->GetListType(), CWebCombobox::DropDown);
}

TEST_F(Mapping, FormSpansItsChildrenAndTakesItsHiddenFields)
{
    auto els = Skeleton();
    els.push_back(El("FORM", 2, 8, 8, 984, 100)                                    // 3
                      .Attr("action", "send.php").Attr("method", "post").Attr("name", "f")
                      .Attr("enctype", "multipart/form-data"));
    els.push_back(El("INPUT", 3, 0, 0, 0, 0).Attr("type", "hidden").Attr("name", "id").Set("v", "7|8"));
    els.push_back(El("TABLE", 3, 20, 30, 300, 60));                                 // 5
    els.push_back(El("TBODY", 5, 20, 30, 300, 60).Inner("<tr><td><input name=\"q\"></td></tr>"));
    els.push_back(El("TR", 6, 20, 30, 300, 60));
    els.push_back(El("TD", 7, 22, 32, 296, 56).Inner("<input name=\"q\">"));
    els.push_back(El("INPUT", 8, 30, 40, 150, 22).Attr("name", "q").Set("s", 20));
    els.push_back(El("FORM", 2, 0, 300, 10, 10));   // no children: no form
    ImportResult r = Import(els);
    ASSERT_EQ(r.objects.size(), 2u);
    auto* form = dynamic_cast<CWebForm*>(r.objects[0].get());
    ASSERT_TRUE(form);
    // The table's box, not the hidden input's empty one at the corner.
    EXPECT_EQ(form->GetRect(), CRect(15, 25, 325, 95));
    EXPECT_EQ(form->GetAction(), CString("send.php"));
    EXPECT_EQ(form->GetMethod(), 0);
    EXPECT_EQ(form->GetFormName(), CString("f"));
    EXPECT_EQ(form->GetEncType(), CString("multipart/form-data"));
    ASSERT_EQ(form->GetHiddenFields().GetSize(), 1);
    EXPECT_EQ(form->GetHiddenFields()[0], CString("id|7&#124;8"));

    // In the page the field joins the form around it.
    CVeltranoDoc doc;
    FillDocument(r, doc);
    ASSERT_EQ(doc.GetObjectCount(), 2);
    CWebBase* field = doc.GetObjects().GetAt(1);
    EXPECT_EQ(field->GetParentId(), doc.GetObjects().GetAt(0)->GetId());
    EXPECT_EQ(form->GetChildIds(), std::vector<int>{field->GetId()});
}

// A form of hidden fields only has no laid-out child to span: it keeps its
// own box, or a small one where it stands, and the fields of the form after
// it join that form, not this one; the page does not grow for it.
TEST_F(Mapping, FormWithNothingLaidOutKeepsItsOwnPlace)
{
    const struct
    {
        const char* what;
        QJsonArray box;   // the hidden-only form's own box
        CRect rect;       // the rectangle it gets
    } cases[] = {
        {"a box of its own", QJsonArray{8, 8, 984, 30}, CRect(8, 8, 992, 38)},
        {"no height", QJsonArray{8, 8, 984, 0}, CRect(8, 8, 18, 18)},
        {"not laid out at all", QJsonArray{0, 0, 0, 0}, CRect(0, 0, 10, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto els = Skeleton();
        els.push_back(El("FORM", 2).Set("r", c.box).Attr("name", "tracking"));                   // 3
        els.push_back(El("INPUT", 3).Attr("type", "hidden").Attr("name", "id").Set("v", "7"));
        els.push_back(El("FORM", 2, 8, 60, 984, 40).Attr("name", "search"));                   // 5
        els.push_back(El("INPUT", 5, 20, 70, 150, 22).Attr("name", "q"));
        ImportResult r = Import(els);
        ASSERT_EQ(r.objects.size(), 3u);
        auto* hiddenOnly = dynamic_cast<CWebForm*>(r.objects[0].get());
        auto* search = dynamic_cast<CWebForm*>(r.objects[1].get());
        ASSERT_TRUE(hiddenOnly && search);
        EXPECT_EQ(hiddenOnly->GetRect(), c.rect);
        ASSERT_EQ(hiddenOnly->GetHiddenFields().GetSize(), 1);
        EXPECT_EQ(search->GetRect(), CRect(15, 65, 175, 97));

        CVeltranoDoc doc;
        FillDocument(r, doc);
        CWebBase* field = doc.GetObjects().GetAt(2);
        EXPECT_EQ(field->GetParentId(), search->GetId());
        EXPECT_TRUE(hiddenOnly->GetChildIds().empty());
        EXPECT_LT(doc.GetPageSize().cx, 2000);
        EXPECT_LT(doc.GetPageSize().cy, 2000);
    }
}

TEST_F(Mapping, FramesStopTheWalkAndKeepWhatWasMade)
{
    auto els = Skeleton();
    els.push_back(El("P", 2, 0, 0, 10, 10).Inner("before"));
    els.push_back(El("FRAMESET", 0));
    els.push_back(El("P", 2, 0, 20, 10, 10).Inner("after"));
    ImportResult r = Import(els);
    EXPECT_TRUE(r.framesFound);
    ASSERT_EQ(r.objects.size(), 1u);
}

TEST_F(Mapping, PicturesAreCopiedUnderCleanNamesAndKeepTheirAddressWhenMissing)
{
    const QByteArray gifOne = PictureBytes(ImageFormat::Gif, RGB(255, 0, 0));
    const QByteArray gifTwo = PictureBytes(ImageFormat::Gif, RGB(0, 255, 0));
    m_fetcher.files["http://site.example/img/logo.gif"] = gifOne;
    m_fetcher.files["http://site.example/other/logo.gif"] = gifTwo;
    m_fetcher.files["http://evil.example/a/..%2F..%2Fx%22y.gif?name=../../z"] = PictureBytes(ImageFormat::Gif);
    auto els = Skeleton();
    els.push_back(El("A", 2).Attr("href", "next.html?a=1&b=\"2\""));   // 3
    els.push_back(El("IMG", 3, 10, 20, 50, 40).Set("src", "http://site.example/img/logo.gif")
                      .Set("ah", "next.html?a=1&b=\"2\"").Attr("alt", "Our \"logo\" <b>").Attr("border", "2"));
    els.push_back(El("IMG", 2, 70, 20, 50, 40).Set("src", "http://site.example/other/logo.gif"));
    els.push_back(El("IMG", 2, 130, 20, 50, 40).Set("src", "http://evil.example/a/..%2F..%2Fx%22y.gif?name=../../z"));
    els.push_back(El("IMG", 2, 190, 20, 50, 40).Set("src", "http://site.example/gone.gif\"onerror=\"x"));
    els.push_back(El("IMG", 2, 250, 20, 1, 1).Set("src", "http://site.example/img/ClearPixel.GIF"));
    ImportResult r = Import(els);
    ASSERT_EQ(r.objects.size(), 4u);

    auto image = [&](size_t i) { return dynamic_cast<CWebImage*>(r.objects[i].get()); };
    ASSERT_TRUE(image(0) && image(1) && image(2) && image(3));
    EXPECT_EQ(image(0)->GetImageFile(), paths::Join(m_pictures, "logo.gif"));
    EXPECT_EQ(image(1)->GetImageFile(), paths::Join(m_pictures, "logo_01.gif"));
    // A hostile address gives a bare name inside the picture folder.
    EXPECT_EQ(paths::FolderOf(image(2)->GetImageFile()), m_pictures);
    EXPECT_EQ(m_fetcher.names[2], paths::FileName(image(2)->GetImageFile()));
    QFile copied(paths::ToDiskPath(image(1)->GetImageFile()));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), gifTwo);
    // Nothing landed outside the picture folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"Images"});

    EXPECT_EQ(image(0)->GetBorderWidth(), 2);
    EXPECT_EQ(image(0)->GetAltText(), CString("Our &quot;logo&quot; &lt;b&gt;"));
    EXPECT_EQ(image(0)->GetLinkUrl(), CString("http://site.example/dir/next.html?a=1&b=%222%22"))
        << "resolved against the page";
    EXPECT_EQ(image(3)->GetImageFile(), CString("http://site.example/gone.gif%22onerror=%22x"));

    // What the generator writes of them stays inside its attributes.
    const CString html = image(0)->GetHTML(FALSE, FALSE) + image(3)->GetHTML(FALSE, FALSE);
    EXPECT_EQ(html.Find("<b>"), -1) << html.c_str();
    EXPECT_EQ(html.Find("\"onerror"), -1) << html.c_str();
    EXPECT_EQ(html.Find("b=\"2"), -1) << html.c_str();
}

// A page from the web takes its pictures from the web only: a file: or
// local address is never read, so the user's own files cannot slip into
// the page and be published with it. Whatever the import copies reads as a
// picture, under a name of its kind.
TEST_F(Mapping, OnlyPicturesFromTheWebAndOnlyPicturesAreCopied)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString secret = home.path() + "/id_rsa";
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("-----BEGIN OPENSSH PRIVATE KEY-----\n");
    }
    const QString localPng = home.path() + "/own.png";
    {
        QFile f(localPng);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PictureBytes(ImageFormat::Png));
    }
    const CString secretUrl = fromQString(QUrl::fromLocalFile(secret).toString());
    const CString pngUrl = fromQString(QUrl::fromLocalFile(localPng).toString());
    // The fake hands out whatever it holds: the walk must not ask.
    m_fetcher.files[secretUrl.str()] = "-----BEGIN OPENSSH PRIVATE KEY-----\n";
    m_fetcher.files[pngUrl.str()] = PictureBytes(ImageFormat::Png);
    m_fetcher.files[paths::FromDiskPath(localPng).str()] = PictureBytes(ImageFormat::Png);
    m_fetcher.files["http://site.example/page.gif"] = "<html>Not found</html>";
    m_fetcher.files["http://site.example/cut.gif"] = PictureBytes(ImageFormat::Gif).left(20);
    m_fetcher.files["http://site.example/run.php"] = PictureBytes(ImageFormat::Gif);
    m_fetcher.files["http://site.example/photo"] = PictureBytes(ImageFormat::Jpeg);
    m_fetcher.files["http://site.example/a.jpeg"] = PictureBytes(ImageFormat::Jpeg);

    const struct
    {
        const char* pageUrl;
        CString source;
        const char* copiedAs;   // null: not copied, the address is kept
        bool asked;             // the fetcher was asked for it
    } cases[] = {
        {"http://site.example/page.html", secretUrl, nullptr, false},
        {"https://site.example/page.html", pngUrl, nullptr, false},
        {"http://site.example/page.html", paths::FromDiskPath(localPng), nullptr, false},
        {"http://site.example/page.html", "http://site.example/page.gif", nullptr, true},
        {"http://site.example/page.html", "http://site.example/cut.gif", nullptr, true},
        {"http://site.example/page.html", "http://site.example/run.php", "run_php.gif", true},
        {"http://site.example/page.html", "http://site.example/photo", "photo.jpg", true},
        {"http://site.example/page.html", "http://site.example/a.jpeg", "a.jpeg", true},
        // A page of this computer may use its pictures, but only pictures.
        {"file:///site/page.html", pngUrl, "own.png", true},
        {"file:///site/page.html", secretUrl, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.str() + " on " + c.pageUrl);
        QTemporaryDir folder;
        const CString pictures = paths::FromDiskPath(folder.path() + "/Images");
        m_fetcher.addresses.clear();
        auto els = Skeleton();
        els.push_back(El("IMG", 2, 10, 20, 50, 40).Set("src", toQString(c.source)));
        ImportedPage parsed;
        ASSERT_TRUE(ParseImportedPage(PageJson(els, QJsonObject{{"url", c.pageUrl}}), parsed));
        ImportResult r = ImportPage(parsed, m_fetcher, pictures);
        auto* image = Only<CWebImage>(r);
        ASSERT_TRUE(image);
        EXPECT_EQ(!m_fetcher.addresses.empty(), c.asked);
        const QStringList stored = QDir(folder.path() + "/Images").entryList(QDir::Files);
        if (c.copiedAs) {
            EXPECT_EQ(image->GetImageFile(), paths::Join(pictures, c.copiedAs));
            EXPECT_EQ(stored, QStringList{c.copiedAs});
        } else {
            EXPECT_EQ(image->GetImageFile(), EscapeAddress(c.source));
            EXPECT_TRUE(stored.isEmpty()) << stored.join(", ").toStdString();
        }
    }

    // The page's background picture follows the same rule.
    ImportResult r = Import(Skeleton(), QJsonObject{{"background", toQString(secretUrl)}});
    EXPECT_EQ(r.backgroundImage, EscapeAddress(secretUrl));
    EXPECT_FALSE(QDir(toQString(m_pictures)).exists()) << "nothing was copied";
}

TEST_F(Mapping, PageValuesAreReadAndStoredForTheGenerator)
{
    m_fetcher.files["http://site.example/dir/back/tile.png"] = PictureBytes(ImageFormat::Png);
    auto els = Skeleton();
    els.push_back(El("META", 1).Attr("name", "Author").Attr("content", "A \"quoted\" <name>"));
    els.push_back(El("META", 1).Attr("name", "keywords").Attr("content", "k1, k2"));
    els.push_back(El("META", 1).Attr("name", "DESCRIPTION").Attr("content", "d & e"));
    els.push_back(El("META", 1).Attr("name", "robots").Attr("content", "none"));
    els.push_back(El("TITLE", 1).Inner("T"));
    QJsonObject page;
    page["title"] = "Fish & <Chips>";
    page["colors"] = QJsonObject{{"link", "#0000FF"}, {"vlink", "#800080"}, {"alink", "red"},
                                 {"bg", "#FFFFCC"}, {"fg", ""}};
    page["background"] = "back/tile.png";
    page["bodyStyle"] = "margin:0; SCROLLBAR-FACE-COLOR: #112233;scrollbar-arrow-color:#445566";
    ImportResult r = Import(els, page);
    EXPECT_TRUE(r.objects.empty());
    EXPECT_EQ(r.author, CString("A &quot;quoted&quot; &lt;name&gt;"));
    EXPECT_EQ(r.keywords, CString("k1, k2"));
    EXPECT_EQ(r.description, CString("d &amp; e"));
    EXPECT_EQ(r.title, CString("Fish &amp; &lt;Chips&gt;"));
    EXPECT_EQ(r.backgroundImage, paths::Join(m_pictures, "tile.png"));

    CVeltranoDoc doc;
    const CPageSettings before = doc.GetSettings();
    FillDocument(r, doc);
    const CPageSettings& s = doc.GetSettings();
    EXPECT_EQ(s.m_crLink, RGB(0, 0, 0xFF));
    EXPECT_EQ(s.m_crVisitedLink, RGB(0x80, 0, 0x80));
    EXPECT_EQ(s.m_crBackground, RGB(0xFF, 0xFF, 0xCC));
    // Colours not given as "#RRGGBB" keep the new page's own.
    EXPECT_EQ(s.m_crActiveLink, before.m_crActiveLink);
    EXPECT_EQ(s.m_crText, before.m_crText);
    EXPECT_EQ(s.m_strTitle, r.title);
    EXPECT_EQ(s.m_strAuthor, r.author);
    // Track, shadow, highlight, face, dark shadow, arrow, 3D light.
    const COLORREF want[7] = {GetSysColor(COLOR_SCROLLBAR), GetSysColor(COLOR_BTNSHADOW),
                              GetSysColor(COLOR_BTNHIGHLIGHT), RGB(0x11, 0x22, 0x33),
                              GetSysColor(COLOR_3DDKSHADOW), RGB(0x44, 0x55, 0x66), GetSysColor(COLOR_BTNFACE)};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.m_crScrollbar[i], want[i]) << i;
}

TEST(CleanPictureName, KeepsOnlyASafeBareName)
{
    struct Case
    {
        const char* address;
        const char* name;
    } cases[] = {
        {"http://h.example/a/b/pic.gif?x=1#f", "pic.gif"},
        {"http://h.example/a/..", "picture"},
        {"http://h.example/", "picture"},
        {"file:///tmp/x/My Photo.JPG", "My_Photo.JPG"},
        {"C:\\pics\\..\\.hidden.png", "hidden.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanPictureName(c.address), CString(c.name)) << c.address;
    // Whatever the address hides, the name has no separator, quote or
    // leading dot.
    for (const char* hostile : {"http://h.example/%2e%2e%2fetc%2fpasswd", "http://h.example/a/..%2F..%2Fx%22y.gif",
                                "http://h.example/x%5C..%5Cy", "../../etc/passwd"}) {
        const CString name = CleanPictureName(hostile);
        EXPECT_FALSE(name.IsEmpty());
        EXPECT_EQ(name.FindOneOf("/\\\"<>"), -1) << name.c_str();
        EXPECT_NE(name[0], '.') << name.c_str();
    }
}

// Linked pictures' links are resolved against the page's address; links
// that are whole already stay as written. A local page's relative links
// stay relative: its site is published with it.
TEST_F(Mapping, PictureLinksAreResolvedAgainstThePage)
{
    const struct
    {
        const char* href;
        const char* link;
    } cases[] = {
        {"next.html", "http://site.example/dir/next.html"},
        {"../up/a.html#x", "http://site.example/up/a.html#x"},
        {"/root.html", "http://site.example/root.html"},
        {"https://other.example/p", "https://other.example/p"},
        {"mailto:ann@example.com", "mailto:ann@example.com"},
    };
    for (const auto& c : cases) {
        auto els = Skeleton();
        els.push_back(El("A", 2).Attr("href", c.href));
        els.push_back(El("IMG", 3, 10, 20, 50, 40).Set("src", "http://site.example/gone.gif").Set("ah", c.href));
        ImportResult r = Import(els);
        auto* image = Only<CWebImage>(r);
        ASSERT_TRUE(image) << c.href;
        EXPECT_EQ(image->GetLinkUrl(), CString(c.link)) << c.href;
    }
    auto els = Skeleton();
    els.push_back(El("A", 2).Attr("href", "next.html"));
    els.push_back(El("IMG", 3, 10, 20, 50, 40).Set("src", "file:///site/gone.gif").Set("ah", "next.html"));
    ImportResult r = Import(els, QJsonObject{{"url", "file:///site/page.html"}});
    auto* image = Only<CWebImage>(r);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetLinkUrl(), CString("next.html"));
}

// Pictures given inline as data: addresses are decoded into the picture
// folder under a clean name; a bad one is left out while the objects around
// it keep their places, and nothing left makes generating fail.
TEST_F(Mapping, InlinePicturesAreDecodedIntoThePictureFolder)
{
    QImage png(3, 2, QImage::Format_RGB32);
    png.fill(Qt::blue);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    ASSERT_TRUE(png.save(&buffer, "PNG"));
    const QByteArray otherPng = PictureBytes(ImageFormat::Png, RGB(1, 2, 3));
    const QByteArray gifBytes = PictureBytes(ImageFormat::Gif);
    const struct
    {
        QString source;
        const char* file;          // the name it is stored under; null: left out
        QByteArray bytes;
    } cases[] = {
        {"data:image/png;base64," + QString::fromLatin1(pngBytes.toBase64()), "picture.png", pngBytes},
        {"DATA:Image/GIF," + QString::fromLatin1(gifBytes.toPercentEncoding()), "picture.gif", gifBytes},
        // Another inline picture of the same kind gets a name of its own.
        {"data:image/png;base64,\n" + QString::fromLatin1(otherPng.toBase64()) + "\n", "picture_01.png", otherPng},
        // A PNG's first bytes, but no picture to be read from them.
        {"data:image/png;base64," + QString::fromLatin1(pngBytes.mid(0, 60).toBase64()), nullptr, {}},
        {"data:image/png;base64,not*base64!", nullptr, {}},
        {"data:image/png;base64," + QString::fromLatin1(gifBytes.toBase64()), nullptr, {}},   // not what it says
        {"data:image/svg+xml,<svg/>", nullptr, {}},
        {"data:text/html,<b>x</b>", nullptr, {}},
        {"data:image/png;base64," + QString(23 * 1024 * 1024, 'A'), nullptr, {}},   // past the limit
    };
    auto els = Skeleton();
    int y = 0;
    for (const auto& c : cases)
        els.push_back(El("IMG", 2, 10, y += 50, 30, 20).Set("src", c.source));
    els.push_back(El("P", 2, 10, 1000, 100, 20).Inner("after"));
    QJsonObject page;
    page["background"] = cases[0].source;   // the page's background, inline too
    ImportResult r = Import(els, page);
    EXPECT_EQ(r.backgroundImage, paths::Join(m_pictures, "picture.png")) << "the same bytes, the same file";
    EXPECT_TRUE(Import(Skeleton(), QJsonObject{{"background", cases[4].source}}).backgroundImage.IsEmpty())
        << "a bad one is left out";

    size_t at = 0;
    y = 0;
    for (const auto& c : cases) {
        y += 50;
        if (!c.file)
            continue;
        ASSERT_LT(at, r.objects.size());
        auto* image = dynamic_cast<CWebImage*>(r.objects[at++].get());
        ASSERT_TRUE(image) << c.file;
        EXPECT_EQ(image->GetImageFile(), paths::Join(m_pictures, c.file));
        EXPECT_EQ(image->GetRect(), CRect(10, y, 40, y + 20)) << c.file;
        QFile stored(paths::ToDiskPath(image->GetImageFile()));
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_EQ(stored.readAll(), c.bytes) << c.file;
    }
    ASSERT_EQ(r.objects.size(), at + 1) << "the bad ones are left out";
    EXPECT_EQ(r.objects.back()->GetRect(), CRect(10, 1000, 110, 1020)) << "the rest keep their places";
    EXPECT_TRUE(m_fetcher.names.empty()) << "nothing inline goes to the fetcher";

    QTemporaryDir out;
    for (const auto& obj : r.objects)
        EXPECT_TRUE(obj->ExportFiles(paths::FromDiskPath(out.path() + "/"))) << obj->GetTypeName().c_str();
}

// Texts of the page with characters outside Windows-1252 keep them as one
// character reference each, not as a reference's visible code.
TEST_F(Mapping, CharactersOutsideTheCodePageAreEscapedOnce)
{
    const QString russian = QString::fromUtf8("\u041f\u0440\u0438 & <\u20ac>");
    const CString want = "&#1055;&#1088;&#1080; &amp; &lt;\x80&gt;";
    auto els = Skeleton();
    els.push_back(El("META", 1).Attr("name", "author").Attr("content", russian + "\""));
    els.push_back(El("META", 1).Attr("name", "description").Attr("content", "&#65; &#1055;"));   // typed so
    els.push_back(El("IMG", 2, 10, 20, 50, 40).Set("src", "http://site.example/gone.gif").Attr("alt", russian));
    els.push_back(El("BUTTON", 2, 0, 80, 60, 24).Set("x", russian));
    QJsonObject page;
    page["title"] = russian;
    ImportResult r = Import(els, page);
    EXPECT_EQ(r.title, want);
    EXPECT_EQ(r.author, want + "&quot;");
    // A reference the page shows as text stays text, unless it is the form
    // a character outside the code page took on its way in.
    EXPECT_EQ(r.description, CString("&amp;#65; &#1055;"));
    ASSERT_EQ(r.objects.size(), 2u);
    EXPECT_EQ(dynamic_cast<CWebImage*>(r.objects[0].get())->GetAltText(), want);
    EXPECT_EQ(dynamic_cast<CWebAdvancedButton*>(r.objects[1].get())->GetHtmlText(), want);
}

// The new page grows to take in every object, however far down it lies.
TEST_F(Mapping, PageGrowsToItsObjects)
{
    auto els = Skeleton();
    els.push_back(El("P", 2, 8, 2400, 300, 18).Inner("far down"));
    els.push_back(El("P", 2, 1100, 16, 200, 18).Inner("far right"));
    els.push_back(El("P", 2, 8, 16, 100, 18).Inner("near"));
    ImportResult r = Import(els);
    CVeltranoDoc doc;
    doc.SetPageSize(CSize(800, 600));
    FillDocument(r, doc);
    EXPECT_EQ(doc.GetPageSize(), CSize(1300, 2418));

    // A page already larger than its objects keeps its size.
    ImportResult small = Import({Skeleton()[0], Skeleton()[1], Skeleton()[2], El("P", 2, 8, 16, 100, 18).Inner("x")});
    CVeltranoDoc large;
    large.SetPageSize(CSize(900, 700));
    FillDocument(small, large);
    EXPECT_EQ(large.GetPageSize(), CSize(900, 700));

    // A box the page's style makes enormous stays within the page's coordinates.
    ImportResult huge = Import({Skeleton()[0], Skeleton()[1], Skeleton()[2],
                                El("P", 2, 10, 10).Inner("x").Set("r", QJsonArray{10, 10, 1e6, 1e308}),
                                El("P", 2).Inner("y").Set("r", QJsonArray{-1e9, 5e8, 20, 20})});
    ASSERT_EQ(huge.objects.size(), 2u);
    EXPECT_EQ(huge.objects[0]->GetRect(), CRect(10, 10, 100000, 100000));
    EXPECT_EQ(huge.objects[1]->GetRect(), CRect(-100000, 100000, -99980, 100000));
    CVeltranoDoc hugePage;
    FillDocument(huge, hugePage);
    EXPECT_EQ(hugePage.GetPageSize(), CSize(100000, 100000));
}

} // namespace
