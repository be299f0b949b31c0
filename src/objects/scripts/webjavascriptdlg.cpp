/*
 * Builds the chooser window and keeps the edited parameter values apart from the widgets, in
 * m_values, in the order of the parameter rows. Choosing an entry refills the code, the credit and
 * the parameter tree; selecting a tree row then loads the editor page that suits its type. Edits
 * travel back through SetCurrentValue into m_values and the tree's second column, and m_filling
 * blocks that way back while an editor is being loaded. Callers give the entries first and the
 * values after, because SetValues searches m_list; the getters read the current row and m_values.
 */
#include "objects/scripts/webjavascriptdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "model/utils.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

// The values double as page indexes of m_editors, so the insertWidget calls in the constructor
// must keep this order.
enum EditorPage { PageText, PageColor, PageChoice, PageFont, PagePicture };

// The names are compared as written; a type not listed here is edited as plain text.
EditorPage PageFor(const CString& type)
{
    if (type == "color")
        return PageColor;
    if (type == "enum")
        return PageChoice;
    if (type == "font")
        return PageFont;
    if (type == "image")
        return PagePicture;
    return PageText;
}

// A COLORREF holds red in its lowest byte, so the channels are taken out one by one to get HTML
// order: RGB(255, 128, 0) gives "#FF8000".
CString ColorText(COLORREF c) { return CString::Formatted("#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c)); }

// A name as CompareNoCase sees it: letters A to Z in lower case.
QByteArray NameKey(const CString& name)
{
    CString key = name;
    key.MakeLower();
    return QByteArray(key.c_str(), key.GetLength());
}

// The settings by name (any case), each its field 4 on, as the object reads
// it; of settings of one name the first counts. One pass, so a snippet's
// parameters find their values without a search of the settings each.
QHash<QByteArray, CString> SettingsByName(const CStringArray& settings)
{
    QHash<QByteArray, CString> byName;
    for (const CString& s : settings) {
        const QByteArray name = NameKey(s.Field('|', 1));
        if (byName.contains(name))
            continue;
        // Steps over three separators and takes the rest, so a value may itself hold '|': in
        // "Speed|text|$S$|a|b" they are found at 5, 10 and 14, and the value is "a|b". With fewer
        // than three, Find ends the loop with -1 and the value is empty.
        int at = -1;
        for (int i = 0; i < 3 && (at = s.Find('|', at + 1)) >= 0; ++i) {
        }
        byName.insert(name, at < 0 ? CString() : s.Mid(at + 1));
    }
    return byName;
}

} // namespace

CWebJavaScriptDlg::CWebJavaScriptDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Insert JavaScript"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    auto* left = new QVBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("&Select a predefined Java Script:"), this);
    m_entries = new QListWidget(this);
    m_entries->setObjectName(QStringLiteral("scriptList"));
    listLabel->setBuddy(m_entries);
    left->addWidget(listLabel);
    left->addWidget(m_entries);
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* view = new QGroupBox(QStringLiteral("HTML View"), this);
    auto* viewLayout = new QVBoxLayout(view);
    m_code = new QPlainTextEdit(view);
    m_code->setObjectName(QStringLiteral("htmlView"));
    m_code->setReadOnly(true);
    m_code->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Courier New"));
    // The hint lets Qt pick another fixed-width font where Courier New is not installed.
    mono.setStyleHint(QFont::Monospace);
    m_code->setFont(mono);
    viewLayout->addWidget(m_code);
    right->addWidget(view, 2);

    auto* paramsBox = new QGroupBox(QStringLiteral("Parameters"), this);
    auto* paramsLayout = new QGridLayout(paramsBox);
    m_params = new QTreeWidget(paramsBox);
    m_params->setObjectName(QStringLiteral("paramList"));
    m_params->setRootIsDecorated(false);
    m_params->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    paramsLayout->addWidget(m_params, 0, 0, 1, 2);

    m_editors = new QStackedWidget(paramsBox);
    m_text = new QLineEdit(m_editors);
    m_text->setObjectName(QStringLiteral("paramText"));
    m_color = new CColorComboBox(m_editors);
    m_color->setObjectName(QStringLiteral("paramColor"));
    m_choice = new QComboBox(m_editors);
    m_choice->setObjectName(QStringLiteral("paramChoice"));
    m_font = new CFontComboBox(m_editors);
    m_font->setObjectName(QStringLiteral("paramFont"));
    m_pictureRow = new QWidget(m_editors);
    auto* pictureLayout = new QHBoxLayout(m_pictureRow);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLineEdit(m_pictureRow);
    m_picture->setObjectName(QStringLiteral("paramPicture"));
    m_browse = new QPushButton(QStringLiteral("..."), m_pictureRow);
    m_browse->setObjectName(QStringLiteral("paramBrowse"));
    pictureLayout->addWidget(m_picture, 1);
    pictureLayout->addWidget(m_browse);
    // Each editor goes in at its EditorPage number, since OnParamChanged passes that number
    // straight to setCurrentIndex.
    m_editors->insertWidget(PageText, m_text);
    m_editors->insertWidget(PageColor, m_color);
    m_editors->insertWidget(PageChoice, m_choice);
    m_editors->insertWidget(PageFont, m_font);
    m_editors->insertWidget(PagePicture, m_pictureRow);
    m_valueLabel = new QLabel(QStringLiteral("&Value:"), paramsBox);
    m_valueLabel->setBuddy(m_text);
    paramsLayout->addWidget(m_valueLabel, 1, 0);
    paramsLayout->addWidget(m_editors, 1, 1);
    paramsLayout->setColumnStretch(1, 1);
    m_note = new QLabel(QStringLiteral("This javascript does not need any configuration.\nJust click \"OK\" to finish."),
                        paramsBox);
    m_note->setObjectName(QStringLiteral("noConfigNote"));
    paramsLayout->addWidget(m_note, 2, 0, 1, 2);
    right->addWidget(paramsBox, 2);

    auto* creditRow = new QHBoxLayout;
    auto* creditLabel = new QLabel(QStringLiteral("&Credit:"), this);
    m_credit = new QLineEdit(this);
    m_credit->setObjectName(QStringLiteral("credit"));
    m_credit->setReadOnly(true);
    creditLabel->setBuddy(m_credit);
    creditRow->addWidget(creditLabel);
    creditRow->addWidget(m_credit, 1);
    right->addLayout(creditRow);
    columns->addLayout(right, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // OK stays disabled until a row is chosen; the handler below switches it with every change of
    // row.
    ok->setEnabled(false);

    connect(m_entries, &QListWidget::currentRowChanged, this, [this, ok] {
        ok->setEnabled(Current() != nullptr);
        OnEntryChanged();
    });
    connect(m_params, &QTreeWidget::currentItemChanged, this, [this] { OnParamChanged(); });
    // textEdited reports typing only, not setText, so loading a value into the line edits does not
    // come back as an edit. The same holds for activated on the colour box, which fires on a
    // user's pick.
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& t) { SetCurrentValue(fromQString(t)); });
    connect(m_picture, &QLineEdit::textEdited, this, [this](const QString& t) { SetCurrentValue(fromQString(t)); });
    connect(m_color, qOverload<int>(&QComboBox::activated), this,
            [this] { SetCurrentValue(ColorText(m_color->GetColor())); });
    // Unlike the signals above, currentTextChanged also fires when code changes the box;
    // SetCurrentValue ignores those calls through m_filling.
    connect(m_choice, &QComboBox::currentTextChanged, this, [this](const QString& t) { SetCurrentValue(fromQString(t)); });
    connect(m_font, &QComboBox::currentTextChanged, this, [this] { SetCurrentValue(fromQString(m_font->Face())); });
    connect(m_browse, &QPushButton::clicked, this, &CWebJavaScriptDlg::OnBrowse);
    resize(760, 520);
    // No entry exists yet, so this call sets the empty state: parameter controls disabled and the
    // note hidden.
    OnEntryChanged();
}

