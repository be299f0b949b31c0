#pragma once
// The script that walks a laid-out page and returns its elements as JSON,
// in document order: tag, parent index, border box in page pixels,
// attributes, the inner HTML of elements that may become text, and the live
// state of form fields. It runs in a world of its own; the page's scripts
// are off. Kept in the code (not a resource) so a static link keeps it.
namespace htmlimport {

extern const char* const kWalkerScript;

} // namespace htmlimport
