#include "model/veltranodoc.h"

#include <QPainter>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/compoundfile.h"
#include "platform/outputnames.h"
#include "platform/paintscope.h"
#include "platform/profile.h"
#include "platform/syscolors.h"
#include "platform/webfaces.h"

IMPLEMENT_SERIAL(CVeltranoDoc, CObject, 0)

namespace {

// Kind tests by registered class name, so that the document needs no header
// of the kinds it asks about; a kind that is not linked in matches nothing.
const CRuntimeClass* KindClass(const char* name)
{
    return CRuntimeClass::FromName(name);
}

bool IsKind(const CObject* obj, const CRuntimeClass* cls)
{
    return cls != nullptr && obj != nullptr && obj->IsKindOf(cls);
}

constexpr int kCounterWrap = 100000;

} // namespace

CPageSettings::CPageSettings()
    : m_crScrollbar{GetSysColor(COLOR_SCROLLBAR), GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT),
                    GetSysColor(COLOR_BTNFACE),   GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNTEXT),
                    GetSysColor(COLOR_BTNFACE)}
{
}

bool operator==(const CPageSettings& a, const CPageSettings& b)
{
    return a.m_strTitle == b.m_strTitle && a.m_crBackground == b.m_crBackground && a.m_crText == b.m_crText
        && a.m_crLink == b.m_crLink && a.m_crVisitedLink == b.m_crVisitedLink && a.m_crActiveLink == b.m_crActiveLink
        && a.m_strBackgroundImage == b.m_strBackgroundImage && a.m_nPageWidth == b.m_nPageWidth
        && a.m_nPageHeight == b.m_nPageHeight && a.m_strDefaultFont == b.m_strDefaultFont
        && a.m_nDefaultFontSize == b.m_nDefaultFontSize && a.m_strBetweenHead == b.m_strBetweenHead
        && a.m_strInsideBody == b.m_strInsideBody && a.m_strBeginBody == b.m_strBeginBody
        && a.m_strAuthor == b.m_strAuthor && a.m_strReserved == b.m_strReserved
        && a.m_strDescription == b.m_strDescription && a.m_strKeywords == b.m_strKeywords
        && std::equal(a.m_crScrollbar, a.m_crScrollbar + 7, b.m_crScrollbar) && a.m_strEndBody == b.m_strEndBody
        && a.m_strStartPage == b.m_strStartPage && a.m_strEndPage == b.m_strEndPage
        && a.m_strPageExtension == b.m_strPageExtension && a.m_strBackgroundSound == b.m_strBackgroundSound
        && a.m_nSoundLoop == b.m_nSoundLoop && a.m_bCenter == b.m_bCenter && a.m_strCharset == b.m_strCharset
        && a.m_styles == b.m_styles && std::equal(a.m_nTransition, a.m_nTransition + 4, b.m_nTransition)
        && std::equal(a.m_nTransitionDuration, a.m_nTransitionDuration + 4, b.m_nTransitionDuration);
}

CVeltranoDoc::CVeltranoDoc()
{
    // Pages name web faces whether or not this machine has them; their
    // stand-ins are in place before anything of a page is drawn.
    InstallWebFaceStandIns();
}

CVeltranoDoc::~CVeltranoDoc()
{
    if (m_runClaimedNames)
        CFileNameRun::Forget(*this);
    // Objects go first, while the document they point at is still whole.
    m_objects.DeleteAll();
}

void CVeltranoDoc::DeleteContents()
{
    m_objects.DeleteAll();
    m_looseItems.clear();
}

void CVeltranoDoc::SetSettings(const CPageSettings& settings)
{
    m_settings = settings;
    SetModifiedFlag();
    NotifyChange({DocumentChange::SettingsChanged});
}

void CVeltranoDoc::SetPageSize(CSize size)
{
    m_settings.m_nPageWidth = size.cx;
    m_settings.m_nPageHeight = size.cy;
}

// ---------------------------------------------------------------- object list

int CVeltranoDoc::AddObject(CWebBase* obj)
{
    m_objects.AddTail(obj);
    Attach(obj, GetFreeObjectId(), MakeUniqueName(obj->GetTypeName()));
    return obj->GetId();
}

