// The payment button's sheet, driven offscreen: its pages by button type,
// the style list with its preview and custom picture, the subscription's
// stop box, what OK writes back and what Cancel still does, the shared
// address history and the sign-up link.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>

#include "controls/historycombobox.h"
#include "controls/linklabel.h"
#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/services/paypalbuttons.h"
#include "objects/services/webpaypal.h"
#include "objects/services/webpaypalsheet.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "shell/shellui.h"

using namespace images_test;

namespace {

// Replaces the shell's dialogs for these tests: sheets are answered by a function, the file picker
// returns a preset path, and addresses to open are recorded in order without starting a browser.
// An unset answer acts as Cancel.
class AnsweringUi : public CShellUi
{
public:
    int Exec(QDialog* dialog) override
    {
        ++sheets;
        return answer ? answer(dialog) : QDialog::Rejected;
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return file; }
    bool OpenUrl(const QString& address) override
    {
        opened << address;
        return true;
    }
    std::function<int(QDialog*)> answer;
    QString file;
    QStringList opened;
    int sheets = 0;
};

// Installs the scripted shell for the length of one test. The ui member is built before the
// constructor body and destroyed after the destructor body, so the global pointer never refers to
// a dead object.
class PayPalSheet : public testing::Test
{
protected:
    PayPalSheet() { SetShellUi(&ui); }
    ~PayPalSheet() override { SetShellUi(nullptr); }

    AnsweringUi ui;
};

// Looks through the whole tree below root, so controls on pages that are not shown are found too.
// The type is part of the match, which matters because id_5018 names both a line edit and a combo
// box on the subscription sheet. A miss is reported with its id, but the null pointer is still
// returned.
template <typename T>
T* Find(QWidget* root, const char* id)
{
    T* found = root->findChild<T*>(id);
    EXPECT_NE(found, nullptr) << id;
    return found;
}

// Chooses a list entry as a user does: the selection and its signal.
void Choose(QComboBox* list, int index)
{
    // setCurrentIndex alone does not emit activated, and the general page relies on that signal to
    // update the preview and the custom picture fields.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Titles come back in page order, so comparing the lists checks the order of the pages as well as
// their presence.
QStringList PageTitles(CPropertySheet& sheet)
{
    QStringList titles;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        titles << sheet.GetPage(i)->Title();
    return titles;
}

TEST_F(PayPalSheet, PagesAndTitleFollowTheButtonType)
{
    // The expected sheet for each button type. Only type 0 has a Shipping page, and type 2 has
    // nothing beyond General.
    const struct
    {
        int type;
        const char* title;
        QStringList pages;
    } cases[] = {
        {0, "PayPal Buy Now Button", {"General", "Details", "Shipping", "URLs"}},
        {1, "PayPal Add to Cart Button", {"General", "Details", "URLs"}},
        {2, "PayPal View Cart Button", {"General"}},
        {3, "PayPal Subscription Button", {"General", "Details", "URLs"}},
        {4, "PayPal Donation Button", {"General", "Details", "URLs"}},
    };
    for (const auto& c : cases) {
        CPayPalPropertySheet sheet(c.type, PayPalValues());
        sheet.InitPages();
        EXPECT_EQ(sheet.windowTitle(), c.title);
        EXPECT_EQ(PageTitles(sheet), c.pages) << c.title;
    }
    // Subscription and donation both title their second page Details, so the titles cannot tell
    // them apart and the page class is checked instead. The pages are found without InitPages
    // because they are already children of the sheet once it is constructed.
    CPayPalPropertySheet subscription(3, PayPalValues());
    EXPECT_NE(subscription.findChild<CPropertiesSubscriptionDlg*>(), nullptr);
    CPayPalPropertySheet donation(4, PayPalValues());
    EXPECT_NE(donation.findChild<CPropertiesDonationDlg*>(), nullptr);
}

TEST_F(PayPalSheet, TheSignUpLinkSitsBottomLeftAndOpensTheConfiguredPage)
{
    CPayPalPropertySheet sheet(2, PayPalValues());
    sheet.InitPages();
    sheet.resize(500, 400);
    sheet.show();
    // Lets the show and layout events run first, since the link's position means nothing before
    // the sheet has been laid out.
    QApplication::processEvents();
    CLinkLabel* link = Find<CLinkLabel>(&sheet, "id_12345");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), "Sign Up for a PayPal Account");
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->size(), QSize(200, 25));
    // The link's rectangle in sheet coordinates, because its own position is relative to its
    // parent. At a sheet height of 400 its bottom edge has to lie below 375.
    const QRect where(link->mapTo(&sheet, QPoint(0, 0)), link->size());
    EXPECT_LT(where.left(), 20);
    EXPECT_GT(where.bottom(), sheet.height() - 25);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(link, &press);
    // Written between two presses on the same link: the first press opens the built-in address and
    // the second this one, which shows that the profile is read at the time of the press and not
    // when the sheet is built.
    AppProfile().WriteProfileString(paypal::kSection, "SignUpAddress", "https://signup.example/");
    QApplication::sendEvent(link, &press);
    // The profile outlasts this test, so the entry is removed to leave later tests with the
    // built-in address.
    AppProfile().DeleteValue(paypal::kSection, "SignUpAddress");
    EXPECT_EQ(ui.opened, QStringList({"https://www.paypal.com/cgi-bin/webscr?cmd=_registration-run",
                                      "https://signup.example/"}));
    sheet.hide();
}

