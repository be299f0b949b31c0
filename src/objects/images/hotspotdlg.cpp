/*
 * Lets the user enter a hot spot's link, target, alternate text and shape in a modal dialog. The
 * base class owns the link controls and the number boxes, and one derived class per shape adds its
 * rows and maps its members to CHotSpot. Data goes from SetFrom into members, from ShowValues into
 * controls, and after OK from ReadValues back into members, where StoreInto picks it up. Handlers
 * that change the link while the dialog is open first call ReadValues and end with ShowValues, so
 * that typed text is not lost. The polygon dialog keeps its points in a list while it runs and
 * uses a small point dialog for single entries.
 */
#include "objects/images/hotspotdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/numberedit.h"
#include "controls/historycombobox.h"
#include "controls/linklabel.h"
#include "modeldlg/favoritesdlg.h"
#include "modeldlg/filechooser.h"
#include "platform/paths.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

constexpr const char* kLinkFileFilter =
    "HTML Files(*.htm,*.html)|*.htm;*.html|Veltrano Files(*.wzq)|*.wzq|All Files (*.*)|*.*||";
// The position in this table is the combo box index and m_nLinkType, and it also indexes
// kPrefixes, so both tables must keep the same order and length.
constexpr const char* kLinkTypes[7] = {"file:", "ftp:", "gopher:", "http:", "mailto:", "news:", "telnet:"};

QSpinBox* NumberBox(QWidget* parent, int id)
{
    // The arrows keep to 0..9999; any stored or typed coordinate is kept.
    auto* box = new CNumberEdit(parent);
    box->SetArrowRange(0, 9999);
    // The control id becomes the object name, such as "id_472" for 472.
    box->setObjectName(QStringLiteral("id_%1").arg(id));
    return box;
}

QDialogButtonBox* OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // QDialog::accept is virtual, so connecting the base function still runs the accept overrides
    // below, which read the controls before the dialog closes.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

const char* const CHotSpotDlg::kPrefixes[7] = {"file://", "ftp://", "gopher://", "http://",
                                               "mailto:", "news:",  "telnet:"};

CHotSpotDlg::CHotSpotDlg(const char* addTitle, const char* editTitle, const char* altLabel, QWidget* parent)
    : QDialog(parent), m_addTitle(addTitle), m_editTitle(editTitle)
{
    // The form is empty at this point. Derived constructors run later and fill it through
    // AddNumber or ShapeLayout, and their rows appear above the link controls because m_shape is
    // added to the layout first.
    m_shape = new QFormLayout;
    m_linkType = new QComboBox(this);
    m_linkType->setObjectName(QStringLiteral("id_148"));
    for (const char* type : kLinkTypes)
        m_linkType->addItem(QString::fromLatin1(type));
    m_link = new CHistoryComboBox(this);
    m_link->setObjectName(QStringLiteral("id_149"));
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("id_150"));
    m_target->setEditable(true);
    m_target->addItems({QStringLiteral("_blank"), QStringLiteral("_self"), QStringLiteral("_parent"),
                        QStringLiteral("_top")});
    m_alt = new QLineEdit(this);
    m_alt->setObjectName(QStringLiteral("id_166"));
    auto* favorites = new CLinkLabel(tr("Select link from Internet Explorer Favorites"), this);
    favorites->setObjectName(QStringLiteral("id_262"));
    auto* browse = new CLinkLabel(tr("Browse for a file"), this);
    browse->setObjectName(QStringLiteral("id_128"));

    auto* link = new QFormLayout;
    link->addRow(tr("&Link To:"), m_linkType);
    link->addRow(tr("&URL:"), m_link);
    link->addRow(QString(), favorites);
    link->addRow(QString(), browse);
    link->addRow(tr("&Target:"), m_target);
    link->addRow(QString::fromLatin1(altLabel), m_alt);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_shape);
    layout->addLayout(link);
    layout->addWidget(OkCancel(this));

    // The activated signal comes from a user's choice and not from setCurrentIndex, so ShowValues
    // can set the combo box without starting OnLinkTypeChange again.
    connect(m_linkType, &QComboBox::activated, this, &CHotSpotDlg::OnLinkTypeChange);
    connect(favorites, &CLinkLabel::clicked, this, &CHotSpotDlg::OnFavorites);
    connect(browse, &CLinkLabel::clicked, this, &CHotSpotDlg::OnBrowse);
}

// Keeps the address of the caller's int for as long as the dialog lives, so value must point to
// something that lasts as long, such as a member of the derived dialog.
void CHotSpotDlg::AddNumber(const char* label, int id, int* value)
{
    QSpinBox* box = NumberBox(this, id);
    m_shape->addRow(QString::fromLatin1(label), box);
    m_numbers.emplace_back(box, value);
}

