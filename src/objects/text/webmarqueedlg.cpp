/*
 * Builds the two pages of the marquee sheet and runs it. Each page works on its own copy of the
 * values: ShowValues fills the widgets from it, and Take writes that page's share of the fields
 * into a given struct. After OK, Properties lets both pages write into one result and applies it
 * in a single call, so both pages together make one undo step. The style page keeps chosen face,
 * size and colours in m_values rather than reading them from the boxes, because a box may be
 * unable to show a value that came from a file.
 */
#include "objects/text/webmarqueedlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/numberedit.h"
#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

template <typename W>
W* Named(W* widget, int id)
{
    widget->setObjectName(QStringLiteral("id_%1").arg(id));
    return widget;
}

QSpinBox* Spin(QWidget* parent, int id)
{
    auto* spin = Named(new CNumberEdit(parent), id);
    spin->SetArrowRange(0, 9999);
    return spin;
}

constexpr int kSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

} // namespace

// ------------------------------------------------------------- General

CWebMarqueePage1::CWebMarqueePage1(const MarqueeValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values)
{
    setObjectName(QStringLiteral("id_288"));
    m_text = Named(new QLineEdit(this), 1580);
    m_direction = Named(new QComboBox(this), 235);
    m_direction->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Up"), QStringLiteral("Down")});
    m_delay = Spin(this, 1586);
    m_amount = Spin(this, 1587);
    // The index in this array is the stored behaviour number, which ShowValues and Take rely on.
    m_behavior[0] = Named(new QRadioButton(QStringLiteral("Sc&roll"), this), 1572);
    m_behavior[1] = Named(new QRadioButton(QStringLiteral("&Slide"), this), 1574);
    m_behavior[2] = Named(new QRadioButton(QStringLiteral("Alter&nate"), this), 1575);
    m_continuously = Named(new QCheckBox(QStringLiteral("&Continuously"), this), 1584);
    m_loop = Spin(this, 1588);
    m_times = Named(new QLabel(QStringLiteral("times"), this), 1595);

    auto* text = new QGroupBox(QStringLiteral("Text"), this);
    (new QFormLayout(text))->addRow(QStringLiteral("&Text:"), m_text);
    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    (new QFormLayout(direction))->addRow(QStringLiteral("D&irection:"), m_direction);
    auto* speed = new QGroupBox(QStringLiteral("Movement Speed"), this);
    auto* speedForm = new QFormLayout(speed);
    speedForm->addRow(QStringLiteral("&Delay:"), m_delay);
    speedForm->addRow(QStringLiteral("&Amount:"), m_amount);
    auto* behavior = new QGroupBox(QStringLiteral("Behavior"), this);
    auto* behaviorRow = new QHBoxLayout(behavior);
    // Adding the buttons to this row makes them children of the Behavior box, and radio buttons
    // with the same parent exclude each other.
    for (QRadioButton* b : m_behavior)
        behaviorRow->addWidget(b);
    auto* repeat = new QGroupBox(QStringLiteral("Repeat"), this);
    auto* repeatRow = new QHBoxLayout(repeat);
    repeatRow->addWidget(m_continuously);
    repeatRow->addWidget(m_loop);
    repeatRow->addWidget(m_times);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* group : {static_cast<QWidget*>(text), static_cast<QWidget*>(direction),
                           static_cast<QWidget*>(speed), static_cast<QWidget*>(behavior),
                           static_cast<QWidget*>(repeat)})
        layout->addWidget(group);
    layout->addStretch(1);
    // The clicked signal comes from the user, not from setChecked, which is why ShowValues calls
    // OnContinuously itself.
    connect(m_continuously, &QCheckBox::clicked, this, &CWebMarqueePage1::OnContinuously);
    ShowValues(values);
}

void CWebMarqueePage1::ShowValues(const MarqueeValues& v)
{
    m_text->setText(displayText(v.text));
    // An out-of-range number shows as the nearest choice: direction 9 selects "Down", and Take
    // then returns 3.
    m_direction->setCurrentIndex(std::clamp(v.direction, 0, 3));
    m_delay->setValue(v.scrollDelay);
    m_amount->setValue(v.scrollAmount);
    m_behavior[std::clamp(v.behavior, 0, 2)]->setChecked(true);
    m_loop->setValue(v.loop);
    // A count of 0 is what means continuous, so the check box is derived from it: 5 leaves the box
    // clear and the field enabled, 0 ticks the box and greys the field.
    m_continuously->setChecked(v.loop == 0);
    OnContinuously();
}

void CWebMarqueePage1::OnContinuously()
{
    const bool on = m_continuously->isChecked();
    if (on)
        m_loop->setValue(0);
    // Clearing the box only enables the field again; a count replaced by 0 is not brought back.
    m_loop->setEnabled(!on);
    m_times->setEnabled(!on);
}

// Shows the page's own copy, which OnApply updates, so a page initialised again after an apply
// shows the applied values.
void CWebMarqueePage1::OnInitPage() { ShowValues(m_values); }

void CWebMarqueePage1::OnApply() { Take(m_values); }

void CWebMarqueePage1::Take(MarqueeValues& v) const
{
    // Writes just this page's fields and leaves font and colours in v alone, so both pages can
    // fill the same struct.
    v.text = fromQString(m_text->text());
    v.direction = m_direction->currentIndex();
    v.scrollDelay = m_delay->value();
    v.scrollAmount = m_amount->value();
    // If no button were checked, v would keep the behaviour it came with.
    for (int i = 0; i < 3; ++i)
        if (m_behavior[i]->isChecked())
            v.behavior = i;
    v.loop = m_continuously->isChecked() ? 0 : m_loop->value();
}

