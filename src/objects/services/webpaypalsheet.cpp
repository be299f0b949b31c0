/*
 * Builds and runs the property sheet of the PayPal button. Properties copies the button's values
 * into a sheet, which adds pages by button type and gives each a reference to that one copy. A
 * page fills its controls from the copy in OnInitPage and writes them back in OnApply, mostly by
 * running the pairs of functions the Bound... calls recorded; the General and URLs pages do it by
 * hand. OnInitPage has to run before OnApply, since reading controls that were never filled would
 * overwrite the stored values. The button takes the copy back only when the sheet is accepted.
 */
#include "objects/services/webpaypalsheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/historycombobox.h"
#include "controls/linklabel.h"
#include "objects/images/picturefile.h"
#include "objects/services/paypalbuttons.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

constexpr const char* kUrlHistory = "URL_History";

// The parent passed to this helper and the two below owns the control and deletes it, which is why
// the pages can keep plain pointers.
QLineEdit* Edit(QWidget* parent, const char* id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(id);
    return edit;
}

QComboBox* List(QWidget* parent, const char* id, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(id);
    list->addItems(items);
    return list;
}

QCheckBox* Check(QWidget* parent, const char* id, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(id);
    return box;
}

// Both ends are included: Numbers(2, 30) gives 29 entries, with "2" at index 0 and "30" at index
// 28. The pages store the index and not the number, so a different start would shift the meaning
// of values already stored.
QStringList Numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

// The position in this list is what the currency field stores: 0 for US Dollars, 3 for Euros, 5
// for Yen. A new currency belongs at the end, because one inserted earlier would turn stored
// values into another currency.
QStringList Currencies()
{
    return {QStringLiteral("US Dollars ($)"),   QStringLiteral("Canadian Dollars (C$)"),
            QStringLiteral("Australian Dollars ($)"), QString::fromUtf8("Euros (\u20ac)"),
            QString::fromUtf8("Pounds Sterling (\u00a3)"), QString::fromUtf8("Yen (\u00a5)")};
}

QStringList Units()
{
    return {QStringLiteral("Day(s)"), QStringLiteral("Week(s)"), QStringLiteral("Month(s)"), QStringLiteral("Year(s)")};
}

// The list's entries by button type, each list ending with the custom picture.
QStringList StyleNames(int type)
{
    // Indexed by the button type, so the order has to match the numbering of the types, and a type
    // with standard pictures needs an entry here.
    static const char* const kNames[] = {"Buy Now", "Add to Cart", "View Cart", "Subscription", "Donation"};
    QStringList out;
    // A type without standard pictures gets an empty list, without even the custom entry, and
    // returns before kNames is indexed.
    const int count = paypal::StandardStyleCount(type);
    if (count == 0)
        return out;
    // With three standard pictures for type 0 the list is Buy Now 1, Buy Now 2, Buy Now 3, Custom
    // Image. The labels count from 1 but the indexes from 0, so the custom entry lands on index 3,
    // equal to the count, and OnStyleChanged recognises it by that.
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("%1 %2").arg(QLatin1String(kNames[type])).arg(i);
    out << QStringLiteral("Custom Image");
    return out;
}

// A list's selection as stored: -1 when nothing is selected.
void Select(QComboBox* list, int index) { list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1); }

void SetText(QLineEdit* edit, const CString& text) { edit->setText(displayText(text)); }

CString Text(const QLineEdit* edit) { return fromQString(edit->text()); }

int Checked(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

} // namespace

CPayPalPage::CPayPalPage(const QString& title, PayPalValues& values, QWidget* parent)
    : CPropertyPage(title, parent), m_values(values)
{
}

// Makes the control and records how to show it and how to read it. Both functions hold a pointer
// to the member rather than its content, so each run works on m_values as it is at that moment.
QLineEdit* CPayPalPage::BoundEdit(const char* id, CString PayPalValues::*value)
{
    QLineEdit* edit = Edit(this, id);
    m_show.push_back([this, edit, value] { SetText(edit, m_values.*value); });
    m_read.push_back([this, edit, value] { m_values.*value = Text(edit); });
    return edit;
}