void CVeltranoDoc::AddObjects(const std::vector<CWebBase*>& objects)
{
    // What AddObject finds for each object in turn: the smallest id no
    // object in the list holds (the new one's own id included, since it is
    // already in the list then) and the first free name of its kind.
    std::vector<bool> usedIds(static_cast<size_t>(m_objects.GetCount()) + objects.size() + 2, false);
    std::unordered_set<CString> names;
    for (const auto& obj : m_objects) {
        if (obj->GetId() >= 0 && static_cast<size_t>(obj->GetId()) < usedIds.size())
            usedIds[static_cast<size_t>(obj->GetId())] = true;
        names.insert(obj->GetName());
    }
    size_t freeId = 0;
    std::unordered_map<CString, int> nextNumber;
    for (CWebBase* obj : objects) {
        while (usedIds[freeId])
            ++freeId;
        size_t id = freeId;
        if (obj->GetId() >= 0 && static_cast<size_t>(obj->GetId()) == id)
            for (++id; usedIds[id]; ++id) {}
        usedIds[id] = true;

        const CString prefix = obj->GetTypeName();
        int& n = nextNumber.try_emplace(prefix, 1).first->second;
        while (names.count(CString::Formatted("%s%d", prefix.c_str(), n)))
            ++n;
        int number = n;
        while (names.count(CString::Formatted("%s%d", prefix.c_str(), number)) ||
               CString::Formatted("%s%d", prefix.c_str(), number) == obj->GetName())
            ++number;
        const CString name = CString::Formatted("%s%d", prefix.c_str(), number);
        names.insert(name);

        m_objects.AddTail(obj);
        Attach(obj, static_cast<int>(id), name);
    }
}

void CVeltranoDoc::Attach(CWebBase* obj, int id, const CString& name)
{
    SetModifiedFlag();
    obj->SetDocument(this);
    if (obj->GetInheritBackColor())
        obj->SetBackColor(GetPageBackColor());
    obj->SetId(id);
    obj->SetName(name);
    obj->ResetGeneratedFile();
    if (IsKind(obj, KindClass("CWebLayer")))
        m_bLayersChanged = TRUE;
    NotifyChange({DocumentChange::ObjectAdded, nullptr, 0, obj});
}

bool CVeltranoDoc::RemoveObject(CWebBase* obj)
{
    const int at = m_objects.Find(obj);
    if (at >= 0) {
        m_objects.Detach(at);
        // Undo may bring it back from a snapshot taken before it was given names.
        KeepGivenNames(*obj);
    }
    SetModifiedFlag();
    NotifyChange({DocumentChange::ObjectRemoved, nullptr, 0, obj});
    if (IsKind(obj, KindClass("CWebLayer")))
        m_bLayersChanged = TRUE;
    return at >= 0;
}

void CVeltranoDoc::MoveObjectTo(CWebBase* obj, int index)
{
    const int at = m_objects.Find(obj);
    if (at < 0)
        return;
    m_objects.Move(at, std::clamp(index, 0, m_objects.GetCount() - 1));
    SetModifiedFlag();
}

CWebBase* CVeltranoDoc::ObjectAt(CPoint point) const
{
    const CRect probe(point.x, point.y, point.x + 1, point.y + 1);
    const CRuntimeClass* formClass = KindClass("CWebForm");
    const int count = m_objects.GetCount();

    CWebBase* topForm = nullptr;
    for (int i = count - 1; i >= 0 && formClass; --i) {
        if (m_objects.GetAt(i)->IsKindOf(formClass)) {
            topForm = m_objects.GetAt(i);
            break;
        }
    }
    // Inside the topmost form its children win, even under other objects.
    if (topForm) {
        for (int i = count - 1; i >= 0; --i) {
            CWebBase* obj = m_objects.GetAt(i);
            if (obj->IsKindOf(formClass) || !obj->Intersects(probe) || obj->GetParentId() == -1)
                continue;
            if (FindObjectById(obj->GetParentId()) == topForm)
                return obj;
        }
    }
    for (int i = count - 1; i >= 0; --i) {
        if (m_objects.GetAt(i)->Intersects(probe))
            return m_objects.GetAt(i);
    }
    return nullptr;
}

CWebBase* CVeltranoDoc::FindObjectById(int id) const
{
    for (const auto& obj : m_objects)
        if (obj->GetId() == id)
            return obj.get();
    return nullptr;
}

namespace {

// Smallest integer >= 0 not among the values; values past the count cannot
// be the answer, so a flag per possible answer is enough.
template <typename Get>
int SmallestFree(const COwnedList<CWebBase>& objects, Get get)
{
    std::vector<bool> used(static_cast<size_t>(objects.GetCount()) + 1, false);
    for (const auto& obj : objects) {
        const int v = get(*obj);
        if (v >= 0 && static_cast<size_t>(v) < used.size())
            used[static_cast<size_t>(v)] = true;
    }
    return static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
}

} // namespace

