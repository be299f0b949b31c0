// The payment button: its form for every button type, the picture address,
// its record, the files it publishes, its canvas picture and minimum size,
// and the built-in button pictures read back by an independent decoder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <climits>
#include <set>
#include <memory>

#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/services/paypalbuttons.h"
#include "objects/services/webpaypal.h"
#include "platform/paths.h"
#include "platform/profile.h"

using namespace images_test;

namespace {

// Golden texts are written with plain line ends; the page has CR LF.
CString Crlf(const char* text)
{
    // The text must not contain CR LF already, as each LF gets a CR in front of it.
    CString out(text);
    out.Replace("\n", "\r\n");
    return out;
}

// Makes a button of 150 by 50 that belongs to no document, which is enough for its form, picture
// address and export.
std::unique_ptr<CWebPayPal> Button(int type, const PayPalValues& values = {})
{
    auto button = std::make_unique<CWebPayPal>(CRect(10, 10, 160, 60));
    button->SetButtonType(type);
    button->SetValues(values);
    return button;
}

// One button and the form expected from it. The edit starts from default values, so a case names
// only what differs from a new button.
struct FormCase
{
    const char* what;
    int type;
    std::function<void(PayPalValues&)> edit;
    const char* html;
};

// Compares whole forms, so that a field too many, a missing one or a changed order fails as well
// as a wrong value.
TEST(PayPalHtml, EveryButtonTypeWritesItsForm)
{
    const FormCase cases[] = {
        {"a new Buy Now button", CWebPayPal::BuyNow, [](PayPalValues&) {},
         R"(<form action="https://www.paypal.com/cgi-bin/webscr" method="post">
   <input type="hidden" name="cmd" value="_xclick">
   <input type="hidden" name="business" value="">
   <input type="hidden" name="item_name" value="">
   <input type="hidden" name="item_number" value="">
   <input type="hidden" name="amount" value="">
   <input type="hidden" name="currency_code" value="USD">
   <input type="hidden" name="shipping" value="">
   <input type="hidden" name="shipping2" value="">
   <input type="hidden" name="handling" value="">
   <input type="hidden" name="image_url" value="">
   <input type="hidden" name="return" value="">
   <input type="hidden" name="cancel_return" value="">
   <input type="hidden" name="undefined_quantity" value="0">
   <input type="hidden" name="receiver_email" value="">
   <input type="hidden" name="no_shipping" value="0">
   <input type="hidden" name="no_note" value="0">
   <input type="image" name="submit" src="http://images.paypal.com/images/x-click-butcc.gif" alt="Make payments with PayPal, it's fast, free, and secure!">
</form>
)"},
        {"a filled Buy Now button", CWebPayPal::BuyNow,
         [](PayPalValues& v) {
             v.account = "shop@example.com";
             v.itemName = "Mug";
             v.itemNumber = "M-1";
             v.amount = "9.95";
             // An index into the currency list: 3 is EUR.
             v.currency = 3;
             v.baseShipping = "2.00";
             v.extraShipping = "0.50";
             v.handling = "1.00";
             v.returnUrl = "http://example.com/ok.html";
             v.cancelUrl = "no.html";
             v.editQuantity = 1;
             // The page asks the opposite question: requireShipping 0 is written as no_shipping 1,
             // and allowNote 0 as no_note 1.
             v.requireShipping = 0;
             v.allowNote = 0;
             // The style is an index too and does not match the number in the file name: style 6
             // is x-click-but5.gif.
             v.pictureStyle = 6;
         },
         R"(<form action="https://www.paypal.com/cgi-bin/webscr" method="post">
   <input type="hidden" name="cmd" value="_xclick">
   <input type="hidden" name="business" value="shop@example.com">
   <input type="hidden" name="item_name" value="Mug">
   <input type="hidden" name="item_number" value="M-1">
   <input type="hidden" name="amount" value="9.95">
   <input type="hidden" name="currency_code" value="EUR">
   <input type="hidden" name="shipping" value="2.00">
   <input type="hidden" name="shipping2" value="0.50">
   <input type="hidden" name="handling" value="1.00">
   <input type="hidden" name="image_url" value="">
   <input type="hidden" name="return" value="http://example.com/ok.html">
   <input type="hidden" name="cancel_return" value="no.html">
   <input type="hidden" name="undefined_quantity" value="1">
   <input type="hidden" name="receiver_email" value="shop@example.com">
   <input type="hidden" name="no_shipping" value="1">
   <input type="hidden" name="no_note" value="1">
   <input type="image" name="submit" src="http://images.paypal.com/images/x-click-but5.gif" alt="Make payments with PayPal, it's fast, free, and secure!">
</form>
)"},
        // The quantity box and the shipping charges change nothing here.
        {"Add to Cart", CWebPayPal::AddToCart,
         [](PayPalValues& v) {
             v.account = "a@b.c";
             v.itemName = "Cap";
             v.itemNumber = "7";
             v.amount = "5";
             v.currency = 4;
             v.editQuantity = 1;
             v.baseShipping = "3";
             v.returnUrl = "r.html";
             v.cancelUrl = "c.html";
             v.pictureStyle = 4;
         },
         R"(<form action="https://www.paypal.com/cgi-bin/webscr" method="post">
   <input type="hidden" name="cmd" value="_cart">
   <input type="hidden" name="add" value="1">
   <input type="hidden" name="business" value="a@b.c">
   <input type="hidden" name="item_name" value="Cap">
   <input type="hidden" name="item_number" value="7">
   <input type="hidden" name="amount" value="5">
   <input type="hidden" name="currency_code" value="GBP">
   <input type="hidden" name="image_url" value="">
   <input type="hidden" name="return" value="r.html">
   <input type="hidden" name="cancel_return" value="c.html">
   <input type="hidden" name="receiver_email" value="a@b.c">
   <input type="hidden" name="no_shipping" value="0">
   <input type="hidden" name="no_note" value="0">
   <input type="image" name="submit" src="http://images.paypal.com/images/x-click-but22.gif" alt="Make payments with PayPal, it's fast, free, and secure!">
</form>
)"},
        {"View Cart", CWebPayPal::ViewCart,
         [](PayPalValues& v) {
             v.account = "a@b.c";
             // Viewing a cart concerns no single item, so the name must not show up in the form.
             v.itemName = "ignored";
             v.pictureStyle = 2;
         },
         R"(<form action="https://www.paypal.com/cgi-bin/webscr" method="post">
   <input type="hidden" name="cmd" value="_cart">
   <input type="hidden" name="display" value="1">
   <input type="hidden" name="business" value="a@b.c">
   <input type="image" name="submit" src="http://images.paypal.com/images/view_cart_03.gif" alt="Make payments with PayPal, it's fast, free, and secure!">
</form>
)"},
        {"a subscription with a free trial that stops after two payments", CWebPayPal::Subscription,
         [](PayPalValues& v) {
             v.account = "club@x.org";
             v.itemName = "Club";
             v.itemNumber = "S1";
             // A trial is recognised by its amount not being empty. "0" is a free trial and still
             // writes a1, p1 and t1.
             v.trialAmount = "0";
             // Counts are indexes of lists: 6 is written as p1 7, and billingCount 11 as p3 12.
             // The list of payments starts at 2, so recurrenceCount 0 is written as srt 2.
             v.trialCount = 6;
             v.trialUnit = 0;
             v.amount = "12.00";
             v.billingCount = 11;
             v.billingUnit = 2;
             v.stopRecurring = 1;
             v.recurrenceCount = 0;
             v.currency = 1;
             v.pictureStyle = 1;
         },
         R"(<form action="https://www.paypal.com/cgi-bin/webscr" method="post">
   <input type="hidden" name="cmd" value="_xclick-subscriptions">
   <input type="hidden" name="business" value="club@x.org">
   <input type="hidden" name="item_name" value="Club">
   <input type="hidden" name="item_number" value="S1">
   <input type="hidden" name="a1" value="0">
   <input type="hidden" name="p1" value="7">
   <input type="hidden" name="t1" value="D">
   <input type="hidden" name="a3" value="12.00">
   <input type="hidden" name="p3" value="12">
   <input type="hidden" name="t3" value="M">
   <input type="hidden" name="src" value="1">
   <input type="hidden" name="srt" value="2">
   <input type="hidden" name="sra" value="1">
   <input type="hidden" name="amount" value="12.00">
   <input type="hidden" name="currency_code" value="CAD">
   <input type="hidden" name="image_url" value="">
   <input type="hidden" name="return" value="">
   <input type="hidden" name="cancel_return" value="">
   <input type="hidden" name="receiver_email" value="club@x.org">
   <input type="hidden" name="no_shipping" value="0">
   <input type="hidden" name="no_note" value="1">
   <input type="image" name="submit" src="http://images.paypal.com/images/x-click-butcc-subscribe.gif" alt="Make payments with PayPal, it's fast, free, and secure!">
</form>
)"},
        {"a subscription without trial or stop, units out of range", CWebPayPal::Subscription,
         [](PayPalValues& v) {
             // No trial amount is set, so the three trial fields are left out. Unit 7 is in no
             // list and falls back to M.
             v.amount = "3";
             v.billingUnit = 7;
             // Without stopRecurring the number of payments is not written, whatever it holds: the
             // form has no srt.
             v.recurrenceCount = 5;
             v.reattempt = 0;
             // A subscription writes no_note 1 even when notes are allowed.
             v.allowNote = 1;
         },
         R"(<form action="https://www.paypal.com/cgi-bin/webscr" method="post">
   <input type="hidden" name="cmd" value="_xclick-subscriptions">
   <input type="hidden" name="business" value="">
   <input type="hidden" name="item_name" value="">
   <input type="hidden" name="item_number" value="">
   <input type="hidden" name="a3" value="3">
   <input type="hidden" name="p3" value="1">
   <input type="hidden" name="t3" value="M">
   <input type="hidden" name="src" value="1">
   <input type="hidden" name="sra" value="0">
   <input type="hidden" name="amount" value="3">
   <input type="hidden" name="currency_code" value="USD">
   <input type="hidden" name="image_url" value="">
   <input type="hidden" name="return" value="">
   <input type="hidden" name="cancel_return" value="">
   <input type="hidden" name="receiver_email" value="">
   <input type="hidden" name="no_shipping" value="0">
   <input type="hidden" name="no_note" value="1">
   <input type="image" name="submit" src="http://images.paypal.com/images/x-click-butcc.gif" alt="Make payments with PayPal, it's fast, free, and secure!">
</form>
)"},
        {"a donation with its own picture", CWebPayPal::Donation,
         [](PayPalValues& v) {
             v.account = "give@x.org";
             v.itemName = "Roof fund";
             v.itemNumber = "D9";
             // A donor chooses the amount, so the form has no amount field.
             v.amount = "never written";
             v.currency = 9;
             // Donations have four standard pictures, 0 to 3, so 4 selects the button's own one.
             // Only the file name of its path reaches the page.
             v.pictureStyle = 4;
             v.customPicture = "C:\\pics\\heart.gif";
             v.returnUrl = "thanks.html";
         },
         R"(<form action="https://www.paypal.com/cgi-bin/webscr" method="post">
   <input type="hidden" name="cmd" value="_xclick">
   <input type="hidden" name="business" value="give@x.org">
   <input type="hidden" name="item_name" value="Roof fund">
   <input type="hidden" name="item_number" value="D9">
   <input type="hidden" name="currency_code" value="USD">
   <input type="hidden" name="image_url" value="">
   <input type="hidden" name="return" value="thanks.html">
   <input type="hidden" name="cancel_return" value="">
   <input type="hidden" name="receiver_email" value="give@x.org">
   <input type="hidden" name="no_shipping" value="0">
   <input type="hidden" name="no_note" value="0">
   <input type="image" name="submit" src="heart.gif" alt="Make payments with PayPal, it's fast, free, and secure!">
</form>
)"},
    };
    for (const FormCase& c : cases) {
        PayPalValues v;
        c.edit(v);
        auto button = Button(c.type, v);
        // The text before and after is set only to show that the button leaves it out of its form.
        button->SetHtmlBefore("<p>before</p>");
        button->SetHtmlAfter("<p>after</p>");
        // Neither flag changes the form, and no user HTML is written.
        EXPECT_EQ(button->GetHTML(FALSE, TRUE), Crlf(c.html)) << c.what;
        EXPECT_EQ(button->GetHTML(TRUE, FALSE), Crlf(c.html)) << c.what;
    }
    // The types run from 0 to 4; a number on either side gives no text at all.
    EXPECT_EQ(Button(-1)->GetHTML(FALSE, FALSE), "") << "a button without a type";
    EXPECT_EQ(Button(5)->GetHTML(FALSE, FALSE), "");
}

TEST(PayPalHtml, PictureAddressByTypeAndStyle)
{
    // A style outside the type's standard list means the button's own picture, negative ones
    // included. Style 7 of type 0 is standard and ignores the custom path, while style 5 of type 1
    // is already past its list. Paths lose their folders with either kind of slash, but a web
    // address, with its scheme in any case, is kept whole.
    struct Case
    {
        int type;
        int style;
        const char* custom;
        const char* address;
    } cases[] = {
        {0, 0, "", "http://images.paypal.com/images/x-click-butcc.gif"},
        {0, 7, "pay.gif", "http://images.paypal.com/images/x-click-but6.gif"},
        {0, 8, "C:\\pics\\pay.gif", "pay.gif"},
        {0, 8, "pay.gif", "pay.gif"},
        {0, 8, "/home/u/pics/pay.gif", "pay.gif"},
        {0, 8, "", ""},
        {0, -1, "C:\\p\\x.gif", "x.gif"},
        {1, 5, "C:\\p\\cart.png", "cart.png"},
        {2, 0, "", "http://images.paypal.com/images/view_cart.gif"},
        {3, 0, "", "http://images.paypal.com/images/x-click-butcc.gif"},
        {3, 7, "", "http://images.paypal.com/images/x-click-but31.gif"},
        {4, 3, "", "http://images.paypal.com/images/x-click-but21.gif"},
        {4, 4, "C:\\p\\d.gif", "d.gif"},
        {4, 5, "C:\\p\\d.gif", "d.gif"},
        {4, 4, "HTTP://pics.example.com/a/b.gif", "HTTP://pics.example.com/a/b.gif"},
        {4, 4, "https://pics.example.com/a/b.gif", "https://pics.example.com/a/b.gif"},
    };
    for (const Case& c : cases) {
        PayPalValues v;
        v.pictureStyle = c.style;
        v.customPicture = c.custom;
        EXPECT_EQ(Button(c.type, v)->GetButtonImageUrl(), c.address) << c.type << "/" << c.style << " " << c.custom;
    }
}

TEST(PayPalHtml, CodesFallBackForValuesOutsideTheLists)
{
    // Index 5 is the last currency; 9 and -1 fall back to USD.
    const std::pair<int, const char*> currencies[] = {{0, "USD"}, {1, "CAD"}, {2, "AUD"}, {3, "EUR"},
                                                       {4, "GBP"}, {5, "JPY"}, {9, "USD"}, {-1, "USD"}};
    for (const auto& [index, code] : currencies) {
        PayPalValues v;
        v.currency = index;
        EXPECT_EQ(Button(0, v)->GetCurrencyCode(), code) << index;
    }
    // Units outside 0 to 3 count as months.
    const std::pair<int, const char*> units[] = {{0, "D"}, {1, "W"}, {2, "M"}, {3, "Y"}, {7, "M"}, {-1, "M"}};
    for (const auto& [unit, code] : units)
        EXPECT_EQ(CWebPayPal::GetPeriodUnit(unit), code) << unit;
}

// The period and payment counts are indexes of the sheet's lists: whatever a
// record holds, the page gets a number the list offers, and adding the
// list's first number to the largest int overflows nothing.
TEST(PayPalHtml, CountsStayWithinTheirLists)
{
    // Periods are the index plus 1, payments the index plus 2, both held within their lists. Index
    // 28 gives 29 and 30; index 29 gives 30 and would give 31 payments, which is cut to 30.
    // INT_MAX plus 1 does not fit an int, so the limit has to apply before the addition.
    const struct
    {
        int index;
        const char* periods;    // p1 and p3: 1 to 30
        const char* payments;   // srt: 2 to 30
    } cases[] = {
        {0, "1", "2"},           {6, "7", "8"},           {28, "29", "30"}, {29, "30", "30"},
        {30, "30", "30"},        {INT_MAX, "30", "30"},   {-1, "1", "2"},   {INT_MIN, "1", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        PayPalValues v;
        // Without an amount there would be no trial and p1 would be missing from the form;
        // stopRecurring does the same for srt.
        v.trialAmount = "1";
        v.trialCount = c.index;
        v.billingCount = c.index;
        v.stopRecurring = 1;
        v.recurrenceCount = c.index;
        const CString html = Button(CWebPayPal::Subscription, v)->GetHTML(FALSE, FALSE);
        EXPECT_GE(html.Find(CString("name=\"p1\" value=\"") + c.periods + "\""), 0) << html.str();
        EXPECT_GE(html.Find(CString("name=\"p3\" value=\"") + c.periods + "\""), 0);
        EXPECT_GE(html.Find(CString("name=\"srt\" value=\"") + c.payments + "\""), 0);
    }
}

// The page found by the sanitizers: a trial count of the largest int.
TEST(PayPalHtml, TrialCountOfTheLargestIntFromAPage)
{
    CVeltranoDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(VELTRANO_TEST_DATA "/hostile/subscription-trial-overflow.wzq"))
        << doc.GetLastError().str();
    CWebPayPal* button = nullptr;
    for (const auto& obj : doc.GetObjects())
        if (obj->IsKindOf(RUNTIME_CLASS(CWebPayPal)))
            button = static_cast<CWebPayPal*>(obj.get());
    ASSERT_NE(button, nullptr);
    // Makes sure the page really delivers the largest int. If loading changed the value, the check
    // below would pass without testing the overflow.
    ASSERT_EQ(button->GetValues().trialCount, INT_MAX);
    EXPECT_GE(button->GetHTML(FALSE, FALSE).Find("name=\"p1\" value=\"30\""), 0);
}

TEST(PayPalHtml, TypedTextCannotLeaveItsAttributeAndTheAddressesAreSettings)
{
    PayPalValues v;
    v.itemName = "Big \"deal\" <b>now</b>";
    // The quote and the bracket would close the attribute and its tag if they were written as
    // typed.
    v.account = "x\"><script>alert(1)</script>";
    v.returnUrl = "ok.html?a=1&b=2";
    v.pictureStyle = 8;
    v.customPicture = "C:\\p\\my \"pay\".gif";
    auto button = Button(0, v);
    const CString html = button->GetHTML(FALSE, FALSE);
    EXPECT_GE(html.Find("name=\"item_name\" value=\"Big &quot;deal&quot; &lt;b&gt;now&lt;/b&gt;\">"), 0) << html.str();
    EXPECT_GE(html.Find("name=\"business\" value=\"x&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">"), 0);
    EXPECT_LT(html.Find("<script"), 0);
    // Addresses are treated differently from typed text: the & between two query parameters is not
    // turned into an entity.
    EXPECT_GE(html.Find("value=\"ok.html?a=1&b=2\""), 0) << "an address keeps its query";
    EXPECT_GE(html.Find("src=\"my &quot;pay&quot;.gif\""), 0);

    // Both settings are in place before the HTML is made, and are deleted again before the checks,
    // so that later tests in the same process see the default addresses.
    ProfileStore& profile = AppProfile();
    profile.WriteProfileString(paypal::kSection, "FormAddress", "https://sandbox.example/cgi-bin/webscr");
    profile.WriteProfileString(paypal::kSection, "PictureHost", "pics.example");
    v = PayPalValues();
    const CString changed = Button(2, v)->GetHTML(FALSE, FALSE);
    profile.DeleteValue(paypal::kSection, "FormAddress");
    profile.DeleteValue(paypal::kSection, "PictureHost");
    EXPECT_TRUE(changed.Find("<form action=\"https://sandbox.example/cgi-bin/webscr\" method=\"post\">") == 0)
        << changed.str();
    EXPECT_GE(changed.Find("src=\"http://pics.example/images/view_cart.gif\""), 0);
}

// --- record ---

TEST(PayPalRecord, TheRecordFollowsTheBaseInItsOrder)
{
    // Nearly every field gets a value of its own, so that two fields stored in the wrong order
    // show up in the comparison.
    PayPalValues v;
    v.pictureStyle = 8;
    v.customPicture = "c.gif";
    v.allowNote = 0;
    v.editQuantity = 1;
    v.baseShipping = "bs";
    v.cancelUrl = "cu";
    v.extraShipping = "es";
    v.currency = 5;
    v.handling = "h";
    v.account = "acc";
    v.itemName = "in";
    v.amount = "am";
    v.requireShipping = 0;
    v.returnUrl = "ru";
    v.itemNumber = "nu";
    v.billingCount = 11;
    v.billingUnit = 3;
    v.stopRecurring = 1;
    v.recurrenceCount = 4;
    v.reattempt = 0;
    v.trialAmount = "ta";
    v.trialUnit = 2;
    v.trialCount = 6;
    const CRect rect(5, 6, 125, 32);

    Bytes fields;
    // The type comes first, then the fields in the order of the assignments above: 8 is the style,
    // "c.gif" the custom picture, 0 the note flag, and so on down to the trial count 6.
    fields.u32(3).u32(8).str("c.gif").u32(0).u32(1).str("bs").str("cu").str("es").u32(5).str("h").str("acc");
    fields.str("in").str("am").u32(0).str("ru").str("nu").u32(11).u32(3).u32(1).u32(4).u32(0).str("ta");
    fields.u32(2).u32(6);

    CWebPayPal button(rect);
    button.SetButtonType(3);
    button.SetValues(v);
    button.SetName("PayPal1");
    button.SetId(7);
    Bytes current;
    current.base(910, rect, "PayPal1");
    // The expected record is the base part followed directly by the button's fields, with nothing
    // between them or after them.
    std::vector<uint8_t> expected = current.data();
    expected.insert(expected.end(), fields.data().begin(), fields.data().end());
    EXPECT_EQ(StoreRecord(button), expected);

    // Every version reads the same fields after its own base part: the
    // record itself has no version gate.
    for (int version : {800, 900, 910}) {
        CVeltranoDoc doc;
        // The document's version tells the loader which form of the base part to expect. The bytes
        // behind it stay the same in all three rounds.
        doc.SetFileVersion(version);
        Bytes old;
        old.base(version, rect, "PayPal1");
        std::vector<uint8_t> bytes = old.data();
        bytes.insert(bytes.end(), fields.data().begin(), fields.data().end());
        CWebPayPal back;
        // The number of bytes read must equal the length of the record: fewer would leave a rest
        // for the next object to trip over.
        EXPECT_EQ(LoadRecord(back, bytes, &doc), bytes.size()) << version;
        EXPECT_EQ(back.GetButtonType(), 3) << version;
        EXPECT_EQ(back.GetValues(), v) << version;
        EXPECT_EQ(back.GetRect(), rect);
        // Loading touches no picture file, so a record whose picture is gone can still be read.
        EXPECT_FALSE(back.GetPicture().IsValid()) << "the picture is made on the first drawing";
    }
}

TEST(PayPalRecord, CloneCopiesEveryFieldAndJoinsTheDocument)
{
    PayPalValues v;
    v.account = "a@b.c";
    v.trialAmount = "1";
    v.pictureStyle = 3;
    auto button = Button(4, v);
    button->SetHtmlInside("data-x=\"1\"");
    button->SetName("Gift");
    button->SetHorzAlign(2);
    CVeltranoDoc doc;
    // The document takes the copy into its object list, which owns it, so the test does not delete
    // it.
    CWebBase* copy = button->Clone(&doc);
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CWebPayPal)));
    auto* clone = static_cast<CWebPayPal*>(copy);
    EXPECT_EQ(doc.GetObjectCount(), 1);
    EXPECT_EQ(clone->GetButtonType(), 4);
    EXPECT_EQ(clone->GetValues(), v);
    EXPECT_EQ(clone->GetHtmlInside(), "data-x=\"1\"");
    EXPECT_EQ(clone->GetHorzAlign(), 2);
    EXPECT_EQ(clone->GetRect(), button->GetRect());
    // Equal HTML also covers whatever the form is built from besides the fields compared above.
    EXPECT_EQ(clone->GetHTML(FALSE, FALSE), button->GetHTML(FALSE, FALSE));
}

