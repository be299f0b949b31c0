// The entry point of the HTML import module (libveltrano_importhtml.so): the
// program loads it on first use of the import command, so the browser engine
// is mapped only from then on. Everything else the dialogs use (the shell,
// the model, the page-object kinds) is the program's own, which exports it.
#include <QtGlobal>
#include <type_traits>

#include "importui/importhtmldlg.h"
#include "shell/importhtmlmodule.h"

extern "C" Q_DECL_EXPORT void veltrano_import_html(QWidget* parent, const std::function<CVeltranoDoc*()>* openPage)
{
    RunImportHtmlCommand(parent, *openPage);
}

static_assert(std::is_same_v<decltype(&veltrano_import_html), importmodule::Entry>);
