// The view's command table (what it runs and when each command is enabled),
// the object commands, and the context menus by kind.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <map>

#include "canvas/canvassettings.h"
#include "canvas/clipboard.h"
#include "canvas/drawtool.h"
#include "canvas/inplaceeditor.h"
#include "canvas/kindhooks.h"
#include "canvas/objectfactory.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "platform/userfolders.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "shell/veltranoapp.h"

namespace {

// Turns command ids into calls on the view, reports whether each command is enabled, and builds
// the context menus from the same ids. OnCommand and OnUpdateCommand try the groups in the same
// order: tools, alignment, spacing, text, a few ids in a switch, the table of these entries, then
// FindCanvasCommand; an id needs a matching place in both. False from either means the view does
// not know the id, and a context menu then turns to RunElsewhere or EnabledElsewhere. An entry
// needs both pointers, since they are called without a null test.
struct ViewCommand
{
    void (*run)(CVeltranoView* v);
    bool (*enabled)(CVeltranoView* v);
};

bool Always(CVeltranoView*) { return true; }
bool HasSelection(CVeltranoView* v) { return !v->Selection().empty(); }
bool TwoSelected(CVeltranoView* v) { return v->Selection().size() >= 2; }
bool OneSelected(CVeltranoView* v) { return v->Selection().size() == 1; }
bool HasObjects(CVeltranoView* v) { return v->GetDocument()->GetObjectCount() > 0; }
// Properties and object HTML are carried out by the select tool, so they are offered only while it
// is the current one.
bool OneWithSelectTool(CVeltranoView* v)
{
    return v->Selection().size() == 1 && CDrawTool::CurrentTool() == CDrawTool::kSelectTool;
}

// False for a null object and for a class name that is not found, so callers can ask about a kind
// without checking that it exists.
bool IsKindNamed(const CWebBase* obj, const char* name)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    return obj && cls && obj->IsKindOf(cls);
}

// Built on first use and then shared by all views. Paste, Undo and Lock have no entry because both
// dispatchers deal with them in a switch before looking here. The Ungroup test asks for a
// selection first, since FirstSelected is null without one.
const std::map<int, ViewCommand>& Commands()
{
    static const std::map<int, ViewCommand> table = {
        {cmd::Delete, {[](CVeltranoView* v) { v->OnEditClear(); }, HasSelection}},
        {cmd::Copy, {[](CVeltranoView* v) { v->OnEditCopy(); }, HasSelection}},
        {cmd::Cut, {[](CVeltranoView* v) { v->OnEditCut(); }, HasSelection}},
        {cmd::SelectAll, {[](CVeltranoView* v) { v->SelectAll(); },
                          [](CVeltranoView* v) { return v->IsTextEditing() || HasObjects(v); }}},
        {cmd::Redo, {[](CVeltranoView* v) { v->OnEditRedo(); },
                     [](CVeltranoView* v) { return !v->IsTextEditing() && v->GetDocument()->CanRedo(); }}},
        {cmd::Escape, {[](CVeltranoView* v) { v->HandleCancel(); }, Always}},
        {cmd::CenterInPageVert, {[](CVeltranoView* v) { v->OnCenterInPage(true); }, Always}},
        {cmd::CenterInPageHorz, {[](CVeltranoView* v) { v->OnCenterInPage(false); }, Always}},
        {cmd::MoveToFront, {[](CVeltranoView* v) { v->OnMoveToFront(); }, OneSelected}},
        {cmd::MoveToBack, {[](CVeltranoView* v) { v->OnMoveToBack(); }, OneSelected}},
        {cmd::MoveForward, {[](CVeltranoView* v) { v->OnMoveForward(); }, OneSelected}},
        {cmd::MoveBack, {[](CVeltranoView* v) { v->OnMoveBackward(); }, OneSelected}},
        {cmd::LockAll, {[](CVeltranoView* v) { v->SetAllLocked(true); }, HasObjects}},
        {cmd::UnlockAll, {[](CVeltranoView* v) { v->SetAllLocked(false); }, HasObjects}},
        {cmd::Group, {[](CVeltranoView* v) { v->OnGroup(); }, TwoSelected}},
        {cmd::Ungroup, {[](CVeltranoView* v) { v->OnUngroup(); },
                        [](CVeltranoView* v) { return HasSelection(v) && v->FirstSelected()->GetGroupId() != -1; }}},
        {cmd::Properties, {[](CVeltranoView* v) { v->OnEditProperties(); }, OneWithSelectTool}},
        {cmd::ObjectHtml, {[](CVeltranoView* v) { v->OnEditHtml(); }, OneWithSelectTool}},
        {cmd::Print, {[](CVeltranoView* v) { v->OnFilePrint(false); }, Always}},
        {cmd::PrintPreview, {[](CVeltranoView* v) { v->OnFilePrint(true); }, Always}},
    };
    return table;
}

