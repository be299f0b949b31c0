/*
 * Fills the controls of a gallery's property pages from a GalleryValues copy, lets the user edit
 * them and leaves the result in that copy. The Images page keeps edits in its widgets until
 * OnApply reads them back, whereas the Style page writes m_values as its controls change. Both set
 * their controls in OnInitPage, which must run before the values are read back. Controls made only
 * for the photo gallery stay null in the lightbox, and the code tests those pointers to tell the
 * two apart. Two small widgets paint the picture preview and the frame sample straight from their
 * page's members, so a change there needs an update() to show.
 */
#include "objects/galleries/gallerypages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "controls/linklabel.h"
#include "controls/numberedit.h"
#include "modeldlg/filechooser.h"
#include "objects/images/picturefile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/syscolors.h"
#include "shell/shellui.h"

namespace {

// Qt splits the filter entries at the double semicolon.
constexpr const char* kImagesFilter = "Web Images (*.gif *.jpg *.jpeg *.png *.bmp);;All Files (*)";
// The open-file dialog's name buffer: names beyond it are refused at once.
constexpr int kNameBuffer = 6500;
// The size box is filled in this order, so a position in the box is also an index into this table.
// The handler for a chosen size clamps to 17, the last index, and must change with the number of
// entries.
constexpr int kSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// A COLORREF keeps red in its lowest byte, the reverse of Qt's packed colours, so the channels are
// taken out one by one: 0x000000FF becomes pure red, not blue.
QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QPushButton* Button(QWidget* parent, const QString& text, const char* id)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(id);
    return button;
}

} // namespace

// The preview box of the Images page: white with a black border, the
// selected picture fitted and centred inside.
class CGalleryPreview : public QWidget
{
public:
    explicit CGalleryPreview(CGalleryImagesPage* page) : QWidget(page), m_page(page) { setMinimumSize(120, 100); }

protected:
    // Reads the page's private picture as a friend. The white box and border are drawn first, so
    // they remain when there is no picture or previews are off.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        // A one-pixel outline covers one pixel more than the rectangle's width and height, so
        // without the -1 the right and bottom edges would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        CImageHolder& picture = m_page->m_preview;
        if (m_page->m_nShowPreview == 0 || !picture.IsValid())
            return;
        const CSize fitted = gallery::FitIntoCell(picture.GetSize(), width(), height());
        // Half of the space left over goes on each side. In a 120 by 100 box, a picture fitted to
        // 120 by 80 gets x = 0 and y = 10.
        const int x = (width() - fitted.cx) / 2;
        const int y = (height() - fitted.cy) / 2;
        // The picture is drawn two pixels in from its fitted area, which keeps it off the border:
        // with x = 0, y = 10 and a fitted size of 120 by 80 the target runs from (2, 12) to (118,
        // 88).
        picture.DrawStretched(p, CRect(x + 2, y + 2, x + fitted.cx - 2, y + fitted.cy - 2));
    }

private:
    // Not owned: the page is this widget's Qt parent and deletes it.
    CGalleryImagesPage* m_page;
};

