/*
 * Keeps a picture file, its effects and its rectangle in step, and draws the result or a notice.
 * Only the path and the effect list are lasting; the pixels are rebuilt from them by LoadPicture,
 * which Draw calls whenever no valid picture is held. Size changes pass through SetRect, which
 * relies on the handle remembered by the last HitTest. Drawing also records the picture's natural
 * size, which SizeInPage and Serialize use later.
 */
#include "objects/images/webimage.h"

#include <QGuiApplication>
#include <QPainter>

#include "model/veltranodoc.h"
#include "objects/images/imageeffects.h"
#include "objects/images/placeholder.h"
#include "platform/paths.h"

IMPLEMENT_SERIAL(CWebImage, CWebBase, 0)

CWebImage::CWebImage()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebImage::CWebImage(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

// The order of the fields is the file format, and reading must mirror writing. Storing writes the
// full set, while loading takes the later groups only from files new enough to hold them: version
// 800 has the natural size and border colour but no effects. Fields that are not read keep the
// values they had.
void CWebImage::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strImageFile << m_nStretch << m_strAltText << m_nBorderWidth << m_strLinkUrl << m_strLinkTarget;
        ar << m_nNaturalWidth << m_nNaturalHeight << static_cast<DWORD>(m_crBorderColor);
        ar << m_strLinkAttributes << m_strPngName;
        SerializeEffectArray(ar, m_effects);
        return;
    }
    ar >> m_strImageFile >> m_nStretch >> m_strAltText >> m_nBorderWidth >> m_strLinkUrl >> m_strLinkTarget;
    const int version = GetFileVersion();
    if (version >= 770) {
        DWORD color = 0;
        ar >> m_nNaturalWidth >> m_nNaturalHeight >> color;
        m_crBorderColor = color;
    }
    if (version >= 900) {
        ar >> m_strLinkAttributes >> m_strPngName;
        SerializeEffectArray(ar, m_effects);
    }
}

CString CWebImage::GetTypeName() const { return "Image"; }
int CWebImage::GetTypeCode() const { return 3; }
BOOL CWebImage::IsDivWrapped() const { return FALSE; }
// The path and effects stay, so the next Draw loads the picture again.
void CWebImage::ReleaseImage() { m_picture.Clear(); }
CRect CWebImage::GetImageRect() const { return m_rcPosition; }

// ------------------------------------------------------------------ picture

bool CWebImage::LoadPicture()
{
    if (!m_picture.Load(m_strImageFile))
        return false;
    // Replayed in list order without recording, as recording would append to the list being
    // walked.
    for (const CEffect& effect : m_effects)
        ApplyEffect(effect, FALSE);
    return true;
}

void CWebImage::ApplyEffect(const CEffect& effect, BOOL record)
{
    // The picture may be missing; the effect is then only recorded and
    // takes its turn at the next successful load.
    if (m_picture.IsValid())
        imageeffects::Apply(m_picture.GetImage(), effect.m_nType,
                            CSize(m_rcPosition.right - m_rcPosition.left, m_rcPosition.bottom - m_rcPosition.top));
    if (record)
        m_effects.Add(effect);
    m_picture.DropCachedBitmap();
    UpdateAllViews();
}

void CWebImage::SetImageFile(const CString& path, int sizeMode)
{
    // An equal path returns before sizeMode is looked at, so this call cannot change the stretch
    // flag alone.
    if (paths::EqualNoCase(path, m_strImageFile))
        return;
    m_strImageFile = path;
    m_picture.Clear();
    LoadPicture();
    // FitToImageSize does nothing unless the flag is 0, so it is cleared for the fit and the
    // wanted mode is stored afterwards. If the load failed, the rectangle stays as it was.
    m_nStretch = 0;
    FitToImageSize();
    m_nStretch = sizeMode;
}

void CWebImage::RestoreOriginalSize()
{
    // An image read back (undo, a file) loads its picture at the first
    // drawing; the command must not depend on a paint having come first.
    if (!m_picture.IsValid() && !m_strImageFile.IsEmpty())
        LoadPicture();
    const int stretch = m_nStretch;
    m_nStretch = 0;
    FitToImageSize();
    m_nStretch = stretch;
    UpdateAllViews();
}

CPageViewInterface* CWebImage::ViewForResize() const
{
    // A new object has not been drawn yet, so it may know no view.
    if (m_pView)
        return m_pView;
    return m_pDocument ? m_pDocument->GetFirstPageView() : nullptr;
}

void CWebImage::FitToImageSize()
{
    if (m_nStretch || !m_picture.IsValid())
        return;
    const CSize size = m_picture.GetSize();
    const int b = BorderForSizes();
    CRect r = m_rcPosition;
    // In a reversed rectangle the smaller edge stays put and the other moves. With left 50, right
    // 20, a picture 100 wide and a border of 5, left becomes 20 + 110 = 130.
    if (r.right < r.left)
        r.left = r.right + size.cx + 2 * b;
    else
        r.right = r.left + size.cx + 2 * b;
    if (r.bottom < r.top)
        r.top = r.bottom + size.cy + 2 * b;
    else
        r.bottom = r.top + size.cy + 2 * b;
    SetRect(r, ViewForResize());
}

