#pragma once
// One page holding an object of every real kind, each at a rectangle of its
// own, with pictures made on disk (PNG and GIF), a page background picture
// and a text background picture: the page the integration tests send down
// the whole road.
#include <QString>
#include <QStringList>

#include "model/pageview.h"

class CVeltranoDoc;
class CWebAdvancedButton;
class CWebBookmark;
class CWebHtml;
class CWebImage;
class CWebImageButton;
class CWebLine;
class CWebRollOver;
class CWebScript;
class CWebText;

namespace integration {

// A page view whose client area shows the page unscrolled and unzoomed.
class FakeView : public CPageViewInterface
{
public:
    CRect PageToClient(const CRect& page) const override { return page; }
    void InvalidateAll() override {}
    void OnObjectsChanged() override {}
};

struct SitePage
{
    CWebHtml* html = nullptr;
    CWebScript* script = nullptr;
    CWebText* text = nullptr;             // own background colour and picture
    CWebText* textPicture = nullptr;      // published as a GIF of its text
    CWebAdvancedButton* button = nullptr; // with a background picture
    CWebBookmark* bookmark = nullptr;
    CWebImage* fitted = nullptr;          // stretched PNG with a border
    CWebImage* natural = nullptr;         // original-size GIF in a larger rectangle
    CWebImage* linked = nullptr;          // original-size GIF inside a link
    CWebImageButton* imageButton = nullptr;        // stretched GIF
    CWebImageButton* naturalButton = nullptr;      // original-size PNG in a larger rectangle
    CWebLine* line = nullptr;
    CWebRollOver* rollOver = nullptr;     // two PNG pictures

    // The picture files the page uses, by bare name, as made on disk.
    QStringList pictureNames;
};

// Fills doc (titled "site.wzq", not yet saved) with the page; the pictures
// are written into pictureFolder. The view is added to the document; remove
// it before the view goes.
void BuildSitePage(CVeltranoDoc& doc, FakeView& view, const QString& pictureFolder, SitePage& page);

// The script object's code: counts its runs in window.siteScriptRuns.
inline constexpr const char* kSiteScriptCode = "window.siteScriptRuns = (window.siteScriptRuns || 0) + 1;";

} // namespace integration
