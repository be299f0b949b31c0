/*
 * Lets the user edit a copy of a text menu's look, held in m_values, through a set of Qt controls.
 * The constructor builds and lays out the controls but leaves the menu's values out of them;
 * OnInitPage shows m_values and OnApply reads the controls back, so m_values holds the user's
 * choices only once OnApply has run. Text passes through displayText on its way in and through
 * fromQString on its way out. The link style list comes from the document's settings and is
 * rebuilt after the style dialog is accepted.
 */
#include "objects/navigation/webtextmenupage2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "model/veltranodoc.h"
#include "modeldlg/hyperlinkstylesheetdlg.h"
#include "platform/cp1252.h"

// The page keeps its own copy of the values, so edits stay here until someone reads m_values. The
// controls have the page as their Qt parent and are deleted with it.
CWebTextMenuPage2::CWebTextMenuPage2(const TextMenuStyleValues& values, CVeltranoDoc* doc, QWidget* parent)
    : CPropertyPage(QStringLiteral("Style"), parent), m_values(values), m_pDocument(doc),
      m_face(new CFontComboBox(this)), m_size(new QComboBox(this)), m_back(new CColorComboBox(this)),
      m_start(new QLineEdit(this)), m_end(new QLineEdit(this)),
      m_inLink(new QCheckBox(tr("Include &delimiters in link"), this)), m_align(new QComboBox(this)),
      m_linkStyle(new QComboBox(this))
{
    // Dialog 318; the name differs from the General page's list, control 318.
    setObjectName("dlg_318");
    m_face->setObjectName("id_281");
    m_size->setObjectName("id_282");
    // Each size goes in as decimal text, which OnInitPage searches for and OnApply turns back into
    // a number.
    for (int points : kSizes)
        m_size->addItem(QString::number(points));
    m_back->setObjectName("id_149");
    m_start->setObjectName("id_518");
    m_end->setObjectName("id_519");
    m_inLink->setObjectName("id_520");
    m_align->setObjectName("id_301");
    m_align->addItems({"Left", "Center", "Right"});
    m_linkStyle->setObjectName("id_381");
    auto* edit = new QPushButton(tr("&Edit Styles..."), this);
    edit->setObjectName("id_380");
    connect(edit, &QPushButton::clicked, this, &CWebTextMenuPage2::OnEditStyles);

    auto* form = new QFormLayout;
    form->addRow(tr("&Font Type:"), m_face);
    form->addRow(tr("Si&ze:"), m_size);
    form->addRow(tr("Bac&kground:"), m_back);
    form->addRow(tr("&Start:"), m_start);
    form->addRow(tr("&End:"), m_end);
    form->addRow(QString(), m_inLink);
    form->addRow(tr("&Alignment:"), m_align);
    form->addRow(tr("Link Sty&le:"), m_linkStyle);
    form->addRow(QString(), edit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
}

void CWebTextMenuPage2::OnInitPage()
{
    const int face = m_face->findText(displayText(m_values.face));
    // The search is exact and minds the case; a face that is not listed falls back to the Arial
    // entry.
    m_face->setCurrentIndex(face >= 0 ? face : m_face->findText("Arial"));
    const int size = m_size->findText(QString::number(m_values.points));
    if (size >= 0)
        m_size->setCurrentIndex(size);
    m_back->SetAutomaticColor(m_values.parentBackColor);
    // While the background is inherited, the parent's colour is shown, whatever backColor still
    // holds.
    m_back->SetColor(m_values.inheritBackColor ? m_values.parentBackColor : m_values.backColor);
    m_start->setText(displayText(m_values.start));
    m_end->setText(displayText(m_values.end));
    m_inLink->setChecked(m_values.delimitersInLink != 0);
    // The list shows left, centre and right in the alignment's own numbers,
    // so what is chosen is what the menu stores and draws.
    m_align->setCurrentIndex(m_values.alignment >= 0 && m_values.alignment <= 2 ? m_values.alignment : 0);
    FillLinkStyles();
}

void CWebTextMenuPage2::FillLinkStyles()
{
    const CString current = m_values.linkStyle;
    // The names are gathered first and go into the list in one insertion.
    QStringList names{tr("None")};
    int selected = 0;
    if (m_pDocument) {
        const CHyperLinkStyleArray& styles = m_pDocument->GetSettings().m_styles;
        names.reserve(styles.GetSize() + 1);
        for (const CHyperLinkStyle& style : styles) {
            names << displayText(style.m_strName);
            // Entry 0 is "None", so a style's index is one above its place in the array. With
            // styles Menu and Plain and the current name "plain", names holds three entries at the
            // match and selected becomes 2. The first match wins; a name the document lacks leaves
            // 0.
            if (selected == 0 && !current.IsEmpty() && style.m_strName.CompareNoCase(current) == 0)
                selected = static_cast<int>(names.size()) - 1;
        }
    }
    m_linkStyle->clear();
    m_linkStyle->addItems(names);
    // Has to follow the insertion, because clear() drops the current entry.
    m_linkStyle->setCurrentIndex(selected);
}

// Virtual, so a subclass can supply the dialog's result without running it modally.
int CWebTextMenuPage2::RunStyleSheet(CHyperLinkStyleSheetDlg& dialog) { return dialog.DoModal(); }

void CWebTextMenuPage2::OnEditStyles()
{
    if (!m_pDocument)
        return;
    CHyperLinkStyleSheetDlg dialog(this);
    dialog.m_pDocument = m_pDocument;
    if (RunStyleSheet(dialog) != QDialog::Accepted)
        return;
    // FillLinkStyles selects by m_values, so the choice made in the list is saved first or the
    // refill would lose it. The index decides, not the text, as "None" is translated and a style
    // may bear that name.
    m_values.linkStyle = m_linkStyle->currentIndex() > 0 ? fromQString(m_linkStyle->currentText()) : CString();
    FillLinkStyles();
}

void CWebTextMenuPage2::OnApply()
{
    m_values.face = fromQString(m_face->currentText());
    m_values.points = m_size->currentIndex() >= 0 ? m_size->currentText().toInt() : m_values.points;
    const COLORREF back = m_back->GetColor();
    // Inheritance is derived from the colour: picking exactly the parent's colour counts as
    // inheriting it.
    m_values.inheritBackColor = back == m_values.parentBackColor ? TRUE : FALSE;
    m_values.backColor = back;
    m_values.start = fromQString(m_start->text());
    m_values.end = fromQString(m_end->text());
    m_values.delimitersInLink = m_inLink->isChecked() ? 1 : 0;
    m_values.alignment = m_align->currentIndex();
    m_values.linkStyle = m_linkStyle->currentIndex() > 0 ? fromQString(m_linkStyle->currentText()) : CString();
}
