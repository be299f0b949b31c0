/*
 * Runs the editing page for a shape's values and the property sheet that holds it. A user's change
 * in most controls is gathered by Values() into m_values, the visible or enabled controls are
 * adjusted, and a repaint of the preview is requested. The preview keeps no picture: each paint
 * reads the controls again through Values() and draws a temporary shape from them. In the other
 * direction ShowValues() loads the controls, with m_initialised false so that signals raised by
 * the loading don't write back half-loaded values. Properties() gives the page copies of the
 * shape's values and hands the result to ApplyValues() only when the sheet is accepted.
 */
#include "objects/graphics/webshapedlg.h"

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

#include "controls/bitmapcombobox.h"
#include "controls/colorcombobox.h"
#include "model/veltranodoc.h"
#include "modeldlg/eventsdlg.h"
#include "modeldlg/linkdlg.h"
#include "objects/graphics/gradientstyles.h"
#include "objects/graphics/steppedspin.h"
#include "objects/images/picturefile.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"
#include "shell/shellui.h"

namespace {

// Draws whatever the page's controls say at the moment of painting, so a change needs only an
// update() to show. The page is also the Qt parent and deletes this widget, so m_page stays valid
// as long as painting can happen.
class ShapePreview : public QWidget
{
public:
    explicit ShapePreview(CWebShapeDlg* page) : QWidget(page), m_page(page) { setMinimumSize(140, 140); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_page->RenderPreview(size()));
    }

private:
    CWebShapeDlg* m_page;
};

// The position of an entry is the number that Values() stores and ShowValues() selects. Reordering
// or inserting entries therefore changes the meaning of existing values; new ones belong at the
// end. The parent owns the box.
QComboBox* List(QWidget* parent, const char* id, const QStringList& entries)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(id);
    box->addItems(entries);
    return box;
}

QLabel* Label(QWidget* parent, const char* id, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(id);
    return label;
}

// Arrows from 0 to 99; typed values are taken as they are (digits only).
QSpinBox* Spin(QWidget* parent, const char* id)
{
    auto* spin = new CSteppedSpin(0, 99, 0, 99999, parent);
    spin->setObjectName(id);
    return spin;
}

} // namespace

