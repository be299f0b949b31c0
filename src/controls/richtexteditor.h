#pragma once
// CRichTextEditor: the in-place editor of formatted text on the page canvas.
// It is placed over a text object, loads the object's HTML, lets the user
// type and format, and hands the HTML back when editing ends. Format queries
// answer 1 (the whole selection has it), 0 (none of it) or 2 (mixed).
#include <QTextEdit>
#include <functional>
#include <vector>

#include "controls/richtextdocument.h"
#include "model/richhtml.h"
#include "platform/geometry.h"

class CRichTextEditor;

// The object being edited, as the editor sees it.
class CRichTextOwner
{
public:
    virtual ~CRichTextOwner() = default;
    // Takes the edited HTML; the editor closes itself afterwards.
    virtual void EndEdit(const CString& html, CRichTextEditor* editor) = 0;
    // A key before the editor handles it; nonzero consumes it.
    virtual BOOL OnEditKeyDown(UINT key, UINT repeatCount, UINT flags) = 0;
};

// Effects that GetEffectState and ToggleEffect take besides RichEffect bits.
constexpr unsigned kRichLinkEffect = 0x1000;

class CRichTextEditor : public QTextEdit
{
    Q_OBJECT
public:
    static constexpr int kControlId = 1444;

    explicit CRichTextEditor(QWidget* parent = nullptr);
    ~CRichTextEditor() override;

    // Places the (hidden) editor as a child of parent over rect.
    bool Create(const CRect& rect, QWidget* parent, int id = kControlId);
    void SetOwner(CRichTextOwner* owner) { m_owner = owner; }
    CRichTextOwner* GetOwner() const { return m_owner; }

    // The content as the HTML subset; leaves the selection on the last character.
    CString GetHTML();
    // Appends the parsed HTML at the end; callers start from an empty editor.
    // HTML with no characters, only a font, leaves that font for typing.
    void SetHTML(const CString& html);
    // Hands the HTML to the owner, then hides and deletes the editor.
    void EndEditing();
    bool IsEnding() const { return m_ending; }

    static void ParseTagAttributes(const CString& attributes, CString& faceOrHref, int& size, COLORREF& color,
                                   COLORREF& highlight, CString& other)
    {
        RichHtml::ParseTagAttributes(attributes, faceOrHref, size, color, highlight, other);
    }
    static void ParseLinkAttributes(const CString& attributes, CString& link)
    {
        link = RichHtml::ParseLinkAttributes(attributes);
    }

    int GetEffectState(unsigned effect) const;
    void ToggleEffect(unsigned effect);
    int IsBold() const { return GetEffectState(RichBold); }
    int IsItalic() const { return GetEffectState(RichItalic); }
    int IsUnderline() const { return GetEffectState(RichUnderline); }
    int IsStrikeout() const { return GetEffectState(RichStrike); }
    int IsSuperscript() const { return GetEffectState(RichSuperscript); }
    int IsSubscript() const { return GetEffectState(RichSubscript); }
    int IsLink() const { return GetEffectState(kRichLinkEffect); }
    void ToggleBold() { ToggleEffect(RichBold); }
    void ToggleItalic() { ToggleEffect(RichItalic); }
    void ToggleUnderline() { ToggleEffect(RichUnderline); }
    void ToggleStrikeout() { ToggleEffect(RichStrike); }
    void ToggleSuperscript() { ToggleEffect(RichSuperscript); }
    void ToggleSubscript() { ToggleEffect(RichSubscript); }

    // Points; 0 when the selection mixes sizes.
    int GetFontSize() const;
    void SetFontSize(int points);
    // Empty when the selection mixes faces.
    CString GetFontName() const;
    void SetFontName(const CString& face);
    COLORREF GetTextColor() const;
    void SetTextColor(COLORREF color);
    // kNoHighlight when the selection starts without a highlight.
    COLORREF GetHighlightColor() const;
    // The background colour itself means "no highlight".
    void SetHighlightColor(COLORREF color);
    void SetBackgroundColor(COLORREF color);
    COLORREF GetBackgroundColor() const { return m_backColor; }

    int GetAlignmentState(int alignment) const;
    int IsAlignLeft() const { return GetAlignmentState(RichAlignLeft); }
    int IsAlignRight() const { return GetAlignmentState(RichAlignRight); }
    int IsAlignCenter() const { return GetAlignmentState(RichAlignCenter); }
    int IsAlignJustify() const { return GetAlignmentState(RichAlignJustify); }
    void SetAlignment(int alignment);

    // Widens the selection over the whole link around it.
    void SelectLink();
    CString GetLink() const;
    // An empty string or "||" removes the link from the selection.
    void SetLink(const CString& link);
    // Inserts one character written back as a numeric reference; typing
    // after it is not protected.
    void InsertSymbol(char32_t ch);

    const CStringArray& LinkTable() const { return m_links; }

signals:
    // Esc: the view ends editing (connect queued, as a posted message).
    void endEditRequested();
    // Tab or Shift+Tab: the view ends editing and selects the next or
    // previous object, as Tab does outside the editor.
    void tabRequested(bool backwards);
    // The laid-out text height changed; the view grows the object.
    void requestResize(int height);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    std::vector<RichFormat> SelectionFormats() const;
    // Applies change to every character of the selection, or to the typing
    // format when nothing is selected; one undo step.
    void ModifySelection(const std::function<void(RichFormat&)>& change);
    void InsertRich(RichText text);
    // With nothing in the editor: typing takes the font the HTML ends in,
    // when it names one.
    void TakeTypingFormatFrom(const CString& html);
    void CheckHeight();

    CRichTextOwner* m_owner = nullptr;
    CStringArray m_links;       // only grows while the editor lives
    COLORREF m_backColor = 0xFFFFFF;
    bool m_ending = false;
    int m_lastHeight = -1;
};
