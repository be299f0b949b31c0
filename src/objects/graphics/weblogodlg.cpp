/*
 * Runs an editing session on a copy of a logo's values, showing the result live, and hands the
 * copy back to the logo when the dialog closes. Edits flow one way: a control or fill page changes
 * the dialog's values, the preview frame is marked for repainting, and the paint passes those
 * values to a private logo object that draws itself. A loading flag in the fill pages and an
 * initialised flag in the dialog keep values being filled in from counting as edits. The fill
 * pages share one list of texture thumbnails, read on first need.
 */
#include "objects/graphics/weblogodlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <memory>

#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "controls/imagecombobox.h"
#include "controls/imagelist.h"
#include "controls/pagetabctrl.h"
#include "model/veltranodoc.h"
#include "objects/graphics/steppedspin.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/shellui.h"

namespace {

// Width and height in pixels of a texture thumbnail; the image list and the scaling in Store must
// agree on it.
constexpr int kThumb = 45;
// The classic button face behind the preview.
constexpr QRgb kButtonFace = 0xFFC0C0C0;

// Entry order matches LogoFillKind, since the list index is stored as the fill's kind: picking
// "Texture", entry 2, stores LogoTexture.
const char* const kFillKinds[] = {"Solid", "Hatch", "Texture", "Path Gradient", "Linear Gradient"};
// The index is stored as gradientStyle, 0 to 3; the default of 1 shows "Vertical".
const char* const kGradientStyles[] = {"Horizontal", "Vertical", "Forward Diagonal", "Backward Diagonal"};
// 53 entries whose index is stored as hatchStyle, so the order must stay; the default of 48 shows
// "Small Grid". SetFill tests against the literal 53, which has to follow a change in length.
const char* const kHatchStyles[] = {
    "Horizontal", "Vertical", "Forward Diagonal", "Backward Diagonal", "Cross", "Diagonal Cross", "05 Percent",
    "10 Percent", "20 Percent", "25 Percent", "30 Percent", "40 Percent", "50 Percent", "60 Percent", "70 Percent",
    "75 Percent", "80 Percent", "90 Percent", "Light Downward Diagonal", "Light Upward Diagonal",
    "Dark Downward Diagonal", "Dark Upward Diagonal", "Wide Downward Diagonal", "Wide Upward Diagonal",
    "Light Vertical", "Light Horizontal", "Narrow Vertical", "Narrow Horizontal", "Dark Vertical", "Dark Horizontal",
    "Dashed DownwardDiagonal", "Dashed UpwardDiagonal", "Dashed Horizontal", "Dashed Vertical", "Small Confetti",
    "Large Confetti", "ZigZag", "Wave", "Diagonal Brick", "Horizontal Brick", "Weave", "Plaid", "Divot",
    "Dotted Grid", "Dotted Diamond", "Shingle", "Trellis", "Sphere", "Small Grid", "Small Checker Board",
    "Large Checker Board", "Outlined Diamond", "Solid Diamond"};
// 22 entries, the index stored as the shape: "Rectangle" is 0 and "Text Only" is 21, as in
// LogoShapeKind. Inserting one in the middle would shift the meaning of the values after it.
const char* const kShapes[] = {"Rectangle", "Ellipse", "Heart", "Diamond", "Octagon", "Hexagon",
                               "Star (4 points)", "Star (5 points)", "Star (6 points)", "Star (7 points)",
                               "Star (8 points)", "Star (9 points)", "Star (10 points)", "Burst", "Flag",
                               "Sign 1", "Sign 2", "Sign 3", "Sign 4", "Sign 5", "Sign 6", "Text Only"};
// Titles of the fill tabs, one for each CWebLogo::Part in the same order.
const char* const kPageTitles[] = {"Background", "Border", "Text", "Text Border"};

// Builds a fixed drop-down list, the entry count taken from the array's type. Adding the first
// item makes entry 0 current, so connections are made after this call and the real value is
// selected later.
template <size_t N>
QComboBox* List(const char* id, const char* const (&items)[N], QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(id));
    for (const char* item : items)
        combo->addItem(QLatin1String(item));
    return combo;
}

