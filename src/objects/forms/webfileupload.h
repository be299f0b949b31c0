#pragma once
// CWebFileUpload: the file-selection field of a form, a text field and a
// "Browse..." button on the canvas, an input of type file in the page whose
// character width follows the object's width.
#include "model/webbase.h"

class CWebFileUpload : public CWebBase
{
    DECLARE_SERIAL(CWebFileUpload)
public:
    CWebFileUpload() = default;
    explicit CWebFileUpload(const CRect& rect) : CWebBase(rect) {}

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "FileUpload"; }
    int GetTypeCode() const override { return 16; }
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override { return FALSE; }
    CString GetHTML(BOOL bare, BOOL preview) override;

    // Average character width of the field's font.
    static int AverageCharWidth();

    // The sheet's OK: a changed name is stored, the document marked
    // modified and one undo step recorded. False when nothing changed.
    bool ApplyName(const CString& name);

    const CString& GetFieldName() const { return m_name; }
    void SetFieldName(const CString& s) { m_name = s; }
    const CString& GetCaption() const { return m_caption; }
    void SetCaption(const CString& s) { m_caption = s; }
    int GetSize() const { return m_size; }
    void SetSize(int s) { m_size = s; }
    int GetFieldWidth() const { return m_fieldWidth; }

private:
    int m_fieldWidth = 1;
    CString m_name;
    CString m_caption;
    int m_size = 1;
};
