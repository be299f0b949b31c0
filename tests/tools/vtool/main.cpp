// vtool: drives the page model and every page-object kind without a window.
// The commands are listed in kUsage below.
#include <QGuiApplication>
#ifdef VTOOL_WITH_IMPORT
#include <QApplication>
#include <unistd.h>
#endif
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

// Each handler gets only what follows its command name, so its argv[0] is the first operand and
// not the program. Its return value becomes the exit status of the tool.
int RunGenerate(int argc, char** argv);   // cmd_generate.cpp
int RunPublish(int argc, char** argv);    // cmd_publish.cpp
int RunCheckLinks(int argc, char** argv); // cmd_checklinks.cpp
#ifdef VTOOL_WITH_IMPORT
int RunImport(int argc, char** argv);     // cmd_import.cpp
#endif

namespace {

const char kUsage[] =
    "usage: vtool dump FILE             the page as JSON (version read, settings, objects)\n"
    "       vtool resave IN OUT         loads a .wzq or .kvt and saves it in the newest layout;\n"
    "                                   OUT ending in .kvt is written as a template\n"
    "       vtool generate [--preview] FILE.wzq OUTDIR\n"
    "                                   writes the page and its files as Publish (or Preview) does\n"
    "       vtool publish FILE.wzq ftp://USER@HOST:PORT/FOLDER [--active]\n"
    "                                   publishes by FTP; the password is read from VELTRANO_FTP_PASSWORD\n"
    "       vtool checklinks [--timeout SECONDS] FILE.wzq\n"
    "                                   checks every link of the page: one line per link with\n"
    "                                   the object, the address and the result\n"
    "       vtool import [--timeout SECONDS] PAGE.html|URL OUT.wzq\n"
    "                                   lays the page out in the browser engine and saves its\n"
    "                                   elements as page objects\n";

// Returns 2 so that callers can pass it straight on as the exit status, apart from the 1 used when
// a page cannot be loaded or saved.
int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

// Chooses the template path both when loading and when saving; the extension is compared without
// its dot.
bool IsTemplatePath(const CString& path)
{
    return paths::Extension(path) == "kvt";
}

// Templates extract their files beside the page; a private folder keeps
// them away from the user's folders and lives until the tool ends.
bool Load(CVeltranoDoc& doc, const CString& path, QTemporaryDir& scratch)
{
    if (!IsTemplatePath(path))
        return doc.OnOpenDocument(path);
    if (!scratch.isValid())
        return false;
    // The path must be set before LoadTemplate, which puts the extracted files beside it. Here it
    // only names a place in the scratch folder; no page is written to it.
    doc.SetPathName(fromQString(scratch.path() + QStringLiteral("/page.wzq")));
    return doc.LoadTemplate(path);
}

// Turns text into a JSON string with its quotes. The text becomes UTF-8 first, so the escaping
// works on bytes and those of multi-byte characters pass through unchanged.
std::string Quote(const CString& text)
{
    std::string out = "\"";
    for (char ch : cp1252::toUtf8(text)) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test for
        // control characters; as unsigned it is 195 and is copied as it stands.
        const auto u = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

// Writes "key": value lines with commas between them.
class JsonObject
{
public:
    // Appends to the caller's string from the start, so that string must outlive the writer, and
    // nothing else may be added to it until End.
    JsonObject(std::string& out, const char* indent) : m_out(out), m_indent(indent) { m_out += "{"; }
    // Takes a value that is already JSON and inserts it verbatim, which lets nested objects and
    // arrays through. Plain text must come in through the CString overload, which quotes it.
    void Field(const char* key, const std::string& value)
    {
        // The separator goes before each field, not after it, so the last one leaves no trailing
        // comma.
        m_out += m_first ? "\n" : ",\n";
        m_first = false;
        m_out += m_indent;
        m_out += "  \"";
        m_out += key;
        m_out += "\": " + value;
    }
    void Field(const char* key, long long value) { Field(key, std::to_string(value)); }
    void Field(const char* key, const CString& value) { Field(key, Quote(value)); }
    // No destructor closes the object: End must be called once, after the last field.
    void End() { m_out += "\n" + std::string(m_indent) + "}"; }

private:
    std::string& m_out;
    const char* m_indent;
    bool m_first = true;
};

// A length above 1 means that something follows the opening bracket, so a comma is due: {0, 0,
// 200, 50} gives "[0, 0, 200, 50]" and an empty list gives "[]".
std::string Ints(std::initializer_list<long long> values)
{
    std::string out = "[";
    for (long long v : values)
        out += (out.size() > 1 ? ", " : "") + std::to_string(v);
    return out + "]";
}

std::string Dump(const CVeltranoDoc& doc)
{
    const CPageSettings& s = doc.GetSettings();
    std::string out;
    JsonObject root(out, "");
    root.Field("fileVersion", doc.GetVersionRead());

    // The settings are built in a string of their own, because root adds a key and its finished
    // value in one call.
    std::string settings;
    JsonObject js(settings, "  ");
    js.Field("title", s.m_strTitle);
    js.Field("backgroundColor", s.m_crBackground);
    // Colours go through the integer overload and so appear as decimal numbers.
    js.Field("textColor", s.m_crText);
    js.Field("linkColor", s.m_crLink);
    js.Field("visitedLinkColor", s.m_crVisitedLink);
    js.Field("activeLinkColor", s.m_crActiveLink);
    js.Field("backgroundImage", s.m_strBackgroundImage);
    js.Field("pageWidth", s.m_nPageWidth);
    js.Field("pageHeight", s.m_nPageHeight);
    js.Field("defaultFont", s.m_strDefaultFont);
    js.Field("defaultFontSize", s.m_nDefaultFontSize);
    js.Field("betweenHead", s.m_strBetweenHead);
    js.Field("insideBody", s.m_strInsideBody);
    js.Field("beginBody", s.m_strBeginBody);
    js.Field("author", s.m_strAuthor);
    js.Field("reserved", s.m_strReserved);
    js.Field("description", s.m_strDescription);
    js.Field("keywords", s.m_strKeywords);
    const COLORREF* sb = s.m_crScrollbar;
    js.Field("scrollbarColors", Ints({sb[0], sb[1], sb[2], sb[3], sb[4], sb[5], sb[6]}));
    js.Field("endBody", s.m_strEndBody);
    js.Field("startPage", s.m_strStartPage);
    js.Field("endPage", s.m_strEndPage);
    js.Field("pageExtension", s.m_strPageExtension);
    js.Field("backgroundSound", s.m_strBackgroundSound);
    js.Field("soundLoop", s.m_nSoundLoop);
    js.Field("center", s.m_bCenter);
    js.Field("charset", s.m_strCharset);
    std::string styles = "[";
    for (const CHyperLinkStyle& style : s.m_styles)
        styles += (styles.size() > 1 ? ", " : "") + Quote(style.m_strName);
    // The names were quoted one by one above; the joined array is a std::string, so it is not
    // quoted again.
    js.Field("linkStyles", styles + "]");
    const int* t = s.m_nTransition;
    const int* d = s.m_nTransitionDuration;
    js.Field("transitions", Ints({t[0], t[1], t[2], t[3]}));
    js.Field("transitionDurations", Ints({d[0], d[1], d[2], d[3]}));
    js.End();
    root.Field("settings", settings);
    root.Field("oleItems", doc.GetOleItemCount());

    std::string objects = "[";
    for (const auto& obj : doc.GetObjects()) {
        // The separator has to be added before jo is made, since its constructor writes the
        // opening brace into the same string.
        objects += objects.size() > 1 ? ",\n    " : "\n    ";
        JsonObject jo(objects, "    ");
        jo.Field("class", Quote(obj->GetRuntimeClass()->m_lpszClassName));
        jo.Field("id", obj->GetId());
        jo.Field("name", obj->GetName());
        jo.Field("containerId", obj->GetParentId());
        const CRect& r = obj->GetRect();
        // These are edges, not a size: [10, 20, 110, 70] is an object 100 wide and 50 high.
        jo.Field("rect", Ints({r.left, r.top, r.right, r.bottom}));
        jo.End();
    }
    // Without objects the array stays "[]" on one line; otherwise the bracket closes on a line of
    // its own.
    objects += doc.GetObjectCount() ? "\n  ]" : "]";
    root.Field("objects", objects);
    root.End();
    return out + "\n";
}

} // namespace

int main(int argc, char** argv)
{
#ifdef VTOOL_WITH_IMPORT
    // The import lays pages out in a browser engine, which needs a widget
    // application with shared contexts; the other commands do not.
    if (argc >= 2 && std::string(argv[1]) == "import") {
        // Set only when the caller has not chosen a platform, and before the application is
        // constructed, which is when Qt reads it.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The engine's sandbox refuses to start for root; vtool is a tool for
        // tests and scripts, where it commonly runs so.
        if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
        // Qt needs this attribute set before the application object exists.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QApplication app(argc, argv);
        return RunImport(argc - 2, argv + 2);
    }
#endif
    // Kinds measure and draw text and pictures, which needs a GUI
    // application; without a display it runs on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes argc by reference and removes the options it knows, such as -platform, so the
    // counts below see only the tool's own arguments.
    QGuiApplication app(argc, argv);
    // From here on argv[1] and argv[2] are known to exist.
    if (argc < 3)
        return Usage();
    const std::string command = argv[1];
    if (command == "generate")
        return RunGenerate(argc - 2, argv + 2);
    if (command == "publish")
        return RunPublish(argc - 2, argv + 2);
    if (command == "checklinks")
        return RunCheckLinks(argc - 2, argv + 2);
    const CString in = fromQString(QString::fromLocal8Bit(argv[2]));
    // Declared before doc and so destroyed after it: the extracted files stay in place for as long
    // as the document exists.
    QTemporaryDir scratch;
    CVeltranoDoc doc;
    // The count must match exactly; a surplus argument falls through to the usage text.
    if (command == "dump" && argc == 3) {
        if (!Load(doc, in, scratch)) {
            std::fprintf(stderr, "vtool: %s\n", cp1252::toUtf8(doc.GetLastError()).c_str());
            return 1;
        }
        // Only the JSON goes to stdout, while errors go to stderr, so the output can be piped into
        // a parser.
        std::fputs(Dump(doc).c_str(), stdout);
        return 0;
    }
    if (command == "resave" && argc == 4) {
        const CString out = fromQString(QString::fromLocal8Bit(argv[3]));
        if (!Load(doc, in, scratch)) {
            std::fprintf(stderr, "vtool: %s\n", cp1252::toUtf8(doc.GetLastError()).c_str());
            return 1;
        }
        // The ending of OUT alone picks the format, whatever IN was: a .kvt saved to b.wzq becomes
        // a project file.
        const bool ok = IsTemplatePath(out) ? doc.SaveAsTemplate(out) : doc.SaveToFile(out);
        if (!ok) {
            std::fprintf(stderr, "vtool: %s\n", cp1252::toUtf8(doc.GetLastError()).c_str());
            return 1;
        }
        return 0;
    }
    // Reached by an unknown command and by dump or resave with the wrong number of arguments.
    return Usage();
}
