// Samples of the service kinds: a subscription payment button with a trial
// period, a stop after a number of payments and its own button picture; a
// guestbook with its own texts, colours and file names.
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/services/webguestbook.h"
#include "objects/services/webpaypal.h"

// The third and fourth arguments work on the finished object: one may supply layout notes, the
// other returns markup for the sample. A null third argument gives no notes.
REGISTER_KIND_SAMPLE(
    CWebPayPal, 120, 40,
    [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
        auto* button = new CWebPayPal(r);
        button->SetButtonType(CWebPayPal::Subscription);
        PayPalValues v;
        v.pictureStyle = 8;   // the subscription's custom picture
        // The picture and style 8 belong together: the style picks the custom picture, and this
        // call supplies the file behind it.
        v.customPicture = ctx.MakePicture("subscribe.png", 90, 30);
        v.account = "club@example.com";
        v.itemName = "Club plan";
        v.itemNumber = "C-7";
        v.amount = "4.50";
        v.currency = 3;
        v.billingCount = 0;
        v.billingUnit = 2;
        v.stopRecurring = 1;
        // The count goes with stopRecurring being 1: the plan ends after 10 payments.
        v.recurrenceCount = 10;
        v.reattempt = 0;
        // An amount of "0" makes the trial period free, while the regular amount stays 4.50.
        v.trialAmount = "0";
        v.trialCount = 1;
        v.trialUnit = 1;
        v.requireShipping = 0;
        v.returnUrl = "thanks.html";
        v.cancelUrl = "sorry.html";
        button->SetValues(v);
        // The button joins the context only after its values are complete. The guestbook below is
        // added first and filled in afterwards.
        return ctx.Add(button);
    },
    nullptr, [](const CWebBase*) { return CString("<input type=\"hidden\" name=\"item_name\" value=\"Club plan\">"); });

REGISTER_KIND_SAMPLE(
    CWebGuestbook, 320, 420,
    [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
        auto* gb = ctx.Add(new CWebGuestbook(r));
        // Starting from the object's current values keeps the defaults of each field that is not
        // set below.
        GuestbookValues v = gb->GetValues();
        // Raw double quotes would end a double-quoted HTML attribute, so this title needs escaping
        // wherever it lands in one.
        v.title = "Sign \"our\" book";
        v.subjectLabel = "";
        v.resetText = "Clear";
        v.pageBackColor = RGB(0xF0, 0xF0, 0xE0);
        v.titleStyle.m_nSize = 16;
        v.formBackColor = RGB(0xDD, 0xEE, 0xFF);
        v.frameBorder = 0;
        // The markup string at the end of this sample repeats this name as "./visitors.php";
        // change both together.
        v.scriptName = "visitors.php";
        v.dataFile = "./visitorsdb.php";
        v.allowBbcode = 0;
        v.showAdminLink = 1;
        gb->SetValues(v);
        return gb;
    },
    [](const CWebBase*) {
        kindsamples::Layout layout;
        layout.noBox = "the guestbook's iframe carries a name but no id; test_objects_guestbook_browser places it";
        return layout;
    },
    [](const CWebBase*) { return CString("src=\"./visitors.php\""); });
