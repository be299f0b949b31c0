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

QStringList Numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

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
    static const char* const kNames[] = {"Buy Now", "Add to Cart", "View Cart", "Subscription", "Donation"};
    QStringList out;
    const int count = paypal::StandardStyleCount(type);
    if (count == 0)
        return out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("%1 %2").arg(QLatin1String(kNames[type])).arg(i);
    out << QStringLiteral("Custom Image");
    return out;
}

// A list's selection as stored: -1 when nothing is selected.
void Select(QComboBox* list, int index) { list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1); }

void SetText(QLineEdit* edit, const CString& text) { edit->setText(toQString(text)); }

CString Text(const QLineEdit* edit) { return fromQString(edit->text()); }

int Checked(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

} // namespace

CPayPalPage::CPayPalPage(const QString& title, PayPalValues& values, QWidget* parent)
    : CPropertyPage(title, parent), m_values(values)
{
}

CPayPalPreview::CPayPalPreview(const CImageHolder& picture, QWidget* parent) : QWidget(parent), m_picture(picture)
{
    setObjectName("id_286");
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
    m_style->clear();
    m_style->addItems(StyleNames(m_nButtonType));
    ShowValues();
    OnStyleChanged();
}

void CPropertiesGeneralDlg::OnStyleChanged()
{
    ReadControls();
    LoadPayPalButtonImage(m_preview, m_nButtonType, m_values.pictureStyle, m_values.customPicture);
    if (m_nButtonType >= 0 && m_nButtonType < paypal::kTypeCount) {
        const bool custom = m_values.pictureStyle == paypal::StandardStyleCount(m_nButtonType);
        m_custom->setEnabled(custom);
        m_browse->setEnabled(custom);
    }
    m_previewArea->update();
}

