/*
 * Edits a working copy of a menu bar's style. The constructor copies the given style into m_style,
 * builds and connects the controls, then fills them through OnInitPage. From then on colours,
 * face, size, weight, italic and underline go into m_style as the user changes them, while typed
 * picture paths, the transparency boxes and the effect wait in their controls until OnApply
 * collects them. Filling a check box can fire the same handler as a click, so code that calls
 * ShowFields copies m_style first and assigns it back afterwards. UpdateEnabling combines theme
 * and transparency into one set of enabled controls.
 */
#include "objects/navigation/webmenubarpage2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "modeldlg/filechooser.h"
#include "modeldlg/linkdlg.h"
#include "platform/cp1252.h"
#include "platform/userfolders.h"

namespace {

// A stored size that is not in this list, such as 13, leaves the size box without a selection.
// m_style keeps the 13 until the user picks an entry.
const char* const kSizes[] = {"6", "7", "8", "9", "10", "11", "12", "14", "16", "18",
                              "20", "22", "24", "26", "28", "36", "48", "72"};

// The box starts as a child of the page. Adding it to a group's grid later moves it under that
// group box, so it is then disabled together with the group.
QCheckBox* Check(QWidget* parent, const QString& caption, const char* id)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(id);
    return box;
}

CColorComboBox* Colors(QWidget* parent, const char* id)
{
    auto* combo = new CColorComboBox(parent);
    combo->setObjectName(id);
    return combo;
}

} // namespace