// Runs the dialog with the values the caller has set. Title, link type and controls are prepared
// here and not in the constructor, because m_bAdd and the link are set after construction.
int CHotSpotDlg::DoModal()
{
    setWindowTitle(QString::fromLatin1(m_bAdd ? m_addTitle : m_editTitle));
    m_link->LoadHistory("URL_History");
    const int colon = m_strLink.Find(':');
    if (colon >= 0) {
        const CString scheme = m_strLink.Left(colon + 1);
        for (int i = 0; i < 7; ++i)
            if (scheme == kLinkTypes[i])
                m_nLinkType = i;
    }
    ShowValues();
    if (m_strLink.IsEmpty())
        OnLinkTypeChange();
    return ShellUi().Exec(this);
}

// Virtual, so that the polygon dialog can fill its list too; the base class calls it from DoModal
// and after each change to the link.
void CHotSpotDlg::ShowValues()
{
    m_linkType->setCurrentIndex(m_nLinkType);
    m_link->setEditText(displayText(m_strLink));
    m_target->setEditText(displayText(m_strTarget));
    m_alt->setText(displayText(m_strAltText));
    for (const auto& [box, value] : m_numbers)
        box->setValue(*value);
}

// The counterpart of ShowValues: whatever one puts into a control, the other must take back, or a
// value would be lost when the link type changes.
void CHotSpotDlg::ReadValues()
{
    m_nLinkType = m_linkType->currentIndex();
    m_strLink = fromQString(m_link->currentText());
    m_strTarget = fromQString(m_target->currentText());
    m_strAltText = fromQString(m_alt->text());
    // Each pair writes straight to the derived dialog's member, so the circle and rectangle
    // dialogs need no ReadValues of their own.
    for (const auto& [box, value] : m_numbers)
        *value = box->value();
}

CString CHotSpotDlg::ReplacePrefix(const CString& link, int linkType)
{
    CString rest = link;
    const int slashes = link.Find("//");
    if (slashes >= 0)
        rest = link.Mid(slashes + 2);
    else if (link.Find("mailto:") >= 0)
        rest = link.Mid(7);
    else if (link.Find("news:") >= 0)
        rest = link.Mid(5);
    else if (link.Find("telnet:") >= 0)
        rest = link.Mid(7);
    // A type outside the table, such as the -1 of a combo box with no choice, adds no prefix.
    return CString(linkType >= 0 && linkType < 7 ? kPrefixes[linkType] : "") + rest;
}

CString CHotSpotDlg::BrowsedLink(const CString& file, const CString& pagePath)
{
    CString link = file;
    CString relative;
    // Slashes are turned round only in a relative result, so "img\a.wzq" ends as "img/a.html",
    // while a path that could not be made relative keeps its backslashes.
    if (MakeRelativePath(relative, paths::FolderOf(pagePath), file)) {
        relative.Replace('\\', '/');
        link = relative;
    }
    link.Replace(".wzq", ".html");
    return link;
}

// Reading first brings both the newly chosen type and the typed link into the members that
// ReplacePrefix works on.
void CHotSpotDlg::OnLinkTypeChange()
{
    ReadValues();
    m_strLink = ReplacePrefix(m_strLink, m_nLinkType);
    ShowValues();
}

QString CHotSpotDlg::ChooseLinkFile() { return ChooseOpenFile(this, kLinkFileFilter); }

int CHotSpotDlg::RunFavorites(CFavoritesDlg& dialog) { return dialog.DoModal(); }

// Cancelling the file chooser leaves the controls as they are. After a choice only the link is
// replaced, and ShowValues writes the other fields back with the text that ReadValues has just
// saved.
void CHotSpotDlg::OnBrowse()
{
    ReadValues();
    const QString file = ChooseLinkFile();
    if (file.isEmpty())
        return;
    m_strLink = BrowsedLink(paths::FromDiskPath(file), m_strPagePath);
    ShowValues();
}

void CHotSpotDlg::OnFavorites()
{
    ReadValues();
    CFavoritesDlg dialog(this);
    if (RunFavorites(dialog) != QDialog::Accepted)
        return;
    // The chosen favorite replaces the whole link, its scheme included; the link type box is not
    // matched to it.
    m_strLink = dialog.m_strResult;
    ShowValues();
}

// The members must be filled before QDialog::accept ends the modal loop, because the caller calls
// StoreInto as soon as DoModal returns. On Cancel this function does not run.
void CHotSpotDlg::accept()
{
    m_link->AddToHistory();
    ReadValues();
    QDialog::accept();
}