// Only builds and connects the controls; the values are shown later by OnInitPage. With lightbox
// set, the target, window name, thumbnail and prefix controls are not made and their pointers stay
// null.
CGalleryImagesPage::CGalleryImagesPage(const GalleryValues& values, bool lightbox, QWidget* parent)
    : CPropertyPage(QStringLiteral("Images"), parent), m_values(values), m_lightbox(lightbox),
      m_list(new QTreeWidget(this)), m_title(new QLineEdit(this)), m_columns(new QComboBox(this)),
      m_thumbSize(new QComboBox(this)), m_horz(new QComboBox(this)), m_vert(new QComboBox(this)),
      m_padding(new CNumberEdit(this)), m_spacing(new CNumberEdit(this)),
      m_aspect(new QCheckBox(tr("Ma&intain Aspect Ratio"), this)), m_previewBox(new CGalleryPreview(this))
{
    setObjectName(lightbox ? "id_31061" : "id_204");
    m_list->setObjectName("id_287");
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({tr("Full Path"), tr("Filename"), tr("Title")});
    // The path is hidden from the user but still needed: the preview loads from it and OnApply
    // writes it back.
    m_list->setColumnHidden(ColPath, true);
    m_list->setRootIsDecorated(false);
    // Several rows can be selected for Remove, while moving, previewing and retitling work on the
    // one row that SelectedFocused returns.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_title->setObjectName("id_108");
    m_columns->setObjectName("id_1473");
    // The entry at index i stands for i + 1 columns; OnInitPage and OnApply convert between the
    // two.
    for (int i = 1; i <= 10; ++i)
        m_columns->addItem(QString::number(i));
    m_thumbSize->setObjectName("id_568");
    m_thumbSize->setEditable(true);
    // "Variable" must stay first, because OnInitPage selects it by index 0, and untranslated,
    // because ParseThumbnailSize compares the text.
    m_thumbSize->addItems({"Variable", "90x90", "120x120", "160x160", "180x180", "240x240"});
    m_horz->setObjectName("id_301");
    // The index is stored as the alignment value, so the order of the entries here and in the
    // vertical box must not change.
    m_horz->addItems({tr("Left"), tr("Center"), tr("Right")});
    m_vert->setObjectName("id_302");
    m_vert->addItems({tr("Top"), tr("Center"), tr("Bottom")});
    m_padding->setObjectName("id_1417");
    m_spacing->setObjectName("id_1005");
    m_aspect->setObjectName("id_306");
    m_previewBox->setObjectName("id_286");

    auto* buttons = new QVBoxLayout;
    auto* add = Button(this, tr("&Add..."), "id_1239");
    auto* remove = Button(this, tr("&Remove"), "id_1347");
    auto* removeAll = Button(this, tr("Re&move All"), "id_303");
    auto* up = Button(this, tr("Move &Up"), "id_291");
    auto* down = Button(this, tr("Move &Down"), "id_292");
    for (QPushButton* b : {add, remove, removeAll, up, down})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_previewBox, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(buttons);

    auto* form = new QFormLayout;
    form->addRow(tr("T&humbnail Title:"), m_title);
    form->addRow(tr("&Columns:"), m_columns);
    form->addRow(tr("Thumbnail Size:"), m_thumbSize);
    form->addRow(lightbox ? tr("&Horizontal:") : tr("Horizontal:"), m_horz);
    form->addRow(tr("&Vertical:"), m_vert);
    form->addRow(tr("C&ell Padding:"), m_padding);
    form->addRow(tr("Cell &Spacing:"), m_spacing);
    form->addRow(QString(), m_aspect);
    if (!lightbox) {
        m_target = new QComboBox(this);
        m_target->setObjectName("id_150");
        // The index is stored as targetMode, and UpdateEnabling relies on the last entry, index 3,
        // being the one that takes a window name.
        m_target->addItems({tr("Open in the same browser window"), tr("Open in a new browser window"),
                            tr("Open in a popup window"), tr("Open in another window")});
        m_windowName = new QLineEdit(this);
        m_windowName->setObjectName("id_451");
        m_windowLabel = new QLabel(tr("&Name:"), this);
        m_windowLabel->setObjectName("id_463");
        m_windowLabel->setBuddy(m_windowName);
        m_generate = new QCheckBox(tr("&Generate Thumbnail Images"), this);
        m_generate->setObjectName("id_448");
        m_prefix = new QLineEdit(this);
        m_prefix->setObjectName("id_450");
        m_prefixLabel = new QLabel(tr("Pre&fix:"), this);
        m_prefixLabel->setObjectName("id_205");
        m_prefixLabel->setBuddy(m_prefix);
        form->addRow(tr("&Target:"), m_target);
        form->addRow(m_windowLabel, m_windowName);
        form->addRow(QString(), m_generate);
        form->addRow(m_prefixLabel, m_prefix);
        // Connected only after all the controls that UpdateEnabling touches have been made.
        connect(m_target, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabling(); });
        connect(m_generate, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    } else {
        auto* credit = new QLabel(tr("The viewer opens the pictures over the page with the help of the "
                                     "Prototype and script.aculo.us libraries."),
                                  this);
        credit->setWordWrap(true);
        auto* link = new CLinkLabel(tr("script.aculo.us"), this);
        link->setObjectName("id_149");
        link->SetLink("http://script.aculo.us/");
        form->addRow(QString(), credit);
        form->addRow(QString(), link);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(form);

    connect(add, &QPushButton::clicked, this, &CGalleryImagesPage::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CGalleryImagesPage::OnRemove);
    connect(removeAll, &QPushButton::clicked, this, &CGalleryImagesPage::OnRemoveAll);
    connect(up, &QPushButton::clicked, this, &CGalleryImagesPage::OnMoveUp);
    connect(down, &QPushButton::clicked, this, &CGalleryImagesPage::OnMoveDown);
    // Both list signals are needed, since SelectedFocused depends on the current row and on the
    // selection, and either can change without the other.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CGalleryImagesPage::OnSelectionChanged);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &CGalleryImagesPage::OnSelectionChanged);
    // textEdited is sent for the user's typing only. With textChanged, the setText in
    // OnSelectionChanged would also write into the rows.
    connect(m_title, &QLineEdit::textEdited, this, &CGalleryImagesPage::OnTitleEdited);
    // Read once for the life of the page; previews are on when the profile has no setting.
    m_nShowPreview = AppProfile().GetProfileInt("Settings", "ShowPreview", 1);
}

// Shows m_values in the controls. Out-of-range numbers are clamped for display, so OnApply later
// stores the clamped choice.
void CGalleryImagesPage::OnInitPage()
{
    // The rows are made apart from the list and inserted in one pass.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_values.pictures.GetSize());
    for (const CString& entry : m_values.pictures) {
        const CString path = gallery::EntryPath(entry);
        auto* item = new QTreeWidgetItem;
        item->setText(ColPath, displayText(path));
        item->setText(ColFile, displayText(paths::FileName(path)));
        item->setText(ColTitle, displayText(gallery::EntryTitle(entry)));
        // The entry as stored, handed back while its row shows it unchanged.
        item->setData(ColPath, Qt::UserRole, toQString(entry));
        rows << item;
    }
    // Emptied first so that a second call does not double the rows.
    m_list->clear();
    m_list->addTopLevelItems(rows);
    // A stored 0 shows as 1 column and a stored 12 as 10, at indexes 0 and 9.
    m_columns->setCurrentIndex(std::clamp(m_values.columns, 1, 10) - 1);
    // One side at -1 is enough to show "Variable", and OnApply then sets both sides to -1.
    if (m_values.thumbWidth == -1 || m_values.thumbHeight == -1)
        m_thumbSize->setCurrentIndex(0);
    else
        m_thumbSize->setEditText(QString("%1x%2").arg(m_values.thumbWidth).arg(m_values.thumbHeight));
    m_horz->setCurrentIndex(std::clamp(m_values.horzAlign, 0, 2));
    m_vert->setCurrentIndex(std::clamp(m_values.vertAlign, 0, 2));
    m_padding->SetArrowRange(0, 100);
    m_spacing->SetArrowRange(0, 100);
    m_padding->setValue(m_values.padding);
    m_spacing->setValue(m_values.spacing);
    m_aspect->setChecked(m_values.keepAspect != 0);
    if (m_target) {
        m_target->setCurrentIndex(std::clamp(m_values.targetMode, 0, 3));
        m_windowName->setText(displayText(m_values.windowName));
        m_generate->setChecked(m_values.generateThumbs != 0);
        m_prefix->setText(displayText(m_values.prefix));
    }
    // Called directly because a control that already had the right value sends no change signal.
    UpdateEnabling();
}

// The window name is open only for target index 3, and the prefix only while thumbnails are
// generated. The lightbox has none of these controls, so it returns at once.
void CGalleryImagesPage::UpdateEnabling()
{
    if (!m_target)
        return;
    const bool named = m_target->currentIndex() == 3;
    m_windowName->setEnabled(named);
    m_windowLabel->setEnabled(named);
    m_prefix->setEnabled(m_generate->isChecked());
    m_prefixLabel->setEnabled(m_generate->isChecked());
}

// Both results start at -1, which stands for a variable size and remains when the text has no x.
// "120X90" is lowered to "120x90", the x is found at index 3, and the halves give 120 and 90.
// Because atoi skips leading blanks and stops after the digits, "120 x 90" gives the same.
void CGalleryImagesPage::ParseThumbnailSize(const QString& text, int& width, int& height)
{
    width = height = -1;
    const QByteArray lower = text.toLower().toLatin1();
    const int x = lower.indexOf('x');
    if (text == QLatin1String("Variable") || x < 0)
        return;
    width = atoi(lower.left(x).constData());
    height = atoi(lower.mid(x + 1).constData());
}

// Returning false refuses to leave the page; the focus and the selected text then put the user on
// the prefix to correct. The lightbox has no prefix and passes.
bool CGalleryImagesPage::OnKillActive()
{
    if (!m_prefix || gallery::IsBarePrefix(fromQString(m_prefix->text())))
        return true;
    ShellUi().Message(this, QMessageBox::Warning, QString(), QString::fromLatin1(gallery::kPrefixFolderText),
                      QMessageBox::Ok);
    m_prefix->setFocus();
    m_prefix->selectAll();
    return false;
}

// Copies the controls into m_values. The pictures are rebuilt from the rows from top to bottom,
// which is how moves, removals and new titles reach the stored list.
void CGalleryImagesPage::OnApply()
{
    m_values.pictures.RemoveAll();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        const CString path = fromQString(item->text(ColPath)), title = fromQString(item->text(ColTitle));
        // Only rows made by OnInitPage carry a stored entry; a row from AppendPicture has none and
        // is written out afresh.
        const QVariant stored = item->data(ColPath, Qt::UserRole);
        const CString entry = stored.isValid() ? fromQString(stored.toString()) : CString();
        // The stored text is kept as it was if its path and title still match the row. After a
        // title changes from Sea to Lake, the entry is written anew as the path, a bar and Lake.
        const bool unchanged =
            stored.isValid() && gallery::EntryPath(entry) == path && gallery::EntryTitle(entry) == title;
        m_values.pictures.Add(unchanged ? entry : path + "|" + title);
    }
    m_values.columns = m_columns->currentIndex() + 1;
    ParseThumbnailSize(m_thumbSize->currentText(), m_values.thumbWidth, m_values.thumbHeight);
    m_values.horzAlign = m_horz->currentIndex();
    m_values.vertAlign = m_vert->currentIndex();
    m_values.padding = m_padding->value();
    m_values.spacing = m_spacing->value();
    m_values.keepAspect = m_aspect->isChecked() ? 1 : 0;
    // For the lightbox these four values stay as they were passed in.
    if (m_target) {
        m_values.targetMode = m_target->currentIndex();
        m_values.windowName = fromQString(m_windowName->text());
        m_values.generateThumbs = m_generate->isChecked() ? 1 : 0;
        m_values.prefix = fromQString(m_prefix->text());
    }
}

