#pragma once
// CWebForm: a container that turns the page objects lying strictly inside it
// into one HTML form. It keeps its children's ids in stacking order (first =
// backmost), moves them with itself, deletes them with itself, draws them in
// its own picture and writes them inside its form element, relative to its
// top-left corner. The layer derives from it and shares all container
// behaviour: child list, stacking, moving, deletion, drawing and head code.
#include <vector>

#include "canvas/pagecontainer.h"
#include "model/webbase.h"
#include "render/imageholder.h"

class CVeltranoDoc;

// What the form's sheet edits ("General" and "Layout").
struct FormValues
{
    CString formName;
    CString action;
    int method = 0;                 // 0 POST, else GET
    CString encType;
    CStringArray hiddenFields;      // "name|value"
    int gridOn = 1;
    int gridWidth = 12;
    int gridHeight = 12;
    BOOL inheritBackColor = TRUE;
    COLORREF backColor = 0xFFFFFF;
    CString backImage;
};

class CWebForm : public CWebBase, public CPageContainer
{
    DECLARE_SERIAL(CWebForm)
public:
    CWebForm();
    explicit CWebForm(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "Form"; }
    int GetTypeCode() const override { return 7; }
    void SetBackColor(COLORREF color) override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    void Delete() override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    CString GetBackColorCSS() const override;
    CString GetBackImage() const override { return m_backImage; }
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    CString GetHeadCode() override;
    void RemoveChild(int childId) override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    // --- container operations (CPageContainer) ---
    const std::vector<int>& GetChildIds() const override { return m_childIds; }
    const std::vector<int>* GetContainedIds() const override { return &m_childIds; }
    void AddChild(int id) override;
    void ClearChildren() override { m_childIds.clear(); }
    bool GetDropHighlight() const override { return m_dropHighlight != 0; }
    void SetDropHighlight(bool on) override { m_dropHighlight = on ? 1 : 0; }
    void BringToFront(int id) override;
    void SendToBack(int id) override;
    void BringForward(int id) override;
    void SendBackward(int id) override;
    bool ContainsChild(int id) const;
    // Union of the children's normalised rectangles; false without children.
    bool GetChildrenBounds(CRect& bounds) const;
    // The children that exist, in list order; a container is never one, so
    // no walk over children can come back to where it started.
    std::vector<CWebBase*> GetChildren() const;

    // The children's validation lines joined in list order.
    CString GetValidationLines() const;
    // The head function the form tag calls on submit: "Validate" and the
    // form's object name, so every form on a page has its own ("ValidateForm1").
    CString GetValidationFunctionName() const;

    FormValues GetFormValues() const;
    // The sheet's OK: stores the values and events, redraws, marks the
    // document modified and records one undo step. The rectangle stays.
    void ApplyFormValues(const FormValues& values, const CEventArray& events);
    // The sheet sets an empty form name to the object's name before it opens.
    void EnsureFormName();

    const CString& GetFormName() const { return m_formName; }
    void SetFormName(const CString& s) { m_formName = s; }
    const CString& GetAction() const { return m_action; }
    void SetAction(const CString& s) { m_action = s; }
    int GetMethod() const { return m_method; }
    void SetMethod(int m) { m_method = m; }
    const CString& GetEncType() const { return m_encType; }
    void SetEncType(const CString& s) { m_encType = s; }
    const CStringArray& GetHiddenFields() const { return m_hiddenFields; }
    void SetHiddenFields(const CStringArray& a) { m_hiddenFields = a; }
    void SetGrid(int on, int width, int height);
    int GetGridOn() const { return m_gridOn; }
    int GetGridWidth() const { return m_gridWidth; }
    int GetGridHeight() const { return m_gridHeight; }
    void SetBackImage(const CString& path);
    int GetAlpha() const { return m_alpha; }
    void SetAlpha(int alpha) { m_alpha = static_cast<BYTE>(alpha); }
    const CString& GetLabel() const { return m_label; }
    void SetLabel(const CString& label) { m_label = label; }

    // The dots of the layout grid over area; nothing for a spacing below 1.
    void DrawGrid(QPainter* painter, const CRect& area) const;

protected:
    void CopyFormTo(CWebForm& other) const;

    std::vector<int> m_childIds;
    CString m_formName;
    CString m_encType = "text/plain";
    CString m_action;
    int m_method = 0;
    CString m_backImage;
    int m_dropHighlight = 0;
    CStringArray m_hiddenFields;
    int m_gridOn = 1;
    int m_gridWidth = 12;
    int m_gridHeight = 12;
    CImageHolder m_imageHolder;
    BYTE m_alpha = 255;
    CString m_label = "Form";
};
