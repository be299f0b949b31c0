/*
 * Builds the script blocks for a page's head and delivers the support files that go beside it.
 * GetPageScripts turns each need into a block through AppendBlock, or through AppendElementCall
 * for functions that find an element and make one statement on it. Separately, ExtractSupportFile
 * gets its bytes from GetSupportFile, which reads them from the resources compiled into the
 * program, and writes them to the output folder.
 */
#include "output/pagescripts.h"

#include <QFile>
#include <initializer_list>

#include "platform/cp1252.h"
#include "platform/file.h"
#include "platform/outputnames.h"
#include "platform/paths.h"

namespace {

// PlaySound goes under kTagA, SwapImage and FindObject under kTagB, the others under kTagC.
// PlaySound uses try and catch, which came with JavaScript 1.4, the version kTagA names.
const char* const kTagA = "<script language=\"JavaScript1.4\" type=\"text/javascript\">";
const char* const kTagB = "<script type=\"text/javascript\">";
const char* const kTagC = "<script language=\"JavaScript\" type=\"text/javascript\">";

// The script text sits inside an HTML comment so that a browser without scripting does not show
// it. The closer must begin with "//", or the script engine would read "-->" as code.
void AppendBlock(CString& out, const char* tag, std::initializer_list<const char*> lines, const char* closer,
                 bool emptyLineAfter = false)
{
    out += tag;
    out += "\r\n<!--\r\n";
    for (const char* line : lines) {
        out += line;
        out += "\r\n";
    }
    out += closer;
    out += "\r\n</script>\r\n";
    if (emptyLineAfter)
        out += "\r\n";
}

// SetImage and the three audio functions share one shape.
void AppendElementCall(CString& out, const char* signature, const char* inner)
{
    // The inner statement brings its own indentation and runs only when FindObject found the
    // element, so an unknown id does nothing.
    AppendBlock(out, kTagC,
                {signature, "{", "   var elem=FindObject(id);", "   if(elem)", "   {", inner, "   }", "}"}, "//-->");
}

} // namespace

// At file scope: the resource initialiser must not be declared in a namespace.
static void InitResources()
{
    // The resources live in a static library: naming them here keeps the
    // linker from dropping them.
    static const bool done = [] {
        // The static initialiser runs this once, however often GetSupportFile is called.
        Q_INIT_RESOURCE(output);
        return true;
    }();
    (void)done;
}

