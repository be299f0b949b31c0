/*
 * Shows the property sheets of a table and of a single cell and writes the accepted values back
 * into the object. Properties and RunPropertySheet copy the object's fields into a plain value
 * struct, hand it to a page and run the sheet modally; the object stays untouched until the sheet
 * is accepted. A page keeps two copies: m_values, what goes in and comes out, and m_work, which
 * collects colour choices as they are made. The other controls are read only in OnApply, so
 * m_values holds the result only after that has run.
 */
#include "objects/tables/webtabledlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/numberedit.h"
#include "controls/colorcombobox.h"
#include "model/veltranodoc.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "objects/text/webtextdlg.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

// The widget belongs to the parent passed in. The number becomes part of the object name, so 167
// gives "id_167", by which the control can be looked up.
QSpinBox* MakeTableSpin(QWidget* parent, int editId)
{
    auto* spin = new CNumberEdit(parent);
    spin->SetArrowRange(0, 100);
    spin->setObjectName(QStringLiteral("id_%1").arg(editId));
    return spin;
}

// The order of the items is part of the data: callers store the chosen index itself as the
// property's value. In the cell's alignment list "Center" is index 1, and GetCellHTML writes
// align="center" for exactly that number, so reordering or inserting items changes the meaning of
// saved values.
QComboBox* MakeDropList(QWidget* parent, int id, std::initializer_list<const char*> items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("id_%1").arg(id));
    for (const char* item : items)
        combo->addItem(QString::fromLatin1(item));
    return combo;
}

namespace {

// A picture edit with its browse button on one row.
QHBoxLayout* PictureRow(QWidget* page, QLineEdit*& edit, int editId, const char* button)
{
    // The row starts without a parent; it gets one when the caller adds it to its form layout.
    auto* row = new QHBoxLayout;
    edit = new QLineEdit(page);
    edit->setObjectName(QStringLiteral("id_%1").arg(editId));
    auto* browse = new QPushButton(QString::fromLatin1(button), page);
    browse->setObjectName(QStringLiteral("id_128"));
    row->addWidget(edit);
    row->addWidget(browse);
    // The edit pointer is captured by value, so it has to be assigned before this connect. With
    // the page as context object, the connection ends when the page is destroyed.
    QObject::connect(browse, &QPushButton::clicked, page, [page, edit] {
        const CString file = ChooseWebPicture(page, fromQString(edit->text()));
        // An empty result leaves the path in the field as it was.
        if (!file.IsEmpty()) {
            edit->setText(displayText(file));
            // The cast is unchecked: the widget passed as page must be a CPropertyPage. Both
            // constructors therefore pass themselves here, not the group box that shows the row.
            static_cast<CPropertyPage*>(page)->SetModified();
        }
    });
    return row;
}

} // namespace

// ------------------------------------------------------------ table page