QCheckBox* Check(const char* id, const char* label, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromLatin1(label), parent);
    box->setObjectName(QLatin1String(id));
    return box;
}

// Only low and high differ from one number to the next; the pair of wide limits is the same for
// all of them.
CSteppedSpin* Number(const char* id, int low, int high, QWidget* parent)
{
    auto* spin = new CSteppedSpin(low, high, -1000000, 1000000, parent);
    spin->setObjectName(QLatin1String(id));
    return spin;
}

// Thumbnails and paths run in parallel: picture i belongs to paths[i]. The view holds a pointer to
// the images member, so the store has to stay at one address for as long as the view is used.
struct TextureStore
{
    CImageList images{kThumb, kThumb};
    QStringList paths;
    bool loaded = false;
    LogoTextureList view;
};

// Fills the store on the first call and returns the same object afterwards. It builds pixmaps, so
// the application object must exist by then. A missing or empty folder gives an empty list that
// still counts as loaded.
TextureStore& Store()
{
    static TextureStore store;
    if (!store.loaded) {
        store.loaded = true;
        const QDir folder(CWebLogo::TexturesFolder());
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            const QString path = folder.filePath(name);
            QImage picture(path);
            // Skipping the file in both lists keeps the indexes level: with a.png, notes.txt and
            // b.png, the second picture gets index 1 in the images and in the paths.
            if (picture.isNull())
                continue;   // not a picture: no entry
            // Proportions are given up here: a 90 by 45 picture is squeezed to 45 by 45, so that
            // it fills the whole thumbnail.
            if (picture.size() != QSize(kThumb, kThumb))
                picture = picture.scaled(kThumb, kThumb, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // An opaque white ground lets see-through pictures show on white. The temporary
            // painter ends with its own statement, before the thumbnail is turned into a pixmap.
            QImage thumb(kThumb, kThumb, QImage::Format_RGB32);
            thumb.fill(Qt::white);
            QPainter(&thumb).drawImage(0, 0, picture);
            store.images.Add(QPixmap::fromImage(thumb));
            store.paths << path;
        }
        // Set last, because paths is copied into the view; names added to the store later would
        // not show there.
        store.view = {&store.images, store.paths};
    }
    return store;
}

} // namespace

const LogoTextureList& LogoTextures() { return Store().view; }

// Empties the store in place and lets Store fill it again, so references from LogoTextures stay
// valid and see the new content. Fill pages already built keep the list entries they were given.
void ReloadLogoTextures()
{
    TextureStore& store = Store();
    store.images = CImageList(kThumb, kThumb);
    store.paths.clear();
    store.loaded = false;
    Store();
}

// ------------------------------------------------------------------ fill page

