/*
 * Edits one link: its address, target frame and, where shown, its named style. OnInitPage loads
 * the controls from the members, so AddBookmarks and the public fields have to be dealt with
 * before it runs. The type, browse, favorites and bookmark handlers each build a new address and
 * put it into the URL box through ShowAddress, whose m_loading flag keeps such changes from
 * counting as typing. Typed text stays in the box until OnApply reads it back into the members.
 */
#include "modeldlg/linkdlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/historycombobox.h"
#include "controls/linklabel.h"
#include "model/veltranodoc.h"
#include "modeldlg/favoritesdlg.h"
#include "modeldlg/filechooser.h"
#include "modeldlg/hyperlinkstylesheetdlg.h"
#include "modeldlg/objectkinds.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace {

constexpr const char* kLinkFileFilter =
    "HTML Files(*.htm,*.html)|*.htm;*.html|Veltrano Files(*.wzq)|*.wzq|All Files (*.*)|*.*||";

} // namespace

const char* const CLinkDlg::kPrefixes[7] = {"file://", "ftp://", "gopher://", "http://", "mailto:", "news:", "telnet:"};

// Tries the entries from index 1 and wraps round to index 0 last: with three entries the order is
// 1, 2, 0. Case is ignored and the first entry that starts with the text wins; empty text
// therefore matches whichever is tried first. Without a match, or in an empty combo, it returns -1
// and leaves the selection alone.
int SelectByPrefix(QComboBox* combo, const QString& text)
{
    const int count = combo->count();
    for (int i = 1; i <= count; ++i) {
        const int index = i % count;
        if (combo->itemText(index).startsWith(text, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(index);
            return index;
        }
    }
    return -1;
}

// Builds the page without a parent widget, so the caller owns it until it is placed in one. The
// style controls are switched off, and a null document just means an empty base path.
CLinkDlg* CLinkDlg::ForObject(CVeltranoDoc* doc, const CString& address, const CString& target)
{
    auto* link = new CLinkDlg;
    link->m_pDocument = doc;
    link->m_strBasePath = doc ? doc->GetPathName() : CString();
    link->m_bShowStyle = FALSE;
    link->m_strAddress = address;
    link->m_strTarget = target;
    return link;
}

CLinkDlg::CLinkDlg(QWidget* parent) : CPropertyPage(tr("Link"), parent)
{
    setObjectName(QStringLiteral("id_114"));
    m_linkType = new QComboBox(this);
    m_linkType->setObjectName(QStringLiteral("id_148"));
    m_linkType->addItems({QStringLiteral("file:"), QStringLiteral("ftp:"), QStringLiteral("gopher:"),
                          QStringLiteral("http:"), QStringLiteral("mailto:"), QStringLiteral("news:"),
                          QStringLiteral("telnet:")});
    m_address = new CHistoryComboBox(this);
    m_address->setObjectName(QStringLiteral("id_149"));
    m_address->SetDataPart(false);
    m_bookmarks = new QComboBox(this);
    m_bookmarks->setObjectName(QStringLiteral("id_265"));
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("id_150"));
    m_target->setEditable(true);
    // Keeps a typed frame name from being added to the list when Enter is pressed.
    m_target->setInsertPolicy(QComboBox::NoInsert);
    m_target->addItems({QStringLiteral("_blank"), QStringLiteral("_self"), QStringLiteral("_parent"),
                        QStringLiteral("_top")});
    auto* browse = new CLinkLabel(tr("Browse for a file"), this);
    browse->setObjectName(QStringLiteral("id_128"));
    auto* favorites = new CLinkLabel(tr("Select link from Internet Explorer Favorites"), this);
    favorites->setObjectName(QStringLiteral("id_262"));

    m_appearance = new QGroupBox(tr("Appearance"), this);
    m_appearance->setObjectName(QStringLiteral("id_356"));
    m_styleLabel = new QLabel(tr("Style:"), m_appearance);
    m_styleLabel->setObjectName(QStringLiteral("id_246"));
    m_style = new QComboBox(m_appearance);
    m_style->setObjectName(QStringLiteral("id_381"));
    m_editStyles = new QPushButton(tr("&Edit Styles..."), m_appearance);
    m_editStyles->setObjectName(QStringLiteral("id_380"));
    auto* styleRow = new QHBoxLayout(m_appearance);
    styleRow->addWidget(m_styleLabel);
    styleRow->addWidget(m_style, 1);
    styleRow->addWidget(m_editStyles);

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(m_linkType);
    addressRow->addWidget(m_address, 1);
    auto* form = new QFormLayout;
    auto* addressLabel = new QLabel(tr("&URL:"), this);
    addressLabel->setBuddy(m_address);
    form->addRow(addressLabel, addressRow);
    form->addRow(QString(), browse);
    form->addRow(QString(), favorites);
    form->addRow(tr("&Bookmark:"), m_bookmarks);
    form->addRow(tr("&Target:"), m_target);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_appearance);
    layout->addStretch(1);

    // QComboBox::activated fires for the user's choices, not for setCurrentIndex, so filling the
    // page from code does not run these handlers.
    connect(m_linkType, &QComboBox::activated, this, &CLinkDlg::OnLinkTypeChange);
    connect(m_address, &QComboBox::editTextChanged, this, [this] {
        if (!m_loading)
            SetModified();
    });
    connect(browse, &CLinkLabel::clicked, this, &CLinkDlg::OnBrowse);
    connect(favorites, &CLinkLabel::clicked, this, &CLinkDlg::OnFavorites);
    connect(m_bookmarks, &QComboBox::activated, this, &CLinkDlg::OnBookmarkChange);
    connect(m_editStyles, &QPushButton::clicked, this, &CLinkDlg::OnEditStyles);
    connect(m_style, &QComboBox::activated, this, &CLinkDlg::OnStyleChange);
}