int CVeltranoDoc::GetFreeObjectId() const
{
    return SmallestFree(m_objects, [](const CWebBase& o) { return o.GetId(); });
}

int CVeltranoDoc::GetFreeGroupId() const
{
    return SmallestFree(m_objects, [](const CWebBase& o) { return o.GetGroupId(); });
}

CString CVeltranoDoc::MakeUniqueName(const CString& prefix) const
{
    std::unordered_set<CString> names;
    for (const auto& obj : m_objects)
        names.insert(obj->GetName());
    for (int n = 1;; ++n) {
        CString candidate = CString::Formatted("%s%d", prefix.c_str(), n);
        if (!names.count(candidate))
            return candidate;
    }
}

CString CVeltranoDoc::MakeUniqueBookmarkName() const
{
    const CRuntimeClass* bookmarkClass = KindClass("CWebBookmark");
    std::unordered_set<CString> anchors;
    for (const auto& obj : m_objects)
        if (IsKind(obj.get(), bookmarkClass))
            anchors.insert(CString(obj->GetAnchorName()).MakeLower());
    for (int n = 1;; ++n) {
        CString candidate = CString::Formatted("bookmark%d", n);
        if (!anchors.count(CString(candidate).MakeLower()))
            return candidate;
    }
}

// ------------------------------------------------------- generated file names

namespace {

struct FileNameRunState
{
    int depth = 0;
    bool counterRead = false;
    bool counterTaken = false;    // a name was given: the counter is written at the end
    int counter = 0;
    std::vector<CVeltranoDoc*> docs;   // documents holding a claimed set for this run
};

thread_local FileNameRunState tNameRun;

} // namespace

CFileNameRun::CFileNameRun() { ++tNameRun.depth; }

CFileNameRun::~CFileNameRun()
{
    if (--tNameRun.depth > 0)
        return;
    // A failed write is not an error here: each page's own list still keeps
    // its names apart.
    if (tNameRun.counterTaken)
        CounterProfile().WriteProfileString("Settings", "UniqueFileId", CString::Formatted("%d", tNameRun.counter));
    for (CVeltranoDoc* doc : tNameRun.docs)
        doc->m_runClaimedNames.reset();
    tNameRun = FileNameRunState();
}

int& CFileNameRun::Counter()
{
    if (!tNameRun.counterRead) {
        int counter = CounterProfile().GetProfileInt("Settings", "UniqueFileId", 1000);
        if (counter >= kCounterWrap || counter < 0)
            counter = 0;
        tNameRun.counter = counter;
        tNameRun.counterRead = true;
    }
    tNameRun.counterTaken = true;
    return tNameRun.counter;
}

std::unordered_set<CString>& CFileNameRun::ClaimedNames(CVeltranoDoc& doc)
{
    if (doc.m_runClaimedNames)
        return *doc.m_runClaimedNames;
    // Names the objects claim and names this page was already given: the
    // latter keep the page's names apart when the counter file cannot be
    // written and so reads back the same value at every run.
    auto claimed = std::make_unique<std::unordered_set<CString>>(doc.m_issuedFileNames.begin(),
                                                                 doc.m_issuedFileNames.end());
    for (const auto& obj : doc.m_objects) {
        CStringArray names;
        obj->GetGeneratedFileNames(names);
        for (const CString& name : names)
            claimed->insert(CString(name).MakeLower());
    }
    doc.m_runClaimedNames = std::move(claimed);
    tNameRun.docs.push_back(&doc);
    return *doc.m_runClaimedNames;
}

void CFileNameRun::Forget(CVeltranoDoc& doc)
{
    auto& docs = tNameRun.docs;
    docs.erase(std::remove(docs.begin(), docs.end(), &doc), docs.end());
}

CString CVeltranoDoc::MakeUniqueFileName(const CString& extension)
{
    // A name asked for outside a generate is a run of its own.
    CFileNameRun run;
    std::unordered_set<CString>& claimed = CFileNameRun::ClaimedNames(*this);
    int& counter = CFileNameRun::Counter();
    CString candidate;
    for (int tries = 0; tries <= kCounterWrap; ++tries) {
        if (++counter > kCounterWrap)
            counter = 1;
        candidate = CString::Formatted("wz%05d.%s", counter, extension.c_str());
        // Nor a name another file of the generate already holds.
        if (!claimed.count(CString(candidate).MakeLower()) && !COutputNames::IsTaken(candidate))
            break;
    }
    const CString lower = CString(candidate).MakeLower();
    claimed.insert(lower);
    m_issuedFileNames.insert(lower);
    return candidate;
}