// Copies just the texts that the shapes share; the overrides call this and then add their own
// geometry. Call it before DoModal, which works out the link type from m_strLink.
void CHotSpotDlg::SetFrom(const CHotSpot& spot)
{
    m_strLink = spot.m_strLink;
    m_strTarget = spot.m_strTarget;
    m_strAltText = spot.m_strAltText;
}

void CHotSpotDlg::StoreInto(CHotSpot& spot) const
{
    spot.m_strLink = m_strLink;
    spot.m_strTarget = m_strTarget;
    spot.m_strAltText = m_strAltText;
}

// ------------------------------------------------------------------ circle

CAddCircleHotSpotDlg::CAddCircleHotSpotDlg(QWidget* parent)
    : CHotSpotDlg("Add Circle HotSpot", "Edit Circle", "&Alternate Text:", parent)
{
    // AddNumber ties each box to the member given by address, and the order of the calls is the
    // order of the rows.
    AddNumber("&Radius:", 471, &m_nRadius);
    AddNumber("&X coordinate:", 472, &m_nX);
    AddNumber("&Y coordinate:", 1004, &m_nY);
}

void CAddCircleHotSpotDlg::SetFrom(const CHotSpot& spot)
{
    CHotSpotDlg::SetFrom(spot);
    m_nRadius = spot.m_nRadius;
    m_nX = spot.m_nX;
    m_nY = spot.m_nY;
}

// Width, height and points of the target are not touched, so a record being edited keeps whatever
// it held there.
void CAddCircleHotSpotDlg::StoreInto(CHotSpot& spot) const
{
    CHotSpotDlg::StoreInto(spot);
    spot.m_nKind = CHotSpot::Circle;
    spot.m_nRadius = m_nRadius;
    spot.m_nX = m_nX;
    spot.m_nY = m_nY;
}

// --------------------------------------------------------------- rectangle

CAddRectangleHotSpotDlg::CAddRectangleHotSpotDlg(QWidget* parent)
    : CHotSpotDlg("Add Rectangle HotSpot", "Edit Rectangle", "&Alternate Text:", parent)
{
    AddNumber("Le&ft:", 474, &m_nLeft);
    AddNumber("T&op:", 473, &m_nTop);
    AddNumber("&Width:", 163, &m_nWidth);
    AddNumber("&Height:", 160, &m_nHeight);
}

// The dialog's left and top are the record's m_nX and m_nY, the same two fields that hold the
// centre of a circle.
void CAddRectangleHotSpotDlg::SetFrom(const CHotSpot& spot)
{
    CHotSpotDlg::SetFrom(spot);
    m_nLeft = spot.m_nX;
    m_nTop = spot.m_nY;
    m_nWidth = spot.m_nWidth;
    m_nHeight = spot.m_nHeight;
}

void CAddRectangleHotSpotDlg::StoreInto(CHotSpot& spot) const
{
    CHotSpotDlg::StoreInto(spot);
    spot.m_nKind = CHotSpot::Rectangle;
    spot.m_nX = m_nLeft;
    spot.m_nY = m_nTop;
    spot.m_nWidth = m_nWidth;
    spot.m_nHeight = m_nHeight;
}

// ------------------------------------------------------------------- point

CAddPointDlg::CAddPointDlg(bool edit, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(edit ? QStringLiteral("Edit Point") : QStringLiteral("Add Point"));
    m_x = NumberBox(this, 472);
    m_y = NumberBox(this, 1004);
    auto* form = new QFormLayout;
    form->addRow(tr("&X coordinate:"), m_x);
    form->addRow(tr("&Y coordinate:"), m_y);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));
}

// The caller sets m_nX and m_nY beforehand; an added point starts at 0, 0.
int CAddPointDlg::DoModal()
{
    m_x->setValue(m_nX);
    m_y->setValue(m_nY);
    return ShellUi().Exec(this);
}

// Copies the numbers out on OK alone, so after Cancel the members still hold what the caller put
// in.
void CAddPointDlg::accept()
{
    m_nX = m_x->value();
    m_nY = m_y->value();
    QDialog::accept();
}

// ----------------------------------------------------------------- polygon

