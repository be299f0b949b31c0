#pragma once
// The payment button's sheet: its pages depend on the button type, all work
// on the sheet's copy of the button's values, and a "Sign Up" link to the
// payment service sits at the sheet's bottom-left corner.
#include "modeldlg/propertysheet.h"
#include "objects/services/webpaypal.h"
#include "render/imageholder.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CHistoryComboBox;
class CLinkLabel;

// The pages below edit the values the sheet holds; each reads only its own
// fields back, so a type's sheet writes back exactly what its pages show.
class CPayPalPage : public CPropertyPage
{
    Q_OBJECT
public:
    CPayPalPage(const QString& title, PayPalValues& values, QWidget* parent = nullptr);
    // Shows, or reads back, every field made by the Bound... calls.
    void OnInitPage() override;
    void OnApply() override;

protected:
    // A field tied to one of the values: an edit to a text, a list's
    // selection (-1 for none) or a check box to a number.
    QLineEdit* BoundEdit(const char* id, CString PayPalValues::*value);
    QComboBox* BoundList(const char* id, const QStringList& items, int PayPalValues::*value);
    QCheckBox* BoundCheck(const char* id, const QString& text, int PayPalValues::*value);

    PayPalValues& m_values;

private:
    std::vector<std::function<void()>> m_show;
    std::vector<std::function<void()>> m_read;
};

// The picture area of the General page: the preview at its natural size.
class CPayPalPreview : public QWidget
{
    Q_OBJECT
public:
    explicit CPayPalPreview(const CImageHolder& picture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CImageHolder& m_picture;
};

class CPropertiesGeneralDlg : public CPayPalPage
{
    Q_OBJECT
public:
    CPropertiesGeneralDlg(int buttonType, PayPalValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;

    // The style list's selection changed: the preview follows it, and the
    // custom picture's field is open only while "Custom Image" is chosen.
    void OnStyleChanged();
    void OnBrowse();
    const CImageHolder& Preview() const { return m_preview; }

private:
    void ReadControls();
    void ShowValues();

    int m_nButtonType;
    CImageHolder m_preview;
    QComboBox* m_style;
    QLineEdit* m_account;
    QLineEdit* m_custom;
    QPushButton* m_browse;
    CPayPalPreview* m_previewArea;
};

class CPropertiesDetailsDlg : public CPayPalPage
{
    Q_OBJECT
public:
    explicit CPropertiesDetailsDlg(PayPalValues& values, QWidget* parent = nullptr);

private:
    QCheckBox* m_editQuantity;
    QComboBox* m_currency;
    QLineEdit* m_itemName;
    QLineEdit* m_amount;
    QLineEdit* m_itemNumber;
};

class CPropertiesShippingDlg : public CPayPalPage
{
    Q_OBJECT
public:
    explicit CPropertiesShippingDlg(PayPalValues& values, QWidget* parent = nullptr);

private:
    QCheckBox* m_allowNote;
    QLineEdit* m_baseShipping;
    QLineEdit* m_extraShipping;
    QLineEdit* m_handling;
    QCheckBox* m_requireShipping;
};

class CPropertiesURLsDlg : public CPayPalPage
{
    Q_OBJECT
public:
    explicit CPropertiesURLsDlg(PayPalValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    // Also adds both addresses to the shared history, once the page has
    // been shown.
    void OnApply() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CHistoryComboBox* m_return;
    CHistoryComboBox* m_cancel;
    bool m_shown = false;
};

class CPropertiesSubscriptionDlg : public CPayPalPage
{
    Q_OBJECT
public:
    explicit CPropertiesSubscriptionDlg(PayPalValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;

private:
    // The count of payments is open only while the stop box is checked.
    void EnableRecurrence();

    QLineEdit* m_itemName;
    QLineEdit* m_itemNumber;
    QComboBox* m_currency;
    QLineEdit* m_amount;
    QComboBox* m_billingCount;
    QComboBox* m_billingUnit;
    QCheckBox* m_stop;
    QLabel* m_recurrenceLabel;
    QComboBox* m_recurrence;
    QLineEdit* m_trialAmount;
    QComboBox* m_trialCount;
    QComboBox* m_trialUnit;
    QCheckBox* m_reattempt;
    QCheckBox* m_requireShipping;
};

class CPropertiesDonationDlg : public CPayPalPage
{
    Q_OBJECT
public:
    explicit CPropertiesDonationDlg(PayPalValues& values, QWidget* parent = nullptr);

private:
    QComboBox* m_currency;
    QLineEdit* m_itemName;
    QLineEdit* m_itemNumber;
    QCheckBox* m_allowNote;
    QCheckBox* m_requireShipping;
};

class CPayPalPropertySheet : public CPropertySheet
{
    Q_OBJECT
public:
    CPayPalPropertySheet(int buttonType, const PayPalValues& values, QWidget* parent = nullptr);

    // The values as the pages left them (after OK, what they hold).
    const PayPalValues& Values() const { return m_values; }
    CLinkLabel* SignUpLink() const { return m_signUp; }
    static QString TitleFor(int buttonType);

private:
    PayPalValues m_values;
    CLinkLabel* m_signUp;
};
