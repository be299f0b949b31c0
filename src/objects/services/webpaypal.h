#pragma once
// CWebPayPal: a payment button. In the page it is a form that posts to the
// payment service, with the hidden inputs of its button type and a picture
// input showing either one of the service's standard pictures or the user's
// own; on the canvas it shows the matching picture at its natural size.
#include "model/webbase.h"
#include "render/imageholder.h"

// What the payment sheet edits; everything the object stores besides its
// button type.
struct PayPalValues
{
    int pictureStyle = 0;      // index into the type's standard pictures; the count means custom
    CString customPicture;     // local path or web address
    int allowNote = 1;
    int editQuantity = 0;
    CString baseShipping;
    CString cancelUrl;
    CString extraShipping;
    int currency = 0;          // 0 USD, 1 CAD, 2 AUD, 3 EUR, 4 GBP, 5 JPY
    CString handling;
    CString account;
    CString itemName;
    CString amount;
    int requireShipping = 1;
    CString returnUrl;
    CString itemNumber;
    int billingCount = 0;      // list index: the period is index + 1
    int billingUnit = 0;       // 0 days, 1 weeks, 2 months, 3 years
    int stopRecurring = 0;
    int recurrenceCount = 0;   // list index: the number of payments is index + 2
    int reattempt = 1;
    CString trialAmount;       // empty: no trial period
    int trialUnit = 0;
    int trialCount = 0;        // list index: the trial is index + 1
    bool operator==(const PayPalValues&) const = default;
};

class CWebPayPal : public CWebBase
{
    DECLARE_SERIAL(CWebPayPal)
public:
    enum ButtonType { BuyNow = 0, AddToCart = 1, ViewCart = 2, Subscription = 3, Donation = 4 };

    CWebPayPal();
    explicit CWebPayPal(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override { return "PayPal"; }
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;

    int GetButtonType() const { return m_nButtonType; }
    // Set once, by the insert command, right after construction.
    void SetButtonType(int type) { m_nButtonType = type; }
    const PayPalValues& GetValues() const { return m_values; }
    void SetValues(const PayPalValues& values) { m_values = values; }

    CString GetCurrencyCode() const;
    static CString GetPeriodUnit(int unit);
    // The address the form's picture input shows.
    CString GetButtonImageUrl() const;

    // Loads the canvas picture again from the type, style and custom
    // picture; its size becomes the minimum size when it loaded.
    void ReloadPicture();
    const CImageHolder& GetPicture() const { return m_picture; }
    int GetPictureWidth() const { return m_nPictureWidth; }
    int GetPictureHeight() const { return m_nPictureHeight; }

    // What follows the sheet, closed with OK or not: the picture reloaded,
    // the account kept for the next new button, the views redrawn, the page
    // marked modified and one undo step.
    void RefreshAfterSheet();

private:
    int m_nButtonType = -1;
    PayPalValues m_values;
    CImageHolder m_picture;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    // The canvas loads the picture once on its first drawing, not at every
    // repaint while a named picture stays missing or unreachable.
    bool m_bPictureTried = false;
};
