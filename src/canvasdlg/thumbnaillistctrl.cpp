/*
 * Shows captioned pictures in an icon grid that rewraps when the width changes. SetThumbnailSize
 * fixes the side and starts an empty image list; AddThumbnail then stores each picture there and
 * appends an item that carries its data string. Set the size before adding, since a later change
 * leaves existing items in the list.
 */
#include "canvasdlg/thumbnaillistctrl.h"

#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

CThumbnailListCtrl::CThumbnailListCtrl(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWrapping(true);
    setUniformItemSizes(true);
    SetThumbnailSize(m_side);
}

int CThumbnailListCtrl::FittingThumbnailSize() const
{
    const int scrollbar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The contents rectangle is known before the list is first shown.
    return std::max(16, (contentsRect().width() - scrollbar - 40) / 3);
}

void CThumbnailListCtrl::SetThumbnailSize(int side)
{
    m_side = std::max(1, side);
    m_images = CImageList(m_side, m_side);
    setIconSize(QSize(m_side, m_side));
    setGridSize(QSize(m_side + 10, m_side + 20 + fontMetrics().height()));
}

int CThumbnailListCtrl::AddThumbnail(const QString& text, const QImage& picture, const QString& data)
{
    QPixmap pixmap = QPixmap::fromImage(picture);
    // A null picture still gets a row, with a white square in its place.
    if (pixmap.isNull()) {
        pixmap = QPixmap(m_side, m_side);
        pixmap.fill(Qt::white);
    }
    const int image = m_images.Add(pixmap);
    // Passing the list as parent appends the item and gives the list ownership.
    auto* item = new QListWidgetItem(QIcon(m_images.GetImage(image)), text, this);
    item->setData(Qt::UserRole, data);
    item->setToolTip(data);
    return row(item);
}

QString CThumbnailListCtrl::ItemData(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(Qt::UserRole).toString() : QString();
}
