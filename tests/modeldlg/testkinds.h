#pragma once
// Page-object kinds the dialog tests need: a plain box that records the
// colour it is given, and stand-ins for the bookmark and file publisher
// kinds that the dialogs tell apart by class name.
#include <vector>

#include "model/veltranodoc.h"
#include "model/webbase.h"

class TestBox : public CWebBase
{
    DECLARE_SERIAL(TestBox)
public:
    TestBox() : TestBox(CRect(10, 10, 60, 40)) {}
    explicit TestBox(const CRect& rect) : CWebBase(rect) {}
    void SetBackColor(COLORREF color) override { colors.push_back(color); }
    CString GetHTML(BOOL, BOOL) override { return html; }

    std::vector<COLORREF> colors;
    CString html = "<div style=\"left:$LEFT$px;top:$TOP$px;z-index:$Z_INDEX$\">box</div>";
};

class CWebBookmark : public CWebBase
{
    DECLARE_DYNAMIC(CWebBookmark)
public:
    explicit CWebBookmark(const CString& anchor) : CWebBase(CRect(0, 0, 16, 16)), m_anchor(anchor) {}
    CString GetAnchorName() const override { return m_anchor; }

private:
    CString m_anchor;
};

class CWebFilePublisher : public CWebBase
{
    DECLARE_DYNAMIC(CWebFilePublisher)
public:
    CWebFilePublisher() : CWebBase(CRect(0, 0, 40, 40)) {}
};

// Adds an object under a given name; the document owns it.
template <class T>
T* AddNamed(CVeltranoDoc& doc, T* object, const char* name)
{
    doc.AddObject(object);
    object->SetName(name);
    return object;
}
