#include "output/htmlgenerator.h"

#include <climits>
#include <utility>

#include "model/utils.h"
#include "model/webbase.h"
#include "output/outputfiles.h"
#include "platform/outputnames.h"
#include "platform/paths.h"
#include "platform/syscolors.h"

IMPLEMENT_SERIAL(CHTMLGenerator, CObject, 0)

namespace {

// Only one page is generated at a time, on the user-interface thread.
int s_zIndex = 0;

// The system colour each scrollbar role starts from, in HTMLPageInputs order.
constexpr int kScrollbarSysColor[HTMLPageInputs::ScrollbarRoles] = {
    COLOR_SCROLLBAR, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE, COLOR_3DDKSHADOW, COLOR_BTNTEXT,
    COLOR_BTNFACE};

// Kind tests by registered class name, so the generator needs no header of
// the kinds; a kind that is not linked in matches nothing.
struct KindClasses
{
    const CRuntimeClass* image = CRuntimeClass::FromName("CWebImage");
    const CRuntimeClass* button = CRuntimeClass::FromName("CWebButton");
    const CRuntimeClass* banner = CRuntimeClass::FromName("CWebBanner");
    const CRuntimeClass* menuBar = CRuntimeClass::FromName("CWebMenuBar");
};

bool IsKind(const CObject& obj, const CRuntimeClass* cls)
{
    return cls != nullptr && obj.IsKindOf(cls);
}

CWebObjectList ToList(const COwnedList<CWebBase>& objects)
{
    CWebObjectList list;
    list.reserve(static_cast<size_t>(objects.GetCount()));
    for (const auto& obj : objects)
        list.push_back(obj.get());
    return list;
}

} // namespace

HTMLPageInputs::HTMLPageInputs()
{
    for (int role = 0; role < ScrollbarRoles; ++role)
        scrollbar[role] = GetSysColor(kScrollbarSysColor[role]);
}

CHTMLGenerator::CHTMLGenerator() = default;
CHTMLGenerator::~CHTMLGenerator() = default;

void CHTMLGenerator::ResetZIndex()
{
    s_zIndex = 0;
}

int CHTMLGenerator::GetZIndex()
{
    return s_zIndex;
}

int CHTMLGenerator::NextZIndex()
{
    return s_zIndex++;
}

CHTMLGenerator::ObjectFacts CHTMLGenerator::Examine(CWebBase& obj) const
{
    static const KindClasses kinds;
    ObjectFacts facts;
    facts.html = obj.GetHTML(FALSE, m_bPreview);
    facts.backColor = obj.GetBackColorCSS();
    facts.backImage = obj.GetBackImage();
    facts.imageLike = IsKind(obj, kinds.image) || IsKind(obj, kinds.button) || IsKind(obj, kinds.banner);
    facts.menuBar = IsKind(obj, kinds.menuBar);
    return facts;
}

void CHTMLGenerator::AddObject(CString html, const CRect& rect, const CString& backColor, const CString& backImage,
                               int horzAlign, int /*vertAlign*/, BOOL imageLike, BOOL wrap, BOOL menuBar,
                               const char* idSuffix)
{
    if (rect.left < 0 || rect.top < 0)
        return;
    m_blocks.AddTail(new CHTMLObject(std::move(html), rect, backColor, backImage, horzAlign, imageLike, wrap, menuBar,
                                     CString(idSuffix)));
}

long long CHTMLGenerator::EstimateBlocksLength() const
{
    long long length = 0;
    for (const auto& block : m_blocks)
        length += block->EstimateBlockLength();
    return length;
}

void CHTMLGenerator::AppendObjectsHTML(CString& out)
{
    // One buffer for all the blocks: a long page is not grown, and copied,
    // step by step.
    const long long room = out.GetLength() + EstimateBlocksLength();
    out.Reserve(room < INT_MAX ? static_cast<int>(room) : INT_MAX);
    // Each block lets its HTML go as it is emitted, so the page's text and
    // the blocks' text are not held twice over.
    for (const auto& block : m_blocks)
        block->EmitBlockText(out, NextZIndex());
    m_blocks.DeleteAll();
}

void CHTMLGenerator::AppendChildrenHTML(CString& out, const CWebObjectList& children, int dx, int dy, BOOL takeAll)
{
    for (CWebBase* obj : children) {
        CRect rect = obj->GetNormalizedRect();
        rect.OffsetRect(dx, dy);
        ObjectFacts facts = Examine(*obj);
        if (obj->GetParentId() == -1 || takeAll)
            AddObject(std::move(facts.html), rect, facts.backColor, facts.backImage, obj->GetHorzAlign(),
                      obj->GetVertAlign(), facts.imageLike, obj->IsDivWrapped(), facts.menuBar, obj->GetName());
    }
    AppendObjectsHTML(out);
}

CString CHTMLGenerator::GetChildrenHTML(const CWebObjectList& children, int dx, int dy, BOOL takeAll)
{
    CString html;
    AppendChildrenHTML(html, children, dx, dy, takeAll);
    return html;
}

CString CHTMLGenerator::GetTransition(int kind, int duration)
{
    if (kind == 1)
        return CString::Formatted("blendTrans(Duration=%d)", duration);
    // In 64 bits: the kind is read from the page's file as it stands.
    return CString::Formatted("revealTrans(Duration=%d,Transition=%lld)", duration, static_cast<long long>(kind) - 2);
}

void CHTMLGenerator::CopyInto(const CString& file, const char* folder, const char* what)
{
    // Only a bare name of the file reaches the disk, under the name the
    // register gives its copy.
    CString why;
    if (!CopyIntoOutputFolder(file, folder, &why))
        AddError(CString::Formatted("Could not copy the %s %s: %s", what, file.c_str(), why.c_str()));
}

CString CHTMLGenerator::GetPageHTML(const COwnedList<CWebBase>& objects, const char* folder)
{
    return GetPageHTML(ToList(objects), folder);
}

bool CHTMLGenerator::WritePage(const COwnedList<CWebBase>& objects, const CString& path, BOOL htmlOnly)
{
    return WritePage(ToList(objects), path, htmlOnly);
}
