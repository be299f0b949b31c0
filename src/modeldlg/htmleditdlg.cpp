/*
 * Moves custom HTML between its owner (an object or the page settings), an array of six text slots
 * and one editor widget. The callers below fill the slots, the mode and the generated HTML, then
 * call DoModal, which loads the widgets from them, so those fields must be set first. A tab change
 * loads a slot into the editor; typing stores it back and rebuilds the preview, with m_loading
 * keeping the two directions apart. The owner gets the slots back only after OK, and for objects a
 * shared counter carries that OK to the command.
 */
#include "modeldlg/htmleditdlg.h"

#include <QLabel>
#include <cstring>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "controls/widgetutils.h"
#include "model/pageview.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"

namespace {

// Editors and views work with bare line feeds; the page keeps "\r\n".
QString ToEditor(const CString& text)
{
    return displayText(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Expects bare line feeds, as QPlainTextEdit::toPlainText returns them; text that already held
// "\r\n" would come out with a doubled '\r'.
CString FromEditor(const QString& text)
{
    QString crlf = text;
    return fromQString(crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

QFont CodeFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::Monospace);
    return font;
}

// Drops empty texts, so BuildPreview can pass each slot without testing it, unless a separator has
// to go with it.
void Append(std::vector<HtmlPreviewRun>& out, const CString& text, bool custom)
{
    if (!text.IsEmpty())
        out.push_back({text, custom});
}

// Counts OKs of the installed editor, so the command can tell an accepted
// edit from a cancelled one whatever the object's override does.
int g_acceptedObjectEdits = 0;

// Adapter between the model's editor interface and the dialog: the model hands over three strings
// and gets them back changed.
class CHtmlEditDlgEditor : public CObjectHtmlEditor
{
public:
    // Before, inside and after map to slots C, B and A. On Cancel the three references are left
    // untouched; on OK they are overwritten and the counter goes up, which is how
    // RunObjectHtmlCommand learns of it.
    bool EditObjectHtml(const CString& generatedHtml, CString& before, CString& inside, CString& after) override
    {
        CHtmlEditDlg dialog(m_parent);
        dialog.m_nMode = CHtmlEditDlg::ObjectMode;
        dialog.m_strGenerated = generatedHtml;
        dialog.m_strText[CHtmlEditDlg::C] = before;
        dialog.m_strText[CHtmlEditDlg::B] = inside;
        dialog.m_strText[CHtmlEditDlg::A] = after;
        if (dialog.DoModal() != QDialog::Accepted)
            return false;
        before = dialog.m_strText[CHtmlEditDlg::C];
        inside = dialog.m_strText[CHtmlEditDlg::B];
        after = dialog.m_strText[CHtmlEditDlg::A];
        ++g_acceptedObjectEdits;
        return true;
    }

    // The editor object is static and can outlive the window; QPointer turns null when the widget
    // is destroyed, and the dialog then opens without a parent.
    QPointer<QWidget> m_parent;
};

} // namespace

CHtmlEditDlg::CHtmlEditDlg(QWidget* parent) : CResizableDlg(parent)
{
    setObjectName(QStringLiteral("id_145"));
    setWindowTitle(tr("Object HTML"));
    setSizeGripEnabled(false);

    auto* viewLabel = new QLabel(tr("Generated HTML:"), this);
    m_view = new QTextEdit(this);
    m_view->setObjectName(QStringLiteral("id_193"));
    m_view->setReadOnly(true);
    m_view->setLineWrapMode(QTextEdit::NoWrap);
    m_view->setFont(CodeFont());
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, ToQColor(GetSysColor(COLOR_BTNFACE)));
    m_view->setPalette(palette);
    viewLabel->setBuddy(m_view);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("id_194"));
    m_tabs->setExpanding(false);
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("id_1234"));
    m_editor->setFont(CodeFont());
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("id_196"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("id_2"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(viewLabel);
    layout->addWidget(m_view, 3);
    layout->addWidget(m_tabs);
    layout->addWidget(m_editor, 2);
    layout->addLayout(buttons);
    resize(640, 520);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tabs, &QTabBar::currentChanged, this, &CHtmlEditDlg::OnTabChanged);
    connect(m_editor, &QPlainTextEdit::textChanged, this, &CHtmlEditDlg::OnEditorChanged);
}

