#pragma once
// CRichTextHost: draws and measures a text object's formatted text without
// a window. Each text-like page object owns one, fills it from its HTML,
// lets it paint into the canvas inside the object's rectangle and asks it
// how tall the text is at a given width.
#include <QTextDocument>

#include "model/richhtml.h"
#include "platform/geometry.h"

class QPainter;

class CRichTextHost
{
public:
    CRichTextHost();
    CRichTextHost(const CRichTextHost&) = delete;
    CRichTextHost& operator=(const CRichTextHost&) = delete;

    // The layout engine is always there; kept so owners read as the
    // renderer's contract says (false would mean: nothing drawn or measured).
    bool InitTextServices() { return true; }
    bool HasTextServices() const { return true; }

    void ClearText();
    // Appends the parsed HTML at the end of the text.
    void SetHTML(const CString& html);
    // One alignment (RichAlignment) for every paragraph.
    void SetAlignment(int alignment);
    // Paints the text transparently inside rect (page pixels), starting at
    // its left edge, clipped to it.
    void Draw(QPainter* painter, const CRect& rect);
    // The height of the laid-out text at this width, with word wrap; an
    // empty text is one empty line of the default format. Returns 0.
    int GetNaturalHeight(int width, int& height);
    // The text without markup, paragraphs separated by '\r'.
    CString GetPlainText() const;

    QTextDocument& Document() { return m_doc; }
    const CStringArray& Links() const { return m_links; }

private:
    QTextDocument m_doc;
    CStringArray m_links;
};
