#pragma once
// The program's main window: menus, the ten tool bars and the Links bar, the
// status bar, the Layer Manager bar and the tabs of the open pages. It routes
// the commands (CCommandRouter) and keeps the bar layout between runs.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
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
    QMdiArea* MdiArea() const { return m_mdi; }

    // --- pages ---
    void AddPageFrame(CChildFrame* frame);
    void ActivatePageFrame(CChildFrame* frame);
    std::vector<CChildFrame*> PageFrames() const;
    CChildFrame* ActivePageFrame() const;
    CPageViewApi* GetActivePageView() const;
    // Repaints every page window; nothing without an active page.
    void RepaintPageWindows();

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
    QMdiArea* m_mdi = nullptr;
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
    QByteArray m_pendingGeometry;
    bool m_stateSaved = false;
};
