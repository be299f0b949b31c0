#include "objects/text/webtext.h"

#include <QApplication>
#include <QPainter>

#include "canvas/canvassettings.h"
#include "canvas/inplaceeditor.h"
#include "canvas/objectfactory.h"
#include "canvas/veltranoview.h"
#include "controls/richtexthost.h"
#include "model/paintedpart.h"
#include "model/veltranodoc.h"

IMPLEMENT_SERIAL(CWebText, CWebBase, 0)

namespace {

// The editor as the canvas holds it: the view ends, undoes, cuts and
// pastes through this interface and formats through the editor itself.
class CTextInPlaceEditor : public CRichTextEditor, public CInPlaceEditor
{
public:
    bool IsEditing() const override { return !IsEnding(); }
    void EndEditing() override { CRichTextEditor::EndEditing(); }
    QWidget* Widget() override { return this; }
    bool CanUndo() const override { return document()->isUndoAvailable(); }
    void Undo() override { undo(); }
    bool CanPaste() const override { return canPaste(); }
    void Cut() override { cut(); }
    void Copy() override { copy(); }
    void Paste() override { paste(); }
    void Clear() override { textCursor().removeSelectedText(); }
    void SelectAll() override { selectAll(); }
};

// The first text of a new text object or advanced button; with no initial
// text the user starts typing at once.
bool FinishTextObject(CWebBase* obj, CVeltranoView* view)
{
    auto* text = static_cast<CWebText*>(obj);
    const CVeltranoDoc* doc = view ? view->GetDocument() : text->GetDocument();
    const CAppSettings& settings = CanvasSettings();
    const CString face = doc ? doc->GetSettings().m_strDefaultFont : CString("Arial");
    const int size = doc ? doc->GetSettings().m_nDefaultFontSize : 10;
    CString html = CString::Formatted("<font style=\"font-size:%dpt\" color=\"#000000\" face=\"", size);
    html += RichHtml::EscapeAttribute(face) + "\">";
    if (!settings.m_bNoInitialText)
        html += settings.m_strInitialText;
    html += "</font>";
    text->SetHTML(html);
    if (settings.m_bNoInitialText && view)
        text->OnDoubleClick(view);
    return true;
}

} // namespace

REGISTER_OBJECT_KIND(5002, CWebText, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebText(r); },
                     FinishTextObject);

// Used by the advanced button's registration too.
bool FinishTextLikeObject(CWebBase* obj, CVeltranoView* view) { return FinishTextObject(obj, view); }

CWebText::CWebText() : m_pRenderer(std::make_unique<CRichTextHost>()) { SetUpRenderer(); }

CWebText::CWebText(const CRect& rect) : CWebBase(rect), m_pRenderer(std::make_unique<CRichTextHost>())
{
    SetUpRenderer();
}

void CWebText::SetUpRenderer()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
    m_pRenderer->InitTextServices();
    // The drawn text is kept as a picture: repaints and the repaint after
    // an undo do not shape and draw every text again.
    m_pRenderer->SetKeepPicture(true);
    // A page may hold tens of thousands of texts (an imported page, the
    // cells of a table): a text is laid out only while it is drawn or
    // measured, and its layout then waits in the renderers' shared pool,
    // where the next draw of the same text finds it. Editing lays the text
    // out in the editor, not here.
    m_pRenderer->SetKeepDocument(false);
}

CWebText::~CWebText() = default;

CString CWebText::GetTypeName() const { return "Text"; }

void CWebText::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strHtml << m_strBackgroundImage << static_cast<DWORD>(m_bPublishAsImage) << m_strImageFileName
           << static_cast<DWORD>(m_crTransparentColor);
        return;
    }
    ar >> m_strHtml >> m_strBackgroundImage;
    if (GetFileVersion() >= 900) {
        DWORD publish = 0, transparent = 0;
        ar >> publish >> m_strImageFileName >> transparent;
        m_bPublishAsImage = publish != 0;
        m_crTransparentColor = transparent;
    }
    m_bReloadPending = TRUE;
    ReloadText();
    FitInViews();
}