// A function-local static exists before its first use whatever the start-up order. It is empty
// until SetCommandFallback fills it.
std::function<bool(int)>& Fallback()
{
    static std::function<bool(int)> fallback;
    return fallback;
}

// Null while there is no application object or no main frame, so callers must test the result.
CCommandRouter* FrameRouter()
{
    CVeltranoApp* app = AfxGetVeltranoApp();
    CMainFrame* frame = app ? app->MainFrame() : nullptr;
    return frame ? frame->Router() : nullptr;
}

// Commands the view leaves to the main frame (page properties, page HTML).
bool RunElsewhere(int id)
{
    // An installed fallback replaces the router altogether: when it answers false, the router is
    // not tried.
    if (Fallback())
        return Fallback()(id);
    CCommandRouter* router = FrameRouter();
    return router && router->Execute(id);
}

bool EnabledElsewhere(int id)
{
    // The fallback can only run an id, not report its state, so with one installed these items
    // count as enabled.
    if (Fallback())
        return true;
    CCommandRouter* router = FrameRouter();
    return router && router->Update(id).m_enabled;
}

// InsertLink is taken out of the range so that it passes on to the later tests in both dispatchers
// instead of picking a tool.
bool IsToolCommand(int id) { return id >= cmd::ToolSelect && id <= cmd::InsertLast && id != cmd::InsertLink; }

constexpr const char* kSnippetSeparatorName = "snippetLibrarySeparator";

// The snippet library's item: while the program's data folder holds
// "js.dat", a popup that offers Symbol... ends with a separator and the
// snippet insertion command. Menus stay built between showings, so the item
// is added once and taken away again when the file is gone.
void PrepareSnippetLibraryItem(QMenu* popup, CCommandRouter& router)
{
    // The router's own action objects are looked for in the popup, so membership is tested by
    // pointer and not by text.
    QAction* symbol = router.Action(cmd::Symbol);
    QAction* item = router.Action(cmd::JavaScripts);
    const QList<QAction*> actions = popup->actions();
    const bool wanted = actions.contains(symbol) &&
                        QFileInfo(userfolders::ProgramDataFolder() + QStringLiteral("/js.dat")).isFile();
    // The popup already matches the file's state. Without this test, opening a menu twice would
    // add a second separator.
    if (wanted == actions.contains(item))
        return;
    // Actions are only taken out, never deleted: the shell may be walking
    // the popup's actions while this runs. The separator stays the popup's
    // child for the next time.
    auto* separator = popup->findChild<QAction*>(QString::fromLatin1(kSnippetSeparatorName),
                                                 Qt::FindDirectChildrenOnly);
    // The separator is looked up by name first, so removing and adding the item again reuses it
    // instead of piling up new ones. Its parent is the popup, which frees it.
    if (wanted) {
        if (!separator) {
            separator = new QAction(popup);
            separator->setObjectName(QString::fromLatin1(kSnippetSeparatorName));
            separator->setSeparator(true);
        }
        popup->addAction(separator);
        popup->addAction(item);
        item->setVisible(true);
        return;
    }
    if (separator)
        popup->removeAction(separator);
    // Taking the action out of the popup leaves it alive in the router, ready to be added again.
    popup->removeAction(item);
}

// Every popup that holds Symbol...: the shell asks the active view for that
// command's state before such a menu opens.
void PrepareSnippetLibraryItems()
{
    CCommandRouter* router = FrameRouter();
    if (!router)
        return;
    // The action's associated objects can include toolbars and other widgets; the cast keeps only
    // the menus.
    for (QObject* holder : router->Action(cmd::Symbol)->associatedObjects())
        if (auto* popup = qobject_cast<QMenu*>(holder))
            PrepareSnippetLibraryItem(popup, *router);
}

// Relies on the alignment and same-size ids being numbered in one run. An id inside the run
// without a case in OnAlign counts as handled but changes nothing.
bool IsAlignCommand(int id) { return id >= cmd::AlignLeft && id <= cmd::AlignVertCenter; }

} // namespace

