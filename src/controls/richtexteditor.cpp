/*
 * Edits one formatted text in a QTextEdit while keeping its links in a table beside the document,
 * to which the characters refer by index. SetHTML fills the table and the document, and GetHTML
 * joins the two again. Format queries collect the RichFormats of the selection, and format changes
 * go through ModifySelection, which rewrites them span by span; with nothing selected, both work
 * on the typing format. Keys go to the owner first, then to the editor's own handling. EndEditing
 * runs once: it hands the HTML to the owner and schedules the editor's deletion.
 */
#include "controls/richtexteditor.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextCursor>
#include <cmath>

#include "platform/cp1252.h"

namespace {

// Copies inside the program keep their formats through this type.
const char* const kRichMime = "application/x-veltrano-richtext";

// A link is an index in the format rather than a bit in effects, so its pseudo effect needs its
// own test.
bool HasEffect(const RichFormat& f, unsigned effect)
{
    return effect == kRichLinkEffect ? f.link >= 0 : (f.effects & effect) != 0;
}

} // namespace

CRichTextEditor::CRichTextEditor(QWidget* parent) : QTextEdit(parent)
{
    // Comes before any text, so measuring and reading start from the shared defaults.
    richdoc::Configure(*document());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setTabChangesFocus(false);
    setAcceptRichText(true);
    SetBackgroundColor(m_backColor);
    // Asked after every change too: the layout of a hidden editor is lazy
    // and would report its new size only when painted.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &CRichTextEditor::CheckHeight);
    connect(document(), &QTextDocument::contentsChanged, this, &CRichTextEditor::CheckHeight);
}

CRichTextEditor::~CRichTextEditor() = default;

// Both connected signals may arrive for one edit; comparing with the last height reports each
// change once. The first call always reports, since m_lastHeight starts at -1. Fractions round up,
// so a height of 14.2 is reported as 15 and the last line is not cut.
void CRichTextEditor::CheckHeight()
{
    const int height = static_cast<int>(std::ceil(document()->size().height()));
    if (height != m_lastHeight) {
        // Stored before the signal, so a call that comes back here while the receiver resizes the
        // editor finds nothing new.
        m_lastHeight = height;
        emit requestResize(height);
    }
}

bool CRichTextEditor::Create(const CRect& rect, QWidget* parent, int id)
{
    hide();
    setParent(parent);
    setObjectName(QStringLiteral("id_%1").arg(id));
    // An empty or inverted rectangle still gives a widget of at least one pixel each way.
    setGeometry(rect.left, rect.top, std::max(rect.Width(), 1), std::max(rect.Height(), 1));
    return true;
}

CString CRichTextEditor::GetHTML()
{
    RichText text = richdoc::Read(*document());
    // Read returns indexes without a table, so the table has to be attached before writing.
    text.links = m_links;
    const CString html = RichHtml::Write(text);
    // The owner reads the alignment of the last paragraph from the selection.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // In an empty document this move fails and the cursor ends up without a selection.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    return html;
}

void CRichTextEditor::SetHTML(const CString& html)
{
    RichText text = RichHtml::Parse(html);
    // The table is replaced, not extended: characters already in the document would keep indexes
    // into the old one, hence the need for an empty editor.
    m_links = text.links;
    richdoc::Append(*document(), text, true);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    // Tested after the append, so text that brings characters along keeps the format Qt takes from
    // them.
    if (document()->isEmpty())
        TakeTypingFormatFrom(html);
}

void CRichTextEditor::TakeTypingFormatFrom(const CString& html)
{
    // An empty font element (what a table cell holds when its editing
    // starts) has no character to carry its font, so typing would take the
    // page's default. The font in effect where the HTML ends is what a
    // character placed there gets: read that character's format.
    CString upper = html;
    upper.MakeUpper();
    if (upper.Find("<FONT") < 0)
        return;
    // The added character lands in the last run, whose format is therefore the one in effect at
    // the end of the HTML.
    const RichText probe = RichHtml::Parse(html + "x");
    if (probe.runs.empty())
        return;
    RichFormat format = probe.runs.back().format;
    // A link or protected mark belongs to existing characters; text typed afresh starts without
    // either.
    format.link = -1;
    format.Set(RichProtected, false);
    setCurrentCharFormat(richdoc::ToCharFormat(format, true));
}

