/*
 * Runs the dialogs that edit one link entry of a menu or button bar, each class adding fields to
 * the one it derives from. The caller sets the public members, calls DoModal and reads them back
 * after OK. Between members and controls the values move through ShowFields and ReadFields, which
 * cover text, address and target together; the link type and the alternate text are moved by the
 * derived classes themselves. InitDialog and accept are virtual, and the overrides pass on to
 * their base.
 */
#include "objects/navigation/linkitemdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/historycombobox.h"
#include "controls/linklabel.h"
#include "modeldlg/favoritesdlg.h"
#include "modeldlg/filechooser.h"
#include "modeldlg/linkdlg.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/shellui.h"

namespace {

constexpr const char* kHtmlFileFilter =
    "HTML Files(*.htm,*.html)|*.htm;*.html|Veltrano Files(*.wzq)|*.wzq|All Files (*.*)|*.*||";

} // namespace

CAddGoMenuItemDlg::CAddGoMenuItemDlg(QWidget* parent)
    : CAddGoMenuItemDlg("Add Go Menu Item", "Edit Go Menu Item", "id_1580", "&Text:", "Target:", parent)
{
    setObjectName("id_255");
}

CAddGoMenuItemDlg::CAddGoMenuItemDlg(const char* title, const char* editTitle, const char* textId,
                                     const char* textLabel, const char* targetLabel, QWidget* parent)
    : QDialog(parent), m_text(new QLineEdit(this)), m_url(new CHistoryComboBox(this)), m_target(new QComboBox(this)),
      m_editTitle(editTitle)
{
    // editTitle is kept as a bare pointer until InitDialog, so it must outlive the dialog, as a
    // string literal does.
    setWindowTitle(QString::fromLatin1(title));
    Build(textId, textLabel, targetLabel);
}

void CAddGoMenuItemDlg::Build(const char* textId, const char* textLabel, const char* targetLabel)
{
    m_text->setObjectName(textId);
    m_url->setObjectName("id_149");
    m_url->setEditable(true);
    m_target->setObjectName("id_150");
    m_target->setEditable(true);
    m_target->addItems({"_blank", "_self", "_parent", "_top"});
    // Filling the combo selects _blank; the reset leaves no listed target chosen.
    m_target->setCurrentIndex(-1);
    auto* favorites = new CLinkLabel(tr("Select link from Internet Explorer Favorites"), this);
    favorites->setObjectName("id_262");
    auto* browse = new CLinkLabel(tr("Browse for a file"), this);
    browse->setObjectName("id_128");
    connect(favorites, &CLinkLabel::clicked, this, &CAddGoMenuItemDlg::OnFavorites);
    connect(browse, &CLinkLabel::clicked, this, &CAddGoMenuItemDlg::OnBrowse);

    auto* form = m_form = new QFormLayout;
    form->addRow(QString::fromLatin1(textLabel), m_text);
    form->addRow(tr("&URL:"), m_url);
    form->addRow(QString::fromLatin1(targetLabel), m_target);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so OK runs the most derived override, not just QDialog's.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(favorites);
    layout->addWidget(browse);
    layout->addWidget(buttons);
}

void CAddGoMenuItemDlg::ShowFields()
{
    m_text->setText(displayText(m_strText));
    m_url->setEditText(displayText(m_strURL));
    m_target->setEditText(displayText(m_strTarget));
}

void CAddGoMenuItemDlg::ReadFields()
{
    m_strText = fromQString(m_text->text());
    m_strURL = fromQString(m_url->currentText());
    m_strTarget = fromQString(m_target->currentText());
}

void CAddGoMenuItemDlg::InitDialog()
{
    if (!m_bAdd)
        setWindowTitle(QString::fromLatin1(m_editTitle));
    // A dialog opened again keeps its filled list instead of getting the history twice.
    if (m_url->count() == 0)
        m_url->LoadHistory("URL_History");
    ShowFields();
}

int CAddGoMenuItemDlg::DoModal()
{
    InitDialog();
    return ShellUi().Exec(this);
}

