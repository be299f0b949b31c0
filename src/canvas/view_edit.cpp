// Delete, copy, cut and paste of page objects through the "WebPage Data"
// clipboard block, picture files dropped on the page, undo and redo.
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QMimeData>
#include <algorithm>
#include <unordered_set>

#include "canvas/canvassettings.h"
#include "canvas/clipboard.h"
#include "canvas/drawtool.h"
#include "canvas/inplaceeditor.h"
#include "canvas/kindhooks.h"
#include "canvas/objectfactory.h"
#include "canvas/pagecontainer.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

// ------------------------------------------------------------------ delete

void CVeltranoView::OnEditClear()
{
    // While a text editor is open, the command goes to its text and leaves the selected objects
    // alone. Copy, cut, paste and undo below make the same test first.
    if (IsTextEditing()) {
        m_pTextEditor->Clear();
        return;
    }
    if (m_selection.empty())
        return;
    // With exactly one object selected, a hot spot selected inside it takes the delete: only the
    // hot spot goes, the object stays, and that is a full undo step of its own. Both hooks are
    // tested before use because either may be unset.
    if (m_selection.size() == 1) {
        CWebBase* only = m_selection.front();
        auto& hooks = KindHooks();
        if (hooks.hasSelectedHotSpot && hooks.deleteSelectedHotSpot && hooks.hasSelectedHotSpot(only)) {
            hooks.deleteSelectedHotSpot(only);
            m_doc->RecordEdit();
            InvalidateAll();
            return;
        }
    }
    // The loop runs over a copy, so m_selection can be emptied before any object is deleted and
    // never holds a pointer to a deleted one.
    const std::vector<CWebBase*> doomed = m_selection;
    m_selection.clear();
    InvalidateAll();
    for (CWebBase* obj : doomed) {
        // A container deleted earlier in this loop may have taken the object.
        if (m_doc->GetObjects().Find(obj) < 0)
            continue;
        // The object leaves the document's list before it is deleted, so the Find test above fails
        // for anything already gone.
        m_doc->RemoveObject(obj);
        obj->Delete();
    }
    OnObjectsChanged();
    // Recorded once after the loop: deleting five objects is undone in one step.
    m_doc->RecordEdit();
}

void CVeltranoView::DeleteObject(CWebBase* obj)
{
    if (!obj)
        return;
    // A locked object is refused with a message, yet the calls after the branch still run, so they
    // must cope with a page that did not change.
    if (obj->IsLocked()) {
        ShowMessage(QStringLiteral("One or more objects are locked and can not be deleted!"));
    } else {
        // The object is deselected first, because the selection holds plain pointers and would
        // otherwise keep one to a deleted object.
        RemoveFromSelection(obj);
        m_doc->RemoveObject(obj);
        obj->Delete();
    }
    OnObjectsChanged();
    // RemoveObject marked the page; a refused locked object leaves it as it was.
    m_doc->TakeSnapshot();
    InvalidateAll();
}

// -------------------------------------------------------------- copy, cut