// Translates a tab position into a slot of m_strText, since tabs follow the order of the places in
// the HTML and slots do not: in page mode tab 0 is E (slot 4) and tab 4 is D (slot 3). Gives -1
// for a tab outside the mode's range, including the -1 of an empty tab bar.
int CHtmlEditDlg::TextOfTab(int tab) const
{
    static const int kPage[] = {E, C, B, A, D, F};
    static const int kObject[] = {C, B, A};
    if (m_nMode == PageMode)
        return tab >= 0 && tab < 6 ? kPage[tab] : -1;
    return tab >= 0 && tab < 3 ? kObject[tab] : -1;
}

void CHtmlEditDlg::InitDialog()
{
    // Removing and adding tabs emits currentChanged, and setPlainText emits textChanged; the flag
    // stops both handlers from acting on a half-filled dialog.
    m_loading = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    if (m_nMode == PageMode) {
        // The titles must stay in the order of kPage, and those of object mode in the order of
        // kObject, or a tab would edit another place's text.
        for (const char* title : {"&Start of Page", "Between &Head Tag", "&Inside Body Tag", "&Beginning of Body",
                                  "&End of Body", "End of &Page"})
            m_tabs->addTab(tr(title));
        setWindowTitle(tr("Page HTML"));
    } else {
        for (const char* title : {"&Before Tag", "&Inside Tag", "&After Tag"})
            m_tabs->addTab(tr(title));
        setWindowTitle(tr("Object HTML"));
    }
    m_tabs->setCurrentIndex(0);
    m_editor->setPlainText(ToEditor(m_strText[TextOfTab(0)]));
    m_loading = false;
    RebuildPreview();
    InitResizing(true, true);
}

int CHtmlEditDlg::DoModal()
{
    InitDialog();
    return exec();
}

void CHtmlEditDlg::OnTabChanged(int tab)
{
    // The editor's text is stored on every change, so only the new tab's
    // text needs showing.
    const int text = TextOfTab(tab);
    if (m_loading || text < 0)
        return;
    // By now the new tab is current, so without the flag the textChanged from setPlainText would
    // write the slot back to itself and rebuild the preview for nothing.
    m_loading = true;
    m_editor->setPlainText(ToEditor(m_strText[text]));
    m_loading = false;
}

void CHtmlEditDlg::OnEditorChanged()
{
    const int text = TextOfTab(m_tabs->currentIndex());
    if (m_loading || text < 0)
        return;
    m_strText[text] = FromEditor(m_editor->toPlainText());
    RebuildPreview();
}

void CHtmlEditDlg::RebuildPreview()
{
    m_view->clear();
    QTextCursor cursor(m_view->document());
    QTextCharFormat black;
    black.setForeground(Qt::black);
    QTextCharFormat blue;
    // A COLORREF is laid out 0x00BBGGRR, so this value is blue, not red.
    blue.setForeground(ToQColor(0xFF0000));
    for (const HtmlPreviewRun& run : BuildPreview(m_nMode, m_strGenerated, m_strText))
        cursor.insertText(ToEditor(run.text), run.custom ? blue : black);
}

CString CHtmlEditDlg::RemovePlaceholders(const CString& generated)
{
    CString html = generated;
    // The z-index entry with the semicolon must come before the one without it; the other way
    // round, the shorter match would leave a stray ';' in the style.
    for (const char* placeholder : {"left:$LEFT$px;", "top:$TOP$px;", "width:$WIDTH$px;", "height:$HEIGHT$px;",
                                    "z-index:$Z_INDEX$;", "z-index:$Z_INDEX$"})
        html.Replace(placeholder, "");
    return html;
}

