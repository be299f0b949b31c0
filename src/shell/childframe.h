#pragma once
// The window of one open page: a tab of the main frame's document area
// holding the rulers and the page view. It owns the page document.
#include <QMdiSubWindow>
#include <memory>

#include "platform/cstring.h"

class CVeltranoDoc;
class CRulerSplitterWnd;
class CPageViewApi;

class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT
public:
    // Takes the document; the view comes from the page view factory.
    explicit CChildFrame(std::unique_ptr<CVeltranoDoc> doc, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CVeltranoDoc* GetDocument() const { return m_doc.get(); }
    CPageViewApi* GetView() const { return m_view; }
    CRulerSplitterWnd* Splitter() const { return m_splitter; }

    void ShowRulers(bool show);
    void UpdateRulers(int kind, int scrollX, int scrollY, int mouseX, int mouseY, int pageWidth, int pageHeight,
                      float zoom, CVeltranoDoc* doc);
    // The tab and window title from the document's title, with the "[*]"
    // placeholder that marks unsaved changes.
    void UpdateTitle();
    // The title as shown while the page has no unsaved changes.
    QString DisplayTitle() const;

    // Closing without asking (the application's exit has asked already).
    void SetSkipSavePrompt(bool skip) { m_skipPrompt = skip; }

signals:
    void frameClosing(CChildFrame* frame);
    // The page gained or lost unsaved changes.
    void modifiedChanged(bool modified);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's modified mark follows the document's flag.
    void UpdateModified();

    std::unique_ptr<CVeltranoDoc> m_doc;
    CRulerSplitterWnd* m_splitter = nullptr;
    CPageViewApi* m_view = nullptr;
    int m_listener = 0;
    bool m_skipPrompt = false;
};
