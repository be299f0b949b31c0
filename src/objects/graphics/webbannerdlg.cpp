/*
 * Builds the banner's property page, turns its controls into a BannerValues and back, and paints a
 * live preview of the result. ShowValues fills the controls from a record and Values reads them
 * again; the font is the exception, kept in m_font because underline, strikeout and an exact
 * weight have no control of their own. User edits end in a repaint request, and the preview frame
 * then calls RenderPreview, which draws a temporary banner from Values, so the edited banner stays
 * untouched while the sheet is open. CWebBanner::Properties runs the sheet and hands the accepted
 * values to ApplyValues.
 */
#include "objects/graphics/webbannerdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "controls/bitmapcombobox.h"
#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "model/veltranodoc.h"
#include "objects/graphics/gradientstyles.h"
#include "objects/graphics/steppedspin.h"
#include "objects/images/picturefile.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"
#include "shell/shellui.h"

namespace {

// Positions here equal positions in the size list, and the handler for a chosen size uses them to
// look the height up again. Both must keep the same order: 24, for example, is index 9 in each.
const char* const kSizes[] = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "26", "28", "36", "48", "72"};

// The preview frame: paints the banner the page's values describe.
class BannerPreview : public QGroupBox
{
public:
    explicit BannerPreview(CWebBannerDlg* page) : QGroupBox(QObject::tr("Preview"), page), m_page(page)
    {
        // The drawing area loses 16 pixels at the top and 8 at the bottom to the frame, so a
        // height of 96 leaves 72, the height of the tallest preset.
        setMinimumSize(480, 96);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QGroupBox::paintEvent(event);
        const QRect area = rect().adjusted(8, 16, -8, -8);
        // A squeezed frame can leave no room, and a painter cannot work on the null picture that
        // an empty size would give.
        if (area.isEmpty())
            return;
        QPainter painter(this);
        painter.drawImage(area.topLeft(), m_page->RenderPreview(area.size()));
    }

private:
    // Not owned. The page is also the parent widget, which deletes this frame with itself.
    CWebBannerDlg* m_page;
};

// For the preset, alignment and image mode lists the position of an entry is the number kept in
// BannerValues, so reordering those entries would change what existing values select. The parent
// deletes the box.
QComboBox* List(QWidget* parent, const char* id, const QStringList& entries)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(id);
    box->addItems(entries);
    return box;
}

} // namespace

