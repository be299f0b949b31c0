/*
 * Shows an image map's hot spots as a list on a property page, where they can be added, edited,
 * removed and reordered. OnInitPage copies m_hotSpots into the working array m_rows, the buttons
 * change only that copy, and OnApply writes it back. Row n of the list always stands for
 * m_rows[n], so each handler has to change the array and the list together. The entries themselves
 * are edited in the dialogs that NewHotSpotDlg creates.
 */
#include "objects/images/hotspotspage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "objects/images/hotspotdlg.h"
#include "platform/cp1252.h"

namespace {

const char* ShapeName(int kind)
{
    switch (kind) {
    case CHotSpot::Circle: return "Circle";
    case CHotSpot::Rectangle: return "Rectangle";
    case CHotSpot::Polygon: return "Polygon";
    default: return "";
    }
}

} // namespace

CHotSpotsPage::CHotSpotsPage(QWidget* parent)
    : CPropertyPage(QStringLiteral("HotSpots"), parent), m_list(new QTreeWidget(this)), m_fit(m_list)
{
    m_list->setObjectName(QStringLiteral("id_470"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({QStringLiteral("Shape"), QStringLiteral("Appearance"), QStringLiteral("URL")});
    auto* buttons = new QVBoxLayout;
    // Buttons stack in the order of these calls. The slots are lambdas, so the three add buttons
    // can share OnAdd and the two move buttons OnMove.
    auto button = [&](const char* text, int id, auto slot) {
        auto* b = new QPushButton(tr(text), this);
        b->setObjectName(QStringLiteral("id_%1").arg(id));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button("&Add Circle...", 52971, [this] { OnAdd(CHotSpot::Circle); });
    button("A&dd Rectangle...", 52972, [this] { OnAdd(CHotSpot::Rectangle); });
    button("Add &Polygon...", 52970, [this] { OnAdd(CHotSpot::Polygon); });
    button("&Edit...", 124, [this] { OnEdit(); });
    button("&Remove", 1347, [this] { OnRemove(); });
    button("Move &Up", 1240, [this] { OnMove(-1); });
    button("Move &Down", 1241, [this] { OnMove(1); });
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });
}

// Fills all three columns from the record; used for new and edited rows alike, so both look the
// same.
void CHotSpotsPage::ShowRow(QTreeWidgetItem* item, const CHotSpot& spot)
{
    item->setText(0, QString::fromLatin1(ShapeName(spot.m_nKind)));
    item->setText(1, displayText(spot.GetAppearance()));
    item->setText(2, displayText(spot.m_strLink));
}

// Rows are made in array order, which sets up the match between row index and m_rows index.
void CHotSpotsPage::OnInitPage()
{
    m_rows = m_hotSpots;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_rows.GetSize());
    for (const CHotSpot& spot : m_rows) {
        auto* item = new QTreeWidgetItem;
        ShowRow(item, spot);
        rows << item;
    }
    m_fit.Fill(rows);
}

void CHotSpotsPage::OnApply() { m_hotSpots = m_rows; }

int CHotSpotsPage::RunDialog(CHotSpotDlg& dialog) { return dialog.DoModal(); }

// Gives null when the current row is not highlighted, so the buttons act only on a row the user
// can see as selected.
QTreeWidgetItem* CHotSpotsPage::SelectedRow() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

// SetFrom is not called, so the shape's numbers start at zero. On Cancel neither the array nor the
// list has changed.
void CHotSpotsPage::OnAdd(int kind)
{
    std::unique_ptr<CHotSpotDlg> dialog(NewHotSpotDlg(kind, this));
    dialog->m_strPagePath = m_strPagePath;
    if (RunDialog(*dialog) != QDialog::Accepted)
        return;
    CHotSpot spot;
    dialog->StoreInto(spot);
    m_rows.Add(spot);
    auto* item = new QTreeWidgetItem;
    ShowRow(item, spot);
    m_fit.Append(item);
    SetModified();
}

void CHotSpotsPage::OnEdit()
{
    QTreeWidgetItem* item = SelectedRow();
    if (!item)
        return;
    // A reference into m_rows, so StoreInto below updates the working copy directly; m_hotSpots
    // stays as it was until OnApply.
    CHotSpot& spot = m_rows[m_list->indexOfTopLevelItem(item)];
    std::unique_ptr<CHotSpotDlg> dialog(NewHotSpotDlg(spot.m_nKind, this));
    dialog->m_bAdd = 0;
    dialog->m_strPagePath = m_strPagePath;
    dialog->SetFrom(spot);
    if (RunDialog(*dialog) != QDialog::Accepted)
        return;
    dialog->StoreInto(spot);
    // The row is forgotten with its old texts and counted with the new ones, so the order of these
    // calls matters.
    m_fit.Forget(item);
    ShowRow(item, spot);
    m_fit.Count(item);
    m_fit.Fit();
    SetModified();
}

void CHotSpotsPage::OnRemove()
{
    QTreeWidgetItem* item = SelectedRow();
    if (!item)
        return;
    // The index has to be taken while the item is still in the list, so the array entry goes first
    // and the row after it.
    m_rows.RemoveAt(m_list->indexOfTopLevelItem(item));
    m_fit.Forget(item);
    delete item;
    SetModified();
}

void CHotSpotsPage::OnMove(int step)
{
    QTreeWidgetItem* item = SelectedRow();
    if (!item)
        return;
    const int row = m_list->indexOfTopLevelItem(item);
    // Step is -1 for up and 1 for down; moving the first row up gives -1 and is ignored, as is
    // moving the last row down.
    const int other = row + step;
    if (other < 0 || other >= m_list->topLevelItemCount())
        return;
    std::swap(m_rows[row], m_rows[other]);
    m_list->takeTopLevelItem(row);
    m_list->insertTopLevelItem(other, item);
    // Taking the row out of the list drops its selection. Setting it again lets the user press
    // Move Up or Move Down repeatedly on the same hot spot.
    m_list->setCurrentItem(item);
    item->setSelected(true);
    SetModified();
}
