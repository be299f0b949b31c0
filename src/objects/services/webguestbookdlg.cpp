/*
 * Builds the three property pages that edit a guestbook and runs the sheet that holds them.
 * Properties copies the object's values and gives every page a reference to that one copy, so the
 * pages share their state through it. A page builds its widgets in its constructor, fills them
 * from the copy in OnInitPage and writes them back in OnApply. Colours and font styles also reach
 * the copy while the sheet is open. Only when the sheet is accepted does the copy go to
 * ApplySheet, together with the newly typed password, which travels outside the copy.
 */
#include "objects/services/webguestbookdlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/colorcombobox.h"
#include "controls/textfontdlg.h"
#include "model/veltranodoc.h"
#include "objects/images/picturefile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/shellui.h"

namespace {

// Turns a control number into a Qt object name, so 108 becomes "id_108".
QString Id(int id) { return QStringLiteral("id_%1").arg(id); }

// Hands back the same pointer with its own type, so a control can be created, named and stored in
// one expression. Numbers are unique only within a page: 5020 is the picture field on the second
// page and a check box on the third, so a search by name must start from the page.
template <class W>
W* Named(W* widget, int id)
{
    widget->setObjectName(Id(id));
    return widget;
}

// The parent is also the context object of the connection: when it is destroyed, the connection
// goes too, and the callback can no longer run with a captured page that is gone.
QPushButton* FontButton(QWidget* parent, const QString& text, int id, const std::function<void()>& run)
{
    auto* button = Named(new QPushButton(text, parent), id);
    QObject::connect(button, &QPushButton::clicked, parent, run);
    return button;
}

CColorComboBox* ColorBox(QWidget* parent, int id) { return Named(new CColorComboBox(parent), id); }

} // namespace

// ------------------------------------------------------------------ General