void CVeltranoDoc::ResetGeneratedFiles()
{
    for (const auto& obj : m_objects)
        obj->ResetGeneratedFile();
}

void CVeltranoDoc::DrawObjects(QPainter* painter, CPageViewInterface* view, const DrawOptions& options)
{
    // A picture that must come from the network does not hold up the view;
    // printing waits for it.
    std::optional<CPaintScope> painting;
    if (!options.printing)
        painting.emplace();
    const bool handles = options.activeView && !options.printing;
    auto selected = [&](const CWebBase* obj) { return options.isSelected && options.isSelected(obj); };
    for (const auto& ptr : m_objects) {
        CWebBase* obj = ptr.get();
        obj->SetView(view);
        if (!obj->IsVisible())
            continue;
        // Children are drawn by their container.
        if (obj->GetParentId() == -1) {
            obj->Draw(painter);
            obj->DrawMarkerIcon(painter);
        }
        if (options.outlines && !options.printing)
            obj->DrawOutline(painter);
        if (handles && obj->GetGroupId() == -1 && selected(obj))
            obj->DrawHandles(painter, 1);
    }
    if (!handles)
        return;
    // A selection holding grouped objects shows one frame of handles around
    // the whole selection.
    for (const auto& ptr : m_objects) {
        if (ptr->GetGroupId() == -1 || !selected(ptr.get()))
            continue;
        CRect all = ptr->GetRect();
        for (const auto& other : m_objects) {
            if (other.get() == ptr.get() || !selected(other.get()))
                continue;
            const CRect& r = other->GetRect();
            all.SetRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                        std::max(all.bottom, r.bottom));
        }
        CWebBase frame(all);
        frame.DrawHandles(painter, 1);
    }
}

// ---------------------------------------------------------------- generator questions

DWORD CVeltranoDoc::CombinedPageNeeds() const
{
    DWORD needs = 0;
    for (const auto& obj : m_objects)
        needs |= obj->GetPageNeeds();
    return needs;
}

BOOL CVeltranoDoc::HasMenuBar() const { return (CombinedPageNeeds() & NeedMenuBar) ? TRUE : FALSE; }
BOOL CVeltranoDoc::HasSwapImageNavigationBar() const { return (CombinedPageNeeds() & NeedSwapImageNavBar) ? TRUE : FALSE; }
BOOL CVeltranoDoc::HasNavigationBarSound() const { return (CombinedPageNeeds() & NeedNavBarSound) ? TRUE : FALSE; }
BOOL CVeltranoDoc::HasGoMenu() const { return (CombinedPageNeeds() & NeedGoMenu) ? TRUE : FALSE; }

BOOL CVeltranoDoc::UsesPng() const
{
    for (const auto& obj : m_objects)
        if (obj->UsesPng())
            return TRUE;
    return FALSE;
}

BOOL CVeltranoDoc::HasEventAction(int action) const
{
    for (const auto& obj : m_objects)
        if (obj->HasEventAction(action))
            return TRUE;
    return FALSE;
}

// ---------------------------------------------------------------- views

void CVeltranoDoc::AddView(CPageViewInterface* view)
{
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CVeltranoDoc::RemoveView(CPageViewInterface* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    for (const auto& obj : m_objects)
        if (obj->GetView() == view)
            obj->SetView(nullptr);
}

int CVeltranoDoc::AddChangeListener(ChangeListener listener)
{
    const int token = m_nNextListener++;
    m_listeners.emplace_back(token, std::move(listener));
    return token;
}

void CVeltranoDoc::RemoveChangeListener(int token)
{
    std::erase_if(m_listeners, [token](const auto& entry) { return entry.first == token; });
}

void CVeltranoDoc::NotifyChange(const DocumentChange& change)
{
    // A copy, so a listener may unsubscribe while it is being called.
    const auto listeners = m_listeners;
    for (const auto& entry : listeners)
        entry.second(change);
}

void CVeltranoDoc::SetModifiedFlag(BOOL modified)
{
    const BOOL flag = modified ? TRUE : FALSE;
    if (flag == m_bModified)
        return;
    m_bModified = flag;
    NotifyChange({DocumentChange::ModifiedChanged});
}

void CVeltranoDoc::RecordEdit()
{
    SetModifiedFlag();
    TakeSnapshot();
}

void CVeltranoDoc::UpdateAllViews(CPageViewInterface* sender, long hint, CObject* hintObject)
{
    NotifyChange({DocumentChange::Updated, sender, hint, hintObject});
}

void CVeltranoDoc::SetTitle(const CString& title)
{
    m_strTitle = title;
    NotifyChange({DocumentChange::TitleChanged});
}
