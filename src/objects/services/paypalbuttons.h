#pragma once
// What the payment buttons share with their sheet: the payment service's
// addresses (settings, with the service's own addresses as defaults), the
// lists of standard button pictures per button type, and the canvas
// pictures drawn for them, which ship with the program.
#include <QString>

#include "platform/cstring.h"
#include "platform/wintypes.h"

class CImageHolder;

namespace paypal {

// The settings section of the payment buttons (also holds "Account").
inline constexpr const char* kSection = "PayPal";
inline constexpr int kTypeCount = 5;

// The number of standard pictures of the type (8, 5, 5, 8, 4), which is
// also the style index of the custom picture; 0 for an unknown type.
int StandardStyleCount(int type);
// The bitmap number of the built-in canvas picture of the type and style,
// 0 when the pair has none (the custom picture or an unknown pair).
int ButtonBitmapId(int type, int style);
// The resource that holds a bitmap number's picture.
QString ButtonBitmapResource(int bitmapId);
// The file name of the service's own picture for the type and style, null
// when the pair names none.
const char* StandardPictureFile(int type, int style);

// The form endpoint the buttons post to.
CString FormAddress();
// The host of the service's button pictures (plain HTTP).
CString PictureHost();
// The service's account sign-up page.
CString SignUpAddress();
// The account a new button starts with, and where the last edited one goes.
CString DefaultAccount();
void SetDefaultAccount(const CString& account);

} // namespace paypal

// Empties the holder, then loads the built-in picture of the type and style,
// or for any other pair the custom picture when a path is given. TRUE when
// the holder then holds a picture.
BOOL LoadPayPalButtonImage(CImageHolder& holder, int type, int style, const CString& customPath);