// Builds the controls first, then the layouts, then loads the values, and connects the signals
// last. The order matters: the layouts and ShowValues() use the control pointers, which have no
// initial value in the class.
CWebShapeDlg::CWebShapeDlg(const ShapeValues& values, QWidget* parent)
    : CValuesPage(tr("General"), values, parent)
{
    setObjectName("id_222");
    // UpdateKindVisibility() tests positions in this list as plain numbers, counted from 0 for
    // "Rectangle" to 22 for "Talk Bubble", so the two must be changed together.
    m_kind = List(this, "id_148",
                  {"Rectangle", "Round rect", "Ellipse", "Bowl", "Diamond", "Hexagon", "Octagon", "Parallelogram",
                   "Triangle", "Trapezoid", "Arrow", "Blob", "Cloud", "Cube", "Donut", "Fat Arrow", "Flag", "Flower",
                   "Heart", "Pyramid", "Sign", "Star", "Talk Bubble"});
    m_directionLabel = Label(this, "id_251", tr("&Direction:"));
    m_direction = List(this, "id_235", {"Left", "Up", "Right", "Down"});
    m_roundLabel = Label(this, "id_250", tr("&Round:"));
    m_round = Spin(this, "id_164");
    m_appearanceLabel = Label(this, "id_252", tr("&Appearance:"));
    m_stars = List(this, "id_489",
                   {"4 points", "5 points", "6 points", "7 points", "8 points", "9 points", "10 points", "Star Burst 1",
                    "Star Burst 2"});
    m_bubbles = List(this, "id_494", {"Bubble 1", "Bubble 2", "Bubble 3", "Bubble 4", "Bubble 5", "Bubble 6", "Bubble 7"});
    m_signs = List(this, "id_495", {"Sign 1", "Sign 2", "Sign 3", "Sign 4", "Sign 5", "Sign 6", "Sign 7", "Sign 8"});
    m_alt = new QLineEdit(this);
    m_alt->setObjectName("id_166");
    m_border = new QCheckBox(tr("&Enable Border"), this);
    m_border->setObjectName("id_167");
    m_widthLabel = Label(this, "id_246", tr("&Width:"));
    m_width = Spin(this, "id_163");
    m_lineColorLabel = Label(this, "id_247", tr("&Color:"));
    m_lineColor = new CColorComboBox(this);
    m_lineColor->setObjectName("id_149");
    m_fillStyle = new QButtonGroup(this);
    // Ids and captions run in the order of CWebShape::FillStyle, because the loop index becomes
    // the button's id and Values() stores that id as the fill style: 0 solid, 1 gradient, 2 image,
    // 3 none.
    const char* const ids[] = {"id_329", "id_330", "id_325", "id_416"};
    const QString captions[] = {tr("&Solid"), tr("&Gradient"), tr("&Image"), tr("Tra&nsparent")};
    auto* radios = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(captions[i], this);
        radio->setObjectName(ids[i]);
        m_fillStyle->addButton(radio, i);
        radios->addWidget(radio);
    }
    m_label1 = Label(this, "id_248", QString());
    m_label2 = Label(this, "id_249", QString());
    m_styleLabel = Label(this, "id_333", tr("Sty&le:"));
    m_fillColor = new CColorComboBox(this);
    m_fillColor->setObjectName("id_147");
    m_gradient = new CBitmapComboBox(this);
    m_gradient->setObjectName("id_332");
    m_secondColor = new CColorComboBox(this);
    m_secondColor->setObjectName("id_150");
    m_image = new QLineEdit(this);
    m_image->setObjectName("id_285");
    m_browse = new QPushButton("..", this);
    m_browse->setObjectName("id_128");
    // A small button: the path field beside it has the room.
    m_browse->setMaximumWidth(m_browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    m_imageMode = List(this, "id_331", {"Tiled", "Stretched"});
    m_preview = new ShapePreview(this);
    m_preview->setObjectName("id_286");

    auto* figureBox = new QGroupBox(tr("Shape"), this);
    auto* figure = new QGridLayout(figureBox);
    auto* typeLabel = new QLabel(tr("&Type:"), figureBox);
    typeLabel->setBuddy(m_kind);
    figure->addWidget(typeLabel, 0, 0);
    figure->addWidget(m_kind, 0, 1);
    // A figure has at most one further choice (direction, corner radius or
    // variant): they share one row, each shown only for its figures.
    for (QLabel* label : {m_directionLabel, m_roundLabel, m_appearanceLabel})
        figure->addWidget(label, 1, 0);
    for (QWidget* field : std::initializer_list<QWidget*>{m_direction, m_round, m_stars, m_bubbles, m_signs})
        figure->addWidget(field, 1, 1);
    auto* altLabel = new QLabel(tr("&Alternate Text:"), figureBox);
    altLabel->setBuddy(m_alt);
    figure->addWidget(altLabel, 2, 0);
    figure->addWidget(m_alt, 2, 1);
    auto* borderBox = new QGroupBox(tr("Border"), this);
    auto* border = new QGridLayout(borderBox);
    border->addWidget(m_border, 0, 0, 1, 2);
    border->addWidget(m_widthLabel, 1, 0);
    border->addWidget(m_width, 1, 1);
    border->addWidget(m_lineColorLabel, 2, 0);
    border->addWidget(m_lineColor, 2, 1);
    auto* fillBox = new QGroupBox(tr("Fill"), this);
    auto* fill = new QGridLayout(fillBox);
    fill->addLayout(radios, 0, 0, 1, 3);
    fill->addWidget(m_label1, 1, 0);
    fill->addWidget(m_fillColor, 1, 1);
    // Shares its cell with the first colour. UpdateFillVisibility() shows the colour for styles 0
    // and 1 and this list for style 2, so the two are never visible together.
    fill->addWidget(m_imageMode, 1, 1);
    fill->addWidget(m_styleLabel, 2, 0);
    fill->addWidget(m_gradient, 2, 1, 1, 2);
    fill->addWidget(m_label2, 3, 0);
    fill->addWidget(m_secondColor, 3, 1);
    // The picture's path shares the row with its "Image:" label and takes
    // the row's width; the second colour stands there for a gradient.
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(m_image, 1);
    imageRow->addWidget(m_browse);
    fill->addLayout(imageRow, 3, 1, 1, 2);
    fill->setColumnStretch(1, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(figureBox);
    left->addWidget(borderBox);
    left->addWidget(fillBox);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_preview, 1);
    // Each label's '&' marks the shortcut to its field.
    m_directionLabel->setBuddy(m_direction);
    m_roundLabel->setBuddy(m_round);
    m_appearanceLabel->setBuddy(m_stars);
    m_widthLabel->setBuddy(m_width);
    m_lineColorLabel->setBuddy(m_lineColor);
    m_styleLabel->setBuddy(m_gradient);
    // Hidden controls keep their room, so the page (and the sheet's buttons)
    // stays put whatever the figure and the fill.
    for (QWidget* w : std::initializer_list<QWidget*>{m_directionLabel, m_direction, m_roundLabel, m_round,
                                                      m_appearanceLabel, m_stars, m_bubbles, m_signs, m_fillColor,
                                                      m_secondColor, m_gradient, m_styleLabel, m_image, m_browse,
                                                      m_imageMode}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    // Called before the connections below, so the first load sets off none of these handlers.
    // Inside a constructor the virtual call reaches this class's own version.
    ShowValues(values);

    // QComboBox::activated comes only from a user's choice, not from setCurrentIndex(), so loading
    // the page doesn't run this handler.
    connect(m_kind, &QComboBox::activated, this, [this] {
        m_values = Values();
        UpdateKindVisibility();
        InvalidatePreview();
    });
    for (QComboBox* box : {m_direction, m_imageMode, m_stars, m_bubbles, m_signs})
        connect(box, &QComboBox::activated, this, [this] {
            if (m_initialised)
                m_values = Values();
            InvalidatePreview();
        });
    connect(m_gradient, &QComboBox::activated, this, [this] {
        m_values = Values();
        InvalidatePreview();
    });
    // Unlike activated, valueChanged is also emitted by setValue(). When ShowValues() loads the
    // corner radius, the controls after it still hold their old state, and calling Values() then
    // would store that mixture in m_values; m_initialised prevents it.
    for (QSpinBox* spin : {m_width, m_round})
        connect(spin, &QSpinBox::valueChanged, this, [this] {
            if (m_initialised)
                m_values = Values();
            InvalidatePreview();
        });
    connect(m_fillStyle, &QButtonGroup::idClicked, this, [this] {
        m_values = Values();
        UpdateFillVisibility();
        InvalidatePreview();
    });
    // Values() takes the outline from the width alone, not from the tick, so the width must be 0
    // before the values are read. Unticking with a width of 5 thus stores lineWidth 0.
    connect(m_border, &QCheckBox::clicked, this, [this] {
        if (!m_border->isChecked())
            m_width->setValue(0);
        m_values = Values();
        UpdateBorder();
        InvalidatePreview();
    });
    connect(m_lineColor, &QComboBox::activated, this, [this] {
        m_values = Values();
        InvalidatePreview();
    });
    // The gradient swatches are painted with these two colours, so they are rebuilt as well. The
    // line colour has no part in them and needs only the preview.
    for (CColorComboBox* box : {m_fillColor, m_secondColor})
        connect(box, &QComboBox::activated, this, [this] {
            m_values = Values();
            RebuildSwatches();
            InvalidatePreview();
        });
    // An empty result leaves the path, the values and the modified state as they were.
    connect(m_browse, &QPushButton::clicked, this, [this] {
        const CString chosen = ChoosePictureFile(this, fromQString(m_image->text()));
        if (chosen.IsEmpty())
            return;
        m_image->setText(displayText(chosen));
        m_values = Values();
        InvalidatePreview();
        SetModified();
    });
}

// Loads the controls in an order that matters: the colours come before RebuildSwatches(), which
// paints with them, and the swatches before the gradient's selection, since an empty list can't
// select anything. The three Update calls come last because they read the controls just set.
void CWebShapeDlg::ShowValues(const ShapeValues& v)
{
    m_initialised = false;
    m_kind->setCurrentIndex(v.kind);
    m_direction->setCurrentIndex(v.direction);
    m_round->setValue(v.cornerRadius);
    m_stars->setCurrentIndex(v.starVariant);
    m_bubbles->setCurrentIndex(v.bubbleVariant);
    m_signs->setCurrentIndex(v.signVariant);
    m_alt->setText(displayText(v.altText));
    // The tick isn't a value of its own: it is derived from the width, so 0 shows as no border.
    m_border->setChecked(v.lineWidth > 0);
    m_width->setValue(v.lineWidth);
    m_lineColor->SetColor(v.lineColor);
    // button() returns null for an id outside 0 to 3. On a fresh page no radio is then checked,
    // checkedId() is -1, and Values() reports 0, a solid fill.
    if (QAbstractButton* style = m_fillStyle->button(v.fillStyle))
        style->setChecked(true);
    m_fillColor->SetColor(v.fillColor);
    m_secondColor->SetColor(v.secondColor);
    m_image->setText(displayText(v.fillImage));
    m_imageMode->setCurrentIndex(v.imageMode);
    RebuildSwatches();
    // A style without a swatch is shown as no selection. Values() then keeps the number already in
    // m_values, so opening the page doesn't replace it with 0.
    m_gradient->setCurrentIndex(gradientstyles::IsValid(v.gradientStyle) ? v.gradientStyle : -1);
    UpdateKindVisibility();
    UpdateFillVisibility();
    UpdateBorder();
    m_initialised = true;
}

// Shows the one extra choice that fits the selected figure. The numbers are positions in the type
// list: 1 is "Round rect"; 3, 8, 10 and 15 are "Bowl", "Triangle", "Arrow" and "Fat Arrow", which
// have a direction; 20, 21 and 22 are "Sign", "Star" and "Talk Bubble", which have variants. For
// "Ellipse", 2, the row stays empty.
void CWebShapeDlg::UpdateKindVisibility()
{
    const int kind = m_kind->currentIndex();
    for (QWidget* w : std::initializer_list<QWidget*>{m_round, m_roundLabel})
        w->setVisible(kind == 1);
    const bool directed = kind == 3 || kind == 8 || kind == 10 || kind == 15;
    m_directionLabel->setVisible(directed);
    m_direction->setVisible(directed);
    m_appearanceLabel->setVisible(kind >= 20 && kind <= 22);
    // Three lists share this label, so its shortcut must follow the one on show; a hidden list
    // can't take the focus.
    m_appearanceLabel->setBuddy(kind == 20 ? m_signs : kind == 22 ? m_bubbles : m_stars);
    m_signs->setVisible(kind == 20);
    m_stars->setVisible(kind == 21);
    m_bubbles->setVisible(kind == 22);
}

// Chooses the controls by the checked radio's id. Fields in the same grid cell get opposite
// conditions here, so a new style must keep them exclusive. The two row labels are reworded, or
// emptied for style 3, rather than hidden.
void CWebShapeDlg::UpdateFillVisibility()
{
    const int style = m_fillStyle->checkedId();
    m_fillColor->setVisible(style == 0 || style == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{m_secondColor, m_gradient, m_styleLabel})
        w->setVisible(style == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{m_image, m_browse, m_imageMode})
        w->setVisible(style == 2);
    m_label1->setText(style == 0 || style == 1 ? tr("Color 1:") : style == 2 ? tr("Style:") : QString());
    m_label2->setText(style == 1 ? tr("Color 2:") : style == 2 ? tr("Image:") : QString());
}

void CWebShapeDlg::UpdateBorder()
{
    const bool on = m_border->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_width, m_lineColor, m_widthLabel, m_lineColorLabel})
        w->setEnabled(on);
}

