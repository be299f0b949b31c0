// Undo and redo as the document takes part in them: the content a restore
// sets aside (and puts back when the snapshot cannot be read), and the names
// of generated files, which a publish gives after the snapshot of the last
// edit was taken and which a restored object takes back.
#include <unordered_map>
#include <utility>

#include "model/veltranodoc.h"

namespace {

// Everything a snapshot's record replaces.
class CDocContents : public CSnapshotUndo::CKeptContents
{
public:
    COwnedList<CWebBase> objects;
    std::vector<std::unique_ptr<COleClientItem>> looseItems;
    CPageSettings settings;
    int versionRead = 0;
};

} // namespace

std::unique_ptr<CSnapshotUndo::CKeptContents> CVeltranoDoc::TakeContents()
{
    auto kept = std::make_unique<CDocContents>();
    kept->objects = std::move(m_objects);
    m_objects = COwnedList<CWebBase>();
    kept->looseItems = std::move(m_looseItems);
    m_looseItems.clear();
    kept->settings = m_settings;
    kept->versionRead = m_nVersionRead;
    return kept;
}

void CVeltranoDoc::PutBackContents(std::unique_ptr<CKeptContents> kept)
{
    auto& contents = static_cast<CDocContents&>(*kept);
    DeleteContents();
    m_objects = std::move(contents.objects);
    m_looseItems = std::move(contents.looseItems);
    m_settings = contents.settings;
    m_nVersionRead = contents.versionRead;
}

void CVeltranoDoc::OnSnapshotRestored(CKeptContents& former)
{
    for (const auto& obj : static_cast<CDocContents&>(former).objects)
        KeepGivenNames(*obj);
    GiveBackNames();
    NotifyChange({DocumentChange::ContentsReplaced});
}

void CVeltranoDoc::OnSnapshotTaken() { NotifyChange({DocumentChange::EditFinished}); }

void CVeltranoDoc::KeepGivenNames(const CWebBase& obj)
{
    CStringArray names;
    obj.GetGeneratedFileNames(names);
    if (!names.IsEmpty())
        m_givenNamesById[obj.GetId()] = GivenNames{obj.GetRuntimeClass(), names};
}

void CVeltranoDoc::GiveBackNames()
{
    if (m_givenNamesById.empty())
        return;
    // Which object of the restored page claims each name: a name goes back
    // only where no other object of this page holds it.
    std::unordered_map<CString, const CWebBase*> claimed;
    for (const auto& obj : m_objects) {
        CStringArray names;
        obj->GetGeneratedFileNames(names);
        for (const CString& name : names)
            claimed.emplace(CString(name).MakeLower(), obj.get());
    }
    for (const auto& obj : m_objects) {
        const auto given = m_givenNamesById.find(obj->GetId());
        if (given == m_givenNamesById.end() || given->second.cls != obj->GetRuntimeClass())
            continue;
        bool free = true;
        for (const CString& name : given->second.names) {
            const auto holder = claimed.find(CString(name).MakeLower());
            free = free && (holder == claimed.end() || holder->second == obj.get());
        }
        if (!free)
            continue;
        obj->AdoptGeneratedFileNames(given->second.names);
        for (const CString& name : given->second.names)
            claimed.emplace(CString(name).MakeLower(), obj.get());
    }
}