// ----------------------------------------------------------------- geometry

bool CWebImage::IsFreeResize() const
{
    // Asks for the keys as they are now, so pressing or releasing Ctrl during a drag counts from
    // the next SetRect.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void CWebImage::SetRect(const CRect& rect, CPageViewInterface* view)
{
    CRect r = rect;
    if (!IsFreeResize() && m_picture.IsValid()) {
        r.NormalizeRect();
        const CSize size = m_picture.GetSize();
        const double ratio = static_cast<double>(size.cx) / static_cast<double>(size.cy);
        // The side that is too long for the picture's ratio is shortened, so the result fits
        // inside the dragged rectangle. For a 200 x 100 picture, ratio 2, a 100 x 100 drag becomes
        // 100 x 50 and a 300 x 100 drag becomes 200 x 100.
        if (m_nLastHit == 5) {
            const int w = r.Width(), h = r.Height();
            if (h > 0 && ratio > static_cast<double>(w) / h)
                r.bottom = r.top + static_cast<int>(w / ratio);
            else
                r.right = r.left + static_cast<int>(h * ratio);
        }
    }
    CWebBase::SetRect(r, view);
}

int CWebImage::HitTest(CPoint point, CPageViewInterface* view, BOOL handles)
{
    // Remembered because SetRect is not told which handle is being dragged.
    m_nLastHit = CWebBase::HitTest(point, view, handles);
    return m_nLastHit;
}

int CWebImage::BorderForSizes() const
{
    return WithinPageRange(m_nBorderWidth);
}

CSize CWebImage::SizeInPage() const
{
    const CRect& r = m_rcPosition;
    const int b = BorderForSizes();
    CSize size(r.right - r.left - 2 * b, r.bottom - r.top - 2 * b);
    if (m_nStretch == 0) {
        // Each axis is limited on its own. With a natural width of 200 and a border of 5, a
        // rectangle 220 wide gives 200, but one 205 wide gives 195. The 64-bit sum cannot
        // overflow, whatever natural size was read from a file.
        if (r.right - r.left >= int64_t{m_nNaturalWidth} + 2 * b)
            size.cx = m_nNaturalWidth;
        if (r.bottom - r.top >= int64_t{m_nNaturalHeight} + 2 * b)
            size.cy = m_nNaturalHeight;
    }
    return size;
}

// ------------------------------------------------------------------ drawing

void CWebImage::Draw(QPainter* painter)
{
    if (!painter)
        return;
    painter->save();
    const CRect r = GetNormalizedRect();
    const COLORREF back = GetBackColor();
    const QColor fill(GetRValue(back), GetGValue(back), GetBValue(back));
    const QColor frame(GetRValue(m_crBorderColor), GetGValue(m_crBorderColor), GetBValue(m_crBorderColor));

    // Tried again at every repaint while it fails; a web address is fetched
    // in the background once, and what it gave is kept.
    if (!m_strImageFile.IsEmpty() && !m_picture.IsValid())
        LoadPicture();

    if (m_picture.IsValid()) {
        // DrawImage takes the background and frame colours from this brush and pen, so they must
        // be set before the call.
        painter->setBrush(fill);
        painter->setPen(frame);
        DrawImage(*painter, r);
    } else {
        // A pen of width 0 still draws one pixel, inside the rectangle.
        const int pen = std::max(BorderForSizes(), 1);
        painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), frame);
        painter->fillRect(QRect(r.left + pen, r.top + pen, r.Width() - 2 * pen, r.Height() - 2 * pen), fill);
        const char* notice = "Image not found";
        if (m_strImageFile.IsEmpty())
            notice = "Double click to select an image";
        else if (CImageHolder::IsBeingFetched(m_strImageFile))
            notice = "Loading image...";
        DrawPlaceholderText(*painter, r, notice);
        RaiseMarker();
        DrawMarkerIcon(painter);
        LowerMarker();
    }
    painter->restore();
}

void CWebImage::DrawImage(QPainter& painter, const CRect& rect)
{
    const CSize size = m_picture.GetSize();
    m_nNaturalWidth = size.cx;
    m_nNaturalHeight = size.cy;
    const int b = BorderForSizes();
    CRect r = rect;
    r.DeflateRect(b, b);
    // The same limit as in SizeInPage, so an unstretched picture is cut down to its natural size
    // but never enlarged.
    if (m_nStretch == 0) {
        if (r.Width() > m_nNaturalWidth)
            r.right = r.left + m_nNaturalWidth;
        if (r.Height() > m_nNaturalHeight)
            r.bottom = r.top + m_nNaturalHeight;
    }
    if (b != 0) {
        // Built from the limited rectangle, so the frame sits tight around the picture and not at
        // the object's edge. The inside is then refilled with the background, which shows through
        // transparent pixels.
        const QRect outer(r.left - b, r.top - b, r.Width() + 2 * b, r.Height() + 2 * b);
        painter.fillRect(outer, painter.pen().color());
        painter.fillRect(outer.adjusted(b, b, -b, -b), painter.brush());
    }
    m_picture.DrawStretched(painter, r);
}
