/*
 * Makes a combo box of pictures by storing a pixmap in each item and painting it in place of text.
 * InsertBitmap tracks the largest width and height seen, and ItemSize, the list rows and the size
 * hints follow from them. The delegate paints the open list and paintEvent the closed field, both
 * through DrawBitmapItem, so they look alike.
 */
#include "controls/bitmapcombobox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "controls/widgetutils.h"
#include "platform/syscolors.h"

namespace {

// Has to stay Qt::UserRole, the role under which insertItem stores its user data.
constexpr int kBitmapRole = Qt::UserRole;

void DrawBitmapItem(QPainter& p, const QRect& rect, const QPixmap& bitmap, bool selected, bool enabled)
{
    p.save();
    // The disabled grey takes precedence over the selection colour.
    if (!enabled) {
        p.fillRect(rect, QColor(192, 192, 192));
    } else {
        const QColor fill = ToQColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        p.setPen(fill);
        p.setBrush(fill);
        // The pen adds a pixel at the right and bottom, hence the smaller rectangle.
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    if (!bitmap.isNull()) {
        // Logical size, so a high-density pixmap is centred as it appears: 40 wide in a field of
        // 100 starts 30 pixels in.
        const QSize size = bitmap.deviceIndependentSize().toSize();
        p.drawPixmap(rect.left() + (rect.width() - size.width()) / 2, rect.top() + (rect.height() - size.height()) / 2,
                     bitmap);
    }
    p.restore();
}

class BitmapItemDelegate : public QStyledItemDelegate
{
public:
    explicit BitmapItemDelegate(CBitmapComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        DrawBitmapItem(*p, option.rect, index.data(kBitmapRole).value<QPixmap>(),
                       option.state & QStyle::State_Selected, m_combo->isEnabled());
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_combo->ItemSize(); }

private:
    CBitmapComboBox* m_combo;
};

} // namespace

CBitmapComboBox::CBitmapComboBox(QWidget* parent) : QComboBox(parent)
{
    // The combo box is the delegate's parent and deletes it.
    setItemDelegate(new BitmapItemDelegate(this));
}

int CBitmapComboBox::AddBitmap(const QPixmap& bitmap)
{
    return InsertBitmap(count(), bitmap);
}

int CBitmapComboBox::InsertBitmap(int index, const QPixmap& bitmap)
{
    // An index outside the list appends, so the returned index can differ from the one asked for.
    if (index < 0 || index > count())
        index = count();
    insertItem(index, QString(), QVariant::fromValue(bitmap));
    const QSize size = bitmap.deviceIndependentSize().toSize();
    const QSize before = m_largest;
    // Width and height grow separately and never shrink: 40 x 10 followed by 20 x 30 gives 40 x
    // 30.
    m_largest = m_largest.expandedTo(size);
    if (m_largest != before) {
        // Every item takes the new height, not only the one just added.
        view()->doItemsLayout();
        updateGeometry();
    }
    return index;
}

QPixmap CBitmapComboBox::GetBitmap(int index) const
{
    // An index without an item yields a null pixmap.
    return itemData(index, kBitmapRole).value<QPixmap>();
}

QSize CBitmapComboBox::sizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style adds its frame and arrow to the item size.
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, ItemSize(), this).expandedTo(QComboBox::sizeHint());
}

QSize CBitmapComboBox::minimumSizeHint() const
{
    return sizeHint();
}

void CBitmapComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Without text and icon the style draws just the frame and arrow, leaving the field to the
    // picture.
    option.currentText.clear();
    option.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0)
        DrawBitmapItem(p, field, GetBitmap(currentIndex()), hasFocus(), isEnabled());
    else if (hasFocus())
        p.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
