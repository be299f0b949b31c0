/*
 * Keeps a field's background picture path and the picture loaded from it in step while the field
 * is saved, exported, copied or edited. Path changes go through SetBackImage, which reloads the
 * picture.
 */
#include "objects/forms/weblookfield.h"

#include "model/veltranodoc.h"
#include "objects/forms/formhtml.h"

void CWebLookField::SerializeEmbeddedFile(CArchive& ar)
{
    CVeltranoDoc* doc = EmbeddingDocument(ar);
    if (!doc)
        return;
    if (ar.IsStoring()) {
        doc->WriteEmbeddedFile(ar, m_look.backImage);
        return;
    }
    // An older template holds no record for the field's picture.
    if (GetFileVersion() < 760)
        return;
    const CString unpacked = doc->ReadEmbeddedFile(ar);
    if (!unpacked.IsEmpty())
        SetBackImage(unpacked);
}

BOOL CWebLookField::ExportFiles(const CString& folder)
{
    // Runs as its own statement so that a failed picture export cannot skip the event files
    // through short-circuiting.
    const BOOL events = CopyEventFiles(folder);
    return ExportFieldPicture(m_look.backImage, folder) && events ? TRUE : FALSE;
}

void CWebLookField::ForEachImagePath(const std::function<void(CString&)>& visit)
{
    if (m_look.backImage.IsEmpty())
        return;
    // The visitor works on a copy, so a changed path can be detected and its picture reloaded.
    CString path = m_look.backImage;
    visit(path);
    if (path != m_look.backImage)
        SetBackImage(path);
}

void CWebLookField::SetBackImage(const CString& path)
{
    m_look.backImage = path;
    m_imageHolder.Clear();
    if (!path.IsEmpty())
        m_imageHolder.Load(path);
}

void CWebLookField::EnsureFieldName()
{
    if (m_fieldName.IsEmpty())
        m_fieldName = m_strName;
}

void CWebLookField::ApplyLook(const FieldLook& look)
{
    const CString oldImage = m_look.backImage;
    m_look = look;
    if (m_look.backImage != oldImage)
        SetBackImage(m_look.backImage);
}

void CWebLookField::CopyFieldTo(CWebLookField& copy) const
{
    CopyBaseTo(copy);
    copy.m_look = m_look;
    // The path came across with m_look. This call loads the copy's own picture.
    copy.SetBackImage(m_look.backImage);
    copy.m_fieldName = m_fieldName;
    copy.m_events = m_events;
}

void CWebLookField::ApplyFieldValues(const CString& fieldName, const FieldLook& look, const CEventArray& events)
{
    m_fieldName = fieldName;
    ApplyLook(look);
    m_events = events;
}

void CWebLookField::RefitAfterSheet()
{
    // Refitting comes before the snapshot so that the undo step holds the new rectangle. Without a
    // document, the field's own view is used.
    if (CPageViewInterface* view = m_pDocument ? m_pDocument->GetFirstPageView() : m_pView)
        SetRect(m_rcPosition, view);
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
    UpdateAllViews();
}