void CWebText::SerializeEmbeddedFile(CArchive& ar)
{
    CVeltranoDoc* doc = EmbeddingDocument(ar);
    if (!doc)
        return;
    if (ar.IsStoring()) {
        doc->WriteEmbeddedFile(ar, m_strBackgroundImage);
        return;
    }
    const CString unpacked = doc->ReadEmbeddedFile(ar);
    if (!unpacked.IsEmpty())
        m_strBackgroundImage = unpacked;
}

// ------------------------------------------------------------------- text

void CWebText::SetHTML(const CString& html)
{
    m_strHtml = html;
    m_bReloadPending = TRUE;
    m_bEditing = FALSE;
    ReloadText();
    FitInViews();
    UpdateAllViews();
}

void CWebText::ReloadText()
{
    if (!m_bReloadPending)
        return;
    m_bReloadPending = FALSE;
    if (!m_pRenderer->HasTextServices())
        return;
    // The renderer only keeps the HTML here; it parses and lays it out when
    // it is first drawn or measured, and the same text again keeps its
    // layout.
    m_pRenderer->SetText(m_strHtml);
}

void CWebText::FitInViews()
{
    if (!m_pDocument)
        return;
    for (CPageViewInterface* view : m_pDocument->GetViews())
        SetRect(m_rcPosition, view);
}

CSize CWebText::GetNaturalSize(int width)
{
    int h = 0;
    if (m_pRenderer->HasTextServices())
        m_pRenderer->GetNaturalHeight(width, h);
    m_nNaturalHeight = 2 * m_nInset + h;
    return {std::max(2 * m_nInset, 1), m_nNaturalHeight};
}

void CWebText::SetRect(const CRect& rect, CPageViewInterface* view)
{
    if (m_bEditing || m_strHtml.IsEmpty()) {
        CWebBase::SetRect(rect, view);
        return;
    }
    if (rect.right < rect.left || rect.bottom < rect.top)
        return;
    ReloadText();
    CRect r = rect;
    const CSize natural = GetNaturalSize(r.Width());
    if (r.Width() < natural.cx + 2) {
        r.left = m_rcPosition.left;
        r.right = r.left + natural.cx + 2;
    }
    r.bottom = r.top + natural.cy;
    CWebBase::SetRect(r, view);
}

// ---------------------------------------------------------------- drawing

int CWebText::ToRendererAlignment(int horzAlign)
{
    switch (horzAlign) {
    case 1: return RichAlignCenter;
    case 2: return RichAlignRight;
    case 3: return RichAlignJustify;
    default: return RichAlignLeft;
    }
}

CRect CWebText::TextRect(CRect r) const
{
    if (r.Width() >= m_nInset && r.Height() >= m_nInset)
        r.DeflateRect(m_nInset, m_nInset);
    return r;
}

void CWebText::DrawBackground(QPainter* painter, const CRect& rect)
{
    CPictureSourceAdapter<CImageHolder> source(m_backgroundHolder);
    DrawTiledImage(painter, rect, source, m_strBackgroundImage, FALSE);
}

