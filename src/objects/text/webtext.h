#pragma once
// CWebText: a positioned block of formatted text. The text is stored in the
// HTML subset of model/richhtml.h, drawn on the canvas by its own renderer,
// edited in place on a double click, and written into the page as that HTML
// or, when asked, as a GIF picture of the text. The rectangle's height
// always follows the laid-out text. Base of the table cell and the
// advanced button.
#include <memory>

#include "controls/richtexteditor.h"
#include "model/webbase.h"
#include "render/imageholder.h"

class CRichTextHost;
class CVeltranoView;

class CWebText : public CWebBase, public CRichTextOwner
{
    DECLARE_SERIAL(CWebText)
public:
    CWebText();
    explicit CWebText(const CRect& rect);
    ~CWebText() override;

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    void SetBackColor(COLORREF color) override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void OnDoubleClick(CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override;
    void ResetGeneratedFile() override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    CString GetBackColorCSS() const override;
    CString GetBackImage() const override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    void GetGeneratedFileNames(CStringArray& names) const override;
    void AdoptGeneratedFileNames(const CStringArray& names) override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    // --- added virtuals ---
    virtual void DrawBackground(QPainter* painter, const CRect& rect);
    // (max(2 x inset, 1), 2 x inset + text height) at this width.
    virtual CSize GetNaturalSize(int width);
    BOOL OnEditKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    // The page rectangle of the in-place editor: where the text itself is
    // drawn, for a text of textHeight pixels (the inset not counted), so
    // the text stays in place when editing starts and while it grows.
    virtual CRect EditorRect(int textHeight) const;

    // --- the text ---
    const CString& GetHtmlText() const { return m_strHtml; }
    // Stores the HTML, refills the renderer and fits every view's height.
    void SetHTML(const CString& html);
    void ReloadText();
    void EndEdit(const CString& html, CRichTextEditor* editor) override;
    // Hands the edited text back when this object is being edited.
    void EndEditingIfActive();
    BOOL IsEditing() const { return m_bEditing; }

    // Font of a table cell's FONT tag, from the document's default font.
    void ParseFontAttributes(const CString& attributes, CString& face, int& size, COLORREF& color,
                             COLORREF& highlight) const;
    void ParseFontFace(const CString& attributes, CString& face) const;

    // --- fields ---
    const CString& GetBackgroundImage() const { return m_strBackgroundImage; }
    void SetBackgroundImage(const CString& path);
    int GetInset() const { return m_nInset; }
    void SetInset(int inset) { m_nInset = inset; }
    BOOL GetPublishAsImage() const { return m_bPublishAsImage; }
    void SetPublishAsImage(BOOL publish) { m_bPublishAsImage = publish; }
    const CString& GetImageFileName() const { return m_strImageFileName; }
    COLORREF GetTransparentColor() const { return m_crTransparentColor; }
    void SetTransparentColor(COLORREF color) { m_crTransparentColor = color; }
    const CString& GetPlainText() const { return m_strPlainText; }
    int GetNaturalHeight() const { return m_nNaturalHeight; }
    CRichTextHost& Renderer() { return *m_pRenderer; }

protected:
    // The renderer's settings and the alignments every text starts with.
    void SetUpRenderer();
    // The editor's rectangle on the page: the object less its inset.
    CRect TextRect(CRect r) const;
    // Draws the text through the renderer inside r (after the background).
    void DrawText(QPainter* painter, CRect r, int verticalShift);
    // Fits the height in every page view of the document.
    void FitInViews();
    // The GIF name, made on first need.
    const CString& EnsureImageFileName();
    CVeltranoView* EditingView() const;
    void CopyTextFieldsTo(CWebText& other) const;
    static int ToRendererAlignment(int horzAlign);

    CImageHolder m_backgroundHolder;
    CString m_strHtml;
    CString m_strBackgroundImage;
    int m_nInset = 0;                    // not stored
    BOOL m_bPublishAsImage = FALSE;
    CString m_strImageFileName;
    COLORREF m_crTransparentColor = 0xFFFFFF;
    BOOL m_bEditing = FALSE;
    BOOL m_bSizeMeasured = FALSE;
    std::unique_ptr<CRichTextHost> m_pRenderer;
    BOOL m_bReloadPending = TRUE;
    CString m_strPlainText;
    int m_nNaturalHeight = 0;
};
