#pragma once
// CWebRollOver: a picture that shows a second picture while the mouse is
// over it, optionally inside a link. In the page: a script that preloads
// the second picture, then an img whose mouse handlers swap its source; the
// generator wraps both in a positioned block.
#include "model/webbase.h"
#include "platform/cstring.h"
#include "render/imageholder.h"

// What the roll-over's sheet edits ("General" and "Link" pages).
struct RollOverValues
{
    CString initialImage;
    CString overImage;
    int sizeMode = 0;
    CString linkUrl;
    CString linkTarget;

    friend bool operator==(const RollOverValues&, const RollOverValues&) = default;
};

class CWebRollOver : public CWebBase
{
    DECLARE_SERIAL(CWebRollOver)
public:
    CWebRollOver();
    explicit CWebRollOver(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    BOOL UsesPng() const override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    // A new initial image (ignored when equal ignoring case): loaded, and the
    // rectangle takes its size.
    void SetImageFile(const CString& path);
    void RestoreOriginalSize();
    // Gives the rectangle the picture's size in every page view.
    void RecalcSize();

    RollOverValues GetValues() const;
    // The sheet's OK: nothing unless a value changed; then stores them,
    // resizes to the initial picture, redraws, marks modified and takes a
    // snapshot. True when something changed.
    bool ApplyValues(const RollOverValues& values);

    // The script variable that preloads the mouse-over picture: the name
    // itself when it is a valid script identifier, else a safe one made
    // from it.
    static CString ScriptIdentifier(const CString& name);

    const CString& GetInitialImage() const { return m_strInitialImage; }
    void SetInitialImageDirect(const CString& path) { m_strInitialImage = path; }
    const CString& GetOverImage() const { return m_strOverImage; }
    void SetOverImage(const CString& path) { m_strOverImage = path; }
    int GetSizeMode() const { return m_nSizeMode; }
    void SetSizeMode(int mode) { m_nSizeMode = mode; }
    const CString& GetLinkUrl() const { return m_strLinkUrl; }
    void SetLinkUrl(const CString& url) { m_strLinkUrl = url; }
    const CString& GetLinkTarget() const { return m_strLinkTarget; }
    void SetLinkTarget(const CString& target) { m_strLinkTarget = target; }
    CImageHolder& GetPicture() { return m_picture; }

private:
    CImageHolder m_picture;          // the initial image; not stored
    int m_nNaturalWidth = 0;         // not stored
    int m_nNaturalHeight = 0;        // not stored
    CString m_strInitialImage;
    CString m_strOverImage;
    int m_nSizeMode = 0;             // 0 original size, 1 fit to the rectangle
    CString m_strLinkUrl;
    CString m_strLinkTarget;
};
