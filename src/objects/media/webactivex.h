#pragma once
// CWebActiveX: a control named by its class id, written into the page as an
// object element with its settings as param elements. Controls cannot be
// hosted here, so the canvas always shows the placeholder and the settings
// are edited as a name/value table.
#include "model/webbase.h"
#include "platform/collections.h"

class CWebActiveX : public CWebBase
{
    DECLARE_SERIAL(CWebActiveX)
public:
    CWebActiveX();
    explicit CWebActiveX(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "ActiveX"; }
    int GetTypeCode() const override { return 20; }
    void Draw(QPainter* painter) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    CString GetHTML(BOOL bare, BOOL preview) override;

    // Keeps the text without its leading "{" and trailing "}"; 0 when that
    // leaves nothing, else 1.
    int CreateHostedControl(const CString& text);
    const CString& GetClassId() const { return m_strClassId; }
    void SetClassId(const CString& id) { m_strClassId = id; }
    const CMapStringToString& GetParameters() const { return m_parameters; }
    void SetParameters(const CMapStringToString& p) { m_parameters = p; }

    // What OK in the sheet does: stores the class id and the parameters,
    // redraws, marks the document modified and records one undo step.
    void ApplyProperties(const CString& classId, const CMapStringToString& parameters);

private:
    CString m_strClassId;
    CMapStringToString m_parameters;
};
