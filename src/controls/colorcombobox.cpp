/*
 * A combo box that holds a colour per item but opens a palette window instead of its list. Mouse
 * and keyboard openers lead to OpenPopup; the palette answers through OnColorChosen or
 * OnCustomColor, which call SetColor and then NotifyChange. SetColor finds or makes an item for
 * the colour and selects it. colorChanged reports a changed colour from whatever source, while
 * activated is sent for a choice made in the palette or the colour dialog. m_current keeps the
 * colour last set, and the palette and the automatic display are based on it.
 */
#include "controls/colorcombobox.h"

#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "controls/colorpopup.h"
#include "controls/widgetutils.h"
#include "platform/syscolors.h"

namespace {

// insertItem stores its user data under Qt::UserRole, so this role must match it for InsertColor
// and ItemColor to agree.
constexpr int kColorRole = Qt::UserRole;
// The colour that stands for none (an automatic or default entry that sets no colour).
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
// In automatic mode the swatch is narrow and the caption follows it.
constexpr int kAutomaticSwatchWidth = 25;
constexpr int kAutomaticTextOffset = 33;

struct NamedColor
{
    const char* name;
    COLORREF color;
};

// The table order is the item order, and the first entry is the initial selection. "Custom" is the
// slot SetColor overwrites with a colour the list lacks. It starts with the value of black, but a
// search returns the first match, so black selects "Black".
const NamedColor kNamedColors[] = {
    {"Black", RGB(0, 0, 0)},         {"White", RGB(255, 255, 255)},   {"Green", RGB(0, 128, 0)},
    {"Maroon", RGB(128, 0, 0)},      {"Olive", RGB(128, 128, 0)},     {"Navy", RGB(0, 0, 128)},
    {"Purple", RGB(128, 0, 128)},    {"Grey", RGB(128, 128, 128)},    {"Yellow", RGB(255, 255, 0)},
    {"Lime", RGB(0, 255, 0)},        {"Aqua", RGB(0, 255, 255)},      {"Fuchsia", RGB(255, 0, 255)},
    {"Silver", RGB(192, 192, 192)},  {"Red", RGB(255, 0, 0)},         {"Blue", RGB(0, 0, 255)},
    {"Teal", RGB(0, 128, 128)},      {"Custom", 0},
};

// One item: the background, then the swatch (and in automatic mode the caption).
void DrawColorItem(QPainter& p, const QRect& rect, COLORREF swatch, bool selected, bool enabled,
                   const QString& automaticCaption)
{
    const QColor back = ToQColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const QColor text = ToQColor(GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    p.save();
    p.fillRect(rect, back);
    QRect area = rect;
    if (!automaticCaption.isEmpty()) {
        // The swatch shrinks to 25 pixels and the caption starts at 33, leaving a gap of 8.
        area.setWidth(kAutomaticSwatchWidth);
        p.setPen(text);
        p.drawText(rect.adjusted(kAutomaticTextOffset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   automaticCaption);
    }
    if (selected) {
        p.setPen(Qt::white);
        p.setBrush(Qt::NoBrush);
        p.drawRect(area.adjusted(0, 0, -1, -1));
    }
    // Leaves room for the white frame of a selected item. In an area 25 wide the frame lines lie
    // at x 0 and 24, those of the box at 1 and 23.
    const QRect box = area.adjusted(1, 1, -2, -2);
    p.setPen(Qt::black);
    if (swatch == kNoColor) {
        // No colour: an empty box struck through, never a colour of the list.
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.setPen(ToQColor(GetSysColor(COLOR_GRAYTEXT)));
        p.drawLine(box.bottomLeft() + QPoint(1, -1), box.topRight() + QPoint(-1, 1));
    } else {
        p.setBrush(ToQColor(swatch));
        p.drawRect(box);
    }
    p.restore();
}

class ColorItemDelegate : public QStyledItemDelegate
{
public:
    explicit ColorItemDelegate(CColorComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool automatic = m_combo->IsAutomatic() && m_combo->GetCurrentColor() == m_combo->GetAutomaticColor();
        const COLORREF color = automatic ? m_combo->GetAutomaticColor() : CColorComboBox::ItemColor(index);
        DrawColorItem(*p, option.rect, color, option.state & QStyle::State_Selected,
                      option.state & QStyle::State_Enabled, automatic ? m_combo->AutomaticCaption() : QString());
    }

private:
    CColorComboBox* m_combo;
};

} // namespace

CColorComboBox::CColorComboBox(QWidget* parent)
    : QComboBox(parent),
      m_defaultCaption(QStringLiteral("Default Color")),
      m_customCaption(QStringLiteral("More colors...")),
      m_automaticCaption(QStringLiteral("Automatic"))
{
    setItemDelegate(new ColorItemDelegate(this));
    for (const NamedColor& c : kNamedColors)
        AddColor(QString::fromLatin1(c.name), c.color);
    setCurrentIndex(0);
    // Filling the list must not count as a change, so the starting colour is noted first and the
    // signal connected last.
    m_reported = GetColor();
    connect(this, &QComboBox::currentIndexChanged, this, &CColorComboBox::ReportColor);
}

// The palette is a child window, so it goes with the control.
CColorComboBox::~CColorComboBox() = default;

int CColorComboBox::AddColor(const QString& name, COLORREF color)
{
    return InsertColor(count(), name, color);
}

int CColorComboBox::InsertColor(int index, const QString& name, COLORREF color)
{
    // Any index outside the list appends; the index really used is returned.
    if (index < 0 || index > count())
        index = count();
    insertItem(index, name, QVariant::fromValue<uint>(color));
    return index;
}

void CColorComboBox::SetItemColor(int index, COLORREF color)
{
    setItemData(index, QVariant::fromValue<uint>(color), kColorRole);
    // Recolouring the current item leaves the index alone, so currentIndexChanged stays silent and
    // the change has to be reported from here.
    if (index == currentIndex())
        ReportColor();
}

// Compares colours, not indexes: moving between two items of the same colour emits nothing.
// m_reported is updated before the signal, so a slot that calls back in finds the new state.
void CColorComboBox::ReportColor()
{
    const COLORREF color = GetColor();
    if (color == m_reported)
        return;
    m_reported = color;
    emit colorChanged(color);
}

COLORREF CColorComboBox::ItemColor(const QModelIndex& index)
{
    return index.data(kColorRole).value<uint>();
}

// An exact match wins: RGB(255, 0, 0) selects "Red" in the initial list, while RGB(1, 2, 3) goes
// into the "Custom" entry. In a list with neither a match nor such an entry, the no-colour value
// adds nothing and the selection stays as it is.
void CColorComboBox::SetColor(COLORREF color)
{
    m_current = color;
    const int found = findData(QVariant::fromValue<uint>(color), kColorRole);
    if (found >= 0) {
        setCurrentIndex(found);
    } else {
        const int custom = findText(QStringLiteral("Custom"), Qt::MatchStartsWith);
        if (custom >= 0) {
            // Recolour before selecting, so that colorChanged is sent once with the new colour.
            // The other order could first report the colour the entry held before.
            SetItemColor(custom, color);
            setCurrentIndex(custom);
        } else if (color != static_cast<COLORREF>(-1)) {
            // A list without a "Custom" entry gains one, so a colour that no
            // entry holds is shown and handed back as it was given.
            setCurrentIndex(AddColor(QStringLiteral("Custom"), color));
        }
    }
    update();
}

COLORREF CColorComboBox::GetColor() const
{
    const int index = currentIndex();
    // Without a current item the result is the no-colour value, which differs from black, 0.
    if (index < 0)
        return static_cast<COLORREF>(-1);
    return itemData(index, kColorRole).value<uint>();
}

// Turns the mode on without selecting anything; the caption appears once m_current equals this
// colour.
void CColorComboBox::SetAutomaticColor(COLORREF color)
{
    m_automatic = true;
    m_automaticColor = color;
    update();
}

void CColorComboBox::OpenPopup()
{
    // While a palette is open, further requests are dropped, so a second one cannot be stacked on
    // it.
    if (m_popup)
        return;
    auto* popup = new CColorComboBoxPopupMenuWnd(this);
    if (m_automatic) {
        // The default button becomes the "Automatic" button for good.
        m_defaultCaption = m_automaticCaption;
        popup->SetShowDefaultButton(true);
        popup->SetDefaultColor(m_automaticColor);
    } else {
        popup->SetShowDefaultButton(m_showDefault);
        popup->SetDefaultColor(m_defaultColor);
    }
    popup->SetShowCustomButton(m_showCustom);
    popup->SetInitialColor(m_current);
    // An empty caption is not passed on, which leaves the palette's own text in place.
    if (!m_defaultCaption.isEmpty())
        popup->SetDefaultCaption(m_defaultCaption);
    if (!m_customCaption.isEmpty())
        popup->SetCustomCaption(m_customCaption);
    connect(popup, &CColorComboBoxPopupMenuWnd::colorChosen, this, &CColorComboBox::OnColorChosen);
    // Queued because OnCustomColor runs a modal dialog: the palette's handler returns first,
    // instead of waiting inside the signal until the dialog closes.
    connect(popup, &CColorComboBoxPopupMenuWnd::customColorRequested, this, &CColorComboBox::OnCustomColor,
            Qt::QueuedConnection);

    setFocus(Qt::MouseFocusReason);
    // When a mouse press opens the palette, the release of that button is still to come and must
    // not pick a colour. A keyboard opening has no such release.
    popup->SetIgnoreNextButtonUp(QGuiApplication::mouseButtons() & Qt::LeftButton);
    // Set before the palette is shown, so the check at the top already holds if showing it leads
    // back here.
    m_popup = popup;
    popup->Popup(QRect(mapToGlobal(QPoint(0, 0)), size()));
}

void CColorComboBox::showPopup()
{
    // Keyboard openers (F4, Alt+Down) get the palette too, never the list.
    OpenPopup();
}

void CColorComboBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OpenPopup();
    else
        QComboBox::mousePressEvent(event);
}

void CColorComboBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OpenPopup();
    else
        QComboBox::mouseDoubleClickEvent(event);
}

