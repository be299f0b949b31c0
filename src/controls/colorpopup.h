#pragma once
// The colour palette that a CColorComboBox opens instead of a drop-down list:
// a default-colour button, a grid of colours and a custom-colour button.
#include <QFrame>
#include <QString>
#include <vector>

#include "platform/wintypes.h"

class QPushButton;

class CColorComboBoxPopupMenuWnd : public QFrame
{
    Q_OBJECT
public:
    explicit CColorComboBoxPopupMenuWnd(QWidget* owner);

    void SetDefaultColor(COLORREF color) { m_defaultColor = color; }
    void SetInitialColor(COLORREF color);
    void SetShowDefaultButton(bool show);
    void SetShowCustomButton(bool show);
    void SetDefaultCaption(const QString& caption);
    void SetCustomCaption(const QString& caption);
    // The popup opens while the mouse button that opened it is still down;
    // its release must not pick the colour under the cursor.
    void SetIgnoreNextButtonUp(bool ignore) { m_ignoreNextButtonUp = ignore; }
    bool IgnoresNextButtonUp() const { return m_ignoreNextButtonUp; }

    // The palette's colours in grid order, and the cell rectangle of one.
    static const std::vector<COLORREF>& PaletteColors();
    QRect CellRect(int index) const;
    int CellAt(const QPoint& pos) const;

    // Shows the popup below the rectangle (global coordinates), or above it
    // when the screen has no room below.
    void Popup(const QRect& keepClear);

signals:
    void colorChosen(COLORREF color);
    void customColorRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(COLORREF color);
    QRect GridRect() const;

    QPushButton* m_defaultButton = nullptr;
    QPushButton* m_customButton = nullptr;
    COLORREF m_defaultColor = RGB(255, 0, 0);
    int m_hot = -1;
    bool m_ignoreNextButtonUp = false;
};
