// Text formatting while the in-place editor is open: the character effects
// with their three-state answers, paragraph alignment (also of a selected,
// not edited, text object), colours, the Font and Symbol dialogs, Remove
// Formatting, links, and the format fields the main frame's format bar
// shows. Every command works on the editor's selection and gives the editor
// the focus back; none of them ends the edit. Without an editor, the Link
// command edits the link of a selected object whose kind carries one.
#include <QColorDialog>
#include <QTextCursor>
#include <QTextDocument>

#include "canvas/inplaceeditor.h"
#include "canvas/kindhooks.h"
#include "shell/commandids.h"
#include "canvas/veltranoview.h"
#include "canvasdlg/insertsymboldlg.h"
#include "controls/richtexteditor.h"
#include "controls/textfontdlg.h"
#include "controls/widgetutils.h"
#include "model/veltranodoc.h"
#include "modeldlg/linkdlg.h"
#include "modeldlg/propertysheet.h"
#include "platform/cp1252.h"
#include "shell/mainframe.h"
#include "shell/shellui.h"
#include "shell/veltranoapp.h"

namespace {

struct EffectCommand
{
    int id;
    int (CRichTextEditor::*state)() const;
    void (CRichTextEditor::*toggle)();
};

// In the order Remove Formatting clears them.
constexpr EffectCommand kEffects[] = {
    {cmd::Bold, &CRichTextEditor::IsBold, &CRichTextEditor::ToggleBold},
    {cmd::Italic, &CRichTextEditor::IsItalic, &CRichTextEditor::ToggleItalic},
    {cmd::Underline, &CRichTextEditor::IsUnderline, &CRichTextEditor::ToggleUnderline},
    {cmd::Subscript, &CRichTextEditor::IsSubscript, &CRichTextEditor::ToggleSubscript},
    {cmd::Superscript, &CRichTextEditor::IsSuperscript, &CRichTextEditor::ToggleSuperscript},
    {cmd::Strikeout, &CRichTextEditor::IsStrikeout, &CRichTextEditor::ToggleStrikeout},
};

struct AlignCommand
{
    int id;
    int alignment;   // the editor's numbering
    int horzAlign;   // a text object's field: 0 left, 1 centre, 2 right, 3 justify
    int (CRichTextEditor::*state)() const;
};

constexpr AlignCommand kAlignments[] = {
    {cmd::ParaLeft, RichAlignLeft, 0, &CRichTextEditor::IsAlignLeft},
    {cmd::ParaCenter, RichAlignCenter, 1, &CRichTextEditor::IsAlignCenter},
    {cmd::ParaRight, RichAlignRight, 2, &CRichTextEditor::IsAlignRight},
    {cmd::ParaJustify, RichAlignJustify, 3, &CRichTextEditor::IsAlignJustify},
};

template <typename T, size_t N>
const T* FindById(const T (&table)[N], int id)
{
    for (const T& entry : table)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

bool IsKindNamed(const CWebBase* obj, const char* name)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    return obj && cls && obj->IsKindOf(cls);
}

// The one selected text object (advanced buttons included), else null.
CWebBase* SoleTextObject(const CVeltranoView* view)
{
    return view->Selection().size() == 1 && IsKindNamed(view->FirstSelected(), "CWebText") ? view->FirstSelected()
                                                                                           : nullptr;
}

// The one selected object whose kind carries a link of its own, else null.
CWebBase* SoleLinkedObject(const CVeltranoView* view)
{
    if (view->Selection().size() != 1)
        return nullptr;
    CWebBase* obj = view->FirstSelected();
    return FindObjectLink(obj) ? obj : nullptr;
}

// The first three fields of a link string: address, target, style class.
struct LinkFields
{
    CString url;
    CString target;
    CString styleClass;
};

LinkFields SplitLink(const CString& link)
{
    LinkFields fields;
    const int first = link.Find('|');
    if (first < 0) {
        fields.url = link;
        return fields;
    }
    fields.url = link.Left(first);
    const int second = link.Find('|', first + 1);
    if (second < 0) {
        fields.target = link.Mid(first + 1);
        return fields;
    }
    fields.target = link.Mid(first + 1, second - first - 1);
    const int third = link.Find('|', second + 1);
    fields.styleClass = third < 0 ? link.Mid(second + 1) : link.Mid(second + 1, third - second - 1);
    return fields;
}

CMainFrame* MainFrame()
{
    CVeltranoApp* app = AfxGetVeltranoApp();
    return app ? app->MainFrame() : nullptr;
}

} // namespace

