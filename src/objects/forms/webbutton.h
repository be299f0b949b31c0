#pragma once
// CWebButton: one class for three form controls chosen by its kind: a check
// box, a radio button, or a push button of type button, submit or reset.
#include "model/webbase.h"

struct ButtonValues
{
    CString name;
    CString value;
    int state = 0;
};

class CWebButton : public CWebBase
{
    DECLARE_SERIAL(CWebButton)
public:
    enum Kind { Checkbox = 0, Radio = 1, PushButton = 2 };
    enum PushState { Normal = 0, Submit = 1, Reset = 2 };

    CWebButton();
    CWebButton(const CRect& rect, int kind);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    int GetTypeCode() const override;
    int GetHandleCount() const override { return m_kind == PushButton ? 8 : 4; }
    CPoint GetHandlePoint(int handle) const override;
    Qt::CursorShape GetHandleCursor(int handle) const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void MoveHandleTo(int handle, CPoint point, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override { return FALSE; }
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;

    // The insert command of the kind (5007, 5008, 5010).
    int GetToolId() const;

    ButtonValues GetValues() const { return {m_name, m_value, m_state}; }
    // The sheet's OK: stores the values and events, refits, redraws, marks
    // the document modified and records one undo step.
    void ApplyValues(const ButtonValues& values, const CEventArray& events);
    void EnsureName();

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    const CString& GetFieldName() const { return m_name; }
    void SetFieldName(const CString& s) { m_name = s; }
    const CString& GetValue() const { return m_value; }
    void SetValue(const CString& s) { m_value = s; }
    const CString& GetLabel() const { return m_label; }
    void SetLabel(const CString& s) { m_label = s; }
    int GetState() const { return m_state; }
    void SetState(int s) { m_state = s; }

private:
    int m_kind = PushButton;
    CString m_name;
    CString m_value;
    CString m_label = "Button";
    int m_state = 0;
    int m_glyphHeight = 13;
    int m_glyphWidth = 13;
};

// The caption a push button's value takes when its type is chosen while
// the value is still one of the standard captions; any other value stays.
CString ButtonCaptionForState(const CString& value, int state);
