/*
 * One widget fills three roles: the Qt scroll area, the view that the shell talks to through
 * CPageViewApi, and the CPageViewInterface. The format getters and setters share four plain
 * members, so the format bar reads back what was last set and no object on the page changes. The
 * selection getters give fixed or remembered answers, because nothing can be selected here.
 */
#pragma once
// The page view the shell hosts until the page canvas is installed: it
// draws the page and its objects, scrolls, and reports to the rulers. It
// has no tools and no selection.
#include <QAbstractScrollArea>

#include "model/pageview.h"
#include "shell/pageviewapi.h"

class CPagePlaceholderView : public QAbstractScrollArea, public CPageViewApi, public CPageViewInterface
{
    Q_OBJECT
public:
    CPagePlaceholderView(CVeltranoDoc* doc, CChildFrame* frame);
    ~CPagePlaceholderView() override;

    QWidget* Widget() override { return this; }
    CVeltranoDoc* GetDocument() const override { return m_doc; }
    void OnInitialUpdate() override;
    QPoint ScrollPosition() const override;
    void SetPageSize(CSize size) override;
    void OnObjectsChanged() override;
    void Repaint() override;

    CPoint GetSelectionPosition() const override { return m_lastPoint; }
    // Width -1 is the agreed sign for nothing selected; a zero size would read as a selection
    // without extent.
    CSize GetSelectionSize() const override { return CSize(-1, -1); }
    CString GetFormatFontName() const override { return m_fontName; }
    int GetFormatFontSize() const override { return m_fontSize; }
    COLORREF GetFormatTextColor() const override { return m_textColor; }
    COLORREF GetFormatHighlightColor() const override { return m_highlightColor; }
    void SetEditorFontName(const CString& name) override { m_fontName = name; }
    void SetEditorFontSize(int size) override { m_fontSize = size; }
    void SetEditorTextColor(COLORREF color) override { m_textColor = color; }
    void SetEditorHighlightColor(COLORREF color) override { m_highlightColor = color; }

    // CPageViewInterface
    CRect PageToClient(const CRect& page) const override;
    // A scroll area's contents are painted on its viewport, so the update goes there and not to
    // the view itself. It only queues a repaint, so several calls in a row cost one.
    void InvalidateAll() override { viewport()->update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollRange();
    void ReportToRulers(int kind, int mouseX = 0, int mouseY = 0);

    CVeltranoDoc* m_doc;
    CChildFrame* m_frame;
    int m_listener = 0;
    CPoint m_lastPoint;
    CString m_fontName = "Arial";
    int m_fontSize = 10;
    // A COLORREF of 0 is black and 0xFFFFFF is white.
    COLORREF m_textColor = 0;
    COLORREF m_highlightColor = 0xFFFFFF;
};
