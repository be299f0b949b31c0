/*
 * Shows items as pictures from an image list instead of text. Each item has an empty text and
 * keeps its image index and a caller's value under two item data roles. The delegate draws the
 * open list and paintEvent the closed field, both through DrawImageItem, so they look alike. Item
 * height never falls below what the image needs, and changing it or the image list lays the list
 * out again.
 */
#include "controls/imagecombobox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "controls/imagelist.h"
#include "controls/widgetutils.h"
#include "platform/syscolors.h"

namespace {

constexpr int kImageRole = Qt::UserRole;
constexpr int kValueRole = Qt::UserRole + 1;

// Fills the background even when there is no image, so such an item shows as a blank row.
void DrawImageItem(QPainter& p, const QRect& rect, const CImageList* images, int image, bool selected)
{
    p.fillRect(rect, ToQColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
    if (!images || image < 0)
        return;
    const QSize size = images->GetImageSize();
    // Centres the image and shifts it by one pixel: 16 wide in 18 gives (18 - 16) / 2 + 1 = 2. In
    // a rectangle smaller than the image, max keeps the offset at 1 instead of letting it go
    // negative.
    const int x = rect.left() + std::max(0, (rect.width() - size.width()) / 2) + 1;
    const int y = rect.top() + std::max(0, (rect.height() - size.height()) / 2) + 1;
    images->Draw(p, image, x, y);
}

class ImageItemDelegate : public QStyledItemDelegate
{
public:
    explicit ImageItemDelegate(CImageComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = (option.state & QStyle::State_Selected) && m_combo->isEnabled();
        DrawImageItem(*p, option.rect, m_combo->GetImageList(), m_combo->GetItemImage(index.row()), selected);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        const CImageList* images = m_combo->GetImageList();
        return {images ? images->GetImageSize().width() + 2 : 0, m_combo->GetItemHeight()};
    }

private:
    CImageComboBox* m_combo;
};

} // namespace

CImageComboBox::CImageComboBox(QWidget* parent) : QComboBox(parent)
{
    // The combo box does not take ownership through setItemDelegate; as its child, the delegate is
    // deleted with it, so m_combo stays valid.
    setItemDelegate(new ImageItemDelegate(this));
}

const CImageList* CImageComboBox::SetImageList(const CImageList* images)
{
    const CImageList* previous = m_images;
    // Only the pointer is kept, so the list must outlive its use here. Null is allowed and leaves
    // the items blank.
    m_images = images;
    // Drops a height set earlier, so SetItemHeight has to be called after this.
    m_itemHeight = MinimumItemHeight();
    view()->doItemsLayout();
    updateGeometry();
    update();
    return previous;
}

int CImageComboBox::MinimumItemHeight() const
{
    return m_images ? m_images->GetImageSize().height() + 3 : 0;
}

void CImageComboBox::SetItemHeight(int height)
{
    m_itemHeight = std::max(height, MinimumItemHeight());
    view()->doItemsLayout();
    updateGeometry();
}

int CImageComboBox::GetItemHeight() const
{
    // Takes the minimum anew, so the image still fits if the list's image size has changed since
    // the height was set.
    return std::max(m_itemHeight, MinimumItemHeight());
}

// Returns the new item's index, or -1, adding nothing, when there is no image list or the image
// index is outside it.
int CImageComboBox::AddItem(int imageIndex, qintptr value)
{
    if (!m_images || imageIndex < 0 || imageIndex >= m_images->GetImageCount())
        return -1;
    addItem(QString());
    const int index = count() - 1;
    QComboBox::setItemData(index, imageIndex, kImageRole);
    QComboBox::setItemData(index, QVariant::fromValue<qlonglong>(value), kValueRole);
    return index;
}

// Gives -1 for a bad index and 0 for an item without a value, so a stored -1 or 0 can't be told
// from these cases.
qintptr CImageComboBox::GetItemData(int index) const
{
    if (index < 0 || index >= count())
        return -1;
    const QVariant value = itemData(index, kValueRole);
    return value.isValid() ? static_cast<qintptr>(value.toLongLong()) : 0;
}

bool CImageComboBox::SetItemData(int index, qintptr value)
{
    if (index < 0 || index >= count())
        return false;
    // An item added through plain QComboBox calls has no image entry; it gets -1, which
    // DrawImageItem treats as no image.
    if (!itemData(index, kImageRole).isValid())
        QComboBox::setItemData(index, -1, kImageRole);
    QComboBox::setItemData(index, QVariant::fromValue<qlonglong>(value), kValueRole);
    return true;
}

int CImageComboBox::GetItemImage(int index) const
{
    const QVariant image = itemData(index, kImageRole);
    // A missing entry must not go through toInt, which would give 0, the first image.
    return image.isValid() ? image.toInt() : -1;
}

QSize CImageComboBox::sizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize content(m_images ? m_images->GetImageSize().width() + 2 : 0, GetItemHeight());
    // The style adds its frame and arrow around the content; the base hint serves as the lower
    // limit.
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this).expandedTo(QComboBox::sizeHint());
}

QSize CImageComboBox::minimumSizeHint() const
{
    // Keeps layouts from shrinking the field until the image is cut off.
    return sizeHint();
}

void CImageComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Draws the image where the text would stand, highlighted only with focus and while enabled.
    if (currentIndex() >= 0)
        DrawImageItem(p, field, m_images, GetItemImage(currentIndex()), hasFocus() && isEnabled());
    // Comes last, because the fill in DrawImageItem could paint over the focus frame.
    if (hasFocus())
        p.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
