// The document's project record: the same bytes in project files, templates
// and undo snapshots. Stored always in the newest layout; loaded with every
// version gate from 650 on.
#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include "model/veltranodoc.h"

namespace {

// Thresholds at which field groups were added to the record.
constexpr int kVersionPageText = 660;     // end of body ... active link colour
constexpr int kVersionStyles = 700;       // centring, character set, link styles
constexpr int kVersionTransitions = 710;
constexpr int kVersionOleItems = 760;

// Smallest object in a list: a class tag of 2 bytes (the record follows).
constexpr uint64_t kMinObjectBytes = 2;

// Restores the current version when loading ends, however it ends; readers
// of object records test the version while the file's records are read.
class FileVersionScope
{
public:
    explicit FileVersionScope(int& version) : m_version(version) {}
    ~FileVersionScope() { m_version = kCurrentFileVersion; }

private:
    int& m_version;
};

void ReadColor(CArchive& ar, COLORREF& c) { ar >> c; }

void ReadInt(CArchive& ar, int& v)
{
    DWORD d = 0;
    ar >> d;
    v = static_cast<int>(d);
}

} // namespace

void CVeltranoDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        SerializeStore(ar);
    else
        SerializeLoad(ar);
}

void CVeltranoDoc::SerializeStore(CArchive& ar)
{
    const CPageSettings& s = m_settings;
    ar.m_pDocument = this;
    ar.WriteClass(RUNTIME_CLASS(CVeltranoDoc));
    ar << CString(kMarker) << static_cast<DWORD>(kCurrentFileVersion);
    ar << s.m_strTitle << s.m_crBackground << s.m_crText << s.m_crLink << s.m_crVisitedLink;
    ar << s.m_strBackgroundImage;
    ar << s.m_nPageWidth << s.m_nPageHeight;
    ar << s.m_strDefaultFont << static_cast<DWORD>(s.m_nDefaultFontSize);
    ar << s.m_strBetweenHead << s.m_strInsideBody << s.m_strBeginBody;
    ar << s.m_strAuthor << s.m_strReserved << s.m_strDescription << s.m_strKeywords;
    SerializeObjects(ar);
    for (COLORREF c : s.m_crScrollbar)
        ar << c;
    ar << s.m_strEndBody << s.m_strStartPage << s.m_strEndPage << s.m_strPageExtension;
    ar << s.m_strBackgroundSound << static_cast<DWORD>(s.m_nSoundLoop) << s.m_crActiveLink;
    ar << static_cast<DWORD>(s.m_bCenter) << s.m_strCharset;
    SerializeHyperLinkStyles(ar, m_settings.m_styles);
    for (int i = 0; i < 4; ++i)
        ar << static_cast<DWORD>(s.m_nTransition[i]) << static_cast<DWORD>(s.m_nTransitionDuration[i]);
    SerializeOleItems(ar);
}

void CVeltranoDoc::SerializeLoad(CArchive& ar)
{
    UINT schema = 0;
    const CRuntimeClass* cls = ar.ReadClass(nullptr, &schema);
    if (cls != RUNTIME_CLASS(CVeltranoDoc) || schema != 0)
        AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    ar.m_pDocument = this;

    CPageSettings& s = m_settings;
    CString first;
    ar >> first;
    int version = kUnmarkedVersion;
    if (first == kMarker) {
        ReadInt(ar, version);
        ar >> s.m_strTitle;
    } else {
        s.m_strTitle = first;
    }
    FileVersionScope scope(m_nFileVersion);
    m_nFileVersion = version;
    m_nVersionRead = version;

    ReadColor(ar, s.m_crBackground);
    ReadColor(ar, s.m_crText);
    ReadColor(ar, s.m_crLink);
    ReadColor(ar, s.m_crVisitedLink);
    ar >> s.m_strBackgroundImage;
    ar >> s.m_nPageWidth >> s.m_nPageHeight;
    ar >> s.m_strDefaultFont;
    ReadInt(ar, s.m_nDefaultFontSize);
    ar >> s.m_strBetweenHead >> s.m_strInsideBody >> s.m_strBeginBody;
    ar >> s.m_strAuthor >> s.m_strReserved >> s.m_strDescription >> s.m_strKeywords;
    SerializeObjects(ar);
    for (COLORREF& c : s.m_crScrollbar)
        ReadColor(ar, c);
    if (version >= kVersionPageText) {
        ar >> s.m_strEndBody >> s.m_strStartPage >> s.m_strEndPage >> s.m_strPageExtension;
        ar >> s.m_strBackgroundSound;
        ReadInt(ar, s.m_nSoundLoop);
        ReadColor(ar, s.m_crActiveLink);
    }
    if (version >= kVersionStyles) {
        ReadInt(ar, s.m_bCenter);
        ar >> s.m_strCharset;
        SerializeHyperLinkStyles(ar, s.m_styles);
    }
    if (version >= kVersionTransitions) {
        for (int i = 0; i < 4; ++i) {
            ReadInt(ar, s.m_nTransition[i]);
            ReadInt(ar, s.m_nTransitionDuration[i]);
        }
    }
    if (version >= kVersionOleItems)
        SerializeOleItems(ar);
}

