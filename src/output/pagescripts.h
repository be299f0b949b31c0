#pragma once
// The JavaScript functions a generated page carries in its head, and the
// support files that land beside the page.
#include <QByteArray>

#include "platform/cstring.h"
#include "platform/wintypes.h"

// What a page needs, filled from the document's queries.
struct HTMLPageNeeds
{
    BOOL menuBar = FALSE;      // the menu script tag
    BOOL swapImage = FALSE;    // SwapImage
    BOOL playSound = FALSE;    // PlaySound
    BOOL goMenu = FALSE;       // OnGoMenuFormLink
    BOOL pngFix = FALSE;       // PNG fix style, "trans.gif" and "pngfix.htc"
    BOOL showObject = FALSE;   // event actions Show or Hide
    BOOL moveObject = FALSE;
    BOOL setImage = FALSE;
    BOOL playAudio = FALSE;
    BOOL pauseAudio = FALSE;
    BOOL stopAudio = FALSE;
};

// The script blocks the needs ask for, in their fixed order; FindObject is
// written once for all the functions that call it.
CString GetPageScripts(const HTMLPageNeeds& needs);

// The bytes of a support file shipped with the program ("nolinks.html",
// "trans.gif", "pngfix.htc"; the name in any case); empty when there is none.
QByteArray GetSupportFile(const CString& name);

// Writes the support file into the folder under its name in lower case,
// replacing an existing file. A name the program does not ship writes
// nothing and succeeds. On failure *error says why.
bool ExtractSupportFile(const CString& name, const CString& folder, CString* error = nullptr);
