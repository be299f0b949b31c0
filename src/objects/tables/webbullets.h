#pragma once
// CWebBullets: a bulleted or numbered list built on the table: column 0
// holds the bullets, which the list draws and writes itself, column 1 the
// items, ordinary table cells edited in place; one row per item.
#include <QFont>

#include "objects/tables/webtable.h"

enum BulletStyle {
    BulletCircle = 0,
    BulletDisc = 1,
    BulletSquare = 2,
    BulletNumbered = 3,
    BulletLowerAlpha = 4,
    BulletUpperAlpha = 5,
    BulletLowerRoman = 6,
    BulletUpperRoman = 7,
    BulletCustomImage = 8,
};

class CWebBullets : public CWebTable
{
    DECLARE_SERIAL(CWebBullets)
public:
    CWebBullets();
    explicit CWebBullets(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    int GetTypeCode() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    int HitTest(CPoint point, CPageViewInterface* view, BOOL handles) override;
    void MoveHandleTo(int handle, CPoint point, CPageViewInterface* view) override;
    void OnDoubleClick(CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    void OnLButtonUp(CPageViewInterface* view, UINT flags, CPoint point) override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    BOOL SelectNextCell(BOOL edit, BOOL backwards) override;

    virtual void SetupList(int items, int style, const CString& face, int size, COLORREF color,
                           const CString& picture);
    void UpdateFont();

    // The bullet of item row as the page writes it (the HTML content of the
    // bullet cell) and as the canvas shows it (Unicode).
    CString BulletHTML(int row) const;
    QString BulletCanvasText(int row) const;
    // The label of numbered and lettered styles: "12.", "l.", "xii.".
    CString ItemLabel(int row) const;

    int GetBulletStyle() const { return m_bulletStyle; }
    void SetBulletStyle(int style) { m_bulletStyle = style; }
    COLORREF GetBulletColor() const { return m_bulletColor; }
    void SetBulletColor(COLORREF color) { m_bulletColor = color; }
    const CString& GetBulletImage() const { return m_bulletImage; }
    void SetBulletImage(const CString& path) { m_bulletImage = path; }
    const CString& GetFontFace() const { return m_faceName; }
    void SetFontFace(const CString& face);
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    int GetBulletWidth() const { return m_bulletWidth; }
    const QFont& GetFont() const { return m_font; }

    // Face names longer than a font record holds are cut to this length.
    static constexpr int kMaxFaceLength = 31;

private:
    // Loads the custom picture when the holder has none (style 8).
    void EnsureBulletPicture();
    bool HasBulletPicture() const;
    void DrawBullet(QPainter* painter, const CRect& cell, int row);
    int BulletTextHeight() const;

    QFont m_font;
    CString m_faceName = "Arial";
    int m_weight = 400;
    BOOL m_italic = FALSE;
    BOOL m_underline = FALSE;
    int m_fontSize = 12;
    CImageHolder m_bulletImageHolder;
    int m_bulletStyle = BulletDisc;
    CString m_bulletImage;
    COLORREF m_bulletColor = 0;
    int m_bulletImageHeight = 0;
    int m_bulletWidth = 0;
};
