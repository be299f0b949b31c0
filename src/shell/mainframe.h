#pragma once
// The program's main window: menus, the ten tool bars and the Links bar, the
// status bar, the Layer Manager bar and the tabs of the open pages. It routes
// the commands (CCommandRouter) and keeps the bar layout between runs.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/cstring.h"
#include "platform/wintypes.h"

class QComboBox;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class CChildFrame;
class CColorComboBoxPopupMenuWnd;
class CCommandRouter;
class CCustomizeDlg;
class CDocumentTabs;
class CPageViewApi;
class CVeltranoApp;

// One entry of the browser menu.
struct CBrowserEntry
{
    int id;
    CString name;
    CString command;
};

class CMainFrame;

// Subsystems built on the shell install their command handlers and bars
// here; every extension runs once for each frame, at the end of Create().
using FrameExtension = std::function<void(CMainFrame& frame)>;
void AddFrameExtension(FrameExtension extension);

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    // Layout of the status bar's position and size panes.
    static constexpr const char* kIdleMessage = "Ready";

    explicit CMainFrame(CVeltranoApp* app = nullptr, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds menus, bars and tabs, and restores the saved layout when this
    // version saved it; false when a part cannot be built.
    bool Create();
    // Shows the frame: a restored window placement wins over maximize.
    void ActivateFrame(bool maximize);

    CCommandRouter* Router() const { return m_router; }
    QMdiArea* MdiArea() const;
    CDocumentTabs* DocumentTabs() const { return m_mdi; }

    // --- pages ---
    void AddPageFrame(CChildFrame* frame);
    void ActivatePageFrame(CChildFrame* frame);
    std::vector<CChildFrame*> PageFrames() const;
    CChildFrame* ActivePageFrame() const;
    CPageViewApi* GetActivePageView() const;
    // The caption: "Veltrano - " and the active page's title, or "Veltrano"
    // without a page; set again whenever the page or its title changes.
    QString CaptionText() const;
    void UpdateCaption();
    // Repaints every page window; nothing without an active page.
    void RepaintPageWindows();
    // F6 and Shift+F6: the keyboard focus goes to the next or previous pane,
    // the active page's canvas and the docked bars that are shown.
    void FocusNextPane(bool backwards);

    // --- bars ---
    QToolBar* ToolBar(int barId) const;
    QDockWidget* LayerManagerBar() const { return m_layerBar; }
    // The Layer Manager's panel replaces the bar's empty content.
    void SetLayerManagerWidget(QWidget* widget);
    QMenu* BrowserMenu() const { return m_browserMenu; }
    QMenu* PreviewDropDown() const { return m_previewMenu; }
    // Redraws the format bar's fields from the active page view.
    void UpdateFormatBar();
    QComboBox* FontNameField() const { return m_fontName; }
    QComboBox* FontSizeField() const { return m_fontSize; }
    // The size typed into the font-size field: its leading integer, 0 without one.
    static int ParseFontSize(const QString& text);
    // Opens the palette of the text (true) or background colour button.
    CColorComboBoxPopupMenuWnd* OpenColorPopup(bool textColor);

    // --- customisation (mainframe_customize.cpp) ---
    // The bars the Customize form lists, in the order they are built.
    static const std::vector<int>& CustomizableBars();
    // Command 32939: opens the Customize form, or brings it to the front.
    void OnCustomize();
    CCustomizeDlg* CustomizeDialog() const;
    // True while the Customize form is open: the page tabs stay as they are.
    bool IsCustomizing() const;
    // A bar's command buttons as first built, separators left out.
    std::vector<int> BarButtons(int barId) const;
    bool IsButtonShown(int barId, int id) const;
    void SetButtonShown(int barId, int id, bool shown);
    // Every button the bar was built with is shown again.
    void ResetBarButtons(int barId);
    // The hidden buttons as "bar:id,id;bar:id"; saved with the bar layout.
    QString SaveButtonState() const;
    void RestoreButtonState(const QString& state);

    // --- keyboard ---
    // While the active page view edits text in place, the menu bar takes no
    // keys: Alt and its mnemonics stay with the text; accelerators still run.
    bool IsMenuBarKeyboardBlocked() const;

    // --- browsers ---
    // Rebuilds the browser entries of a menu (File > Preview in Browser or
    // the Preview button's drop-down) from the "Browsers" settings.
    void PrepareBrowserMenu(QMenu* menu);
    const std::vector<CBrowserEntry>& BrowserList() const { return m_browsers; }
    CString GetBrowserCommand(int id) const;

    // --- status ---
    QString PositionPaneText() const;
    QString SizePaneText() const;

    // --- layout ---
    void SaveBarState();
    bool LoadBarState();

    // The idle pass: enable/check rules, status panes, format bar.
    void OnIdle();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // mainframe_menus.cpp
    void CreateCommands();
    void CreateMenus();
    QMenu* AddMenu(QMenu* parent, const QString& title);
    void AddItems(QMenu* menu, std::initializer_list<int> ids);
    void UpdateDocumentMenus();
    void UpdateRecentFileMenu();
    // mainframe_toolbars.cpp
    bool CreateToolBars();
    QToolBar* CreateBar(int barId, const QString& title, std::initializer_list<int> ids);
    void CreateLinksBar();
    void CreateLayerManagerBar();
    void DockBars();
    // Gives a button what a plain action button lacks (the Preview drop-down).
    void DecorateButton(QToolBar* bar, QAction* action);
    // mainframe_customize.cpp
    void RecordDefaultButtons();
    void ApplyButtonSet(int barId);
    int ButtonId(const QAction* action) const;
    void OnCustomizeClosed();
    // mainframe_format.cpp
    void CreateFormatFields(QToolBar* bar);
    void OnFontNameChosen(const QString& text);
    void OnFontSizeChosen(const QString& text);
    void OnColorChosen(bool textColor, COLORREF color);
    // mainframe_status.cpp
    void CreateStatusBar();
    void UpdateStatusPanes();
    // mainframe_commands.cpp
    void RegisterHandlers();
    void ToggleBar(QWidget* bar);
    void OpenPartnerAddress(int record);
    void RunFtpProgram();
    void OnOptions();
    void OnGuideSettings();
    void OnPreview(int id);
    void SetRulers(bool show);
    void OnSubWindowActivated(QMdiSubWindow* window);

    CVeltranoApp* m_app;
    CCommandRouter* m_router = nullptr;
    CDocumentTabs* m_mdi = nullptr;
    std::map<int, QToolBar*> m_bars;
    QDockWidget* m_layerBar = nullptr;
    QMenu* m_browserMenu = nullptr;      // File > Preview in Browser
    QMenu* m_previewMenu = nullptr;      // the Preview button's drop-down
    QMenu* m_recentMenuAnchor = nullptr;
    std::vector<QAction*> m_documentOnly;   // shown only while a page is open
    QAction* m_recentSeparator = nullptr;
    QComboBox* m_fontName = nullptr;
    QComboBox* m_fontSize = nullptr;
    QToolButton* m_textColor = nullptr;
    QToolButton* m_highlightColor = nullptr;
    COLORREF m_textColorValue = 0;
    COLORREF m_highlightColorValue = 0xFFFFFF;
    QLabel* m_positionPane = nullptr;
    QLabel* m_sizePane = nullptr;
    QTimer* m_idleTimer = nullptr;
    std::vector<CBrowserEntry> m_browsers;
    std::map<int, std::vector<QAction*>> m_defaultButtons;   // per bar, separators included
    std::map<int, std::set<int>> m_hiddenButtons;
    QPointer<CCustomizeDlg> m_customize;
    QByteArray m_pendingGeometry;
    bool m_stateSaved = false;
};
