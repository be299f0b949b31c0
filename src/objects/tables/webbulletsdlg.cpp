/*
 * Edits a copy of the list's settings and carries it back on acceptance. Properties fills a
 * BulletsValues, the page keeps it as m_values and works on m_work; the combo boxes for style,
 * face, colours and size write to m_work when the user picks an entry, while the other fields are
 * read from their widgets in OnApply. Properties then compares the result with what it handed in
 * and, if they differ, applies it and lays the list out again.
 */
#include "objects/tables/webbulletsdlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "model/veltranodoc.h"
#include "objects/tables/webbullets.h"
#include "objects/tables/webtabledlg.h"
#include "objects/text/webtextdlg.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/shellui.h"

const std::vector<int>& CWebBulletsDlg::Sizes()
{
    static const std::vector<int> sizes = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

// Follows the same rule as CWebBullets::UpdateFont, so the page shows the face the list will end
// up with. Case is ignored: "symbol" with the numbered style gives Arial, while Verdana is kept.
CString CWebBulletsDlg::FaceForStyle(int style, const CString& face)
{
    if (style == BulletCircle || style == BulletSquare)
        return "Wingdings";
    if (style == BulletDisc)
        return "Symbol";
    if (paths::EqualNoCase(face, "Symbol") || paths::EqualNoCase(face, "Wingdings"))
        return "Arial";
    return face;
}

CWebBulletsDlg::CWebBulletsDlg(const BulletsValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values), m_work(values)
{
    setObjectName(QStringLiteral("id_301"));
    auto* form = new QFormLayout(this);
    // The position in this list is used directly as the BulletStyle value, so the names must stay
    // in the order of the enum.
    m_style = MakeDropList(this, 381,
                           {"Circle", "Disc", "Square", "Numbered", "Lower Alpha", "Upper Alpha", "Lower Roman",
                            "Upper Roman", "Custom Image"});
    form->addRow(QStringLiteral("Bullet &Style:"), m_style);
    auto* row = new QHBoxLayout;
    m_picture = new QLineEdit(this);
    m_picture->setObjectName(QStringLiteral("id_490"));
    m_browse = new QPushButton(QStringLiteral("&Browse..."), this);
    m_browse->setObjectName(QStringLiteral("id_128"));
    row->addWidget(m_picture);
    row->addWidget(m_browse);
    m_pictureLabel = new QLabel(QStringLiteral("Custom &Image:"), this);
    m_pictureLabel->setObjectName(QStringLiteral("id_246"));
    form->addRow(m_pictureLabel, row);
    m_horz = MakeDropList(this, 141, {"Left", "Center", "Right"});
    m_vert = MakeDropList(this, 150, {"Top", "Middle", "Bottom"});
    form->addRow(QStringLiteral("Align &Horizontal:"), m_horz);
    form->addRow(QStringLiteral("Align &Vertical:"), m_vert);
    m_font = new CFontComboBox(this);
    m_font->setObjectName(QStringLiteral("id_281"));
    // The forced faces must be selectable even where the system does not have them; those already
    // listed are not added twice.
    for (const char* face : {"Symbol", "Wingdings"})
        if (m_font->findText(QString::fromLatin1(face)) < 0)
            m_font->addItem(QString::fromLatin1(face));
    m_fontLabel = new QLabel(QStringLiteral("&Font Type:"), this);
    m_fontLabel->setObjectName(QStringLiteral("id_247"));
    form->addRow(m_fontLabel, m_font);
    m_color = new CColorComboBox(this);
    m_color->setObjectName(QStringLiteral("id_147"));
    m_color->SetDefaultColor(0);
    form->addRow(QStringLiteral("&Color:"), m_color);
    m_background = new CColorComboBox(this);
    m_background->setObjectName(QStringLiteral("id_149"));
    form->addRow(QStringLiteral("Backgroun&d:"), m_background);
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("id_282"));
    // The number is also stored as item data, which SelectSize searches and the size handler
    // reads.
    for (int size : Sizes())
        m_size->addItem(QString::number(size), size);
    m_sizeLabel = new QLabel(QStringLiteral("Si&ze:"), this);
    m_sizeLabel->setObjectName(QStringLiteral("id_248"));
    form->addRow(m_sizeLabel, m_size);
    m_padding = MakeTableSpin(this, 1417);
    m_spacing = MakeTableSpin(this, 1005);
    form->addRow(QStringLiteral("Cell Pa&dding:"), m_padding);
    form->addRow(QStringLiteral("C&ell Spacing:"), m_spacing);

    connect(m_browse, &QPushButton::clicked, this, [this] {
        const CString file = ChooseWebPicture(this, fromQString(m_picture->text()));
        // An empty answer means no file was chosen, and the path in the field stays.
        if (!file.IsEmpty()) {
            m_picture->setText(displayText(file));
            SetModified();
        }
    });
    connect(m_style, &QComboBox::activated, this, &CWebBulletsDlg::OnStyleChanged);
    connect(m_font, &QComboBox::activated, this, [this] { m_work.face = fromQString(m_font->currentText()); });
    connect(m_color, &QComboBox::activated, this, [this] { m_work.color = m_color->GetColor(); });
    connect(m_background, &QComboBox::activated, this, [this] {
        m_work.backColor = m_background->GetColor();
        // Picking the very colour of the parent counts as inheriting it.
        m_work.inherit = m_work.backColor == m_work.parentColor;
        SetModified();
    });
    connect(m_size, &QComboBox::activated, this, [this](int index) { m_work.size = m_size->itemData(index).toInt(); });
    OnInitPage();
}

