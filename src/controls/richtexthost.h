#pragma once
// CRichTextHost: draws and measures a text object's formatted text without
// a window. Each text-like page object owns one, fills it from its HTML,
// lets it paint into the canvas inside the object's rectangle and asks it
// how tall the text is at a given width.
//
// The layout document is built only when something needs it: SetHTML keeps
// the HTML, and the first draw, measure or read parses it into a document
// laid out at the width asked for. Heights are remembered per text and
// width for the whole program, so a page read back (an undo step, a
// reopened file) measures the texts it had before without laying them out,
// and a host destroyed leaves its laid-out document and the picture of its
// drawn text for a host made with the same text shortly after (undo and
// redo remake every object of the page).
#include <QImage>
#include <QTextDocument>
#include <memory>

#include "model/richhtml.h"
#include "platform/geometry.h"

class QPainter;

class CRichTextHost
{
public:
    CRichTextHost();
    ~CRichTextHost();
    CRichTextHost(const CRichTextHost&) = delete;
    CRichTextHost& operator=(const CRichTextHost&) = delete;

    // The layout engine is always there; kept so owners read as the
    // renderer's contract says (false would mean: nothing drawn or measured).
    bool InitTextServices() { return true; }
    bool HasTextServices() const { return true; }

    void ClearText();
    // Appends the parsed HTML at the end of the text.
    void SetHTML(const CString& html);
    // ClearText and SetHTML; the same text as held keeps the laid-out
    // document.
    void SetText(const CString& html);
    // One alignment (RichAlignment) for every paragraph.
    void SetAlignment(int alignment);
    // Paints the text transparently inside rect (page pixels), starting at
    // its left edge, clipped to it.
    void Draw(QPainter* painter, const CRect& rect);
    // Keeps what Draw paints as a picture and paints the picture again
    // while the text, the rectangle's size and the alignment stay the same
    // (for the many small texts of a page, where laying out and shaping
    // every text on every repaint costs more than the picture; a large text
    // is painted directly). A picture already kept stays while the text
    // stays, used or not.
    void SetKeepPicture(bool keep);
    bool HasPicture() const { return !m_picture.isNull(); }
    // Whether the laid-out document stays between draws and measures (it
    // does unless told otherwise). A host that does not keep it lays its
    // text out only while drawing or measuring and then hands the document
    // to a small program-wide pool, where the next host with the same text
    // finds it: thousands of small texts (table cells) hold their HTML and,
    // while kept, the picture of their text, not a document each.
    void SetKeepDocument(bool keep);
    // Drops the kept picture and, when the document is not kept, the
    // document too; the text stays and is laid out again when needed.
    void ReleaseLayout();
    // The height of the laid-out text at this width, with word wrap; an
    // empty text is one empty line of the default format. Returns 0.
    int GetNaturalHeight(int width, int& height);
    // The text without markup, paragraphs separated by '\r'.
    CString GetPlainText();

    // The document with all the text in it. Whoever holds it may change it,
    // so from here on the text is measured afresh until ClearText.
    QTextDocument& Document();
    const CStringArray& Links();

    // Whether the layout document exists (it is made on first need).
    bool HasDocument() const { return m_doc != nullptr; }
    // Forgets the heights remembered for the whole program.
    static void ClearMeasureCache();
    // Documents of destroyed hosts waiting to be taken over by a new host
    // given the same text (for about a second after the last one came).
    static int SpareDocumentCount();
    // Bytes held by kept pictures of drawn text, program-wide (they stay
    // within a budget; past it, texts are painted directly).
    static long long KeptPictureBytes();
    static void DropSpareDocuments();

private:
    // Makes the document and brings every pending HTML into it, laid out at
    // width when width > 0 (set before the text goes in: one layout only).
    QTextDocument& Flush(int width = 0);
    void ApplyAlignment();
    // Paints the laid-out text at the painter's origin, clipped to size.
    void Paint(QPainter* painter, QSize size);
    // Whether a picture made at the painter's settings would paint the
    // same pixels as painting the text there.
    static bool CanUsePicture(const QPainter* painter);
    // The text or its alignment changed: a kept picture is stale.
    void Changed();
    // After a draw or measure: a host that does not keep its document
    // pools it.
    void Settle();

    std::unique_ptr<QTextDocument> m_doc;
    CStringArray m_links;
    // HTML given since the last flush, in order.
    std::vector<CString> m_pending;
    // Every HTML given since ClearText, each followed by a NUL: the key of
    // the remembered heights; empty with m_bKeyValid false when the
    // document was handed out and may hold anything.
    std::string m_key;
    bool m_bKeyValid = true;
    bool m_bKeepDocument = true;
    // The document was released: every HTML of m_key is to be read again.
    bool m_bRefill = false;
    int m_nAlignment = 0;   // 0: none asked for since ClearText
    bool m_bKeepPicture = false;
    QImage m_picture;   // null when there is none or it is stale
    int m_pictureHints = 0;
};
