/*
 * Draws a fixed grid of characters in one font and lets the user choose a cell by mouse or arrow
 * keys. Both kinds of input end in SetChosenIndex, which stores the cell, repaints and emits
 * chosenChanged. Painting and callers turn a cell into its byte through GetCharacter, so what is
 * shown and what is returned agree.
 */
#include "canvasdlg/symbollistbox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "controls/widgetutils.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"

namespace {

// 32 to 255 are 224 codes; without the six that IsSkipped names, 218 remain.
constexpr int kCodedCells = 218;

QFont GridFont(const QString& face)
{
    QFont font(face);
    font.setPixelSize(20);
    font.setWeight(QFont::Normal);
    return font;
}

bool IsSkipped(int code)
{
    return code == 127 || code == 129 || code == 141 || code == 143 || code == 144 || code == 157;
}

} // namespace

CSymbolListBox::CSymbolListBox(QWidget* parent) : QWidget(parent), m_font(GridFont(QStringLiteral("Times New Roman")))
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(kRows * kRowHeight);
    setMinimumWidth(kColumns * 12);
    // Qt does not erase the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

unsigned char CSymbolListBox::GetCharacter(int cell)
{
    if (cell < 0 || cell >= kCells)
        return 0;
    if (cell >= kCodedCells)
        return ' ';
    // Starts one below the first code, as the loop steps before it tests. Cell 0 gives 32 and cell
    // 94 gives 126; cell 95 steps over 127 to 128, and cell 96 over 129 to 130.
    int code = 31;
    for (int i = 0; i <= cell; ++i) {
        do {
            ++code;
        } while (IsSkipped(code));
    }
    return static_cast<unsigned char>(code);
}

void CSymbolListBox::SetSymbolFont(const QString& faceName)
{
    m_font = GridFont(faceName);
    update();
}

// -1 clears the choice but keeps m_row, so the arrow keys resume in that row; other indexes
// outside the grid are ignored. The signal is sent even when the cell is the same as before.
void CSymbolListBox::SetChosenIndex(int cell)
{
    if (cell < -1 || cell >= kCells)
        return;
    m_chosen = cell;
    if (cell >= 0)
        m_row = cell / kColumns;
    update();
    emit chosenChanged(m_chosen);
}

QRect CSymbolListBox::CellRect(int row, int column) const
{
    const double w = CellWidth();
    // Each cell starts one pixel left of the previous cell's right edge so
    // that neighbours share their frame line.
    const int left = column == 0 ? 0 : static_cast<int>(column * w) - 1;
    // Edges are computed from the column number, so rounding does not add up across the row. At a
    // width of 480, column 0 covers x 0 to 29 and column 1 covers 29 to 59.
    const int right = static_cast<int>((column + 1) * w);
    return QRect(QPoint(left, row * kRowHeight), QPoint(right - 1, (row + 1) * kRowHeight - 1));
}

int CSymbolListBox::ColumnAt(int x) const
{
    // The clamp keeps an x beyond either edge in the first or last column.
    return std::clamp(static_cast<int>(x / CellWidth()), 0, kColumns - 1);
}

QSize CSymbolListBox::sizeHint() const
{
    return QSize(kColumns * 30, kRows * kRowHeight);
}

void CSymbolListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(GetSysColor(COLOR_WINDOW)));
    painter.setFont(m_font);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int cell = row * kColumns + column;
            const QRect box = CellRect(row, column);
            const bool chosen = cell == m_chosen;
            painter.fillRect(box, ToQColor(GetSysColor(chosen ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
            painter.setPen(Qt::black);
            painter.drawRect(box);
            painter.setPen(ToQColor(GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
            // The byte is a code page value, not a Unicode one: 128 has to become U+20AC before it
            // is drawn.
            const QChar ch(static_cast<char16_t>(cp1252::toUnicode(GetCharacter(cell))));
            painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString(ch));
        }
    }
}

void CSymbolListBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int row = at.y() / kRowHeight;
    if (row < 0 || row >= kRows)
        return;
    m_row = row;
    SetChosenIndex(row * kColumns + ColumnAt(at.x()));
    setFocus();
}

void CSymbolListBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) {
        update();
        // The base class leaves the key unhandled, so Enter and Escape still reach the dialog.
        QWidget::keyPressEvent(event);
        return;
    }
    // Without a chosen cell the arrows start at the first cell of the row.
    int column = m_chosen >= 0 ? m_chosen % kColumns : 0;
    int row = m_row >= 0 ? m_row : 0;
    // Moves stop at the grid's edges instead of wrapping. Up and Down need a chosen cell to move
    // from; without one they choose the first cell of the current row.
    if (key == Qt::Key_Left && column > 0)
        --column;
    else if (key == Qt::Key_Right && column < kColumns - 1)
        ++column;
    else if (key == Qt::Key_Up && row > 0 && m_chosen >= 0)
        --row;
    else if (key == Qt::Key_Down && row < kRows - 1 && m_chosen >= 0)
        ++row;
    m_row = row;
    SetChosenIndex(column + row * kColumns);
}
