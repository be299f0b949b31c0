#pragma once
// CWebBanner: one line of text (its own or the page title) over a solid
// colour, a two-colour gradient or a picture, published as a GIF that the
// program renders itself and shown by an img element that positions itself.
#include <QFont>

#include "objects/graphics/generatedpicture.h"
#include "platform/cstring.h"
#include "render/imageholder.h"

// The part of the font description a banner keeps: the face, the height in
// the system's sense (positive: cell height, negative: character height, in
// pixels), the weight and the style bytes.
struct BannerFont
{
    CString face = "MS Shell Dlg";   // the face of the default GUI font
    int height = 24;
    int weight = 700;
    BYTE italic = 0;
    BYTE underline = 0;
    BYTE strikeOut = 0;

    friend bool operator==(const BannerFont&, const BannerFont&) = default;
};

// What the banner's "General" page edits.
struct BannerValues
{
    CString text;
    int usePageTitle = 1;
    COLORREF backColor = 0xFFFFFF;
    COLORREF textColor = 0;
    BannerFont font;
    CString imageFile;
    int horzAlign = 1;
    int vertAlign = 1;
    int horzOffset = 0;
    int vertOffset = 0;
    int sizePreset = 0;
    int gradientStyle = 0;
    int backgroundKind = 0;
    int imageMode = 0;
    COLORREF secondColor = 0;

    friend bool operator==(const BannerValues&, const BannerValues&) = default;
};

class CWebBanner : public CWebGeneratedPicture
{
    DECLARE_SERIAL(CWebBanner)
public:
    CWebBanner();
    explicit CWebBanner(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    int GetTypeCode() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    void ForEachGeneratedPicture(const std::function<void(const CString&)>& visit) override;

    // The size of a preset (1 468x60, 2 234x60, 3 392x72); 0 by 0 for any
    // other preset, which leaves the rectangle as the user made it.
    static CSize PresetSize(int preset);
    // The rectangle with the preset size, keeping the corner of the smaller
    // coordinates where it is (also for a rectangle still being dragged).
    static CRect ApplyPreset(const CRect& rect, int preset);
    // Gives the rectangle the preset size in every page view.
    void ApplyBannerSize();

    // The font as drawn: lfHeight and weight turned into a Qt font at 96 dpi.
    static QFont MakeFont(const BannerFont& font);
    void UpdateFont(const BannerFont& font);

    // The text shown: the page title when the flag is set, else the text.
    CString DisplayText() const;

    // The picture the export writes, as drawn (without writing it).
    QImage RenderPicture();

    BannerValues GetValues() const;
    // The sheet's OK: nothing unless a value differs; then stores them,
    // loads a changed picture, applies the preset size, redraws, marks the
    // document modified and takes one snapshot. True when something changed.
    bool ApplyValues(const BannerValues& values);

    const CString& GetText() const { return m_strText; }
    void SetText(const CString& text) { m_strText = text; }
    int GetUsePageTitle() const { return m_bUsePageTitle; }
    void SetUsePageTitle(int flag) { m_bUsePageTitle = flag; }
    COLORREF GetTextColor() const { return m_crText; }
    void SetTextColor(COLORREF c) { m_crText = c; }
    const BannerFont& GetFont() const { return m_font; }
    const CString& GetImageFile() const { return m_strImageFile; }
    void SetImageFile(const CString& path);
    int GetBannerHorzAlign() const { return m_nHorzAlign2; }
    void SetBannerHorzAlign(int a) { m_nHorzAlign2 = a; }
    int GetBannerVertAlign() const { return m_nVertAlign2; }
    void SetBannerVertAlign(int a) { m_nVertAlign2 = a; }
    int GetHorzOffset() const { return m_nHorzOffset; }
    void SetHorzOffset(int v) { m_nHorzOffset = v; }
    int GetVertOffset() const { return m_nVertOffset; }
    void SetVertOffset(int v) { m_nVertOffset = v; }
    int GetSizePreset() const { return m_nSizePreset; }
    void SetSizePreset(int preset) { m_nSizePreset = preset; }
    int GetBackgroundKind() const { return m_nBackgroundKind; }
    void SetBackgroundKind(int kind) { m_nBackgroundKind = kind; }
    int GetImageMode() const { return m_nImageMode; }
    void SetImageMode(int mode) { m_nImageMode = mode; }
    int GetGradientStyle() const { return m_nGradientStyle; }
    void SetGradientStyle(int style) { m_nGradientStyle = style; }
    COLORREF GetSecondColor() const { return m_crSecond; }
    void SetSecondColor(COLORREF c) { m_crSecond = c; }
    void SetBackColorDirect(COLORREF c) { m_crBackColor = c; }
    int GetReserved() const { return m_nReserved; }

private:
    void Init();
    void DrawBackground(QPainter& painter, const CRect& r, CRect& textRect);

    CImageHolder m_picture;          // not stored
    BannerFont m_font;
    QFont m_qfont;                   // made from m_font when first drawn
    bool m_bFontMade = false;
    int m_nPictureWidth = 0;         // not stored
    int m_nPictureHeight = 0;        // not stored
    CString m_strText;
    int m_nReserved = 0;
    int m_bUsePageTitle = 1;
    COLORREF m_crText = 0;
    CString m_strImageFile;
    int m_nHorzAlign2 = 1;           // the text's alignment: 0 left, 1 centre, 2 right
    int m_nVertAlign2 = 1;           // 0 top, 1 middle, 2 bottom
    int m_nHorzOffset = 0;
    int m_nVertOffset = 0;
    int m_nSizePreset = 0;
    int m_nBackgroundKind = 0;       // 0 solid, 1 gradient, 2 picture
    int m_nImageMode = 0;            // 0 tiled, 1 stretched
    int m_nGradientStyle = 0;
    COLORREF m_crSecond = 0;
    BOOL m_bExporting = FALSE;       // not stored
};