CAddPolygonHotSpotDlg::CAddPolygonHotSpotDlg(QWidget* parent)
    : CHotSpotDlg("Add Polygon HotSpot", "Edit Polygon", "Alter&nate Text:", parent)
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("id_488"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({QStringLiteral("X coordinate"), QStringLiteral("Y coordinate")});
    // Created here because the first ShowValues already fills the list through it.
    m_fit = std::make_unique<CListColumnFit>(m_list);
    auto* add = new QPushButton(tr("&Add..."), this);
    add->setObjectName(QStringLiteral("id_1239"));
    auto* edit = new QPushButton(tr("&Edit..."), this);
    edit->setObjectName(QStringLiteral("id_124"));
    auto* remove = new QPushButton(tr("&Remove"), this);
    remove->setObjectName(QStringLiteral("id_1347"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    row->addLayout(buttons);
    // A label beside a layout gets no buddy of its own; the list is its
    // field, so the '&' marks the shortcut to it.
    auto* coordinates = new QLabel(tr("&Coordinates:"), this);
    coordinates->setBuddy(m_list);
    ShapeLayout()->addRow(coordinates, row);
    connect(add, &QPushButton::clicked, this, &CAddPolygonHotSpotDlg::OnAdd);
    connect(edit, &QPushButton::clicked, this, &CAddPolygonHotSpotDlg::OnEdit);
    connect(remove, &QPushButton::clicked, this, &CAddPolygonHotSpotDlg::OnRemove);
    // A double click does the same as the Edit button; OnEdit takes the row from the list's
    // current item, not from the signal.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CAddPolygonHotSpotDlg::OnEdit);
}

void CAddPolygonHotSpotDlg::AppendRow(int x, int y)
{
    m_fit->Append(new QTreeWidgetItem({QString::number(x), QString::number(y)}));
}

void CAddPolygonHotSpotDlg::ShowValues()
{
    CHotSpotDlg::ShowValues();
    // Rows are built once, while the list is still empty. Later calls come from the link handlers,
    // which have just read the rows into m_points, so the list is already up to date and keeps its
    // selection.
    if (m_list->topLevelItemCount() == 0) {
        QList<QTreeWidgetItem*> rows;
        rows.reserve(m_points.GetSize());
        for (const CPoint& p : m_points)
            rows << new QTreeWidgetItem({QString::number(p.x), QString::number(p.y)});
        m_fit->Fill(rows);
    }
}

// While the dialog runs, the list holds the current points, and m_points is rebuilt from the row
// texts. Row order becomes point order, which decides how the polygon's outline is drawn.
void CAddPolygonHotSpotDlg::ReadValues()
{
    CHotSpotDlg::ReadValues();
    m_points.RemoveAll();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        m_points.Add(CPoint(item->text(0).toInt(), item->text(1).toInt()));
    }
}

int CAddPolygonHotSpotDlg::RunPointDialog(CAddPointDlg& dialog) { return dialog.DoModal(); }

void CAddPolygonHotSpotDlg::OnAdd()
{
    CAddPointDlg dialog(false, this);
    // A new point goes to the end of the list; m_points follows at the next ReadValues.
    if (RunPointDialog(dialog) == QDialog::Accepted)
        AppendRow(dialog.m_nX, dialog.m_nY);
}

void CAddPolygonHotSpotDlg::OnEdit()
{
    QTreeWidgetItem* item = m_list->currentItem();
    // In Qt the current item can be unselected, so both are tested, and a row that is not
    // highlighted is never edited.
    if (!item || !item->isSelected())
        return;
    CAddPointDlg dialog(true, this);
    dialog.m_nX = item->text(0).toInt();
    dialog.m_nY = item->text(1).toInt();
    if (RunPointDialog(dialog) != QDialog::Accepted)
        return;
    // Forget comes while the row still has its old texts and Count after the new ones are in, so
    // that the column fit sees each version once.
    m_fit->Forget(item);
    item->setText(0, QString::number(dialog.m_nX));
    item->setText(1, QString::number(dialog.m_nY));
    m_fit->Count(item);
    m_fit->Fit();
}

void CAddPolygonHotSpotDlg::OnRemove()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (item && item->isSelected()) {
        m_fit->Forget(item);
        // Deleting a QTreeWidgetItem also takes it out of its tree, so no separate removal is
        // needed, but Forget has to come before it.
        delete item;
    }
}

// The points wait in m_points until DoModal calls ShowValues, which puts them into the empty list.
void CAddPolygonHotSpotDlg::SetFrom(const CHotSpot& spot)
{
    CHotSpotDlg::SetFrom(spot);
    m_points = spot.m_points;
}

void CAddPolygonHotSpotDlg::StoreInto(CHotSpot& spot) const
{
    CHotSpotDlg::StoreInto(spot);
    spot.m_nKind = CHotSpot::Polygon;
    spot.m_points = m_points;
}

// The caller owns the result. Kinds other than rectangle and polygon get the circle dialog, whose
// StoreInto also sets the kind to Circle.
CHotSpotDlg* NewHotSpotDlg(int kind, QWidget* parent)
{
    switch (kind) {
    case CHotSpot::Rectangle: return new CAddRectangleHotSpotDlg(parent);
    case CHotSpot::Polygon: return new CAddPolygonHotSpotDlg(parent);
    default: return new CAddCircleHotSpotDlg(parent);
    }
}
