#pragma once
// A static text with its own colours and font, and an optional hover style
// that takes over while the mouse is over it (the hyperlink style previews).
#include <QLabel>

#include "platform/wintypes.h"

class CColorLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CColorLabel(QWidget* parent = nullptr);
    explicit CColorLabel(const QString& text, QWidget* parent = nullptr);

    void SetTextColor(COLORREF color);
    void SetBackColor(COLORREF color);
    void SetBold(bool bold);
    void SetItalic(bool italic);
    void SetUnderline(bool underline);
    void SetCursor(const QCursor& cursor) { setCursor(cursor); }
    void SetHoverStyle(COLORREF textColor, COLORREF backColor, bool bold, bool italic, bool underline);

    bool IsHovering() const { return m_hover; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ApplyStyle();

    COLORREF m_textColor;
    COLORREF m_backColor;
    QFont m_font;
    bool m_hover = false;
    bool m_hoverEnabled = false;
    COLORREF m_hoverTextColor = 0;
    COLORREF m_hoverBackColor = 0;
    QFont m_hoverFont;
};
