/*
 * Keeps the table of functions behind the page commands and the one registered HTML import call.
 * PageCommandCalls() builds its table on first use and returns a reference, so a replaced entry
 * holds for later callers. The import is looked up each time it runs and may therefore be
 * registered before or after the table is built.
 */
#include "shell/pagecommandcalls.h"

#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "modeldlg/htmleditdlg.h"
#include "modeldlg/hyperlinkstylesheetdlg.h"
#include "modeldlg/pagepropertiessheet.h"
#include "modeldlg/savetemplatedlg.h"
#include "modeldlg/selecttemplatedlg.h"
#include "output/dialogs/publishflow.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

// A static inside a function is built on first use, so registration works even during static
// initialization.
ImportHtmlCall& RegisteredImportHtml()
{
    static ImportHtmlCall call;
    return call;
}

} // namespace

void RegisterImportHtmlCall(ImportHtmlCall call)
{
    RegisteredImportHtml() = std::move(call);
}

bool ImportHtmlAvailable()
{
    // An empty std::function converts to false.
    return static_cast<bool>(RegisteredImportHtml());
}

CPageCommandCalls DefaultPageCommandCalls()
{
    CPageCommandCalls calls;
    calls.pageProperties = &RunPagePropertiesSheet;
    calls.pageHtmlText = &GetPageHTMLText;
    calls.pageHtml = &RunPageHtmlDialog;
    calls.objectHtml = &RunObjectHtmlCommand;
    calls.installObjectHtmlEditor = &InstallObjectHtmlEditor;
    calls.hyperlinkStyleSheet = &RunHyperLinkStyleSheet;
    // The note is only information: the result stays that of the save.
    calls.saveAsTemplate = [](CVeltranoDoc& doc, QWidget* parent) {
        const bool saved = RunSaveAsTemplate(doc, parent);
        // The user learns what the template could not carry.
        if (saved && !doc.GetTemplateNote().IsEmpty())
            ShellUi().Message(parent, QMessageBox::Information, QStringLiteral("Save As Template"),
                              displayText(doc.GetTemplateNote()), QMessageBox::Ok);
        return saved;
    };
    calls.selectTemplate = &RunSelectTemplateDialog;
    calls.publish = [](CVeltranoDoc& doc, const CString& servers, const CString& signUp, QWidget* parent) {
        PublishDocument(doc, servers, signUp, parent);
    };
    // With nothing registered the entry is still set, but it does nothing.
    calls.importHtml = [](QWidget* parent, const std::function<CVeltranoDoc*()>& openPage) {
        if (const ImportHtmlCall& call = RegisteredImportHtml())
            call(parent, openPage);
    };
    return calls;
}

CPageCommandCalls& PageCommandCalls()
{
    // A copy of the defaults; DefaultPageCommandCalls() returns a fresh table that can be assigned
    // to undo replacements.
    static CPageCommandCalls calls = DefaultPageCommandCalls();
    return calls;
}