// Collects names for the combo that OnInitPage fills, so call it before the page is shown.
// Repeated calls add to the names already there.
void CLinkDlg::AddBookmarks(const CVeltranoDoc* doc)
{
    if (!doc)
        return;
    for (const auto& obj : doc->GetObjects())
        if (IsObjectOfClass(obj.get(), "CWebBookmark"))
            m_bookmarkNames.Add(obj->GetAnchorName());
}

void CLinkDlg::ShowAddress(const CString& address)
{
    m_loading = true;
    m_address->setEditText(displayText(address));
    m_loading = false;
}

void CLinkDlg::OnInitPage()
{
    // A link type outside the list leaves the combo with nothing selected.
    m_linkType->setCurrentIndex(m_nLinkType >= 0 && m_nLinkType < m_linkType->count() ? m_nLinkType : -1);
    m_target->setEditText(displayText(m_strTarget));
    m_loading = true;
    m_address->LoadHistory("URL_History");
    m_loading = false;
    // Put in after the history is loaded, so the box ends up showing the link's own address.
    ShowAddress(m_strAddress);

    QStringList names;
    for (int i = 0; i < m_bookmarkNames.GetSize(); ++i)
        names << displayText(m_bookmarkNames[i]);
    names.sort(Qt::CaseInsensitive);
    m_bookmarks->clear();
    m_bookmarks->addItems(names);
    m_bookmarks->setCurrentIndex(-1);

    const QString address = displayText(m_strAddress);
    const int colon = address.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        const int hash = address.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            SelectByPrefix(m_bookmarks, address.mid(hash + 1));
    } else {
        SelectByPrefix(m_linkType, address.left(colon));
    }
    if (m_strAddress.IsEmpty())
        OnLinkTypeChange();

    if (m_bShowStyle) {
        FillStyles();
    } else {
        m_appearance->hide();
        m_styleLabel->hide();
        m_style->hide();
        m_editStyles->hide();
    }
}

void CLinkDlg::FillStyles()
{
    m_style->clear();
    m_style->addItem(tr("None"));
    if (m_pDocument) {
        const CHyperLinkStyleArray& styles = m_pDocument->GetSettings().m_styles;
        for (int i = 0; i < styles.GetSize(); ++i)
            m_style->addItem(displayText(styles[i].m_strName));
    }
    // The empty name is tested first because SelectByPrefix would match it with a real style. Row
    // 0, "None", also serves when the name is not found.
    if (m_strStyleName.IsEmpty() || SelectByPrefix(m_style, displayText(m_strStyleName)) < 0)
        m_style->setCurrentIndex(0);
}

