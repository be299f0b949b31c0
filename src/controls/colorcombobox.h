#pragma once
// The colour field of the property pages: shows the current colour as a
// swatch; a click opens a colour palette instead of a list. Every colour the
// user picks is reported through QComboBox::activated, so a page handles it
// as it handles any combo box. colorChanged reports every change of the
// colour the field holds, from the user or the program, including a new
// colour in "Custom" while "Custom" stays selected (which changes no index).
//
// Items are named colours (the names are never drawn; they serve searches)
// with their COLORREF as item data; the last item, "Custom", carries the
// last colour that no other item holds.
#include <QComboBox>
#include <QPointer>

#include "platform/wintypes.h"

#include "controls/colorpopup.h"

class CColorComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CColorComboBox(QWidget* parent = nullptr);
    ~CColorComboBox() override;

    // Both return the item's index; a page inserts e.g. a "Default" entry in front.
    int AddColor(const QString& name, COLORREF color);
    int InsertColor(int index, const QString& name, COLORREF color);

    void SetItemColor(int index, COLORREF color);

    // Selects the first item holding the colour, else puts it into "Custom".
    void SetColor(COLORREF color);
    // The selected item's colour; COLORREF(-1) when nothing is selected.
    COLORREF GetColor() const;
    COLORREF GetCurrentColor() const { return m_current; }

    // The colour the palette's default button offers.
    void SetDefaultColor(COLORREF color) { m_defaultColor = color; }
    // Automatic mode: the default button reads "Automatic" and offers this
    // colour; while it is the current colour the field says "Automatic".
    void SetAutomaticColor(COLORREF color);
    bool IsAutomatic() const { return m_automatic; }
    // What the field and the palette's button call the automatic colour
    // ("Automatic" unless a page names it otherwise, e.g. "Default").
    void SetAutomaticCaption(const QString& caption) { m_automaticCaption = caption; update(); }
    const QString& AutomaticCaption() const { return m_automaticCaption; }
    COLORREF GetAutomaticColor() const { return m_automaticColor; }
    void SetShowDefaultButton(bool show) { m_showDefault = show; }
    void SetShowCustomButton(bool show) { m_showCustom = show; }

    // Opens the palette under the control (no-op while one is open).
    void OpenPopup();
    bool IsPopupOpen() const { return m_popup != nullptr; }
    CColorComboBoxPopupMenuWnd* Popup() const { return m_popup; }

    // Item data of a colour item.
    static COLORREF ItemColor(const QModelIndex& index);

    void showPopup() override;

signals:
    void colorChanged(COLORREF color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Colours change only through the palette, so that the current colour
    // and the selection never part.
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnColorChosen(COLORREF color);
    void OnCustomColor();
    void NotifyChange();
    // Emits colorChanged when GetColor() differs from the last colour reported.
    void ReportColor();

    QString m_defaultCaption;
    QString m_customCaption;
    QString m_automaticCaption;
    COLORREF m_defaultColor = RGB(255, 0, 0);
    COLORREF m_current = RGB(255, 0, 0);
    bool m_showDefault = true;
    bool m_showCustom = true;
    bool m_automatic = false;
    COLORREF m_automaticColor = static_cast<COLORREF>(-1);
    QPointer<CColorComboBoxPopupMenuWnd> m_popup;
    COLORREF m_reported = static_cast<COLORREF>(-1);
};