void CWebText::Draw(QPainter* painter)
{
    if (!painter)
        return;
    CRect r = GetNormalizedRect();
    if (!m_strBackgroundImage.IsEmpty()) {
        DrawBackground(painter, r);
    } else if (!m_bInheritBackColor) {
        painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()),
                          QColor(GetRValue(m_crBackColor), GetGValue(m_crBackColor), GetBValue(m_crBackColor)));
    }
    if (m_bEditing)
        return;
    r = TextRect(r);
    // A text the painter cannot reach (the page scrolled elsewhere) is not
    // laid out, and lets go of the picture of its text. Its lines never
    // leave r: they are clipped to it, and moved down only by the room they
    // leave below them.
    if (PaintedPart(painter, r).IsRectEmpty()) {
        m_pRenderer->ReleaseLayout();
        return;
    }
    if (!m_bSizeMeasured) {
        m_bSizeMeasured = TRUE;
        ReloadText();
        GetNaturalSize(r.Width());
    }
    int shift = 0;
    if (m_nNaturalHeight != 0 && m_nNaturalHeight < r.Height()) {
        const int spare = r.Height() - m_nNaturalHeight;
        shift = m_nVertAlign == 2 ? spare : m_nVertAlign == 1 ? spare / 2 : 0;
    }
    DrawText(painter, r, shift);
}

void CWebText::DrawText(QPainter* painter, CRect r, int verticalShift)
{
    painter->save();
    ReloadText();
    r.OffsetRect(0, verticalShift);
    if (m_pRenderer->HasTextServices()) {
        m_pRenderer->SetAlignment(ToRendererAlignment(m_nHorzAlign));
        m_pRenderer->Draw(painter, r);
    }
    painter->restore();
}

void CWebText::SetBackColor(COLORREF color)
{
    m_crBackColor = color;
    UpdateAllViews();
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
}

CString CWebText::GetBackColorCSS() const
{
    if (m_bInheritBackColor)
        return CString();
    return CString::Formatted("#%02X%02X%02X", GetRValue(m_crBackColor), GetGValue(m_crBackColor),
                              GetBValue(m_crBackColor));
}

CString CWebText::GetBackImage() const { return m_strBackgroundImage; }

void CWebText::SetBackgroundImage(const CString& path)
{
    if (path == m_strBackgroundImage)
        return;
    m_strBackgroundImage = path;
    m_backgroundHolder.Clear();
    if (!path.IsEmpty())
        m_backgroundHolder.Load(path);
}

// ---------------------------------------------------------------- editing

BOOL CWebText::OnEditKeyDown(UINT, UINT, UINT) { return FALSE; }

CVeltranoView* CWebText::EditingView() const { return dynamic_cast<CVeltranoView*>(m_pView); }

void CWebText::OnDoubleClick(CPageViewInterface* pageView)
{
    auto* view = dynamic_cast<CVeltranoView*>(pageView);
    if (!view || view->GetTextEditor())
        return;
    m_bEditing = TRUE;
    UpdateAllViews();
    const CRect client = view->PageToClient(EditorRect(std::max(m_nNaturalHeight - 2 * m_nInset, 0)));
    m_pView = view;

    auto* editor = new CTextInPlaceEditor;
    view->SetTextEditor(editor);
    editor->SetOwner(this);
    if (!editor->Create(client, view->viewport())) {
        delete editor;
        view->SetTextEditor(nullptr);
        m_bEditing = FALSE;
        UpdateAllViews();
        QApplication::beep();
        return;
    }
    const CPageSettings& page = m_pDocument ? m_pDocument->GetSettings() : CPageSettings();
    editor->SetBackgroundColor(m_bInheritBackColor ? GetParentBackColor() : m_crBackColor);
    editor->selectAll();
    editor->SetFontSize(page.m_nDefaultFontSize);
    editor->SetFontName(page.m_strDefaultFont);
    editor->SetTextColor(page.m_crText);
    editor->SetAlignment(ToRendererAlignment(m_nHorzAlign));
    editor->SetHTML(m_strHtml);
    // Esc and Tab end the edit the way a posted message would: after the key.
    // Tab then moves the selection on, as it does outside the editor.
    QObject::connect(editor, &CRichTextEditor::endEditRequested, view, [view] { view->EndTextEditing(); },
                     Qt::QueuedConnection);
    QObject::connect(editor, &CRichTextEditor::tabRequested, view,
                     [view](bool backwards) { view->SelectNextObject(backwards); }, Qt::QueuedConnection);
    QObject::connect(editor, &CRichTextEditor::requestResize, view, [this, view, editor](int height) {
        if (view->GetTextEditor() != static_cast<CInPlaceEditor*>(editor) || !m_bEditing)
            return;
        CRect r = GetNormalizedRect();
        r.bottom = r.top + height + 2 * m_nInset;
        SetRect(r, view);
        const CRect e = view->PageToClient(EditorRect(height));
        editor->setGeometry(e.left, e.top, std::max(e.Width(), 1), std::max(e.Height(), 1));
    });
    editor->show();
    editor->setFocus();
}