void CVeltranoView::OnEditCopy()
{
    if (IsTextEditing()) {
        m_pTextEditor->Copy();
        return;
    }
    if (m_selection.empty())
        return;
    // The selection, with each container followed by its children.
    std::vector<CWebBase*> list;
    // Keeps each object in the list once. If a container and its child are both selected, the
    // child is reached twice, once by itself and once through the container's ids, but written
    // only the first time.
    auto listed = [&](const CWebBase* o) { return std::find(list.begin(), list.end(), o) != list.end(); };
    for (CWebBase* obj : m_selection) {
        if (!listed(obj))
            list.push_back(obj);
        if (const CPageContainer* c = AsContainer(obj)) {
            for (int id : c->GetChildIds()) {
                CWebBase* child = m_doc->FindObjectById(id);
                if (child && !listed(child))
                    list.push_back(child);
            }
        }
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(webpagedata::kMimeType), webpagedata::Write(list, m_doc));
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void CVeltranoView::OnEditCut()
{
    if (IsTextEditing()) {
        m_pTextEditor->Cut();
        return;
    }
    // Copy must come first: clearing empties the selection and deletes the objects that the copy
    // reads.
    OnEditCopy();
    OnEditClear();
}

// ------------------------------------------------------------------ paste

bool CVeltranoView::OnEditPaste()
{
    if (IsTextEditing()) {
        if (m_pTextEditor->CanPaste())
            m_pTextEditor->Paste();
        // True means the command was dealt with, even when the editor had nothing it could paste.
        // False is left for a clipboard without a usable object block.
        return true;
    }
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QString mime = QString::fromLatin1(webpagedata::kMimeType);
    if (!data || !data->hasFormat(mime))
        return false;
    // The point stays (0, 0) when the cursor is outside the viewport, as when the command is
    // picked from a menu. PasteBlock takes that as a request to keep the stored places.
    CPoint at(0, 0);
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    if (viewport()->rect().contains(cursor))
        at = SnapPoint(ClientToPage(CPoint(cursor.x(), cursor.y())));
    CString error;
    if (!PasteBlock(data->data(mime), at, &error)) {
        ShowMessage(displayText(error) + QStringLiteral(" Nothing was pasted."));
        return false;
    }
    return true;
}

bool CVeltranoView::PasteBlock(const QByteArray& block, CPoint at, CString* error)
{
    auto objects = webpagedata::Read(block, m_doc, error);
    // An empty result is the failure case. An error text set by Read is kept, and the general one
    // is used only when there is none. The page and the selection have not been touched yet.
    if (objects.empty()) {
        if (error && error->IsEmpty())
            *error = "The clipboard holds no page objects.";
        return false;
    }
    InvalidateAll();
    m_selection.clear();

    // Finds the top left corner of the whole block. Rectangles are normalized first, so that left
    // and top really are the smaller edges even for an object stored with them reversed.
    int minX = 9999, minY = 9999;
    for (auto& obj : objects) {
        obj->SetRectDirect(obj->GetNormalizedRect());
        minX = std::min(minX, obj->GetRect().left);
        minY = std::min(minY, obj->GetRect().top);
    }
    for (auto& owned : objects) {
        // Ownership passes from the local list to the document here; m_selection gets only a plain
        // pointer.
        CWebBase* obj = owned.release();
        // With either coordinate 0 the objects keep their stored places.
        if (at.x != 0 && at.y != 0) {
            CRect r = obj->GetRect();
            // The same offset for every object keeps their arrangement. With lefts 100 and 160,
            // tops 50 and 90 and a target of (300, 200), the offset is (200, 150), giving (300,
            // 200) and (360, 240).
            r.OffsetRect(at.x - minX, at.y - minY);
            obj->SetRectDirect(r);
        }
        // Parent, group and child links from the block are dropped, so a pasted object does not
        // attach itself to whatever has those ids on this page.
        obj->SetParentId(-1);
        obj->SetGroupId(-1);
        m_doc->AddObject(obj);
        m_selection.push_back(obj);
        if (CPageContainer* c = AsContainer(obj))
            c->ClearChildren();
        if (CDrawTool::FindTool(CDrawTool::CurrentTool()))
            UpdateFormMembership(this, obj);
    }
    OnObjectsChanged();
    // Children re-found by geometry are not selected with their container.
    for (CWebBase* obj : std::vector<CWebBase*>(m_selection))
        if (const CPageContainer* c = AsContainer(obj))
            for (int id : c->GetChildIds())
                if (CWebBase* child = m_doc->FindObjectById(id))
                    RemoveFromSelection(child);
    m_doc->RecordEdit();
    // The paste is already recorded. Left set, this flag would make the next mouse release record
    // a second step.
    m_doc->SetGeometryChanged(FALSE);
    m_doc->UpdateAllViews(nullptr, 2, nullptr);
    return true;
}

// ------------------------------------------------------------ dropped files

void CVeltranoView::dragEnterEvent(QDragEnterEvent* event)
{
    // Any URL is let in at this stage; file types are checked only at the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CVeltranoView::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    // Delivered through the viewport: already a client point.
    const QPoint p = event->position().toPoint();
    // The drop is accepted only if at least one picture was placed.
    if (DropPictureFiles(paths, CPoint(p.x(), p.y())) > 0)
        event->acceptProposedAction();
}

int CVeltranoView::DropPictureFiles(const QStringList& paths, CPoint client)
{
    auto create = objectfactory::GetPictureCreator();
    if (!create)
        return 0;
    int placed = 0;
    for (const QString& path : paths) {
        // Only the last three characters count, in any case: PHOTO.JPG passes, while photo.jpeg
        // yields "peg" and is skipped. A skipped file does not stop the others.
        const QString ext = path.right(3).toLower();
        if (path.size() > 260 || (ext != QLatin1String("bmp") && ext != QLatin1String("gif") &&
                                  ext != QLatin1String("jpg")))
            continue;
        QImageReader reader(path);
        // Asks for the dimensions without decoding the picture. A file whose reader cannot tell
        // its size is skipped like an unreadable one.
        const QSize size = reader.size();
        if (!reader.canRead() || !size.isValid())
            continue;
        // The rectangle is built in client coordinates from the picture's pixel size and then
        // converted as a whole. Each file of a drop starts at the same point, so several pictures
        // land on top of each other.
        const CRect rect = ClientToPageRect(CRect(client, CSize(size.width(), size.height())));
        if (CWebBase* obj = create(fromQString(path), rect, m_doc)) {
            m_doc->AddObject(obj);
            ++placed;
        }
    }
    // However many pictures were placed, the drop is one undo step; with none placed, nothing is
    // recorded or repainted.
    if (placed > 0) {
        m_doc->RecordEdit();
        OnObjectsChanged();
        InvalidateAll();
    }
    return placed;
}

// -------------------------------------------------------------- undo, redo

namespace {

// Undo or Redo of one step with the selection set aside: a restore replaces
// every object, so no selected pointer may outlive it. A step that was not
// restored put the same objects back, and they stay selected.
bool RestoreStep(CVeltranoDoc& doc, std::vector<CWebBase*>& selection, bool redo)
{
    std::vector<CWebBase*> selected;
    // The swap leaves the caller's selection empty before the document starts to replace objects,
    // and it stays empty after a successful restore.
    selected.swap(selection);
    if (redo ? doc.Redo() : doc.Undo())
        return true;
    // Old pointers are only compared by address with those now on the page, never followed. Those
    // found return to the selection in their former order.
    std::unordered_set<const CWebBase*> onPage;
    for (const auto& obj : doc.GetObjects())
        onPage.insert(obj.get());
    for (CWebBase* obj : selected)
        if (onPage.count(obj))
            selection.push_back(obj);
    return false;
}

} // namespace

void CVeltranoView::OnEditUndo()
{
    if (IsTextEditing()) {
        if (m_pTextEditor->CanUndo())
            m_pTextEditor->Undo();
        return;
    }
    if (!RestoreStep(*m_doc, m_selection, false)) {
        TellRestoreFailed();
        return;
    }
    FinishUndoRedo();
}

void CVeltranoView::OnEditRedo()
{
    // Redo does nothing while text is being edited, so the page's objects are not replaced under
    // an open editor.
    if (IsTextEditing())
        return;
    if (!RestoreStep(*m_doc, m_selection, true)) {
        TellRestoreFailed();
        return;
    }
    FinishUndoRedo();
}

void CVeltranoView::TellRestoreFailed()
{
    // Nothing to undo or redo says nothing; a step that could not be read
    // left the page as it was, and the user hears why.
    if (m_doc->GetRestoreError().IsEmpty())
        return;
    InvalidateAll();
    ShellUi().Message(this, QMessageBox::Warning, QApplication::applicationName(),
                      QStringLiteral("That step cannot be restored, so the page stays as it is.\n%1")
                          .arg(displayText(m_doc->GetRestoreError())),
                      QMessageBox::Ok);
}

void CVeltranoView::FinishUndoRedo()
{
    // The restored state is already a recorded step; a flag left set would have the next mouse
    // release record it again.
    m_doc->SetGeometryChanged(FALSE);
    // The Layer Manager rebuilds its list from the restored objects.
    m_doc->SetLayersChanged(TRUE);
    OnObjectsChanged();
    InvalidateAll();
    // Going back a step also counts as a change to the document.
    m_doc->SetModifiedFlag();
}

void CVeltranoView::ShowMessage(const QString& text)
{
    ShellUi().Message(this, QMessageBox::Information, QApplication::applicationName(), text, QMessageBox::Ok);
}