CWebBannerDlg::CWebBannerDlg(const BannerValues& values, const CString& pageTitle, QWidget* parent)
    : CValuesPage(tr("General"), values, parent), m_pageTitle(pageTitle)
{
    setObjectName("id_197");
    m_text = new QLineEdit(this);
    m_text->setObjectName("id_1580");
    m_usePageTitle = new QCheckBox(tr("&Use page title"), this);
    m_usePageTitle->setObjectName("id_270");
    m_face = new CFontComboBox(this);
    m_face->setObjectName("id_281");
    m_textColor = new CColorComboBox(this);
    m_textColor->setObjectName("id_283");
    m_style = List(this, "id_276", {"Regular", "Italic", "Bold", "Bold Italic"});
    m_size = List(this, "id_282", {});
    for (const char* s : kSizes)
        m_size->addItem(s);
    m_size->setEditable(true);
    m_preset = List(this, "id_280", {"Fit to layout rectangle", "468x60", "234x60", "392x72"});
    m_horz = List(this, "id_284", {"Left", "Center", "Right"});
    m_vert = List(this, "id_271", {"Top", "Middle", "Bottom"});
    // Arrows from 0 to 999; a typed value is read as a signed number.
    m_horzOffset = new CSteppedSpin(0, 999, -99999, 99999, this);
    m_horzOffset->setObjectName("id_272");
    m_vertOffset = new CSteppedSpin(0, 999, -99999, 99999, this);
    m_vertOffset->setObjectName("id_273");

    m_kind = new QButtonGroup(this);
    auto* solid = new QRadioButton(tr("Soli&d"), this);
    auto* gradient = new QRadioButton(tr("&Gradient"), this);
    auto* image = new QRadioButton(tr("&Image"), this);
    solid->setObjectName("id_329");
    gradient->setObjectName("id_330");
    image->setObjectName("id_325");
    // The ids are the backgroundKind numbers, which lets Values take checkedId as it is and
    // ShowValues find the button by the stored kind.
    m_kind->addButton(solid, 0);
    m_kind->addButton(gradient, 1);
    m_kind->addButton(image, 2);
    m_label1 = new QLabel(this);
    m_label1->setObjectName("id_248");
    m_label2 = new QLabel(this);
    m_label2->setObjectName("id_249");
    m_styleLabel = new QLabel(tr("S&tyle:"), this);
    m_styleLabel->setObjectName("id_333");
    m_backColor = new CColorComboBox(this);
    m_backColor->setObjectName("id_148");
    m_gradient = new CBitmapComboBox(this);
    m_gradient->setObjectName("id_332");
    m_styleLabel->setBuddy(m_gradient);
    m_secondColor = new CColorComboBox(this);
    m_secondColor->setObjectName("id_150");
    m_image = new QLineEdit(this);
    m_image->setObjectName("id_285");
    m_browse = new QPushButton(tr("&Browse..."), this);
    m_browse->setObjectName("id_128");
    m_imageMode = List(this, "id_331", {"Tiled", "Stretched"});
    m_preview = new BannerPreview(this);
    m_preview->setObjectName("id_286");

    auto* textBox = new QGroupBox(tr("Text"), this);
    auto* textForm = new QFormLayout(textBox);
    textForm->addRow(tr("&Banner Text:"), m_text);
    textForm->addRow(QString(), m_usePageTitle);
    textForm->addRow(tr("&Font type:"), m_face);
    textForm->addRow(tr("&Color:"), m_textColor);
    textForm->addRow(tr("&Style:"), m_style);
    textForm->addRow(tr("Si&ze:"), m_size);
    auto* placeBox = new QGroupBox(tr("Layout"), this);
    auto* placeForm = new QFormLayout(placeBox);
    placeForm->addRow(tr("B&anner Size:"), m_preset);
    placeForm->addRow(tr("&Horizontal:"), m_horz);
    placeForm->addRow(tr("Offset:"), m_horzOffset);
    placeForm->addRow(tr("&Vertical:"), m_vert);
    placeForm->addRow(tr("Offset:"), m_vertOffset);
    auto* backBox = new QGroupBox(tr("Background"), this);
    auto* backGrid = new QGridLayout(backBox);
    backGrid->addWidget(solid, 0, 0);
    backGrid->addWidget(gradient, 0, 1);
    backGrid->addWidget(image, 0, 2);
    backGrid->addWidget(m_label1, 1, 0);
    backGrid->addWidget(m_backColor, 1, 1);
    // Shares its cell with the first colour. UpdateVisibility shows this list for kind 2 and the
    // colour for kinds 0 and 1, so the two never appear together.
    backGrid->addWidget(m_imageMode, 1, 1);
    backGrid->addWidget(m_styleLabel, 2, 0);
    backGrid->addWidget(m_gradient, 2, 1, 1, 2);
    backGrid->addWidget(m_label2, 3, 0);
    backGrid->addWidget(m_secondColor, 3, 1);
    // The picture's path shares the row with its "Image:" label and takes
    // the row's width; the second colour stands there for a gradient.
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(m_image, 1);
    imageRow->addWidget(m_browse);
    backGrid->addLayout(imageRow, 3, 1, 1, 2);
    backGrid->setColumnStretch(1, 1);
    // Hidden controls keep their room, so the page keeps its size whatever
    // the background.
    for (QWidget* w : std::initializer_list<QWidget*>{m_backColor, m_secondColor, m_gradient, m_styleLabel, m_image,
                                                      m_browse, m_imageMode}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(textBox);
    auto* right = new QVBoxLayout;
    right->addWidget(placeBox);
    right->addWidget(backBox);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_preview);

    // Runs after the controls exist, since it writes to them, and before the connections are made,
    // so the first filling triggers none of the handlers below.
    ShowValues(values);

    connect(m_text, &QLineEdit::textEdited, this, [this] { InvalidatePreview(); });
    connect(m_usePageTitle, &QCheckBox::clicked, this, [this] {
        UpdateTextField();
        InvalidatePreview();
    });
    connect(m_face, &QComboBox::currentTextChanged, this, [this](const QString& face) {
        m_font.face = fromQString(face);
        InvalidatePreview();
    });
    connect(m_style, &QComboBox::activated, this, [this](int index) {
        // The four entries encode two flags: 0 gives 400 upright, 1 gives 400 italic, 2 gives 700
        // upright and 3 gives 700 italic. Underline and strikeout in m_font stay as they were
        // loaded.
        m_font.weight = index >= 2 ? 700 : 400;
        m_font.italic = (index == 1 || index == 3) ? 1 : 0;
        InvalidatePreview();
    });
    // Only a chosen list entry changes the height; typed text alone does not.
    connect(m_size, &QComboBox::activated, this, [this](int index) {
        // Qt can append text typed into an editable list as a new entry and activate it. Such an
        // index, 15 or higher, has no counterpart in kSizes and is ignored.
        if (index < 0 || index >= static_cast<int>(std::size(kSizes)))
            return;
        m_font.height = QString(kSizes[index]).toInt();
        InvalidatePreview();
    });
    connect(m_textColor, &QComboBox::activated, this, [this] { InvalidatePreview(); });
    // The gradient swatches are made from both colours, so choosing either one refreshes them as
    // well as the preview.
    for (CColorComboBox* box : {m_backColor, m_secondColor})
        connect(box, &QComboBox::activated, this, [this] {
            RebuildSwatches();
            InvalidatePreview();
        });
    // The elements of a braced loop list must share one type, hence the cast of the gradient box
    // to its base class.
    for (QComboBox* box : {m_preset, m_horz, m_vert, m_imageMode, static_cast<QComboBox*>(m_gradient)})
        connect(box, &QComboBox::activated, this, [this] { InvalidatePreview(); });
    for (QSpinBox* spin : {m_horzOffset, m_vertOffset})
        connect(spin, &QSpinBox::valueChanged, this, [this] {
            // valueChanged also fires for setValue. The flag is down while ShowValues fills the
            // page, so only later changes ask for a repaint.
            if (m_initialised)
                InvalidatePreview();
        });
    connect(m_kind, &QButtonGroup::idClicked, this, [this] {
        UpdateVisibility();
        InvalidatePreview();
    });
    connect(m_image, &QLineEdit::textEdited, this, [this] { InvalidatePreview(); });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        const CString chosen = ChoosePictureFile(this, fromQString(m_image->text()));
        // An empty result keeps the present path. setText does not emit textEdited, so the repaint
        // has to be requested here.
        if (!chosen.IsEmpty()) {
            m_image->setText(displayText(chosen));
            InvalidatePreview();
        }
    });
}