CRect CWebText::EditorRect(int) const { return TextRect(GetNormalizedRect()); }

void CWebText::EndEdit(const CString& html, CRichTextEditor* editor)
{
    const int oldAlign = m_nHorzAlign;
    const CString oldHtml = m_strHtml;
    m_strHtml = html;
    m_nHorzAlign = editor->IsAlignCenter() ? 1 : editor->IsAlignRight() ? 2 : editor->IsAlignJustify() ? 3 : 0;
    if (CVeltranoView* view = EditingView();
        view && view->GetTextEditor() == dynamic_cast<CInPlaceEditor*>(editor))
        view->SetTextEditor(nullptr);
    m_bReloadPending = TRUE;
    m_bEditing = FALSE;
    ReloadText();
    SetRect(m_rcPosition, m_pView);
    UpdateAllViews();
    // Typed text is a change like any other: it marks the page modified and
    // can be undone as one step.
    if (m_pDocument && (html != oldHtml || m_nHorzAlign != oldAlign)) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}

void CWebText::EndEditingIfActive()
{
    if (!m_bEditing)
        return;
    if (CVeltranoView* view = EditingView())
        view->EndTextEditing();
}

void CWebText::ParseFontAttributes(const CString& attributes, CString& face, int& size, COLORREF& color,
                                   COLORREF& highlight) const
{
    face = m_pDocument ? m_pDocument->GetSettings().m_strDefaultFont : CString("Arial");
    size = m_pDocument ? m_pDocument->GetSettings().m_nDefaultFontSize : 10;
    RichHtml::ParseFontAttributes(attributes, face, size, color, highlight);
}

void CWebText::ParseFontFace(const CString& attributes, CString& face) const
{
    int size = 0;
    COLORREF color = 0, highlight = 0;
    ParseFontAttributes(attributes, face, size, color, highlight);
}

// ----------------------------------------------------------------- copies

void CWebText::CopyTextFieldsTo(CWebText& other) const
{
    CopyBaseTo(other);
    other.m_bInheritBackColor = m_bInheritBackColor;
    other.m_strHtml = m_strHtml;
    other.m_strBackgroundImage = m_strBackgroundImage;
    other.m_nInset = m_nInset;
    other.m_bReloadPending = TRUE;
}

CWebBase* CWebText::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebText(m_rcPosition);
    CopyTextFieldsTo(*copy);
    copy->m_bPublishAsImage = m_bPublishAsImage;
    copy->m_crTransparentColor = m_crTransparentColor;
    if (doc) {
        doc->AddObject(copy);
        copy->m_crBackColor = m_crBackColor;
    }
    return copy;
}

BOOL CWebText::IsDivWrapped() const { return m_bPublishAsImage ? FALSE : TRUE; }
void CWebText::ResetGeneratedFile() { m_strImageFileName.Empty(); }

void CWebText::GetGeneratedFileNames(CStringArray& names) const
{
    if (!m_strImageFileName.IsEmpty())
        names.Add(m_strImageFileName);
}

void CWebText::AdoptGeneratedFileNames(const CStringArray& names)
{
    if (m_strImageFileName.IsEmpty() && names.GetSize() == 1)
        m_strImageFileName = names[0];
}

void CWebText::ForEachImagePath(const std::function<void(CString&)>& visit) { visit(m_strBackgroundImage); }
