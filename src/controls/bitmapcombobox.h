#pragma once
// A combo box whose items are pictures (the banner, navigation-bar and shape
// pages). Every item is as tall as the tallest picture plus a margin, so the
// list stays even when a taller picture is added.
#include <QComboBox>
#include <QPixmap>

class CBitmapComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CBitmapComboBox(QWidget* parent = nullptr);

    int AddBitmap(const QPixmap& bitmap);
    int InsertBitmap(int index, const QPixmap& bitmap);
    QPixmap GetBitmap(int index) const;

    // The largest picture seen, and the item size that follows from it.
    QSize LargestBitmap() const { return m_largest; }
    QSize ItemSize() const { return {m_largest.width() + 2, m_largest.height() + 6}; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_largest{0, 0};
};
