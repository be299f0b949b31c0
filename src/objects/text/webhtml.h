#pragma once
// CWebHtml: a block of HTML typed or imported by the user, emitted verbatim
// at its place on the page. The canvas shows it as a placeholder box.
#include <QImage>

#include "model/webbase.h"

class CWebHtml : public CWebBase
{
    DECLARE_SERIAL(CWebHtml)
public:
    CWebHtml();
    explicit CWebHtml(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "Html"; }
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    CString GetHTML(BOOL bare, BOOL preview) override;

    const CString& GetCustomHtml() const { return m_strCustomHtml; }
    void SetCustomHtml(const CString& html) { m_strCustomHtml = html; }
    // What OK in the properties dialog does: stores a changed text, redraws,
    // marks the document modified and records one undo step. False (nothing
    // done) when the text is unchanged.
    bool ApplyProperties(const CString& html);

    // The icon in the placeholder box.
    static const QImage& Icon();

private:
    int m_nIconWidth;
    int m_nIconHeight;
    CString m_strCustomHtml;
};