// ------------------------------------------------------------ the editor

CRichTextEditor* CVeltranoView::RichEditor() const
{
    return IsTextEditing() ? qobject_cast<CRichTextEditor*>(m_pTextEditor->Widget()) : nullptr;
}

CWebBase* CVeltranoView::EditedObject() const
{
    CRichTextEditor* editor = RichEditor();
    return editor ? dynamic_cast<CWebBase*>(editor->GetOwner()) : nullptr;
}

bool CVeltranoView::RefreshFormatState()
{
    CRichTextEditor* editor = RichEditor();
    if (!editor) {
        m_formatSource = FormatSource();
        return false;
    }
    // Update rules run for every command when the program is idle; the
    // selection is read again only when something could have changed it.
    const QTextCursor cursor = editor->textCursor();
    const FormatSource source{editor, editor->document()->revision(), cursor.anchor(), cursor.position(),
                              editor->currentCharFormat()};
    if (source == m_formatSource)
        return false;
    m_formatSource = source;
    const CString face = editor->GetFontName();
    const int size = editor->GetFontSize();
    const COLORREF color = editor->GetTextColor();
    const COLORREF highlight = editor->GetHighlightColor();
    const bool changed = face != m_strFontName || size != m_nFontSize || color != m_crTextColor ||
                         highlight != m_crHighlightColor;
    m_strFontName = face;
    m_nFontSize = size;
    m_crTextColor = color;
    m_crHighlightColor = highlight;
    if (changed)
        if (CMainFrame* frame = MainFrame())
            frame->UpdateFormatBar();
    return changed;
}

// The format bar's fields set the editor's selection; without an editor
// they do nothing.
void CVeltranoView::SetEditorFontName(const CString& face)
{
    if (CRichTextEditor* editor = RichEditor()) {
        editor->SetFontName(face);
        editor->setFocus();
    }
}

void CVeltranoView::SetEditorFontSize(int points)
{
    if (CRichTextEditor* editor = RichEditor()) {
        editor->SetFontSize(points);
        editor->setFocus();
    }
}

void CVeltranoView::SetEditorTextColor(COLORREF color)
{
    if (CRichTextEditor* editor = RichEditor()) {
        editor->SetTextColor(color);
        editor->setFocus();
    }
}

void CVeltranoView::SetEditorHighlightColor(COLORREF color)
{
    if (CRichTextEditor* editor = RichEditor()) {
        editor->SetHighlightColor(color);
        editor->setFocus();
    }
}

// ------------------------------------------------------ command table

bool CVeltranoView::OnTextCommand(int id)
{
    if (const EffectCommand* effect = FindById(kEffects, id)) {
        if (CRichTextEditor* editor = RichEditor()) {
            (editor->*effect->toggle)();
            editor->setFocus();
        }
        return true;
    }
    if (const AlignCommand* align = FindById(kAlignments, id)) {
        OnTextAlign(align->alignment);
        return true;
    }
    switch (id) {
    case cmd::TextColor: OnTextColorCommand(false); return true;
    case cmd::HighlightColor: OnTextColorCommand(true); return true;
    case cmd::TextFont: OnTextFont(); return true;
    case cmd::Symbol: OnInsertSymbol(); return true;
    case cmd::RemoveFormatting: OnRemoveFormatting(); return true;
    case cmd::RemoveLink: OnRemoveLink(); return true;
    case cmd::InsertLink:
        // Without an editor the link is the selected object's own.
        if (IsTextEditing())
            OnInsertLink();
        else
            OnInsertObjectLink();
        return true;
    default: return false;
    }
}

