#include "objects/services/webpaypal.h"

#include <QPainter>
#include <algorithm>

#include "canvas/objectfactory.h"
#include "model/richhtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "objects/services/paypalbuttons.h"
#include "output/outputfiles.h"
#include "platform/archive.h"
#include "platform/paths.h"
#include "platform/outputnames.h"

IMPLEMENT_SERIAL(CWebPayPal, CWebBase, 0)

namespace {

template <int Type>
CWebBase* MakeButton(const CRect& rect, CVeltranoDoc*)
{
    auto* button = new CWebPayPal(rect);
    button->SetButtonType(Type);
    return button;
}

constexpr const char* kAlt = "Make payments with PayPal, it's fast, free, and secure!";

} // namespace

REGISTER_OBJECT_KIND(5048, CWebPayPal, &MakeButton<CWebPayPal::BuyNow>, nullptr);
REGISTER_OBJECT_KIND(5049, CWebPayPal, &MakeButton<CWebPayPal::AddToCart>, nullptr);
REGISTER_OBJECT_KIND(5050, CWebPayPal, &MakeButton<CWebPayPal::ViewCart>, nullptr);
REGISTER_OBJECT_KIND(5051, CWebPayPal, &MakeButton<CWebPayPal::Subscription>, nullptr);
REGISTER_OBJECT_KIND(5052, CWebPayPal, &MakeButton<CWebPayPal::Donation>, nullptr);

CWebPayPal::CWebPayPal() : CWebPayPal(CRect()) {}

CWebPayPal::CWebPayPal(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
    m_values.account = paypal::DefaultAccount();
}

void CWebPayPal::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    PayPalValues& v = m_values;
    if (ar.IsStoring()) {
        ar << m_nButtonType << v.pictureStyle << v.customPicture << v.allowNote << v.editQuantity << v.baseShipping
           << v.cancelUrl << v.extraShipping << v.currency << v.handling << v.account << v.itemName << v.amount
           << v.requireShipping << v.returnUrl << v.itemNumber << v.billingCount << v.billingUnit
           << v.stopRecurring << v.recurrenceCount << v.reattempt << v.trialAmount << v.trialUnit
           << v.trialCount;
        return;
    }
    ar >> m_nButtonType >> v.pictureStyle >> v.customPicture >> v.allowNote >> v.editQuantity >> v.baseShipping >>
        v.cancelUrl >> v.extraShipping >> v.currency >> v.handling >> v.account >> v.itemName >> v.amount >>
        v.requireShipping >> v.returnUrl >> v.itemNumber >> v.billingCount >> v.billingUnit >> v.stopRecurring >>
        v.recurrenceCount >> v.reattempt >> v.trialAmount >> v.trialUnit >> v.trialCount;
}

void CWebPayPal::ReloadPicture()
{
    m_bPictureTried = true;
    if (LoadPayPalButtonImage(m_picture, m_nButtonType, m_values.pictureStyle, m_values.customPicture)) {
        const CSize size = m_picture.GetSize();
        m_nPictureWidth = size.cx;
        m_nPictureHeight = size.cy;
    }
}

void CWebPayPal::Draw(QPainter* painter)
{
    const CRect r = GetNormalizedRect();
    if (!m_picture.IsValid() && !m_bPictureTried)
        ReloadPicture();
    if (m_picture.IsValid()) {
        const CSize size = m_picture.GetSize();
        m_nPictureWidth = size.cx;
        m_nPictureHeight = size.cy;
        m_picture.Draw(*painter, CRect(r.left, r.top, r.left + size.cx, r.top + size.cy));
        return;
    }
    painter->save();
    painter->setPen(QColor(192, 192, 192));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
    painter->restore();
}

void CWebPayPal::SetRect(const CRect& rect, CPageViewInterface* view)
{
    CRect r = rect;
    // The edge further right (or down) moves so the picture always fits.
    if (std::abs(r.right - r.left) < m_nPictureWidth) {
        if (r.right >= r.left)
            r.right = r.left + m_nPictureWidth;
        else
            r.left = r.right + m_nPictureWidth;
    }
    if (std::abs(r.bottom - r.top) < m_nPictureHeight) {
        if (r.bottom >= r.top)
            r.bottom = r.top + m_nPictureHeight;
        else
            r.top = r.bottom + m_nPictureHeight;
    }
    CWebBase::SetRect(r, view);
}

void CWebPayPal::RefreshAfterSheet()
{
    ReloadPicture();
    paypal::SetDefaultAccount(m_values.account);
    RedrawAndRecordStep();
}

CWebBase* CWebPayPal::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebPayPal(m_rcPosition);
    CopyHtmlAndNameTo(*copy);
    copy->m_nButtonType = m_nButtonType;
    copy->m_values = m_values;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

