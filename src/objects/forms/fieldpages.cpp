/*
 * Holds the property pages for a field's style and for its validation, with a shorter validation
 * page for combo boxes. Each page keeps its settings in m_values: ShowValues copies them into the
 * widgets, Values builds a new set from the widgets, and OnApply stores that set back in m_values.
 * Conversions such as a "Default" entry standing for a real face, size or colour are made in
 * ShowValues and undone in Values, so the two must be changed together. Enabling follows the
 * widgets' signals and is also refreshed at the end of ShowValues on the pages that grey controls.
 */
#include "objects/forms/fieldpages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

#include "controls/numberedit.h"
#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"
#include "shell/shellui.h"

namespace {

// Returns the widget it was given with its own type, so that a control can be created, named after
// its number and stored in its member in one expression.
template <typename W>
W* Named(W* widget, int id)
{
    widget->setObjectName(QStringLiteral("id_%1").arg(id));
    return widget;
}

// What the text colour field holds for "Default": no colour. The field's
// default text colour is the window-text colour, which the page writes no
// colour for; shown as that colour it would look like Black.
constexpr COLORREF kNoTextColor = static_cast<COLORREF>(-1);

// Must stay in ascending order: ShowValues looks for the first larger entry when it has to insert
// a size that is not listed.
const int kSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The position in this list is the value stored for a comparison and the one tested against
// DontCare, so entries must not be reordered.
const char* const kCompareNames[] = {"Don't care", "Less than", "Greater than", "Less than or equal to",
                                     "Greater than or equal to", "Equal to", "Not equal to"};

} // namespace

// OnBrowse takes an empty result to mean that no picture was chosen.
QString ChooseFieldPicture(QWidget* parent, const QString& current)
{
    return ShellUi().OpenFileName(parent, QString(), current,
                                  QStringLiteral("Web Images (*.gif *.jpg *.jpeg *.png *.bmp);;All Files (*)"));
}

// ---------------------------------------------------------------- Style

