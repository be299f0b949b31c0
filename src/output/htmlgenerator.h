#pragma once
// CHTMLGenerator: turns a page's objects into one HTML page in which every
// object stands as an absolutely positioned block, and writes the page with
// the files its objects need. A page command builds one on the stack, fills
// its inputs and needs, resets the z-index counter and generates; containers
// build their own to lay out their children.
#include <vector>

#include "model/hyperlinkstyle.h"
#include "output/htmlobject.h"
#include "output/pagescripts.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/object.h"

class CWebBase;

using CWebObjectList = std::vector<CWebBase*>;

// A layer implements this: an offset from the page's right or bottom edge
// (as typed, empty for none) places it against the page body, so on a
// centred page it is written outside the centred container.
class CEdgeAnchoredObject
{
public:
    virtual ~CEdgeAnchoredObject() = default;
    virtual CString GetRightOffset() const = 0;
    virtual CString GetBottomOffset() const = 0;
};

// The page settings the generator turns into head and body tag.
struct HTMLPageInputs
{
    enum ScrollbarRole { Track, Shadow, Highlight, Face, DarkShadow, Arrow, Light3D, ScrollbarRoles };

    HTMLPageInputs();

    CString title;
    CString backgroundImage;      // a path, a bare name or a web address
    COLORREF backgroundColor = 0;
    COLORREF visitedLinkColor = 0;
    COLORREF linkColor = 0;
    COLORREF textColor = 0;
    CString author;
    CString description;
    CString keywords;
    CString betweenHead;          // user HTML between the head tags
    CString insideBody;           // user HTML inside the body tag
    CString beginBody;            // user HTML at the start of the body
    COLORREF scrollbar[ScrollbarRoles];   // the system colours of their roles
    COLORREF activeLinkColor = 0;
    CString endBody;
    CString startPage;            // before the document type line
    CString endPage;              // after the closing html tag
    CString soundFile;
    int soundLoop = 0;            // -1 for ever
    BOOL centred = FALSE;
    int pageWidth = 0;
    CString charset;
    CHyperLinkStyleArray styles;
    // Page Enter, Page Exit, Site Enter, Site Exit: 0 none, 1 blend, 2.. reveal 0..
    int transition[4] = {0, 0, 0, 0};
    int transitionDuration[4] = {0, 0, 0, 0};
};

class CHTMLGenerator : public CObject
{
    DECLARE_SERIAL(CHTMLGenerator)
public:
    CHTMLGenerator();
    ~CHTMLGenerator() override;
    CHTMLGenerator(const CHTMLGenerator&) = delete;
    CHTMLGenerator& operator=(const CHTMLGenerator&) = delete;

    // The one z-index counter of the process, shared by every generator so
    // that a container's children and the page's blocks never share a number.
    static void ResetZIndex();
    static int GetZIndex();

    HTMLPageInputs& Inputs() { return m_inputs; }
    const HTMLPageInputs& Inputs() const { return m_inputs; }
    HTMLPageNeeds& Needs() { return m_needs; }
    const HTMLPageNeeds& Needs() const { return m_needs; }
    BOOL IsPreview() const { return m_bPreview; }
    void SetPreview(BOOL preview) { m_bPreview = preview; }

    // The page text. With a folder (ending in a separator; "" is the current
    // folder) the objects export their files and the page's pictures and
    // sound are copied into it; with null nothing touches the disk.
    CString GetPageHTML(const CWebObjectList& objects, const char* folder);
    CString GetPageHTML(const COwnedList<CWebBase>& objects, const char* folder);

    // Writes the page to path and its files beside it; htmlOnly leaves out
    // the PNG support files. False when the page or any file could not be
    // written or copied; GetErrors says which. The page is written whenever
    // it can be, whatever else failed.
    bool WritePage(const CWebObjectList& objects, const CString& path, BOOL htmlOnly);
    bool WritePage(const COwnedList<CWebBase>& objects, const CString& path, BOOL htmlOnly);

    // The blocks of a container's children, offset by (dx, dy). takeAll
    // takes every listed child whatever its container id. The Append form
    // writes them at the end of out, so the container's text is not copied.
    CString GetChildrenHTML(const CWebObjectList& children, int dx, int dy, BOOL takeAll);
    void AppendChildrenHTML(CString& out, const CWebObjectList& children, int dx, int dy, BOOL takeAll);

    // Lists one block, taking its HTML over; a rectangle with a negative left
    // or top adds nothing. vertAlign is accepted and not used; idSuffix may
    // be null.
    void AddObject(CString html, const CRect& rect, const CString& backColor, const CString& backImage,
                   int horzAlign, int vertAlign, BOOL imageLike, BOOL wrap, BOOL menuBar, const char* idSuffix);
    // Emits the listed blocks at the end of out, each with the next z-index,
    // and lets them go: each block is emitted once.
    void AppendObjectsHTML(CString& out);

    static CString GetTransition(int kind, int duration);

    // Whether the last WritePage wrote the page file itself.
    bool IsPageWritten() const { return m_bPageWritten; }
    // What could not be written or copied, one line each, since construction.
    const CStringArray& GetErrors() const { return m_errors; }

private:
    // What the page pass and the children pass ask of every object.
    struct ObjectFacts
    {
        CString html;
        CString backColor;
        CString backImage;
        BOOL imageLike = FALSE;
        BOOL menuBar = FALSE;
    };
    ObjectFacts Examine(CWebBase& obj) const;
    // Claims the names fixed page code needs and the page's own pictures
    // in the open register, before any object names a file of its own.
    static void ClaimPageFiles(const CWebObjectList& objects, const HTMLPageInputs& inputs);
    // The counter's value, then counts on.
    static int NextZIndex();
    CString BodyTag(const char* folder);
    void CopyInto(const CString& file, const char* folder, const char* what);
    void AddError(const CString& message) { m_errors.Add(message); }

    // The blocks' text, within a few hundred bytes each.
    long long EstimateBlocksLength() const;

    COwnedList<CHTMLObject> m_blocks;   // listed and not yet emitted
    CString m_strEndOfBody;     // gathered during a page pass
    BOOL m_bPreview = FALSE;
    HTMLPageInputs m_inputs;
    HTMLPageNeeds m_needs;
    CStringArray m_errors;
    bool m_bPageWritten = false;
};