CWebTableDlg::CWebTableDlg(const TableValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values), m_work(values)
{
    setObjectName(QStringLiteral("id_243"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_border = MakeTableSpin(this, 167);
    m_padding = MakeTableSpin(this, 1417);
    m_spacing = MakeTableSpin(this, 1005);
    form->addRow(QStringLiteral("&Border Size:"), m_border);
    form->addRow(QStringLiteral("Cell Pa&dding:"), m_padding);
    form->addRow(QStringLiteral("Cell &Spacing:"), m_spacing);
    layout->addLayout(form);
    auto* background = new QGroupBox(QStringLiteral("Background"), this);
    auto* bform = new QFormLayout(background);
    m_color = new CColorComboBox(background);
    m_color->setObjectName(QStringLiteral("id_148"));
    bform->addRow(QStringLiteral("Color:"), m_color);
    bform->addRow(QStringLiteral("Image:"), PictureRow(this, m_picture, 182, ".."));
    layout->addWidget(background);
    auto* custom = new QGroupBox(QStringLiteral("Custom Colors"), this);
    auto* cform = new QFormLayout(custom);
    m_borderColor = new CColorComboBox(custom);
    m_borderColor->setObjectName(QStringLiteral("id_149"));
    cform->addRow(QStringLiteral("Border:"), m_borderColor);
    layout->addWidget(custom);
    layout->addStretch();
    // The activated signal comes only from a choice by the user, not from the SetColor calls in
    // OnInitPage, so filling the page doesn't mark it modified.
    connect(m_color, &QComboBox::activated, this, [this] {
        m_work.backColor = m_color->GetColor();
        // Inheritance has no control of its own; it follows from the colour. With a white parent,
        // choosing white sets inherit, and choosing red clears it.
        m_work.inherit = m_work.backColor == m_work.parentColor;
        SetModified();
    });
    connect(m_borderColor, &QComboBox::activated, this, [this] {
        m_work.borderColor = m_borderColor->GetColor();
        SetModified();
    });
    // Must stay last, because it writes to every control created above.
    OnInitPage();
}

void CWebTableDlg::OnInitPage()
{
    // Restarts the working copy too, so colour choices not yet applied are dropped together with
    // the control contents.
    m_work = m_values;
    m_border->setValue(m_values.border);
    m_padding->setValue(m_values.padding);
    m_spacing->setValue(m_values.spacing);
    m_color->SetAutomaticColor(m_values.parentColor);
    // While the colour is inherited the list shows the parent's colour, whatever own colour is
    // stored.
    m_color->SetColor(m_values.inherit ? m_values.parentColor : m_values.backColor);
    m_picture->setText(displayText(m_values.picture));
    m_borderColor->SetAutomaticColor(static_cast<COLORREF>(-1));
    m_borderColor->SetColor(m_values.borderColor);
}

void CWebTableDlg::OnApply()
{
    // The working copy goes first because only its colours are current. Its numbers and picture
    // path are still those from OnInitPage, so copying it after the lines below would undo the
    // user's entries.
    m_values = m_work;
    m_values.border = m_border->value();
    m_values.padding = m_padding->value();
    m_values.spacing = m_spacing->value();
    m_values.picture = fromQString(m_picture->text());
}

void CWebTable::Properties()
{
    TableValues v;
    v.border = m_border;
    v.padding = m_cellPadding;
    v.spacing = m_cellSpacing;
    v.inherit = m_bInheritBackColor;
    v.backColor = m_crBackColor;
    v.parentColor = GetParentBackColor();
    v.picture = m_backImage;
    v.borderColor = m_borderColor;
    CPropertySheet sheet(QStringLiteral("Table Properties"));
    auto* page = new CWebTableDlg(v);
    sheet.AddPage(page);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    // Copied while the sheet and its page still exist.
    const TableValues r = page->m_values;
    if (r.picture != m_backImage) {
        m_backImage = r.picture;
        m_imageHolder.Clear();
        m_imageHolder.Load(m_backImage);
    }
    m_cellSpacing = r.spacing;
    m_border = r.border;
    m_borderColor = r.borderColor;
    m_bInheritBackColor = r.inherit;
    m_crBackColor = r.backColor;
    SetBackColor(r.backColor);
    // Padding is set through SetPadding, which needs a view. Without any view the loop does
    // nothing, and the value is stored directly below.
    for (CPageViewInterface* view : PageViews())
        SetPadding(view, r.padding);
    if (PageViews().empty())
        m_cellPadding = r.padding;
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        // Taken after all fields are set, so a single undo step covers the whole sheet.
        m_pDocument->TakeSnapshot();
    }
}

// ------------------------------------------------------------- cell page

CWebTableCellDlg::CWebTableCellDlg(const CellValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values), m_work(values)
{
    setObjectName(QStringLiteral("id_188"));
    auto* layout = new QVBoxLayout(this);
    auto* background = new QGroupBox(QStringLiteral("Background"), this);
    auto* bform = new QFormLayout(background);
    m_color = new CColorComboBox(background);
    m_color->setObjectName(QStringLiteral("id_148"));
    bform->addRow(QStringLiteral("&Color:"), m_color);
    bform->addRow(QStringLiteral("&Image:"), PictureRow(this, m_picture, 182, "&Browse..."));
    // The index is stored as the cell's m_nBackRepeat: 0 repeats both ways, 3 not at all.
    m_repeat = MakeDropList(background, 505,
                            {"Repeat in both directions", "Repeat in horizontal direction",
                             "Repeat in vertical direction", "Do not repeat"});
    m_posX = MakeDropList(background, 2013, {"Left", "Center", "Right"});
    m_posY = MakeDropList(background, 2014, {"Top", "Middle", "Bottom"});
    bform->addRow(QStringLiteral("&Repeat:"), m_repeat);
    bform->addRow(QStringLiteral("Hori&zontal align:"), m_posX);
    bform->addRow(QStringLiteral("Vertical alig&n:"), m_posY);
    layout->addWidget(background);
    auto* alignment = new QGroupBox(QStringLiteral("Alignment"), this);
    auto* aform = new QFormLayout(alignment);
    m_horz = MakeDropList(alignment, 141, {"Left", "Center", "Right"});
    m_vert = MakeDropList(alignment, 149, {"Top", "Middle", "Bottom"});
    aform->addRow(QStringLiteral("&Horizontal:"), m_horz);
    aform->addRow(QStringLiteral("&Vertical:"), m_vert);
    layout->addWidget(alignment);
    auto* border = new QGroupBox(QStringLiteral("Border"), this);
    auto* form = new QFormLayout(border);
    m_borderColor = new CColorComboBox(border);
    m_borderColor->setObjectName(QStringLiteral("id_150"));
    form->addRow(QStringLiteral("C&olor:"), m_borderColor);
    layout->addWidget(border);
    layout->addStretch();
    connect(m_color, &QComboBox::activated, this, [this] {
        m_work.backColor = m_color->GetColor();
        // Compared with tableColor, which RunPropertySheet takes from GetParentBackColor: the
        // table's colour when the cell has a table.
        m_work.inherit = m_work.backColor == m_work.tableColor;
        SetModified();
    });
    connect(m_borderColor, &QComboBox::activated, this, [this] {
        m_work.borderColor = m_borderColor->GetColor();
        SetModified();
    });
    OnInitPage();
}

void CWebTableCellDlg::OnInitPage()
{
    m_work = m_values;
    m_color->SetAutomaticColor(m_values.tableColor);
    m_color->SetColor(m_values.inherit ? m_values.tableColor : m_values.backColor);
    m_picture->setText(displayText(m_values.picture));
    m_repeat->setCurrentIndex(m_values.repeat);
    m_posX->setCurrentIndex(m_values.posX);
    m_posY->setCurrentIndex(m_values.posY);
    m_horz->setCurrentIndex(m_values.horz);
    m_vert->setCurrentIndex(m_values.vert);
    // The value -1 stands for no border colour of its own; GetCellHTML then leaves out the
    // bordercolor attribute.
    m_borderColor->SetAutomaticColor(static_cast<COLORREF>(-1));
    m_borderColor->SetColor(m_values.borderColor);
}

void CWebTableCellDlg::OnApply()
{
    // As on the table page, the working copy supplies the colours and the controls then overwrite
    // the rest.
    m_values = m_work;
    m_values.picture = fromQString(m_picture->text());
    m_values.repeat = m_repeat->currentIndex();
    m_values.posX = m_posX->currentIndex();
    m_values.posY = m_posY->currentIndex();
    m_values.horz = m_horz->currentIndex();
    m_values.vert = m_vert->currentIndex();
}

void CWebTableCell::Properties()
{
    // A cancelled sheet leaves the page unmodified and adds no undo step.
    if (!RunPropertySheet())
        return;
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}

bool CWebTableCell::RunPropertySheet()
{
    // Editing ends before any field is read or the sheet opens.
    EndEditingIfActive();
    CellValues v;
    v.inherit = m_bInheritBackColor;
    v.backColor = m_crBackColor;
    v.tableColor = GetParentBackColor();
    v.picture = m_strBackgroundImage;
    v.repeat = m_nBackRepeat;
    v.posX = m_nBackPosX;
    v.posY = m_nBackPosY;
    v.horz = m_nHorzAlign;
    v.vert = m_nVertAlign;
    v.borderColor = m_borderColor;
    CPropertySheet sheet(QStringLiteral("Cell Properties"));
    auto* page = new CWebTableCellDlg(v);
    sheet.AddPage(page);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return false;
    const CellValues r = page->m_values;
    // Unlike SetBackgroundImage, which ignores case, this also takes over a path that differs only
    // in case. The old picture is cleared in either case, so emptying the field removes it without
    // a load.
    if (r.picture != m_strBackgroundImage) {
        m_strBackgroundImage = r.picture;
        m_backgroundHolder.Clear();
        if (!r.picture.IsEmpty())
            m_backgroundHolder.Load(r.picture);
    }
    m_bInheritBackColor = r.inherit;
    m_nHorzAlign = r.horz;
    m_nVertAlign = r.vert;
    m_borderColor = r.borderColor;
    m_nBackRepeat = r.repeat;
    m_nBackPosX = r.posX;
    m_nBackPosY = r.posY;
    m_crBackColor = r.backColor;
    // The qualified name calls the text class's version directly, bypassing any override.
    CWebText::SetBackColor(r.backColor);
    // Views are refreshed here, but the modified flag and the snapshot are left to the caller, so
    // it can group several changes into one undo step.
    UpdateAllViews();
    return true;
}
