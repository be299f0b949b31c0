#include "shell/printsetup.h"

#include <QPrinter>

QPrinter& ProgramPrinter()
{
    // Made on first use (a printer needs the application object) and kept
    // for the rest of the run: a static printer would be destroyed after
    // the application object, which its print engine does not survive.
    static QPrinter* const printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}