// The style is read before the refill: from the list once it has entries, and from m_values on the
// first call, when it is still empty. The swatch width is never below 60: with a scroll bar metric
// of 17, a box 200 wide gives 155, while one 100 wide gives 55 and is raised to 60.
void CWebShapeDlg::RebuildSwatches()
{
    const int style = m_gradient->count() ? m_gradient->currentIndex() : m_values.gradientStyle;
    const int width = std::max(m_gradient->width() - 28 - GetSystemMetrics(SM_CXHSCROLL), 60);
    gradientstyles::FillSwatches(*m_gradient, width, 50 - 28, m_fillColor->GetColor(), m_secondColor->GetColor(), style);
}

void CWebShapeDlg::InvalidatePreview()
{
    // update() only queues a repaint, so several changes in a row, such as unticking the border,
    // can end in a single drawing.
    if (m_preview)
        m_preview->update();
}

// Starts from m_values, so what the controls can't express is carried over. An index or id of -1,
// meaning nothing selected, becomes 0. The text fields have no handler here; their text is picked
// up whenever this runs.
ShapeValues CWebShapeDlg::Values() const
{
    ShapeValues v = m_values;
    v.kind = std::max(m_kind->currentIndex(), 0);
    v.direction = std::max(m_direction->currentIndex(), 0);
    v.cornerRadius = m_round->value();
    v.starVariant = std::max(m_stars->currentIndex(), 0);
    v.bubbleVariant = std::max(m_bubbles->currentIndex(), 0);
    v.signVariant = std::max(m_signs->currentIndex(), 0);
    v.altText = fromQString(m_alt->text());
    v.lineWidth = m_width->value();
    v.lineColor = m_lineColor->GetColor();
    v.fillStyle = std::max(m_fillStyle->checkedId(), 0);
    v.fillColor = m_fillColor->GetColor();
    v.secondColor = m_secondColor->GetColor();
    // With no swatch selected, the style copied from m_values stands.
    if (m_gradient->currentIndex() >= 0)
        v.gradientStyle = m_gradient->currentIndex();
    v.fillImage = fromQString(m_image->text());
    v.imageMode = std::max(m_imageMode->currentIndex(), 0);
    return v;
}

