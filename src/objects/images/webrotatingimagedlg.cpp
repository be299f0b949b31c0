/*
 * Lets the user edit a rotator's pictures on a working copy: Properties takes the object's values,
 * the page turns them into list rows and back, and ApplyValues gets the result only after OK. In
 * between, the rows are the working state, so adding, editing, removing and moving touch the list
 * and not the rotator. A row holds picture, address and target as text and, if it came from the
 * object, its original link entry. The item dialog works alike, with public strings set before
 * DoModal and read after an accepted close.
 */
#include "objects/images/webrotatingimagedlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/numberedit.h"
#include "controls/historycombobox.h"
#include "controls/linklabel.h"
#include "model/veltranodoc.h"
#include "modeldlg/favoritesdlg.h"
#include "modeldlg/filechooser.h"
#include "objects/images/hotspotdlg.h"
#include "objects/images/picturefile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/shellui.h"

namespace {

constexpr const char* kLinkFileFilter =
    "HTML Files(*.htm,*.html)|*.htm;*.html|Veltrano Files(*.wzq)|*.wzq|All Files (*.*)|*.*||";

} // namespace

// ---------------------------------------------------------------- item dialog

CAddImageDlg::CAddImageDlg(bool edit, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(edit ? QStringLiteral("Edit Image") : QStringLiteral("Add Image"));
    m_image = new QLineEdit(this);
    m_image->setObjectName(QStringLiteral("id_285"));
    auto* browse = new QPushButton(tr("&Browse..."), this);
    browse->setObjectName(QStringLiteral("id_130"));
    m_url = new CHistoryComboBox(this);
    m_url->setObjectName(QStringLiteral("id_149"));
    auto* favorites = new CLinkLabel(tr("Select link from Internet Explorer Favorites"), this);
    favorites->setObjectName(QStringLiteral("id_262"));
    auto* browseLink = new CLinkLabel(tr("Browse for a file"), this);
    browseLink->setObjectName(QStringLiteral("id_128"));
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("id_150"));
    m_target->setEditable(true);
    m_target->addItems({QStringLiteral("_blank"), QStringLiteral("_self"), QStringLiteral("_parent"),
                        QStringLiteral("_top")});
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(m_image, 1);
    imageRow->addWidget(browse);
    auto* form = new QFormLayout;
    // A label beside a layout gets no buddy of its own: the path field is it.
    auto* imageLabel = new QLabel(tr("&Image:"), this);
    imageLabel->setBuddy(m_image);
    form->addRow(imageLabel, imageRow);
    form->addRow(tr("&URL:"), m_url);
    form->addRow(QString(), favorites);
    form->addRow(QString(), browseLink);
    form->addRow(tr("&Target:"), m_target);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(browse, &QPushButton::clicked, this, &CAddImageDlg::OnBrowseImage);
    connect(browseLink, &CLinkLabel::clicked, this, &CAddImageDlg::OnBrowseLink);
    connect(favorites, &CLinkLabel::clicked, this, &CAddImageDlg::OnFavorites);
}

// The fields are filled here and not in the constructor, so a caller can set the strings between
// building the dialog and showing it. The history is loaded first, and the given address then
// replaces whatever the field shows.
int CAddImageDlg::DoModal()
{
    m_url->LoadHistory("URL_History");
    m_image->setText(displayText(m_strImage));
    m_url->setEditText(displayText(m_strUrl));
    m_target->setEditText(displayText(m_strTarget));
    return ShellUi().Exec(this);
}

// Only OK comes through here, so after Cancel the strings still hold what the caller put in. They
// are copied before the base call, which ends the dialog.
void CAddImageDlg::accept()
{
    m_strImage = fromQString(m_image->text());
    m_strUrl = fromQString(m_url->currentText());
    m_strTarget = fromQString(m_target->currentText());
    QDialog::accept();
}

QString CAddImageDlg::ChoosePicture() { return ChooseOpenFile(this, kWebImagesFilter); }
QString CAddImageDlg::ChooseLinkFile() { return ChooseOpenFile(this, kLinkFileFilter); }
int CAddImageDlg::RunFavorites(CFavoritesDlg& dialog) { return dialog.DoModal(); }

void CAddImageDlg::OnBrowseImage()
{
    const QString file = ChoosePicture();
    if (file.isEmpty())
        return;
    const CString path = paths::FromDiskPath(file);
    if (AcceptPictureFile(this, path))
        m_image->setText(displayText(path));
}