TEST(PayPalRecord, NewButtonsStartWithTheRememberedAccountAndNoAlignment)
{
    // The account is remembered outside the buttons and read when one is constructed, so it is set
    // before both and cleared right after them. The checks then show that the new button kept its
    // own copy.
    paypal::SetDefaultAccount("seller@example.com");
    CWebPayPal fresh(CRect(0, 0, 10, 10));
    CWebPayPal loaded;
    paypal::SetDefaultAccount("");
    EXPECT_EQ(fresh.GetValues().account, "seller@example.com");
    EXPECT_EQ(fresh.GetHorzAlign(), 0);
    EXPECT_EQ(loaded.GetVertAlign(), 0);
    EXPECT_EQ(fresh.GetTypeName(), "PayPal");
    EXPECT_EQ(fresh.GetTypeCode(), 0);
    EXPECT_TRUE(fresh.IsDivWrapped());
}

// --- published files ---

TEST(PayPalFiles, TheCustomPictureIsCopiedBesideThePage)
{
    // The picture and the published page use different folders; otherwise the file would be found
    // even if nothing had been copied.
    const QString folder = TempFolder();
    const CString picture = WritePicture(folder, "pay.gif", 30, 12);
    const CString out = paths::FromDiskPath(TempFolder());

    PayPalValues v;
    v.pictureStyle = 8;   // the custom picture of a Buy Now button
    v.customPicture = picture;
    EXPECT_TRUE(Button(0, v)->ExportFiles(out));
    EXPECT_TRUE(QFile::exists(paths::ToDiskPath(out + "pay.gif")));

    // A standard picture: the custom path kept from an earlier choice is not
    // the page's, so it is neither copied nor reported when it is gone.
    v.pictureStyle = 0;
    // A fresh folder, so that its being empty proves that nothing was copied.
    const CString standard = paths::FromDiskPath(TempFolder());
    EXPECT_TRUE(Button(0, v)->ExportFiles(standard));
    EXPECT_TRUE(QDir(paths::ToDiskPath(standard)).isEmpty());
    v.customPicture = paths::FromDiskPath(folder) + "gone.gif";
    EXPECT_TRUE(Button(0, v)->ExportFiles(standard));
    EXPECT_TRUE(Button(CWebPayPal::Donation, v)->ExportFiles(standard));

    v.pictureStyle = 8;
    v.customPicture = "http://pics.example.com/pay.gif";
    const CString web = paths::FromDiskPath(TempFolder());
    EXPECT_TRUE(Button(0, v)->ExportFiles(web));
    EXPECT_TRUE(QDir(paths::ToDiskPath(web)).isEmpty()) << "a web address is never copied";

    v.customPicture = paths::FromDiskPath(folder) + "gone.gif";
    EXPECT_FALSE(Button(0, v)->ExportFiles(out)) << "a missing picture is a failed copy";
    // The same index means different things by type: 4 is a standard picture of a Buy Now button
    // and the custom one of a donation.
    v.pictureStyle = 4;   // the custom index of a donation
    EXPECT_FALSE(Button(CWebPayPal::Donation, v)->ExportFiles(out));

    v.customPicture = "";
    EXPECT_TRUE(Button(0, v)->ExportFiles(out)) << "no picture of its own: nothing to copy, nothing failed";
}

