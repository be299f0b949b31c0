#pragma once
// A static text that looks and acts like a hyperlink: blue, underlined, a
// hand cursor. A click opens the target when one is set, and always emits
// clicked() so that a dialog can act on labels without a target.
#include <QLabel>

#include "platform/cstring.h"
#include "platform/wintypes.h"

class CLinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CLinkLabel(QWidget* parent = nullptr);
    explicit CLinkLabel(const QString& text, QWidget* parent = nullptr);

    // An address or a file to open on a click; empty for none.
    void SetLink(const CString& target) { m_target = target; }
    CString GetLink() const { return m_target; }
    static constexpr COLORREF kLinkColor = RGB(0, 0, 255);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ApplyLook();

    CString m_target;
};
