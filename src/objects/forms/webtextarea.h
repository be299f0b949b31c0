#pragma once
// CWebTextArea: the multi-line text input of a form, sized freely; its rows
// and columns follow its size. It validates like an edit box.
#include "objects/forms/fieldlook.h"
#include "objects/forms/weblookfield.h"
#include "objects/forms/fieldvalidation.h"

struct TextAreaValues
{
    CString fieldName;
    CString value;
    CString tabIndex;
    FieldLook look;
    FieldValidation validation;
};

class CWebTextArea : public CWebLookField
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
    BOOL IsDivWrapped() const override { return FALSE; }
    CString GetHTML(BOOL bare, BOOL preview) override;
    CString GetValidationScript() override;

    // Rows and columns that fit the rectangle, at least 1 each; drawing and
    // the HTML both take them from here, so a page never drawn is right too.
    void UpdateRowsCols();

    TextAreaValues GetValues() const;
    void ApplyValues(const TextAreaValues& values, const CEventArray& events);

    const CString& GetValue() const { return m_value; }
    void SetValue(const CString& s) { m_value = s; }
    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }
    const CString& GetTabIndex() const { return m_tabIndex; }
    void SetTabIndex(const CString& s) { m_tabIndex = s; }
    FieldValidation& Validation() { return m_validation; }
    const FieldValidation& Validation() const { return m_validation; }

private:
    CString m_value;
    int m_rows = 1;
    int m_cols = 1;
    CString m_tabIndex;
    FieldValidation m_validation;
};
