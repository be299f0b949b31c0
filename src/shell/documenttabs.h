#pragma once
// The document tabs: the main frame's MDI area in tabbed mode. The tab bar
// shows only while there is a page and no print preview covers the frame,
// and selecting another tab can be locked (while the bars are customised).
#include <QMdiArea>
#include <QPointer>

class QAction;
class QFontMetrics;
class QMenu;
class QTabBar;

// A name as tabs and menus show it: whole when it fits in about `chars`
// average characters, else cut in the middle, so that its start and its end
// (the extension) stay readable. Tabs take kTabNameChars, menu items
// kMenuNameChars.
inline constexpr int kTabNameChars = 32;
inline constexpr int kMenuNameChars = 48;
QString ShortName(const QString& name, const QFontMetrics& metrics, int chars);
// A menu item named after a page or file: its text the shortened name ('&'
// doubled, so that it shows and is no mnemonic), its status tip and the tip
// ShowNameTips shows the whole name.
void SetMenuName(QAction* item, const QString& prefix, const QString& name, const QFontMetrics& metrics);
// The menu shows the whole name of such an item as a tooltip when the mouse
// rests on it, and no tip for its other items.
void ShowNameTips(QMenu* menu);

class CDocumentTabs : public QMdiArea
{
    Q_OBJECT
public:
    explicit CDocumentTabs(QWidget* parent = nullptr);

    QTabBar* TabBar() const;

    // A print preview of the frame hides the tab bar while it is shown.
    void SetPrintPreview(bool shown);
    bool InPrintPreview() const { return m_printPreview; }
    // Hides the tab bar without pages or during a print preview, shows it otherwise.
    void SyncTabBar();

    // While locked, the current page stays current: clicks on other tabs are
    // refused and any other activation is taken back.
    void SetSelectionLocked(bool locked);
    bool SelectionLocked() const { return m_locked; }

    // A tab shows the page's name shortened, with the whole name as its tip.
    void UpdateTabText(QMdiSubWindow* window);

signals:
    // A completed change to another page (not one that was taken back).
    void pageChanged(QMdiSubWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnActivated(QMdiSubWindow* window);
    void ApplyViewportMargins();

    QPointer<QMdiSubWindow> m_current;   // the page last activated
    bool m_locked = false;
    bool m_printPreview = false;
    bool m_reverting = false;
};