CWebGuestbookPage1::CWebGuestbookPage1(GuestbookValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values)
{
    setObjectName(QStringLiteral("dlg_31080"));
    // The order of these rows ties the widgets to the values: row i becomes m_edits[i], and
    // OnInitPage and OnApply list their fields in the same order. Row 4, for example, is control
    // 5016 and belongs to websiteLabel. A row added or moved here must be added or moved in both
    // other lists, and the size 8 is repeated in each of them and in the header.
    const struct
    {
        int id;
        const char* label;
    } rows[8] = {{108, "&Title:"},          {142, "&Name field:"},    {5011, "&Subject field:"},
                 {5015, "&E-mail field:"},  {5016, "&Website field:"}, {150, "&Message field:"},
                 {5018, "S&ubmit b&utton text:"}, {5021, "&Reset button text:"}};
    auto* group = new QGroupBox(QStringLiteral("Strings"), this);
    auto* form = new QFormLayout(group);
    for (int i = 0; i < 8; ++i) {
        m_edits[i] = Named(new QLineEdit(group), rows[i].id);
        form->addRow(QString::fromLatin1(rows[i].label), m_edits[i]);
    }
    auto* notes = new QLabel(QStringLiteral("Important notes:\nThis extension requires PHP installed on the "
                                            "webserver!\nThis extension will not work in preview mode."),
                             this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(notes);
    layout->addStretch();
}

void CWebGuestbookPage1::OnInitPage()
{
    // Same order as the rows in the constructor; a swapped pair would show one text under the
    // other's label.
    const CString* texts[8] = {&m_values.title,        &m_values.nameLabel,    &m_values.subjectLabel,
                               &m_values.emailLabel,   &m_values.websiteLabel, &m_values.messageLabel,
                               &m_values.submitText,   &m_values.resetText};
    for (int i = 0; i < 8; ++i)
        m_edits[i]->setText(displayText(*texts[i]));
}

void CWebGuestbookPage1::OnApply()
{
    // Must match the list in OnInitPage entry for entry, or OK would store texts in each other's
    // fields even when nothing was edited.
    CString* texts[8] = {&m_values.title,      &m_values.nameLabel,    &m_values.subjectLabel,
                         &m_values.emailLabel, &m_values.websiteLabel, &m_values.messageLabel,
                         &m_values.submitText, &m_values.resetText};
    for (int i = 0; i < 8; ++i)
        *texts[i] = fromQString(m_edits[i]->text());
}

// ------------------------------------------------------------------ Style

CWebGuestbookPage2::CWebGuestbookPage2(GuestbookValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("Style"), parent), m_values(values)
{
    setObjectName(QStringLiteral("dlg_31082"));
    auto* style = new QGroupBox(QStringLiteral("Style"), this);
    auto* form = new QFormLayout(style);
    m_pageBack = ColorBox(style, 149);
    form->addRow(QStringLiteral("B&ackground color:"), m_pageBack);
    m_border = Named(new QCheckBox(QStringLiteral("Show frame border"), style), 386);
    form->addRow(m_border);
    m_picture = Named(new QLineEdit(style), 5020);
    auto* browse = Named(new QPushButton(QStringLiteral(".."), style), 128);
    connect(browse, &QPushButton::clicked, this, &CWebGuestbookPage2::OnBrowse);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_picture);
    pictureRow->addWidget(browse);
    // The label is made by hand because this row's field is a layout, for which QFormLayout sets
    // no buddy. Without setBuddy the "&i" shortcut would have no field to move to.
    auto* pictureLabel = new QLabel(QStringLiteral("Background &image:"), style);
    pictureLabel->setBuddy(m_picture);
    form->addRow(pictureLabel, pictureRow);
    m_link = ColorBox(style, 328);
    form->addRow(QStringLiteral("Lin&k color:"), m_link);
    m_hover = ColorBox(style, 329);
    form->addRow(QStringLiteral("Ho&ver link color:"), m_hover);
    auto* fonts = new QHBoxLayout;
    // The font buttons pass a style inside the shared copy by reference, so EditStyle changes it
    // directly and OnApply has nothing to do for fonts.
    fonts->addWidget(FontButton(style, QStringLiteral("Tit&le..."), 5007, [this] { EditStyle(m_values.titleStyle); }));
    fonts->addWidget(
        FontButton(style, QStringLiteral("M&essages..."), 5022, [this] { EditStyle(m_values.messageStyle); }));
    fonts->addWidget(
        FontButton(style, QStringLiteral("&Headers..."), 5012, [this] { EditStyle(m_values.headerStyle); }));
    form->addRow(QStringLiteral("Font styles:"), fonts);

    auto* input = new QGroupBox(QStringLiteral("Input Form Style"), this);
    auto* inputForm = new QFormLayout(input);
    m_formBack = ColorBox(input, 326);
    inputForm->addRow(QStringLiteral("Background color:"), m_formBack);
    m_borderColor = ColorBox(input, 327);
    inputForm->addRow(QStringLiteral("Bor&der color:"), m_borderColor);
    inputForm->addRow(QStringLiteral("Font styles:"), FontButton(input, QStringLiteral("&Controls..."), 5013,
                                                                 [this] { EditStyle(m_values.formStyle); }));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(style);
    layout->addWidget(input);
    layout->addStretch();

    // Each colour is stored as soon as it is chosen.
    const std::pair<CColorComboBox*, COLORREF GuestbookValues::*> colors[] = {
        {m_pageBack, &GuestbookValues::pageBackColor}, {m_link, &GuestbookValues::linkColor},
        {m_hover, &GuestbookValues::hoverLinkColor},   {m_formBack, &GuestbookValues::formBackColor},
        {m_borderColor, &GuestbookValues::borderColor}};
    for (const auto& [box, field] : colors) {
        // The lambda outlives this loop and the colors array, so it captures plain copies of the
        // box pointer and the member pointer. The activated signal reports a choice made by the
        // user, not an index set by code.
        auto* combo = box;
        auto member = field;
        connect(combo, &QComboBox::activated, this, [this, combo, member] { m_values.*member = combo->GetColor(); });
    }
}

