#pragma once
// CWebBookmark: a named anchor. A small marker on the canvas, an anchor with
// a name attribute in the page, so that links can jump to that place.
#include <QImage>

#include "model/webbase.h"

class CWebBookmark : public CWebBase
{
    DECLARE_SERIAL(CWebBookmark)
public:
    CWebBookmark();
    explicit CWebBookmark(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    int GetTypeCode() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    CString GetAnchorName() const override { return m_strAnchorName; }

    void SetAnchorName(const CString& name) { m_strAnchorName = name; }
    // What OK writes back: only a changed name is stored, with one undo step.
    void ApplyName(const CString& name);
    static constexpr int kMarkerSize = 18;

private:
    // The marker, drawn once: a flag on a pole.
    static const QImage& Marker();

    int m_nMarkerWidth = kMarkerSize;
    int m_nMarkerHeight = kMarkerSize;
    CString m_strAnchorName;
};