CString CLinkDlg::ReplaceScheme(const CString& address, int linkType)
{
    CString rest = address;
    const int slashes = address.Find("//");
    if (slashes >= 0)
        rest = address.Mid(slashes + 2);
    else if (address.Find("mailto:") >= 0)
        rest = address.Mid(7);
    else if (address.Find("news:") >= 0)
        rest = address.Mid(5);
    else if (address.Find("telnet:") >= 0)
        rest = address.Mid(7);
    const char* prefix = linkType >= 0 && linkType < 7 ? kPrefixes[linkType] : "";
    return prefix + rest;
}

void CLinkDlg::OnLinkTypeChange()
{
    m_nLinkType = m_linkType->currentIndex();
    // Reads the box rather than m_strAddress, which does not yet have what the user typed.
    m_strAddress = ReplaceScheme(fromQString(m_address->currentText()), m_nLinkType);
    ShowAddress(m_strAddress);
    // ShowAddress silences the box's own change signal, so the change is reported here.
    SetModified();
}

CString CLinkDlg::BrowsedAddress(const CString& file, const CString& basePath)
{
    CString address;
    CString relative;
    // The link is made relative to the page's folder, with forward slashes as in a URL; if no
    // relative path can be made, the bare file name is used. A project file is linked as its HTML
    // page: a relative path of sub\a.wzq becomes sub/a.html.
    if (MakeRelativePath(relative, paths::FolderOf(basePath), file)) {
        relative.Replace('\\', '/');
        address = relative;
    } else {
        address = paths::FileName(file);
    }
    address.Replace(".wzq", ".html");
    return address;
}

QString CLinkDlg::ChooseLinkFile()
{
    return ChooseOpenFile(this, kLinkFileFilter);
}

void CLinkDlg::OnBrowse()
{
    const QString file = ChooseLinkFile();
    if (file.isEmpty())
        return;
    m_strAddress = BrowsedAddress(fromQString(file), m_strBasePath);
    ShowAddress(m_strAddress);
    SetModified();
}

int CLinkDlg::RunFavorites(CFavoritesDlg& dialog)
{
    return dialog.DoModal();
}

void CLinkDlg::OnFavorites()
{
    CFavoritesDlg dialog(this);
    if (RunFavorites(dialog) != QDialog::Accepted)
        return;
    m_strAddress = dialog.m_strResult;
    ShowAddress(m_strAddress);
    SetModified();
}

void CLinkDlg::OnBookmarkChange()
{
    if (m_bookmarks->currentIndex() < 0)
        return;
    // Replaces the whole address with a link within the same page; "top" gives "#top".
    m_strAddress = "#" + fromQString(m_bookmarks->currentText());
    ShowAddress(m_strAddress);
}

bool CLinkDlg::RunStyleSheet()
{
    return m_pDocument && RunHyperLinkStyleSheet(*m_pDocument, this);
}

void CLinkDlg::OnEditStyles()
{
    // After OK the document holds a new set of styles, so the combo is filled again from there and
    // the current name looked up anew. On Cancel nothing has changed.
    if (RunStyleSheet())
        FillStyles();
}

void CLinkDlg::OnStyleChange()
{
    const int index = m_style->currentIndex();
    if (index < 0)
        return;
    // "None" is recognised by its position, not its text, so a style that is itself called "None"
    // is still stored by name.
    m_strStyleName = index == 0 ? CString() : fromQString(m_style->currentText());
}

// Picks up what the handlers have not stored, such as typed addresses and targets. The style name
// needs no reading, since OnStyleChange stores it at once.
void CLinkDlg::OnApply()
{
    m_strAddress = fromQString(m_address->currentText());
    m_nLinkType = m_linkType->currentIndex();
    m_strTarget = fromQString(m_target->currentText());
    m_address->AddToHistory();
}