// Making the item with the list as parent puts it at the end and gives the list ownership.
void CGalleryImagesPage::AppendPicture(const CString& path)
{
    auto* item = new QTreeWidgetItem(m_list);
    const CString name = paths::FileName(path);
    item->setText(ColPath, displayText(path));
    item->setText(ColFile, displayText(name));
    // Cut at the last dot only: "sea.view.jpg" gets the title "sea.view", and a name without a dot
    // is used whole.
    const int dot = name.ReverseFind('.');
    item->setText(ColTitle, displayText(dot >= 0 ? name.Left(dot) : name));
}

// Both limits are checked before the first row is added, so a choice that is too large is refused
// whole. Single unreadable files are left out without stopping the others. A cancelled dialog
// gives no names and adds nothing.
void CGalleryImagesPage::OnAdd()
{
    const QString title = m_lightbox ? tr("Select one or more files") : tr("Select Images");
    const QStringList files =
        ShellUi().OpenFileNames(this, title, StartFolder(FileKind::Pictures), QString::fromLatin1(kImagesFilter));
    // Each name counts with one extra character as separator. With 100-character names, 64 files
    // come to 6464 and pass, while 65 come to 6565 and are refused.
    int length = 0;
    for (const QString& file : files)
        length += static_cast<int>(file.size()) + 1;
    if (length >= kNameBuffer) {
        ShellUi().Message(this, QMessageBox::Warning, QString(), tr("Too many files selected!"), QMessageBox::Ok);
        return;
    }
    // A page file holds no more pictures in one gallery.
    if (m_list->topLevelItemCount() + files.size() > gallery::kMaxPictures) {
        ShellUi().Message(this, QMessageBox::Warning, QString(), QString::fromLatin1(gallery::kTooManyPicturesText),
                          QMessageBox::Ok);
        return;
    }
    // A file that is not a picture would be a broken picture on the page:
    // it is left out, and the user told which.
    QStringList refused;
    QString read;   // the first file read as a picture: its folder is remembered
    for (const QString& file : files) {
        const CString path = paths::FromDiskPath(file);
        if (IsReadablePicture(path)) {
            AppendPicture(path);
            if (read.isEmpty())
                read = file;
        } else {
            refused << NotAPictureText(path);
        }
    }
    RememberFolder(FileKind::Pictures, read);
    // One message lists the refused files, a line for each, instead of a box per file.
    if (!refused.isEmpty())
        ShellUi().Message(this, QMessageBox::Warning, QString(), refused.join('\n'), QMessageBox::Ok);
}

