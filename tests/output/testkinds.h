#pragma once
// Small page-object kinds that drive the generator. They register under the
// class names the generator tests for (in a namespace of their own, so the
// real kinds never clash with them at the C++ level).
#include <vector>

#include "model/webbase.h"
#include "output/htmlgenerator.h"

namespace testkinds {

// Returns what it is given; records the folders it exported to.
class CTestKind : public CWebBase
{
    DECLARE_SERIAL(CTestKind)
public:
    CTestKind() = default;
    explicit CTestKind(const CRect& r, const char* html = "") : CWebBase(r), m_html(html) {}

    CString GetHTML(BOOL bare, BOOL preview) override;
    CString GetHeadCode() override { return m_head; }
    CString GetBackColorCSS() const override { return m_backColor; }
    CString GetBackImage() const override { return m_backImage; }
    BOOL IsDivWrapped() const override { return m_wrap; }
    BOOL ExportFiles(const CString& folder) override;
    BOOL UsesPng() const override { return m_png; }
    DWORD GetPageNeeds() const override { return m_needs; }

    CString m_html;
    CString m_head;
    CString m_backColor;
    CString m_backImage;
    BOOL m_wrap = TRUE;
    BOOL m_png = FALSE;
    DWORD m_needs = 0;
    BOOL m_exportResult = TRUE;
    std::vector<CString> m_exportedTo;
    std::vector<BOOL> m_previewFlags;   // the preview flag of every GetHTML call
};

#define VELTRANO_TEST_KIND(name)          \
    class name : public CTestKind         \
    {                                     \
        DECLARE_SERIAL(name)              \
    public:                               \
        using CTestKind::CTestKind;       \
    };

VELTRANO_TEST_KIND(CWebImage)
VELTRANO_TEST_KIND(CWebBanner)
VELTRANO_TEST_KIND(CWebButton)
VELTRANO_TEST_KIND(CWebMenuBar)
VELTRANO_TEST_KIND(CWebJavaScript)
#undef VELTRANO_TEST_KIND

// A container: lays its children out with a generator of its own, relative
// to its top-left corner, the way forms and layers do.
class CWebForm : public CTestKind
{
    DECLARE_SERIAL(CWebForm)
public:
    using CTestKind::CTestKind;
    CString GetHTML(BOOL bare, BOOL preview) override;
    // The children are also in the page's list; adds the child there too.
    void AddChild(CWebBase* child);

    std::vector<CWebBase*> m_children;

protected:
    CString ChildrenHTML();
};

// A layer positions itself through the placeholders and may hang on the
// page's right or bottom edge.
class CWebLayer : public CWebForm, public CEdgeAnchoredObject
{
    DECLARE_SERIAL(CWebLayer)
public:
    CWebLayer() { m_wrap = FALSE; }
    explicit CWebLayer(const CRect& r) : CWebForm(r) { m_wrap = FALSE; }
    CString GetHTML(BOOL bare, BOOL preview) override;
    CString GetRightOffset() const override { return m_right; }
    CString GetBottomOffset() const override { return m_bottom; }

    CString m_right;
    CString m_bottom;
};

} // namespace testkinds
