#pragma once
// CWebRotatingImage, the "Ad Banner Rotator": a list of pictures, each with
// a link and a target, of which the page shows one at a time; a small
// script swaps to the next every few seconds, and a click opens the link of
// the picture on show. The canvas shows the first picture.
#include "model/webbase.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "render/imageholder.h"

// What the rotator's sheet edits.
struct RotatorValues
{
    int pause = 5;
    CStringArray pictures;
    CStringArray links;   // "address|target", parallel to the pictures
};

class CWebRotatingImage : public CWebBase
{
    DECLARE_SERIAL(CWebRotatingImage)
public:
    CWebRotatingImage();
    explicit CWebRotatingImage(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    int HitTest(CPoint point, CPageViewInterface* view, BOOL handles) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    // No embedded-file records: a template is one flat record without a
    // version mark, and its layout holds none for this kind, so a template
    // carries the rotator's record (its picture paths as stored) only.
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    BOOL UsesPng() const override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    // Appends a picture with an empty link; the first one also becomes the
    // canvas picture and gives the object its size.
    void AddImage(const CString& path);
    // The rectangle takes the first picture's natural size.
    void FitToFirstImage();

    RotatorValues GetValues() const;
    // The sheet's OK: nothing unless a value changed; then stores them,
    // reloads and fits a changed first picture, redraws, marks the document
    // modified and takes a snapshot. True when something changed.
    bool ApplyValues(const RotatorValues& values);

    // A text as the contents of a double-quoted script string: quotes,
    // backslashes, line breaks and "</" cannot end the string or the script.
    static CString ScriptString(const CString& text);

    int GetPause() const { return m_nPause; }
    void SetPause(int pause) { m_nPause = pause; }
    const CStringArray& GetPictures() const { return m_pictures; }
    const CStringArray& GetLinks() const { return m_links; }
    // Sets the link and target of picture i (when it exists).
    void SetLink(int i, const CString& url, const CString& target);
    // A links entry "address|target". The entry is read at its first '|', so
    // a '|' in the address is written as %7C, which the browser and the
    // server take for the same character; the target may hold any text.
    static CString LinkEntry(const CString& url, const CString& target);
    CImageHolder& GetFirstPicture() { return m_firstPicture; }

protected:
    // Ctrl held: the bottom-right handle keeps the first picture's proportions.
    virtual bool KeepsProportions() const;

private:
    CPageViewInterface* ViewForResize() const;

    CImageHolder m_firstPicture;   // not stored
    int m_nPause = 5;
    int m_nLastHit = 0;            // not stored
    CStringArray m_pictures;
    CStringArray m_links;
};
