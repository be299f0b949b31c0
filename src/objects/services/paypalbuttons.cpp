/*
 * Maps a button's type and style to two parallel pictures, the numbered canvas bitmap built into
 * the program and the service's own file name, and reads the service's addresses from the
 * settings. Both lookups go through one range check against the style counts, so they agree on
 * which pairs exist. A pair outside that range yields 0 or null, and the 0 is what sends the image
 * loader on to the custom picture.
 */
#include "objects/services/paypalbuttons.h"

#include <QImage>

#include "platform/profile.h"
#include "render/imageholder.h"

// At file scope: the resource initialiser must not be declared in a namespace.
static void InitPayPalResources()
{
    // The initialiser of a static runs on the first call only, so the resource is registered once
    // however many buttons load.
    static const bool done = [] {
        Q_INIT_RESOURCE(paypalbuttons);
        return true;
    }();
    (void)done;
}

namespace paypal {

namespace {

// Must match the filled part of the picture rows below: a shorter row is padded with null
// pointers, which these counts keep out of reach.
constexpr int kStyleCounts[kTypeCount] = {8, 5, 5, 8, 4};

// The service's picture files, by type and style.
const char* const kPictureFiles[kTypeCount][8] = {
    {"x-click-butcc.gif", "x-click-but9.gif", "x-click-but23.gif", "x-click-but01.gif", "x-click-but02.gif",
     "x-click-but03.gif", "x-click-but5.gif", "x-click-but6.gif"},
    {"sc-but-01.gif", "x-click-but10.gif", "sc-but-03.gif", "sc-but-02.gif", "x-click-but22.gif"},
    {"view_cart.gif", "view_cart_02.gif", "view_cart_03.gif", "x-click-but26.gif", "x-click-but27.gif"},
    {"x-click-butcc.gif", "x-click-butcc-subscribe.gif", "x-click-but06.gif", "x-click-but20.gif",
     "x-click-but28.gif", "x-click-but29.gif", "x-click-but30.gif", "x-click-but31.gif"},
    {"x-click-butcc-donate.gif", "x-click-but11.gif", "x-click-but04.gif", "x-click-but21.gif"},
};

// The first bitmap number of each type; the subscription's first style
// shares the Buy Now picture, and its others follow from 31330.
constexpr int kFirstBitmap[kTypeCount] = {31312, 31320, 31325, 31329, 31337};

constexpr const char* kDefaultFormAddress = "https://www.paypal.com/cgi-bin/webscr";
constexpr const char* kDefaultPictureHost = "images.paypal.com";
constexpr const char* kDefaultSignUpAddress = "https://www.paypal.com/cgi-bin/webscr?cmd=_registration-run";

bool IsStandard(int type, int style)
{
    return type >= 0 && type < kTypeCount && style >= 0 && style < kStyleCounts[type];
}

} // namespace

int StandardStyleCount(int type) { return type >= 0 && type < kTypeCount ? kStyleCounts[type] : 0; }

int ButtonBitmapId(int type, int style)
{
    if (!IsStandard(type, style))
        return 0;
    // Type 1, style 2 gives 31320 + 2 = 31322 and type 3, style 1 gives 31329 + 1 = 31330, while
    // type 3, style 0 is sent back to 31312.
    if (type == 3 && style == 0)
        return kFirstBitmap[0];
    return kFirstBitmap[type] + style;
}

QString ButtonBitmapResource(int bitmapId) { return QStringLiteral(":/paypal/%1.png").arg(bitmapId); }

const char* StandardPictureFile(int type, int style)
{
    return IsStandard(type, style) ? kPictureFiles[type][style] : nullptr;
}

CString FormAddress() { return AppProfile().GetProfileString(kSection, "FormAddress", kDefaultFormAddress); }

CString PictureHost() { return AppProfile().GetProfileString(kSection, "PictureHost", kDefaultPictureHost); }

CString SignUpAddress() { return AppProfile().GetProfileString(kSection, "SignUpAddress", kDefaultSignUpAddress); }

CString DefaultAccount() { return AppProfile().GetProfileString(kSection, "Account", ""); }

void SetDefaultAccount(const CString& account) { AppProfile().WriteProfileString(kSection, "Account", account); }

} // namespace paypal

BOOL LoadPayPalButtonImage(CImageHolder& holder, int type, int style, const CString& customPath)
{
    holder.Clear();
    // A built-in pair returns from here even when a custom path is given; the path counts only
    // when the id is 0.
    if (const int id = paypal::ButtonBitmapId(type, style)) {
        InitPayPalResources();
        return holder.CreateFromBitmap(QImage(paypal::ButtonBitmapResource(id)));
    }
    if (customPath.IsEmpty())
        return FALSE;
    return holder.Load(customPath);
}