CWebLogoFillPage::CWebLogoFillPage(CWebLogoDlg* owner, bool borderPage) : m_owner(owner)
{
    // The controls are created and filled before the first connect, so building the lists reports
    // nothing to an owner that is itself still under construction.
    auto* form = new QFormLayout(this);
    m_kind = List("id_5021", kFillKinds, this);
    m_gradient = List("id_5023", kGradientStyles, this);
    m_hatch = List("id_5019", kHatchStyles, this);
    m_texture = new CImageComboBox(this);
    m_texture->setObjectName(QStringLiteral("id_5020"));
    m_start = new CColorComboBox(this);
    m_start->setObjectName(QStringLiteral("id_5022"));
    m_end = new CColorComboBox(this);
    m_end->setObjectName(QStringLiteral("id_5024"));
    m_3d = Check("id_5029", "3D &Border", this);
    // The check box exists on each page, so the other methods need no null test, but it shows on
    // the border page alone.
    m_3d->setVisible(borderPage);
    form->addRow(QStringLiteral("&Fill Effect:"), m_kind);
    form->addRow(QStringLiteral("&Gradient Style:"), m_gradient);
    form->addRow(QStringLiteral("&Hatch Style:"), m_hatch);
    form->addRow(QStringLiteral("&Texture:"), m_texture);
    form->addRow(QStringLiteral("&Start Color:"), m_start);
    form->addRow(QStringLiteral("&End Color:"), m_end);
    form->addRow(QString(), m_3d);

    const LogoTextureList& textures = LogoTextures();
    // One entry per texture, carrying its index into the path list; redrawing is held back while
    // they are added.
    m_texture->setUpdatesEnabled(false);
    m_texture->SetImageList(textures.images);
    for (int i = 0; i < textures.paths.size(); ++i)
        m_texture->AddItem(i, i);
    m_texture->setUpdatesEnabled(true);
    // With no textures there is nothing to select, and ApplyTexture rejects whatever entry number
    // it gets.
    m_texture->setCurrentIndex(textures.paths.isEmpty() ? -1 : 0);

    connect(m_kind, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_loading)
            return;
        // Turning to the texture kind also takes over the name of the entry shown in the list. If
        // the fill's own texture was not found, SelectTexture left the first entry showing, and
        // that is the one stored.
        m_fill.kind = index;
        if (index == LogoTexture)
            ApplyTexture();
        EnableByKind();
        Report();
    });
    connect(m_gradient, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_loading) {
            m_fill.gradientStyle = index;
            Report();
        }
    });
    connect(m_hatch, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_loading) {
            m_fill.hatchStyle = index;
            Report();
        }
    });
    // The palette reports every choice, a custom colour included.
    connect(m_start, &QComboBox::activated, this, [this] {
        if (!m_loading) {
            m_fill.startColor = m_start->GetCurrentColor();
            Report();
        }
    });
    connect(m_end, &QComboBox::activated, this, [this] {
        if (!m_loading) {
            m_fill.endColor = m_end->GetCurrentColor();
            Report();
        }
    });
    connect(m_texture, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            ApplyTexture();
    });
    connect(m_3d, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        // The 3D flag belongs to the logo as a whole and not to one fill, so it reaches the owner
        // by a call of its own.
        m_border3D = on;
        m_owner->OnBorder3DChanged(on);
    });
    // m_fill is still a default solid fill here, so of the controls below the kind list only the
    // start colour is enabled until SetFill runs.
    EnableByKind();
}

// Shows a fill without reporting it back: m_loading silences the handlers while the controls
// change. The whole fill is kept, and a value outside its list shows no selection but survives in
// m_fill until the user picks something. The texture list is left to SelectTexture.
void CWebLogoFillPage::SetFill(const LogoFill& fill, bool border3D)
{
    m_loading = true;
    m_fill = fill;
    m_border3D = border3D;
    m_kind->setCurrentIndex(fill.kind >= 0 && fill.kind <= 4 ? fill.kind : -1);
    m_gradient->setCurrentIndex(fill.gradientStyle >= 0 && fill.gradientStyle <= 3 ? fill.gradientStyle : -1);
    // For example, hatch style 60 has no entry, so the list shows nothing while m_fill.hatchStyle
    // remains 60.
    m_hatch->setCurrentIndex(fill.hatchStyle >= 0 && fill.hatchStyle < 53 ? fill.hatchStyle : -1);
    m_start->SetColor(fill.startColor);
    m_end->SetColor(fill.endColor);
    m_3d->setChecked(border3D);
    m_loading = false;
    EnableByKind();
}

// The bare name is expanded to a full path and looked up whole, so it matches only if TexturePath
// builds the same string that the folder listing gave.
void CWebLogoFillPage::SelectTexture(const CString& name)
{
    const QString wanted = CWebLogo::TexturePath(name);
    const QStringList& paths = LogoTextures().paths;
    const int found = wanted.isEmpty() ? -1 : static_cast<int>(paths.indexOf(wanted));
    if (found < 0)
        return;
    // Without the flag, moving the selection would run ApplyTexture and report an edit.
    m_loading = true;
    m_texture->setCurrentIndex(found);
    m_loading = false;
}