// The base class is complete before the members are initialised, so the page can already be the
// parent of each control. Parenthood also settles ownership: the controls are deleted with the
// page.
CWebMenuBarPage2::CWebMenuBarPage2(const MenuBarStyle& style, QWidget* parent)
    : CPropertyPage(tr("Style"), parent), m_style(style), m_text(Colors(this, "id_147")),
      m_back(Colors(this, "id_149")), m_hoverText(Colors(this, "id_148")), m_hoverBack(Colors(this, "id_150")),
      m_size(new QComboBox(this)), m_sizeLabel(new QLabel(tr("Size:"), this)), m_font(new CFontComboBox(this)),
      m_bold(Check(this, tr("&Bold"), "id_143")), m_italic(Check(this, tr("&Italic"), "id_144")),
      m_underline(Check(this, tr("&Underline"), "id_145")), m_hoverBold(Check(this, tr("Bold"), "id_151")),
      m_hoverItalic(Check(this, tr("Italic"), "id_152")), m_hoverUnderline(Check(this, tr("Underline"), "id_146")),
      m_themeLabel(new QLabel(tr("&Theme:"), this)), m_theme(new QComboBox(this)), m_image(new QLineEdit(this)),
      m_hoverImage(new QLineEdit(this)), m_browse(new QPushButton(tr("Bro&wse..."), this)),
      m_hoverBrowse(new QPushButton(tr("Browse..."), this)),
      m_transparent(Check(this, tr("Tran&sparent Background"), "id_574")),
      m_hoverTransparent(Check(this, tr("Transparent Background"), "id_575")), m_effect(new QComboBox(this)),
      m_note(new QLabel(tr("Note: the effect of the selected theme will only be visible in the browser. So you'll "
                           "have to preview or publish the page first."),
                        this))
{
    setObjectName("id_232");
    m_size->setObjectName("id_153");
    m_sizeLabel->setObjectName("id_362");
    m_font->setObjectName("id_281");
    m_themeLabel->setObjectName("id_350_label");
    m_theme->setObjectName("id_350");
    m_image->setObjectName("id_572");
    m_hoverImage->setObjectName("id_573");
    m_browse->setObjectName("id_128");
    m_hoverBrowse->setObjectName("id_129");
    m_effect->setObjectName("id_392");
    m_note->setObjectName("id_361");
    m_note->setWordWrap(true);
    // The position in this list is the stored value: 0 for None, 1 for Fading, 2 for Sliding.
    // Reordering the entries would change the meaning of styles already saved.
    m_effect->addItems({tr("None"), tr("Fading"), tr("Sliding")});
    for (const char* size : kSizes)
        m_size->addItem(QString::fromLatin1(size));

    auto* normal = new QGroupBox(tr("Normal"), this);
    auto* normalGrid = new QGridLayout(normal);
    normalGrid->addWidget(new QLabel(tr("&Color:"), normal), 0, 0);
    normalGrid->addWidget(m_text, 0, 1);
    normalGrid->addWidget(new QLabel(tr("Bac&kground:"), normal), 1, 0);
    normalGrid->addWidget(m_back, 1, 1);
    normalGrid->addWidget(m_bold, 2, 0);
    normalGrid->addWidget(m_italic, 2, 1);
    normalGrid->addWidget(m_underline, 2, 2);
    normalGrid->addWidget(new QLabel(tr("I&mage:"), normal), 3, 0);
    normalGrid->addWidget(m_image, 3, 1);
    normalGrid->addWidget(m_browse, 3, 2);
    normalGrid->addWidget(m_transparent, 4, 0, 1, 3);
    auto* hover = new QGroupBox(tr("Mouse Over"), this);
    auto* hoverGrid = new QGridLayout(hover);
    hoverGrid->addWidget(new QLabel(tr("C&olor:"), hover), 0, 0);
    hoverGrid->addWidget(m_hoverText, 0, 1);
    hoverGrid->addWidget(new QLabel(tr("Backgrou&nd:"), hover), 1, 0);
    hoverGrid->addWidget(m_hoverBack, 1, 1);
    hoverGrid->addWidget(m_hoverBold, 2, 0);
    hoverGrid->addWidget(m_hoverItalic, 2, 1);
    hoverGrid->addWidget(m_hoverUnderline, 2, 2);
    hoverGrid->addWidget(new QLabel(tr("Im&age:"), hover), 3, 0);
    hoverGrid->addWidget(m_hoverImage, 3, 1);
    hoverGrid->addWidget(m_hoverBrowse, 3, 2);
    hoverGrid->addWidget(m_hoverTransparent, 4, 0, 1, 3);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_themeLabel, 0, 0);
    grid->addWidget(m_theme, 0, 1);
    grid->addWidget(new QLabel(tr("&Font Type:"), this), 1, 0);
    grid->addWidget(m_font, 1, 1);
    grid->addWidget(m_sizeLabel, 1, 2);
    grid->addWidget(m_size, 1, 3);
    grid->addWidget(normal, 2, 0, 1, 2);
    grid->addWidget(hover, 2, 2, 1, 2);
    grid->addWidget(new QLabel(tr("&Effect:"), this), 3, 0);
    grid->addWidget(m_effect, 3, 1);
    grid->addWidget(m_note, 4, 0, 1, 4);

    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex. Selecting
    // entries while the page is filled therefore does not write back through these handlers.
    connect(m_theme, &QComboBox::activated, this, &CWebMenuBarPage2::OnThemeChange);
    connect(m_text, &QComboBox::activated, this, [this] { m_style.textColor = m_text->GetColor(); });
    connect(m_back, &QComboBox::activated, this, [this] { m_style.backColor = m_back->GetColor(); });
    connect(m_hoverText, &QComboBox::activated, this, [this] { m_style.hoverTextColor = m_hoverText->GetColor(); });
    connect(m_hoverBack, &QComboBox::activated, this, [this] { m_style.hoverBackColor = m_hoverBack->GetColor(); });
    connect(m_font, &QComboBox::activated, this,
            [this] { m_style.normalFont.face = fromQString(m_font->currentText()); });
    connect(m_size, &QComboBox::activated, this, [this] { m_style.fontSize = m_size->currentText().toInt(); });
    // The handler holds a reference into m_style. That stays valid because m_style is a member of
    // the page and is only ever assigned to as a whole, never moved, and the connection ends with
    // the page.
    auto weight = [this](QCheckBox* box, MenuBarFont& font) {
        connect(box, &QCheckBox::toggled, this, [&font](bool on) { font.weight = on ? 700 : 400; });
    };
    weight(m_bold, m_style.normalFont);
    weight(m_hoverBold, m_style.hoverFont);
    // Works like the weight helper, but for the byte flags, which become exactly 1 or 0 on a
    // toggle.
    auto flag = [this](QCheckBox* box, BYTE& value) {
        connect(box, &QCheckBox::toggled, this, [&value](bool on) { value = on ? 1 : 0; });
    };
    flag(m_italic, m_style.normalFont.italic);
    flag(m_underline, m_style.normalFont.underline);
    flag(m_hoverItalic, m_style.hoverFont.italic);
    flag(m_hoverUnderline, m_style.hoverFont.underline);
    // The transparency boxes only refresh the enabled controls here; their values are read in
    // OnApply.
    connect(m_transparent, &QCheckBox::toggled, this, &CWebMenuBarPage2::UpdateEnabling);
    connect(m_hoverTransparent, &QCheckBox::toggled, this, &CWebMenuBarPage2::UpdateEnabling);
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(false); });
    connect(m_hoverBrowse, &QPushButton::clicked, this, [this] { OnBrowse(true); });
    // Must come last: it reads m_style and uses every control made above.
    OnInitPage();
}

QStringList CWebMenuBarPage2::ThemeFolders()
{
    const QDir menubar(userfolders::ProgramDataFolder() + QStringLiteral("/menubar"));
    QStringList names;
    // A missing folder yields an empty list, which leaves the theme list with its default entry
    // alone.
    for (const QString& folder : menubar.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // For example, "blue.2" is offered as "blue", and a folder without a dot keeps its full
        // name.
        const int dot = folder.lastIndexOf('.');
        names << (dot < 0 ? folder : folder.left(dot));
    }
    return names;
}

