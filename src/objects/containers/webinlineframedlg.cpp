/*
 * Edits a copy of the frame's values in a property page and hands it back when the sheet is
 * accepted. m_values is the exchange point: ShowValues fills the controls from it, Values reads
 * the controls, and OnApply stores the result, which Properties passes to ApplyValues. The file
 * browser and the favorites share one pattern: save the controls to m_values, replace the source,
 * show everything again. The frame itself stays untouched until then.
 */
#include "objects/containers/webinlineframedlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "controls/historycombobox.h"
#include "controls/linklabel.h"
#include "model/veltranodoc.h"
#include "modeldlg/favoritesdlg.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/shellui.h"

CWebInlineFrameDlg::CWebInlineFrameDlg(const InlineFrameValues& values, const CString& docPath, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values), m_docPath(docPath)
{
    setObjectName(QStringLiteral("id_251"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("id_142"));
    m_source = new CHistoryComboBox(this);
    m_source->setObjectName(QStringLiteral("id_149"));
    m_source->setEditable(true);
    m_source->LoadHistory("URL_History");
    auto* favorites = new CLinkLabel(QStringLiteral("Select link from Internet Explorer Favorites"), this);
    favorites->setObjectName(QStringLiteral("id_262"));
    auto* browse = new CLinkLabel(QStringLiteral("Browse for a file"), this);
    browse->setObjectName(QStringLiteral("id_128"));
    m_scrolling = new QComboBox(this);
    m_scrolling->setObjectName(QStringLiteral("id_387"));
    // The position in this list is the stored value (0, 1, 2), so the order must not change.
    m_scrolling->addItems({QStringLiteral("If Needed"), QStringLiteral("Never"), QStringLiteral("Always")});
    m_border = new QCheckBox(QStringLiteral("Show &border"), this);
    m_border->setObjectName(QStringLiteral("id_386"));
    m_fallback = new QPlainTextEdit(this);
    m_fallback->setObjectName(QStringLiteral("id_389"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("&URL:"), m_source);
    form->addRow(favorites);
    form->addRow(browse);
    form->addRow(QStringLiteral("&Scrollbars:"), m_scrolling);
    form->addRow(m_border);
    form->addRow(QStringLiteral("Alternate &text:"), m_fallback);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    connect(favorites, &CLinkLabel::clicked, this, &CWebInlineFrameDlg::OnFavorites);
    connect(browse, &CLinkLabel::clicked, this, &CWebInlineFrameDlg::OnBrowse);
    // Comes last because it writes to the controls created above.
    ShowValues(values);
}

void CWebInlineFrameDlg::ShowValues(const InlineFrameValues& v)
{
    m_name->setText(displayText(v.frameName));
    m_source->setEditText(displayText(v.source));
    // A number outside 0..2 has no entry: 7 shows as "If Needed", and Values then returns 0.
    m_scrolling->setCurrentIndex(v.scrolling >= 0 && v.scrolling <= 2 ? v.scrolling : 0);
    m_border->setChecked(v.showBorder != 0);
    m_fallback->setPlainText(displayText(v.fallbackText));
}

void CWebInlineFrameDlg::OnInitPage() { ShowValues(m_values); }

void CWebInlineFrameDlg::OnApply()
{
    // An address enters the history when the page is applied, not while it is typed or browsed
    // for.
    m_source->AddToHistory();
    m_source->SaveHistory();
    m_values = Values();
}

// Reads the controls, not m_values, which can be behind what has been typed.
InlineFrameValues CWebInlineFrameDlg::Values() const
{
    InlineFrameValues v;
    v.frameName = fromQString(m_name->text());
    v.source = fromQString(m_source->currentText());
    v.scrolling = m_scrolling->currentIndex();
    v.showBorder = m_border->isChecked() ? TRUE : FALSE;
    v.fallbackText = fromQString(m_fallback->toPlainText());
    return v;
}

CString CWebInlineFrameDlg::SourceForFile(const CString& docPath, const CString& file)
{
    CString source = file;
    CString relative;
    // An unsaved page has no folder to start from, so the full path stays, with its backslashes. A
    // relative path sub\about.wzq becomes sub/about.html.
    if (!docPath.IsEmpty() && MakeRelativePath(relative, paths::FolderOf(docPath), file)) {
        source = relative;
        source.Replace("\\", "/");
    }
    source.Replace(".wzq", ".html");
    return source;
}

void CWebInlineFrameDlg::OnBrowse()
{
    // Keeps what was typed in the other fields; without this, ShowValues below would put older
    // values back over it.
    m_values = Values();
    const QString chosen = ShellUi().OpenFileName(
        this, QString(), toQString(m_values.source),
        QStringLiteral("HTML Files(*.htm *.html);;Veltrano Files(*.wzq);;All Files (*)"));
    // An empty name means that no file was chosen; the controls have not been changed.
    if (chosen.isEmpty())
        return;
    m_values.source = SourceForFile(m_docPath, fromQString(chosen));
    ShowValues(m_values);
}

void CWebInlineFrameDlg::OnFavorites()
{
    // Saved first for the same reason as in OnBrowse.
    m_values = Values();
    CFavoritesDlg dlg(this);
    if (ShellUi().Exec(&dlg) != QDialog::Accepted)
        return;
    m_values.source = dlg.m_strResult;
    ShowValues(m_values);
}

void CWebInlineFrame::Properties()
{
    CPropertySheet sheet(QStringLiteral("Inline Frame Properties"));
    // Without a document the path is empty, and a browsed file then keeps its full path.
    auto* page = new CWebInlineFrameDlg(GetValues(), m_pDocument ? m_pDocument->GetPathName() : CString());
    sheet.AddPage(page);
    sheet.InitPages();
    // This relies on OnApply having run, since m_values may lack the last edits before it.
    // ApplyValues ignores a result equal to the present values.
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        ApplyValues(page->m_values);
}
