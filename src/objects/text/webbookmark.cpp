/*
 * Keeps a named anchor on the page, shown in the editor as a small flag and written as an a
 * element with a name. The flag is painted once into a shared image, and its size, copied into
 * each object, sets the smallest rectangle SetRect accepts and the area Draw fills. The anchor
 * name is set when the object is created in a document, by loading, by cloning or through
 * ApplyName.
 */
#include "objects/text/webbookmark.h"

#include <QPainter>
#include <QPainterPath>

#include "canvas/objectfactory.h"
#include "model/richhtml.h"
#include "model/veltranodoc.h"

IMPLEMENT_SERIAL(CWebBookmark, CWebBase, 0)

REGISTER_OBJECT_KIND(5023, CWebBookmark,
                     [](const CRect& r, CVeltranoDoc* doc) -> CWebBase* {
                         auto* mark = new CWebBookmark(r);
                         // Without a document there is no source for a unique name, so the anchor
                         // name stays empty.
                         if (doc)
                             mark->SetAnchorName(doc->MakeUniqueBookmarkName());
                         return mark;
                     },
                     nullptr);

CWebBookmark::CWebBookmark() : CWebBookmark(CRect()) {}

CWebBookmark::CWebBookmark(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
    m_nMarkerWidth = Marker().width();
    m_nMarkerHeight = Marker().height();
}

CString CWebBookmark::GetTypeName() const { return "Bookmark"; }
int CWebBookmark::GetTypeCode() const { return 35; }

void CWebBookmark::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strAnchorName;
    else
        ar >> m_strAnchorName;
}

// The image is built at the first call, which the constructor makes, and then lives until the
// program ends, so the reference stays valid.
const QImage& CWebBookmark::Marker()
{
    static const QImage marker = [] {
        QImage image(kMarkerSize, kMarkerSize, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRectF(4, 2, 1.5, 14), QColor(64, 64, 64));       // the pole
        QPainterPath flag;
        flag.moveTo(5.5, 2.5);
        flag.lineTo(15, 5.5);
        flag.lineTo(5.5, 9);
        flag.closeSubpath();
        p.fillPath(flag, QColor(0, 0, 160));
        p.fillRect(QRectF(2, 15.5, 6, 1.5), QColor(64, 64, 64));     // the foot
        return image;
    }();
    return marker;
}

void CWebBookmark::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect r = GetNormalizedRect();
    // Centres the marker but never starts it left of or above the rectangle. In a rectangle
    // smaller than the marker, the image is scaled down to fit.
    const int x = std::max(r.left, (r.left + r.right) / 2 - m_nMarkerWidth / 2);
    const int y = std::max(r.top, (r.top + r.bottom) / 2 - m_nMarkerHeight / 2);
    const QRect place(x, y, std::min(r.Width(), m_nMarkerWidth), std::min(r.Height(), m_nMarkerHeight));
    if (place.isEmpty())
        return;
    // Saving and restoring keeps the smoothing hint from affecting objects painted later.
    painter->save();
    painter->fillRect(place, QColor(0xE6, 0xE6, 0xE6));
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(place, Marker());
    painter->restore();
}

// A rectangle may arrive inverted, and it stays inverted: the lower coordinate is kept and the
// other moves away from it. With a marker 20 wide, left 50 and right 45 become left 65 and right
// 45, while left 45 and right 50 become 45 and 65.
void CWebBookmark::SetRect(const CRect& rect, CPageViewInterface* view)
{
    CRect r = rect;
    if (r.right < r.left) {
        if (r.left - r.right < m_nMarkerWidth)
            r.left = r.right + m_nMarkerWidth;
    } else if (r.right - r.left < m_nMarkerWidth) {
        r.right = r.left + m_nMarkerWidth;
    }
    if (r.bottom < r.top) {
        if (r.top - r.bottom < m_nMarkerHeight)
            r.top = r.bottom + m_nMarkerHeight;
    } else if (r.bottom - r.top < m_nMarkerHeight) {
        r.bottom = r.top + m_nMarkerHeight;
    }
    CWebBase::SetRect(r, view);
}

// The anchor holds a non-breaking space so that the element isn't empty. The user's own HTML
// before, inside and after the tag is left out when bare is set.
CString CWebBookmark::GetHTML(BOOL bare, BOOL)
{
    CString html = bare ? CString() : m_strHtmlBefore;
    html += "<a name=\"" + RichHtml::EscapeAttribute(m_strAnchorName) + "\"";
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    html += ">&nbsp;</a>\r\n";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

void CWebBookmark::ApplyName(const CString& name)
{
    // An unchanged name takes no snapshot and leaves the document's modified flag alone.
    if (name == m_strAnchorName)
        return;
    m_strAnchorName = name;
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}

// The name is copied before the object joins a document, so AddObject already sees it complete.
// Without a document the caller is left holding the copy.
CWebBase* CWebBookmark::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebBookmark(m_rcPosition);
    CopyBaseTo(*copy);
    copy->m_strAnchorName = m_strAnchorName;
    if (doc)
        doc->AddObject(copy);
    return copy;
}