void CWebBannerDlg::ShowValues(const BannerValues& v)
{
    m_initialised = false;
    m_font = v.font;
    m_usePageTitle->setChecked(v.usePageTitle != 0);
    m_text->setText(displayText(v.text));
    // Must follow the check box and the text: when the box is ticked, this replaces the stored
    // text in the field with the page title.
    UpdateTextField();
    // The stored face is the page's, shown as it stands even when the list
    // does not hold it; the font system draws its stand-in.
    m_face->SetFace(displayText(v.font.face));
    // Changing the box can fire currentTextChanged, whose handler copies the box's text to m_font.
    // Assigning the face once more makes the stored one win, whatever text the box ended up with.
    m_font.face = v.font.face;
    m_textColor->SetColor(v.textColor);
    // Only a weight of exactly 700 shows as bold. A weight of 600 with italic shows as entry 1,
    // "Italic", yet m_font keeps the 600 until the user picks a style.
    m_style->setCurrentIndex((v.font.weight == 700 ? 2 : 0) + (v.font.italic ? 1 : 0));
    // Shows heights that are not in the list as well, such as 30 or a negative one, without adding
    // an entry.
    m_size->setEditText(QString::number(v.font.height));
    m_preset->setCurrentIndex(v.sizePreset);
    m_horz->setCurrentIndex(v.horzAlign);
    m_vert->setCurrentIndex(v.vertAlign);
    m_horzOffset->setValue(v.horzOffset);
    m_vertOffset->setValue(v.vertOffset);
    // A kind outside 0 to 2 has no button; the choice then stays as it was, and Values reports 0
    // if no button is checked.
    if (QAbstractButton* kind = m_kind->button(v.backgroundKind))
        kind->setChecked(true);
    m_backColor->SetColor(v.backColor);
    m_secondColor->SetColor(v.secondColor);
    m_image->setText(displayText(v.imageFile));
    m_imageMode->setCurrentIndex(v.imageMode);
    // Needs both colours set, and must come before the selection below: on the first call the
    // gradient list is still empty, so an index would select nothing.
    RebuildSwatches();
    m_gradient->setCurrentIndex(v.gradientStyle);
    UpdateVisibility();
    m_initialised = true;
}

// The title placed in the field is also what Values returns as the text. Clearing the check box
// only enables the field again, with the title left in it as a starting point.
void CWebBannerDlg::UpdateTextField()
{
    const bool title = m_usePageTitle->isChecked();
    m_text->setEnabled(!title);
    if (title)
        m_text->setText(displayText(m_pageTitle));
}

// The labels stay in place and change their words instead of hiding. For kind 2 the rows read
// "Style:" beside the mode list and "Image:" beside the path; for kind 0 the second label is
// blank.
void CWebBannerDlg::UpdateVisibility()
{
    const int kind = m_kind->checkedId();
    m_backColor->setVisible(kind == 0 || kind == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{m_secondColor, m_gradient, m_styleLabel})
        w->setVisible(kind == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{m_image, m_browse, m_imageMode})
        w->setVisible(kind == 2);
    m_label1->setText(kind == 2 ? tr("Style:") : tr("Color 1:"));
    m_label2->setText(kind == 1 ? tr("Color 2:") : kind == 2 ? tr("Image:") : QString());
}

