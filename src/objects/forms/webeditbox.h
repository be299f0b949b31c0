#pragma once
// CWebEditbox: the one-line text input of a form. Its height follows its
// font and its width is a whole number of average character widths; it
// writes an input of type "text" or "password" and carries validation rules.
#include "objects/forms/fieldlook.h"
#include "objects/forms/weblookfield.h"
#include "objects/forms/fieldvalidation.h"

// What the edit box's sheet edits.
struct EditboxValues
{
    CString fieldName;
    CString value;
    int password = 0;
    int maxLength = 0;
    FieldLook look;
    FieldValidation validation;
};

class CWebEditbox : public CWebLookField
{
    DECLARE_SERIAL(CWebEditbox)
public:
    CWebEditbox();
    explicit CWebEditbox(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "Editbox"; }
    int GetTypeCode() const override { return 11; }
    int GetHandleCount() const override { return 6; }
    CPoint GetHandlePoint(int handle) const override;
    Qt::CursorShape GetHandleCursor(int handle) const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void MoveHandleTo(int handle, CPoint point, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override { return FALSE; }
    CString GetHTML(BOOL bare, BOOL preview) override;
    CString GetValidationScript() override;

    // Average character width and text height + 2.
    CSize MeasureText() const;

    EditboxValues GetValues() const;
    // The sheet's OK: stores values and events, refits the rectangle to the
    // font, redraws, marks the document modified and records one undo step.
    void ApplyValues(const EditboxValues& values, const CEventArray& events);

    const CString& GetValue() const { return m_value; }
    void SetValue(const CString& s) { m_value = s; }
    int GetPassword() const { return m_password; }
    void SetPassword(int p) { m_password = p; }
    int GetSize() const { return m_size; }
    void SetSize(int s) { m_size = s; }
    int GetFieldWidth() const { return m_fieldWidth; }
    int GetMaxLength() const { return m_maxLength; }
    void SetMaxLength(int n) { m_maxLength = n; }
    FieldValidation& Validation() { return m_validation; }
    const FieldValidation& Validation() const { return m_validation; }

private:
    int m_fieldWidth = 1;
    CString m_value;
    int m_password = 0;
    int m_size = 1;
    int m_maxLength = 0;
    FieldValidation m_validation;
};

// Handle numbers of the six-handle fields (edit box, drop-down list): 2 and 6
// stand for the base's bottom-left and left-middle handles.
int SixHandleToBase(int handle);
