#pragma once
// The page document's Publish command (32890, "P&ublish..."), as the main
// frame runs it for the active page.
#include "platform/cstring.h"

class CSecretStore;
class CVeltranoDoc;
class QWidget;

// Refuses a page that was never saved; asks for the server and the account;
// writes the page with its files into a private publish folder; uploads it
// in the "Publishing..." dialog, which reports the result. servers and
// signUpAddress come from the program's partner strings. The secret store
// defaults to the desktop's.
void PublishDocument(CVeltranoDoc& doc, const CString& servers, const CString& signUpAddress, QWidget* parent,
                     CSecretStore* secrets = nullptr);
