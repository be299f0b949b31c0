/*
 * Archives the whole document into memory files and shifts them between two lists, the head of the
 * undo list standing for the present content. Undo and Redo both load through RestoreSnapshot, and
 * their list changes hold only if that load succeeds.
 */
#include "model/snapshotundo.h"

#include <exception>
#include <memory>

#include "platform/exceptions.h"

namespace {
constexpr int kArchiveBuffer = 4096;
}

void CSnapshotUndo::DropOldestBeyondLevels()
{
    // Trims before the caller adds its snapshot, so a list of 256 drops to 255 and ends at 256
    // again.
    while (m_undo.GetCount() > m_nUndoLevels)
        m_undo.DeleteAt(m_undo.GetCount() - 1);
}

void CSnapshotUndo::TakeSnapshot()
{
    if (m_nSuspend > 0)
        return;
    auto snapshot = std::make_unique<CMemFile>(static_cast<size_t>(m_nGrowSize));
    {
        // The archive is closed before the file joins the list; if Serialize throws, the
        // unique_ptr frees the file and both lists stay unchanged.
        CArchive ar(snapshot.get(), CArchive::store, kArchiveBuffer);
        Serialize(ar);
        ar.Close();
    }
    DropOldestBeyondLevels();
    m_undo.AddHead(snapshot.release());
    ClearRedo();
    OnSnapshotTaken();
}

bool CSnapshotUndo::RestoreSnapshot(CMemFile& snapshot)
{
    std::unique_ptr<CKeptContents> former = TakeContents();
    try {
        snapshot.SeekToBegin();
        CArchive ar(&snapshot, CArchive::load, kArchiveBuffer);
        Serialize(ar);
        ar.Close();
    } catch (const std::exception& e) {
        // Whatever the snapshot's record holds that this program no longer
        // reads (or the memory it asks for), the page the user has stays whole.
        PutBackContents(std::move(former));
        const auto* framework = dynamic_cast<const CException*>(&e);
        m_strRestoreError = framework ? framework->GetErrorMessage() : CString(e.what());
        // Callers tell a failed read from having nothing to undo by a non-empty error, so a blank
        // message gets a text.
        if (m_strRestoreError.IsEmpty())
            m_strRestoreError = "The step's record cannot be read.";
        return false;
    }
    m_strRestoreError.Empty();
    OnSnapshotRestored(*former);
    return true;
}

void CSnapshotUndo::ClearRedo()
{
    m_redo.DeleteAll();
}

void CSnapshotUndo::ClearUndo()
{
    m_undo.DeleteAll();
}

bool CSnapshotUndo::Undo()
{
    if (!CanUndo())
        return false;
    m_redo.AddHead(m_undo.RemoveHead());
    if (RestoreSnapshot(*m_undo.GetHead()))
        return true;
    // Reverses the move above, so the head again matches the content put back.
    m_undo.AddHead(m_redo.RemoveHead());
    return false;
}

bool CSnapshotUndo::Redo()
{
    if (!CanRedo())
        return false;
    CMemFile* snapshot = m_redo.GetHead();
    if (!RestoreSnapshot(*snapshot))
        return false;
    // Removed only after a successful load, so a failed redo leaves both lists untouched.
    m_redo.RemoveHead();
    DropOldestBeyondLevels();
    m_undo.AddHead(snapshot);
    return true;
}
