#pragma once
// The CSS a generated page carries for its hyperlink styles: one class per
// style, one rule per link state.
#include "model/hyperlinkstyle.h"
#include "platform/cstring.h"

// Empty when there are no styles. The Append form writes the CSS at the end
// of out, so a page of many styles does not hold it twice.
CString GetLinkStylesCSS(const CHyperLinkStyleArray& styles);
void AppendLinkStylesCSS(CString& out, const CHyperLinkStyleArray& styles);