// With the page at C:\site\page.wzq, a browsed C:\site\docs\info.wzq becomes docs\info.wzq, then
// docs/info.wzq and at last docs/info.html. With no base path, or when no relative path can be
// made, the full path keeps its backslashes.
CString CAddGoMenuItemDlg::BrowsedAddress(const CString& file, const CString& basePath)
{
    CString address = file;
    CString relative;
    if (!basePath.IsEmpty() && MakeRelativePath(relative, paths::FolderOf(basePath), file)) {
        relative.Replace('\\', '/');
        address = relative;
    }
    address.Replace(".wzq", ".html");
    return address;
}

void CAddGoMenuItemDlg::OnBrowse()
{
    const QString file = ChooseOpenFile(this, kHtmlFileFilter);
    if (file.isEmpty())
        return;
    // ShowFields rewrites the three fields from the members, so what the user has typed must be
    // read in first or it would be lost.
    ReadFields();
    m_strURL = BrowsedAddress(fromQString(file), m_strBasePath);
    ShowFields();
}

void CAddGoMenuItemDlg::OnFavorites()
{
    CFavoritesDlg dialog(this);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    ReadFields();
    m_strURL = dialog.m_strResult;
    ShowFields();
}

void CAddGoMenuItemDlg::accept()
{
    m_url->AddToHistory(fromQString(m_url->currentText()));
    ReadFields();
    QDialog::accept();
}

// ------------------------------------------------------------ menu items

CAddMenuItemDlg::CAddMenuItemDlg(QWidget* parent) : CAddMenuItemDlg("Add Menu Item", "Edit Menu Item", "&Text:", parent)
{
    setObjectName("id_239");
}

CAddMenuItemDlg::CAddMenuItemDlg(const char* title, const char* editTitle, const char* textLabel, QWidget* parent)
    : CAddGoMenuItemDlg(title, editTitle, "id_142", textLabel, "&Target:", parent)
{
    m_linkType = new QComboBox(this);
    m_linkType->setObjectName("id_148");
    // The position in this list is m_nLinkType and goes to ReplaceScheme as it is, so the order
    // must not change on its own; the default 3 is "http:".
    m_linkType->addItems({"file:", "ftp:", "gopher:", "http:", "mailto:", "news:", "telnet:"});
    m_form->insertRow(1, tr("&Link Type:"), m_linkType);
    connect(m_linkType, &QComboBox::activated, this, &CAddMenuItemDlg::OnLinkTypeChange);
}

void CAddMenuItemDlg::InitDialog()
{
    CAddGoMenuItemDlg::InitDialog();
    m_linkType->setCurrentIndex(m_nLinkType);
    // An address with a known scheme overrides the preset type: one starting with "ftp:" has its
    // colon at 3, and the prefix "ftp" finds entry 1. Without a colon or a match m_nLinkType
    // stays.
    const int colon = m_strURL.Find(':');
    if (colon >= 0) {
        const int found = SelectByPrefix(m_linkType, displayText(m_strURL.Left(colon)));
        if (found >= 0)
            m_nLinkType = found;
    }
    // An empty address is treated as if the user had just picked the type, which hands it to
    // ReplaceScheme.
    if (m_strURL.IsEmpty())
        OnLinkTypeChange();
}

void CAddMenuItemDlg::OnLinkTypeChange()
{
    ReadFields();
    m_nLinkType = m_linkType->currentIndex();
    m_strURL = CLinkDlg::ReplaceScheme(m_strURL, m_nLinkType);
    ShowFields();
}

void CAddMenuItemDlg::accept()
{
    m_nLinkType = m_linkType->currentIndex();
    CAddGoMenuItemDlg::accept();
}

// --------------------------------------------------------------- buttons

CAddButtonDlg::CAddButtonDlg(QWidget* parent)
    : CAddMenuItemDlg("Add Button", "Edit Button", "&Name:", parent), m_alt(new QLineEdit(this))
{
    setObjectName("id_217");
    m_alt->setObjectName("id_166");
    m_form->addRow(tr("&Alternate text:"), m_alt);
}

void CAddButtonDlg::InitDialog()
{
    m_alt->setText(displayText(m_strAltText));
    CAddMenuItemDlg::InitDialog();
}

void CAddButtonDlg::accept()
{
    // Must be read before the base accept, which closes the dialog; ReadFields does not cover this
    // field.
    m_strAltText = fromQString(m_alt->text());
    CAddMenuItemDlg::accept();
}
