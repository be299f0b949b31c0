/*
 * Lets the user edit a copy of the bar's style values and shows the result in a live preview.
 * OnInitPage puts the values into the controls; after that most controls write their change
 * straight into m_values, while alignment and sound are collected by ReadBack. The preview is a
 * friend of the page: it paints from m_values and from two style pictures that are loaded when
 * first needed. Pointer moves over the painted button switch it to the mouse-over look and call
 * back into the page for the sound. The caller reads m_values once the sheet is accepted.
 */
#include "objects/navigation/webnavigationbarpage2.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "model/utils.h"
#include "modeldlg/filechooser.h"
#include "objects/navigation/soundpreview.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/syscolors.h"

namespace {

// Pairs of description and pattern list separated by '|', the whole closed by "||".
constexpr const char* kSoundFilter =
    "All Audio Files (*.wav,*.aif,*aifc,*.au,*.snd)|*.wav;*.aif;*aifc;*.au;*.snd|Wave Files (*.wav)|*.wav|AIFF Sound "
    "Files (*.aif,*.aifc,*.aiff)|*.aif;*.aifc;*.aiff|AU Sound Files (*.au,*.snd)|*.au;*.snd|All Files (*.*)|*.*||";
constexpr QSize kSwatch(96, 24);

QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Builds the preview font from the size choice and ignores the stored height. The size is kept at
// 1 or more because Qt rejects a pixel size of 0 or less.
QFont PageFont(const NavBarStyleValues& v)
{
    QFont font(toQString(v.font.face));
    font.setPixelSize(std::max(1, PointsToPixels(HtmlFontSizeToPoints(v.sizeChoice))));
    font.setBold(v.font.weight >= 700);
    font.setItalic(v.font.italic != 0);
    font.setUnderline(v.font.underline != 0);
    return font;
}

// A list picture: the style scaled into the swatch, aspect ratio kept.
QIcon Swatch(const QImage& picture)
{
    // This format has no alpha, so the swatch is first filled with the list's window colour. That
    // colour shows through transparent parts and in the area left free by the kept aspect ratio.
    QImage swatch(kSwatch, QImage::Format_RGB32);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    swatch.fill(ToColor(window));
    QPainter p(&swatch);
    p.drawImage(QPoint(0, 0), picture.scaled(kSwatch, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return QIcon(QPixmap::fromImage(swatch));
}

} // namespace

// Creates the controls and wires them up, but leaves the values to OnInitPage. The handlers on
// "activated" run only when the user picks an entry, so setting an index from code does not
// trigger them. The face list uses currentTextChanged, which also fires when code changes the
// selection.
CWebNavigationBarPage2::CWebNavigationBarPage2(const NavBarStyleValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("Style"), parent), m_values(values), m_face(new CFontComboBox(this)),
      m_style(new QComboBox(this)), m_size(new QComboBox(this)), m_text(new CColorComboBox(this)),
      m_align(new QComboBox(this)), m_normal(new QComboBox(this)), m_hover(new QComboBox(this)),
      m_hoverColor(new CColorComboBox(this)), m_sound(new QLineEdit(this)), m_soundStatus(new QLabel(this)),
      m_preview(new CNavBarPreview(this)), m_player(new CSoundPreview(this))
{
    setObjectName("id_214");
    m_face->setObjectName("id_281");
    m_style->setObjectName("id_276");
    m_style->addItems({"Regular", "Italic", "Bold", "Bold Italic"});
    m_size->setObjectName("id_282");
    m_size->addItems({"Normal", "1 ( 8 pt)", "2 (10 pt)", "3 (12 pt)", "4 (14 pt)", "5 (18 pt)", "6 (24 pt)",
                      "7 (36 pt)"});
    m_text->setObjectName("id_147");
    m_align->setObjectName("id_283");
    m_align->addItems({"Left", "Center", "Right"});
    m_normal->setObjectName("id_287");
    m_hover->setObjectName("id_288");
    m_normal->setIconSize(kSwatch);
    m_hover->setIconSize(kSwatch);
    m_hoverColor->setObjectName("id_148");
    m_sound->setObjectName("id_383");
    m_soundStatus->setObjectName("sound_status");
    m_soundStatus->setWordWrap(true);
    m_preview->setObjectName("id_286");
    auto* browse = new QPushButton(tr("&Browse..."), this);
    browse->setObjectName("id_128");

    connect(m_face, &QComboBox::currentTextChanged, this, [this](const QString& face) {
        m_values.font.face = fromQString(face);
        m_preview->update();
    });
    connect(m_style, &QComboBox::activated, this, [this](int index) {
        ApplyStyleIndex(m_values.font, index);
        m_preview->update();
    });
    // The list index is itself the size choice, 0 for "Normal" up to 7. The logical height is
    // derived from it here so that the two stay in step.
    connect(m_size, &QComboBox::activated, this, [this](int index) {
        m_values.sizeChoice = index;
        m_values.font.height = PointsToLogicalHeight(HtmlFontSizeToPoints(index));
        m_preview->update();
    });
    connect(m_text, &CColorComboBox::colorChanged, this, [this] {
        m_values.textColor = m_text->GetColor();
        m_preview->update();
    });
    // No repaint is needed: while the user works in this list the preview shows the normal look,
    // and entering the button repaints it anyway.
    connect(m_hoverColor, &CColorComboBox::colorChanged, this, [this] { m_values.hoverColor = m_hoverColor->GetColor(); });
    connect(m_align, &QComboBox::activated, this, [this] {
        ReadBack();
        m_preview->update();
    });
    connect(m_normal, &QComboBox::activated, this, &CWebNavigationBarPage2::OnNormalStyleChange);
    connect(m_hover, &QComboBox::activated, this, &CWebNavigationBarPage2::OnHoverStyleChange);
    connect(browse, &QPushButton::clicked, this, &CWebNavigationBarPage2::OnBrowseSound);

    auto* form = new QFormLayout;
    form->addRow(tr("&Font:"), m_face);
    form->addRow(tr("St&yle:"), m_style);
    form->addRow(tr("Si&ze:"), m_size);
    form->addRow(tr("&Color:"), m_text);
    form->addRow(tr("&Alignment:"), m_align);
    form->addRow(tr("&Normal style:"), m_normal);
    form->addRow(tr("&Mouse-over style:"), m_hover);
    form->addRow(tr("Mouse-over c&olor:"), m_hoverColor);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(m_sound, 1);
    soundRow->addWidget(browse);
    form->addRow(tr("&Sound:"), soundRow);
    form->addRow(QString(), m_soundStatus);
    auto* group = new QGroupBox(tr("Preview"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_preview);
    m_preview->setMinimumSize(160, 60);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(group, 1);
}

CWebNavigationBarPage2::~CWebNavigationBarPage2() = default;

// Maps weight and italic to the order of the style list: weight 700 with italic gives 3, weight
// 400 with italic gives 1. A weight other than 700 counts as regular here.
int CWebNavigationBarPage2::StyleIndex(const NavBarFont& font)
{
    if (font.weight == 700)
        return font.italic ? 3 : 2;
    return font.italic ? 1 : 0;
}

// The reverse of StyleIndex: index 2 gives weight 700 without italic. Underline is left as it was.
void CWebNavigationBarPage2::ApplyStyleIndex(NavBarFont& font, int index)
{
    font.weight = (index == 2 || index == 3) ? 700 : 400;
    font.italic = (index == 1 || index == 3) ? 1 : 0;
}

// Fills the controls from m_values. Values outside a list's range are clamped for display only;
// the stored number stays until the user picks an entry.
void CWebNavigationBarPage2::OnInitPage()
{
    const int face = m_face->findText(displayText(m_values.font.face));
    // A face missing from the list falls back to Arial. The next line stores what the list really
    // shows, so the value and the control agree.
    m_face->setCurrentIndex(face >= 0 ? face : m_face->findText("Arial"));
    m_values.font.face = fromQString(m_face->currentText());
    m_style->setCurrentIndex(StyleIndex(m_values.font));
    m_size->setCurrentIndex(std::clamp(m_values.sizeChoice, 0, 7));
    // Setting the colour controls may run their handlers, which write to m_values. The mouse-over
    // colour is therefore held in a local and put back afterwards.
    const COLORREF hover = m_values.hoverColor;
    m_text->SetColor(m_values.textColor);
    m_hoverColor->SetColor(hover);
    m_values.hoverColor = hover;
    m_align->setCurrentIndex(std::clamp(m_values.alignment, 0, 2));
    m_sound->setText(displayText(m_values.soundPath));
    LoadStyleLists();
}

// Both lists get the same entries in the same order, with the full path as item data and an empty
// path for the built-in style. The current styles are looked up by file name alone, ignoring case,
// so a path stored with another folder still finds its entry.
void CWebNavigationBarPage2::LoadStyleLists()
{
    m_normal->clear();
    m_hover->clear();
    const QImage builtin = CWebNavigationBar::KeyOut(CWebNavigationBar::BuiltinStyle());
    m_normal->addItem(Swatch(builtin), tr("Built-in"), QString());
    m_hover->addItem(Swatch(builtin), tr("Built-in"), QString());
    // Index 0 is the built-in entry and also means "not found yet". The first match therefore
    // wins, and the program's folder is searched before the user's.
    int normal = 0;
    int hover = 0;
    const CString normalName = paths::FileName(m_values.stylePath);
    const CString hoverName = paths::FileName(m_values.hoverStylePath);
    for (const CString& folder : {CWebNavigationBar::ProgramStyleFolder(), CWebNavigationBar::UserStyleFolder()}) {
        const QDir dir(paths::ToDiskPath(folder));
        for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
            const CString path = paths::Join(folder, fromQString(file));
            CImageHolder picture;
            // Files that do not load as a picture are left out of both lists, which keeps their
            // indexes parallel.
            if (!CWebNavigationBar::LoadStyle(picture, path) || !picture.IsValid())
                continue;
            const QIcon icon = Swatch(picture.GetImage().ToQImage());
            m_normal->addItem(icon, file, toQString(path));
            m_hover->addItem(icon, file, toQString(path));
            const CString name = fromQString(file);
            if (normal == 0 && !normalName.IsEmpty() && paths::EqualNoCase(name, normalName))
                normal = m_normal->count() - 1;
            if (hover == 0 && !hoverName.IsEmpty() && paths::EqualNoCase(name, hoverName))
                hover = m_hover->count() - 1;
        }
    }
    // Only selects the entries. The path in m_values is taken from the selection later, when
    // LoadPicture runs.
    m_normal->setCurrentIndex(normal);
    m_hover->setCurrentIndex(hover);
    m_preview->update();
}

// Takes the path from the selected entry's data and loads that picture into the holder. Note that
// it writes the caller's path as well, so even the first paint sets the style path in m_values.
void CWebNavigationBarPage2::LoadPicture(CImageHolder& holder, QComboBox* list, CString& path)
{
    path = fromQString(list->currentData().toString());
    CWebNavigationBar::LoadStyle(holder, path);
}

// Collects the two values that have no handler storing them directly. It has to run before
// m_values is handed on, which OnApply sees to.
void CWebNavigationBarPage2::ReadBack()
{
    m_values.alignment = m_align->currentIndex();
    m_values.soundPath = fromQString(m_sound->text());
}

void CWebNavigationBarPage2::OnNormalStyleChange()
{
    ReadBack();
    LoadPicture(m_normalPicture, m_normal, m_values.stylePath);
    // Marks the picture as loaded so that the next paint uses it instead of loading it again.
    m_normalLoaded = true;
    m_preview->update();
}

void CWebNavigationBarPage2::OnHoverStyleChange()
{
    ReadBack();
    LoadPicture(m_hoverPicture, m_hover, m_values.hoverStylePath);
    m_hoverLoaded = true;
}

void CWebNavigationBarPage2::OnBrowseSound()
{
    const QString file = ChooseOpenFile(this, kSoundFilter);
    // A cancelled dialog returns an empty name and keeps the old sound. The new one reaches
    // m_values at the next ReadBack.
    if (!file.isEmpty())
        m_sound->setText(file);
}

// Plays what the edit field holds right now, even if it has not been stored yet. The text that
// Play returns is shown below the field; an empty field clears it.
void CWebNavigationBarPage2::OnPreviewHover()
{
    const QString file = m_sound->text();
    if (file.isEmpty()) {
        m_soundStatus->clear();
        return;
    }
    m_soundStatus->setText(m_player->Play(paths::ToDiskPath(fromQString(file))));
}

void CWebNavigationBarPage2::OnApply() { ReadBack(); }

// ---------------------------------------------------------------- preview

CNavBarPreview::CNavBarPreview(CWebNavigationBarPage2* page) : QWidget(page), m_page(page)
{
    // Without tracking, Qt sends move events only while a mouse button is held down, and hovering
    // would go unnoticed.
    setMouseTracking(true);
}

void CNavBarPreview::paintEvent(QPaintEvent*)
{
    CWebNavigationBarPage2& page = *m_page;
    // The pictures are loaded at the first paint that needs them, the mouse-over one only once the
    // pointer has entered the button.
    if (!page.m_normalLoaded) {
        page.LoadPicture(page.m_normalPicture, page.m_normal, page.m_values.stylePath);
        page.m_normalLoaded = true;
    }
    if (m_hover && !page.m_hoverLoaded) {
        page.LoadPicture(page.m_hoverPicture, page.m_hover, page.m_values.hoverStylePath);
        page.m_hoverLoaded = true;
    }
    QPainter p(this);
    p.fillRect(rect(), ToColor(GetSysColor(COLOR_BTNFACE)));
    CImageHolder& picture = m_hover ? page.m_hoverPicture : page.m_normalPicture;
    if (!picture.IsValid())
        return;
    const CSize size = picture.GetSize();
    // Centres the button at its natural size: the 124 x 30 built-in picture in a 160 x 60 area
    // starts at left 18, top 15.
    const int left = (width() - size.cx) / 2;
    const int top = (height() - size.cy) / 2;
    // PointerAt tests against this rectangle, so it must match what is drawn. It is empty before
    // the first successful paint, and then no position counts as over the button.
    m_button = QRect(left, top, size.cx, size.cy);
    picture.DrawStretched(p, CRect(left, top, left + size.cx, top + size.cy));
    p.setFont(PageFont(page.m_values));
    p.setPen(ToColor(m_hover ? page.m_values.hoverColor : page.m_values.textColor));
    int align = Qt::AlignLeft;
    if (page.m_values.alignment == 1)
        align = Qt::AlignHCenter;
    else if (page.m_values.alignment == 2)
        align = Qt::AlignRight;
    p.drawText(m_button, align | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(QStringLiteral("Veltrano"), Qt::ElideRight, m_button.width()));
}

// Acts only when the pointer crosses the button's edge. Moves within the button return early, so
// the sound starts once per entry and not at every move.
void CNavBarPreview::PointerAt(const QPoint& pos)
{
    const bool over = m_button.contains(pos);
    if (over == m_hover)
        return;
    m_hover = over;
    update();
    if (over)
        m_page->OnPreviewHover();
}

// Needed besides PointerAt because no further move arrives once the pointer is outside the widget.
void CNavBarPreview::PointerLeft()
{
    if (!m_hover)
        return;
    m_hover = false;
    update();
}

void CNavBarPreview::mouseMoveEvent(QMouseEvent* event) { PointerAt(event->position().toPoint()); }

void CNavBarPreview::leaveEvent(QEvent*) { PointerLeft(); }
