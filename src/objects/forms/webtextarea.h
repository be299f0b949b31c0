#pragma once
// CWebTextArea: the multi-line text input of a form, sized freely; its rows
// and columns follow its size. It validates like an edit box.
#include "model/webbase.h"
#include "objects/forms/fieldlook.h"
#include "objects/forms/fieldvalidation.h"
#include "render/imageholder.h"

struct TextAreaValues
{
    CString fieldName;
    CString value;
    CString tabIndex;
    FieldLook look;
    FieldValidation validation;
};

class CWebTextArea : public CWebBase
{
    DECLARE_SERIAL(CWebTextArea)
public:
    CWebTextArea();
    explicit CWebTextArea(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "TextArea"; }
    void Draw(QPainter* painter) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    BOOL ExportFiles(const CString& folder) override;
    BOOL IsDivWrapped() const override { return FALSE; }
    CString GetHTML(BOOL bare, BOOL preview) override;
    CString GetValidationScript() override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    // Rows and columns that fit the rectangle, at least 1 each; drawing and
    // the HTML both take them from here, so a page never drawn is right too.
    void UpdateRowsCols();

    TextAreaValues GetValues() const;
    void ApplyValues(const TextAreaValues& values, const CEventArray& events);
    void EnsureFieldName();

    const CString& GetFieldName() const { return m_fieldName; }
    void SetFieldName(const CString& s) { m_fieldName = s; }
    const CString& GetValue() const { return m_value; }
    void SetValue(const CString& s) { m_value = s; }
    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }
    const CString& GetTabIndex() const { return m_tabIndex; }
    void SetTabIndex(const CString& s) { m_tabIndex = s; }
    FieldLook& Look() { return m_look; }
    const FieldLook& Look() const { return m_look; }
    FieldValidation& Validation() { return m_validation; }
    const FieldValidation& Validation() const { return m_validation; }
    void SetBackImage(const CString& path);

private:
    FieldLook m_look;          // its size is the font size in points
    CImageHolder m_imageHolder;
    CString m_fieldName;
    CString m_value;
    int m_rows = 1;
    int m_cols = 1;
    CString m_tabIndex;
    FieldValidation m_validation;
};
