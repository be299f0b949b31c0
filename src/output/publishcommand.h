#pragma once
// The window-free steps of the page document's Publish command: refuse a
// page that was never saved, and write the page with all its files into a
// fresh publish folder for the upload.
#include "platform/collections.h"
#include "platform/cstring.h"

class CVeltranoDoc;

inline constexpr const char* kSaveBeforePublishText = "You must first save this page in order to publish it";

// True when the title shows a page that was never saved: it holds
// "untitled" in any case.
bool IsUnsavedTitle(const CString& title);

struct PublishFolder
{
    CString folder;          // the folder to upload; empty when it could not be made
    CString pagePath;        // the page file in it
    CStringArray errors;     // files that could not be written or copied
    CStringArray missingPictures;   // web pictures that did not arrive
    CStringArray notes;             // what the publish log should tell besides its steps
};

// Makes a new private folder "~publish-XXXXXX" in the temporary folder and
// writes the page into it as Publish does. An empty page extension becomes
// "html" and the dots are removed from it; both changes stay in the document.
// A page name too long for a file name is shortened, and a note says so.
PublishFolder WritePublishFolder(CVeltranoDoc& doc, BOOL htmlOnly);