void CPropertiesGeneralDlg::OnBrowse()
{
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
    setObjectName("id_31306");
    m_itemName = Edit(this, "id_5007");
    m_itemNumber = Edit(this, "id_5008");
    m_amount = Edit(this, "id_5010");
    m_currency = List(this, "id_5011", Currencies());
    m_editQuantity = Check(this, "id_5012", tr("Allow Customer to Edit Quantity."));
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

void CPropertiesDetailsDlg::OnInitPage()
{
    SetText(m_itemName, m_values.itemName);
    SetText(m_itemNumber, m_values.itemNumber);
    SetText(m_amount, m_values.amount);
    Select(m_currency, m_values.currency);
    m_editQuantity->setChecked(m_values.editQuantity != 0);
}

void CPropertiesDetailsDlg::OnApply()
{
    m_values.itemName = Text(m_itemName);
    m_values.itemNumber = Text(m_itemNumber);
    m_values.amount = Text(m_amount);
    m_values.currency = m_currency->currentIndex();
    m_values.editQuantity = Checked(m_editQuantity);
}

// --- Shipping ---

CPropertiesShippingDlg::CPropertiesShippingDlg(PayPalValues& values, QWidget* parent)
    : CPayPalPage(tr("Shipping"), values, parent)
{
    setObjectName("id_31304");
    m_baseShipping = Edit(this, "id_5013");
    m_extraShipping = Edit(this, "id_5014");
    m_handling = Edit(this, "id_5015");
    m_requireShipping = Check(this, "id_5016", tr("Require &shipping information."));
    m_allowNote = Check(this, "id_5017", tr("&Allow customer note."));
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

void CPropertiesShippingDlg::OnInitPage()
{
    SetText(m_baseShipping, m_values.baseShipping);
    SetText(m_extraShipping, m_values.extraShipping);
    SetText(m_handling, m_values.handling);
    m_allowNote->setChecked(m_values.allowNote != 0);
    m_requireShipping->setChecked(m_values.requireShipping != 0);
}

void CPropertiesShippingDlg::OnApply()
{
    m_values.baseShipping = Text(m_baseShipping);
    m_values.extraShipping = Text(m_extraShipping);
    m_values.handling = Text(m_handling);
    m_values.allowNote = Checked(m_allowNote);
    m_values.requireShipping = Checked(m_requireShipping);
}

// --- URLs ---

CPropertiesURLsDlg::CPropertiesURLsDlg(PayPalValues& values, QWidget* parent)
    : CPayPalPage(tr("URLs"), values, parent), m_return(new CHistoryComboBox(this)), m_cancel(new CHistoryComboBox(this))
{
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
    m_return->LoadHistory(kUrlHistory);
    m_cancel->LoadHistory(kUrlHistory);
    m_return->setEditText(toQString(m_values.returnUrl));
    m_cancel->setEditText(toQString(m_values.cancelUrl));
}

void CPropertiesURLsDlg::showEvent(QShowEvent* event)
{
    m_shown = true;
    CPayPalPage::showEvent(event);
}

void CPropertiesURLsDlg::OnApply()
{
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
    m_itemName = Edit(this, "id_5025");
    m_itemNumber = Edit(this, "id_5026");
    m_currency = List(this, "id_5011", Currencies());
    m_amount = Edit(this, "id_5018");
    m_billingCount = List(this, "id_5031", Numbers(1, 30));
    m_billingUnit = List(this, "id_5020", Units());
    m_stop = Check(this, "id_5032", tr("Would you like to stop the recurring payments after a certain number?"));
    m_recurrenceLabel = new QLabel(tr("If yes, how many?"), this);
    m_recurrenceLabel->setObjectName("id_246");
    m_recurrence = List(this, "id_5033", Numbers(2, 30));
    m_trialAmount = Edit(this, "id_5024");
    m_trialCount = List(this, "id_5030", Numbers(1, 30));
    m_trialUnit = List(this, "id_5023", Units());
    m_reattempt = Check(this, "id_5028", tr("Reattempt failed payments."));
    m_requireShipping = Check(this, "id_5016", tr("Require shipping information."));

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

    connect(m_stop, &QCheckBox::clicked, this, [this] {
        OnApply();
        EnableRecurrence();
    });
}

void CPropertiesSubscriptionDlg::EnableRecurrence()
{
    const bool on = m_stop->isChecked();
    m_recurrenceLabel->setEnabled(on);
    m_recurrence->setEnabled(on);
}

void CPropertiesSubscriptionDlg::OnInitPage()
{
    SetText(m_itemName, m_values.itemName);
    SetText(m_itemNumber, m_values.itemNumber);
    Select(m_currency, m_values.currency);
    SetText(m_amount, m_values.amount);
    Select(m_billingCount, m_values.billingCount);
    Select(m_billingUnit, m_values.billingUnit);
    m_stop->setChecked(m_values.stopRecurring != 0);
    Select(m_recurrence, m_values.recurrenceCount);
    SetText(m_trialAmount, m_values.trialAmount);
    Select(m_trialCount, m_values.trialCount);
    Select(m_trialUnit, m_values.trialUnit);
    m_reattempt->setChecked(m_values.reattempt != 0);
    m_requireShipping->setChecked(m_values.requireShipping != 0);
    EnableRecurrence();
}

void CPropertiesSubscriptionDlg::OnApply()
{
    m_values.itemName = Text(m_itemName);
    m_values.itemNumber = Text(m_itemNumber);
    m_values.currency = m_currency->currentIndex();
    m_values.amount = Text(m_amount);
    m_values.billingCount = m_billingCount->currentIndex();
    m_values.billingUnit = m_billingUnit->currentIndex();
    m_values.stopRecurring = Checked(m_stop);
    m_values.recurrenceCount = m_recurrence->currentIndex();
    m_values.trialAmount = Text(m_trialAmount);
    m_values.trialCount = m_trialCount->currentIndex();
    m_values.trialUnit = m_trialUnit->currentIndex();
    m_values.reattempt = Checked(m_reattempt);
    m_values.requireShipping = Checked(m_requireShipping);
}

// --- Donation details ---

CPropertiesDonationDlg::CPropertiesDonationDlg(PayPalValues& values, QWidget* parent)
    : CPayPalPage(tr("Details"), values, parent)
{
    setObjectName("id_31308");
    m_itemName = Edit(this, "id_5007");
    m_itemNumber = Edit(this, "id_5008");
    m_currency = List(this, "id_5011", Currencies());
    m_allowNote = Check(this, "id_5017", tr("&Allow customer note."));
    m_requireShipping = Check(this, "id_5016", tr("Require &shipping information."));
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

void CPropertiesDonationDlg::OnInitPage()
{
    SetText(m_itemName, m_values.itemName);
    SetText(m_itemNumber, m_values.itemNumber);
    Select(m_currency, m_values.currency);
    m_allowNote->setChecked(m_values.allowNote != 0);
    m_requireShipping->setChecked(m_values.requireShipping != 0);
}

void CPropertiesDonationDlg::OnApply()
{
    m_values.itemName = Text(m_itemName);
    m_values.itemNumber = Text(m_itemNumber);
    m_values.currency = m_currency->currentIndex();
    m_values.allowNote = Checked(m_allowNote);
    m_values.requireShipping = Checked(m_requireShipping);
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
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        m_values = sheet.Values();
    RefreshAfterSheet();
}