std::vector<HtmlPreviewRun> CHtmlEditDlg::BuildPreview(int mode, const CString& generated, const CString texts[6])
{
    std::vector<HtmlPreviewRun> out;
    const CString html = RemovePlaceholders(generated);
    if (mode != PageMode) {
        // The first '>' closes the object's opening tag. The cut is made before it, so the inside
        // text lands within the tag: <img src="a.gif"> with B alt="x" gives <img src="a.gif"
        // alt="x">. The blank is added here because the user's text need not start with one.
        const int close = html.Find('>');
        const CString head = close >= 0 ? html.Left(close) : CString();
        const CString rest = close >= 0 ? html.Mid(close) : CString();
        Append(out, texts[C], true);
        Append(out, head, false);
        if (!texts[B].IsEmpty())
            Append(out, " " + texts[B], true);
        Append(out, rest, false);
        Append(out, texts[A], true);
        return out;
    }

    Append(out, texts[E], true);
    const char* titleEnd = "</title>\r\n";
    const int title = html.Find(titleEnd);
    // The between-head text goes after the title's line end: a title end found at 20 gives a head
    // of 20 + 10 = 30 characters. Without a title the head is empty, and the text stands before
    // the whole generated page.
    const int headLength = title >= 0 ? title + static_cast<int>(strlen(titleEnd)) : 0;
    Append(out, html.Left(headLength), false);
    if (!texts[C].IsEmpty())
        Append(out, texts[C] + "\r\n", true);
    CString rest = html.Mid(headLength);

    const int body = rest.Find("<body");
    // Searching from the body tag's start skips the '>' of the tags before it.
    const int close = body >= 0 ? rest.Find('>', body) : -1;
    if (close >= 0) {
        Append(out, rest.Left(close), false);
        if (!texts[B].IsEmpty())
            Append(out, " " + texts[B], true);
        Append(out, ">\r\n", false);
        // The '>' and its line end were just appended, so the source's own are skipped: with '>'
        // at 5, "<body>\r\n<p>" continues at 8 and "<body><p>" at 6. In the second case the
        // preview gains a line break that the generated text lacks.
        rest = rest.Mid(rest.Mid(close).Left(3) == ">\r\n" ? close + 3 : close + 1);
        if (!texts[A].IsEmpty())
            Append(out, texts[A] + "\r\n", true);
    }
    // Searches what is left after the body tag. With no closing tag the end-of-body text follows
    // the remaining HTML, just ahead of the end-of-page text.
    const int end = rest.Find("</body>");
    if (end >= 0) {
        Append(out, rest.Left(end), false);
        Append(out, texts[D], true);
        Append(out, rest.Mid(end), false);
    } else {
        Append(out, rest, false);
        Append(out, texts[D], true);
    }
    Append(out, texts[F], true);
    return out;
}

void InstallObjectHtmlEditor(QWidget* parent)
{
    // Static, because the model keeps using the pointer after this function returns. A later call
    // changes the parent of the same editor.
    static CHtmlEditDlgEditor editor;
    editor.m_parent = parent;
    SetObjectHtmlEditor(&editor);
}

bool RunObjectHtmlCommand(CWebBase& object)
{
    // Compares the counter before and after the call, so an object whose EditObjectHTML never
    // reaches the dialog's OK counts as cancelled.
    const int before = g_acceptedObjectEdits;
    object.EditObjectHTML();
    if (g_acceptedObjectEdits == before)
        return false;
    // An object without a document still gets its views updated. The snapshot comes after the edit
    // so that it holds the new HTML.
    if (CVeltranoDoc* doc = object.GetDocument()) {
        doc->SetModifiedFlag();
        doc->TakeSnapshot();
    }
    object.UpdateAllViews();
    return true;
}

bool RunPageHtmlDialog(CVeltranoDoc& doc, const CString& generatedHtml, QWidget* parent)
{
    const CPageSettings& current = doc.GetSettings();
    CHtmlEditDlg dialog(parent);
    dialog.m_nMode = CHtmlEditDlg::PageMode;
    dialog.m_strGenerated = generatedHtml;
    dialog.m_strText[CHtmlEditDlg::A] = current.m_strBeginBody;
    dialog.m_strText[CHtmlEditDlg::B] = current.m_strInsideBody;
    dialog.m_strText[CHtmlEditDlg::C] = current.m_strBetweenHead;
    dialog.m_strText[CHtmlEditDlg::D] = current.m_strEndBody;
    dialog.m_strText[CHtmlEditDlg::E] = current.m_strStartPage;
    dialog.m_strText[CHtmlEditDlg::F] = current.m_strEndPage;
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    // Starts from a full copy, so the settings this dialog does not show survive SetSettings.
    CPageSettings settings = current;
    settings.m_strBeginBody = dialog.m_strText[CHtmlEditDlg::A];
    settings.m_strInsideBody = dialog.m_strText[CHtmlEditDlg::B];
    settings.m_strBetweenHead = dialog.m_strText[CHtmlEditDlg::C];
    settings.m_strEndBody = dialog.m_strText[CHtmlEditDlg::D];
    settings.m_strStartPage = dialog.m_strText[CHtmlEditDlg::E];
    settings.m_strEndPage = dialog.m_strText[CHtmlEditDlg::F];
    doc.SetSettings(settings);
    doc.SetModifiedFlag();
    doc.TakeSnapshot();
    return true;
}