// --- pictures ---

// Every shipped picture decoded by PIL in one run: "format width height"
// per file, or nothing when no Python with PIL is installed.
QStringList DecodeWithPil(const QStringList& files)
{
    // Python gets the file names as arguments and prints one line for each, in the order given,
    // which lets the test compare two lists directly.
    const char* script = R"(
import sys
from PIL import Image
for path in sys.argv[1:]:
    im = Image.open(path)
    im.load()
    print(im.format, im.size[0], im.size[1])
)";
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess run;
        run.start(python, QStringList{"-c", script} + files);
        // An interpreter counts only when the whole run succeeded. One that is missing or lacks
        // PIL fails here, and the next is tried.
        if (run.waitForFinished(60000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
            return QString::fromUtf8(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    return {};
}

TEST(PayPalPictures, EveryStandardStyleHasItsBuiltInPicture)
{
    const QString folder = TempFolder();
    // The number of standard pictures for the types 0 to 4, together 30.
    const int counts[] = {8, 5, 5, 8, 4};
    std::vector<int> ids;
    QStringList files, sizes;
    for (int type = 0; type < 5; ++type) {
        EXPECT_EQ(paypal::StandardStyleCount(type), counts[type]);
        for (int style = 0; style < counts[type]; ++style) {
            CImageHolder holder;
            ASSERT_TRUE(LoadPayPalButtonImage(holder, type, style, "ignored.gif")) << type << "/" << style;
            const int id = paypal::ButtonBitmapId(type, style);
            ids.push_back(id);
            // Files are named by bitmap number, so a picture shared by two styles is copied and
            // listed once. QFile::copy refuses to overwrite, so a second copy would fail the test.
            const QString file = folder + QString("/%1.png").arg(id);
            if (!QFile::exists(file)) {
                // The pictures are Qt resources, which Python cannot open; it needs them as files
                // on disk.
                ASSERT_TRUE(QFile::copy(paypal::ButtonBitmapResource(id), file)) << id;
                files << file;
                // The size as the button's own loader sees it, in the same form as the line the
                // Python script prints.
                const CSize size = holder.GetSize();
                sizes << QString("PNG %1 %2").arg(size.cx).arg(size.cy);
            }
        }
    }
    // The bitmap numbers of the five lists, in order, with no gap or overlap.
    EXPECT_EQ(ids[0], 31312);
    // With 8, 5, 5, 8 and 4 styles the types begin at the positions 0, 8, 13, 18 and 26 of the
    // list.
    EXPECT_EQ(ids[8], 31320);
    EXPECT_EQ(ids[13], 31325);
    EXPECT_EQ(ids[18], 31312) << "the first subscription picture is the first Buy Now picture";
    EXPECT_EQ(ids[19], 31330);
    EXPECT_EQ(ids[26], 31337);
    EXPECT_EQ(ids.back(), 31340);
    // 30 styles share 29 numbers, and 31312 to 31340 is exactly 29 numbers, so none is left out.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 29u);

    // The shipped files, decoded by PIL, have the sizes the canvas uses.
    const QStringList decoded = DecodeWithPil(files);
    // The checks above have run by now; only the comparison with the second decoder needs Python.
    if (decoded.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "no python3 with PIL";
        GTEST_SKIP() << "no python3 with PIL";
    }
    EXPECT_EQ(decoded, sizes);
}

TEST(PayPalPictures, OtherStylesLoadTheCustomPictureOrNothing)
{
    const CString picture = WritePicture(TempFolder(), "own.bmp", 33, 17);
    CImageHolder holder;
    // Fills the holder first, so that the later checks can tell a replaced or emptied picture from
    // one that was never loaded.
    ASSERT_TRUE(LoadPayPalButtonImage(holder, 0, 0, ""));
    EXPECT_TRUE(LoadPayPalButtonImage(holder, 0, 8, picture));
    EXPECT_EQ(holder.GetSize(), CSize(33, 17));
    EXPECT_TRUE(LoadPayPalButtonImage(holder, 7, 0, picture)) << "an unknown type";
    // Style 4 of a donation is its custom picture, and an empty path names none. The picture from
    // the previous load must not remain, or the canvas would show the wrong one.
    EXPECT_FALSE(LoadPayPalButtonImage(holder, 4, 4, ""));
    EXPECT_FALSE(holder.IsValid()) << "emptied first";
    EXPECT_FALSE(LoadPayPalButtonImage(holder, 1, 5, picture + ".missing"));
    EXPECT_FALSE(holder.IsValid());
}

// --- canvas ---

TEST(PayPalCanvas, DrawsThePictureAtItsSizeOrAGreyFrame)
{
    // The rectangle of 200 by 100 is larger than the picture, which is what makes stretching
    // visible.
    CWebPayPal button(CRect(4, 4, 204, 104));
    button.SetButtonType(1);
    QImage canvas(220, 120, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The painter has to be finished before the image is read, hence the block of its own.
        QPainter painter(&canvas);
        button.Draw(&painter);
    }
    // Style 0 of type 1 is bitmap 31320. Both images need the same pixel format to be compared.
    const QImage expected = QImage(paypal::ButtonBitmapResource(31320)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(CSize(button.GetPictureWidth(), button.GetPictureHeight()), CSize(expected.width(), expected.height()));
    EXPECT_EQ(canvas.copy(4, 4, expected.width(), expected.height()), expected) << "natural size at the top-left";
    // Two pixels beyond the picture's bottom-right corner, yet inside the button: still the white
    // background.
    EXPECT_EQ(canvas.pixel(4 + expected.width() + 2, 4 + expected.height() + 2), qRgb(255, 255, 255)) << "not stretched";

    // A custom picture that is not there: the grey frame along the rectangle,
    // and the last picture size stays the minimum size.
    PayPalValues v;
    v.pictureStyle = 5;
    v.customPicture = "/nowhere/own.gif";
    button.SetValues(v);
    // The standard picture was loaded by the first drawing; the new path is looked up from here
    // on.
    button.ReloadPicture();
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        button.Draw(&painter);
    }
    EXPECT_EQ(canvas.pixel(4, 50), qRgb(192, 192, 192));
    // The right and bottom edges of a rectangle lie outside it, so with 204 and 104 the last pixel
    // of the frame is 203, 103.
    EXPECT_EQ(canvas.pixel(203, 103), qRgb(192, 192, 192));
    EXPECT_EQ(canvas.pixel(100, 50), qRgb(255, 255, 255));
    EXPECT_EQ(button.GetPictureWidth(), expected.width());
}

TEST(PayPalCanvas, TheRectangleNeverGetsSmallerThanThePicture)
{
    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);
    const CString picture = WritePicture(TempFolder(), "wide.bmp", 120, 26);
    auto* button = new CWebPayPal(CRect(10, 10, 200, 100));
    button->SetButtonType(0);
    PayPalValues v;
    v.pictureStyle = 8;
    v.customPicture = picture;
    button->SetValues(v);
    // The document takes over the button and deletes it, so the test keeps only a plain pointer.
    doc.AddObject(button);

    button->SetRect(CRect(10, 10, 60, 20), &view);
    EXPECT_EQ(button->GetRect(), CRect(10, 10, 60, 20)) << "no picture loaded yet: nothing is kept";
    // The minimum comes from the loaded picture, so the same call gives a different result after
    // this line.
    button->ReloadPicture();
    button->SetRect(CRect(10, 10, 60, 20), &view);
    // 50 by 10 was asked for. The top-left corner stays, and the picture of 120 by 26 moves the
    // others to 10 + 120 = 130 and 10 + 26 = 36.
    EXPECT_EQ(button->GetRect(), CRect(10, 10, 130, 36));
    button->SetRect(CRect(30, 40, 300, 90), &view);
    EXPECT_EQ(button->GetRect(), CRect(30, 40, 300, 90)) << "larger is fine";
    // Dragging the bottom-right handle inwards stops at the picture's size.
    button->MoveHandleTo(5, CPoint(40, 45), &view);
    // The pointer at 40, 45 would leave 10 by 5. The corner stops at 30 + 120 = 150 and 40 + 26 =
    // 66 instead.
    EXPECT_EQ(button->GetRect(), CRect(30, 40, 150, 66));
    // The view is declared after the document and so destroyed before it; the document must not
    // keep a pointer to it.
    doc.RemoveView(&view);
}

} // namespace
