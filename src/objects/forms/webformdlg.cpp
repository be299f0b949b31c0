/*
 * Runs the sheet that edits a form's name, submission settings, hidden fields, grid, background
 * and events. Each of the two form pages starts from the same full set of values, shows its own
 * part in widgets, and lays those widgets over its stored set when applied. Once the sheet is
 * accepted, the two sets are merged and handed to the form together with the events, so the form's
 * settings change in a single call.
 */
#include "objects/forms/webformdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/colorcombobox.h"
#include "controls/numberedit.h"
#include "controls/namevaluedlg.h"
#include "model/veltranodoc.h"
#include "modeldlg/eventsdlg.h"
#include "objects/forms/fieldpages.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

// --------------------------------------------------------------- General

CWebFormPage1::CWebFormPage1(const FormValues& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("General"), parent), m_values(values)
{
    setObjectName("id_142");
    m_name = new QLineEdit(this);
    m_name->setObjectName("id_192");
    m_action = new QLineEdit(this);
    m_action->setObjectName("id_183");
    m_method = new QComboBox(this);
    m_method->setObjectName("id_440");
    m_method->addItems({"POST", "GET"});
    m_encoding = new QComboBox(this);
    m_encoding->setObjectName("id_184");
    // An editable combo accepts any text, so a stored encoding outside these three is shown as it
    // is and read back unchanged.
    m_encoding->setEditable(true);
    m_encoding->addItems({"application/x-www-form-urlencoded", "multipart/form-data", "text/plain"});
    m_hidden = new CNameValueList(QStringLiteral("Add Hidden Field"), QStringLiteral("Edit Hidden Field"), this);
    connect(m_hidden, &CNameValueList::changed, this, [this] { SetModified(); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Form Name:"), m_name);
    form->addRow(QStringLiteral("A&ction:"), m_action);
    form->addRow(QStringLiteral("&Method:"), m_method);
    form->addRow(QStringLiteral("Encoding &type:"), m_encoding);
    form->addRow(QStringLiteral("Hidden Fields"), m_hidden);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // Comes last because it writes through the widget pointers set above. Filling the page here
    // lets Values() return sensible data even before OnInitPage runs.
    ShowValues(values);
}

void CWebFormPage1::ShowValues(const FormValues& v)
{
    m_name->setText(displayText(v.formName));
    m_action->setText(displayText(v.action));
    // Any method but 0 shows as GET. A stored 2 selects index 1, and Values() gives 2 back unless
    // POST is chosen.
    m_method->setCurrentIndex(v.method == 0 ? 0 : 1);
    m_encoding->setCurrentText(displayText(v.encType));
    m_hidden->SetEntries(v.hiddenFields);
}

void CWebFormPage1::OnInitPage() { ShowValues(m_values); }

void CWebFormPage1::OnApply() { m_values = Values(); }

FormValues CWebFormPage1::Values() const
{
    // Starting from the stored set carries the grid and background values, which have no widget on
    // this page, through unchanged.
    FormValues v = m_values;
    v.formName = fromQString(m_name->text());
    v.action = fromQString(m_action->text());
    // A stored method other than 0 or 1 stays as long as GET is kept.
    v.method = m_method->currentIndex() == 0 ? 0 : (m_values.method != 0 ? m_values.method : 1);
    v.encType = fromQString(m_encoding->currentText());
    v.hiddenFields = m_hidden->GetEntries();
    return v;
}

// ---------------------------------------------------------------- Layout

CWebFormPage2::CWebFormPage2(const FormValues& values, COLORREF pageColor, QWidget* parent)
    : CPropertyPage(QStringLiteral("Layout"), parent), m_values(values), m_pageColor(pageColor),
      m_inherit(values.inheritBackColor), m_color(values.backColor)
{
    setObjectName("id_141");
    m_grid = new QCheckBox(QStringLiteral("&Enable grid"), this);
    m_grid->setObjectName("id_181");
    // A spacing of 0 would step the grid by nothing: the least is 1. The
    // arrows keep to 1..100; a larger stored or typed spacing is kept.
    const auto gridSpin = [this](const char* id) {
        auto* spin = new CNumberEdit(this);
        spin->setObjectName(QString::fromLatin1(id));
        spin->SetArrowRange(1, 100);
        spin->setMinimum(1);
        return spin;
    };
    m_gridWidth = gridSpin("id_163");
    m_gridHeight = gridSpin("id_160");
    m_colorCombo = new CColorComboBox(this);
    m_colorCombo->setObjectName("id_148");
    m_colorCombo->SetAutomaticColor(pageColor);
    m_image = new QLineEdit(this);
    m_image->setObjectName("id_182");
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName("id_128");
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = ChooseFieldPicture(this, m_image->text());
        // An empty result keeps the present path and does not mark the page modified.
        if (!chosen.isEmpty()) {
            m_image->setText(chosen);
            SetModified();
        }
    });
    // QComboBox emits activated for a user's choice, not when code sets the current item, so
    // showing the page colour in ShowValues does not overwrite m_color. The value -1 cast to
    // COLORREF counts as no colour and is ignored.
    connect(m_colorCombo, &QComboBox::activated, this, [this] {
        if (const COLORREF c = m_colorCombo->GetColor(); c != static_cast<COLORREF>(-1))
            ChooseColor(c);
    });

    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(m_image, 1);
    imageRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(m_grid);
    form->addRow(QStringLiteral("&Width:"), m_gridWidth);
    form->addRow(QStringLiteral("&Height:"), m_gridHeight);
    form->addRow(QStringLiteral("&Color:"), m_colorCombo);
    form->addRow(QStringLiteral("&Image:"), imageRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    ShowValues(values);
}

void CWebFormPage2::ShowValues(const FormValues& v)
{
    // The flag and the colour are kept beside the combo because it shows the page colour while the
    // form inherits. With inheritance on, a stored 0x0000FF and a page of 0xFFFFFF, the combo gets
    // 0xFFFFFF, yet Values() still returns 0x0000FF.
    m_inherit = v.inheritBackColor;
    m_color = v.backColor;
    m_grid->setChecked(v.gridOn != 0);
    // The spin box raises a value below its minimum, so a stored 0 appears as 1 and is read back
    // as 1.
    m_gridWidth->setValue(v.gridWidth);
    m_gridHeight->setValue(v.gridHeight);
    m_colorCombo->SetColor(m_inherit ? m_pageColor : m_color);
    m_image->setText(displayText(v.backImage));
}

void CWebFormPage2::ChooseColor(COLORREF color)
{
    // Picking the page's own colour means inheriting it. On a page of 0xFFFFFF, choosing 0xFFFFFF
    // sets the flag, while 0x0000FF clears it.
    m_inherit = color == m_pageColor;
    m_color = color;
    SetModified();
}

void CWebFormPage2::OnInitPage() { ShowValues(m_values); }

void CWebFormPage2::OnApply() { m_values = Values(); }

FormValues CWebFormPage2::Values() const
{
    FormValues v = m_values;
    v.gridOn = m_grid->isChecked() ? 1 : 0;
    v.gridWidth = m_gridWidth->value();
    v.gridHeight = m_gridHeight->value();
    v.inheritBackColor = m_inherit;
    v.backColor = m_color;
    v.backImage = fromQString(m_image->text());
    return v;
}

// ----------------------------------------------------------------- sheet

void CWebForm::Properties()
{
    // Must run before the values are read, or the General page would open with an empty name.
    EnsureFormName();
    const FormValues values = GetFormValues();
    CPropertySheet sheet(QStringLiteral("Form Properties"));
    auto* general = new CWebFormPage1(values);
    auto* layout = new CWebFormPage2(values, m_pDocument ? m_pDocument->GetPageBackColor() : 0xFFFFFF);
    auto* events = new CEventsDlg;
    events->m_pDocument = m_pDocument;
    events->m_nToolId = 5011;
    events->m_events = m_events;
    sheet.AddPage(general);
    sheet.AddPage(layout);
    sheet.AddPage(events);
    sheet.InitPages();
    // Any other result leaves before ApplyFormValues, so no edited value reaches the form and no
    // undo step is recorded.
    if (ShellUi().Exec(&sheet) != QDialog::Accepted)
        return;
    // The Layout page's set is the base, but its General fields still hold what the sheet opened
    // with, so those five are copied over from the other page. If the name went from Form1 to
    // Order, only general->m_values has Order. A field added to the General page needs its own
    // line here.
    FormValues result = layout->m_values;
    const FormValues& g = general->m_values;
    result.formName = g.formName;
    result.action = g.action;
    result.method = g.method;
    result.encType = g.encType;
    result.hiddenFields = g.hiddenFields;
    ApplyFormValues(result, events->m_events);
}