void CWebGuestbookPage2::OnInitPage()
{
    m_pageBack->SetColor(m_values.pageBackColor);
    m_border->setChecked(m_values.frameBorder != 0);
    m_picture->setText(displayText(m_values.backgroundPicture));
    m_link->SetColor(m_values.linkColor);
    m_hover->SetColor(m_values.hoverLinkColor);
    m_formBack->SetColor(m_values.formBackColor);
    m_borderColor->SetColor(m_values.borderColor);
}

// The check box and the picture path reach the values only here; the five colours are simply read
// from their boxes once more.
void CWebGuestbookPage2::OnApply()
{
    m_values.pageBackColor = m_pageBack->GetColor();
    m_values.frameBorder = m_border->isChecked() ? 1 : 0;
    m_values.backgroundPicture = fromQString(m_picture->text());
    m_values.linkColor = m_link->GetColor();
    m_values.hoverLinkColor = m_hover->GetColor();
    m_values.formBackColor = m_formBack->GetColor();
    m_values.borderColor = m_borderColor->GetColor();
}

// The style's integer flags become bools for the dialog and come back as exactly 0 or 1. Leaving
// the dialog any other way than OK returns before the first write, so the style stays as it was.
void CWebGuestbookPage2::EditStyle(CFontStyle& style)
{
    CTextFontDlg dialog(this);
    CTextFontDlg::Values v;
    v.face = style.m_strFace;
    v.bold = style.m_bBold != 0;
    v.italic = style.m_bItalic != 0;
    v.size = style.m_nSize;
    v.color = style.m_crText;
    v.highlight = style.m_crBackground;
    v.underline = style.m_bUnderline != 0;
    dialog.SetValues(v);
    if (ShellUi().Exec(&dialog) != QDialog::Accepted)
        return;
    const CTextFontDlg::Values& chosen = dialog.GetValues();
    style.m_strFace = chosen.face;
    style.m_bBold = chosen.bold ? 1 : 0;
    style.m_bItalic = chosen.italic ? 1 : 0;
    style.m_nSize = chosen.size;
    style.m_crText = chosen.color;
    style.m_crBackground = chosen.highlight;   // "Automatic" is -1: no background
    style.m_bUnderline = chosen.underline ? 1 : 0;
}

// Only fills the text field; the path reaches the values in OnApply, like a typed one.
void CWebGuestbookPage2::OnBrowse()
{
    // The filter is written as pairs of description and pattern separated by bars, and converted
    // to Qt's form before the call.
    const QString path = ShellUi().OpenFileName(
        this, QString(), m_picture->text(),
        ToQtNameFilters("Web Images (*.gif,*.jpg,*.jpeg,*.png,*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp|All Files "
                        "(*.*)|*.*||"));
    // An empty path means no file was chosen, and the current text is kept.
    if (!path.isEmpty())
        m_picture->setText(displayText(paths::FromDiskPath(path)));
}

// ------------------------------------------------------------------ Advanced

CWebGuestbookPage3::CWebGuestbookPage3(GuestbookValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("Advanced"), parent), m_values(values)
{
    setObjectName(QStringLiteral("dlg_31083"));
    auto* admin = new QGroupBox(QStringLiteral("Administrator"), this);
    auto* adminForm = new QFormLayout(admin);
    m_adminLink = Named(new QCheckBox(QStringLiteral("Show Admin link"), admin), 5020);
    adminForm->addRow(m_adminLink);
    m_password = Named(new QLineEdit(admin), 1012);
    m_password->setEchoMode(QLineEdit::Password);
    adminForm->addRow(QStringLiteral("Admin password:"), m_password);

    auto* misc = new QGroupBox(QStringLiteral("Misc"), this);
    auto* miscForm = new QFormLayout(misc);
    m_urls = Named(new QCheckBox(QStringLiteral("Allow URLs"), misc), 5022);
    miscForm->addRow(m_urls);
    m_bbcode = Named(new QCheckBox(QStringLiteral("Allow BBcode"), misc), 5025);
    miscForm->addRow(m_bbcode);
    m_dateFormat = Named(new QLineEdit(misc), 5026);
    miscForm->addRow(QStringLiteral("Date Format (PHP syntax):"), m_dateFormat);
    m_dataFile = Named(new QLineEdit(misc), 5024);
    miscForm->addRow(QStringLiteral("Text filename:"), m_dataFile);
    m_scriptName = Named(new QLineEdit(misc), 5027);
    miscForm->addRow(QStringLiteral("PHP script name:"), m_scriptName);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(admin);
    layout->addWidget(misc);
    layout->addStretch();
}

