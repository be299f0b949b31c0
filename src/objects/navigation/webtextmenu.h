#pragma once
// CWebTextMenu: the text-only navigation bar. Its items are links in one
// font, optionally framed by delimiter texts and styled by one of the page's
// hyperlink styles; the page gets them as a font block separated by
// non-breaking spaces or line breaks, the canvas through the rich-text host.
#include <memory>

#include "objects/navigation/webnavigationbar.h"
#include "objects/navigation/webtextmenupage2.h"

class CHyperLinkStyle;
class CRichTextHost;

class CWebTextMenu : public CWebNavigationBar
{
    DECLARE_SERIAL(CWebTextMenu)
public:
    CWebTextMenu();
    explicit CWebTextMenu(const CRect& rect);
    ~CWebTextMenu() override;

    void Serialize(CArchive& ar) override;
    const char* TooManyButtonsText() const override;
    CString GetTypeName() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    BOOL ExportFiles(const CString& folder) override;
    BOOL UsesPng() const override;
    void GetGeneratedFileNames(CStringArray& names) const override;
    DWORD GetPageNeeds() const override;

    void SetDefaultFont(const CString& face, int points, CPageViewInterface* view);
    BOOL RebuildCanvasHtml();
    // The canvas text as the rich-text host gets it.
    CString BuildCanvasHtml() const;
    CString BuildCanvasHtml(int width) const;
    int MeasureItem(const CString& text) const;
    CSize MeasureLayout(int width);
    // "<br>" or "&nbsp;" after each item but the last, from the line filling.
    CStringArray Separators() const;
    // The same for lines of the given width.
    CStringArray Separators(int width) const;
    // Takes the link style's weight, italic and underline into the font.
    void ApplyLinkStyle();
    // The named style of the document, or a default one.
    CHyperLinkStyle FindLinkStyle() const;
    TextFont MenuFont() const;

    TextMenuStyleValues GetTextStyleValues() const;
    // The sheet's OK: the pages' values back, the font rebuilt from the link
    // style, the text laid out again, modified mark and undo snapshot.
    void ApplyProperties(const CStringArray& items, int orientation, const TextMenuStyleValues& values);

    int GetPointSize() const { return m_nSizeChoice; }
    // The font follows the size and the link style at once, as a loaded
    // record rebuilds it.
    void SetPointSize(int points) { m_nSizeChoice = points; ApplyLinkStyle(); }
    void SetFace(const CString& face) { m_font.face = face; }
    const CString& GetStartDelimiter() const { return m_strStart; }
    void SetStartDelimiter(const CString& s) { m_strStart = s; }
    const CString& GetEndDelimiter() const { return m_strEnd; }
    void SetEndDelimiter(const CString& s) { m_strEnd = s; }
    int GetDelimitersInLink() const { return m_bDelimitersInLink; }
    void SetDelimitersInLink(int in) { m_bDelimitersInLink = in; }
    const CString& GetLinkStyleName() const { return m_strLinkStyle; }
    void SetLinkStyleName(const CString& name) { m_strLinkStyle = name; ApplyLinkStyle(); }
    const CString& GetCanvasHtml() const { return m_strCanvasHtml; }

private:
    // Builds the canvas text for lines of the width unless it is built
    // for that width already and nothing changed.
    void LayOut(int width);

    std::unique_ptr<CRichTextHost> m_pHost;
    int m_layoutWidth = -1;   // the width the canvas text was built for
    CString m_strCanvasHtml;
    CString m_strStart = "[";
    CString m_strEnd = "]";
    int m_bDelimitersInLink = 0;
    CString m_strLinkStyle;
};
