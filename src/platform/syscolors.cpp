/*
 * Answers colour and size queries from constants, without asking the desktop. Both functions are
 * plain lookups on the indexes declared in the header and keep no state. An index without a case
 * gives 0 from either one.
 */
#include "platform/syscolors.h"

// RGB takes red, green, blue: COLOR_INFOBK has full red and green and slightly less blue, a pale
// yellow. The 0 for an unknown index is also black, so a caller cannot tell it from
// COLOR_WINDOWTEXT.
COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_SCROLLBAR: return RGB(0xC0, 0xC0, 0xC0);
    case COLOR_BACKGROUND: return RGB(0x00, 0x80, 0x80);
    case COLOR_ACTIVECAPTION: return RGB(0x00, 0x00, 0x80);
    case COLOR_INACTIVECAPTION: return RGB(0x80, 0x80, 0x80);
    case COLOR_MENU: return RGB(0xC0, 0xC0, 0xC0);
    case COLOR_WINDOW: return RGB(0xFF, 0xFF, 0xFF);
    case COLOR_WINDOWFRAME: return RGB(0x00, 0x00, 0x00);
    case COLOR_MENUTEXT: return RGB(0x00, 0x00, 0x00);
    case COLOR_WINDOWTEXT: return RGB(0x00, 0x00, 0x00);
    case COLOR_CAPTIONTEXT: return RGB(0xFF, 0xFF, 0xFF);
    case COLOR_ACTIVEBORDER: return RGB(0xC0, 0xC0, 0xC0);
    case COLOR_INACTIVEBORDER: return RGB(0xC0, 0xC0, 0xC0);
    case COLOR_APPWORKSPACE: return RGB(0x80, 0x80, 0x80);
    case COLOR_HIGHLIGHT: return RGB(0x00, 0x00, 0x80);
    case COLOR_HIGHLIGHTTEXT: return RGB(0xFF, 0xFF, 0xFF);
    case COLOR_BTNFACE: return RGB(0xC0, 0xC0, 0xC0);
    case COLOR_BTNSHADOW: return RGB(0x80, 0x80, 0x80);
    case COLOR_GRAYTEXT: return RGB(0x80, 0x80, 0x80);
    case COLOR_BTNTEXT: return RGB(0x00, 0x00, 0x00);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(0xC0, 0xC0, 0xC0);
    case COLOR_BTNHIGHLIGHT: return RGB(0xFF, 0xFF, 0xFF);
    case COLOR_3DDKSHADOW: return RGB(0x00, 0x00, 0x00);
    case COLOR_3DLIGHT: return RGB(0xDF, 0xDF, 0xDF);
    case COLOR_INFOTEXT: return RGB(0x00, 0x00, 0x00);
    case COLOR_INFOBK: return RGB(0xFF, 0xFF, 0xE1);
    default: return 0;
    }
}

// Sizes are in pixels. Metrics that share a return change together: the first group gives scroll
// bars, their arrows and their thumbs 16 in both directions.
int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return 1024;
    case SM_CYSCREEN: return 768;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 18;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
    }
}
