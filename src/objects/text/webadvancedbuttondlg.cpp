/*
 * Builds the two pages of the button's property sheet and runs the sheet. Properties keeps one
 * AdvancedButtonValues, to which both pages hold a reference. They show it through ShowValues and
 * write it back through Store when applied, and ApplyValues then puts the result into the button.
 * The pages store different fields, so the order in which they are applied doesn't matter.
 */
#include "objects/text/webadvancedbuttondlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/numberedit.h"
#include "controls/colorcombobox.h"
#include "objects/text/webtextdlg.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <class W>
W* Named(W* widget, const char* id)
{
    widget->setObjectName(QString::fromLatin1(id));
    return widget;
}

// The buddy is what makes the ampersand shortcut in the label move the focus to the field. These
// labels are made by hand because the pages need their pointers to disable them.
QLabel* Label(const QString& text, const char* id, QWidget* buddy, QWidget* parent)
{
    auto* label = Named(new QLabel(text, parent), id);
    label->setBuddy(buddy);
    return label;
}

} // namespace

CWebAdvancedButtonPage1::CWebAdvancedButtonPage1(AdvancedButtonValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values)
{
    setObjectName(QStringLiteral("id_260"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Settings"), this);
    auto* form = new QFormLayout(group);
    m_name = Named(new QLineEdit(group), "id_142");
    m_value = Named(new QLineEdit(group), "id_1205");
    m_type = Named(new QComboBox(group), "id_308");
    // The position in this list is the number stored as buttonType, and likewise for the action
    // list below. Moving or inserting an item would change the meaning of saved buttons.
    m_type->addItems({QStringLiteral("Button"), QStringLiteral("Submit"), QStringLiteral("Reset"),
                      QStringLiteral("OnClick")});
    m_action = Named(new QComboBox(group), "id_309");
    m_action->addItems({QStringLiteral("Navigate to the specified URL"),
                        QStringLiteral("Open a new window and load the specified URL"),
                        QStringLiteral("Close the current browser window"), QStringLiteral("Reload"),
                        QStringLiteral("Go to the previous page"), QStringLiteral("Go to the next page"),
                        QStringLiteral("Execute Java Script function")});
    m_argument = Named(new QLineEdit(group), "id_310");
    m_actionLabel = Label(QStringLiteral("OnClick &Action:"), "id_246", m_action, group);
    m_argumentLabel = Label(QStringLiteral("&OnClick Value:"), "id_247", m_argument, group);
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("&Value:"), m_value);
    form->addRow(QStringLiteral("Button &Type:"), m_type);
    form->addRow(m_actionLabel, m_action);
    form->addRow(m_argumentLabel, m_argument);
    layout->addWidget(group);
    layout->addStretch();
    // Connected only once all the controls exist. Adding items to an empty combo box selects the
    // first one and emits this signal, which would reach UpdateControls while some of its pointers
    // are still unset.
    connect(m_type, &QComboBox::currentIndexChanged, this, &CWebAdvancedButtonPage1::UpdateControls);
    connect(m_action, &QComboBox::currentIndexChanged, this, &CWebAdvancedButtonPage1::UpdateControls);
    ShowValues(values);
}

void CWebAdvancedButtonPage1::ShowValues(const AdvancedButtonValues& v)
{
    m_name->setText(displayText(v.fieldName));
    m_value->setText(displayText(v.value));
    m_type->setCurrentIndex(v.buttonType);
    m_action->setCurrentIndex(v.action);
    m_argument->setText(displayText(v.actionArgument));
    // Called directly because the combo boxes emit nothing when the index they are given is
    // already current.
    UpdateControls();
}

void CWebAdvancedButtonPage1::OnInitPage() { ShowValues(m_values); }

void CWebAdvancedButtonPage1::OnApply() { Store(m_values); }

// The action counts only for the OnClick type, and the argument only for the actions that use one:
// 0 and 1 take an address, 6 takes script. With OnClick and Reload (3), the action is enabled and
// the argument is not.
void CWebAdvancedButtonPage1::UpdateControls()
{
    const bool onClick = m_type->currentIndex() == 3;
    const int action = m_action->currentIndex();
    const bool argument = onClick && (action == 0 || action == 1 || action == 6);
    m_action->setEnabled(onClick);
    m_actionLabel->setEnabled(onClick);
    m_argument->setEnabled(argument);
    m_argumentLabel->setEnabled(argument);
}

// Disabled fields are stored too, so an action and its argument survive a change to Submit and
// back. GetHTML ignores them unless the type is 3.
void CWebAdvancedButtonPage1::Store(AdvancedButtonValues& v) const
{
    v.fieldName = fromQString(m_name->text());
    v.value = fromQString(m_value->text());
    v.buttonType = m_type->currentIndex();
    v.action = m_action->currentIndex();
    v.actionArgument = fromQString(m_argument->text());
}

CWebAdvancedButtonPage2::CWebAdvancedButtonPage2(AdvancedButtonValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("Style"), parent), m_values(values), m_work(values)
{
    setObjectName(QStringLiteral("id_208"));
    auto* layout = new QVBoxLayout(this);
    auto* background = new QGroupBox(QStringLiteral("Background"), this);
    auto* form = new QFormLayout(background);
    m_color = Named(new CColorComboBox(background), "id_148");
    form->addRow(QStringLiteral("&Color:"), m_color);
    auto* row = new QHBoxLayout;
    m_picture = Named(new QLineEdit(background), "id_182");
    auto* browse = Named(new QPushButton(QStringLiteral("&Browse..."), background), "id_128");
    row->addWidget(m_picture);
    row->addWidget(browse);
    form->addRow(QStringLiteral("&Image:"), row);
    layout->addWidget(background);

    auto* border = new QGroupBox(QStringLiteral("Border"), this);
    auto* borderForm = new QFormLayout(border);
    m_custom = Named(new QCheckBox(QStringLiteral("&Use custom border"), border), "id_413");
    auto* size = Named(new CNumberEdit(border), "id_167");
    // Bounds the arrows. ApplyValues raises a negative size to 0, and BorderInset limits what the
    // layout uses.
    size->SetArrowRange(0, 99);
    m_size = size;
    m_borderColor = Named(new CColorComboBox(border), "id_149");
    m_borderColor->SetDefaultColor(0);
    m_sizeLabel = Label(QStringLiteral("Border &Size:"), "id_248", m_size, border);
    m_borderColorLabel = Label(QStringLiteral("Bor&der Color:"), "id_249", m_borderColor, border);
    borderForm->addRow(m_custom);
    borderForm->addRow(m_sizeLabel, m_size);
    borderForm->addRow(m_borderColorLabel, m_borderColor);
    layout->addWidget(border);
    layout->addStretch();

    // The activated signal comes only from a choice by the user, so filling the control in
    // ShowValues doesn't end up here. Picking the parent's colour turns inheriting on, and picking
    // another turns it off.
    connect(m_color, &QComboBox::activated, this, [this] {
        m_work.ownColor = m_color->GetColor();
        m_work.inherit = m_work.ownColor == m_work.parentColor;
        SetModified();
    });
    connect(m_borderColor, &QComboBox::activated, this, [this] { m_work.borderColor = m_borderColor->GetColor(); });
    connect(browse, &QPushButton::clicked, this, [this] {
        const CString file = ChooseWebPicture(this, fromQString(m_picture->text()));
        // An empty result means no file was chosen, and the current picture stays.
        if (!file.IsEmpty()) {
            m_picture->setText(displayText(file));
            SetModified();
        }
    });
    connect(m_custom, &QCheckBox::toggled, this, &CWebAdvancedButtonPage2::UpdateControls);
    ShowValues(values);
}

void CWebAdvancedButtonPage2::ShowValues(const AdvancedButtonValues& v)
{
    m_work = v;
    m_color->SetAutomaticColor(v.parentColor);
    // An inheriting button shows the parent's colour, while m_work still holds its own colour
    // unchanged.
    m_color->SetColor(v.inherit ? v.parentColor : v.ownColor);
    m_picture->setText(displayText(v.picture));
    m_custom->setChecked(v.customBorder);
    m_size->setValue(v.borderSize);
    m_borderColor->SetColor(v.borderColor);
    // Needed even though toggled is connected, because setChecked emits nothing when the box
    // already has that state.
    UpdateControls();
}

void CWebAdvancedButtonPage2::OnInitPage() { ShowValues(m_values); }

void CWebAdvancedButtonPage2::OnApply() { Store(m_values); }

void CWebAdvancedButtonPage2::UpdateControls()
{
    const bool on = m_custom->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_sizeLabel), static_cast<QWidget*>(m_size),
                       static_cast<QWidget*>(m_borderColorLabel), static_cast<QWidget*>(m_borderColor)})
        w->setEnabled(on);
}

