/*
 * Carries a document's settings into an HTML generator and runs it, either for the page text alone
 * or for a page written to disk. GetPageHTMLText and GeneratePage follow the same order: fetch the
 * web pictures, make a new generator, reset the z-index, fill the generator, then generate.
 * PublishPageFileName stands apart and only works out a name from the title and the page
 * extension.
 */
#include "output/pagecommands.h"

#include "model/veltranodoc.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"
#include "render/imageholder.h"

namespace {

// The web pictures the page's objects load while it is written, fetched
// side by side beforehand within one time limit: each object's own load
// then finds its picture there (or its failure), instead of waiting a time
// limit of its own, picture after picture. Gives those that did not arrive.
std::vector<CImageHolder::MissingPicture> FetchWebPictures(const CVeltranoDoc& doc)
{
    // An object may report several pictures or none. Empty paths are dropped here, while a picture
    // used twice is passed on twice.
    std::vector<CString> pictures;
    for (const auto& obj : doc.GetObjects())
        obj->ForEachGeneratedPicture([&pictures](const CString& path) {
            if (!path.IsEmpty())
                pictures.push_back(path);
        });
    return CImageHolder::FetchPictures(pictures);
}

} // namespace

void FillGenerator(CHTMLGenerator& generator, const CVeltranoDoc& doc, PageCommand command)
{
    const CPageSettings& s = doc.GetSettings();
    HTMLPageInputs& in = generator.Inputs();
    in.title = s.m_strTitle;
    in.backgroundImage = s.m_strBackgroundImage;
    in.backgroundColor = s.m_crBackground;
    in.visitedLinkColor = s.m_crVisitedLink;
    in.linkColor = s.m_crLink;
    in.textColor = s.m_crText;
    in.author = s.m_strAuthor;
    in.description = s.m_strDescription;
    in.keywords = s.m_strKeywords;
    // Both orders are track, shadow, highlight, face, dark shadow, arrow, 3D light.
    for (int role = 0; role < HTMLPageInputs::ScrollbarRoles; ++role)
        in.scrollbar[role] = s.m_crScrollbar[role];
    in.activeLinkColor = s.m_crActiveLink;
    in.soundFile = s.m_strBackgroundSound;
    in.soundLoop = s.m_nSoundLoop;
    in.centred = s.m_bCenter;
    in.pageWidth = s.m_nPageWidth;
    in.charset = s.m_strCharset;
    in.styles = s.m_styles;
    for (int i = 0; i < 4; ++i) {
        in.transition[i] = s.m_nTransition[i];
        in.transitionDuration[i] = s.m_nTransitionDuration[i];
    }
    // For PageHTML these six fields keep what the generator already held, so one filled earlier
    // for Publish would still carry its custom texts. The callers here make a new generator each
    // time.
    if (command != PageCommand::PageHTML) {
        in.betweenHead = s.m_strBetweenHead;
        in.insideBody = s.m_strInsideBody;
        in.beginBody = s.m_strBeginBody;
        in.endBody = s.m_strEndBody;
        in.startPage = s.m_strStartPage;
        in.endPage = s.m_strEndPage;
    }

    HTMLPageNeeds& needs = generator.Needs();
    needs.menuBar = doc.HasMenuBar();
    needs.swapImage = doc.HasSwapImageNavigationBar();
    needs.playSound = doc.HasNavigationBarSound();
    needs.goMenu = doc.HasGoMenu();
    needs.pngFix = doc.UsesPng();
    // Actions 0 and 1 share one script function, because ShowObject takes the direction as its
    // flag.
    needs.showObject = doc.HasEventAction(0) || doc.HasEventAction(1);
    needs.moveObject = doc.HasEventAction(2);
    needs.setImage = doc.HasEventAction(3);
    needs.playAudio = doc.HasEventAction(5);
    needs.pauseAudio = doc.HasEventAction(6);
    needs.stopAudio = doc.HasEventAction(7);

    generator.SetPreview(command == PageCommand::Preview);
}

CString GetPageHTMLText(const CVeltranoDoc& doc)
{
    // The list of missing pictures is dropped, as this command returns only text; the call is made
    // for the pictures it loads ahead of the objects.
    FetchWebPictures(doc);
    CHTMLGenerator generator;
    // ResetZIndex is static and so acts on no single generator; it has to run before the objects
    // are written, not after.
    CHTMLGenerator::ResetZIndex();
    FillGenerator(generator, doc, PageCommand::PageHTML);
    return generator.GetPageHTML(doc.GetObjects(), nullptr);
}

bool GeneratePage(const CVeltranoDoc& doc, const CString& pagePath, PageCommand command, BOOL htmlOnly,
                  CStringArray* errors, bool* pageWritten, CStringArray* missingPictures)
{
    const std::vector<CImageHolder::MissingPicture> missing = FetchWebPictures(doc);
    // A missing picture goes only into this list and by itself changes neither the result nor the
    // error lines.
    if (missingPictures)
        for (const CImageHolder::MissingPicture& picture : missing)
            missingPictures->Add("The picture " + picture.address + " did not arrive: " + picture.reason);
    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    FillGenerator(generator, doc, command);
    const bool ok = generator.WritePage(doc.GetObjects(), pagePath, htmlOnly);
    // Lines are appended, so errors the caller gathered before the call stay in the array.
    if (errors)
        errors->Append(generator.GetErrors());
    // Kept apart from ok: the page file can be written while a file beside it failed, and
    // PreviewPage opens the page in that case.
    if (pageWritten)
        *pageWritten = generator.IsPageWritten();
    return ok;
}

CString PublishPageFileName(const CVeltranoDoc& doc, bool* shortened)
{
    const CString& title = doc.GetTitle();
    // The name ends at the first dot, not the last: the title "shop.old.v2" with the extension
    // ".htm" gives "shop.htm".
    const int dot = title.Find('.');
    const CString name = dot < 0 ? title : title.Left(dot);
    CString extension = doc.GetSettings().m_strPageExtension;
    if (extension.IsEmpty())
        extension = "html";
    extension.Remove('.');
    // The extension comes from the project file: never let it name a folder.
    const CString whole = name + "." + extension;
    const CString file = paths::BareFileName(whole);
    if (shortened)
        *shortened = paths::DiskNameBytes(paths::FileName(whole)) > paths::kMaxNameBytes;
    return file;
}
