#pragma once
// CValuesPage: a property page that edits one value record V. The page shows
// m_values when the sheet opens (OnInitPage) and leaves what its controls
// show there on OK (OnApply), so the sheet's owner reads one field.
#include "modeldlg/propertysheet.h"

template <typename V>
class CValuesPage : public CPropertyPage
{
public:
    void OnInitPage() override { ShowValues(m_values); }
    void OnApply() override { m_values = Values(); }
    // What the controls show now.
    virtual V Values() const = 0;

    V m_values;   // what the sheet's OK leaves here

protected:
    CValuesPage(const QString& title, const V& values, QWidget* parent) : CPropertyPage(title, parent), m_values(values)
    {
    }
    // Puts values into the controls.
    virtual void ShowValues(const V& values) = 0;
};
