#pragma once
// The laid-out elements of a loaded page as the browser engine's walker
// reports them (JSON), in document order: tag, parent, border box in page
// pixels, attributes, inner HTML and the live state of form fields.
#include <QByteArray>
#include <map>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/geometry.h"

namespace htmlimport {

// The largest page coordinate an imported box keeps.
inline constexpr int kMaxCoordinate = kMaxPageCoordinate;

struct ImportedOption
{
    CString text;
    CString value;
    bool selected = false;
};

struct ImportedElement
{
    CString tag;                  // upper case
    int parent = -1;              // index of the parent element, -1 for the root
    CRect rect;                   // border box in page pixels
    std::map<std::string, CString> attributes;   // names in lower case
    CString innerHtml;            // empty for elements never read as text
    CString value;                // input, button, textarea
    CString caption;              // the text a button shows
    bool checked = false;
    int size = 0;                 // input size in characters, select rows
    bool multiple = false;
    std::vector<ImportedOption> options;
    CString source;               // a picture's address, resolved against the page
    bool inAnchor = false;        // the parent element is an anchor
    CString anchorHref;           // that anchor's href as written

    CString Attribute(const char* name) const;
    bool HasAttribute(const char* name) const { return attributes.count(name) != 0; }
};

struct ImportedPage
{
    CString address;              // the document's address
    CString title;
    CString linkColor, visitedLinkColor, activeLinkColor, backgroundColor, textColor;
    CString backgroundImage;      // the body's background attribute as written
    CString bodyStyle;            // the body's style attribute as written
    std::vector<ImportedElement> elements;
};

// Reads the walker's JSON; false (with a reason) when it is not such a page.
bool ParseImportedPage(const QByteArray& json, ImportedPage& page, CString* error = nullptr);

} // namespace htmlimport
