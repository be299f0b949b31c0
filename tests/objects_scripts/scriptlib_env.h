#pragma once
// The application, a private home folder and a script library of the test's
// own for the script kinds' tests.
#include <QString>

#include "kindtestenv.h"
#include "platform/cstring.h"

namespace scriptlib_test {

using test_support::TempFolder;

// While it lives, the program's data folder is a private one holding the
// given js.dat text (none when the text is null); afterwards the shipped
// library is found again.
class LibraryOverride
{
public:
    explicit LibraryOverride(const char* jsdat);
    ~LibraryOverride();
    LibraryOverride(const LibraryOverride&) = delete;
    LibraryOverride& operator=(const LibraryOverride&) = delete;
    QString Folder() const;
};

// "<?xml ...?><TEMPLATE>" + entries + "</TEMPLATE>".
CString Library(const CString& entries);
// A JAVASCRIPT element with its code in Base64.
CString Entry(const CString& name, const CString& code, const CString& children, const CString& extra = CString());

} // namespace scriptlib_test