CWebTextAreaPage2::CWebTextAreaPage2(const FieldLook& look, bool comboStyle, QWidget* parent)
    : CPropertyPage(QStringLiteral("Style"), parent), m_values(look), m_combo(comboStyle)
{
    setObjectName(comboStyle ? "id_259" : "id_257");
    m_face = Named(new CFontComboBox(this), 281);
    m_face->insertItem(0, QStringLiteral("Default"));
    m_style = Named(new QComboBox(this), 276);
    m_style->addItems({"Default", "Italic", "Bold", "Bold Italic"});
    m_textColor = Named(new CColorComboBox(this), 147);
    m_textColor->InsertColor(0, QStringLiteral("Default"), kNoTextColor);
    m_textColor->SetAutomaticCaption(QStringLiteral("Default"));
    m_textColor->SetAutomaticColor(kNoTextColor);
    m_size = Named(new QComboBox(this), 282);
    // The item's data, not its caption, is the size that Values reads. "Default" and the plain
    // "14" both carry 14, so a user who picks "14" will see "Default" the next time the page is
    // filled.
    m_size->addItem(QStringLiteral("Default"), 14);
    for (int s : kSizes)
        m_size->addItem(QString::number(s), s);
    m_backColor = Named(new CColorComboBox(this), 148);
    m_backColor->InsertColor(0, QStringLiteral("Default"), GetSysColor(COLOR_WINDOW));
    m_image = Named(new QLineEdit(this), 182);
    m_browse = Named(new QPushButton(QStringLiteral("&Browse..."), this), 128);
    m_transparent = Named(new QCheckBox(QStringLiteral("&Transparent Background"), this), 416);
    m_customBorder = Named(new QCheckBox(QStringLiteral("&Use custom border"), this), 413);
    auto* borderSize = Named(new CNumberEdit(this), 167);
    borderSize->SetArrowRange(0, 99);
    m_borderSize = borderSize;
    m_borderColor = Named(new CColorComboBox(this), 149);
    m_borderColor->InsertColor(0, QStringLiteral("Default"), 0);
    m_backLabel = Named(new QLabel(QStringLiteral("C&olor:"), this), 250);
    m_imageLabel = Named(new QLabel(QStringLiteral("&Image:"), this), 333);
    m_borderSizeLabel = Named(new QLabel(QStringLiteral("Siz&e:"), this), 248);
    m_borderColorLabel = Named(new QLabel(QStringLiteral("Co&lor:"), this), 249);

    auto* text = new QGroupBox(QStringLiteral("Text"), this);
    auto* textForm = new QFormLayout(text);
    textForm->addRow(comboStyle ? QStringLiteral("&Font type:") : QStringLiteral("&Font Type:"), m_face);
    textForm->addRow(QStringLiteral("&Style:"), m_style);
    textForm->addRow(QStringLiteral("&Color:"), m_textColor);
    textForm->addRow(QStringLiteral("Si&ze:"), m_size);
    auto* back = new QGroupBox(QStringLiteral("Background"), this);
    auto* backForm = new QFormLayout(back);
    backForm->addRow(m_backLabel, m_backColor);
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(m_image, 1);
    imageRow->addWidget(m_browse);
    backForm->addRow(m_imageLabel, imageRow);
    backForm->addRow(m_transparent);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(back);
    // The border controls exist in both styles, which lets ShowValues and EnableControls use them
    // without a test. For a combo box they are in no layout and have to be hidden, or they would
    // appear loose on the page.
    if (!comboStyle) {
        auto* border = new QGroupBox(QStringLiteral("Border"), this);
        auto* borderForm = new QFormLayout(border);
        borderForm->addRow(m_customBorder);
        borderForm->addRow(m_borderSizeLabel, m_borderSize);
        borderForm->addRow(m_borderColorLabel, m_borderColor);
        layout->addWidget(border);
    } else {
        // The combo box's record keeps the flag, but its page does not offer it.
        m_transparent->hide();
        m_customBorder->hide();
        m_borderSize->hide();
        m_borderColor->hide();
        m_borderSizeLabel->hide();
        m_borderColorLabel->hide();
    }
    layout->addStretch(1);
    // toggled also fires when setChecked changes a box, but not when the box already has that
    // state; this is why ShowValues still calls EnableControls at its end.
    connect(m_transparent, &QCheckBox::toggled, this, &CWebTextAreaPage2::EnableControls);
    connect(m_customBorder, &QCheckBox::toggled, this, &CWebTextAreaPage2::EnableControls);
    connect(m_browse, &QPushButton::clicked, this, &CWebTextAreaPage2::OnBrowse);
    ShowValues(look);
}

void CWebTextAreaPage2::ShowValues(const FieldLook& look)
{
    // "Default" stands for Courier; any other face is shown by its name,
    // listed or not (a face from a file that this machine lacks).
    if (look.font.face.CompareNoCase("Courier") == 0)
        m_face->setCurrentIndex(0);
    else
        m_face->SetFace(displayText(look.font.face));
    // The list runs Default, Italic, Bold, Bold Italic, so bold counts 2 and italic 1: weight 700
    // with italic set selects entry 3. Values takes the index apart in the same way.
    m_style->setCurrentIndex(look.font.weight == 700 ? (look.font.italic ? 3 : 2) : (look.font.italic ? 1 : 0));
    // The window-text colour is shown as "Default" and not as the colour it happens to be; Values
    // turns the entry back into the system colour.
    m_textColor->SetColor(look.textColor == GetSysColor(COLOR_WINDOWTEXT) ? kNoTextColor : look.textColor);
    // "Default" stands for 14; a size the list lacks is added in its place.
    int sizeAt = look.size == 14 ? 0 : m_size->findData(look.size);
    // Keeps the list sorted, starting at 1 to leave "Default" on top. For a size of 13 the scan
    // passes 6 to 12 at positions 1 to 7 and stops at 14, so 13 goes in at position 8. A size
    // above 72 is appended. The new entry stays in the list, so findData finds it the next time.
    if (sizeAt < 0) {
        sizeAt = 1;
        while (sizeAt < m_size->count() && m_size->itemData(sizeAt).toInt() < look.size)
            ++sizeAt;
        m_size->insertItem(sizeAt, QString::number(look.size), look.size);
    }
    m_size->setCurrentIndex(sizeAt);
    m_backColor->SetColor(look.fieldBackColor);
    m_image->setText(displayText(look.backImage));
    m_transparent->setChecked(look.transparent != 0);
    m_customBorder->setChecked(look.customBorder != 0);
    m_borderSize->setValue(look.borderSize);
    m_borderColor->SetColor(look.borderColor);
    EnableControls();
}