TEST_F(PayPalSheet, TheStyleListDrivesThePreviewAndTheCustomPicture)
{
    PayPalValues values;
    // A stock picture is selected while a custom path is also stored. The path must still appear
    // in its field, although the field and the browse button are disabled.
    values.pictureStyle = 2;
    values.customPicture = "kept.gif";
    CPayPalPropertySheet sheet(0, values);
    sheet.InitPages();
    auto* general = sheet.findChild<CPropertiesGeneralDlg*>();
    ASSERT_NE(general, nullptr);
    auto* list = Find<QComboBox>(general, "id_5034");
    auto* custom = Find<QLineEdit>(general, "id_490");
    auto* browse = Find<QPushButton>(general, "id_128");
    // Eight stock pictures and the custom entry, so the custom index for this type is 8.
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(list->itemText(0), "Buy Now 1");
    EXPECT_EQ(list->itemText(7), "Buy Now 8");
    EXPECT_EQ(list->itemText(8), "Custom Image");
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_FALSE(custom->isEnabled());
    EXPECT_FALSE(browse->isEnabled());
    EXPECT_EQ(custom->text(), "kept.gif");
    // Stock pictures for this button type have consecutive resource numbers starting at 31312, so
    // style 2 is 31312 + 2 = 31314.
    const QImage third(paypal::ButtonBitmapResource(31314));
    EXPECT_EQ(general->Preview().GetSize(), CSize(third.width(), third.height()));

    Choose(list, 8);
    EXPECT_TRUE(custom->isEnabled());
    EXPECT_TRUE(browse->isEnabled());
    EXPECT_FALSE(general->Preview().IsValid()) << "kept.gif is not there";

    // An unusual size, so a 41 by 19 preview can be recognised as this file.
    const CString picture = WritePicture(TempFolder(), "mine.bmp", 41, 19);
    // The picker works with disk paths while the field shows the document's own path form, so the
    // browse handler has to convert. The check on the field's text covers that.
    ui.file = paths::ToDiskPath(picture);
    browse->click();
    EXPECT_EQ(custom->text(), toQString(picture));
    EXPECT_EQ(general->Preview().GetSize(), CSize(41, 19));

    Choose(list, 0);
    EXPECT_FALSE(custom->isEnabled());
    EXPECT_EQ(custom->text(), toQString(picture)) << "the text stays";

    // The Add to Cart list is shorter; the donation's custom entry is the fifth.
    CPayPalPropertySheet donation(4, PayPalValues());
    donation.InitPages();
    auto* donationList = Find<QComboBox>(&donation, "id_5034");
    EXPECT_EQ(donationList->count(), 5);
    EXPECT_EQ(donationList->itemText(4), "Custom Image");
    // The custom entry is the last one, and its index depends on the button type: 4 here, 8 for
    // Buy Now. Enabling the path field must therefore follow the list's length and not a fixed
    // index.
    Choose(donationList, 4);
    EXPECT_TRUE(Find<QLineEdit>(&donation, "id_490")->isEnabled());
}