void CGalleryImagesPage::OnRemove()
{
    // selectedItems returns a list of its own, so the loop can go on while each deletion takes a
    // row out of the tree and changes the selection.
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    for (QTreeWidgetItem* item : selected)
        delete item;
}

void CGalleryImagesPage::OnRemoveAll() { m_list->clear(); }

void CGalleryImagesPage::OnMoveUp()
{
    QTreeWidgetItem* item = SelectedFocused();
    const int row = item ? m_list->indexOfTopLevelItem(item) : -1;
    // Covers both the first row and the -1 for no usable row.
    if (row <= 0)
        return;
    // Taking the item out does not delete it, so the same object, with its stored entry, goes back
    // in. Being taken out costs it its current and selected state, which is set again so that
    // repeated clicks keep moving the same row.
    m_list->takeTopLevelItem(row);
    m_list->insertTopLevelItem(row - 1, item);
    m_list->setCurrentItem(item);
    item->setSelected(true);
}

void CGalleryImagesPage::OnMoveDown()
{
    QTreeWidgetItem* item = SelectedFocused();
    const int row = item ? m_list->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= m_list->topLevelItemCount() - 1)
        return;
    m_list->takeTopLevelItem(row);
    // After the take, the row below has moved up into the free place, so row + 1 lies behind it:
    // moving row 1 down takes it out, old row 2 becomes 1, and the item goes in at 2.
    m_list->insertTopLevelItem(row + 1, item);
    m_list->setCurrentItem(item);
    item->setSelected(true);
}

