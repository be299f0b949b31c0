#include "model/snapshotundo.h"

#include <memory>

namespace {
constexpr int kArchiveBuffer = 4096;
}

void CSnapshotUndo::DropOldestBeyondLevels()
{
    while (m_undo.GetCount() > m_nUndoLevels)
        m_undo.DeleteAt(m_undo.GetCount() - 1);
}

void CSnapshotUndo::TakeSnapshot()
{
    if (m_nSuspend > 0)
        return;
    auto snapshot = std::make_unique<CMemFile>(static_cast<size_t>(m_nGrowSize));
    {
        CArchive ar(snapshot.get(), CArchive::store, kArchiveBuffer);
        Serialize(ar);
        ar.Close();
    }
    DropOldestBeyondLevels();
    m_undo.AddHead(snapshot.release());
    ClearRedo();
}

void CSnapshotUndo::RestoreSnapshot(CMemFile& snapshot)
{
    DeleteContents();
    snapshot.SeekToBegin();
    CArchive ar(&snapshot, CArchive::load, kArchiveBuffer);
    Serialize(ar);
    ar.Close();
    OnSnapshotRestored();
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
    RestoreSnapshot(*m_undo.GetHead());
    return true;
}

bool CSnapshotUndo::Redo()
{
    if (!CanRedo())
        return false;
    CMemFile* snapshot = m_redo.RemoveHead();
    DropOldestBeyondLevels();
    m_undo.AddHead(snapshot);
    RestoreSnapshot(*snapshot);
    return true;
}
