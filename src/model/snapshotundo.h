#pragma once
// CSnapshotUndo: undo and redo by whole-document snapshots. After every
// finished edit the document's full record is archived into memory; undoing
// empties the document and reads an older snapshot back, so no edit needs an
// inverse of its own. The content is set aside while a snapshot is read: a
// snapshot that cannot be read leaves the document as it was.
#include <memory>

#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/file.h"

class CSnapshotUndo
{
public:
    // The content a restore set aside: put back when the snapshot cannot be
    // read, dropped once it has been.
    class CKeptContents
    {
    public:
        virtual ~CKeptContents() = default;
    };

    CSnapshotUndo() = default;
    virtual ~CSnapshotUndo() = default;
    CSnapshotUndo(const CSnapshotUndo&) = delete;
    CSnapshotUndo& operator=(const CSnapshotUndo&) = delete;

    // The document's full record, and emptying it before a restore.
    virtual void Serialize(CArchive& ar) = 0;
    virtual void DeleteContents() = 0;

    // Records the current state as the newest snapshot and clears redo.
    void TakeSnapshot();
    // Replaces the document's content by the snapshot's; the snapshot stays.
    // False when the snapshot cannot be read: the content is then as it was
    // and GetRestoreError says why.
    bool RestoreSnapshot(CMemFile& snapshot);
    void ClearRedo();
    // Deletes every snapshot of the undo list (template loading).
    void ClearUndo();

    // More than one snapshot: the head is the current state.
    bool CanUndo() const { return m_undo.GetCount() > 1; }
    bool CanRedo() const { return !m_redo.IsEmpty(); }
    // Moves the current state to redo and restores the one before; false
    // (nothing done) when there is nothing to undo, or when that snapshot
    // cannot be read (GetRestoreError is then not empty; the page and both
    // lists are as they were).
    bool Undo();
    // Moves the last undone snapshot back to the undo list and restores it;
    // false as Undo.
    bool Redo();
    // Why the last restore failed; empty after one that succeeded.
    const CString& GetRestoreError() const { return m_strRestoreError; }

    int GetUndoCount() const { return m_undo.GetCount(); }
    int GetRedoCount() const { return m_redo.GetCount(); }
    int GetUndoLevels() const { return m_nUndoLevels; }
    // The newest snapshot (the current state), or null.
    const CMemFile* GetCurrentSnapshot() const { return m_undo.GetHead(); }

protected:
    // Moves the content out of the document, leaving it empty for a read.
    virtual std::unique_ptr<CKeptContents> TakeContents() = 0;
    // Empties the document of what a failed read left and puts kept back.
    virtual void PutBackContents(std::unique_ptr<CKeptContents> kept) = 0;
    // Called after a snapshot replaced the content (views refresh); former
    // is the content it replaced.
    virtual void OnSnapshotRestored(CKeptContents& former) { (void)former; }
    // Called after TakeSnapshot recorded the current state: an edit is
    // finished (views follow it).
    virtual void OnSnapshotTaken() {}

    // Head (index 0) is the newest in both lists.
    COwnedList<CMemFile> m_undo;
    COwnedList<CMemFile> m_redo;
    int m_nGrowSize = 0x8000;
    int m_nUndoLevels = 255;   // so at most 256 snapshots: now and 255 steps back
    int m_nSuspend = 0;        // while above 0 no snapshot is taken
    CString m_strRestoreError;

private:
    void DropOldestBeyondLevels();
};