// The field holds the index, not the text. An index the list lacks shows as no selection and is
// then read back as -1: a stored 40 in a list of 30 entries becomes -1 on OnApply even if the user
// touches nothing.
QComboBox* CPayPalPage::BoundList(const char* id, const QStringList& items, int PayPalValues::*value)
{
    QComboBox* list = List(this, id, items);
    m_show.push_back([this, list, value] { Select(list, m_values.*value); });
    m_read.push_back([this, list, value] { m_values.*value = list->currentIndex(); });
    return list;
}

// Any nonzero number shows as checked, and reading back reduces it to 0 or 1, so a stored 5
// becomes 1.
QCheckBox* CPayPalPage::BoundCheck(const char* id, const QString& text, int PayPalValues::*value)
{
    QCheckBox* box = Check(this, id, text);
    m_show.push_back([this, box, value] { box->setChecked(m_values.*value != 0); });
    m_read.push_back([this, box, value] { m_values.*value = Checked(box); });
    return box;
}

void CPayPalPage::OnInitPage()
{
    for (const auto& show : m_show)
        show();
}

// Writes every bound field, changed or not. No two pages of one sheet bind the same member, so it
// does not matter which page applies first; a second page on the same member would overwrite the
// first one's edit.
void CPayPalPage::OnApply()
{
    for (const auto& read : m_read)
        read();
}

// Holds a reference to the page's picture, not a copy, so a newly loaded picture needs just a
// repaint to appear.
CPayPalPreview::CPayPalPreview(const CImageHolder& picture, QWidget* parent) : QWidget(parent), m_picture(picture)
{
    setObjectName("id_286");
    // A plain QWidget has no size hint, so without a minimum the form could squeeze the area to
    // nothing.
    setMinimumSize(140, 60);
}

void CPayPalPreview::paintEvent(QPaintEvent*)
{
    if (!m_picture.IsValid())
        return;
    QPainter painter(this);
    m_picture.Draw(painter, CRect(0, 0, width(), height()));
}

// --- General ---