// True means the id was recognized, not that something changed: aligning a single object still
// returns true. Callers take false as leave to try the id elsewhere.
bool CVeltranoView::OnCommand(int id)
{
    // The format fields follow the editor before any command runs.
    RefreshFormatState();
    if (IsToolCommand(id)) {
        OnToolCommand(id);
        return true;
    }
    if (IsAlignCommand(id)) {
        OnAlign(id);
        return true;
    }
    if (id == cmd::SpaceAcross || id == cmd::SpaceDown) {
        OnSpaceEvenly(id);
        return true;
    }
    // Text commands are asked before the switch and the table, so an id that OnTextCommand accepts
    // never reaches an entry of the same number below.
    if (OnTextCommand(id))
        return true;
    switch (id) {
    // The paste result is dropped here: a rejected block still counts as a handled command, so it
    // is not passed on elsewhere.
    case cmd::Paste: OnEditPaste(); return true;
    case cmd::Undo: OnEditUndo(); return true;
    case cmd::Lock: OnLock(); return true;
    default: break;
    }
    // The fixed table goes before the canvas commands and wins if both hold the same id.
    if (auto it = Commands().find(id); it != Commands().end()) {
        it->second.run(this);
        return true;
    }
    if (const CanvasCommand* command = FindCanvasCommand(id)) {
        command->run(this);
        return true;
    }
    return false;
}

// Fills in ui for one id and returns true when the view knows it, even if it is disabled. False
// leaves ui without an answer from here, and the context menu then asks EnabledElsewhere.
bool CVeltranoView::OnUpdateCommand(CCmdUI& ui)
{
    const int id = ui.m_nID;
    RefreshFormatState();
    if (id == cmd::Symbol)
        PrepareSnippetLibraryItems();
    if (IsToolCommand(id)) {
        // Insert commands are there only for the kinds this build carries.
        ui.Enable(id == cmd::ToolSelect || (CDrawTool::FindTool(id) && objectfactory::Find(id)));
        // The check follows the current tool whether or not its command is enabled.
        ui.SetCheck(CDrawTool::CurrentTool() == id);
        return true;
    }
    if (IsAlignCommand(id) || id == cmd::SpaceAcross || id == cmd::SpaceDown) {
        // The same limit of two objects at which OnAlign and OnSpaceEvenly start to act.
        ui.Enable(TwoSelected(this));
        return true;
    }
    if (OnUpdateTextCommand(ui))
        return true;
    switch (id) {
    case cmd::Paste: {
        // The text editor judges the clipboard by its own rules. Outside it only the page's own
        // object format counts, so plain text alone leaves Paste disabled.
        if (IsTextEditing()) {
            ui.Enable(m_pTextEditor->CanPaste());
            return true;
        }
        const QMimeData* data = QApplication::clipboard()->mimeData();
        ui.Enable(data && data->hasFormat(QString::fromLatin1(webpagedata::kMimeType)));
        return true;
    }
    case cmd::Undo:
        // While text is edited, the state comes from the editor's own undo and the document's is
        // not consulted.
        ui.Enable(IsTextEditing() ? m_pTextEditor->CanUndo() : m_doc->CanUndo());
        return true;
    case cmd::Lock:
        ui.Enable(HasSelection(this));
        // The label follows the first selected object because OnLock takes its direction from that
        // one. With nothing selected it reads Lock and is disabled.
        ui.SetText(HasSelection(this) && FirstSelected()->IsLocked() ? QStringLiteral("Un&lock")
                                                                     : QStringLiteral("&Lock"));
        return true;
    default: break;
    }
    if (auto it = Commands().find(id); it != Commands().end()) {
        ui.Enable(it->second.enabled(this));
        return true;
    }
    if (const CanvasCommand* command = FindCanvasCommand(id)) {
        // Enabled is set first so that a command's own update, where it has one, has the last
        // word.
        ui.Enable(true);
        if (command->update)
            command->update(this, ui);
        return true;
    }
    return false;
}

// ------------------------------------------------------------ object commands

void CVeltranoView::OnEditProperties()
{
    EndTextEditing();
    // The select tool is fetched by id whatever tool is current; if it is not found, only the text
    // editing has ended.
    if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::kSelectTool))
        tool->OnProperties(this);
}

void CVeltranoView::OnEditHtml()
{
    EndTextEditing();
    // Takes the same route as OnEditProperties, through the select tool.
    if (CDrawTool* tool = CDrawTool::FindTool(CDrawTool::kSelectTool))
        tool->OnEditHTML(this);
}

void CVeltranoView::OpenObjectProperties(CWebBase* obj)
{
    // Runs before the null test, so text editing ends even when there is no object to open.
    EndTextEditing();
    if (!obj)
        return;
    // An object that belongs to a document has its dialog run by the document; one without a
    // document opens its own.
    if (CVeltranoDoc* doc = obj->GetDocument())
        doc->RunProperties(obj);
    else
        obj->Properties();
}

