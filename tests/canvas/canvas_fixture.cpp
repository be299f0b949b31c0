/*
 * Sets up the document and view that the canvas tests work on, and turns simple gestures into the
 * mouse calls the view handles. Settings and tool state are shared by the whole process, so each
 * test starts by resetting them, and the tools are reset again after its view is gone. The test
 * container keeps its children as ids in stacking order, the front one last.
 */
#include "canvas_fixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>

#include "canvas/canvassettings.h"
#include "canvas/objectfactory.h"
#include "canvas/drawtool.h"
#include "objects/text/webhtml.h"
#include "platform/userfolders.h"
#include "widgetenv.h"

namespace {


const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_canvas"));

} // namespace

IMPLEMENT_SERIAL(CTestContainer, CWebBase, 0)
ALLOW_PASTE_CLASS(CTestContainer);

void CTestContainer::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(children.size()));
        for (int id : children)
            ar << id;
    } else {
        const DWORD n = ar.ReadCount();
        // The count comes from the stream, so it is checked against the 4 bytes each id takes
        // before the vector is sized by it.
        ar.CheckCount(n, 4);
        children.resize(n);
        for (int& id : children)
            ar >> id;
    }
}

void CTestContainer::AddChild(int id)
{
    if (std::find(children.begin(), children.end(), id) == children.end())
        children.push_back(id);
}

void CTestContainer::RemoveChild(int id) { children.erase(std::remove(children.begin(), children.end(), id), children.end()); }

// Removing the id first keeps it in the list once; an id that was not a child becomes one.
void CTestContainer::BringToFront(int id)
{
    RemoveChild(id);
    children.push_back(id);
}

void CTestContainer::SendToBack(int id)
{
    RemoveChild(id);
    children.insert(children.begin(), id);
}

CanvasTest::CanvasTest()
{
    CanvasSettings() = CAppSettings();
    CDrawTool::ResetState();
    view = std::make_unique<CVeltranoView>(&doc);
    view->resize(600, 400);
    view->OnInitialUpdate();
}

CanvasTest::~CanvasTest()
{
    // The view goes before the tools are reset and while the document it points to still exists.
    view.reset();
    CDrawTool::ResetState();
}

CAppSettings& CanvasTest::Settings() { return CanvasSettings(); }

CWebBase* CanvasTest::AddHtml(const CRect& r, CVeltranoDoc* target)
{
    auto* obj = new CWebHtml(r);
    (target ? target : &doc)->AddObject(obj);
    return obj;
}

CTestContainer* CanvasTest::AddContainer(const CRect& r)
{
    auto* obj = new CTestContainer(r);
    doc.AddObject(obj);
    return obj;
}

// The stop halfway gives the tools two moves, as a real drag gives several: from (0, 0) to (100,
// 40) it passes (50, 20).
void CanvasTest::Drag(CPoint from, CPoint to, unsigned flags)
{
    view->HandleLButtonDown(flags, from);
    view->HandleMouseMove(flags, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    view->HandleMouseMove(flags, to);
    view->HandleLButtonUp(flags, to);
}

void CanvasTest::Click(CPoint at, unsigned flags)
{
    view->HandleLButtonDown(flags, at);
    view->HandleLButtonUp(flags, at);
}
