/*
 * Keeps the page's values in public members beside the private controls that edit them, so the
 * sheet's owner can set and read them without touching a widget.
 */
#pragma once
// Page Properties, "Background": picture, page colours, background sound and
// how often it plays.
#include "modeldlg/propertysheet.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

class QCheckBox;
class QLineEdit;
class CColorComboBox;
class CNumberEdit;

class CSetupPage2 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CSetupPage2(QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;

    void OnBrowseImage();
    void OnBrowseSound();
    void OnForever();

    CString m_strImage;
    COLORREF m_crBackground = 0xFFFFFF;
    COLORREF m_crText = 0;
    // A COLORREF holds red in its low byte and blue in its third, so 0xFF0000 is pure blue and
    // 0x0000FF, below, is pure red.
    COLORREF m_crLink = 0xFF0000;
    COLORREF m_crVisited = 0x800080;
    COLORREF m_crActive = 0x0000FF;
    CString m_strSound;
    int m_nLoop = 1;
    BOOL m_bForever = FALSE;

private:
    QLineEdit* m_image;
    CColorComboBox* m_background;
    CColorComboBox* m_text;
    CColorComboBox* m_link;
    CColorComboBox* m_visited;
    CColorComboBox* m_active;
    QLineEdit* m_sound;
    CNumberEdit* m_loop;
    QCheckBox* m_forever;
};
