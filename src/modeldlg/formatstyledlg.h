#pragma once
// "Format Style": the look of one link state: text colour, background colour
// (or none), bold, italic and underline.
#include <QDialog>

#include "platform/wintypes.h"

class QCheckBox;
class CColorComboBox;

class CFormatStyleDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr COLORREF kNone = 0xFFFFFFFF;

    explicit CFormatStyleDlg(QWidget* parent = nullptr);

    void InitDialog();
    int DoModal();
    void accept() override;

    CColorComboBox* ColorCombo() const { return m_color; }
    CColorComboBox* BackgroundCombo() const { return m_background; }

    COLORREF m_crColor = 0;
    COLORREF m_crBackground = kNone;   // kNone: no background
    BOOL m_bBold = FALSE;
    BOOL m_bItalic = FALSE;
    BOOL m_bUnderline = TRUE;

private:
    CColorComboBox* m_color;
    CColorComboBox* m_background;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
};