void CRichTextEditor::EndEditing()
{
    if (m_ending)
        return;
    // Set before the owner is called, so a nested call from EndEdit returns at once. It is not
    // reset: an editor serves one edit.
    m_ending = true;
    const CString html = GetHTML();
    if (m_owner)
        m_owner->EndEdit(html, this);
    hide();
    // Deferred because the call may come from one of the editor's own event handlers, which still
    // needs the object when it returns.
    deleteLater();
}

// Gives one entry per span, paragraph breaks included, or the typing format alone when nothing is
// selected. Callers use front() without a check, so the list must have at least one entry.
std::vector<RichFormat> CRichTextEditor::SelectionFormats() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return {richdoc::FromCharFormat(currentCharFormat(), *document())};
    std::vector<RichFormat> out;
    for (const richdoc::FormatSpan& p : richdoc::FormatSpans(*document(), cursor.selectionStart(), cursor.selectionEnd()))
        out.push_back(richdoc::FromCharFormat(p.format, *document()));
    return out;
}

void CRichTextEditor::ModifySelection(const std::function<void(RichFormat&)>& change)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        RichFormat f = richdoc::FromCharFormat(currentCharFormat(), *document());
        change(f);
        setCurrentCharFormat(richdoc::ToCharFormat(f, true));
        return;
    }
    // A second cursor does the work, leaving the user's selection as it is. The spans are a copy
    // made beforehand and format changes move no characters, so their positions hold throughout
    // the loop.
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (const richdoc::FormatSpan& p : richdoc::FormatSpans(*document(), cursor.selectionStart(), cursor.selectionEnd())) {
        RichFormat f = richdoc::FromCharFormat(p.format, *document());
        change(f);
        // Built anew with link marks on, so the dashed underline follows any change to the link or
        // the underline.
        const QTextCharFormat cf = richdoc::ToCharFormat(f, true);
        if (document()->characterAt(p.start) == QChar::ParagraphSeparator) {
            // A paragraph break's format is that of the paragraph it starts.
            edit.setPosition(p.end);
            edit.setBlockCharFormat(cf);
        } else {
            edit.setPosition(p.start);
            edit.setPosition(p.end, QTextCursor::KeepAnchor);
            // Replaces the whole format instead of merging, so properties that RichFormat cannot
            // hold are dropped here.
            edit.setCharFormat(cf);
        }
    }
    edit.endEditBlock();
}

int CRichTextEditor::GetEffectState(unsigned effect) const
{
    bool any = false, all = true;
    for (const RichFormat& f : SelectionFormats()) {
        const bool on = HasEffect(f, effect);
        any = any || on;
        all = all && on;
    }
    // Bold on both of two spans gives 1, on one of them 2, on neither 0.
    return all && any ? 1 : any ? 2 : 0;
}

void CRichTextEditor::ToggleEffect(unsigned effect)
{
    if (effect == kRichLinkEffect)
        return;   // links are set with SetLink
    // Read before anything changes, so all spans get the same answer. A mixed selection (2) turns
    // fully on; a second toggle then turns it off.
    const int state = GetEffectState(effect);
    const bool on = state != 1;
    ModifySelection([&](RichFormat& f) {
        f.Set(static_cast<RichEffect>(effect), on);
        // Sub- and superscript exclude each other, as one vertical offset.
        if (on && effect == RichSubscript)
            f.Set(RichSuperscript, false);
        if (on && effect == RichSuperscript)
            f.Set(RichSubscript, false);
    });
}

// Compares each span with the first: 12, 12 and 14 give 0, while 12 and 12 give 12.
int CRichTextEditor::GetFontSize() const
{
    const std::vector<RichFormat> formats = SelectionFormats();
    for (const RichFormat& f : formats)
        if (f.size != formats.front().size)
            return 0;
    return formats.front().size;
}

