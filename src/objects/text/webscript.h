#pragma once
// CWebScript: a snippet of client-side script (VBScript or JavaScript) emitted
// as a script element at its place in the page; a placeholder box on the
// canvas.
#include <QImage>

#include "model/webbase.h"

class CWebScript : public CWebBase
{
    DECLARE_SERIAL(CWebScript)
public:
    enum Language { VBScript = 0, JavaScript = 1 };

    CWebScript();
    explicit CWebScript(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "Script"; }
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    CString GetHTML(BOOL bare, BOOL preview) override;

    const CString& GetCode() const { return m_strCode; }
    void SetCode(const CString& code) { m_strCode = code; }
    int GetLanguage() const { return m_nLanguage; }
    void SetLanguage(int language) { m_nLanguage = language; }
    // What OK in the properties dialog does: stores changed values, redraws,
    // marks the document modified and records one undo step. False (nothing
    // done) when code and language are unchanged.
    bool ApplyProperties(const CString& code, int language);

    static const QImage& Icon();

private:
    int m_nIconWidth;
    int m_nIconHeight;
    CString m_strCode;
    int m_nLanguage = VBScript;
};
