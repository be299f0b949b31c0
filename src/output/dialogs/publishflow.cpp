/*
 * Runs the Publish command as a chain of modal steps on one stack frame: a location from
 * CPublishDlg, a local folder from WritePublishFolder, then CPublishProgressDlg for the upload.
 * Each step returns early when it has nothing to hand on, so the upload starts only with an
 * accepted location and a folder that was written.
 */
#include "output/dialogs/publishflow.h"

#include <QMessageBox>

#include "model/veltranodoc.h"
#include "output/dialogs/publishdlg.h"
#include "output/dialogs/publishkeychain.h"
#include "output/dialogs/publishprogressdlg.h"
#include "output/publishcommand.h"
#include "platform/cp1252.h"
#include "platform/profile.h"

void PublishDocument(CVeltranoDoc& doc, const CString& servers, const CString& signUpAddress, QWidget* parent,
                     CSecretStore* secrets)
{
    if (IsUnsavedTitle(doc.GetTitle())) {
        QMessageBox::warning(nullptr, QStringLiteral("Veltrano"), QString::fromLatin1(kSaveBeforePublishText));
        return;
    }
    // Declared ahead of the dialog, which keeps a reference to the store, so the store is
    // destroyed after it. It goes unused when the caller passes secrets.
    CKeychainSecretStore keychain;
    ProfileStore& profile = AppProfile();
    CPublishDlg dlg(servers, signUpAddress, secrets ? *secrets : keychain, parent);
    dlg.SetHtmlOnly(profile.GetProfileInt("Publish", "HtmlOnly", 0));
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Reached only after OK, so Cancel leaves the remembered choice as it was.
    profile.WriteProfileInt("Publish", "HtmlOnly", dlg.GetHtmlOnly());

    const PublishFolder folder = WritePublishFolder(doc, dlg.GetHtmlOnly());
    // An empty folder name means there is nothing to upload. Only the first error is shown: with
    // three errors the box gives errors[0].
    if (folder.folder.IsEmpty()) {
        PublishResult failed;
        failed.failureMessage = folder.errors.IsEmpty() ? CString("Publish failed!") : folder.errors[0];
        CPublishProgressDlg::ShowResultBox(parent, failed);
        return;
    }
    if (!folder.missingPictures.IsEmpty()) {
        // Not a failure: the page refers to them by their addresses.
        QStringList lines;
        for (const CString& line : folder.missingPictures)
            lines << displayText(line);
        QMessageBox::warning(parent, QStringLiteral("Veltrano"), lines.join(QLatin1Char('\n')));
    }
    CPublishProgressDlg progress(parent);
    progress.SetTarget(dlg.GetLocation());
    progress.SetLocalFolder(folder.folder);
    // Errors that come with a usable folder do not stop the upload; the run receives them.
    progress.SetMissingFiles(folder.errors);
    progress.SetNotes(folder.notes);
    progress.exec();
}