// The start colour serves four kinds, the end colour the three that use two colours. A kind
// outside the enum disables every control here, leaving the kind list itself to choose from.
void CWebLogoFillPage::EnableByKind()
{
    const int kind = m_fill.kind;
    m_gradient->setEnabled(kind == LogoLinearGradient);
    m_hatch->setEnabled(kind == LogoHatch);
    m_texture->setEnabled(kind == LogoTexture);
    m_start->setEnabled(kind == LogoSolid || kind == LogoHatch || kind == LogoPathGradient ||
                        kind == LogoLinearGradient);
    m_end->setEnabled(kind == LogoHatch || kind == LogoPathGradient || kind == LogoLinearGradient);
    m_3d->setEnabled(kind == LogoLinearGradient);
}

// Stores the shown entry's bare file name, since the folder is joined again when the picture is
// read. An entry number outside the path list changes nothing.
void CWebLogoFillPage::ApplyTexture()
{
    const QStringList& paths = LogoTextures().paths;
    const qintptr entry = m_texture->GetItemData(m_texture->currentIndex());
    if (entry < 0 || entry >= paths.size())
        return;
    m_fill.texture = paths::FileName(fromQString(paths[static_cast<int>(entry)]));
    // True tells the dialog to drop the preview's cached texture pictures before the next paint.
    m_owner->OnFillChanged(this, true);
}

void CWebLogoFillPage::Report() { m_owner->OnFillChanged(this, false); }

// ------------------------------------------------------------------ dialog

CLogoPreviewBox::CLogoPreviewBox(CWebLogoDlg* owner) : QGroupBox(QStringLiteral("Preview"), owner), m_owner(owner)
{
    setObjectName(QStringLiteral("id_286"));
    setMinimumSize(200, 120);
}

void CLogoPreviewBox::paintEvent(QPaintEvent* event)
{
    // The base class goes first: it draws the frame and title, and the preview is then laid inside
    // them.
    QGroupBox::paintEvent(event);
    QPainter painter(this);
    m_owner->paintPreview(painter);
}