void CWebJavaScriptDlg::SetEntries(const std::vector<scriptlibrary::Entry>& entries)
{
    // The copy keeps list rows and m_list indexes equal, which Current() relies on.
    m_list = entries;
    m_entries->clear();
    for (const scriptlibrary::Entry& e : m_list)
        m_entries->addItem(displayText(e.name));
    // Leaves nothing chosen, so Current() returns null until a row is picked or SetValues finds
    // one.
    m_entries->setCurrentRow(-1);
}

void CWebJavaScriptDlg::SetValues(const CString& snippet, const CStringArray& settings)
{
    // Both are stored before the row changes, because the row's signal runs OnEntryChanged, which
    // reads them.
    m_setSnippet = snippet;
    m_setSettings = settings;
    // Stays -1 when no entry has the name, which clears the choice in the list.
    int row = -1;
    for (size_t i = 0; i < m_list.size(); ++i) {
        if (m_list[i].name.CompareNoCase(snippet) == 0) {
            row = static_cast<int>(i);
            break;
        }
    }
    m_entries->setCurrentRow(row);
    // setCurrentRow signals only when the row really changes; if the same entry was already
    // chosen, this call is what brings the new settings into view.
    OnEntryChanged();
}

// Points into m_list, so the result must not be kept across a SetEntries call. It is null when no
// row is chosen.
const scriptlibrary::Entry* CWebJavaScriptDlg::Current() const
{
    const int row = m_entries->currentRow();
    return row >= 0 && row < static_cast<int>(m_list.size()) ? &m_list[static_cast<size_t>(row)] : nullptr;
}

