#pragma once
// The character grid of the Insert Symbol dialog: 14 rows of 16 cells, each
// cell one byte of the Windows-1252 code table from 32 to 255, drawn in the
// chosen font. A click or the arrow keys choose a cell.
#include <QFont>
#include <QWidget>

class CSymbolListBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 14;
    static constexpr int kColumns = 16;
    static constexpr int kRowHeight = 30;
    static constexpr int kCells = kRows * kColumns;

    explicit CSymbolListBox(QWidget* parent = nullptr);

    // The byte a cell shows: 32 upwards, leaving out the codes 127, 129, 141,
    // 143, 144 and 157, so cells 0 to 217 hold 32 to 255; the six cells after
    // them hold a space. 0 for an index outside the grid.
    static unsigned char GetCharacter(int cell);

    // Replaces the grid's font (20 pixels high) and repaints.
    void SetSymbolFont(const QString& faceName);
    QFont SymbolFont() const { return m_font; }

    int GetChosenIndex() const { return m_chosen; }
    void SetChosenIndex(int cell);
    int GetSelectedRow() const { return m_row; }

    // The cell left and right edges of one column at the current width.
    QRect CellRect(int row, int column) const;
    // The column under an x position, 0 to 15.
    int ColumnAt(int x) const;

    QSize sizeHint() const override;

signals:
    void chosenChanged(int cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double CellWidth() const { return width() / static_cast<double>(kColumns); }

    QFont m_font;
    int m_chosen = -1;
    int m_row = -1;
};