// Works in steps whose order matters: create the controls, show the values, add the fill pages,
// connect the signals. The width and height are the logo's own size, needed for drawing the
// preview in proportion.
CWebLogoDlg::CWebLogoDlg(const LogoValues& values, int width, int height, QWidget* parent)
    : QDialog(parent), m_values(values), m_width(width), m_height(height)
{
    setWindowTitle(QStringLiteral("Logo Properties"));
    setObjectName(QStringLiteral("id_31001"));
    auto* top = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    top->addLayout(upper);

    auto* textBox = new QGroupBox(QStringLiteral("Text"), this);
    auto* textForm = new QFormLayout(textBox);
    m_text = new QLineEdit(textBox);
    m_text->setObjectName(QStringLiteral("id_1580"));
    m_font = new CFontComboBox(textBox);
    m_font->setObjectName(QStringLiteral("id_281"));
    m_size = new QComboBox(textBox);
    m_size->setObjectName(QStringLiteral("id_282"));
    // 61 sizes, 12 to 252 in steps of 4; the default of 32 is the sixth.
    for (int size = 12; size <= 252; size += 4)
        m_size->addItem(QString::number(size));
    const char* const hAligns[] = {"Left", "Center", "Right"};
    const char* const vAligns[] = {"Top", "Middle", "Bottom"};
    m_hAlign = List("id_284", hAligns, textBox);
    m_vAlign = List("id_271", vAligns, textBox);
    m_bold = Check("id_143", "&Bold", textBox);
    m_italic = Check("id_144", "&Italic", textBox);
    m_underline = Check("id_145", "&Underline", textBox);
    m_strike = Check("id_5005", "&Strikethrough", textBox);
    m_outline = Number("id_5015", 0, 100, textBox);
    m_wrap = Check("id_5033", "&Wrap Text", textBox);
    m_textShadowX = Number("id_5027", -100, 100, textBox);
    m_textShadowY = Number("id_5031", -100, 100, textBox);
    m_textShadowOpacity = Number("id_5028", 0, 255, textBox);
    textForm->addRow(QStringLiteral("&Logo Text:"), m_text);
    textForm->addRow(QStringLiteral("&Font Type:"), m_font);
    textForm->addRow(QStringLiteral("Font Si&ze:"), m_size);
    textForm->addRow(QStringLiteral("Align &Horizontal:"), m_hAlign);
    textForm->addRow(QStringLiteral("Align &Vertical:"), m_vAlign);
    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : {m_bold, m_italic, m_underline, m_strike})
        styles->addWidget(box);
    textForm->addRow(styles);
    textForm->addRow(QStringLiteral("T&ext Border:"), m_outline);
    textForm->addRow(QString(), m_wrap);
    textForm->addRow(QStringLiteral("Shadow Offset &X:"), m_textShadowX);
    textForm->addRow(QStringLiteral("Shadow Offset &Y:"), m_textShadowY);
    textForm->addRow(QStringLiteral("Shadow &Transparency:"), m_textShadowOpacity);
    upper->addWidget(textBox);

    auto* logoBox = new QGroupBox(QStringLiteral("Logo"), this);
    auto* logoForm = new QFormLayout(logoBox);
    m_shape = List("id_5007", kShapes, logoBox);
    m_border = Number("id_5009", 0, 100, logoBox);
    m_antiAlias = Check("id_5006", "Anti Alias", logoBox);
    m_shapeShadowX = Number("id_5029", -100, 100, logoBox);
    m_shapeShadowY = Number("id_5032", -100, 100, logoBox);
    m_shapeShadowOpacity = Number("id_5030", 0, 255, logoBox);
    logoForm->addRow(QStringLiteral("Sh&ape:"), m_shape);
    logoForm->addRow(QStringLiteral("Bor&der Size:"), m_border);
    logoForm->addRow(QString(), m_antiAlias);
    logoForm->addRow(QStringLiteral("Shadow Offset X:"), m_shapeShadowX);
    logoForm->addRow(QStringLiteral("Shadow Offset Y:"), m_shapeShadowY);
    logoForm->addRow(QStringLiteral("Shadow Transparency:"), m_shapeShadowOpacity);
    upper->addWidget(logoBox);

    auto* lower = new QHBoxLayout;
    top->addLayout(lower);
    auto* fillBox = new QGroupBox(QStringLiteral("Fill Effects"), this);
    auto* fillLayout = new QVBoxLayout(fillBox);
    m_tabs = new CPageTabCtrl(fillBox);
    m_tabs->setObjectName(QStringLiteral("id_5020"));
    fillLayout->addWidget(m_tabs);
    lower->addWidget(fillBox);
    m_previewBox = new CLogoPreviewBox(this);
    lower->addWidget(m_previewBox, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);

    // Font: the first entry that begins with the face, else with "Arial".
    const QString face = displayText(m_values.fontFace);
    // Two passes, the face first. An empty face is skipped, as every entry would begin with it.
    // The fallback only moves the selection: m_values.fontFace keeps its name until the user picks
    // another font.
    int fontIndex = -1;
    for (const QString& prefix : {face, QStringLiteral("Arial")}) {
        for (int i = 0; i < m_font->count() && fontIndex < 0 && !prefix.isEmpty(); ++i)
            if (m_font->itemText(i).startsWith(prefix, Qt::CaseInsensitive))
                fontIndex = i;
        if (fontIndex >= 0)
            break;
    }
    m_font->setCurrentIndex(fontIndex);
    // A size off the list shows no entry and stays as it is.
    m_size->setCurrentIndex(m_size->findText(QString::number(m_values.fontSize)));

    // v refers to m_values itself, so this must come before the connections: a ReadControls run
    // halfway would overwrite values still to be shown with the controls' initial states.
    const LogoValues& v = m_values;
    m_text->setText(displayText(v.text));
    m_hAlign->setCurrentIndex(v.horzAlign >= 0 && v.horzAlign <= 2 ? v.horzAlign : -1);
    m_vAlign->setCurrentIndex(v.vertAlign >= 0 && v.vertAlign <= 2 ? v.vertAlign : -1);
    m_bold->setChecked(v.bold);
    m_italic->setChecked(v.italic);
    m_underline->setChecked(v.underline);
    m_strike->setChecked(v.strikeout);
    m_outline->setValue(v.textOutlineSize);
    m_wrap->setChecked(v.wrapText);
    m_textShadowX->setValue(v.textShadowX);
    m_textShadowY->setValue(v.textShadowY);
    m_textShadowOpacity->setValue(v.textShadowOpacity);
    // A shape outside 0 to 21 shows no entry, and ReadControls then leaves the stored number
    // alone.
    m_shape->setCurrentIndex(v.shape >= 0 && v.shape <= 21 ? v.shape : -1);
    m_border->setValue(v.borderSize);
    m_antiAlias->setChecked(v.antiAlias);
    m_shapeShadowX->setValue(v.shapeShadowX);
    m_shapeShadowY->setValue(v.shapeShadowY);
    m_shapeShadowOpacity->setValue(v.shapeShadowOpacity);

    // Pages are added in Part order, so tab number, page index and fill index are the same number;
    // OnFillChanged relies on that.
    for (int part = 0; part < 4; ++part) {
        m_pages[part] = new CWebLogoFillPage(this, part == CWebLogo::Border);
        m_pages[part]->setObjectName(QStringLiteral("fillpage_%1").arg(part));
        m_tabs->AddPage(QString::fromLatin1(kPageTitles[part]), m_pages[part]);
        m_pages[part]->SetFill(v.fills[part], v.border3D);
        m_pages[part]->SelectTexture(v.fills[part].texture);
    }

    // Every edit, click and choice reads the controls back and redraws.
    const auto changed = [this] {
        if (m_initialised) {
            ReadControls();
            InvalidatePreview();
        }
    };
    connect(m_text, &QLineEdit::textChanged, this, changed);
    for (CSteppedSpin* spin : {m_outline, m_textShadowX, m_textShadowY, m_textShadowOpacity, m_border,
                               m_shapeShadowX, m_shapeShadowY, m_shapeShadowOpacity})
        connect(spin, &QSpinBox::valueChanged, this, changed);
    // clicked reports the user's clicks alone; setChecked from code does not raise it.
    for (QCheckBox* box : {m_bold, m_italic, m_underline, m_strike, m_antiAlias, m_wrap})
        connect(box, &QCheckBox::clicked, this, changed);
    for (QComboBox* combo : {m_shape, m_hAlign, m_vAlign})
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
    // Font and size are stored by their own handlers and not in ReadControls, because their lists
    // may show a substitute or nothing. Otherwise an edit elsewhere would replace the logo's real
    // font with the entry that happens to be shown.
    connect(m_font, &QComboBox::currentIndexChanged, this, [this] {
        if (m_initialised) {
            m_values.fontFace = fromQString(m_font->currentText());
            InvalidatePreview();
        }
    });
    connect(m_size, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 has no text to turn into a size.
        if (m_initialised && index >= 0) {
            m_values.fontSize = m_size->itemText(index).toInt();
            InvalidatePreview();
        }
    });
    // From here on, changes count as edits.
    m_initialised = true;
}