// Fits the object into the area and centres it. For an area of 140 by 140 and an object of 200 by
// 100, the margin is 8, the room 124 each way and the scale 0.62, which gives 124 by 62 at (8,
// 39). Without an object size the result is (1, 1), 137 by 137.
QRect CWebShapeDlg::PreviewRect(const QSize& area) const
{
    const QRect whole(1, 1, area.width() - 3, area.height() - 3);   // as CRect(1, 1, w - 2, h - 2)
    if (m_objectSize.cx <= 0 || m_objectSize.cy <= 0)
        return whole;
    // A margin of the face all round, so even a shape in the face's own
    // colour shows where it ends; the object's aspect ratio is kept.
    const int margin = std::min(8, std::min(area.width(), area.height()) / 8);
    const double roomW = std::max(1, area.width() - 2 * margin);
    const double roomH = std::max(1, area.height() - 2 * margin);
    const double scale = std::min(roomW / m_objectSize.cx, roomH / m_objectSize.cy);
    // Adding 0.5 rounds to the nearest pixel. The lower bound keeps a very flat object visible:
    // 1000 by 1 at scale 0.124 would otherwise get a height of 0. The room is at least 1, so the
    // bounds can't cross.
    const int w = std::clamp(static_cast<int>(m_objectSize.cx * scale + 0.5), 1, static_cast<int>(roomW));
    const int h = std::clamp(static_cast<int>(m_objectSize.cy * scale + 0.5), 1, static_cast<int>(roomH));
    return QRect((area.width() - w) / 2, (area.height() - h) / 2, w, h);
}

