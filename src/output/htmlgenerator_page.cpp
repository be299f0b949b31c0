// The page pass of CHTMLGenerator: the page text and the written page.
#include <climits>
#include <optional>
#include <string_view>
#include <utility>

#include "model/richhtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "output/htmlgenerator.h"
#include "output/linkstylecss.h"
#include "platform/cp1252.h"
#include "platform/file.h"
#include "platform/image/picturelimit.h"
#include "platform/outputnames.h"
#include "platform/paths.h"
#include "platform/syscolors.h"

namespace {

CString HexColor(COLORREF c)
{
    return CString::Formatted("#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
}

const CRuntimeClass* ScriptClass()
{
    static const CRuntimeClass* cls = CRuntimeClass::FromName("CWebJavaScript");
    return cls;
}

const CRuntimeClass* LayerClass()
{
    static const CRuntimeClass* cls = CRuntimeClass::FromName("CWebLayer");
    return cls;
}

bool IsKind(const CObject& obj, const CRuntimeClass* cls)
{
    return cls != nullptr && obj.IsKindOf(cls);
}

// The blocks of a centred page's layers that hang on the right or bottom edge.
bool IsEdgeAnchoredLayer(const CWebBase& obj)
{
    if (!IsKind(obj, LayerClass()))
        return false;
    const auto* anchored = dynamic_cast<const CEdgeAnchoredObject*>(&obj);
    return anchored && (!anchored->GetRightOffset().IsEmpty() || !anchored->GetBottomOffset().IsEmpty());
}

constexpr const char* kTransitionMeta[4] = {
    "<meta http-equiv=\"Page-Enter\" content=\"", "<meta http-equiv=\"Page-Exit\" content=\"",
    "<meta http-equiv=\"Site-Enter\" content=\"", "<meta http-equiv=\"Site-Exit\" content=\""};

} // namespace

void CHTMLGenerator::ClaimPageFiles(const CWebObjectList& objects, const HTMLPageInputs& inputs)
{
    // Support files first: fixed page code names them, so they cannot move.
    for (CWebBase* obj : objects) {
        CStringArray names;
        obj->GetSupportFileNames(names);
        for (const CString& name : names)
            outputnames::SupportName(name);
    }
    // Then the user's own pictures, which keep their names before anything
    // the program names itself (thumbnails, drawn pictures, scripts).
    const auto claimCopy = [](CString& path) {
        if (!path.IsEmpty() && !paths::IsWebAddress(path))
            outputnames::CopyName(path);
    };
    CString background = inputs.backgroundImage;
    claimCopy(background);
    CString sound = inputs.soundFile;
    claimCopy(sound);
    for (CWebBase* obj : objects) {
        obj->ForEachImagePath(claimCopy);
        CString back = obj->GetBackImage();
        claimCopy(back);
    }
}

CString CHTMLGenerator::GetPageHTML(const CWebObjectList& objects, const char* folder)
{
    // Containers generate their children inside this run, so a picture that
    // many objects share is copied once.
    std::optional<COutputRun> run;
    // Every generated picture's name comes from one set of claimed names
    // and one reading and writing of the counter file.
    CFileNameRun names;
    // Every file of the page takes its name from one register; the page
    // itself was claimed first when it is written.
    COutputNames::Run outputNames;
    ClaimPageFiles(objects, m_inputs);
    if (folder) {
        run.emplace();
        picturelimit::TakeNotes(); // notes of earlier drawing are no part of this page
    }
    CString head;
    for (CWebBase* obj : objects) {
        const CRect rect = obj->GetNormalizedRect();
        ObjectFacts facts = Examine(*obj);
        const CString code = obj->GetHeadCode();
        // Head code that several objects share is written once.
        if (head.Find(code) < 0)
            head += code;

        bool handled = false;
        if (IsKind(*obj, ScriptClass()) && !obj->IsDivWrapped()) {
            m_strEndOfBody += facts.html;
            handled = true;
        } else if (m_inputs.centred && IsEdgeAnchoredLayer(*obj)) {
            FillPositionPlaceholders(facts.html, obj->GetRect());
            m_strEndOfBody += facts.html;
            handled = true;
        }
        if (obj->GetParentId() == -1 && !handled)
            AddObject(std::move(facts.html), rect, facts.backColor, facts.backImage, obj->GetHorzAlign(),
                      obj->GetVertAlign(), facts.imageLike, obj->IsDivWrapped(), facts.menuBar, obj->GetName());

        if (folder) {
            if (!obj->ExportFiles(folder))
                AddError(CString::Formatted("Could not write every file of %s.", obj->GetName().c_str()));
            // Why a picture of the object was not made (too large, no memory).
            for (const CString& note : picturelimit::TakeNotes())
                AddError(note);
            // A web address names no file to copy.
            if (!facts.backImage.IsEmpty() && !paths::IsWebAddress(facts.backImage)) {
                CreateDirectoryPath(folder);
                CopyInto(facts.backImage, folder, "background picture");
            }
        }
    }

    const HTMLPageInputs& in = m_inputs;
    CString page = in.startPage;
    // The page's text in one buffer: the blocks, the end of the body and
    // the link styles (four rules of at most this many bytes and the name
    // each) make nearly all of it.
    constexpr long long kFixedParts = 16384;
    constexpr long long kLinkRule = 128;
    long long linkStyles = 0;
    for (const CHyperLinkStyle& style : in.styles)
        linkStyles += CHyperLinkStyle::StateCount * (kLinkRule + style.m_strName.GetLength());
    const long long room = kFixedParts + page.GetLength() + head.GetLength() + in.betweenHead.GetLength()
                           + in.beginBody.GetLength() + in.endBody.GetLength() + in.endPage.GetLength()
                           + linkStyles + EstimateBlocksLength() + m_strEndOfBody.GetLength();
    page.Reserve(room < INT_MAX ? static_cast<int>(room) : INT_MAX);
    page += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n";
    page += "<html>\r\n<head>\r\n";
    if (!in.charset.IsEmpty())
        page += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + in.charset + "\">\r\n";
    page += "<title>" + in.title + "</title>\r\n";
    if (!in.author.IsEmpty())
        page += "<meta name=\"AUTHOR\" content=\"" + in.author + "\">\r\n";
    if (!in.keywords.IsEmpty())
        page += "<meta name=\"KEYWORDS\" content=\"" + in.keywords + "\">\r\n";
    if (!in.description.IsEmpty())
        page += "<meta name=\"DESCRIPTION\" content=\"" + in.description + "\">\r\n";
    for (int i = 0; i < 4; ++i)
        if (in.transition[i] != 0)
            page += kTransitionMeta[i] + GetTransition(in.transition[i], in.transitionDuration[i]) + "\">\r\n";
    page += "<meta name=\"GENERATOR\" content=\"Created by Veltrano\">\r\n";
    if (in.centred) {
        page += "<style type=\"text/css\">\r\ndiv#container\r\n{\r\n   width: " + IntToString(in.pageWidth) + "px;\r\n";
        page += "   position: relative;\r\n   margin-top: 0px;\r\n   margin-left: auto;\r\n   margin-right: auto;\r\n"
                "   text-align: left;\r\n}\r\nbody\r\n{\r\n   text-align: center;\r\n   margin: 0;\r\n}\r\n</style>\r\n";
    }
    if (m_needs.menuBar)
        page += "<script type=\"text/javascript\" src=\"./jscookmenu.js\"></script>\r\n";
    page += head;
    if (!in.betweenHead.IsEmpty())
        page += in.betweenHead + "\r\n";
    page += GetPageScripts(m_needs);
    AppendLinkStylesCSS(page, in.styles);
    if (m_needs.pngFix)
        page += "<style type=\"text/css\">\r\nimg { behavior: url(\"pngfix.htc\"); }\r\n</style>\r\n";
    page += "</head>\r\n";
    page += BodyTag(folder);

    if (!in.soundFile.IsEmpty()) {
        if (folder && !paths::IsWebAddress(in.soundFile))
            CopyInto(in.soundFile, folder, "background sound");
        page += "<bgsound src=\"" + RichHtml::EscapeAddress(paths::PageReference(in.soundFile)) + "\" loop=\"" + IntToString(in.soundLoop)
              + "\">\r\n";
    }
    if (!in.beginBody.IsEmpty())
        page += in.beginBody + "\r\n";
    if (in.centred)
        page += "<div id=\"container\">\r\n";
    AppendObjectsHTML(page);
    if (in.centred)
        page += "</div>\r\n";

    // Each placeholder of the end-of-body text takes the next number.
    const std::string& end = m_strEndOfBody.str();
    const std::string_view placeholder = "$Z_INDEX$";
    size_t from = 0;
    for (size_t at = end.find(placeholder); at != std::string::npos; at = end.find(placeholder, from)) {
        page.Append(std::string_view(end).substr(from, at - from));
        page += IntToString(NextZIndex());
        from = at + placeholder.size();
    }
    page.Append(std::string_view(end).substr(from));
    page += in.endBody;
    page += "</body>\r\n</html>";
    page += in.endPage;
    return page;
}

CString CHTMLGenerator::BodyTag(const char* folder)
{
    const HTMLPageInputs& in = m_inputs;
    CString tag = "<body ";
    if (!in.backgroundImage.IsEmpty()) {
        if (folder)
            CreateDirectoryPath(folder);
        tag += "background=\"" + RichHtml::EscapeAddress(paths::PageReference(in.backgroundImage)) + "\" ";
        if (folder && !paths::IsWebAddress(in.backgroundImage))
            CopyInto(in.backgroundImage, folder, "page background picture");
    }
    tag += "bgcolor=\"" + HexColor(in.backgroundColor) + "\" text=\"" + HexColor(in.textColor) + "\"";
    if (in.linkColor != 0xFF0000)
        tag += " link=\"" + HexColor(in.linkColor) + "\"";
    if (in.visitedLinkColor != 0x800080)
        tag += " vlink=\"" + HexColor(in.visitedLinkColor) + "\"";
    if (in.activeLinkColor != 0x0000FF)
        tag += " alink=\"" + HexColor(in.activeLinkColor) + "\"";

    using R = HTMLPageInputs;
    const COLORREF* sb = in.scrollbar;
    const bool themed = sb[R::Face] != GetSysColor(COLOR_BTNFACE) || sb[R::Arrow] != GetSysColor(COLOR_BTNTEXT)
                     || sb[R::Light3D] != GetSysColor(COLOR_BTNFACE)
                     || sb[R::DarkShadow] != GetSysColor(COLOR_3DDKSHADOW)
                     || sb[R::Highlight] != GetSysColor(COLOR_BTNHIGHLIGHT)
                     || sb[R::Shadow] != GetSysColor(COLOR_BTNSHADOW) || sb[R::Track] != GetSysColor(COLOR_SCROLLBAR);
    if (themed)
        tag += " style=\"scrollbar-face-color:" + HexColor(sb[R::Face]) + ";scrollbar-arrow-color:"
             + HexColor(sb[R::Arrow]) + ";scrollbar-3dlight-color:" + HexColor(sb[R::Light3D])
             + ";scrollbar-darkshadow-color:" + HexColor(sb[R::DarkShadow]) + ";scrollbar-highlight-color:"
             + HexColor(sb[R::Highlight]) + ";scrollbar-shadow-color:" + HexColor(sb[R::Shadow])
             + ";scrollbar-track-color:" + HexColor(sb[R::Track]) + ";\"";
    if (!in.insideBody.IsEmpty())
        tag += " " + in.insideBody;
    tag += ">\r\n";
    return tag;
}

bool CHTMLGenerator::WritePage(const CWebObjectList& objects, const CString& path, BOOL htmlOnly)
{
    const int errorsBefore = m_errors.GetSize();
    m_bPageWritten = false;
    // Written beside the target and renamed at the end, so a failure never
    // leaves half a page; opened first so that nothing else is written when
    // the page cannot be.
    CRegenerableFile file(path);
    if (!file.Open()) {
        AddError(CString::Formatted("Could not write the page %s: ", path.c_str()) + file.ErrorText());
        return false;
    }
    // A bare file name lies in the current folder.
    const CString folder = path.Left(paths::LastSeparator(path) + 1);
    // Every file of the page takes its name from one register, the page's
    // own name first.
    COutputNames::Run outputNames;
    COutputNames::Claim(paths::FileName(path), "page");

    auto extract = [&](const char* name) {
        CString why;
        if (!ExtractSupportFile(name, folder, &why))
            AddError(CString::Formatted("Could not write %s: %s", name, why.c_str()));
    };
    if (m_bPreview)
        extract("nolinks.html");
    if (m_needs.pngFix && !htmlOnly) {
        extract("trans.gif");
        extract("pngfix.htc");
    }

    const CString text = GetPageHTML(objects, folder);
    m_bPageWritten = file.Write(text.c_str(), static_cast<size_t>(text.GetLength())) && file.Commit();
    if (!m_bPageWritten)
        AddError(CString::Formatted("Could not write the page %s: ", path.c_str()) + file.ErrorText());
    return m_errors.GetSize() == errorsBefore;
}