void CVeltranoDoc::SerializeObjects(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_objects.GetCount()));
        for (const auto& obj : m_objects)
            ar.WriteObject(obj.get());
        return;
    }
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, kMinObjectBytes);
    for (DWORD i = 0; i < count; ++i) {
        // Only page-object classes can be created from a page's list.
        CObject* obj = ar.ReadObject(RUNTIME_CLASS(CWebBase));
        if (obj == nullptr)
            continue;
        auto* object = static_cast<CWebBase*>(obj);
        object->SetRectDirect(WithinPageRange(object->GetRect()));
        m_objects.AddTail(object);
    }
    RepairContainers();
}

// A damaged or crafted file can list a form inside a form (up to a loop that
// every walk over children would follow for ever), one object in two
// containers, or a child that names another container or none. The program
// itself keeps three rules, and a page read from a file is brought back to
// them: forms and layers are never children; an object a container lists
// names that container as its own; an object that names a container is
// listed by it, else it stands on the page by itself. Ids that name no
// object stay listed (every walk skips them), and a container id that names
// no container is kept as read: nothing walks from it to children.
void CVeltranoDoc::RepairContainers()
{
    std::unordered_map<int, CWebBase*> byId;
    for (const auto& obj : m_objects)
        byId.emplace(obj->GetId(), obj.get()); // the first of equal ids, as FindObjectById
    auto find = [&](int id) -> CWebBase* {
        const auto at = byId.find(id);
        return at == byId.end() ? nullptr : at->second;
    };
    for (const auto& obj : m_objects) {
        const std::vector<int>* ids = obj->GetContainedIds();
        if (!ids)
            continue;
        std::vector<int> foreign;
        for (int id : *ids) {
            const CWebBase* child = find(id);
            if (child && (child->GetContainedIds() || child->GetParentId() != obj->GetId() || child == obj.get()))
                foreign.push_back(id);
        }
        for (int id : foreign)
            obj->RemoveChild(id);
    }
    for (const auto& obj : m_objects) {
        if (obj->GetParentId() == -1)
            continue;
        const CWebBase* parent = find(obj->GetParentId());
        const std::vector<int>* ids = parent ? parent->GetContainedIds() : nullptr;
        if (obj->GetContainedIds() || (ids && std::find(ids->begin(), ids->end(), obj->GetId()) == ids->end()))
            obj->SetParentId(-1);
    }
}

std::vector<COleClientItem*> CVeltranoDoc::DataItems() const
{
    std::vector<COleClientItem*> items;
    for (const auto& obj : m_objects) {
        COleClientItem* item = obj->GetClientItem();
        if (item && !item->IsBlank())
            items.push_back(item);
    }
    for (const auto& item : m_looseItems)
        if (!item->IsBlank())
            items.push_back(item.get());
    return items;
}

DWORD CVeltranoDoc::GetOleItemCount() const { return static_cast<DWORD>(DataItems().size()); }

void CVeltranoDoc::SerializeOleItems(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The items of page objects were written with their objects: the
        // archive writes each here as a reference to that first writing,
        // numbered for this file, so the list stays true however the
        // objects were added, deleted or reordered since the page was read.
        const std::vector<COleClientItem*> items = DataItems();
        ar << static_cast<DWORD>(items.size());
        for (COleClientItem* item : items)
            ar.WriteObject(item);
        return;
    }
    DWORD count = 0;
    ar >> count;
    m_looseItems.clear();
    // A reference takes two bytes at least.
    ar.CheckCount(count, 2);
    std::set<const CObject*> known;
    for (const auto& obj : m_objects)
        if (COleClientItem* item = obj->GetClientItem())
            known.insert(item);
    // The list refers back to items the objects read; only here are
    // references allowed, and only to items.
    ar.SetAllowObjectBackReferences(true);
    for (DWORD i = 0; i < count; ++i) {
        CObject* obj = ar.ReadObject(RUNTIME_CLASS(COleClientItem));
        if (obj == nullptr || !known.insert(obj).second)
            continue;
        // An item no object holds is kept so that it saves back.
        m_looseItems.emplace_back(static_cast<COleClientItem*>(obj));
    }
    ar.SetAllowObjectBackReferences(false);
}