// Copies m_style into the controls, but can alter m_style on the way. An italic byte of 255 ticks
// an unticked box, whose handler then stores 1. Callers have to restore m_style afterwards.
void CWebMenuBarPage2::ShowFields()
{
    m_bold->setChecked(m_style.normalFont.weight == 700);
    m_italic->setChecked(m_style.normalFont.italic != 0);
    m_underline->setChecked(m_style.normalFont.underline != 0);
    m_hoverBold->setChecked(m_style.hoverFont.weight == 700);
    m_hoverItalic->setChecked(m_style.hoverFont.italic != 0);
    m_hoverUnderline->setChecked(m_style.hoverFont.underline != 0);
    m_image->setText(displayText(m_style.backImage));
    m_hoverImage->setText(displayText(m_style.hoverBackImage));
    m_transparent->setChecked(m_style.transparentBack != 0);
    m_hoverTransparent->setChecked(m_style.transparentHoverBack != 0);
    // An effect outside 0 to 2 selects nothing, and OnApply then stores 0.
    m_effect->setCurrentIndex(m_style.effect);
}

void CWebMenuBarPage2::OnInitPage()
{
    // Checking the boxes below writes their values back: keep the ones given.
    const MenuBarStyle given = m_style;
    for (CColorComboBox* combo : {m_text, m_back, m_hoverText, m_hoverBack})
        combo->setMinimumHeight(m_theme->sizeHint().height());
    // A prefix is enough, so a stored "Courier" can select "Courier New". If nothing matches,
    // Arial is shown, yet the stored face stays until the user picks a font.
    if (m_font->findText(displayText(given.normalFont.face), Qt::MatchStartsWith) >= 0)
        m_font->setCurrentIndex(m_font->findText(displayText(given.normalFont.face), Qt::MatchStartsWith));
    else
        m_font->setCurrentIndex(m_font->findText(QStringLiteral("Arial")));
    m_size->setCurrentIndex(m_size->findText(QString::number(given.fontSize), Qt::MatchExactly));
    m_text->SetColor(given.textColor);
    m_back->SetColor(given.backColor);
    m_hoverText->SetColor(given.hoverTextColor);
    m_hoverBack->SetColor(given.hoverBackColor);
    ShowFields();
    m_style = given;
    // Emptied first so that running this method again does not list the themes twice.
    m_theme->clear();
    m_theme->addItem(QString::fromLatin1(CWebMenuBar::kDefaultTheme));
    m_theme->addItems(ThemeFolders());
    // A theme that is no longer in the list falls back to the default entry at index 0, and
    // OnApply will then store that name.
    if (SelectByPrefix(m_theme, displayText(given.theme)) < 0)
        m_theme->setCurrentIndex(0);
    UpdateEnabling();
}

CString CWebMenuBarPage2::SelectedTheme() const
{
    // The index is -1 while the list is still empty. This happens during the first fill, when
    // ticking a transparency box calls UpdateEnabling before the themes are added.
    return m_theme->currentIndex() < 0 ? CString(CWebMenuBar::kDefaultTheme) : fromQString(m_theme->currentText());
}

void CWebMenuBarPage2::OnThemeChange()
{
    m_style.theme = SelectedTheme();
    UpdateEnabling();
}

void CWebMenuBarPage2::UpdateEnabling()
{
    // The theme is applied to the page's direct children first, then the transparency boxes narrow
    // the result. In the other order the loop could re-enable a control that belongs directly to
    // the page.
    const bool isDefault = SelectedTheme() == CWebMenuBar::kDefaultTheme;
    // Group boxes carry their controls with them.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == m_themeLabel || child == m_theme || child == m_note)
            continue;
        child->setEnabled(isDefault);
    }
    m_note->setVisible(!isDefault);
    m_sizeLabel->setVisible(isDefault);
    m_size->setVisible(isDefault);
    // A background control needs both the default theme and an unticked transparency box. Setting
    // the state both ways brings the controls back when the box is unticked.
    const bool back = isDefault && !m_transparent->isChecked();
    const bool hoverBack = isDefault && !m_hoverTransparent->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_back), static_cast<QWidget*>(m_image), static_cast<QWidget*>(m_browse)})
        w->setEnabled(back);
    for (QWidget* w : {static_cast<QWidget*>(m_hoverBack), static_cast<QWidget*>(m_hoverImage),
                       static_cast<QWidget*>(m_hoverBrowse)})
        w->setEnabled(hoverBack);
}

void CWebMenuBarPage2::OnBrowse(bool hover)
{
    // An empty name means that no file was chosen, and the style stays as it was.
    const QString file = ChooseOpenFile(this, kWebImageFilter);
    if (file.isEmpty())
        return;
    (hover ? m_style.hoverBackImage : m_style.backImage) = fromQString(file);
    // Copied after the new path is stored, so ShowFields displays that path and the assignment
    // below undoes only what the check box handlers wrote.
    const MenuBarStyle kept = m_style;
    ShowFields();
    m_style = kept;
}

// Collects the values that have no handler of their own, and reads the theme again because
// OnInitPage may have fallen back to the default without a user's choice.
void CWebMenuBarPage2::OnApply()
{
    m_style.theme = SelectedTheme();
    m_style.backImage = fromQString(m_image->text());
    m_style.hoverBackImage = fromQString(m_hoverImage->text());
    m_style.transparentBack = m_transparent->isChecked() ? 1 : 0;
    m_style.transparentHoverBack = m_hoverTransparent->isChecked() ? 1 : 0;
    m_style.effect = std::max(0, m_effect->currentIndex());
}