CString GetPageScripts(const HTMLPageNeeds& n)
{
    CString out;
    // PlaySound finds the sound object by name on the document and calls Play; if that throws, it
    // calls DoPlay instead.
    if (n.playSound)
        AppendBlock(out, kTagA,
                    {"function PlaySound(strFileName)", "{", "   var soundfile = eval(\"document.\" + strFileName);",
                     "   try", "   {", "      soundfile.Play();", "   }", "   catch (e)", "   {",
                     "      soundfile.DoPlay();", "   }", "}"},
                    "//-->", true);
    // SwapImage reads its arguments from index 2 on in pairs of id and new source, so SwapImage(0,
    // 0, 'a', 'b.gif') shows b.gif in element a. The former source is kept in $src and the swapped
    // elements in document.$imgSwaps, a list each call starts anew. Ids that are not found are
    // skipped.
    if (n.swapImage)
        AppendBlock(out, kTagB,
                    {"function SwapImage()", "{", "   var doc=document, args=arguments;",
                     "   doc.$imgSwaps = new Array();", "   for(var i=2; i<args.length; i+=2)", "   {",
                     "      var elem=FindObject(args[i]);", "      if(elem)", "      {",
                     "         doc.$imgSwaps[doc.$imgSwaps.length]=elem;", "         elem.$src=elem.src;",
                     "         elem.src=args[i+1];", "      }", "   }", "}"},
                    "// -->");
    // A new function that calls FindObject must be added to this condition, or it fails in the
    // page when called. SwapImage may stand above this block, since the name is looked up only
    // when it runs. FindObject tries getElementById first, then compares id and name on the node
    // itself and searches its children and form elements, so an element that has only a name is
    // found too.
    if (n.swapImage || n.showObject || n.moveObject || n.setImage || n.playAudio || n.pauseAudio || n.stopAudio)
        AppendBlock(out, kTagB,
                    {"function FindObject(id, doc)", "{", "   var child, elem;", "   if(!doc)", "      doc=document;",
                     "   if(doc.getElementById)", "      elem=doc.getElementById(id);", "   else", "   if(doc.layers)",
                     "      child=doc.layers;", "   else", "   if(doc.all)", "      elem=doc.all[id];", "   if(elem)",
                     "      return elem;", "   if(doc.id==id || doc.name==id)", "      return doc;",
                     "   if(doc.childNodes)", "      child=doc.childNodes;", "   if(child)", "   {",
                     "      for(var i=0; i<child.length; i++)", "      {", "         elem=FindObject(id,child[i]);",
                     "         if(elem)", "            return elem;", "      }", "   }", "   var frm=doc.forms;",
                     "   if(frm)", "   {", "      for(var i=0; i<frm.length; i++)", "      {",
                     "         var elems=frm[i].elements;", "         for(var j=0; j<elems.length; j++)", "         {",
                     "            elem=FindObject(id,elems[j]);", "            if(elem) return elem;", "         }",
                     "      }", "   }", "   return null;", "}"},
                    "// -->");
    // The option's value is the address and its class name the target window. Both are read before
    // selectedIndex goes back to 0, which would otherwise make them those of the first entry. An
    // empty value opens nothing.
    if (n.goMenu)
        AppendBlock(out, kTagC,
                    {"function OnGoMenuFormLink(GoList)", "{",
                     "   var url = GoList.options[GoList.selectedIndex].value;",
                     "   var target = GoList.options[GoList.selectedIndex].className;", "   GoList.selectedIndex=0;",
                     "   GoList.blur();", "   if (url)", "   {", "      NewWin=window.open(url,target);",
                     "      window['NewWin'].focus()", "   }", "}"},
                    "//-->");
    if (n.showObject)
        AppendBlock(out, kTagC,
                    {"function ShowObject(id, flag)", "{", "   var elem=FindObject(id);", "   if(elem)",
                     "      elem.style.visibility=flag?'visible':'hidden';", "}"},
                    "//-->");
    // The unit is added here, so callers pass plain numbers: a left of 10 becomes "10px". CSS
    // needs a unit on lengths other than zero.
    if (n.moveObject)
        AppendBlock(out, kTagC,
                    {"function MoveObject(id, left, top)", "{", "   var elem=FindObject(id);", "   if(elem)", "   {",
                     "      elem.style.left=left+'px';", "      elem.style.top=top+'px';", "   }", "}"},
                    "//-->");
    if (n.setImage)
        AppendElementCall(out, "function SetImage(id, filename)", "      elem.src=filename;");
    if (n.playAudio)
        AppendElementCall(out, "function PlayAudio(id)", "      elem.play();");
    if (n.pauseAudio)
        AppendElementCall(out, "function PauseAudio(id)", "      elem.pause();");
    if (n.stopAudio)
        AppendElementCall(out, "function StopAudio(id)", "      elem.stop();");
    return out;
}

QByteArray GetSupportFile(const CString& name)
{
    InitResources();
    CString lower = name;
    lower.MakeLower();
    // Only the bare names we ship; nothing from outside picks a resource path.
    if (paths::BareFileName(lower) != lower || lower.IsEmpty())
        return {};
    // The resource is looked up by the lower case name, so "Trans.GIF" reads ":/site/trans.gif".
    QFile file(QStringLiteral(":/site/") + toQString(lower));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool ExtractSupportFile(const CString& name, const CString& folder, CString* error)
{
    const QByteArray bytes = GetSupportFile(name);
    if (bytes.isEmpty())
        return true;
    CString lower = name;
    lower.MakeLower();
    CString why;
    // Fixed page code names the file: when the page itself holds the name,
    // the file is left out rather than written over the page.
    if (!paths::EqualNoCase(outputnames::SupportName(lower), lower))
        why = "another file of the page has its name.";
    else if (SaveFileAtomically(paths::Join(folder, lower), bytes.constData(), static_cast<size_t>(bytes.size()), &why,
                           WriteMode::Regenerable))
        return true;
    // The reason is either the name clash above or the text SaveFileAtomically left in why.
    if (error)
        *error = why;
    return false;
}