TEST_F(PayPalSheet, TheStopBoxOpensTheNumberOfPayments)
{
    PayPalValues values;
    values.stopRecurring = 1;
    // This is a position in the list and not a number of payments: index 3 shows the text 5.
    values.recurrenceCount = 3;
    CPayPalPropertySheet sheet(3, values);
    sheet.InitPages();
    auto* stop = Find<QCheckBox>(&sheet, "id_5032");
    auto* label = Find<QLabel>(&sheet, "id_246");
    auto* count = Find<QComboBox>(&sheet, "id_5033");
    EXPECT_TRUE(count->isEnabled());
    EXPECT_EQ(count->currentText(), "5");
    // The box starts checked, so this click clears it. The number of payments is disabled but not
    // reset, and ticking the box again brings the old choice back into use.
    stop->click();
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(count->isEnabled());
    EXPECT_EQ(count->currentIndex(), 3) << "the list keeps its selection";
    stop->click();
    EXPECT_TRUE(label->isEnabled());
    EXPECT_EQ(Find<QComboBox>(&sheet, "id_5031")->count(), 30);
    EXPECT_EQ(Find<QComboBox>(&sheet, "id_5023")->itemText(3), "Year(s)");
    EXPECT_EQ(Find<QComboBox>(&sheet, "id_5011")->itemText(3), QString::fromUtf8("Euros (\u20ac)"));
}

// Adds a document with one button, so that Properties can be run as a whole: sheet, write-back,
// picture reload and undo step. The document takes the new object over, and button is a borrowed
// pointer to it.
class PayPalProperties : public PayPalSheet
{
protected:
    PayPalProperties()
    {
        button = new CWebPayPal(CRect(10, 10, 200, 100));
        doc.AddObject(button);
        // Taken after the button is added, so the recorded starting state contains it. Tests then
        // compare undo counts before and after an edit and do not rely on absolute numbers.
        doc.TakeSnapshot();
    }
    CVeltranoDoc doc;
    CWebPayPal* button = nullptr;
};

TEST_F(PayPalProperties, OkWritesBackWhatTheBuyNowPagesShow)
{
    button->SetButtonType(0);
    // Fills controls on all four pages without showing them, since OK writes back from pages that
    // were never opened.
    ui.answer = [](QDialog* d) {
        Find<QLineEdit>(d, "id_5006")->setText("shop@example.com");
        Choose(Find<QComboBox>(d, "id_5034"), 3);
        Find<QLineEdit>(d, "id_5007")->setText("Lamp");
        Find<QLineEdit>(d, "id_5008")->setText("L-2");
        Find<QLineEdit>(d, "id_5010")->setText("19.90");
        // Currency is stored as the list position, so choosing index 5 must come back as 5.
        Find<QComboBox>(d, "id_5011")->setCurrentIndex(5);
        Find<QCheckBox>(d, "id_5012")->setChecked(true);
        Find<QLineEdit>(d, "id_5013")->setText("4");
        Find<QLineEdit>(d, "id_5014")->setText("1");
        Find<QLineEdit>(d, "id_5015")->setText("0.5");
        Find<QCheckBox>(d, "id_5016")->setChecked(false);
        Find<QCheckBox>(d, "id_5017")->setChecked(false);
        // The address boxes are editable combo boxes, and setEditText types into them without
        // picking an entry.
        Find<QComboBox>(d, "id_5018")->setEditText("done.html");
        Find<QComboBox>(d, "id_5019")->setEditText("back.html");
        d->accept();
        return d->result();
    };
    // Read just before the edit, so the check below proves that one OK adds exactly one undo step,
    // however many fields changed.
    const int steps = doc.GetUndoCount();
    button->Properties();
    const PayPalValues& v = button->GetValues();
    EXPECT_EQ(v.account, "shop@example.com");
    EXPECT_EQ(v.pictureStyle, 3);
    EXPECT_EQ(v.itemName, "Lamp");
    EXPECT_EQ(v.itemNumber, "L-2");
    EXPECT_EQ(v.amount, "19.90");
    EXPECT_EQ(v.currency, 5);
    EXPECT_EQ(v.editQuantity, 1);
    EXPECT_EQ(v.baseShipping, "4");
    EXPECT_EQ(v.extraShipping, "1");
    EXPECT_EQ(v.handling, "0.5");
    EXPECT_EQ(v.requireShipping, 0);
    EXPECT_EQ(v.allowNote, 0);
    EXPECT_EQ(v.returnUrl, "done.html");
    EXPECT_EQ(v.cancelUrl, "back.html");
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_EQ(paypal::DefaultAccount(), "shop@example.com") << "the next new button starts with it";
    // Style 3 is resource 31312 + 3 = 31315. Its size shows that the button loaded the new picture
    // after OK.
    const QImage fourth(paypal::ButtonBitmapResource(31315));
    EXPECT_EQ(button->GetPicture().GetSize(), CSize(fourth.width(), fourth.height())) << "reloaded";
    // A newly constructed button takes its account from the remembered default, which the OK above
    // has just set.
    CWebPayPal next(CRect(0, 0, 5, 5));
    EXPECT_EQ(next.GetValues().account, "shop@example.com");
    // The default account is shared beyond this button and document, so it is reset to keep it out
    // of the next test.
    paypal::SetDefaultAccount("");
}