CPropertiesGeneralDlg::CPropertiesGeneralDlg(int buttonType, PayPalValues& values, QWidget* parent)
    : CPayPalPage(tr("General"), values, parent), m_nButtonType(buttonType)
{
    // These fields do not go through the Bound... calls, so the base OnInitPage and OnApply would
    // find nothing to run. ShowValues and ReadControls do that work, and are separate because a
    // style change or Browse needs them while the sheet is still open.
    setObjectName("id_31301");
    m_style = List(this, "id_5034", {});
    m_account = Edit(this, "id_5006");
    m_custom = Edit(this, "id_490");
    m_browse = new QPushButton(tr("&Browse..."), this);
    m_browse->setObjectName("id_128");
    m_previewArea = new CPayPalPreview(m_preview, this);

    auto* customRow = new QHBoxLayout;
    customRow->addWidget(m_custom, 1);
    customRow->addWidget(m_browse);
    auto* form = new QFormLayout;
    form->addRow(tr("&PayPal Account:"), m_account);
    form->addRow(tr("Button Image:"), m_style);
    form->addRow(tr("Custom Image:"), customRow);
    form->addRow(tr("Preview:"), m_previewArea);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();

    // activated comes from the user's choice, not from setCurrentIndex, so ShowValues can select
    // an entry without starting OnStyleChanged. OnInitPage and OnBrowse therefore call it
    // themselves.
    connect(m_style, &QComboBox::activated, this, [this] { OnStyleChanged(); });
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

void CPropertiesGeneralDlg::ShowValues()
{
    Select(m_style, m_values.pictureStyle);
    SetText(m_account, m_values.account);
    SetText(m_custom, m_values.customPicture);
}

void CPropertiesGeneralDlg::ReadControls()
{
    m_values.pictureStyle = m_style->currentIndex();
    m_values.account = Text(m_account);
    m_values.customPicture = Text(m_custom);
}

void CPropertiesGeneralDlg::OnInitPage()
{
    // Cleared first, so filling the page a second time does not double the entries.
    m_style->clear();
    m_style->addItems(StyleNames(m_nButtonType));
    // ShowValues has to come before OnStyleChanged, which begins by copying the controls into the
    // values. Adding items to an empty list selects the first one, so on a fresh page the reverse
    // order would replace the stored style with 0 and the account and custom picture with empty
    // text.
    ShowValues();
    OnStyleChanged();
}

void CPropertiesGeneralDlg::OnStyleChanged()
{
    // Brings the new selection and a custom picture typed by hand into the values, where the
    // loading below takes them from.
    ReadControls();
    LoadPayPalButtonImage(m_preview, m_nButtonType, m_values.pictureStyle, m_values.customPicture);
    if (m_nButtonType >= 0 && m_nButtonType < paypal::kTypeCount) {
        // With four standard pictures, indexes 0 to 3 are standard and 4 opens the custom field. A
        // type without standard pictures has an empty list, so the style is -1, does not equal the
        // count of 0, and the field stays closed.
        const bool custom = m_values.pictureStyle == paypal::StandardStyleCount(m_nButtonType);
        m_custom->setEnabled(custom);
        m_browse->setEnabled(custom);
    }
    // The preview area cannot notice that the picture behind its reference changed, so it has to
    // be told to repaint.
    m_previewArea->update();
}

void CPropertiesGeneralDlg::OnBrowse()
{
    // ShowValues below refills all three controls from the values, so an account typed but not yet
    // read would be lost without this.
    ReadControls();
    const CString chosen = ChoosePictureFile(this, m_values.customPicture);
    if (chosen.IsEmpty())
        return;
    m_values.customPicture = chosen;
    ShowValues();
    OnStyleChanged();
}

void CPropertiesGeneralDlg::OnApply() { ReadControls(); }

// --- Details ---

CPropertiesDetailsDlg::CPropertiesDetailsDlg(PayPalValues& values, QWidget* parent)
    : CPayPalPage(tr("Details"), values, parent)
{
    // Every field here is bound, so the page needs no OnInitPage or OnApply of its own. A further
    // field takes one Bound... call and one form row.
    setObjectName("id_31306");
    m_itemName = BoundEdit("id_5007", &PayPalValues::itemName);
    m_itemNumber = BoundEdit("id_5008", &PayPalValues::itemNumber);
    m_amount = BoundEdit("id_5010", &PayPalValues::amount);
    m_currency = BoundList("id_5011", Currencies(), &PayPalValues::currency);
    m_editQuantity = BoundCheck("id_5012", tr("Allow Customer to Edit Quantity."), &PayPalValues::editQuantity);
    auto* form = new QFormLayout;
    form->addRow(tr("&Item name/service:"), m_itemName);
    form->addRow(tr("&Item ID/number:"), m_itemNumber);
    form->addRow(tr("&Price:"), m_amount);
    form->addRow(tr("&Currency:"), m_currency);
    form->addRow(m_editQuantity);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
}

// --- Shipping ---

CPropertiesShippingDlg::CPropertiesShippingDlg(PayPalValues& values, QWidget* parent)
    : CPayPalPage(tr("Shipping"), values, parent)
{
    // Only the Buy Now sheet has this page. The shipping and note boxes are also bound on the
    // donation page, and the shipping box on the subscription page, but neither of those shares a
    // sheet with this one.
    setObjectName("id_31304");
    m_baseShipping = BoundEdit("id_5013", &PayPalValues::baseShipping);
    m_extraShipping = BoundEdit("id_5014", &PayPalValues::extraShipping);
    m_handling = BoundEdit("id_5015", &PayPalValues::handling);
    m_requireShipping = BoundCheck("id_5016", tr("Require &shipping information."), &PayPalValues::requireShipping);
    m_allowNote = BoundCheck("id_5017", tr("&Allow customer note."), &PayPalValues::allowNote);
    auto* form = new QFormLayout;
    form->addRow(tr("&Base shipping:"), m_baseShipping);
    form->addRow(tr("&Extra shipping:"), m_extraShipping);
    form->addRow(tr("&Handling costs:"), m_handling);
    form->addRow(m_allowNote);
    form->addRow(m_requireShipping);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
}

// --- URLs ---

CPropertiesURLsDlg::CPropertiesURLsDlg(PayPalValues& values, QWidget* parent)
    : CPayPalPage(tr("URLs"), values, parent), m_return(new CHistoryComboBox(this)), m_cancel(new CHistoryComboBox(this))
{
    // The two boxes are not plain line edits and cannot use BoundEdit, so OnInitPage and OnApply
    // move their values by hand.
    setObjectName("id_31305");
    m_return->setObjectName("id_5018");
    m_cancel->setObjectName("id_5019");
    auto* form = new QFormLayout;
    form->addRow(tr("&Successful Payment URL:"), m_return);
    form->addRow(tr("&Cancel Payment URL:"), m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
}

void CPropertiesURLsDlg::OnInitPage()
{
    // The history is loaded first and the text set last, so each box ends up showing the stored
    // address whatever loading left in it.
    m_return->LoadHistory(kUrlHistory);
    m_cancel->LoadHistory(kUrlHistory);
    m_return->setEditText(displayText(m_values.returnUrl));
    m_cancel->setEditText(displayText(m_values.cancelUrl));
}

void CPropertiesURLsDlg::showEvent(QShowEvent* event)
{
    // Set on the first showing and not cleared again, so one visit to the page is enough even if
    // the user confirms the sheet from another tab.
    m_shown = true;
    CPayPalPage::showEvent(event);
}

void CPropertiesURLsDlg::OnApply()
{
    // The addresses are stored even if the page was never shown, which puts back what OnInitPage
    // filled in; m_shown governs only the history.
    m_values.returnUrl = fromQString(m_return->currentText());
    m_values.cancelUrl = fromQString(m_cancel->currentText());
    // A page the user never opened has nothing new to remember.
    if (!m_shown)
        return;
    // Both boxes keep one shared history, and each writes its whole list:
    // adding through each box in turn would let the second overwrite what
    // the first just added. Both addresses go through one fresh reading.
    CHistoryComboBox history;
    history.LoadHistory(kUrlHistory);
    history.AddToHistory(m_values.returnUrl);
    history.AddToHistory(m_values.cancelUrl);
}

// --- Subscription details ---

CPropertiesSubscriptionDlg::CPropertiesSubscriptionDlg(PayPalValues& values, QWidget* parent)
    : CPayPalPage(tr("Details"), values, parent)
{
    setObjectName("id_31307");
    m_itemName = BoundEdit("id_5025", &PayPalValues::itemName);
    m_itemNumber = BoundEdit("id_5026", &PayPalValues::itemNumber);
    m_currency = BoundList("id_5011", Currencies(), &PayPalValues::currency);
    m_amount = BoundEdit("id_5018", &PayPalValues::amount);
    // The stored index is one less than the number shown: a cycle of 3 months is billingCount 2
    // with billingUnit 2, as Units also counts from 0.
    m_billingCount = BoundList("id_5031", Numbers(1, 30), &PayPalValues::billingCount);
    m_billingUnit = BoundList("id_5020", Units(), &PayPalValues::billingUnit);
    m_stop = BoundCheck("id_5032", tr("Would you like to stop the recurring payments after a certain number?"),
                        &PayPalValues::stopRecurring);
    m_recurrenceLabel = new QLabel(tr("If yes, how many?"), this);
    m_recurrenceLabel->setObjectName("id_246");
    // This list starts at 2, so its offset differs from the other counts: index 0 means 2
    // payments, and 12 payments are stored as 10.
    m_recurrence = BoundList("id_5033", Numbers(2, 30), &PayPalValues::recurrenceCount);
    m_trialAmount = BoundEdit("id_5024", &PayPalValues::trialAmount);
    m_trialCount = BoundList("id_5030", Numbers(1, 30), &PayPalValues::trialCount);
    m_trialUnit = BoundList("id_5023", Units(), &PayPalValues::trialUnit);
    m_reattempt = BoundCheck("id_5028", tr("Reattempt failed payments."), &PayPalValues::reattempt);
    m_requireShipping = BoundCheck("id_5016", tr("Require shipping information."), &PayPalValues::requireShipping);

    auto* general = new QGroupBox(tr("General"), this);
    auto* generalForm = new QFormLayout(general);
    generalForm->addRow(tr("Subscription Name:"), m_itemName);
    generalForm->addRow(tr("Reference Item Number:"), m_itemNumber);
    generalForm->addRow(tr("Currency:"), m_currency);

    auto* regular = new QGroupBox(tr("Regular billing cycle"), this);
    auto* regularForm = new QFormLayout(regular);
    regularForm->addRow(tr("Bill the subscriber for:"), m_amount);
    auto* cycle = new QHBoxLayout;
    cycle->addWidget(m_billingCount);
    cycle->addWidget(m_billingUnit);
    cycle->addStretch();
    regularForm->addRow(tr("Length of each billing cycle:"), cycle);
    regularForm->addRow(m_stop);
    auto* payments = new QHBoxLayout;
    payments->addWidget(m_recurrence);
    payments->addStretch();
    regularForm->addRow(m_recurrenceLabel, payments);

    auto* trial = new QGroupBox(tr("Trial periods (optional)"), this);
    auto* trialForm = new QFormLayout(trial);
    trialForm->addRow(tr("Bill the subscriber now for:"), m_trialAmount);
    trialForm->addRow(new QLabel(tr("(Enter 0 to create a free trial period)"), trial));
    auto* length = new QHBoxLayout;
    length->addWidget(m_trialCount);
    length->addWidget(m_trialUnit);
    length->addStretch();
    trialForm->addRow(tr("This trial period should last:"), length);

    auto* extra = new QGroupBox(tr("Additional Subscription Details"), this);
    auto* extraLayout = new QVBoxLayout(extra);
    extraLayout->addWidget(m_reattempt);
    extraLayout->addWidget(m_requireShipping);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(regular);
    layout->addWidget(trial);
    layout->addWidget(extra);
    layout->addStretch();

    // clicked comes from the user and not from setChecked, so filling the page does not run this.
    // OnApply moves the whole page into the sheet's copy, not just the stop box.
    connect(m_stop, &QCheckBox::clicked, this, [this] {
        OnApply();
        EnableRecurrence();
    });
}

void CPropertiesSubscriptionDlg::EnableRecurrence()
{
    // Disabling keeps the selection, and OnApply still stores it, so the count survives clearing
    // the box and checking it again.
    const bool on = m_stop->isChecked();
    m_recurrenceLabel->setEnabled(on);
    m_recurrence->setEnabled(on);
}

void CPropertiesSubscriptionDlg::OnInitPage()
{
    // The base call sets the stop box from the values and EnableRecurrence then reads that box. In
    // the reverse order the count would follow the box's earlier state.
    CPayPalPage::OnInitPage();
    EnableRecurrence();
}

// --- Donation details ---

CPropertiesDonationDlg::CPropertiesDonationDlg(PayPalValues& values, QWidget* parent)
    : CPayPalPage(tr("Details"), values, parent)
{
    // No amount is bound here, so a price already in the values passes through a donation sheet
    // unchanged.
    setObjectName("id_31308");
    m_itemName = BoundEdit("id_5007", &PayPalValues::itemName);
    m_itemNumber = BoundEdit("id_5008", &PayPalValues::itemNumber);
    m_currency = BoundList("id_5011", Currencies(), &PayPalValues::currency);
    m_allowNote = BoundCheck("id_5017", tr("&Allow customer note."), &PayPalValues::allowNote);
    m_requireShipping = BoundCheck("id_5016", tr("Require &shipping information."), &PayPalValues::requireShipping);
    auto* form = new QFormLayout;
    form->addRow(tr("&Donation name/service:"), m_itemName);
    form->addRow(tr("Donation ID/&number:"), m_itemNumber);
    form->addRow(tr("&Currency:"), m_currency);
    form->addRow(m_allowNote);
    form->addRow(m_requireShipping);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
}

// --- The sheet ---

QString CPayPalPropertySheet::TitleFor(int buttonType)
{
    switch (buttonType) {
    case CWebPayPal::BuyNow:
        return QStringLiteral("PayPal Buy Now Button");
    case CWebPayPal::AddToCart:
        return QStringLiteral("PayPal Add to Cart Button");
    case CWebPayPal::ViewCart:
        return QStringLiteral("PayPal View Cart Button");
    case CWebPayPal::Subscription:
        return QStringLiteral("PayPal Subscription Button");
    case CWebPayPal::Donation:
        return QStringLiteral("PayPal Donation Button");
    default:
        return QStringLiteral("PayPal Button");
    }
}

CPayPalPropertySheet::CPayPalPropertySheet(int buttonType, const PayPalValues& values, QWidget* parent)
    : CPropertySheet(TitleFor(buttonType), parent), m_values(values), m_signUp(new CLinkLabel(this))
{
    // Pages get m_values, the sheet's own copy, and may write to it while the sheet is open, as
    // the style list does. Handing them the button's values would make those edits outlast Cancel.
    AddPage(new CPropertiesGeneralDlg(buttonType, m_values));
    switch (buttonType) {
    case CWebPayPal::BuyNow:
        AddPage(new CPropertiesDetailsDlg(m_values));
        AddPage(new CPropertiesShippingDlg(m_values));
        AddPage(new CPropertiesURLsDlg(m_values));
        break;
    case CWebPayPal::AddToCart:
        AddPage(new CPropertiesDetailsDlg(m_values));
        AddPage(new CPropertiesURLsDlg(m_values));
        break;
    case CWebPayPal::Subscription:
        AddPage(new CPropertiesSubscriptionDlg(m_values));
        AddPage(new CPropertiesURLsDlg(m_values));
        break;
    case CWebPayPal::Donation:
        AddPage(new CPropertiesDonationDlg(m_values));
        AddPage(new CPropertiesURLsDlg(m_values));
        break;
    // View Cart has no item, price or address to edit here, so it shows the General page alone, as
    // does a type not listed above.
    default:
        break;
    }

    // The sign-up link takes the bottom-left corner, beside OK and Cancel.
    m_signUp->setObjectName("id_12345");
    m_signUp->setText(QStringLiteral("Sign Up for a PayPal Account"));
    // Opened through the shell, which tests answer without a browser.
    connect(m_signUp, &CLinkLabel::clicked, this,
            [] { ShellUi().OpenUrl(toQString(paypal::SignUpAddress())); });
    m_signUp->setFixedSize(200, 25);
    // Takes the button box out of the sheet's column and puts it back in a row with the link, the
    // stretch pushing the two apart. The cast relies on the base sheet's layout being a
    // QVBoxLayout. Without a button box the link stays a child of the sheet but outside its
    // layout.
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        auto* outer = static_cast<QVBoxLayout*>(layout());
        outer->removeWidget(buttons);
        auto* row = new QHBoxLayout;
        row->addWidget(m_signUp, 0, Qt::AlignLeft | Qt::AlignBottom);
        row->addStretch();
        row->addWidget(buttons);
        outer->addLayout(row);
    }
}

void CWebPayPal::Properties()
{
    CPayPalPropertySheet sheet(m_nButtonType, m_values);
    sheet.InitPages();
    // Values() refers into the sheet, so the copy is made while the sheet still exists. After
    // Cancel the edits disappear with it, yet the refresh below runs either way.
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        m_values = sheet.Values();
    RefreshAfterSheet();
}
