/*
 * Keeps pixmaps of one common size, set by the constructor or by the first image or strip added,
 * and names each by its position in a vector that only grows.
 */
#include "controls/imagelist.h"

#include <QPainter>

int CImageList::Add(const QPixmap& image)
{
    if (image.isNull())
        return -1;
    if (m_size.isEmpty())
        m_size = image.size();
    m_images.push_back(image.size() == m_size ? image : image.scaled(m_size));
    return GetImageCount() - 1;
}

int CImageList::AddStrip(const QPixmap& strip)
{
    if (strip.isNull())
        return -1;
    // Without a size yet, the images are squares of the strip's height.
    if (m_size.isEmpty())
        m_size = QSize(strip.height(), strip.height());
    // Columns beyond the last full image are dropped: a strip 70 wide holds 4 images of width 16.
    const int count = strip.width() / m_size.width();
    if (count <= 0)
        return -1;
    const int first = GetImageCount();
    for (int i = 0; i < count; ++i)
        m_images.push_back(strip.copy(i * m_size.width(), 0, m_size.width(), m_size.height()));
    return first;
}

QPixmap CImageList::GetImage(int index) const
{
    if (index < 0 || index >= GetImageCount())
        return {};
    return m_images[static_cast<size_t>(index)];
}

void CImageList::Draw(QPainter& painter, int index, int x, int y) const
{
    if (index < 0 || index >= GetImageCount())
        return;
    painter.drawPixmap(x, y, m_images[static_cast<size_t>(index)]);
}