// Copies the controls into m_values in one go, whichever of them changed. Lists without a
// selection are skipped, so an out-of-range alignment or shape is not overwritten by -1. Fills and
// the 3D flag arrive through OnFillChanged and OnBorder3DChanged.
void CWebLogoDlg::ReadControls()
{
    LogoValues& v = m_values;
    v.text = fromQString(m_text->text());
    if (m_hAlign->currentIndex() >= 0)
        v.horzAlign = m_hAlign->currentIndex();
    if (m_vAlign->currentIndex() >= 0)
        v.vertAlign = m_vAlign->currentIndex();
    v.bold = m_bold->isChecked();
    v.italic = m_italic->isChecked();
    v.underline = m_underline->isChecked();
    v.strikeout = m_strike->isChecked();
    v.textOutlineSize = m_outline->value();
    v.wrapText = m_wrap->isChecked();
    v.textShadowX = m_textShadowX->value();
    v.textShadowY = m_textShadowY->value();
    v.textShadowOpacity = m_textShadowOpacity->value();
    if (m_shape->currentIndex() >= 0)
        v.shape = m_shape->currentIndex();
    v.borderSize = m_border->value();
    v.antiAlias = m_antiAlias->isChecked();
    v.shapeShadowX = m_shapeShadowX->value();
    v.shapeShadowY = m_shapeShadowY->value();
    v.shapeShadowOpacity = m_shapeShadowOpacity->value();
}