// The current row can be unselected, for instance after a Ctrl+click on it, and then counts as no
// row. Callers must handle the null.
QTreeWidgetItem* CGalleryImagesPage::SelectedFocused() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

// Brings the title box and the preview in line with the usable row. With previews switched off no
// picture is loaded.
void CGalleryImagesPage::OnSelectionChanged()
{
    QTreeWidgetItem* item = SelectedFocused();
    m_title->setText(item ? item->text(ColTitle) : QString());
    // The lightbox keeps its last preview while nothing is selected.
    if (!m_lightbox || item)
        m_preview.Clear();
    if (item && m_nShowPreview != 0)
        m_preview.Load(fromQString(item->text(ColPath)));
    m_previewBox->update();
}

// The row holds the new title until OnApply; without a usable row the typing is dropped.
void CGalleryImagesPage::OnTitleEdited(const QString& text)
{
    if (QTreeWidgetItem* item = SelectedFocused())
        item->setText(ColTitle, text);
}

// ------------------------------------------------------------------- Style

// The frame sample of the photo gallery's Style page.
class CGallerySample : public QWidget
{
public:
    explicit CGallerySample(CGalleryStylePage* page) : QWidget(page), m_page(page) { setMinimumSize(120, 90); }

protected:
    // A frame style other than the default is drawn by the page's m_sampleFrame, which must
    // already be loaded for it. The default style is drawn here as nested outlines in the frame
    // colour.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ToColor(GetSysColor(COLOR_BTNFACE)));
        const CRect area(12, 20, width() - 12, height() - 12);
        const GalleryValues& v = m_page->m_values;
        if (v.frameStyle != CGalleryFrame::kDefaultStyle) {
            m_page->m_sampleFrame.Draw(p, area);
            return;
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(ToColor(v.frameColor));
        // Each ring lies one pixel further in on all sides. In a 120 by 90 widget the area is (12,
        // 20) to (108, 78), so the first ring starts at (13, 21) sized 93 by 55 and the second at
        // (14, 22) sized 91 by 53. A width of 0 draws none.
        for (int i = 0; i < v.frameWidth; ++i)
            p.drawRect(QRect(area.left + 1 + i, area.top + 1 + i, area.Width() - 3 - 2 * i, area.Height() - 3 - 2 * i));
    }

private:
    CGalleryStylePage* m_page;
};