// The picked file is turned into a link with m_strDocPath as the base, so the caller must set that
// before the dialog runs.
void CAddImageDlg::OnBrowseLink()
{
    const QString file = ChooseLinkFile();
    if (!file.isEmpty())
        m_url->setEditText(displayText(CHotSpotDlg::BrowsedLink(paths::FromDiskPath(file), m_strDocPath)));
}

void CAddImageDlg::OnFavorites()
{
    CFavoritesDlg dialog(this);
    if (RunFavorites(dialog) == QDialog::Accepted)
        m_url->setEditText(displayText(dialog.m_strResult));
}

// ----------------------------------------------------------------------- page

CWebRotatingImageDlg::CWebRotatingImageDlg(QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_list(new QTreeWidget(this)), m_fit(m_list)
{
    m_list->setObjectName(QStringLiteral("id_287"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({QStringLiteral("Image"), QStringLiteral("URL"), QStringLiteral("Target")});
    // The hidden column is still live data: OnEdit and OnApply read the target back from its text.
    m_list->setColumnHidden(2, true);
    // The arrows keep to 1..100 seconds; a stored or typed value outside
    // stays as it is, so an untouched OK changes nothing.
    auto* pause = new CNumberEdit(this);
    pause->setObjectName(QStringLiteral("id_1586"));
    pause->SetArrowRange(1, 100);
    m_pause = pause;
    auto* buttons = new QVBoxLayout;
    // Makes a button, names it from the number (1239 gives "id_1239") and adds it to the column,
    // so the order of the calls below is the order on screen.
    auto button = [&](const char* text, int id, auto slot) {
        auto* b = new QPushButton(tr(text), this);
        b->setObjectName(QStringLiteral("id_%1").arg(id));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button("&Add...", 1239, [this] { OnAdd(); });
    button("&Edit...", 124, [this] { OnEdit(); });
    button("&Remove", 1347, [this] { OnRemove(); });
    button("Move &Up", 1240, [this] { OnMove(-1); });
    button("Move &Down", 1241, [this] { OnMove(1); });
    buttons->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    row->addLayout(buttons);
    auto* form = new QFormLayout;
    form->addRow(tr("Pause time (seconds):"), m_pause);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(form);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });
}

// Changes only the texts. The link entry kept under Qt::UserRole survives an edit, and OnApply
// decides by comparison whether it still fits.
void CWebRotatingImageDlg::SetRow(QTreeWidgetItem* item, const CString& image, const CString& url,
                                  const CString& target)
{
    item->setText(0, displayText(image));
    item->setText(1, displayText(url));
    item->setText(2, displayText(target));
}

namespace {

// A links entry as its row shows it: the address before the first '|', the
// target after it.
void SplitLink(const CString& link, CString& url, CString& target)
{
    // "a.htm|_top" has its bar at 5 and gives "a.htm" and "_top". "a|b|c" gives "a" and "b|c", as
    // later bars belong to the target. Without a bar the whole entry is the address and the target
    // is empty.
    const int bar = link.Find('|');
    url = bar < 0 ? link : link.Left(bar);
    target = bar < 0 ? CString() : link.Mid(bar + 1);
}

} // namespace

void CWebRotatingImageDlg::OnInitPage()
{
    m_pause->setValue(m_values.pause);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_values.pictures.GetSize());
    for (int i = 0; i < m_values.pictures.GetSize(); ++i) {
        // The links list may be shorter than the pictures; a missing entry reads as "|", which
        // splits into an empty address and an empty target.
        const CString link = i < m_values.links.GetSize() ? m_values.links[i] : CString("|");
        CString url, target;
        SplitLink(link, url, target);
        auto* item = new QTreeWidgetItem;
        SetRow(item, m_values.pictures[i], url, target);
        // The links entry as stored, handed back while its row shows it unchanged.
        item->setData(1, Qt::UserRole, toQString(link));
        rows << item;
    }
    m_fit.Fill(rows);
}

// Rebuilds both lists from the rows in their present order, adding one picture and one link per
// row so that the two stay parallel.
void CWebRotatingImageDlg::OnApply()
{
    m_values.pause = m_pause->value();
    m_values.pictures.RemoveAll();
    m_values.links.RemoveAll();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        const CString url = fromQString(item->text(1)), target = fromQString(item->text(2));
        m_values.pictures.Add(fromQString(item->text(0)));
        // A row made by OnAdd has no stored entry, so its link is built new below.
        const QVariant stored = item->data(1, Qt::UserRole);
        if (stored.isValid()) {
            const CString link = fromQString(stored.toString());
            CString storedUrl, storedTarget;
            SplitLink(link, storedUrl, storedTarget);
            // An entry such as "a.htm", stored without a bar, splits into the same texts its row
            // shows and goes back as "a.htm". Rebuilding it could change its spelling and make an
            // untouched OK look like an edit.
            if (storedUrl == url && storedTarget == target) {
                m_values.links.Add(link);
                continue;
            }
        }
        m_values.links.Add(CWebRotatingImage::LinkEntry(url, target));
    }
}