TEST_F(PayPalProperties, OkWritesBackWhatTheSubscriptionAndDonationPagesShow)
{
    button->SetButtonType(3);
    ui.answer = [](QDialog* d) {
        // The subscription page has its own ids for name and number, 5025 and 5026, where the
        // other types use 5007 and 5008. Both pairs end up in the same itemName and itemNumber
        // values.
        Find<QLineEdit>(d, "id_5025")->setText("Tea club");
        Find<QLineEdit>(d, "id_5026")->setText("TC-1");
        Find<QComboBox>(d, "id_5011")->setCurrentIndex(2);
        // The line edit with this id is the price. The combo box with the same id holds the return
        // address.
        Find<QLineEdit>(d, "id_5018")->setText("9.50");
        // The period, unit and trial lists are stored as positions too, so the indexes set here
        // are the numbers expected below.
        Find<QComboBox>(d, "id_5031")->setCurrentIndex(5);
        Find<QComboBox>(d, "id_5020")->setCurrentIndex(1);
        Find<QCheckBox>(d, "id_5032")->setChecked(true);
        Find<QComboBox>(d, "id_5033")->setCurrentIndex(7);
        Find<QLineEdit>(d, "id_5024")->setText("0");
        Find<QComboBox>(d, "id_5030")->setCurrentIndex(9);
        Find<QComboBox>(d, "id_5023")->setCurrentIndex(3);
        Find<QCheckBox>(d, "id_5028")->setChecked(false);
        Find<QCheckBox>(d, "id_5016")->setChecked(false);
        d->accept();
        return d->result();
    };
    button->Properties();
    // A copy and not a reference, as it is filled again after the donation edit.
    PayPalValues v = button->GetValues();
    EXPECT_EQ(v.itemName, "Tea club");
    EXPECT_EQ(v.itemNumber, "TC-1");
    EXPECT_EQ(v.currency, 2);
    EXPECT_EQ(v.amount, "9.50");
    EXPECT_EQ(v.billingCount, 5);
    EXPECT_EQ(v.billingUnit, 1);
    EXPECT_EQ(v.stopRecurring, 1);
    EXPECT_EQ(v.recurrenceCount, 7);
    EXPECT_EQ(v.trialAmount, "0");
    EXPECT_EQ(v.trialCount, 9);
    EXPECT_EQ(v.trialUnit, 3);
    EXPECT_EQ(v.reattempt, 0);
    EXPECT_EQ(v.requireShipping, 0);

    // The same button becomes a donation and keeps its values. Shipping was left at 0 by the
    // subscription edit, so ticking it here and reading 1 proves that the donation page writes it
    // back.
    button->SetButtonType(4);
    ui.answer = [](QDialog* d) {
        Find<QLineEdit>(d, "id_5007")->setText("Fund");
        Find<QLineEdit>(d, "id_5008")->setText("F-9");
        Find<QComboBox>(d, "id_5011")->setCurrentIndex(4);
        Find<QCheckBox>(d, "id_5017")->setChecked(false);
        Find<QCheckBox>(d, "id_5016")->setChecked(true);
        d->accept();
        return d->result();
    };
    button->Properties();
    v = button->GetValues();
    EXPECT_EQ(v.itemName, "Fund");
    EXPECT_EQ(v.itemNumber, "F-9");
    EXPECT_EQ(v.currency, 4);
    EXPECT_EQ(v.allowNote, 0);
    EXPECT_EQ(v.requireShipping, 1);
    paypal::SetDefaultAccount("");
}

