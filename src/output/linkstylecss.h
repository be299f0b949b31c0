#pragma once
// The CSS a generated page carries for its hyperlink styles: one class per
// style, one rule per link state.
#include "model/hyperlinkstyle.h"
#include "platform/cstring.h"

// Empty when there are no styles.
CString GetLinkStylesCSS(const CHyperLinkStyleArray& styles);