int CWebRotatingImageDlg::RunItemDialog(CAddImageDlg& dialog) { return dialog.DoModal(); }

// The topmost selected row, whatever order Qt lists the selection in: with rows 4 and 2 selected
// it is row 2. Null when nothing is selected, which the callers check.
QTreeWidgetItem* CWebRotatingImageDlg::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    QTreeWidgetItem* first = nullptr;
    for (QTreeWidgetItem* item : selected)
        if (!first || m_list->indexOfTopLevelItem(item) < m_list->indexOfTopLevelItem(first))
            first = item;
    return first;
}

void CWebRotatingImageDlg::OnAdd()
{
    CAddImageDlg dialog(false, this);
    dialog.m_strDocPath = m_strDocPath;
    if (RunItemDialog(dialog) != QDialog::Accepted)
        return;
    auto* item = new QTreeWidgetItem;
    SetRow(item, dialog.m_strImage, dialog.m_strUrl, dialog.m_strTarget);
    m_fit.Append(item);
    SetModified();
}

void CWebRotatingImageDlg::OnEdit()
{
    QTreeWidgetItem* item = SelectedRow();
    if (!item)
        return;
    CAddImageDlg dialog(true, this);
    dialog.m_strDocPath = m_strDocPath;
    dialog.m_strImage = fromQString(item->text(0));
    dialog.m_strUrl = fromQString(item->text(1));
    dialog.m_strTarget = fromQString(item->text(2));
    if (RunItemDialog(dialog) != QDialog::Accepted)
        return;
    // m_fit forgets the row while it still has the old texts and counts it again with the new
    // ones; keep this order around SetRow.
    m_fit.Forget(item);
    SetRow(item, dialog.m_strImage, dialog.m_strUrl, dialog.m_strTarget);
    m_fit.Count(item);
    m_fit.Fit();
    SetModified();
}

void CWebRotatingImageDlg::OnRemove()
{
    if (QTreeWidgetItem* item = SelectedRow()) {
        // Forget needs a live item, so it precedes the delete, which also takes the row out of the
        // tree.
        m_fit.Forget(item);
        delete item;
        SetModified();
    }
}

void CWebRotatingImageDlg::OnMove(int step)
{
    QTreeWidgetItem* item = SelectedRow();
    if (!item)
        return;
    const int row = m_list->indexOfTopLevelItem(item);
    const int other = row + step;
    if (other < 0 || other >= m_list->topLevelItemCount())
        return;
    // Taking the row out hands it over without deleting it. The target index needs no correction:
    // moving row 2 down gives 3, the old row 3 slides to 2, and inserting at 3 lands just after
    // it.
    m_list->takeTopLevelItem(row);
    m_list->insertTopLevelItem(other, item);
    // Leaves the moved row as the only selected one, so repeated clicks carry the same row on.
    m_list->clearSelection();
    m_list->setCurrentItem(item);
    item->setSelected(true);
    SetModified();
}

// ---------------------------------------------------------------------- sheet

void CWebRotatingImage::Properties()
{
    CPropertySheet sheet(QStringLiteral("Ad Banner Rotator Properties"));
    auto* page = new CWebRotatingImageDlg;
    // The values and the path are set before InitPages so that the page has them when its rows are
    // built; a rotator without a document gives an empty path.
    page->m_values = GetValues();
    page->m_strDocPath = m_pDocument ? m_pDocument->GetPathName() : CString();
    sheet.AddPage(page);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    ApplyValues(page->m_values);
}