// --------------------------------------------------------------- Style

CWebMarqueePage2::CWebMarqueePage2(const MarqueeValues& values, COLORREF parentColor, QWidget* parent)
    : CPropertyPage(QStringLiteral("Style"), parent), m_values(values), m_parentColor(parentColor)
{
    setObjectName(QStringLiteral("id_289"));
    m_face = Named(new CFontComboBox(this), 452);
    m_size = Named(new QComboBox(this), 146);
    for (int size : kSizes)
        m_size->addItem(QString::number(size));
    m_textColor = Named(new CColorComboBox(this), 147);
    m_backColor = Named(new CColorComboBox(this), 453);
    m_bold = Named(new QCheckBox(QStringLiteral("&Bold"), this), 143);
    m_italic = Named(new QCheckBox(QStringLiteral("&Italic"), this), 144);
    m_underline = Named(new QCheckBox(QStringLiteral("&Underline"), this), 145);

    auto* style = new QGroupBox(QStringLiteral("Style"), this);
    auto* form = new QFormLayout(style);
    form->addRow(QStringLiteral("&Font Type:"), m_face);
    form->addRow(QStringLiteral("Size:"), m_size);
    form->addRow(QStringLiteral("&Color:"), m_textColor);
    form->addRow(QStringLiteral("Backgrou&nd:"), m_backColor);
    form->addRow(m_bold);
    form->addRow(m_italic);
    form->addRow(m_underline);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(style);
    layout->addStretch(1);

    // The activated signal fires for a user's choice and not for setCurrentIndex, so filling the
    // boxes in ShowValues cannot overwrite m_values. This and the next handlers are what carry a
    // choice into m_values.
    connect(m_face, &QComboBox::activated, this, [this] { m_values.font.face = fromQString(m_face->currentText()); });
    connect(m_size, &QComboBox::activated, this, [this] { m_values.pointSize = m_size->currentText().toInt(); });
    connect(m_textColor, &QComboBox::activated, this, [this] {
        // A result of -1 is taken as no colour, and the earlier one stays.
        if (const COLORREF c = m_textColor->GetColor(); c != static_cast<COLORREF>(-1)) {
            m_values.textColor = c;
            SetModified();
        }
    });
    connect(m_backColor, &QComboBox::activated, this, [this] {
        if (const COLORREF c = m_backColor->GetColor(); c != static_cast<COLORREF>(-1))
            ChooseBackColor(c);
    });
    ShowValues(values);
}

void CWebMarqueePage2::ShowValues(const MarqueeValues& v)
{
    const int face = m_face->findText(displayText(v.font.face), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // A face that is not in the list shows the first entry, yet m_values keeps the real name, so
    // pressing OK without choosing a font does not replace it.
    m_face->setCurrentIndex(face >= 0 ? face : 0);
    // A size missing from kSizes, such as 13, is not found and leaves the box without a selection;
    // m_values still holds 13 and Take returns it.
    m_size->setCurrentIndex(m_size->findText(QString::number(v.pointSize)));
    m_textColor->SetAutomaticColor(m_parentColor);
    m_textColor->SetColor(v.textColor);
    m_backColor->SetAutomaticColor(m_parentColor);
    // While the background is inherited, the parent's colour is shown, whatever backColor holds.
    m_backColor->SetColor(v.inheritBackColor ? m_parentColor : v.backColor);
    m_bold->setChecked(v.font.weight == 700);
    m_italic->setChecked(v.font.italic != 0);
    m_underline->setChecked(v.font.underline != 0);
}

void CWebMarqueePage2::ChooseBackColor(COLORREF color)
{
    m_values.backColor = color;
    // The comparison is by colour alone: with a white parent, picking white from the palette also
    // means inherited, and any other colour ends the inheritance.
    m_values.inheritBackColor = color == m_parentColor;
    SetModified();
}

void CWebMarqueePage2::OnInitPage() { ShowValues(m_values); }

void CWebMarqueePage2::OnApply() { Take(m_values); }

void CWebMarqueePage2::Take(MarqueeValues& v) const
{
    // Face, size and colours come from m_values, where the handlers put them; the three check
    // boxes have no handlers and are read directly below.
    v.font.face = m_values.font.face;
    v.pointSize = m_values.pointSize;
    v.textColor = m_values.textColor;
    v.backColor = m_values.backColor;
    v.inheritBackColor = m_values.inheritBackColor;
    // The box changes the weight only when it disagrees with it, so a weight
    // such as 600 from a file survives an untouched box.
    const bool bold = m_bold->isChecked();
    // Ticking the box for a weight of 600 gives 700, and clearing it for 700 gives 400. In OnApply
    // v is m_values itself, which works because the old weight is read before the new one is
    // stored.
    if (bold != (m_values.font.weight == 700))
        v.font.weight = bold ? 700 : 400;
    else
        v.font.weight = m_values.font.weight;
    v.font.italic = m_italic->isChecked() ? 1 : 0;
    v.font.underline = m_underline->isChecked() ? 1 : 0;
}

void CWebMarquee::Properties()
{
    const MarqueeValues values = GetValues();
    CPropertySheet sheet(QStringLiteral("Marquee Properties"));
    auto* general = new CWebMarqueePage1(values);
    auto* style = new CWebMarqueePage2(values, GetParentBackColor());
    sheet.AddPage(general);
    sheet.AddPage(style);
    sheet.InitPages();
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    // Starts from the values the sheet opened with, and each page then overwrites its own fields.
    // Take reads the pages after Exec returns, which is possible because the sheet is a local that
    // still exists here.
    MarqueeValues result = values;
    general->Take(result);
    style->Take(result);
    ApplyValues(result);
}
