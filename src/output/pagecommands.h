#pragma once
// The document's three page commands as functions, so the document itself
// stays free of the generator: Preview and Publish write the page with its
// files, Page HTML only shows the text.
#include "platform/collections.h"
#include "platform/cstring.h"

class CHTMLGenerator;
class CVeltranoDoc;

enum class PageCommand {
    Preview,    // every input, the preview flag set
    Publish,    // every input
    PageHTML,   // every input but the six custom HTML texts, shown apart
};

// Copies the page settings, the link styles and the script needs of the
// document into the generator as the command wants them.
void FillGenerator(CHTMLGenerator& generator, const CVeltranoDoc& doc, PageCommand command);

// The page text of the Page HTML command: no folder, nothing written.
CString GetPageHTMLText(const CVeltranoDoc& doc);

// Fetches the page's web pictures side by side, within one time limit
// together, then resets the z-index, fills a generator and writes the page
// to pagePath with its files beside it. False when anything could not be
// written or copied; *errors (when given) receives one line per failure;
// *pageWritten tells whether the page file itself was written;
// *missingPictures receives one line per web picture that did not arrive
// (the page still refers to it by its address, so it is no failure).
bool GeneratePage(const CVeltranoDoc& doc, const CString& pagePath, PageCommand command, BOOL htmlOnly,
                  CStringArray* errors = nullptr, bool* pageWritten = nullptr,
                  CStringArray* missingPictures = nullptr);

// The file name Publish gives the page: the document's title up to its first
// '.', then '.' and the page extension without dots ("html" when empty),
// the name part shortened where the whole would not fit the file system
// (*shortened, when given, tells whether it was).
CString PublishPageFileName(const CVeltranoDoc& doc, bool* shortened = nullptr);