void CWebBannerDlg::RebuildSwatches()
{
    // An empty list has no current entry, so the first filling takes the style from the values
    // given to the page; later ones pass on the current choice.
    const int style = m_gradient->count() ? m_gradient->currentIndex() : m_values.gradientStyle;
    // A box 200 wide with a 17-pixel scroll bar gives 200 - 28 - 17 = 155. A box 90 wide would
    // give 45 and is raised to 60.
    const int width = std::max(m_gradient->width() - 28 - GetSystemMetrics(SM_CXHSCROLL), 60);
    gradientstyles::FillSwatches(*m_gradient, width, 50 - 28, m_backColor->GetColor(), m_secondColor->GetColor(), style);
}

void CWebBannerDlg::InvalidatePreview()
{
    // update only queues a paint event, so several requests can merge into one, and the picture is
    // made from the controls as they stand when it arrives.
    if (m_preview)
        m_preview->update();
}

BannerValues CWebBannerDlg::Values() const
{
    // Starting from the page's record keeps the value of a field that no line below sets.
    BannerValues v = m_values;
    v.text = fromQString(m_text->text());
    v.usePageTitle = m_usePageTitle->isChecked() ? 1 : 0;
    v.font = m_font;
    v.textColor = m_textColor->GetColor();
    // A list without a selection reports -1. A stored preset of 7, for instance, matches no entry,
    // reads back as -1 and is returned as 0; the other lists and the button group are treated
    // alike.
    v.sizePreset = std::max(m_preset->currentIndex(), 0);
    v.horzAlign = std::max(m_horz->currentIndex(), 0);
    v.vertAlign = std::max(m_vert->currentIndex(), 0);
    v.horzOffset = m_horzOffset->value();
    v.vertOffset = m_vertOffset->value();
    v.backgroundKind = std::max(m_kind->checkedId(), 0);
    v.backColor = m_backColor->GetColor();
    v.secondColor = m_secondColor->GetColor();
    v.gradientStyle = std::max(m_gradient->currentIndex(), 0);
    v.imageFile = fromQString(m_image->text());
    v.imageMode = std::max(m_imageMode->currentIndex(), 0);
    return v;
}

QImage CWebBannerDlg::RenderPreview(const QSize& area) const
{
    QImage picture(area, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the area around the banner must be filled before
    // drawing.
    picture.fill(QColor(192, 192, 192));
    const BannerValues v = Values();
    CSize size = CWebBanner::PresetSize(v.sizePreset);
    if (size.cx == 0)
        size = CSize(468, 60);
    CVeltranoDoc doc;
    CPageSettings settings = doc.GetSettings();
    // The text travels as the title of a local document, and the banner is told to show the page
    // title. This suits both cases, because the text field already holds the real title when the
    // box is ticked.
    settings.m_strTitle = v.text;
    doc.SetSettings(settings);
    CWebBanner banner;
    banner.SetDocument(&doc);
    banner.SetBackColorDirect(v.backColor);
    banner.SetTextColor(v.textColor);
    banner.SetImageFile(v.imageFile);
    banner.SetBackgroundKind(v.backgroundKind);
    banner.SetGradientStyle(v.gradientStyle);
    banner.SetImageMode(v.imageMode);
    banner.SetSecondColor(v.secondColor);
    banner.SetBannerHorzAlign(v.horzAlign);
    banner.SetBannerVertAlign(v.vertAlign);
    banner.SetHorzOffset(v.horzOffset);
    banner.SetVertOffset(v.vertOffset);
    banner.UpdateFont(v.font);
    banner.SetUsePageTitle(1);
    // Centres the banner: in an area of 500 by 100, a 468x60 banner starts at 250 - 234 = 16 and
    // 50 - 30 = 20. The size reaches the banner only through this rectangle; its own preset is not
    // set.
    const int left = area.width() / 2 - size.cx / 2;
    const int top = area.height() / 2 - size.cy / 2;
    banner.SetRectDirect(CRect(left, top, left + size.cx, top + size.cy));
    {
        // The inner block ends the painter before the picture is returned, as a painter must not
        // stay active on a device that goes away.
        QPainter painter(&picture);
        banner.Draw(&painter);
    }
    // Detaches the banner from the local document before both are destroyed at the end of the
    // function.
    banner.SetDocument(nullptr);
    return picture;
}

void CWebBanner::Properties()
{
    CPropertySheet sheet(QStringLiteral("Banner Properties"));
    // The title is read once, when the sheet opens; a banner without a document gets an empty one.
    auto* general = new CWebBannerDlg(GetValues(), m_pDocument ? m_pDocument->GetSettings().m_strTitle : CString());
    sheet.AddPage(general);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    // The page's record is read while the sheet still exists. Any result other than Accepted has
    // returned above, leaving the banner unchanged.
    ApplyValues(general->m_values);
}