// One fallback serves all views. Passing an empty function brings the main frame's router back
// into use.
void CVeltranoView::SetCommandFallback(std::function<bool(int)> fallback) { Fallback() = std::move(fallback); }

// ------------------------------------------------------------ context menus

namespace {

// In text, an ampersand marks the access key and what follows a tab is shown in the menu's
// shortcut column. A separator has id 0 and a null text, so the id must be tested before the text
// is used.
struct MenuItem
{
    int id;            // 0: separator
    const char* text;
};

// The two lists differ only in whether Paste shows its shortcut.
const std::vector<MenuItem>& EditItems(bool pasteShortcut)
{
    static const std::vector<MenuItem> withShortcut = {
        {cmd::Cut, "Cu&t\tCtrl+X"}, {cmd::Copy, "&Copy\tCtrl+C"}, {cmd::Paste, "&Paste\tCtrl+V"}};
    static const std::vector<MenuItem> plainPaste = {
        {cmd::Cut, "Cu&t\tCtrl+X"}, {cmd::Copy, "&Copy\tCtrl+C"}, {cmd::Paste, "&Paste"}};
    return pasteShortcut ? withShortcut : plainPaste;
}

// Cut, copy, paste, lock, stacking and group: the head of every object menu.
std::vector<MenuItem> ObjectHead(bool pasteShortcut)
{
    // A copy, since EditItems returns a shared static list that must not grow with each menu
    // built.
    std::vector<MenuItem> items = EditItems(pasteShortcut);
    const std::vector<MenuItem> rest = {
        {0, nullptr}, {cmd::Lock, "&Lock"}, {0, nullptr},
        {cmd::MoveToFront, "Move To Front\tCtrl+Plus"}, {cmd::MoveToBack, "Move To Back\tCtrl+Minus"},
        {cmd::MoveForward, "Move Forward\tPlus"}, {cmd::MoveBack, "Move Back\tMinus"}, {0, nullptr},
        {cmd::Group, "&Group"}, {cmd::Ungroup, "&Ungroup"}};
    items.insert(items.end(), rest.begin(), rest.end());
    return items;
}

// Used alone for pictures and as the tail of the image map menu, so a change here shows in both.
std::vector<MenuItem> ImageItems()
{
    std::vector<MenuItem> items = ObjectHead(false);
    const std::vector<MenuItem> rest = {
        {0, nullptr}, {cmd::RestoreSize, "Restore Original Si&ze"}, {0, nullptr},
        {cmd::Properties, "Object Proper&ties...\tAlt+Enter"}, {cmd::ObjectHtml, "Object &HTML...\tCtrl+H"}};
    items.insert(items.end(), rest.begin(), rest.end());
    return items;
}

std::vector<MenuItem> MenuItems(int menuId)
{
    std::vector<MenuItem> items;
    auto add = [&items](std::initializer_list<MenuItem> more) { items.insert(items.end(), more); };
    switch (menuId) {
    // The page's menu has no lock, stacking or group items, and its page commands are greyed or
    // run by way of the main frame when the view does not know them.
    case 139:
        return {{cmd::Cut, "Cu&t"}, {cmd::Copy, "&Copy"}, {cmd::Paste, "P&aste"}, {0, nullptr},
                {cmd::PageProperties, "Page Proper&ties..."}, {cmd::PageHtml, "Page &HTML..."}};
    case 186:
        items = ObjectHead(false);
        add({{0, nullptr}, {cmd::InsertRowsCols, "I&nsert Rows or Columns..."}, {0, nullptr},
             {cmd::MergeCells, "&Merge Cells"}, {cmd::SplitCells, "&Split Cells"}, {0, nullptr},
             {cmd::DeleteColumn, "&Delete Column"}, {cmd::DeleteRow, "D&elete Row"}, {0, nullptr},
             {cmd::Properties, "Table Proper&ties...\tAlt+Enter"}, {cmd::ObjectHtml, "Table &HTML...\tCtrl+H"},
             {0, nullptr}, {cmd::CellProperties, "Cell Pr&operties..."}, {cmd::CellHtml, "Ce&ll HTML..."}});
        return items;
    case 263:
        return ImageItems();
    case 295:
        // The hotspot items come first and end in a separator, so Cut follows five items and a
        // line.
        add({{52971, "Add Circle Hotspot..."}, {52972, "Add Rectangle Hotspot..."},
             {52970, "Add Polygon Hotspot..."}, {52975, "Edit Hotspot..."}, {52974, "Delete Hotspot"},
             {0, nullptr}});
        for (const MenuItem& item : ImageItems())
            items.push_back(item);
        return items;
    case 305:
        items = ObjectHead(false);
        add({{0, nullptr}, {52976, "I&nsert Item..."}, {52977, "D&elete Item"}, {0, nullptr},
             {cmd::Properties, "Proper&ties...\tAlt+Enter"}, {cmd::ObjectHtml, "&HTML...\tCtrl+H"}});
        return items;
    // Takes 103 and any number without a case of its own. It is the only menu here that shows
    // Ctrl+V beside Paste.
    default:
        items = ObjectHead(true);
        add({{0, nullptr}, {cmd::Properties, "Object Proper&ties...\tAlt+Enter"},
             {cmd::ObjectHtml, "Object &HTML...\tCtrl+H"}});
        return items;
    }
}

} // namespace