// Reloads everything that depends on the chosen entry. Values edited for the entry shown before
// are discarded, as m_values is rebuilt from the stored settings or the defaults.
void CWebJavaScriptDlg::OnEntryChanged()
{
    const scriptlibrary::Entry* e = Current();
    m_filling = true;
    m_params->clear();
    m_values.clear();
    m_code->setPlainText(e ? displayText(e->code) : QString());
    m_credit->setText(e ? displayText(e->copyright) : QString());
    if (e) {
        // The object's own entry shows its settings; any other its defaults.
        const bool own = e->name.CompareNoCase(m_setSnippet) == 0;
        const QHash<QByteArray, CString> settings =
            own ? SettingsByName(m_setSettings) : QHash<QByteArray, CString>();
        for (const scriptlibrary::Param& p : e->params) {
            // A name without a setting and a setting with an empty value both come back empty
            // here, so both show the entry's default.
            CString value = settings.value(NameKey(p.name));
            if (value.IsEmpty())
                value = p.value;
            // The value and its tree row are added together, in the order of e->params, so one row
            // number indexes all three.
            m_values.push_back(value);
            new QTreeWidgetItem(m_params, {displayText(p.name), displayText(value)});
        }
    }
    m_filling = false;
    // Covers both no entry and an entry without parameters; the note is shown for the second case
    // only.
    const bool none = !e || e->params.empty();
    m_note->setVisible(e && none);
    m_params->setEnabled(!none);
    m_editors->setEnabled(!none);
    m_valueLabel->setEnabled(!none);
    // Selecting the first row loads its editor through currentItemChanged. Without rows there is
    // no such signal, so the editor is reset by a direct call.
    if (!none)
        m_params->setCurrentItem(m_params->topLevelItem(0));
    else
        OnParamChanged();
}