// The connections made here are what carries the user's changes into m_values. For the lightbox
// m_frameStyle and m_sample stay null.
CGalleryStylePage::CGalleryStylePage(const GalleryValues& values, bool lightbox, QWidget* parent)
    : CPropertyPage(QStringLiteral("Style"), parent), m_values(values), m_lightbox(lightbox),
      m_captions(new QCheckBox(lightbox ? tr("&Include title in gallery") : tr("&Include Title"), this)),
      m_face(new CFontComboBox(this)), m_fontStyle(new QComboBox(this)), m_size(new QComboBox(this)),
      m_captionColor(new CColorComboBox(this)), m_align(new QComboBox(this)),
      m_bottom(new QCheckBox(lightbox ? tr("Align text to &bottom") : tr("Align text to bottom"), this)),
      m_width(new CNumberEdit(this)), m_frameColor(new CColorComboBox(this))
{
    setObjectName(lightbox ? "id_31062" : "id_205");
    m_captions->setObjectName("id_300");
    m_face->setObjectName("id_281");
    m_fontStyle->setObjectName("id_276");
    // The order must match the indexes used by StyleIndex and ApplyStyleIndex.
    m_fontStyle->addItems({tr("Regular"), tr("Italic"), tr("Bold"), tr("Bold Italic")});
    m_size->setObjectName("id_282");
    for (int size : kSizes)
        m_size->addItem(QString::number(size));
    m_captionColor->setObjectName("id_147");
    m_align->setObjectName("id_301");
    m_align->addItems({tr("Left"), tr("Center"), tr("Right")});
    m_bottom->setObjectName("id_603");
    m_width->setObjectName("id_563");
    m_frameColor->setObjectName("id_149");

    auto* captions = new QFormLayout;
    captions->addRow(QString(), m_captions);
    captions->addRow(tr("&Font Type:"), m_face);
    captions->addRow(tr("&Style:"), m_fontStyle);
    captions->addRow(tr("Si&ze:"), m_size);
    captions->addRow(tr("&Color:"), m_captionColor);
    captions->addRow(tr("&Alignment:"), m_align);
    captions->addRow(QString(), m_bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(captions);
    auto* frame = new QFormLayout;
    if (!lightbox) {
        m_frameStyle = new QComboBox(this);
        m_frameStyle->setObjectName("id_504");
        frame->addRow(tr("S&tyle:"), m_frameStyle);
    }
    frame->addRow(tr("&Width:"), m_width);
    frame->addRow(tr("C&olor:"), m_frameColor);
    auto* group = new QGroupBox(lightbox ? tr("Border") : tr("Frame"), this);
    group->setLayout(frame);
    layout->addWidget(group);
    if (!lightbox) {
        auto* sampleGroup = new QGroupBox(tr("Sample"), this);
        sampleGroup->setObjectName("id_286");
        m_sample = new CGallerySample(this);
        auto* sampleLayout = new QVBoxLayout(sampleGroup);
        sampleLayout->addWidget(m_sample);
        layout->addWidget(sampleGroup, 1);
        // activated is sent for the user's choices only, so filling the box in OnInitPage does not
        // load a frame through this handler.
        connect(m_frameStyle, &QComboBox::activated, this, &CGalleryStylePage::OnFrameStyleChange);
    }
    layout->addStretch(1);

    connect(m_captions, &QCheckBox::toggled, this, [this](bool on) {
        m_values.captions = on ? 1 : 0;
        UpdateEnabling();
        Repaint();
    });
    // Also sent when OnInitPage sets the face, which is why that method sets the stored face again
    // afterwards.
    connect(m_face, &QComboBox::currentTextChanged, this, [this](const QString& face) {
        m_values.font.face = fromQString(face);
        Repaint();
    });
    connect(m_fontStyle, &QComboBox::activated, this, [this](int index) {
        ApplyStyleIndex(m_values.font, index);
        Repaint();
    });
    connect(m_size, &QComboBox::activated, this, [this](int index) {
        m_values.captionSize = kSizes[std::clamp(index, 0, 17)];
        Repaint();
    });
    connect(m_captionColor, &CColorComboBox::colorChanged, this, [this] {
        m_values.captionColor = m_captionColor->GetColor();
        Repaint();
    });
    connect(m_align, &QComboBox::activated, this, [this](int index) {
        m_values.captionAlign = index;
        Repaint();
    });
    connect(m_bottom, &QCheckBox::toggled, this, [this](bool on) { m_values.captionAtBottom = on ? 1 : 0; });
    connect(m_frameColor, &CColorComboBox::colorChanged, this, [this] {
        m_values.frameColor = m_frameColor->GetColor();
        Repaint();
    });
    // Until m_opened is set, changes come from filling the page and must not replace the stored
    // width.
    connect(m_width, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_opened)
            m_values.frameWidth = value;
        Repaint();
    });
}

