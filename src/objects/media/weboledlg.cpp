/*
 * Builds a sheet page with a background colour combo and a one-time text summary of the item's
 * stored data. Each colour choice updates m_color and m_inherit at once, so the getters give the
 * current pair; the item is read in the constructor and no pointer to it is kept.
 */
#include "objects/media/weboledlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "controls/colorcombobox.h"
#include "model/oleclientitem.h"

CWebOleDlg::CWebOleDlg(COLORREF color, BOOL inherit, COLORREF parentColor, COleClientItem* item, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_color(color), m_inherit(inherit), m_parentColor(parentColor)
{
    auto* form = new QFormLayout(this);
    m_combo = new CColorComboBox(this);
    m_combo->setObjectName(QStringLiteral("id_148"));
    auto* colorLabel = new QLabel(QStringLiteral("Background &Color:"), this);
    colorLabel->setBuddy(m_combo);
    form->addRow(colorLabel, m_combo);

    CSize extent;
    QString info = QStringLiteral("No stored data.");
    if (item && !item->IsBlank()) {
        // Extents are HIMETRIC, hundredths of a millimetre, so cx 2540 shows as 25.40 mm.
        info = item->GetExtent(extent)
                   ? QStringLiteral("Stored size %1 x %2 mm").arg(extent.cx / 100.0, 0, 'f', 2).arg(extent.cy / 100.0, 0, 'f', 2)
                   : QStringLiteral("Stored data without a readable size.");
        if (item->GetPicture().isNull())
            info += QStringLiteral("; no picture that can be shown here.");
    }
    m_itemInfo = new QLabel(info, this);
    m_properties = new QPushButton(QStringLiteral("&Properties..."), this);
    m_properties->setObjectName(QStringLiteral("id_203"));
    m_properties->setEnabled(false);
    m_properties->setToolTip(QStringLiteral("The object's own properties can only be changed by its program, "
                                            "which cannot be started here."));
    form->addRow(QStringLiteral("OLE Properties:"), m_itemInfo);
    form->addRow(QString(), m_properties);

    connect(m_combo, &QComboBox::activated, this, [this] { OnColorChosen(); });
}

void CWebOleDlg::OnInitPage()
{
    m_combo->SetAutomaticColor(m_parentColor);
    // While inheriting, the combo shows the parent's colour but m_color stays as passed in, so a
    // page left alone hands back the original pair.
    m_combo->SetColor(m_inherit ? m_parentColor : m_color);
}

void CWebOleDlg::OnColorChosen()
{
    m_color = m_combo->GetColor();
    // Picking the parent's own colour counts as inheriting, even when picked by hand.
    m_inherit = m_color == m_parentColor ? TRUE : FALSE;
    SetModified();
}
