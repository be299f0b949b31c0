#pragma once
// CWebLogo: a line (or wrapped block) of text laid over one of 21 outline
// shapes or none, each of its four parts (shape background, shape border,
// text, text outline) painted with its own fill, with soft shadows under
// the shape and the text. Published as a 32-bit PNG shown by an img tag
// that positions itself.
#include <QImage>
#include <array>

#include "objects/graphics/generatedpicture.h"
#include "platform/cstring.h"

class QPainter;
class QPainterPath;

enum LogoFillKind { LogoSolid = 0, LogoHatch = 1, LogoTexture = 2, LogoPathGradient = 3, LogoLinearGradient = 4 };
enum LogoShapeKind { LogoRectangle = 0, LogoEllipse = 1, LogoTextOnly = 21 };

// One painted part of the logo.
struct LogoFill
{
    int kind = LogoSolid;
    COLORREF startColor = 0;
    COLORREF endColor = 0;
    int gradientStyle = 1;
    int hatchStyle = 48;
    CString texture;   // bare file name in the textures folder

    friend bool operator==(const LogoFill&, const LogoFill&) = default;
};

// Every value the properties dialog edits.
struct LogoValues
{
    CString text = "Logo";
    CString fontFace = "Arial";
    int fontSize = 32;
    BOOL bold = TRUE;
    BOOL italic = FALSE;
    BOOL underline = FALSE;
    BOOL strikeout = FALSE;
    int horzAlign = 1;
    int vertAlign = 1;
    int shape = 0;
    int borderSize = 4;
    int textOutlineSize = 1;
    BOOL antiAlias = TRUE;
    BOOL wrapText = FALSE;
    int textShadowX = 4;
    int textShadowY = 4;
    int textShadowOpacity = 100;
    int shapeShadowX = 0;
    int shapeShadowY = 0;
    int shapeShadowOpacity = 50;
    BOOL border3D = FALSE;
    // Background, border, text, text outline.
    std::array<LogoFill, 4> fills{};

    LogoValues();
    friend bool operator==(const LogoValues&, const LogoValues&) = default;
};

class CWebLogo : public CWebGeneratedPicture
{
    DECLARE_SERIAL(CWebLogo)
public:
    enum Part { Background = 0, Border = 1, Text = 2, TextOutline = 3 };
    // The longest face name the font record holds; a longer one is cut.
    static constexpr int kMaxFaceName = 31;

    CWebLogo();
    explicit CWebLogo(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL IsDivWrapped() const override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;

    // The renderer (logorenderer.cpp). DrawLogo paints the whole logo into
    // the destination rectangle; the painter stays clipped to it afterwards.
    void DrawLogo(QPainter& painter, int left, int top, int right, int bottom);
    // The picture SaveAsPng writes: (W + 2) by (H + 2), transparent where
    // nothing is painted.
    QImage RenderPicture();
    // 0 on success, E_FAIL when the file cannot be written.
    long SaveAsPng(const CString& path);
    void DrawSoftShadow(QPainter& painter, float x, float y, float w, float h, const QPainterPath& path);

    LogoValues GetValues() const;
    // Stores the values alone (no redraw, no snapshot); changed texture
    // names drop their cached pictures.
    void SetValues(const LogoValues& values);
    // The dialog's close: OK stores the values and drops every cached
    // texture; OK and Cancel alike redraw, mark the document modified and
    // take one snapshot.
    void CloseProperties(bool ok, const LogoValues& values);
    // Drops the four cached texture pictures.
    void DropTextures();

    int GetReserved() const { return m_nReserved; }

    // The folder the textures are read from, and the file of one name (its
    // bare part joined to that folder).
    static QString TexturesFolder();
    static QString TexturePath(const CString& name);

private:
    void Init();
    // The cached picture of a part's texture, loaded on first need; null
    // image when it cannot be read.
    const QImage& TexturePicture(int part);

    LogoValues m_values;
    int m_nReserved = 1;
    std::array<QImage, 4> m_textures;   // transient
    std::array<bool, 4> m_textureTried{};
};