// Only a weight of exactly 700 counts as bold: 700 with italic gives 3, while 600 without italic
// gives 0.
int CGalleryStylePage::StyleIndex(const GalleryFont& font)
{
    if (font.weight == 700)
        return font.italic ? 3 : 2;
    return font.italic ? 1 : 0;
}

// Knows only the weights 400 and 700. It runs when the user picks a style, so a font of weight 600
// shows as Regular but keeps 600 until then.
void CGalleryStylePage::ApplyStyleIndex(GalleryFont& font, int index)
{
    font.weight = (index == 2 || index == 3) ? 700 : 400;
    font.italic = (index == 1 || index == 3) ? 1 : 0;
}

// The default style comes first, so index 0 is the fallback of OnInitPage. If the folder does not
// exist, it is the only entry.
QStringList CGalleryStylePage::FrameStyles()
{
    QStringList styles{QString::fromLatin1(CGalleryFrame::kDefaultStyle)};
    const QDir folder(paths::ToDiskPath(CGalleryFrame::StyleFolder()));
    styles += folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return styles;
}

void CGalleryStylePage::OnInitPage()
{
    m_opened = false;
    // Setting the controls can send signals that overwrite m_values, so the starting values are
    // read from this copy and put back after their controls are set.
    const GalleryValues start = m_values;
    m_captions->setChecked(start.captions != 0);
    const int face = m_face->findText(displayText(start.font.face));
    // A face that is not in the box is replaced by Arial, both on show and in m_values.
    m_face->setCurrentIndex(face >= 0 ? face : m_face->findText("Arial"));
    m_values.font.face = face >= 0 ? start.font.face : CString("Arial");
    m_fontStyle->setCurrentIndex(StyleIndex(start.font));
    // The position in the table is the index in the box: size 11 gives 5. A size not in the table,
    // such as 13, leaves the box without a choice, and captionSize stays 13 until the user picks
    // one.
    const int* size = std::find(std::begin(kSizes), std::end(kSizes), start.captionSize);
    m_size->setCurrentIndex(size == std::end(kSizes) ? -1 : static_cast<int>(size - std::begin(kSizes)));
    m_captionColor->SetColor(start.captionColor);
    m_values.captionColor = start.captionColor;
    m_align->setCurrentIndex(std::clamp(start.captionAlign, 0, 2));
    m_bottom->setChecked(start.captionAtBottom != 0);
    if (m_frameStyle) {
        m_frameStyle->clear();
        m_frameStyle->addItems(FrameStyles());
        // A stored style whose folder is no longer there falls back to the default, in the box and
        // in m_values.
        const int index = m_frameStyle->findText(displayText(start.frameStyle));
        m_frameStyle->setCurrentIndex(index >= 0 ? index : 0);
        m_values.frameStyle = index >= 0 ? start.frameStyle : CString(CGalleryFrame::kDefaultStyle);
        // The earlier frame is let go first, since the default style loads none and this method
        // may run again.
        m_sampleFrame.Free();
        if (m_values.frameStyle != CGalleryFrame::kDefaultStyle)
            m_sampleFrame.Load(m_values.frameStyle);
    }
    m_frameColor->SetColor(start.frameColor);
    m_values.frameColor = start.frameColor;
    m_width->SetArrowRange(0, 10);
    m_width->setValue(start.frameWidth);
    m_values.frameWidth = start.frameWidth;
    m_values.captionAtBottom = start.captionAtBottom;
    m_values.captions = start.captions;
    // Must come after frameStyle is settled, as it decides whether width and colour are open.
    UpdateEnabling();
    // From here on the width box counts as edited by the user.
    m_opened = true;
}