// A transparent field has no use for a background colour or picture, and border size and colour
// matter only with a custom border. The greyed controls keep their contents, and Values still
// reads them.
void CWebTextAreaPage2::EnableControls()
{
    const bool back = !m_transparent->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_backLabel, m_backColor, m_imageLabel, m_image, m_browse})
        w->setEnabled(back);
    const bool border = m_customBorder->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_borderSizeLabel, m_borderSize, m_borderColorLabel,
                                                      m_borderColor})
        w->setEnabled(border);
}

void CWebTextAreaPage2::OnBrowse()
{
    const QString chosen = ChooseFieldPicture(this, m_image->text());
    // Without a choice the old path stays and the page is not marked as modified.
    if (!chosen.isEmpty()) {
        m_image->setText(chosen);
        SetModified();
    }
}

void CWebTextAreaPage2::OnInitPage() { ShowValues(m_values); }

void CWebTextAreaPage2::OnApply() { m_values = Values(); }

FieldLook CWebTextAreaPage2::Values() const
{
    // Starting from the stored look preserves what the page has no control for, such as the
    // underline flag, and for a combo box the border values as well.
    FieldLook look = m_values;
    // The "Default" entry, or a field left empty, is Courier; the face as
    // stored is kept when only the list's spelling of it differs.
    const QString face = m_face->Face();
    const CString chosen = m_face->currentIndex() == 0 || face.isEmpty() ? CString("Courier") : fromQString(face);
    // With "courier" stored and "Default" selected, the two names differ only in case, so
    // "courier" is kept and an untouched page does not alter the face.
    look.font.face = chosen.CompareNoCase(m_values.font.face) == 0 ? m_values.font.face : chosen;
    const int style = m_style->currentIndex();
    look.font.weight = style >= 2 ? 700 : 400;
    look.font.italic = (style == 1 || style == 3) ? 1 : 0;
    const COLORREF text = m_textColor->GetColor();
    look.textColor = text == kNoTextColor ? GetSysColor(COLOR_WINDOWTEXT) : text;
    look.size = m_size->currentData().toInt();
    // The value -1 means that the list gives no colour, and the stored one is then left as it was.
    // The border colour below follows the same rule.
    if (const COLORREF c = m_backColor->GetColor(); c != static_cast<COLORREF>(-1))
        look.fieldBackColor = c;
    look.backImage = fromQString(m_image->text());
    // This holds for a combo box too: the hidden check box was set from the stored flag, so the
    // flag comes back unchanged.
    look.transparent = m_transparent->isChecked() ? 1 : 0;
    if (!m_combo) {
        look.customBorder = m_customBorder->isChecked() ? 1 : 0;
        look.borderSize = m_borderSize->value();
        if (const COLORREF c = m_borderColor->GetColor(); c != static_cast<COLORREF>(-1))
            look.borderColor = c;
    }
    return look;
}

// ------------------------------------------------------------- Validate

