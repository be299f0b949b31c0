/*
 * Shows a one-shot palette window: a default button, a painted grid of colours and a custom
 * button. The owner sets colours and captions, then calls Popup, which sizes, places and shows the
 * window. Mouse and arrow keys share one highlighted cell, m_hot, where -1 means none. A pick
 * closes the window first and then emits colorChosen or customColorRequested. The cells are no
 * widgets: painting and hit testing both work from the rectangle of a spacer in the layout.
 */
#include "controls/colorpopup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "controls/widgetutils.h"

namespace {

constexpr int kColumns = 8;
constexpr int kCell = 18;

} // namespace

const std::vector<COLORREF>& CColorComboBoxPopupMenuWnd::PaletteColors()
{
    // Five rows of eight: greys, then saturated, dark, light and pale hues.
    static const std::vector<COLORREF> colors = {
        RGB(0, 0, 0),       RGB(64, 64, 64),    RGB(128, 128, 128), RGB(160, 160, 160),
        RGB(192, 192, 192), RGB(224, 224, 224), RGB(240, 240, 240), RGB(255, 255, 255),
        RGB(255, 0, 0),     RGB(255, 128, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
        RGB(0, 255, 255),   RGB(0, 0, 255),     RGB(128, 0, 255),   RGB(255, 0, 255),
        RGB(128, 0, 0),     RGB(128, 64, 0),    RGB(128, 128, 0),   RGB(0, 128, 0),
        RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(64, 0, 128),    RGB(128, 0, 128),
        RGB(255, 128, 128), RGB(255, 192, 128), RGB(255, 255, 128), RGB(128, 255, 128),
        RGB(128, 255, 255), RGB(128, 128, 255), RGB(192, 128, 255), RGB(255, 128, 255),
        RGB(255, 224, 224), RGB(255, 240, 208), RGB(255, 255, 224), RGB(224, 255, 224),
        RGB(224, 255, 255), RGB(224, 224, 255), RGB(240, 224, 255), RGB(255, 224, 255),
    };
    return colors;
}

CColorComboBoxPopupMenuWnd::CColorComboBoxPopupMenuWnd(QWidget* owner) : QFrame(owner, Qt::Popup)
{
    setObjectName(QStringLiteral("colorPopup"));
    // Closing also destroys the palette, so each showing needs a new object and a holder needs a
    // guarded pointer such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without tracking, move events would come only while a button is held, and the highlight
    // would not follow the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    m_defaultButton = new QPushButton(QStringLiteral("Default Color"), this);
    m_defaultButton->setObjectName(QStringLiteral("defaultButton"));
    m_customButton = new QPushButton(QStringLiteral("More colors..."), this);
    m_customButton->setObjectName(QStringLiteral("customButton"));
    // Reads m_defaultColor at the click, so SetDefaultColor may be called any time after
    // construction.
    connect(m_defaultButton, &QPushButton::clicked, this, [this] { Choose(m_defaultColor); });
    connect(m_customButton, &QPushButton::clicked, this, [this] {
        close();
        emit customColorRequested();
    });

    // Rounds up so that a partly filled last row still gets its place: 40 colours give (40 + 7) /
    // 8 = 5 rows, 41 would give 6.
    const int rows = static_cast<int>((PaletteColors().size() + kColumns - 1) / kColumns);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_defaultButton);
    layout->addSpacerItem(new QSpacerItem(kColumns * kCell, rows * kCell, QSizePolicy::Fixed, QSizePolicy::Fixed));
    layout->addWidget(m_customButton);
}

void CColorComboBoxPopupMenuWnd::SetInitialColor(COLORREF color)
{
    const auto& colors = PaletteColors();
    const auto it = std::find(colors.begin(), colors.end(), color);
    // A colour outside the palette clears the highlight; pure red, for instance, is found at index
    // 8, the start of the second row.
    m_hot = it == colors.end() ? -1 : static_cast<int>(it - colors.begin());
    update();
}

void CColorComboBoxPopupMenuWnd::SetShowDefaultButton(bool show)
{
    m_defaultButton->setVisible(show);
}

void CColorComboBoxPopupMenuWnd::SetShowCustomButton(bool show)
{
    m_customButton->setVisible(show);
}

void CColorComboBoxPopupMenuWnd::SetDefaultCaption(const QString& caption)
{
    m_defaultButton->setText(caption);
}

void CColorComboBoxPopupMenuWnd::SetCustomCaption(const QString& caption)
{
    m_customButton->setText(caption);
}

QRect CColorComboBoxPopupMenuWnd::GridRect() const
{
    // The spacer item reserves the grid's place between the two buttons.
    auto* box = static_cast<QVBoxLayout*>(layout());
    // Index 1 relies on the order in which the constructor fills the layout. Hiding a button keeps
    // its layout item, so the index holds, but a new item above the grid would shift it.
    return box->itemAt(1)->geometry();
}

