/*
 * Turns the start-up inputs into a plan without touching files or windows itself, and derives the
 * paths for cloned and templated pages by text alone.
 */
#include "shell/startupplan.h"

#include "platform/paths.h"

StartupPlan DecideStartup(const StartupInputs& in)
{
    StartupPlan plan;
    plan.filesToOpen = in.commandLineFiles;
    if (in.mruStartup) {
        if (in.commandLineFiles.isEmpty() && !in.mostRecentFile.IsEmpty()) {
            const bool exists = !in.fileExists || in.fileExists(in.mostRecentFile);
            if (exists) {
                plan.filesToOpen << paths::ToDiskPath(in.mostRecentFile);
            } else {
                plan.dropMostRecent = true;
                plan.openBlankPage = true;
            }
        } else if (in.commandLineFiles.isEmpty()) {
            plan.openBlankPage = true;
        }
        // Leaving here keeps showStartupDialog false, so MRUStartup rules out the dialog whatever
        // ShowNewPage says.
        return plan;
    }
    plan.showStartupDialog = in.showNewPage && in.commandLineFiles.isEmpty();
    return plan;
}

CString ClonePagePath(const CString& path)
{
    return paths::RemoveExtension(path) + "_clone.wzq";
}

CString TemplatePagePath(const CString& chosen, bool* needsFolder)
{
    const CString name = paths::FileName(chosen);
    // Any '.' in the last part counts: "my.page" is returned as chosen, while "shop" becomes
    // folder "shop" holding "shop.wzq".
    const bool noExtension = name.Find('.') < 0;
    if (needsFolder)
        *needsFolder = noExtension;
    if (!noExtension)
        return chosen;
    return paths::Join(chosen, name + ".wzq");
}
