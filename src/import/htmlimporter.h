#pragma once
// Turns the elements of a loaded page into page objects: forms, buttons,
// edit boxes, text areas, combo boxes, pictures and texts at the places the
// browser gave them, and reads the page's colours, title, background
// picture, scrollbar colours and meta texts. Texts and attribute values
// taken from the page are stored in the form the generator writes back as
// they stand, so nothing from the page can end an attribute or a tag early.
#include <memory>
#include <vector>

#include "import/importeddom.h"
#include "model/veltranodoc.h"
#include "platform/cstring.h"

class CWebBase;

namespace htmlimport {

inline constexpr const char* kImportError = "Error while importing HTML!";
inline constexpr const char* kFramesMessage =
    "Veltrano currently does not support webpages with frames!\r\nTry to enter the URL of one of the individual "
    "frames instead.";

// Brings a picture of the page to a local file: the path of the fetched copy,
// empty when it cannot be fetched. bareName is the cleaned name to use.
class PictureFetcher
{
public:
    virtual ~PictureFetcher() = default;
    virtual CString Fetch(const CString& address, const CString& bareName) = 0;
};

struct ImportResult
{
    std::vector<std::unique_ptr<CWebBase>> objects;
    bool colorsRead = false;      // the page values below were read
    COLORREF link = 0, visitedLink = 0, activeLink = 0, text = 0, background = 0;
    CString title;
    CString backgroundImage;
    CString author, description, keywords;
    COLORREF scrollbar[7] = {};   // track, shadow, highlight, face, dark shadow, arrow, 3D light
    bool framesFound = false;     // the walk stopped at a frame
};

// The name a fetched file is kept under: the last part of the address's
// path, reduced to letters, digits, '.', '-' and '_'; "picture" when
// nothing is left.
CString CleanPictureName(const CString& address);

// The address resolved against the page's own address (a data: address and
// an address that is already whole stay as they are).
CString ResolveAddress(const CString& base, const CString& address);

// Maps the page. Pictures are fetched through fetcher and copied into
// pictureFolder (created when missing): for a page from the web only its
// http and https pictures are asked for, and only bytes that decode as a
// GIF, JPEG, PNG or BMP picture are copied, under a name of their kind.
ImportResult ImportPage(const ImportedPage& page, PictureFetcher& fetcher, const CString& pictureFolder);

// Hands the objects to the document (which then owns them), grows its page
// to the objects, copies the page values into its settings and makes each
// object a child of the first form that strictly contains it.
void FillDocument(ImportResult& result, CVeltranoDoc& doc);

} // namespace htmlimport