TEST_F(PayPalProperties, CancelChangesNoValueButStillRefreshesAndAddsAStep)
{
    button->SetButtonType(4);
    PayPalValues values;
    values.account = "kept@example.com";
    values.itemName = "Fund";
    button->SetValues(values);
    // Deliberately different from the button's own account. Running Properties must replace it
    // with the button's account even when the sheet is cancelled.
    paypal::SetDefaultAccount("someone@else.com");
    // Cleared so that the modified flag checked below can come only from the cancelled Properties
    // call.
    doc.SetModifiedFlag(FALSE);
    ui.answer = [](QDialog* d) {
        Find<QLineEdit>(d, "id_5007")->setText("changed");
        Choose(Find<QComboBox>(d, "id_5034"), 2);
        return int(QDialog::Rejected);
    };
    const int steps = doc.GetUndoCount();
    button->Properties();
    // Compares the whole set of values, so neither the edited name nor the chosen style may leak
    // through Cancel.
    EXPECT_EQ(button->GetValues(), values);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_EQ(paypal::DefaultAccount(), "kept@example.com");
    EXPECT_TRUE(button->GetPicture().IsValid()) << "the first donation picture, loaded again";
    paypal::SetDefaultAccount("");
}

TEST_F(PayPalProperties, AddToCartKeepsTheQuantityBoxWithoutWritingIt)
{
    button->SetButtonType(1);
    ui.answer = [](QDialog* d) {
        Find<QCheckBox>(d, "id_5012")->setChecked(true);
        Find<QLineEdit>(d, "id_5007")->setText("Cap");
        d->accept();
        return d->result();
    };
    button->Properties();
    // The ticked box is kept in the button's values, but the HTML for this type leaves the
    // quantity field out. Find returns a negative number when the text is absent.
    EXPECT_EQ(button->GetValues().editQuantity, 1);
    EXPECT_EQ(button->GetValues().itemName, "Cap");
    EXPECT_EQ(button->GetValues().requireShipping, 1) << "a field its pages do not show keeps its value";
    EXPECT_LT(button->GetHTML(FALSE, FALSE).Find("undefined_quantity"), 0);
}

TEST_F(PayPalProperties, NewAddressesJoinTheHistoryOnlyThroughOkOnTheShownPage)
{
    button->SetButtonType(3);
    // Loads a fresh box on each call, so it reports what was stored in the profile and not what a
    // sheet's own box still holds.
    auto history = [] {
        CHistoryComboBox box;
        box.LoadHistory("URL_History");
        QStringList entries;
        for (int i = 0; i < box.count(); ++i)
            entries << box.itemText(i);
        return entries;
    };
    auto typeAddresses = [](QDialog* d, bool show) {
        auto* sheet = static_cast<CPropertySheet*>(d);
        if (show) {
            sheet->show();
            // Page 2 is URLs for a subscription, whose pages are General, Details and URLs. For
            // Buy Now the same index would be Shipping.
            sheet->SetActivePage(2);
            QApplication::processEvents();
        }
        Find<QComboBox>(d, "id_5018")->setEditText("http://shop.example/thanks.html");
        Find<QComboBox>(d, "id_5019")->setEditText("http://shop.example/sorry.html");
    };

    // First of three rounds: the page is shown but the sheet is cancelled. The next round accepts
    // without showing the page, and the last does both, which is the one case that fills the
    // history.
    ui.answer = [&](QDialog* d) {
        typeAddresses(d, true);
        return int(QDialog::Rejected);
    };
    button->Properties();
    EXPECT_TRUE(history().isEmpty()) << "Cancel adds nothing";

    ui.answer = [&](QDialog* d) {
        typeAddresses(d, false);
        d->accept();
        return d->result();
    };
    button->Properties();
    // The addresses reach the button even though their page was never shown. Only the history
    // depends on showing it.
    EXPECT_EQ(button->GetValues().returnUrl, "http://shop.example/thanks.html");
    EXPECT_TRUE(history().isEmpty()) << "the URLs page was never shown";

    ui.answer = [&](QDialog* d) {
        typeAddresses(d, true);
        d->accept();
        d->hide();
        return d->result();
    };
    button->Properties();
    // Both boxes feed one shared history, with the return address ahead of the cancel address.
    EXPECT_EQ(history(), QStringList({"http://shop.example/thanks.html", "http://shop.example/sorry.html"}));
    // Removes the stored addresses, because the profile section would otherwise still be filled
    // when another test expects an empty history.
    AppProfile().DeleteSection("URL_History");
}

} // namespace
