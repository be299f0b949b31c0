#pragma once
// The document tabs: the main frame's MDI area in tabbed mode. The tab bar
// shows only while there is a page and no print preview covers the frame,
// and selecting another tab can be locked (while the bars are customised).
#include <QMdiArea>
#include <QPointer>

class QTabBar;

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
