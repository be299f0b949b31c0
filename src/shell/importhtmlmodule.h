#pragma once
// The HTML import lives in a loadable module (it needs the browser engine);
// the program registers RunImportHtmlFromModule as the import command, and
// the module is loaded the first time the command runs.
#include <functional>

class QWidget;
class CVeltranoDoc;

namespace importmodule {

inline constexpr const char* kModule = "veltrano_importhtml";
inline constexpr const char* kEntry = "veltrano_import_html";
// The module's entry point: asks for the page, imports it and fills the page
// that openPage opens, as RunImportHtmlCommand does.
using Entry = void (*)(QWidget* parent, const std::function<CVeltranoDoc*()>* openPage);

} // namespace importmodule

// Loads the import module and runs its command; when the module cannot be
// loaded, says so in a message box and opens no page.
void RunImportHtmlFromModule(QWidget* parent, const std::function<CVeltranoDoc*()>& openPage);