void CRichTextEditor::SetFontSize(int points)
{
    // Ignoring 0 means the answer for mixed sizes can be passed back without altering the text.
    if (points > 0)
        ModifySelection([&](RichFormat& f) { f.size = points; });
}

// Case is ignored, so two spellings of one face are not a mixture; the first spelling is returned.
CString CRichTextEditor::GetFontName() const
{
    const std::vector<RichFormat> formats = SelectionFormats();
    for (const RichFormat& f : formats)
        if (f.face.CompareNoCase(formats.front().face) != 0)
            return CString();
    return formats.front().face;
}

void CRichTextEditor::SetFontName(const CString& face)
{
    // The empty name GetFontName gives for mixed faces changes nothing here.
    if (!face.IsEmpty())
        ModifySelection([&](RichFormat& f) { f.face = face; });
}

// Answers for the first span and does not report a mixture, unlike the size and face queries.
COLORREF CRichTextEditor::GetTextColor() const { return SelectionFormats().front().color; }

void CRichTextEditor::SetTextColor(COLORREF color)
{
    ModifySelection([&](RichFormat& f) { f.color = color; });
}

COLORREF CRichTextEditor::GetHighlightColor() const { return SelectionFormats().front().highlight; }

void CRichTextEditor::SetHighlightColor(COLORREF color)
{
    // Compared with the background of this moment; highlights already set are not revised when the
    // background changes later.
    const COLORREF highlight = color == m_backColor ? kNoHighlight : color;
    ModifySelection([&](RichFormat& f) { f.highlight = highlight; });
}