BOOL CWebPayPal::ExportFiles(const CString& folder)
{
    const CString& custom = m_values.customPicture;
    // Nothing to copy: a web address stays where it is, and a button without
    // a picture of its own has no file (counting that as a failure would
    // report an error for every standard button). A standard picture style
    // leaves a custom path kept from an earlier choice unused.
    if (custom.IsEmpty() || paths::IsWebAddress(custom) ||
        paypal::StandardPictureFile(m_nButtonType, m_values.pictureStyle))
        return TRUE;
    // The path comes from the project file: only a bare name reaches the disk.
    return CopyIntoOutputFolder(custom, folder) ? TRUE : FALSE;
}

namespace {

// A count the sheet picks from a list by index (first to last): written as
// the list's number, the index kept within the list, whatever a record
// holds, so the number is one the list offers and adding to it never overflows.
CString ListedCount(int index, int first, int last) { return IntToString(first + std::clamp(index, 0, last - first)); }

} // namespace

CString CWebPayPal::GetCurrencyCode() const
{
    static const char* const kCodes[] = {"USD", "CAD", "AUD", "EUR", "GBP", "JPY"};
    const int c = m_values.currency;
    return c >= 0 && c < 6 ? kCodes[c] : "USD";
}

CString CWebPayPal::GetPeriodUnit(int unit)
{
    static const char* const kUnits[] = {"D", "W", "M", "Y"};
    return unit >= 0 && unit < 4 ? kUnits[unit] : "M";
}

CString CWebPayPal::GetButtonImageUrl() const
{
    if (const char* file = paypal::StandardPictureFile(m_nButtonType, m_values.pictureStyle))
        return "http://" + paypal::PictureHost() + "/images/" + file;
    // A web address whole, a local picture by its file name (it is copied
    // beside the page).
    return paths::PageReference(m_values.customPicture);
}

CString CWebPayPal::GetHTML(BOOL, BOOL)
{
    if (m_nButtonType < BuyNow || m_nButtonType > Donation)
        return CString();
    const PayPalValues& v = m_values;
    CString html = "<form action=\"" + RichHtml::EscapeAttribute(paypal::FormAddress()) + "\" method=\"post\">\r\n";
    // Every value is the user's text: escaped so it cannot end its attribute.
    auto input = [&html](const char* name, const CString& value) {
        html += CString("   <input type=\"hidden\" name=\"") + name + "\" value=\"" + RichHtml::EscapeAttribute(value) +
                "\">\r\n";
    };
    auto flag = [](bool set) { return CString(set ? "1" : "0"); };
    const CString currency = GetCurrencyCode();
    const CString noShipping = flag(!v.requireShipping);
    const CString noNote = flag(!v.allowNote);
    // The account and the item, which every type but the cart view opens with.
    auto item = [&] {
        input("business", v.account);
        input("item_name", v.itemName);
        input("item_number", v.itemNumber);
    };
    // The addresses and flags every type but the cart view closes with; only
    // the buy-now button lets the quantity be edited.
    auto closing = [&](const CString& note, bool quantity) {
        input("image_url", "");
        input("return", v.returnUrl);
        input("cancel_return", v.cancelUrl);
        if (quantity)
            input("undefined_quantity", flag(v.editQuantity));
        input("receiver_email", v.account);
        input("no_shipping", noShipping);
        input("no_note", note);
    };

    switch (m_nButtonType) {
    case BuyNow:
        input("cmd", "_xclick");
        item();
        input("amount", v.amount);
        input("currency_code", currency);
        input("shipping", v.baseShipping);
        input("shipping2", v.extraShipping);
        input("handling", v.handling);
        closing(noNote, true);
        break;
    case AddToCart:
        input("cmd", "_cart");
        input("add", "1");
        item();
        input("amount", v.amount);
        input("currency_code", currency);
        closing(noNote, false);
        break;
    case ViewCart:
        input("cmd", "_cart");
        input("display", "1");
        input("business", v.account);
        break;
    case Subscription:
        input("cmd", "_xclick-subscriptions");
        item();
        if (!v.trialAmount.IsEmpty()) {
            input("a1", v.trialAmount);
            input("p1", ListedCount(v.trialCount, 1, 30));
            input("t1", GetPeriodUnit(v.trialUnit));
        }
        input("a3", v.amount);
        input("p3", ListedCount(v.billingCount, 1, 30));
        input("t3", GetPeriodUnit(v.billingUnit));
        input("src", "1");
        if (v.stopRecurring)
            input("srt", ListedCount(v.recurrenceCount, 2, 30));
        input("sra", flag(v.reattempt));
        input("amount", v.amount);
        input("currency_code", currency);
        closing("1", false);
        break;
    case Donation:
        input("cmd", "_xclick");
        item();
        input("currency_code", currency);
        closing(noNote, false);
        break;
    }
    html += "   <input type=\"image\" name=\"submit\" src=\"" + RichHtml::EscapeAddress(GetButtonImageUrl()) +
            "\" alt=\"" + kAlt + "\">\r\n";
    html += "</form>\r\n";
    return html;
}