CValidatePage::CValidatePage(const FieldValidation& values, const CString& objectName, QWidget* parent)
    : CPropertyPage(QStringLiteral("Validate"), parent), m_values(values), m_objectName(objectName)
{
    setObjectName("id_324");
    m_type = Named(new QComboBox(this), 148);
    // The position in this list is stored as m_validationType and compared with TextType and
    // NumberType, so the order is fixed.
    m_type->addItems({"No Constraints", "Text", "Number", "Email Address"});
    m_nameLabel = Named(new QLabel(this), 246);
    m_name = Named(new QLineEdit(this), 1580);
    m_custom = Named(new QCheckBox(QStringLiteral("Custom error message"), this), 619);
    m_required = Named(new QCheckBox(QStringLiteral("Data required"), this), 558);
    m_min = Named(new QLineEdit(this), 543);
    m_max = Named(new QLineEdit(this), 419);
    m_letters = Named(new QCheckBox(QStringLiteral("&Letters"), this), 537);
    m_digits = Named(new QCheckBox(QStringLiteral("&Digits"), this), 538);
    m_whitespace = Named(new QCheckBox(QStringLiteral("&Whitespace"), this), 539);
    m_other = Named(new QCheckBox(QStringLiteral("&Other:"), this), 540);
    m_otherChars = Named(new QLineEdit(this), 551);
    m_period = Named(new QRadioButton(QStringLiteral("Period"), this), 1476);
    m_comma = Named(new QRadioButton(QStringLiteral("Comma"), this), 1475);
    m_example = Named(new QLabel(this), 557);
    m_compare1 = Named(new QComboBox(this), 546);
    m_value1 = Named(new QLineEdit(this), 547);
    m_compare2 = Named(new QComboBox(this), 549);
    m_value2 = Named(new QLineEdit(this), 550);
    for (const char* n : kCompareNames) {
        m_compare1->addItem(QString::fromLatin1(n));
        m_compare2->addItem(QString::fromLatin1(n));
    }

    auto* general = new QGroupBox(QStringLiteral("General"), this);
    auto* generalForm = new QFormLayout(general);
    generalForm->addRow(QStringLiteral("Data &type:"), m_type);
    generalForm->addRow(m_nameLabel, m_name);
    generalForm->addRow(m_custom);
    generalForm->addRow(m_required);
    auto* length = new QGroupBox(QStringLiteral("Data Length"), this);
    auto* lengthForm = new QFormLayout(length);
    lengthForm->addRow(QStringLiteral("M&inimum:"), m_min);
    lengthForm->addRow(QStringLiteral("M&aximum:"), m_max);
    auto* textFormat = new QGroupBox(QStringLiteral("Text Format"), this);
    auto* textLayout = new QVBoxLayout(textFormat);
    textLayout->addWidget(m_letters);
    textLayout->addWidget(m_digits);
    textLayout->addWidget(m_whitespace);
    auto* otherRow = new QHBoxLayout;
    otherRow->addWidget(m_other);
    otherRow->addWidget(m_otherChars, 1);
    textLayout->addLayout(otherRow);
    auto* numeric = new QGroupBox(QStringLiteral("Numeric Format"), this);
    auto* numericForm = new QFormLayout(numeric);
    auto* marks = new QHBoxLayout;
    marks->addWidget(m_period);
    marks->addWidget(m_comma);
    marks->addWidget(m_example, 1);
    numericForm->addRow(marks);
    numericForm->addRow(QStringLiteral("&Field must be:"), m_compare1);
    numericForm->addRow(QStringLiteral("&Value:"), m_value1);
    numericForm->addRow(QStringLiteral("And must &be"), m_compare2);
    numericForm->addRow(QStringLiteral("Val&ue:"), m_value2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(length);
    layout->addWidget(textFormat);
    layout->addWidget(numeric);
    layout->addStretch(1);

    // The connections come after all controls have been created. Filling m_type and the comparison
    // lists already changes their current index, and EnableControls would then use pointers that
    // are not set yet. One radio button is enough to watch, since the two exclude each other and a
    // change of either one toggles m_period.
    connect(m_type, &QComboBox::currentIndexChanged, this, &CValidatePage::EnableControls);
    connect(m_period, &QRadioButton::toggled, this, &CValidatePage::EnableControls);
    connect(m_compare1, &QComboBox::currentIndexChanged, this, &CValidatePage::EnableControls);
    connect(m_compare2, &QComboBox::currentIndexChanged, this, &CValidatePage::EnableControls);
    connect(m_custom, &QCheckBox::toggled, this, &CValidatePage::UpdateLabels);
    ShowValues(values);
}

void CValidatePage::ShowValues(const FieldValidation& v)
{
    m_type->setCurrentIndex(v.m_validationType);
    m_name->setText(displayText(v.m_validateName.IsEmpty() ? m_objectName : v.m_validateName));
    m_custom->setChecked(v.m_customMessage != 0);
    m_required->setChecked(v.m_required != 0);
    m_min->setText(displayText(v.m_minChars));
    m_max->setText(displayText(v.m_maxChars));
    m_letters->setChecked(v.m_allowLetters != 0);
    m_digits->setChecked(v.m_allowDigits != 0);
    m_whitespace->setChecked(v.m_allowWhitespace != 0);
    m_other->setChecked(v.m_allowOther != 0);
    m_otherChars->setText(displayText(v.m_otherChars));
    (v.m_decimalComma ? m_comma : m_period)->setChecked(true);
    m_compare1->setCurrentIndex(v.m_compare1);
    m_compare2->setCurrentIndex(v.m_compare2);
    m_value1->setText(displayText(v.m_compareValue1));
    m_value2->setText(displayText(v.m_compareValue2));
    // Both calls are needed even if nothing has changed: the signals fire only on a change, and
    // the two labels were created without text.
    UpdateLabels();
    EnableControls();
}

void CValidatePage::UpdateLabels()
{
    // One edit field serves two purposes: with a custom message its text is the whole error
    // message, otherwise the name shown for the field. The caption tells the user which one
    // applies.
    m_nameLabel->setText(m_custom->isChecked() ? QStringLiteral("&Error Message:") : QStringLiteral("&Display Name:"));
    m_example->setText(m_period->isChecked() ? QStringLiteral("Example: 1234.56") : QStringLiteral("Example: 1234,56"));
}

// Text options are open only for the Text type and the decimal mark only for Number. Comparisons
// also need the period as decimal mark: with Number and Comma both comparison lists are greyed.
// With Number and Period the lists are open, but a value field stays grey while its own list says
// "Don't care".
void CValidatePage::EnableControls()
{
    const int type = m_type->currentIndex();
    for (QWidget* w : std::initializer_list<QWidget*>{m_letters, m_digits, m_whitespace, m_other, m_otherChars})
        w->setEnabled(type == TextType);
    m_period->setEnabled(type == NumberType);
    m_comma->setEnabled(type == NumberType);
    const bool compare = type == NumberType && m_period->isChecked();
    m_compare1->setEnabled(compare);
    m_compare2->setEnabled(compare);
    m_value1->setEnabled(compare && m_compare1->currentIndex() != DontCare);
    m_value2->setEnabled(compare && m_compare2->currentIndex() != DontCare);
    // m_period is connected to this method alone, so the example with the decimal mark is brought
    // up to date from here.
    UpdateLabels();
}

void CValidatePage::OnInitPage() { ShowValues(m_values); }

// Checks the typed numbers before the page is left and returns false at the first one that fails.
// The user gets a message, and the field in question then receives the focus with its text
// selected, ready to be typed over. Only the widgets are looked at; m_values does not change here.
bool CValidatePage::OnKillActive()
{
    const auto refuse = [this](QLineEdit* field, const QString& text) {
        ShellUi().Message(this, QMessageBox::Warning, QStringLiteral("Validate"), text, QMessageBox::Ok);
        field->setFocus();
        field->selectAll();
        return false;
    };
    // The length limits are checked for every data type, and an empty limit is accepted.
    for (QLineEdit* length : {m_min, m_max}) {
        const CString text = fromQString(length->text().trimmed());
        if (!text.IsEmpty() && !IsValidationLength(text))
            return refuse(length, QStringLiteral("Please enter a whole number of characters."));
    }
    // Only the comparisons the script will make need their values.
    const bool compare = m_type->currentIndex() == NumberType && m_period->isChecked();
    // With Number, Period and "Less than", a value of "abc" is refused. The same text passes when
    // the comparison is "Don't care" or the type is Text, so a greyed field cannot hold the user
    // on the page.
    for (auto [op, value] : {std::pair{m_compare1, m_value1}, std::pair{m_compare2, m_value2}}) {
        if (compare && op->currentIndex() != DontCare &&
            !IsValidationNumber(fromQString(value->text().trimmed())))
            return refuse(value, QStringLiteral("Please enter a number such as 18 or -2.5 to compare with."));
    }
    return true;
}

void CValidatePage::OnApply() { m_values = Values(); }

FieldValidation CValidatePage::Values() const
{
    FieldValidation v = m_values;
    // A combo box without a selection reports -1, which happens when a stored number lies outside
    // the list; it is saved as the first entry, 0. The two comparisons are treated alike.
    v.m_validationType = std::max(0, m_type->currentIndex());
    v.m_customMessage = m_custom->isChecked() ? 1 : 0;
    // The object's name stands in for an empty display name; left so, the
    // name stays empty (the script shows the object's name all the same).
    v.m_validateName = fromQString(m_name->text());
    // For an object named "Edit1" with no stored name the field shows "Edit1"; left untouched, it
    // is stored as empty again. A name that was already stored is kept even if it equals the
    // object's name, and so is the text of a custom message, since there it is the message itself.
    if (m_values.m_validateName.IsEmpty() && !v.m_customMessage && v.m_validateName == m_objectName)
        v.m_validateName.Empty();
    v.m_required = m_required->isChecked() ? 1 : 0;
    v.m_minChars = fromQString(m_min->text());
    v.m_maxChars = fromQString(m_max->text());
    v.m_allowLetters = m_letters->isChecked() ? 1 : 0;
    v.m_allowDigits = m_digits->isChecked() ? 1 : 0;
    v.m_allowWhitespace = m_whitespace->isChecked() ? 1 : 0;
    v.m_allowOther = m_other->isChecked() ? 1 : 0;
    v.m_otherChars = fromQString(m_otherChars->text());
    v.m_decimalComma = m_comma->isChecked() ? 1 : 0;
    v.m_compare1 = std::max(0, m_compare1->currentIndex());
    v.m_compare2 = std::max(0, m_compare2->currentIndex());
    v.m_compareValue1 = fromQString(m_value1->text());
    v.m_compareValue2 = fromQString(m_value2->text());
    return v;
}

// ------------------------------------------------------- Validate (combo)

CValidateComboPage::CValidateComboPage(const ComboValidation& values, QWidget* parent)
    : CPropertyPage(QStringLiteral("Validate"), parent), m_values(values)
{
    setObjectName("id_330");
    m_nameLabel = Named(new QLabel(this), 246);
    m_name = Named(new QLineEdit(this), 1580);
    m_required = Named(new QCheckBox(QStringLiteral("&Selection required"), this), 558);
    m_disallowFirst = Named(new QCheckBox(QStringLiteral("&Disallow first choice"), this), 559);
    m_custom = Named(new QCheckBox(QStringLiteral("Custom error message"), this), 619);
    auto* group = new QGroupBox(QStringLiteral("Validate"), this);
    auto* form = new QFormLayout(group);
    form->addRow(m_nameLabel, m_name);
    form->addRow(m_custom);
    form->addRow(m_required);
    form->addRow(m_disallowFirst);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
    // Changes the caption as soon as the box is switched. ShowValues sets it as well, because
    // toggled does not fire when the box already has the wanted state and the label would stay
    // blank.
    connect(m_custom, &QCheckBox::toggled, this, [this](bool on) {
        m_nameLabel->setText(on ? QStringLiteral("&Error Message:") : QStringLiteral("&Display Name:"));
    });
    ShowValues(values);
}

// Unlike CValidatePage, this page puts no object name in place of an empty one: the stored text is
// shown as it is.
void CValidateComboPage::ShowValues(const ComboValidation& v)
{
    m_name->setText(displayText(v.m_validateName));
    m_required->setChecked(v.m_selectionRequired != 0);
    m_disallowFirst->setChecked(v.m_disallowFirst != 0);
    m_custom->setChecked(v.m_customMessage != 0);
    m_nameLabel->setText(v.m_customMessage ? QStringLiteral("&Error Message:") : QStringLiteral("&Display Name:"));
}

void CValidateComboPage::OnInitPage() { ShowValues(m_values); }

void CValidateComboPage::OnApply() { m_values = Values(); }

ComboValidation CValidateComboPage::Values() const
{
    // Starts from a new object and not from m_values, so anything that is not assigned below comes
    // back with its default value. A setting added to this page has to be added here and in
    // ShowValues.
    ComboValidation v;
    v.m_validateName = fromQString(m_name->text());
    v.m_selectionRequired = m_required->isChecked() ? 1 : 0;
    v.m_disallowFirst = m_disallowFirst->isChecked() ? 1 : 0;
    v.m_customMessage = m_custom->isChecked() ? 1 : 0;
    return v;
}
