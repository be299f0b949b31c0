#pragma once
// A list of equally sized images, as tool bars, markers and image combo
// boxes use them. Images keep their alpha channel, so drawing one is always
// transparent where the image is.
#include <QPixmap>
#include <QSize>
#include <vector>

class QPainter;

class CImageList
{
public:
    CImageList() = default;
    CImageList(int width, int height) : m_size(width, height) {}

    // Adds one image, scaled to the list's size when it differs (the first
    // image sets the size of a list created without one). Returns its index.
    int Add(const QPixmap& image);
    // Cuts a horizontal strip into images of the list's width and adds them;
    // returns the index of the first, -1 when the strip holds none.
    int AddStrip(const QPixmap& strip);

    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    QSize GetImageSize() const { return m_size; }
    // A null pixmap for an index out of range.
    QPixmap GetImage(int index) const;

    // Draws image index with its top-left corner at (x, y); nothing for an
    // index out of range.
    void Draw(QPainter& painter, int index, int x, int y) const;

private:
    QSize m_size;
    std::vector<QPixmap> m_images;
};