void CColorComboBox::keyPressEvent(QKeyEvent* event)
{
    // The base class would step through the items with these keys and change the colour unseen.
    // Alt+Down arrives as Key_Down and opens here; F4 goes through the base class to showPopup.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        OpenPopup();
        return;
    default:
        QComboBox::keyPressEvent(event);
    }
}

void CColorComboBox::wheelEvent(QWheelEvent* event)
{
    // An ignored event goes on to the parent, so turning the wheel over the control can scroll the
    // page but does not change the colour.
    event->ignore();
}

void CColorComboBox::OnColorChosen(COLORREF color)
{
    // The colour has to be set first, as NotifyChange sends the index that is current by then.
    SetColor(color);
    NotifyChange();
}

void CColorComboBox::OnCustomColor()
{
    QColorDialog dialog(ToQColor(m_current), this);
    dialog.setObjectName(QStringLiteral("colorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    LoadDialogCustomColors();
    // Cancel leaves the colour and the selection alone, skips SaveDialogCustomColors and sends no
    // activated signal.
    if (dialog.exec() == QDialog::Accepted) {
        SetColor(FromQColor(dialog.selectedColor()));
        SaveDialogCustomColors();
        NotifyChange();
    }
    update();
}

// The list never opens, so the base class has no pick to announce and activated is emitted by
// hand. It is sent even if the same colour is picked again, when colorChanged stays silent.
// Calling SetColor directly does not send it.
void CColorComboBox::NotifyChange()
{
    update();
    emit activated(currentIndex());
}

void CColorComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Cleared so that the style draws just the frame and arrow; DrawColorItem fills the field
    // afterwards.
    option.currentText.clear();
    option.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, option);

    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() < 0) {
        if (hasFocus())
            p.drawPrimitive(QStyle::PE_FrameFocusRect, option);
        return;
    }
    const COLORREF color = GetColor();
    // Decided by m_current, not by the item: if black is the automatic colour and was the last one
    // set, the field shows the caption beside a narrow swatch, although the "Black" item is
    // selected.
    const bool automatic = m_automatic && m_current == m_automaticColor;
    DrawColorItem(p, field, automatic ? m_automaticColor : color, hasFocus(), isEnabled(),
                  automatic ? m_automaticCaption : QString());
}