void CGalleryStylePage::UpdateEnabling()
{
    const bool on = m_captions->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_face, m_fontStyle, m_size, m_captionColor, m_align})
        w->setEnabled(on);
    // Width and colour apply to the default style only, as the sample shows; other styles bring
    // their own frame. The lightbox has no style box, so both stay open there.
    if (m_frameStyle) {
        const bool plain = m_values.frameStyle == CGalleryFrame::kDefaultStyle;
        m_width->setEnabled(plain);
        m_frameColor->setEnabled(plain);
    }
}

void CGalleryStylePage::Repaint()
{
    // Null for the lightbox, whose handlers share this call.
    if (m_sample)
        m_sample->update();
}

// Stores the style before loading and repainting, because UpdateEnabling and the sample both read
// it from m_values. With no entry chosen, the default is taken.
void CGalleryStylePage::OnFrameStyleChange()
{
    const int index = m_frameStyle->currentIndex();
    m_values.frameStyle =
        index >= 0 ? fromQString(m_frameStyle->currentText()) : CString(CGalleryFrame::kDefaultStyle);
    m_sampleFrame.Free();
    if (m_values.frameStyle != CGalleryFrame::kDefaultStyle)
        m_sampleFrame.Load(m_values.frameStyle);
    UpdateEnabling();
    Repaint();
}

void CGalleryStylePage::OnApply()
{
    // The values follow the controls as they change.
}
