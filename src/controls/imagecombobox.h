#pragma once
// A combo box whose items are images of an image list, each with a user
// value (the line page's styles). The items hold no text.
#include <QComboBox>

class CImageList;

class CImageComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CImageComboBox(QWidget* parent = nullptr);

    // The list is not owned; returns the previous one.
    const CImageList* SetImageList(const CImageList* images);
    const CImageList* GetImageList() const { return m_images; }

    // Appends an item showing image imageIndex; -1 (and nothing added) when
    // there is no such image.
    int AddItem(int imageIndex, qintptr value);
    // The user value of an item; -1 for an index out of range.
    qintptr GetItemData(int index) const;
    // Stores the value; an item without an image keeps image index -1.
    bool SetItemData(int index, qintptr value);
    int GetItemImage(int index) const;

    // Never below the image height + 3.
    void SetItemHeight(int height);
    int GetItemHeight() const;
    int MinimumItemHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CImageList* m_images = nullptr;
    int m_itemHeight = 0;
};
