#include "shell/printsetup.h"

#include <QPrinter>

QPrinter& ProgramPrinter()
{
    // Made on first use: a printer needs the application object.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}
