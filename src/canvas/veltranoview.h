#pragma once
// CVeltranoView: the page canvas. Draws the page of one document at one page
// pixel per screen pixel, scrolls it, and is where every mouse action, key
// and editing command enters the page model. Split by concern:
//   veltranoview.cpp   mapping, scroll sizes, updates, page growth
//   view_paint.cpp     painting and printing
//   view_mouse.cpp     mouse, keys, auto-scroll
//   view_select.cpp    the selection rules
//   view_edit.cpp      delete, copy, cut, paste, drop, undo, redo
//   view_arrange.cpp   align, space, centre, stacking, lock, group
//   view_commands.cpp  command table, object commands, context menus
//   view_text.cpp      text formatting in the in-place editor, links
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QImage>
#include <QTextFormat>
#include <functional>
#include <vector>

#include "model/pageview.h"
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "shell/pageviewapi.h"

class CVeltranoDoc;
class CWebBase;
class CChildFrame;
class CInPlaceEditor;
class CRichTextEditor;
class QMenu;
class QPrinter;
struct DocumentChange;

class CVeltranoView : public QAbstractScrollArea, public CPageViewApi, public CPageViewInterface
{
    Q_OBJECT
public:
    CVeltranoView(CVeltranoDoc* doc, CChildFrame* frame = nullptr, QWidget* parent = nullptr);
    ~CVeltranoView() override;