// The number picks the item list in MenuItems and names the menu. A kind derived from another must
// be tested before its base: with the table test first, a bulleted list would give 186 and lose
// its item commands.
int CVeltranoView::ContextMenuIdFor(const CWebBase* obj) const
{
    if (!obj)
        return 139;
    // Tested in this order: a bulleted list is a table, an image map an image.
    if (IsKindNamed(obj, "CWebBullets"))
        return 305;
    if (IsKindNamed(obj, "CWebTable"))
        return 186;
    if (IsKindNamed(obj, "CWebImageMap"))
        return 295;
    if (IsKindNamed(obj, "CWebImage") || IsKindNamed(obj, "CWebRollOver"))
        return 263;
    return 103;
}

QMenu* CVeltranoView::BuildContextMenu(CPoint page)
{
    CWebBase* obj = m_doc->ObjectAt(page);
    if (obj) {
        // A click on an object that is already selected keeps the whole selection, so Group still
        // applies to all of it. Any other object becomes the only one selected.
        if (!IsSelected(obj))
            Select(obj, false);
        // The object gets a full press and release at this point before the item states are asked,
        // so those states reflect what the click did to it.
        obj->OnLButtonDown(this, kContextClickFlags, page);
        obj->OnLButtonUp(this, kContextClickFlags, page);
        Repaint();
    }
    auto* menu = new QMenu(this);
    // The number goes into the object name, giving menu_139 for the page, so a menu can be found
    // by name; the items are named in the same way from their ids.
    menu->setObjectName(QStringLiteral("menu_%1").arg(ContextMenuIdFor(obj)));
    for (const MenuItem& item : MenuItems(ContextMenuIdFor(obj))) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.text));
        action->setObjectName(QStringLiteral("id_%1").arg(item.id));
        CCmdUI ui(item.id);
        // Copied because item refers into a temporary list that is gone after the loop, while the
        // lambda below runs when the user picks the item.
        const int id = item.id;
        if (OnUpdateCommand(ui)) {
            action->setEnabled(ui.m_enabled);
            // Only Lock takes the text from the update. Text set for another command is ignored,
            // which keeps the label from the table with its shortcut column.
            if (ui.m_hasText && id == cmd::Lock)
                action->setText(ui.m_text);
        } else {
            action->setEnabled(EnabledElsewhere(id));
        }
        // Running follows the same path as enabling: the view first, then elsewhere. With the view
        // as context object, the connection ends when the view is destroyed.
        connect(action, &QAction::triggered, this, [this, id] {
            if (!OnCommand(id))
                RunElsewhere(id);
        });
    }
    return menu;
}

void CVeltranoView::contextMenuEvent(QContextMenuEvent* event)
{
    // An inactive view or one without a document shows no menu, and the selection stays untouched.
    if (!m_bActive || !m_doc)
        return;
    // The scroll area hands on the viewport's events in viewport (client)
    // coordinates; a menu asked for from the keyboard comes to the view.
    QPoint client = event->pos();
    if (event->reason() == QContextMenuEvent::Keyboard)
        client = viewport()->mapFromGlobal(event->globalPos());
    QMenu* menu = BuildContextMenu(ClientToPage(CPoint(client.x(), client.y())));
    // popup returns at once while the menu is still open, so the menu has to delete itself on
    // closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---------------------------------------------------------------- hosting

void CVeltranoView::InstallAsPageView()
{
    // The view is made without a parent widget, so whoever calls the factory has to give it one or
    // delete it.
    SetPageViewFactory([](CVeltranoDoc* doc, CChildFrame* frame) -> CPageViewApi* {
        return new CVeltranoView(doc, frame);
    });
}