bool CVeltranoView::OnUpdateTextCommand(CCmdUI& ui)
{
    const int id = ui.m_nID;
    CRichTextEditor* editor = RichEditor();
    if (const EffectCommand* effect = FindById(kEffects, id)) {
        ui.Enable(editor != nullptr);
        ui.SetCheckState(editor ? (editor->*effect->state)() : 0);
        return true;
    }
    if (const AlignCommand* align = FindById(kAlignments, id)) {
        if (editor) {
            ui.Enable(true);
            ui.SetCheckState((editor->*align->state)());
        } else if (CWebBase* text = SoleTextObject(this)) {
            ui.Enable(true);
            ui.SetCheck(text->GetHorzAlign() == align->horzAlign);
        } else {
            ui.Enable(false);
            ui.SetCheck(false);
        }
        return true;
    }
    switch (id) {
    case cmd::TextColor:
    case cmd::HighlightColor:
    case cmd::FontName:
    case cmd::FontSize:
    case cmd::TextFont:
    case cmd::Symbol:
    case cmd::RemoveFormatting:
    case cmd::RemoveLink:
        ui.Enable(editor != nullptr);
        return true;
    case cmd::InsertLink:
        // An advanced button is a link of its own.
        ui.Enable(editor ? !IsKindNamed(EditedObject(), "CWebAdvancedButton") : SoleLinkedObject(this) != nullptr);
        return true;
    default: return false;
    }
}

// ------------------------------------------------------------ commands

void CVeltranoView::OnTextAlign(int alignment)
{
    if (CRichTextEditor* editor = RichEditor()) {
        editor->selectAll();
        editor->SetAlignment(alignment);
        editor->setFocus();
        QTextCursor cursor = editor->textCursor();
        cursor.movePosition(QTextCursor::End);
        editor->setTextCursor(cursor);
        return;
    }
    // A selected text object takes the alignment as a whole; like the
    // object's other quick settings this is no undo step.
    CWebBase* text = SoleTextObject(this);
    const AlignCommand* align = nullptr;
    for (const AlignCommand& entry : kAlignments)
        if (entry.alignment == alignment)
            align = &entry;
    if (!text || !align)
        return;
    text->SetHorzAlign(align->horzAlign);
    text->UpdateAllViews();
}

void CVeltranoView::OnTextColorCommand(bool highlight)
{
    if (!RichEditor())
        return;
    QColorDialog dialog(this);
    LoadDialogCustomColors();
    dialog.setCurrentColor(ToQColor(highlight ? GetFormatHighlightColor() : GetFormatTextColor()));
    const bool accepted = ShellUi().Exec(&dialog) == QDialog::Accepted;
    if (accepted)
        SaveDialogCustomColors();
    CRichTextEditor* editor = RichEditor();   // the edit may have ended meanwhile
    if (!editor)
        return;
    if (accepted) {
        const COLORREF color = FromQColor(dialog.currentColor());
        highlight ? editor->SetHighlightColor(color) : editor->SetTextColor(color);
    }
    editor->setFocus();
}

void CVeltranoView::OnTextFont()
{
    CRichTextEditor* editor = RichEditor();
    if (!editor)
        return;
    CTextFontDlg dialog(this);
    CTextFontDlg::Values values;
    const CWebBase* edited = EditedObject();
    values.automaticColor = edited ? edited->GetParentBackColor() : m_doc->GetPageBackColor();
    values.face = editor->GetFontName();
    values.bold = editor->IsBold() == 1;
    values.italic = editor->IsItalic() == 1;
    values.underline = editor->IsUnderline() == 1;
    values.color = editor->GetTextColor();
    values.highlight = editor->GetHighlightColor();
    values.size = editor->GetFontSize();
    dialog.SetValues(values);
    const bool accepted = ShellUi().Exec(&dialog) == QDialog::Accepted;
    editor = RichEditor();
    if (!editor)
        return;
    if (accepted) {
        const CTextFontDlg::Values& chosen = dialog.GetValues();
        // Only what the dialog changed is toggled, so a mixed effect the
        // user left alone stays mixed.
        if (chosen.bold != (editor->IsBold() == 1))
            editor->ToggleBold();
        if (chosen.italic != (editor->IsItalic() == 1))
            editor->ToggleItalic();
        if (chosen.underline != (editor->IsUnderline() == 1))
            editor->ToggleUnderline();
        editor->SetFontName(chosen.face);
        editor->SetFontSize(chosen.size);
        editor->SetTextColor(chosen.color);
        editor->SetHighlightColor(chosen.highlight);
    }
    editor->setFocus();
}

