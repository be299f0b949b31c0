// Opening and saving project files: the record in the compound file's
// "Contents" stream, every other stream and storage kept and written back.
#include <QFileInfo>
#include <QString>

#include "model/veltranodoc.h"
#include "platform/compoundfile.h"
#include "platform/cp1252.h"
#include "platform/file.h"
#include "platform/paintscope.h"
#include "platform/paths.h"

namespace {

constexpr size_t kSnapshotGrow = 0x8000;

QString ItemStorageName(DWORD number) { return QStringLiteral("Embedding %1").arg(number); }

// Points the document at the compound file its items' storages are read
// from or written to, for the duration of a scope, however it ends.
class ItemStorageScope
{
public:
    ItemStorageScope(compoundfile::Document*& slot, bool& writing, compoundfile::Document* file, bool write)
        : m_slot(slot), m_writing(writing)
    {
        m_slot = file;
        m_writing = write;
    }
    ~ItemStorageScope()
    {
        m_slot = nullptr;
        m_writing = false;
    }

private:
    compoundfile::Document*& m_slot;
    bool& m_writing;
};

} // namespace

DWORD CVeltranoDoc::StoreItemStorage(const compoundfile::Entry& storage)
{
    auto taken = [this](const QString& name) {
        for (const compoundfile::Entry& e : m_pItemStorage->others)
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    DWORD number = 1;
    while (taken(ItemStorageName(number)))
        ++number;
    compoundfile::Entry copy = storage;
    copy.name = ItemStorageName(number);
    copy.isStorage = true;
    m_pItemStorage->others.push_back(std::move(copy));
    return number;
}

bool CVeltranoDoc::TakeItemStorage(DWORD number, compoundfile::Entry& storage)
{
    if (!m_pItemStorage || m_bWritingItemStorages)
        return false;
    auto& others = m_pItemStorage->others;
    const QString name = ItemStorageName(number);
    for (auto it = others.begin(); it != others.end(); ++it) {
        if (it->isStorage && it->name.compare(name, Qt::CaseInsensitive) == 0) {
            storage = std::move(*it);
            others.erase(it);
            return true;
        }
    }
    return false;
}

void CVeltranoDoc::SetPathName(const CString& path)
{
    m_strPathName = path;
    SetTitle(paths::FileName(path));
}

bool CVeltranoDoc::OnNewDocument()
{
    DeleteContents();
    m_givenNamesById.clear();
    m_storage.reset();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return true;
}

std::vector<uint8_t> CVeltranoDoc::SaveToBytes()
{
    CMemFile file(kSnapshotGrow);
    CArchive ar(&file, CArchive::store);
    Serialize(ar);
    ar.Close();
    return file.Detach();
}

void CVeltranoDoc::RunProperties(CWebBase* obj)
{
    if (obj)
        RunSheet([obj] { obj->Properties(); });
}

void CVeltranoDoc::RunSheet(const std::function<void()>& open)
{
    const std::vector<uint8_t> before = SaveToBytes();
    const BOOL wasModified = m_bModified;
    const CMemFile* current = m_undo.GetHead();
    // Redo is set aside: a sheet that records a change clears it as any
    // edit does; one that records none, or changes nothing, gets it back.
    COwnedList<CMemFile> redo = std::move(m_redo);
    m_redo = COwnedList<CMemFile>();
    {
        // A sheet and its OK hold up the window: a picture given by web
        // address is fetched in the background, and the views repaint when
        // it arrives.
        const CNoWaitScope noWait;
        open();
    }
    const bool changed = SaveToBytes() != before;
    if (!changed) {
        SetModifiedFlag(wasModified);
        // The snapshots the sheet took show the state that was current.
        while (m_undo.GetHead() != current && m_undo.GetCount() > 1)
            m_undo.DeleteAt(0);
    }
    if (m_undo.GetHead() == current)
        m_redo = std::move(redo);
    // A sheet whose OK changed the page without taking a step of its own is
    // still a finished edit for the views.
    if (changed && m_undo.GetHead() == current)
        NotifyChange({DocumentChange::EditFinished});
}

bool CVeltranoDoc::ReadContents(const std::vector<uint8_t>& bytes, const CString& name)
{
    const CPageSettings previous = m_settings;
    DeleteContents();
    // Another page's objects: the names its objects were given are not theirs.
    m_givenNamesById.clear();
    try {
        CMemFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load);
        ar.m_strFileName = name;
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        // A page that fails to load does not open: nothing half-read stays.
        DeleteContents();
        m_settings = previous;
        m_strLastError = e.GetErrorMessage();
        return false;
    }
    m_strLastError.Empty();
    return true;
}

