#include "output/publishcommand.h"

#include <QDir>
#include <QTemporaryDir>

#include "model/veltranodoc.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/userfolders.h"

bool IsUnsavedTitle(const CString& title)
{
    CString lower = title;
    lower.MakeLower();
    return lower.Find("untitled") >= 0;
}

PublishFolder WritePublishFolder(CVeltranoDoc& doc, BOOL htmlOnly)
{
    PublishFolder result;
    // A folder of our own, not a fixed name in a temporary folder that other
    // users can write to: nobody else can place or swap files in it.
    QDir().mkpath(userfolders::TempFolder());
    QTemporaryDir dir(userfolders::TempFolder() + QStringLiteral("/~publish-XXXXXX"));
    if (!dir.isValid()) {
        result.errors.Add("The publish folder could not be created: " + fromQString(dir.errorString()));
        return result;
    }
    dir.setAutoRemove(false);
    result.folder = paths::FromDiskPath(dir.path());

    const CString& extension = doc.GetSettings().m_strPageExtension;
    if (extension.IsEmpty() || extension.Find('.') >= 0) {
        // The extension is written the way the page has always meant it
        // ("" and ".htm" name the same pages as "html" and "htm"), so the
        // page has not changed and keeps its modified state.
        const BOOL modified = doc.IsModified();
        CPageSettings settings = doc.GetSettings();
        if (settings.m_strPageExtension.IsEmpty())
            settings.m_strPageExtension = "html";
        settings.m_strPageExtension.Remove('.');
        doc.SetSettings(settings);
        doc.SetModifiedFlag(modified);
    }
    bool shortened = false;
    const CString pageName = PublishPageFileName(doc, &shortened);
    result.pagePath = paths::Join(result.folder, pageName);
    if (shortened)
        result.notes.Add("The page's name is too long for a file name: it is published as " + pageName + ".");
    GeneratePage(doc, result.pagePath, PageCommand::Publish, htmlOnly, &result.errors, nullptr,
                 &result.missingPictures);
    return result;
}