void CVeltranoView::OnInsertSymbol()
{
    CRichTextEditor* editor = RichEditor();
    if (!editor)
        return;
    CInsertSymbolDlg dialog(this);
    dialog.m_strFontName = editor->GetFontName();
    dialog.SelectFont(displayText(dialog.m_strFontName));
    const bool accepted = ShellUi().Exec(&dialog) == QDialog::Accepted;
    editor = RichEditor();
    if (!editor)
        return;
    if (accepted) {
        editor->SetFontName(dialog.m_strFontName);
        // The grid shows its bytes as Windows-1252; the editor keeps characters.
        editor->InsertSymbol(cp1252::toUnicode(dialog.m_chCharacter));
    }
    editor->setFocus();
    if (accepted)
        m_doc->RecordEdit();
}

void CVeltranoView::OnRemoveFormatting()
{
    CRichTextEditor* editor = RichEditor();
    if (!editor)
        return;
    // A mixed effect becomes whole on the first toggle and clear on the second.
    for (const EffectCommand& effect : kEffects)
        for (int pass = 0; pass < 2; ++pass)
            if ((editor->*effect.state)() != 0)
                (editor->*effect.toggle)();
    editor->SetTextColor(m_doc->GetSettings().m_crText);
    const CWebBase* edited = EditedObject();
    editor->SetHighlightColor(edited ? edited->GetParentBackColor() : m_doc->GetPageBackColor());
    editor->setFocus();
    m_doc->RecordEdit();
}

void CVeltranoView::OnInsertLink()
{
    CRichTextEditor* editor = RichEditor();
    if (!editor)
        return;
    editor->SelectLink();
    const CString link = editor->GetLink();
    const LinkFields fields = SplitLink(link);
    CPropertySheet sheet(link.IsEmpty() ? QStringLiteral("Insert Hyperlink") : QStringLiteral("Edit Hyperlink"),
                         this);
    auto* page = new CLinkDlg(&sheet);
    page->m_pDocument = m_doc;
    page->AddBookmarks(m_doc);
    page->m_strBasePath = m_doc->GetPathName();
    page->m_strAddress = fields.url;
    page->m_strTarget = fields.target;
    page->m_strStyleName = fields.styleClass;
    sheet.AddPage(page);
    sheet.InitPages();
    const bool accepted = ShellUi().Exec(&sheet) == QDialog::Accepted;
    editor = RichEditor();
    if (!editor)
        return;
    // Further attributes of the old link are not kept; "||" removes it.
    if (accepted)
        editor->SetLink(page->m_strAddress + "|" + page->m_strTarget + "|" + page->m_strStyleName);
    editor->setFocus();
}

void CVeltranoView::OnInsertObjectLink()
{
    CWebBase* obj = SoleLinkedObject(this);
    if (!obj)
        return;
    const ObjectLinkAccess* access = FindObjectLink(obj);
    CString url, target;
    access->read(obj, url, target);
    CPropertySheet sheet(url.IsEmpty() ? QStringLiteral("Insert Hyperlink") : QStringLiteral("Edit Hyperlink"), this);
    auto* page = new CLinkDlg(&sheet);
    page->m_pDocument = m_doc;
    page->AddBookmarks(m_doc);
    page->m_strBasePath = m_doc->GetPathName();
    page->m_bShowStyle = FALSE;   // an object's link has no style class
    page->m_strAddress = url;
    page->m_strTarget = target;
    sheet.AddPage(page);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    // The object may have gone while the sheet was open.
    if (SoleLinkedObject(this) != obj)
        return;
    access->write(obj, page->m_strAddress, page->m_strTarget);
    m_doc->RecordEdit();
}

void CVeltranoView::OnRemoveLink()
{
    if (CRichTextEditor* editor = RichEditor()) {
        editor->SelectLink();
        editor->SetLink(CString());
        editor->setFocus();
    }
}
