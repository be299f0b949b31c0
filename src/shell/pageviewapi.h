#pragma once
// What the shell needs of the page view that a child frame hosts: the
// format state for the format bar, the selection for the status bar, page
// size changes from the rulers, and commands ahead of the frame's own. The
// page canvas implements it and installs its factory; until then the shell
// hosts CPagePlaceholderView.
#include <QPoint>
#include <functional>

#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/wintypes.h"
#include "shell/commandrouter.h"

class QWidget;
class CVeltranoDoc;
class CChildFrame;

class CPageViewApi : public CCommandTarget
{
public:
    virtual QWidget* Widget() = 0;
    virtual CVeltranoDoc* GetDocument() const = 0;

    // Called once the frame shows the view: the rulers follow the Rulers setting.
    virtual void OnInitialUpdate() = 0;
    virtual QPoint ScrollPosition() const = 0;
    // The page takes a new size (ruler handle): scroll range and redraw follow.
    virtual void SetPageSize(CSize size) = 0;
    virtual void OnObjectsChanged() = 0;
    virtual void Repaint() = 0;

    virtual bool IsTextEditing() const { return false; }
    virtual void EndTextEditing() {}
    // Top-left of the first selected object, else the last tool point.
    virtual CPoint GetSelectionPosition() const = 0;
    // Width -1 when nothing is selected.
    virtual CSize GetSelectionSize() const = 0;

    virtual CString GetFormatFontName() const = 0;
    virtual int GetFormatFontSize() const = 0;
    virtual COLORREF GetFormatTextColor() const = 0;
    virtual COLORREF GetFormatHighlightColor() const = 0;
    virtual void SetEditorFontName(const CString& name) = 0;
    virtual void SetEditorFontSize(int size) = 0;
    virtual void SetEditorTextColor(COLORREF color) = 0;
    virtual void SetEditorHighlightColor(COLORREF color) = 0;

    bool OnCommand(int) override { return false; }
    bool OnUpdateCommand(CCmdUI&) override { return false; }
};

// Builds the view of a page inside its frame; the view widget's parent is set by the frame.
using PageViewFactory = std::function<CPageViewApi*(CVeltranoDoc* doc, CChildFrame* frame)>;
void SetPageViewFactory(PageViewFactory factory);
CPageViewApi* CreatePageView(CVeltranoDoc* doc, CChildFrame* frame);