    // --- CPageViewApi ---
    QWidget* Widget() override { return this; }
    CVeltranoDoc* GetDocument() const override { return m_doc; }
    void OnInitialUpdate() override;
    QPoint ScrollPosition() const override;
    void SetPageSize(CSize size) override;
    void OnObjectsChanged() override;
    void Repaint() override;
    bool IsTextEditing() const override;
    void EndTextEditing() override;
    CPoint GetSelectionPosition() const override;
    CSize GetSelectionSize() const override;
    CString GetFormatFontName() const override { return m_strFontName; }
    int GetFormatFontSize() const override { return m_nFontSize; }
    COLORREF GetFormatTextColor() const override;
    COLORREF GetFormatHighlightColor() const override;
    void SetEditorFontName(const CString& face) override;
    void SetEditorFontSize(int points) override;
    void SetEditorTextColor(COLORREF color) override;
    void SetEditorHighlightColor(COLORREF color) override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& ui) override;

    // --- CPageViewInterface ---
    CRect PageToClient(const CRect& page) const override;
    void InvalidateAll() override;

    // --- coordinates ---
    CPoint ClientToPage(CPoint client) const;
    CRect ClientToPageRect(const CRect& client) const;
    // Scroll extent for a page size: never smaller than the page.
    static CSize ScrollSizeFor(CSize page);
    CSize GetScrollSize() const { return m_scrollSize; }
    // What the scroll range covers: the page and every object, wherever it lies.
    CSize ContentSize() const;
    void ScrollTo(int x, int y);

    // --- state ---
    bool IsActive() const { return m_bActive; }
    void OnActivateView(bool activate);
    void SetTextEditor(CInPlaceEditor* editor) { m_pTextEditor = editor; }
    CInPlaceEditor* GetTextEditor() const { return m_pTextEditor; }
    void GrowPageToObjects();
    bool LoadBackgroundPicture();
    const QImage& BackgroundPicture() const { return m_background; }
    void UpdateRulers(int hint, int cursorX = 0, int cursorY = 0);

    // --- selection (view_select.cpp) ---
    const std::vector<CWebBase*>& Selection() const { return m_selection; }
    CWebBase* FirstSelected() const { return m_selection.empty() ? nullptr : m_selection.front(); }
    bool IsSelected(const CWebBase* obj) const;
    void RemoveFromSelection(const CWebBase* obj);
    void Select(CWebBase* obj, bool add = false);
    void Deselect(CWebBase* obj);
    void ClearSelection();
    void SelectInRect(const CRect& clientRect, bool forms);
    void SelectNextObject(bool backwards);
    void MoveSelectionBy(int dx, int dy, bool move);
    void SelectAll();

    // --- tools (view_mouse.cpp) ---
    // Mouse capture as the tools see it: set at a tool's mouse down.
    void SetCapture() { m_bCapture = true; }
    void ReleaseCapture() { m_bCapture = false; }
    bool HasCapture() const { return m_bCapture; }
    void SetToolCursor(Qt::CursorShape shape);
    void SetLockedCursor();
    // The rubber band, in client coordinates; show false hides it.
    void SetRubberBand(const CRect& client, bool show);
    void ClearFormHighlights();
    void OnToolCommand(int id);
    void InsertObjectAtNextPoint(int id);
    CPoint NextInsertPoint() const { return m_ptNextInsert; }
    // The mouse handlers, also called by tests with client points.
    void HandleLButtonDown(unsigned flags, CPoint point);
    void HandleMouseMove(unsigned flags, CPoint point);
    void HandleLButtonUp(unsigned flags, CPoint point);
    void HandleLButtonDblClk(unsigned flags, CPoint point);
    void HandleCancel();
    // Auto-scroll while a button is held: one tick with the cursor at global.
    void AutoScrollTick(QPoint cursorGlobal);
    // How often a line is scrolled with the cursor this far beyond the edge.
    static int AutoScrollPeriod(int distance);

    // --- editing (view_edit.cpp) ---
    void OnEditClear();
    void OnEditCopy();
    void OnEditCut();
    // False (and a message) when the clipboard block could not be used.
    bool OnEditPaste();
    // Pastes a block at a page point ((0, 0) keeps stored places); false and
    // an error text when the block is rejected.
    bool PasteBlock(const QByteArray& block, CPoint at, CString* error = nullptr);
    void OnEditUndo();
    void OnEditRedo();
    void DeleteObject(CWebBase* obj);
    // Picture files dropped at a client point; returns how many were placed.
    int DropPictureFiles(const QStringList& paths, CPoint client);

    // --- arranging (view_arrange.cpp) ---
    void OnAlign(int id);
    void OnSpaceEvenly(int id);
    void OnCenterInPage(bool vertical);
    void OnMoveToFront();
    void OnMoveToBack();
    void OnMoveForward();
    void OnMoveBackward();
    void OnLock();
    void SetAllLocked(bool locked);
    void OnGroup();
    void OnUngroup();

    // --- object commands and menus (view_commands.cpp) ---
    void OnEditProperties();
    void OnEditHtml();
    void OpenObjectProperties(CWebBase* obj);
    // The popup for a page point (the object there is selected first); the
    // caller owns the menu.
    QMenu* BuildContextMenu(CPoint page);
    // Menu ids as the kinds' menus are numbered (103 object, 139 page ...).
    int ContextMenuIdFor(const CWebBase* obj) const;

    // --- text formatting (view_text.cpp) ---
    // The rich-text editor while text editing runs, else null.
    CRichTextEditor* RichEditor() const;
    // The object whose text is being edited, else null.
    CWebBase* EditedObject() const;
    // Reads the editor selection's face, size and colours into the format
    // fields; the main frame's format bar follows when any of them changed.
    // True when something changed.
    bool RefreshFormatState();
    void OnTextColorCommand(bool highlight);
    void OnTextFont();
    void OnInsertSymbol();
    void OnRemoveFormatting();
    // 1 left, 2 right, 3 centre, 4 justify (the editor's numbering).
    void OnTextAlign(int alignment);
    void OnInsertLink();
    // The Link command without an editor: the link of the one selected
    // object whose kind carries one (kindhooks.h).
    void OnInsertObjectLink();
    void OnRemoveLink();

    // --- painting and printing (view_paint.cpp) ---
    // Draws the page area clip (page coordinates) as the screen shows it.
    void DrawPage(QPainter* painter, const CRect& clip, bool printing);
    // The page scaled as printed: logical 750 x 1000 fills the target.
    void PrintPage(QPainter* painter, const QRect& target);
    void OnFilePrint(bool preview);
    // Prints the page on printer (one sheet); false when it could not start.
    bool PrintTo(QPrinter* printer);
    // Commands this view does not handle itself go here (the main frame's router).
    static void SetCommandFallback(std::function<bool(int)> fallback);
    // Installs this view as the page view the shell's windows host.
    static void InstallAsPageView();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnDocumentChange(const DocumentChange& change);
    // Sets the scroll extent from ContentSize(); without allowShrink it
    // only grows.
    void UpdateScrollSize(bool allowShrink);
    // Takes size as the scroll extent; without allowShrink only where it is larger.
    void SetScrollSize(CSize size, bool allowShrink);
    // UpdateScrollSize once the events in hand are handled: the range
    // follows objects moved while a gesture or typing goes on. A finished
    // edit sets it at once (DocumentChange::EditFinished).
    void ScheduleScrollSize();
    // Widens the scroll extent so it holds rect (page coordinates).
    void GrowScrollSizeTo(const CRect& rect);
    void UpdateScrollRange();
    void DrawGrid(QPainter* painter, const CRect& visible);
    void DrawBackgroundPicture(QPainter* painter, const CRect& visible);
    CRect VisiblePageRect() const;
    void AfterEdit();
    void FinishUndoRedo();
    void TellRestoreFailed();
    void ShowMessage(const QString& text);
    void RegisterCommands();
    bool OnTextCommand(int id);
    bool OnUpdateTextCommand(CCmdUI& ui);
    void OnSettingsChanged();
    // Tells the kinds (the Layer Manager) when the selection differs from
    // the one last reported.
    void ReportSelection();

    CVeltranoDoc* m_doc;
    CChildFrame* m_frame;
    int m_listener = 0;
    std::vector<CWebBase*> m_selection;
    std::vector<CWebBase*> m_reportedSelection;   // compared only, never read through
    bool m_bActive = true;
    bool m_bCapture = false;
    CInPlaceEditor* m_pTextEditor = nullptr;
    CPoint m_ptNextInsert{10, 10};
    QBasicTimer m_scrollTimer;
    int m_nScrollTicks = 0;
    CString m_strFontName = "Arial";
    int m_nFontSize = 10;
    COLORREF m_crTextColor = static_cast<COLORREF>(-1);
    COLORREF m_crHighlightColor = static_cast<COLORREF>(-1);
    // Where the format fields were last read: the same editor, text revision,
    // selection and typing format give the same answers.
    struct FormatSource
    {
        const void* editor = nullptr;
        int revision = -1;
        int anchor = -1;
        int position = -1;
        QTextCharFormat typing;
        bool operator==(const FormatSource&) const = default;
    };
    FormatSource m_formatSource;
    CSize m_scrollSize;
    bool m_bScrollSizeSet = false;
    bool m_bScrollSizePending = false;
    CSize m_pageSize;                 // the page size the scroll range was made for
    QImage m_background;
    QImage m_backgroundTile;   // m_background repeated, for one fill
    CString m_strBackgroundLoaded;
    CString m_strBackgroundName;      // the page's picture name when last loaded
    CRect m_rubberBand;
    bool m_bShowRubberBand = false;
};