void CRichTextEditor::SetBackgroundColor(COLORREF color)
{
    m_backColor = color;
    QPalette pal = palette();
    // QTextEdit fills its text area with the Base colour.
    pal.setColor(QPalette::Base, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    setPalette(pal);
}

// Visits each paragraph the selection touches, or the caret's own when nothing is selected.
// Differing alignments give 2 whichever one was asked for; otherwise the common one is compared
// with the argument.
int CRichTextEditor::GetAlignmentState(int alignment) const
{
    const QTextCursor cursor = textCursor();
    QTextBlock block = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    const int first = richdoc::ToRichAlignment(block.blockFormat().alignment());
    for (; block.isValid(); block = block.next()) {
        if (richdoc::ToRichAlignment(block.blockFormat().alignment()) != first)
            return 2;
        if (block == last)
            break;
    }
    return first == alignment ? 1 : 0;
}

void CRichTextEditor::SetAlignment(int alignment)
{
    QTextBlockFormat bf;
    bf.setAlignment(richdoc::ToQtAlignment(alignment));
    QTextCursor cursor = textCursor();
    // Applies to all paragraphs the selection touches, even partly, and keeps their other block
    // properties.
    cursor.mergeBlockFormat(bf);
}

// Grows the range one character at a time, first left and then right, while all of it is linked.
// With a link at [4,9) and the caret at 6, start stops at 4, end stops at 9. A selection that
// already holds unlinked text fails both first tests and stays as it is.
void CRichTextEditor::SelectLink()
{
    QTextCursor cursor = textCursor();
    int start = cursor.selectionStart(), end = cursor.selectionEnd();
    // Leaves out the final paragraph mark, which is not text.
    const int length = document()->characterCount() - 1;
    auto allLink = [&](int a, int b) {
        for (const richdoc::FormatSpan& p : richdoc::FormatSpans(*document(), a, b))
            if (!HasEffect(richdoc::FromCharFormat(p.format, *document()), kRichLinkEffect))
                return false;
        return true;
    };
    while (start > 0 && allLink(start - 1, end))
        --start;
    while (end < length && allLink(start, end + 1))
        ++end;
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// The first linked span decides. An index past the end of the table gives an empty string instead
// of reading outside it.
CString CRichTextEditor::GetLink() const
{
    for (const RichFormat& f : SelectionFormats())
        if (f.link >= 0)
            return f.link < m_links.GetSize() ? m_links[f.link] : CString();
    return CString();
}

void CRichTextEditor::SetLink(const CString& link)
{
    // A new entry is added each time and old ones stay, because other text and the undo history
    // may still refer to them by index.
    const int index = link.IsEmpty() || link == "||" ? -1 : m_links.Add(link);
    ModifySelection([&](RichFormat& f) { f.link = index; });
}

// The symbol takes the format at the start of the selection it replaces, link index included; that
// index already belongs to m_links and needs no shift.
void CRichTextEditor::InsertSymbol(char32_t ch)
{
    RichFormat f = SelectionFormats().front();
    const bool wasProtected = f.Has(RichProtected);
    f.Set(RichProtected, true);
    RichText symbol;
    symbol.Append(ch, f);
    InsertRich(symbol);
    f.Set(RichProtected, wasProtected);
    // Has to come after the insertion: moving the cursor makes Qt take the typing format from the
    // protected symbol before it.
    setCurrentCharFormat(richdoc::ToCharFormat(f, true));
}

// Link indexes in the runs must already refer to m_links. The cursor is a copy, so it is set back
// to move the visible caret behind the new text.
void CRichTextEditor::InsertRich(RichText text)
{
    QTextCursor cursor = textCursor();
    richdoc::Insert(cursor, text, true);
    setTextCursor(cursor);
}

bool CRichTextEditor::event(QEvent* e)
{
    // Keys the editor uses must not reach the frame's shortcuts (Delete
    // would delete the object, arrows would move it).
    if (e->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        switch (key) {
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Left:
        case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Delete:
        case Qt::Key_Backspace: case Qt::Key_Tab: case Qt::Key_Backtab:
            // Accepting the override makes Qt deliver the key as an ordinary key press, which
            // keyPressEvent then handles.
            e->accept();
            return true;
        default: break;
        }
    }
    return QTextEdit::event(e);
}

void CRichTextEditor::keyPressEvent(QKeyEvent* e)
{
    // The owner gets Qt key codes and modifier bits, with a repeat count fixed at 1, and can take
    // even Esc and Tab.
    if (m_owner && m_owner->OnEditKeyDown(static_cast<UINT>(e->key()), 1, static_cast<UINT>(e->modifiers()))) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        // Not inserted; the text typed so far stays (Esc does not cancel).
        e->accept();
        if (e->key() == Qt::Key_Escape)
            emit endEditRequested();
        else
            emit tabRequested(e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier));
        return;
    }
    QTextEdit::keyPressEvent(e);
}

bool CRichTextEditor::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasFormat(kRichMime) || source->hasText();
}

// Offers the selection twice: plain text for other programs and the HTML subset for this one. The
// whole link table is attached, since the copied characters keep their indexes into it. The caller
// takes ownership of the returned object.
QMimeData* CRichTextEditor::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    RichText text = richdoc::Read(*document(), cursor.selectionStart(), cursor.selectionEnd());
    text.links = m_links;
    auto* data = new QMimeData;
    data->setText(cursor.selection().toPlainText());
    data->setData(kRichMime, QByteArray::fromStdString(RichHtml::Write(text).str()));
    return data;
}

void CRichTextEditor::insertFromMimeData(const QMimeData* source)
{
    // Only what the HTML subset can hold is pasted: our own copies with
    // their formats, anything else as plain text in the typing format.
    if (source->hasFormat(kRichMime)) {
        RichText text = RichHtml::Parse(CString(source->data(kRichMime).toStdString()));
        // Taken before the tables are joined. With 3 links held here, the pasted text's link 1
        // becomes 4, where the append below puts it; unlinked runs keep -1.
        const int offset = m_links.GetSize();
        for (RichRun& run : text.runs)
            if (run.format.link >= 0)
                run.format.link += offset;
        m_links.Append(text.links);
        InsertRich(text);
    } else if (source->hasText()) {
        textCursor().insertText(source->text(), currentCharFormat());
    }
}