// The page passes its complete fill, which replaces the one stored for the tab. With no tab shown,
// or before the constructor is done, the report is dropped.
void CWebLogoDlg::OnFillChanged(const CWebLogoFillPage* page, bool textureChanged)
{
    const int tab = m_tabs->ShownIndex();
    if (!m_initialised || tab < 0 || tab > 3)
        return;
    m_values.fills[tab] = page->Fill();
    if (textureChanged)
        m_preview.DropTextures();
    InvalidatePreview();
}

void CWebLogoDlg::OnBorder3DChanged(bool on)
{
    if (!m_initialised)
        return;
    m_values.border3D = on;
    InvalidatePreview();
}

// update only queues a paint, so several changes in one go cost one rendering, and it is limited
// to the area that shows the picture.
void CWebLogoDlg::InvalidatePreview() { m_previewBox->update(PreviewFrame()); }

// Leaves room for the title at the top and the border around: a box of 200 by 120 gives a frame of
// 184 by 96 at (8, 16).
QRect CWebLogoDlg::PreviewFrame() const { return m_previewBox->rect().adjusted(8, 16, -8, -8); }

// A logo wider in proportion than the frame is fitted to the width, any other to the height, and
// the result is centred. A 400 by 100 logo in a 184 by 96 frame has ratio 4 against about 1.92, so
// it becomes 184 by 46 at (0, 25). A size of zero or less gives an empty rectangle, which also
// avoids dividing by zero.
QRect CWebLogoDlg::PreviewPlacement(int w, int h, int fw, int fh)
{
    if (w <= 0 || h <= 0 || fw <= 0 || fh <= 0)
        return QRect();
    const double r = static_cast<double>(w) / h;
    int dw, dh;
    if (r > static_cast<double>(fw) / fh) {
        dw = fw;
        dh = static_cast<int>(fw / r);
    } else {
        // A square logo in that frame takes this branch: 96 by 96 at (44, 0).
        dw = static_cast<int>(r * fh);
        dh = fh;
    }
    return QRect(fw / 2 - dw / 2, fh / 2 - dh / 2, dw, dh);
}

// Draws the logo at its full size first and scales the finished picture, so borders, shadows and
// text keep their proportion to the shape. Without a positive logo size the plain background is
// returned.
QImage CWebLogoDlg::RenderPreview(const QSize& frame)
{
    QImage out(frame, QImage::Format_ARGB32_Premultiplied);
    out.fill(kButtonFace);
    if (m_width <= 0 || m_height <= 0)
        return out;
    m_preview.SetValues(m_values);
    m_preview.SetRectDirect(CRect(0, 0, m_width, m_height));
    QImage logo(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
    // A new image holds undefined pixels; clearing them lets the background show wherever the logo
    // paints nothing.
    logo.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is drawn into another one.
        QPainter p(&logo);
        m_preview.DrawLogo(p, 0, 0, m_width, m_height);
    }
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(PreviewPlacement(m_width, m_height, frame.width(), frame.height()), logo);
    return out;
}

void CWebLogoDlg::paintPreview(QPainter& painter)
{
    const QRect frame = PreviewFrame();
    // A box too small for its margins has nothing to show, and such a call is not counted in
    // m_paints.
    if (frame.isEmpty())
        return;
    ++m_paints;
    painter.drawImage(frame.topLeft(), RenderPreview(frame.size()));
}

// ------------------------------------------------------------------ the object's side

void CWebLogo::Properties()
{
    // The dialog edits a copy, so this object's values stay unchanged while it is open. The copy
    // is handed over after Cancel too; the ok flag decides whether it is stored.
    const CRect r = GetNormalizedRect();
    CWebLogoDlg dialog(GetValues(), r.Width(), r.Height());
    const bool ok = ShellUi().Exec(&dialog) == QDialog::Accepted;
    CloseProperties(ok, dialog.m_values);
}
