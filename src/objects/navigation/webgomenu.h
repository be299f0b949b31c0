#pragma once
// CWebGoMenu: a jump menu, a drop-down list of links in a small form.
// Choosing an entry (and pressing the button, when the form has one) opens
// the entry's address in its target window through the page function
// OnGoMenuFormLink, which the generator writes once per page.
#include "model/webbase.h"
#include "platform/collections.h"
#include "platform/textmetrics.h"

// What the "General" page edits.
struct GoMenuValues
{
    CStringArray entries;      // text|URL|target
    CString buttonText = "Go";
    CString initialText = "Select a link";
    int useButton = 1;
};

class CWebGoMenu : public CWebBase
{
    DECLARE_SERIAL(CWebGoMenu)
public:
    static constexpr int kMinHeight = 25;

    CWebGoMenu();
    explicit CWebGoMenu(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    int GetTypeCode() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    DWORD GetPageNeeds() const override;

    // The button's width: " " + caption + " " measured, times 1.2; 0 without
    // a button or while the object is shown in no view.
    int GetButtonWidth() const;
    // The font the button caption is measured and drawn with.
    static TextFont ButtonFont();

    GoMenuValues GetValues() const;
    // The sheet's OK: takes the values only when one differs, then marks the
    // document modified, takes the undo snapshot and fits every view.
    // Returns whether anything changed.
    bool ApplyValues(const GoMenuValues& values);

    const CStringArray& GetEntries() const { return m_entries; }
    void SetEntries(const CStringArray& entries) { m_entries = entries; }
    const CString& GetButtonText() const { return m_strButtonText; }
    void SetButtonText(const CString& text) { m_strButtonText = text; }
    const CString& GetInitialText() const { return m_strInitialText; }
    void SetInitialText(const CString& text) { m_strInitialText = text; }
    int GetUseButton() const { return m_bUseButton; }
    void SetUseButton(int use) { m_bUseButton = use; }

    // Field n (from 1) of a '|'-joined entry; empty when missing.
    static CString Field(const CString& entry, int n);

private:
    bool IsShown() const;

    int m_bUseButton = 1;
    CString m_strInitialText = "Select a link";
    CString m_strButtonText = "Go";
    CStringArray m_entries;
};
