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

    FieldLook m_look;          // its size is the font size in points (edit box, text
                               // area) or the font height in pixels (drop-down list)
    CImageHolder m_imageHolder;
    CString m_fieldName;
};