QImage CWebShapeDlg::RenderPreview(const QSize& area) const
{
    // The shape is drawn on a transparent picture, so the page shows round
    // it: a shape in the face colour (the default grey) stays visible.
    QImage picture(area, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the early return too.
    picture.fill(Qt::transparent);
    if (area.width() < 3 || area.height() < 3)
        return picture;
    const ShapeValues v = Values();
    // The temporary shape gets a document of its own, so drawing the preview doesn't involve the
    // one being edited. It is declared before the shape and therefore destroyed after it.
    CVeltranoDoc doc;
    CWebShape shape;
    shape.SetDocument(&doc);
    shape.SetValues(v);
    const QRect box = PreviewRect(area);
    // The far edges are computed as left plus width and top plus height because QRect::right() and
    // bottom() are one less than that.
    shape.SetRectDirect(CRect(box.left(), box.top(), box.left() + box.width(), box.top() + box.height()));
    {
        // The inner block ends the painter before the picture it paints on is returned.
        QPainter painter(&picture);
        shape.Draw(&painter);
    }
    shape.SetDocument(nullptr);
    return picture;
}

// Cancelling returns before ApplyValues(), the only place here where the shape takes over the
// pages' results. Those results are read while the local sheet still exists.
void CWebShape::Properties()
{
    CPropertySheet sheet(QStringLiteral("Shape Properties"));
    auto* general = new CWebShapeDlg(GetValues());
    // An extent of zero or less would make the preview fill its whole area instead of keeping the
    // proportions.
    general->SetObjectSize(GetNormalizedRect().Size());
    auto* link = CLinkDlg::ForObject(m_pDocument, m_strLinkUrl, m_strLinkTarget);
    auto* events = new CEventsDlg;   // the image's events are offered
    events->m_pDocument = m_pDocument;
    events->m_events = m_events;
    sheet.AddPage(general);
    sheet.AddPage(link);
    sheet.AddPage(events);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    ApplyValues(general->m_values, link->m_strAddress, link->m_strTarget, events->m_events);
}