void CWebBulletsDlg::SelectFace(const CString& face)
{
    // A face this system lacks (Arial with only its stand-in installed) is
    // still the list's face: it is offered rather than replaced by another.
    int at = m_font->findText(displayText(face), Qt::MatchFixedString);
    if (at < 0 && !face.IsEmpty()) {
        m_font->addItem(displayText(face));
        at = m_font->count() - 1;
    }
    // An empty face that is not found shows the first entry, but m_work.face stays empty until the
    // user picks one. The search ignores case, so "arial" finds "Arial".
    m_font->setCurrentIndex(at >= 0 ? at : 0);
}

void CWebBulletsDlg::SelectSize(int size)
{
    // A size the list lacks (from a file) is shown as it stands, in its
    // place among the others, so that the list never claims another.
    int at = m_size->findData(size);
    if (at < 0) {
        at = 0;
        // Stops at the first larger entry: 13 passes 6 to 12 and goes in at index 7, before 14. A
        // size above 72 goes to the end.
        while (at < m_size->count() && m_size->itemData(at).toInt() < size)
            ++at;
        m_size->insertItem(at, QString::number(size), size);
    }
    m_size->setCurrentIndex(at);
}

void CWebBulletsDlg::OnStyleChanged()
{
    const int style = m_style->currentIndex();
    m_work.style = style;
    // The face is replaced in the working copy, not just in the display, so going from numbered to
    // disc and back gives Arial whatever face was chosen before.
    m_work.face = FaceForStyle(style, m_work.face);
    SelectFace(m_work.face);
    const bool picture = style == BulletCustomImage;
    m_picture->setEnabled(picture);
    m_pictureLabel->setEnabled(picture);
    m_browse->setEnabled(picture);
    // The face can be chosen only for labels, styles 3 to 7, since symbols force theirs. Size
    // applies to symbols too and is closed only for pictures.
    const bool font = style >= BulletNumbered && style <= BulletUpperRoman;
    m_fontLabel->setEnabled(font);
    m_font->setEnabled(font);
    m_sizeLabel->setEnabled(!picture);
    m_size->setEnabled(!picture);
}

void CWebBulletsDlg::OnInitPage()
{
    m_work = m_values;
    m_style->setCurrentIndex(m_values.style);
    m_picture->setText(displayText(m_values.picture));
    m_horz->setCurrentIndex(m_values.horz);
    m_vert->setCurrentIndex(m_values.vert);
    m_color->SetColor(m_values.color);
    m_background->SetAutomaticColor(m_values.parentColor);
    // While the colour is inherited the parent's is shown, not the stored one, which may differ.
    m_background->SetColor(m_values.inherit ? m_values.parentColor : m_values.backColor);
    SelectSize(m_values.size);
    m_padding->setValue(m_values.padding);
    m_spacing->setValue(m_values.spacing);
    // Setting an index from code does not emit activated, so the face and the enabled fields have
    // to be brought in line by hand.
    OnStyleChanged();
}

void CWebBulletsDlg::OnApply()
{
    // m_work supplies what the combo handlers recorded; the lines below add the fields that have
    // no handler writing to it.
    m_values = m_work;
    m_values.picture = fromQString(m_picture->text());
    m_values.horz = m_horz->currentIndex();
    m_values.vert = m_vert->currentIndex();
    m_values.padding = m_padding->value();
    m_values.spacing = m_spacing->value();
}

void CWebBullets::Properties()
{
    BulletsValues v;
    v.style = m_bulletStyle;
    v.color = m_bulletColor;
    v.picture = m_bulletImage;
    v.size = m_fontSize;
    v.face = m_faceName;
    v.inherit = m_bInheritBackColor;
    v.backColor = m_crBackColor;
    v.parentColor = GetParentBackColor();
    v.padding = m_cellPadding;
    v.spacing = m_cellSpacing;
    v.horz = m_nHorzAlign;
    v.vert = m_nVertAlign;
    CPropertySheet sheet(QStringLiteral("BulletedList Properties"));
    auto* page = new CWebBulletsDlg(v);
    sheet.AddPage(page);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    // Taken as a copy, so applying it does not depend on the page.
    const BulletsValues r = page->m_values;
    // Nothing changed: no new layout, nothing to record.
    if (r == v)
        return;
    // EnsureBulletPicture keeps a holder that is already valid, so without this a new path would
    // go on showing the old picture. Style and path are set before the call because it tests both.
    m_bulletImageHolder.Clear();
    m_bulletStyle = r.style;
    m_bulletImage = r.picture;
    EnsureBulletPicture();
    m_bulletColor = r.color;
    m_fontSize = r.size;
    m_cellSpacing = r.spacing;
    m_bInheritBackColor = r.inherit;
    SetFontFace(r.face);
    m_nHorzAlign = r.horz;
    m_nVertAlign = r.vert;
    m_crBackColor = r.backColor;
    // Needs the new style, face and size together, and must come before SetRect measures the
    // bullet's line height with the resulting face.
    UpdateFont();
    SetBackColor(r.backColor);
    SetPadding(m_pView, r.padding);
    CRect rect = m_rcPosition;
    rect.right += 1;
    rect.bottom += 1;
    SetRect(rect, m_pView);
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        // Taken last, so that the snapshot holds the finished layout.
        m_pDocument->TakeSnapshot();
    }
}