void CWebGuestbookPage3::OnInitPage()
{
    m_adminLink->setChecked(m_values.showAdminLink != 0);
    // The field starts empty, so the stored password is never shown. OnApply puts what is typed
    // into m_newPassword rather than into the values, which lets the caller tell an untouched
    // field from a new password.
    m_password->clear();
    m_urls->setChecked(m_values.allowUrls != 0);
    m_bbcode->setChecked(m_values.allowBbcode != 0);
    m_dateFormat->setText(displayText(m_values.dateFormat));
    m_dataFile->setText(displayText(m_values.dataFile));
    m_scriptName->setText(displayText(m_values.scriptName));
}

// Tests the text in the fields, not m_values, because the values still hold the earlier names
// until OnApply runs. The script name is tested first, since the second test compares the data
// file against it.
bool CWebGuestbookPage3::OnKillActive()
{
    // Returns false so that a failed test can report and refuse in one return statement. The
    // offending text is left selected, ready to be typed over.
    const auto refuse = [this](QLineEdit* field, const QString& text) {
        ShellUi().Message(this, QMessageBox::Warning, QStringLiteral("PHP Guestbook"), text, QMessageBox::Ok);
        field->setFocus();
        field->selectAll();
        return false;
    };
    const CString script = fromQString(m_scriptName->text());
    if (!CWebGuestbook::IsPhpScriptName(script))
        return refuse(m_scriptName, QStringLiteral("The PHP script name must be a file name ending in \".php\"."));
    // The comparison uses the name PhpDataFile makes of the typed text, against the script's name
    // without its folder. The result serves this test only: OnApply stores the text as typed.
    const CString dataFile = CWebGuestbook::PhpDataFile(fromQString(m_dataFile->text()));
    if (CWebGuestbook::DataFileNamesFile(dataFile, paths::BareFileName(script)))
        return refuse(m_dataFile, QStringLiteral("The text filename names the PHP script itself: the first entry "
                                                 "would be written over the guestbook. Please choose another name."));
    return true;
}

void CWebGuestbookPage3::OnApply()
{
    m_values.showAdminLink = m_adminLink->isChecked() ? 1 : 0;
    m_newPassword = fromQString(m_password->text());
    m_values.allowUrls = m_urls->isChecked() ? 1 : 0;
    m_values.allowBbcode = m_bbcode->isChecked() ? 1 : 0;
    m_values.dateFormat = fromQString(m_dateFormat->text());
    m_values.dataFile = fromQString(m_dataFile->text());
    m_values.scriptName = fromQString(m_scriptName->text());
}

// ------------------------------------------------------------------ the sheet

void CWebGuestbook::Properties()
{
    // Declared before the sheet, so it is destroyed after it and the references held by the pages
    // stay valid for the sheet's whole life.
    GuestbookValues values = m_values;
    CPropertySheet sheet(QStringLiteral("PHP Guestbook Properties"));
    // Kept in a variable because its m_newPassword is read after the sheet closes. It is created
    // first but added last, which makes it the third page.
    auto* page3 = new CWebGuestbookPage3(values);
    sheet.AddPage(new CWebGuestbookPage1(values));
    sheet.AddPage(new CWebGuestbookPage2(values));
    sheet.AddPage(page3);
    sheet.InitPages();
    // Any other result drops the copy, and with it the colours and font styles already written to
    // it, so m_values stays untouched.
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        ApplySheet(values, page3->m_newPassword);
}
