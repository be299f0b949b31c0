#pragma once
// The "WebPage Data" clipboard block: the archive of a list of page objects
// (a count, then each object framed with its class). Any program may put
// such a block on the clipboard, so reading it is guarded: a bounded count,
// bounds-checked reads, only page-object classes the factory knows, sane
// coordinates. A bad block yields nothing and an error text.
#include <QByteArray>
#include <memory>
#include <vector>

#include "platform/cstring.h"
#include "platform/geometry.h"

class CVeltranoDoc;
class CWebBase;

namespace webpagedata {

// The clipboard MIME type that carries the block.
inline constexpr const char* kMimeType = "application/x-veltrano-webpage-data";
// The most objects one block may hold.
inline constexpr unsigned kMaxObjects = 10000;
// Page coordinates beyond this magnitude are refused.
inline constexpr int kMaxCoordinate = kMaxPageCoordinate;

QByteArray Write(const std::vector<CWebBase*>& objects, CVeltranoDoc* doc);

// Reads the objects of a block as objects of doc (not yet added to it).
// Empty with error set when the block is refused; nothing leaks.
std::vector<std::unique_ptr<CWebBase>> Read(const QByteArray& block, CVeltranoDoc* doc, CString* error);

} // namespace webpagedata