bool CVeltranoDoc::LoadFromBytes(const std::vector<uint8_t>& bytes)
{
    if (!ReadContents(bytes, CString()))
        return false;
    NotifyChange({DocumentChange::ContentsReplaced});
    return true;
}

bool CVeltranoDoc::OnOpenDocument(const CString& path)
{
    m_strOpenNote.Empty();
    auto storage = std::make_unique<compoundfile::Document>();
    QString error;
    const QString diskPath = paths::ToDiskPath(path);
    m_openFailure = OpenFailure::None;
    // A compound file that cannot be read is damaged; a file of another
    // kind, or a compound file without a page in it, is not a page.
    bool compound = true;
    switch (compoundfile::Read(diskPath, *storage, &error)) {
    case compoundfile::ReadResult::Error:
        m_strLastError = fromQString(error);
        m_openFailure = QFileInfo(diskPath).isReadable() ? OpenFailure::Damaged : OpenFailure::Unreadable;
        return false;
    case compoundfile::ReadResult::NotCompound: {
        // A plain archive is taken whole as the page's contents.
        compound = false;
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(path, bytes, &m_strLastError)) {
            m_openFailure = OpenFailure::Unreadable;
            return false;
        }
        storage = std::make_unique<compoundfile::Document>();
        storage->hasContents = true;
        storage->contents = std::move(bytes);
        break;
    }
    case compoundfile::ReadResult::Ok:
        if (!storage->hasContents) {
            m_strLastError = CString::Formatted("\"%s\" holds no page.", path.c_str());
            m_openFailure = OpenFailure::NotAPage;
            return false;
        }
        break;
    }
    bool read = false;
    {
        // Items take their storages out of the file's kept entries.
        ItemStorageScope scope(m_pItemStorage, m_bWritingItemStorages, storage.get(), false);
        read = ReadContents(storage->contents, path);
    }
    if (!read) {
        m_openFailure = compound ? OpenFailure::Damaged : OpenFailure::NotAPage;
        return false;
    }
    storage->contents.clear();
    storage->hasContents = false;
    if (!storage->renamed.empty()) {
        QString note = QStringLiteral("Parts of this file had names that cannot be saved; they were renamed:");
        for (const QString& line : storage->renamed)
            note += QStringLiteral("\n") + line;
        m_strOpenNote = fromQString(note);
        storage->renamed.clear();
    }
    m_storage = std::move(storage);
    SetPathName(path);
    SetModifiedFlag(FALSE);
    NotifyChange({DocumentChange::ContentsReplaced});
    return true;
}

bool CVeltranoDoc::SaveToFile(const CString& path)
{
    compoundfile::Document out;
    if (m_storage) {
        out.others = m_storage->others;
        std::copy(std::begin(m_storage->rootClassId), std::end(m_storage->rootClassId), out.rootClassId);
    }
    try {
        ItemStorageScope scope(m_pItemStorage, m_bWritingItemStorages, &out, true);
        out.contents = SaveToBytes();
    } catch (const CException& e) {
        m_strLastError = e.GetErrorMessage();
        return false;
    }
    out.hasContents = true;
    QString error;
    // Written beside the target and renamed, so the previous file survives.
    if (!compoundfile::Write(paths::ToDiskPath(path), out, &error)) {
        m_strLastError = fromQString(error);
        return false;
    }
    m_strLastError.Empty();
    return true;
}

bool CVeltranoDoc::OnSaveDocument(const CString& path)
{
    NotifyChange({DocumentChange::AboutToSave});
    m_imageFailures.clear();
    GatherImages(&m_imageFailures);
    if (!SaveToFile(path))
        return false;
    if (path != m_strPathName)
        SetPathName(path);
    SetModifiedFlag(FALSE);
    return true;
}

void CVeltranoDoc::OnCloseDocument()
{
    NotifyChange({DocumentChange::Closing});
}
