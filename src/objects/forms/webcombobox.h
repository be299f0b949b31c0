/*
 * Declares the field together with the value bundle its property sheet edits. The geometry
 * overrides depend on the list type, so they are not fixed inline as the type name and code are.
 * The plain setters only store: they neither refit the rectangle nor redraw, which is the work of
 * ApplyValues.
 */
#pragma once
// CWebCombobox: the selection field of a form, a drop-down list or a list
// box with several visible rows; its options are "text|value|Yes/No" items.
#include "objects/forms/fieldlook.h"
#include "objects/forms/weblookfield.h"
#include "objects/forms/fieldvalidation.h"

// A copy of the editable state, so changes made in the sheet touch the object only through
// ApplyValues. The row count is absent because it is derived from the rectangle.
struct ComboboxValues
{
    CString fieldName;
    int listType = 0;
    int multiple = 0;
    CStringArray items;
    FieldLook look;
    ComboValidation validation;
};

class CWebCombobox : public CWebLookField
{
    DECLARE_SERIAL(CWebCombobox)
public:
    enum ListType { DropDown = 0, ListBox = 1 };

    CWebCombobox();
    explicit CWebCombobox(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "Combobox"; }
    int GetTypeCode() const override { return 13; }
    int GetHandleCount() const override;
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

    // Text height of the field font.
    int TextHeight() const;
    // Visible rows of a list box for its rectangle, at least 1.
    void UpdateRows();

    ComboboxValues GetValues() const;
    void ApplyValues(const ComboboxValues& values, const CEventArray& events);

    int GetListType() const { return m_listType; }
    // Leaves the rectangle alone; the height rule of the new type takes effect at the next
    // SetRect.
    void SetListType(int t) { m_listType = t; }
    int GetRows() const { return m_rows; }
    // UpdateRows overwrites this value at the next draw, and in GetHTML for a list box.
    void SetRows(int rows) { m_rows = rows; }
    int GetMultiple() const { return m_multiple; }
    void SetMultiple(int m) { m_multiple = m; }
    const CStringArray& GetItems() const { return m_items; }
    void SetItems(const CStringArray& items) { m_items = items; }
    ComboValidation& Validation() { return m_validation; }
    const ComboValidation& Validation() const { return m_validation; }

private:
    int m_listType = DropDown;
    int m_rows = 1;
    // Written to the page as the multiple attribute when it is not 0.
    int m_multiple = 0;
    CStringArray m_items;
    ComboValidation m_validation;
};
