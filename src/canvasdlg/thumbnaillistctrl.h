#pragma once
// A list of pictures with captions, shown as a grid of square thumbnails
// with the texts under them; it owns the image list of its thumbnails.
#include <QListWidget>

#include "controls/imagelist.h"

class CThumbnailListCtrl : public QListWidget
{
    Q_OBJECT
public:
    explicit CThumbnailListCtrl(QWidget* parent = nullptr);

    // Square thumbnails of side t, spaced (t + 10, t + 20). Clears the images.
    void SetThumbnailSize(int side);
    int ThumbnailSize() const { return m_side; }
    // The side that fits three thumbnails across the current width.
    int FittingThumbnailSize() const;

    // Adds the picture to the image list and an item showing it; the item
    // keeps data (a path, for instance) under Qt::UserRole. Returns the row.
    int AddThumbnail(const QString& text, const QImage& picture, const QString& data);
    QString ItemData(int row) const;

    const CImageList& Images() const { return m_images; }

private:
    CImageList m_images;
    int m_side = 64;
};
