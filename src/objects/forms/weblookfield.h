#pragma once
// CWebLookField: what the edit box, the drop-down list and the text area
// keep alike: the field name, the look (font, colours, border, background
// picture) and the canvas copy of that picture, which page files, templates
// and the page's published files carry with the field.
#include <functional>

#include "model/webbase.h"
#include "objects/forms/fieldlook.h"
#include "render/imageholder.h"

class CWebLookField : public CWebBase
{
public:
    void SerializeEmbeddedFile(CArchive& ar) override;
    BOOL ExportFiles(const CString& folder) override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    // The field name is the object's name until the user gives one.
    void EnsureFieldName();
    const CString& GetFieldName() const { return m_fieldName; }
    void SetFieldName(const CString& s) { m_fieldName = s; }
    FieldLook& Look() { return m_look; }
    const FieldLook& Look() const { return m_look; }
    // Stores the background picture and loads it for the canvas.
    void SetBackImage(const CString& path);

protected:
    explicit CWebLookField(const FieldLook& look = FieldLook()) : m_look(look) {}
    CWebLookField(const CRect& rect, const FieldLook& look) : CWebBase(rect), m_look(look) {}

    // Takes a look from the sheet; the picture is reloaded only when it changed.
    void ApplyLook(const FieldLook& look);
    // What a copy takes over from every look field: the base's values, the
    // look with its picture, the field name and the events.
    void CopyFieldTo(CWebLookField& copy) const;
    // The sheet's OK, for what every look field keeps: the field name, the
    // look and the events.
    void ApplyFieldValues(const CString& fieldName, const FieldLook& look, const CEventArray& events);
    // After the sheet's OK on a field whose size follows its font: the
    // rectangle refitted, the document marked modified with one undo step,
    // and the views redrawn.
    void RefitAfterSheet();

    FieldLook m_look;          // its size is the font size in points (edit box, text
                               // area) or the font height in pixels (drop-down list)
    CImageHolder m_imageHolder;
    CString m_fieldName;
};