QRect CColorComboBoxPopupMenuWnd::CellRect(int index) const
{
    const QRect grid = GridRect();
    // Cells run row by row: index 10 is column 2, row 1, so its corner lies 36 pixels right of and
    // 18 below the grid's.
    return QRect(grid.left() + (index % kColumns) * kCell, grid.top() + (index / kColumns) * kCell, kCell, kCell);
}

// The reverse of CellRect: a point 40 pixels right of and 20 below the grid's corner gives 20 / 18
// * 8 + 40 / 18 = 10. Gives -1 outside the grid or past the last colour.
int CColorComboBoxPopupMenuWnd::CellAt(const QPoint& pos) const
{
    const QRect grid = GridRect();
    if (!grid.contains(pos))
        return -1;
    const int index = (pos.y() - grid.top()) / kCell * kColumns + (pos.x() - grid.left()) / kCell;
    return index < static_cast<int>(PaletteColors().size()) ? index : -1;
}

void CColorComboBoxPopupMenuWnd::Popup(const QRect& keepClear)
{
    // The size must be settled first, as the placement below uses width() and height().
    adjustSize();
    // QRect::bottom() is the last row inside the rectangle, so one more pixel is the first row
    // beneath it.
    QPoint pos = keepClear.bottomLeft() + QPoint(0, 1);
    if (const QScreen* screen = QGuiApplication::screenAt(keepClear.center())) {
        const QRect avail = screen->availableGeometry();
        if (pos.y() + height() > avail.bottom() && keepClear.top() - height() >= avail.top())
            pos.setY(keepClear.top() - height());
        // Goes above only if it fits there; otherwise it stays below, even when cut off. The inner
        // max keeps the upper bound from falling under the lower one on a screen narrower than the
        // palette, which std::clamp does not allow.
        pos.setX(std::clamp(pos.x(), avail.left(), std::max(avail.left(), avail.right() - width())));
    }
    move(pos);
    show();
    // The frame itself takes the focus, so the arrow keys reach keyPressEvent rather than a
    // button.
    setFocus();
}

void CColorComboBoxPopupMenuWnd::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const auto& colors = PaletteColors();
    for (int i = 0; i < static_cast<int>(colors.size()); ++i) {
        const QRect cell = CellRect(i);
        if (i == m_hot) {
            p.setPen(palette().color(QPalette::Highlight));
            p.setBrush(Qt::NoBrush);
            // A one-pixel outline covers one pixel more than the rectangle's size, hence the -1 to
            // stay within the cell.
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        p.setPen(Qt::gray);
        p.setBrush(ToQColor(colors[static_cast<size_t>(i)]));
        // Leaves two pixels free on each side, so the highlight frame stays visible around the
        // swatch.
        p.drawRect(cell.adjusted(2, 2, -3, -3));
    }
}

void CColorComboBoxPopupMenuWnd::mouseMoveEvent(QMouseEvent* event)
{
    const int cell = CellAt(event->position().toPoint());
    // Off the grid the last highlight stays, so the arrow keys go on from there.
    if (cell != m_hot && cell >= 0) {
        m_hot = cell;
        update();
    }
}

void CColorComboBoxPopupMenuWnd::mouseReleaseEvent(QMouseEvent* event)
{
    // Swallows one release, whichever button it is, and then picking works as usual.
    if (m_ignoreNextButtonUp) {
        m_ignoreNextButtonUp = false;
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const int cell = CellAt(event->position().toPoint());
    if (cell >= 0)
        Choose(PaletteColors()[static_cast<size_t>(cell)]);
}

// Moves wrap around the whole grid: Left from 0 goes to 39, Up from 3 to (3 + 40 - 8) % 40 = 35.
// Adding count first keeps the remainder from going negative. With no highlight, moves count from
// cell 0.
void CColorComboBoxPopupMenuWnd::keyPressEvent(QKeyEvent* event)
{
    const int count = static_cast<int>(PaletteColors().size());
    int hot = m_hot < 0 ? 0 : m_hot;
    switch (event->key()) {
    case Qt::Key_Left: hot = (hot + count - 1) % count; break;
    case Qt::Key_Right: hot = (hot + 1) % count; break;
    case Qt::Key_Up: hot = (hot + count - kColumns) % count; break;
    case Qt::Key_Down: hot = (hot + kColumns) % count; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_hot >= 0)
            Choose(PaletteColors()[static_cast<size_t>(m_hot)]);
        return;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    m_hot = hot;
    update();
}

void CColorComboBoxPopupMenuWnd::Choose(COLORREF color)
{
    // With WA_DeleteOnClose, close() defers the deletion to the event loop, so the object still
    // exists for the emit.
    close();
    emit colorChosen(color);
}