// Loads the selected row's value from m_values into the editor for its type and brings that page
// to the front.
void CWebJavaScriptDlg::OnParamChanged()
{
    const scriptlibrary::Entry* e = Current();
    const int row = m_params->currentItem() ? m_params->indexOfTopLevelItem(m_params->currentItem()) : -1;
    // Without a valid row the blank text page is shown, and m_values is left alone.
    if (!e || row < 0 || row >= static_cast<int>(e->params.size())) {
        m_editors->setCurrentIndex(PageText);
        m_text->clear();
        return;
    }
    const scriptlibrary::Param& p = e->params[static_cast<size_t>(row)];
    const QString value = displayText(m_values[static_cast<size_t>(row)]);
    // Needed because the choice and font boxes signal changes made by code: without it,
    // m_choice->clear() would write an empty text over the value about to be shown.
    m_filling = true;
    const EditorPage page = PageFor(p.type);
    switch (page) {
    case PageText:
        m_text->setText(value);
        break;
    case PageColor: {
        // A text that yields kNoColor is shown as black, but only in the box; the value itself
        // keeps its text until the user picks a colour.
        const COLORREF c = HtmlColorToColorref(fromQString(value));
        m_color->SetColor(c == kNoColor ? RGB(0, 0, 0) : c);
        break;
    }
    case PageChoice:
        m_choice->clear();
        // Splitting an empty text would give one blank item, so an empty list is left without
        // items.
        if (!p.enumValues.IsEmpty())
            m_choice->addItems(displayText(p.enumValues).split(QLatin1Char('|')));
        // A value missing from the list gives -1, so the box shows no choice while m_values still
        // holds that value.
        m_choice->setCurrentIndex(m_choice->findText(value));
        break;
    case PageFont:
        m_font->SetFace(value);
        break;
    case PagePicture:
        m_picture->setText(value);
        break;
    }
    m_editors->setCurrentIndex(page);
    QWidget* editor = CurrentEditor();
    // The picture page is a container of two controls, so the label's shortcut must lead to the
    // line edit inside it.
    m_valueLabel->setBuddy(editor == m_pictureRow ? static_cast<QWidget*>(m_picture) : editor);
    m_filling = false;
}

QWidget* CWebJavaScriptDlg::CurrentEditor() const { return m_editors->currentWidget(); }

// The one way from an editor into m_values. It updates the value and the tree's second column
// together and does nothing while an editor is being filled or no row is selected.
void CWebJavaScriptDlg::SetCurrentValue(const CString& value)
{
    if (m_filling)
        return;
    QTreeWidgetItem* item = m_params->currentItem();
    const int row = item ? m_params->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= static_cast<int>(m_values.size()))
        return;
    m_values[static_cast<size_t>(row)] = value;
    item->setText(1, displayText(value));
}

void CWebJavaScriptDlg::OnBrowse()
{
    const QString file = ShellUi().OpenFileName(
        this, QStringLiteral("Select Picture"), QString(),
        QStringLiteral("Pictures (*.gif *.jpg *.jpeg *.png *.bmp);;All Files (*)"));
    // An empty name means that no file was chosen; the old value stays.
    if (file.isEmpty())
        return;
    m_picture->setText(file);
    // setText does not emit textEdited, so the value has to be stored here as well.
    SetCurrentValue(fromQString(file));
}

CString CWebJavaScriptDlg::GetSnippetName() const
{
    const scriptlibrary::Entry* e = Current();
    return e ? e->name : CString();
}

int CWebJavaScriptDlg::GetDivFlag() const
{
    const scriptlibrary::Entry* e = Current();
    return e && e->useDiv ? 1 : 0;
}

// Writes every parameter of the entry, also those still at their default. It relies on
// OnEntryChanged having filled m_values for the current entry, one value per parameter.
CStringArray CWebJavaScriptDlg::GetSettings() const
{
    CStringArray settings;
    const scriptlibrary::Entry* e = Current();
    if (!e)
        return settings;
    for (size_t i = 0; i < e->params.size(); ++i) {
        const scriptlibrary::Param& p = e->params[i];
        // The value comes last so that SettingsByName can read it back whole, even with '|' in it.
        settings.Add(p.name + "|" + p.type + "|" + p.token + "|" + m_values[i]);
    }
    return settings;
}