// The colours come from m_work and not from the controls: with inheriting on, the control shows
// the parent's colour, and reading it would overwrite the button's own.
void CWebAdvancedButtonPage2::Store(AdvancedButtonValues& v) const
{
    v.inherit = m_work.inherit;
    v.ownColor = m_work.ownColor;
    v.picture = fromQString(m_picture->text());
    v.customBorder = m_custom->isChecked();
    v.borderSize = m_size->value();
    v.borderColor = m_work.borderColor;
}

// Runs the sheet on a copy of the settings, so Cancel leaves the button as it was. An edit in
// progress is ended first, before the values are read.
void CWebAdvancedButton::Properties()
{
    EndEditingIfActive();
    // Without a field name of its own the button is written with the
    // object's name: the sheet shows it, and an OK that leaves it so keeps
    // the field name empty.
    AdvancedButtonValues values = GetValues();
    const CString ownName = values.fieldName;
    if (ownName.IsEmpty())
        values.fieldName = m_strName;
    // Declared after values, so it is destroyed before them; the pages refer to values for as long
    // as they live.
    CPropertySheet sheet(QStringLiteral("Advanced Button Properties"));
    sheet.AddPage(new CWebAdvancedButtonPage1(values));
    sheet.AddPage(new CWebAdvancedButtonPage2(values));
    sheet.InitPages();
    // OK lets both pages write their fields into values.
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    // For a button named Button1 with no field name, the sheet shows Button1. If OK leaves it so,
    // the field is emptied again, and ApplyValues finds no difference unless something else was
    // changed.
    if (ownName.IsEmpty() && values.fieldName == m_strName)
        values.fieldName.Empty();
    ApplyValues(values);
}
