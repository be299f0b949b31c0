/*
 * Implements a banner: one line of text over a colour, gradient or picture, shown on the page and
 * published as a GIF. Draw paints the background first and then the text, RenderPicture turns the
 * object into an image for ExportFiles, and GetHTML writes the img element that shows it. The font
 * and the background picture are caches of m_font and m_strImageFile, so changes go through
 * UpdateFont and SetImageFile, or clear the cache themselves. A size preset overrides the size
 * given to SetRect.
 */
#include "objects/graphics/webbanner.h"

#include <QFontMetrics>
#include <algorithm>
#include <QPainter>

#include "model/richhtml.h"
#include "model/veltranodoc.h"
#include "objects/graphics/gradientstyles.h"
#include "objects/graphics/graphicsoutput.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

// The schema number is 0; Serialize tells record layouts apart by the file version instead.
IMPLEMENT_SERIAL(CWebBanner, CWebBase, 0)

namespace {

// The longest face name the stored font description holds.
constexpr int kMaxFaceLength = 31;

// A COLORREF holds red in its lowest byte, the reverse of Qt's order, so the channels are passed
// one by one.
QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The default GUI font, in which the missing-picture notice is written.
QFont GuiFont()
{
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPixelSize(11);
    return font;
}

} // namespace

CWebBanner::CWebBanner() : CWebGeneratedPicture("gif") { Init(); }

CWebBanner::CWebBanner(const CRect& rect) : CWebGeneratedPicture(rect, "gif") { Init(); }

// Shared by both constructors. Draw takes its alignment from m_nHorzAlign2 and m_nVertAlign2, not
// from the two fields set here.
void CWebBanner::Init()
{
    m_crBackColor = 0xFFFFFF;
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
    UpdateFont(m_font);
}

CString CWebBanner::GetTypeName() const { return "Banner"; }
int CWebBanner::GetTypeCode() const { return 30; }
// GetHTML puts the absolute position on the img element itself.
BOOL CWebBanner::IsDivWrapped() const { return FALSE; }

// ------------------------------------------------------------------ record

void CWebBanner::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        // The order and width of these fields are the file format and must match the reading
        // below. The newest layout is the one written, including the background fields; colours go
        // through DWORD to fix their size at 32 bits.
        ar << m_strText << m_bUsePageTitle << m_nReserved << m_font.face << m_font.height << m_font.weight
           << m_font.underline << m_font.italic << static_cast<DWORD>(m_crText) << m_nHorzAlign2 << m_nVertAlign2
           << m_nHorzOffset << m_nVertOffset << m_nSizePreset << m_strImageFile << m_strGeneratedFile
           << m_nBackgroundKind << m_nImageMode << m_nGradientStyle << static_cast<DWORD>(m_crSecond);
        return;
    }
    DWORD text = 0;
    ar >> m_strText >> m_bUsePageTitle >> m_nReserved >> m_font.face >> m_font.height >> m_font.weight
        >> m_font.underline >> m_font.italic >> text >> m_nHorzAlign2 >> m_nVertAlign2 >> m_nHorzOffset
        >> m_nVertOffset >> m_nSizePreset >> m_strImageFile >> m_strGeneratedFile;
    m_crText = text;
    // Records before 710 end at the generated file name, so reading further would take bytes of
    // whatever follows. They have no background kind; a picture name stands in for it and selects
    // kind 2.
    if (GetFileVersion() >= 710) {
        DWORD second = 0;
        ar >> m_nBackgroundKind >> m_nImageMode >> m_nGradientStyle >> second;
        m_crSecond = second;
    } else if (!m_strImageFile.IsEmpty()) {
        m_nBackgroundKind = 2;
    }
    // The stored description holds at most 31 characters of the face.
    if (m_font.face.GetLength() > kMaxFaceLength)
        m_font.face = m_font.face.Left(kMaxFaceLength);
    // Values the program never writes fall back to the defaults.
    if (PresetSize(m_nSizePreset).cx == 0 && m_nSizePreset != 0)
        m_nSizePreset = 0;
    if (!gradientstyles::IsValid(m_nGradientStyle))
        m_nGradientStyle = 0;
    // A generated name is joined to the output folder: only a bare name may stay.
    if (paths::BareFileName(m_strGeneratedFile) != m_strGeneratedFile)
        m_strGeneratedFile.Empty();
    // The fields were read straight into m_font, so this call is what makes Draw build a new font
    // from them.
    UpdateFont(m_font);
}

void CWebBanner::SerializeEmbeddedFile(CArchive& ar)
{
    CVeltranoDoc* doc = m_pDocument;
    // An object being loaded may not be attached to a document yet; the archive's own document
    // then takes its place, after a check of its type. With neither, nothing is read or written.
    if (!doc && ar.m_pDocument && ar.m_pDocument->IsKindOf(RUNTIME_CLASS(CVeltranoDoc)))
        doc = static_cast<CVeltranoDoc*>(ar.m_pDocument);
    if (!doc)
        return;
    if (ar.IsStoring()) {
        doc->WriteEmbeddedFile(ar, m_strImageFile);
        return;
    }
    // The picture may now lie under another path. Clearing the cached one makes DrawBackground
    // load from the new name.
    m_strImageFile = doc->ReadEmbeddedFile(ar);
    m_picture.Clear();
}

// ------------------------------------------------------------------ size

CSize CWebBanner::PresetSize(int preset)
{
    // A width of 0 means no fixed size. Callers test only cx, and Serialize also uses it to
    // recognise unknown presets.
    switch (preset) {
    case 1: return CSize(468, 60);
    case 2: return CSize(234, 60);
    case 3: return CSize(392, 72);
    default: return CSize(0, 0);
    }
}

// Keeps the upper left corner of the visible area in place, even for a rectangle dragged
// backwards. Preset 2 turns (10, 20, 50, 50) into (10, 20, 244, 80); with right 0 and left 100,
// preset 1 keeps right and moves left to 468.
CRect CWebBanner::ApplyPreset(const CRect& rect, int preset)
{
    const CSize size = PresetSize(preset);
    if (size.cx == 0)
        return rect;
    CRect r = rect;
    if (r.right < r.left)
        r.left = r.right + size.cx;
    else
        r.right = r.left + size.cx;
    if (r.bottom < r.top)
        r.top = r.bottom + size.cy;
    else
        r.bottom = r.top + size.cy;
    return r;
}

void CWebBanner::SetRect(const CRect& rect, CPageViewInterface* view)
{
    // While a preset is chosen, a resize only moves the banner. Applying the preset twice, as
    // happens from ApplyBannerSize, gives the same rectangle.
    CWebBase::SetRect(ApplyPreset(rect, m_nSizePreset), view);
}

void CWebBanner::ApplyBannerSize()
{
    if (PresetSize(m_nSizePreset).cx == 0 || !m_pDocument)
        return;
    // The resize goes through SetRect once per view, so it takes effect only where the document
    // has a view.
    for (CPageViewInterface* view : m_pDocument->GetViews())
        SetRect(ApplyPreset(m_rcPosition, m_nSizePreset), view);
}

// ------------------------------------------------------------------ drawing

QFont CWebBanner::MakeFont(const BannerFont& description)
{
    QFont font(toQString(description.face));
    // The stored weight and Qt 6's QFont::Weight share one scale (100 thin,
    // 400 regular, 700 bold, up to 1000); 0 asks for no particular weight.
    font.setWeight(description.weight <= 0 ? QFont::Normal
                                           : QFont::Weight(std::clamp(description.weight, 1, 1000)));
    font.setItalic(description.italic != 0);
    font.setUnderline(description.underline != 0);
    font.setStrikeOut(description.strikeOut != 0);
    const int height = description.height;
    // A negative height is the character height without the cell's extra space, which is what Qt's
    // pixel size means. A height of 0 leaves Qt's default size.
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        // A positive height is the cell height: ascent and descent together.
        font.setPixelSize(height);
        // Measures the font at the requested size and scales it down in proportion: if 20 yields a
        // cell of 25, the size becomes 20 * 20 / 25 = 16. The 64-bit product avoids overflow, and
        // the minimum of 1 is there because Qt rejects a pixel size of 0.
        const int cell = QFontMetrics(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, static_cast<int>(static_cast<long long>(height) * height / cell)));
    }
    return font;
}

void CWebBanner::UpdateFont(const BannerFont& font)
{
    m_font = font;
    m_bFontMade = false;   // made at the next drawing, where a GUI is sure to run
}

CString CWebBanner::DisplayText() const
{
    // The page title wins over the banner's own text, but only with a document to ask. Draw and
    // the alt attribute both use this method, so picture and description agree.
    if (m_bUsePageTitle && m_pDocument)
        return m_pDocument->GetSettings().m_strTitle;
    return m_strText;
}

void CWebBanner::SetImageFile(const CString& path)
{
    m_strImageFile = path;
    // Cleared first, so that an empty path leaves no earlier picture behind.
    m_picture.Clear();
    if (!path.IsEmpty())
        m_picture.Load(path);
}

// Fills r and may move textRect, which Draw uses afterwards for the text. A picture that cannot be
// loaded gets a notice, while kind 2 without a file name and a gradient that gives no image both
// end at the plain colour.
void CWebBanner::DrawBackground(QPainter& painter, const CRect& r, CRect& textRect)
{
    const QRect area(r.left, r.top, r.Width(), r.Height());
    if (m_nBackgroundKind == 2 && !m_strImageFile.IsEmpty()) {
        // Tried again at each drawing while the picture is not valid, so a file that turns up
        // later is shown.
        if (!m_picture.IsValid())
            m_picture.Load(m_strImageFile);
        if (m_picture.IsValid()) {
            const CSize size = m_picture.GetSize();
            m_nPictureWidth = size.cx;
            m_nPictureHeight = size.cy;
            if (m_nImageMode == 1) {
                m_picture.DrawStretched(painter, r);
            } else {
                CPictureSourceAdapter<CImageHolder> source(m_picture);
                CString none;
                DrawTiledImage(&painter, r, source, none, !m_bExporting);
            }
            return;
        }
        // The picture is missing: a framed box that says so.
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        // A one-pixel pen draws one pixel beyond the given width and height; the reduction keeps
        // the frame inside the banner.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        textRect.top += 2;
        painter.setFont(GuiFont());
        painter.setPen(Qt::black);
        const QRect notice(textRect.left, textRect.top, textRect.Width(), textRect.Height());
        painter.drawText(notice, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, QStringLiteral("Image not found"));
        RaiseMarker();
        DrawMarkerIcon(&painter);
        LowerMarker();
        // Only the background ends here: Draw still writes the banner's text over the notice.
        return;
    }
    if (m_nBackgroundKind == 1) {
        // Past the picture limit the gradient gives way to the plain colour.
        const QImage gradient =
            gradientstyles::Render(area.width(), area.height(), m_nGradientStyle, m_crBackColor, m_crSecond);
        if (!gradient.isNull()) {
            painter.drawImage(area.topLeft(), gradient);
            return;
        }
    }
    painter.fillRect(area, ToQColor(m_crBackColor));
}

void CWebBanner::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect r = GetNormalizedRect();
    if (r.IsRectEmpty())
        return;
    // Nothing may return between here and restore, or the banner's clip and font would stay on the
    // caller's painter.
    painter->save();
    CRect textRect = r;
    DrawBackground(*painter, r, textRect);

    // Any int may be typed or read; beyond the page's coordinates the text
    // is off the banner either way.
    const int dx = WithinPageRange(m_nHorzOffset);
    const int dy = WithinPageRange(m_nVertOffset);
    // An offset pushes the text away from the edge it is aligned to. Centred text has only its
    // left or top edge moved, so it shifts by half: 20 in a banner 200 wide moves the middle from
    // 100 to 110.
    if (m_nHorzAlign2 == 2)
        textRect.right -= dx;
    else
        textRect.left += dx;
    if (m_nVertAlign2 == 2)
        textRect.bottom -= dy;
    else
        textRect.top += dy;
    int flags = Qt::TextSingleLine;
    // Values other than 1 and 2 count as left and top.
    flags |= m_nHorzAlign2 == 1 ? Qt::AlignHCenter : m_nHorzAlign2 == 2 ? Qt::AlignRight : Qt::AlignLeft;
    flags |= m_nVertAlign2 == 1 ? Qt::AlignVCenter : m_nVertAlign2 == 2 ? Qt::AlignBottom : Qt::AlignTop;
    // Must come before the text is measured, since the ellipsis is worked out with the same
    // m_qfont that paints the text.
    if (!m_bFontMade) {
        m_qfont = MakeFont(m_font);
        m_bFontMade = true;
    }
    painter->setFont(m_qfont);
    painter->setPen(ToQColor(m_crText));
    painter->setBrush(Qt::NoBrush);
    const QRect box(textRect.left, textRect.top, textRect.Width(), textRect.Height());
    // One line; a text longer than the banner ends with an ellipsis.
    const QString text = QFontMetrics(m_qfont).elidedText(displayText(DisplayText()), Qt::ElideRight,
                                                           std::max(box.width(), 0));
    // Offsets can push the text past the banner, so it is cut at the edges. Intersecting keeps any
    // clip the caller has already set.
    painter->setClipRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::IntersectClip);
    painter->drawText(box, flags, text);
    painter->restore();
}

QImage CWebBanner::RenderPicture()
{
    // RGB32 has no transparency, so the picture is opaque. A null result makes ExportFiles report
    // failure.
    return graphicsoutput::RenderAtOrigin(*this, m_bExporting, QImage::Format_RGB32, Qt::black);
}

// ------------------------------------------------------------------ output

CString CWebBanner::GetHTML(BOOL bare, BOOL)
{
    using graphicsoutput::AttributeValue;
    // The bare form leaves out the surrounding HTML, the position and the extra attributes, and
    // keeps only the img element with its size and alt text.
    CString html;
    if (!bare)
        html += m_strHtmlBefore;
    html += "<img src=\"" + RichHtml::EscapeAddress(OutputAddress()) + "\" id=\"" + AttributeValue(m_strName) + "\"";
    html += CString::Formatted(" width=\"%d\" height=\"%d\"", m_rcPosition.right - m_rcPosition.left,
                               m_rcPosition.bottom - m_rcPosition.top);
    html += " align=\"top\" alt=\"" + AttributeValue(DisplayText()) + "\"";
    if (!bare) {
        // The $...$ names are written out as placeholders; this method does not fill them in.
        html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
                "z-index:$Z_INDEX$\"";
        // Goes inside the tag unescaped, so it has to consist of valid attributes.
        if (!m_strHtmlInside.IsEmpty())
            html += " " + m_strHtmlInside;
    }
    html += ">";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

BOOL CWebBanner::ExportFiles(const CString& folder)
{
    // Both the file name and the picture are checked before anything is written.
    const CString file = OutputFile();
    if (file.IsEmpty())
        return FALSE;
    const QImage picture = RenderPicture();
    if (picture.isNull())
        return FALSE;
    return graphicsoutput::WriteGif(picture, folder, file, false, 0) ? TRUE : FALSE;
}

void CWebBanner::ForEachGeneratedPicture(const std::function<void(const CString&)>& visit)
{
    CWebGeneratedPicture::ForEachGeneratedPicture(visit);
    // The published GIF is drawn over the background picture, when that is
    // the background shown.
    if (m_nBackgroundKind == 2)
        visit(m_strImageFile);
}

// ------------------------------------------------------------------ copies

CWebBase* CWebBanner::Clone(CVeltranoDoc* doc) const
{
    // With a document the copy is passed to AddObject; without one, the returned pointer is all
    // that refers to it. A field added to the class has to be copied here as well, besides
    // Serialize and the two sheet methods.
    auto* copy = new CWebBanner(m_rcPosition);
    CopyBaseTo(*copy);
    copy->m_bInheritBackColor = m_bInheritBackColor;
    copy->m_strText = m_strText;
    copy->m_bUsePageTitle = m_bUsePageTitle;
    copy->m_nReserved = m_nReserved;
    copy->m_crText = m_crText;
    copy->m_strImageFile = m_strImageFile;
    copy->m_nHorzAlign2 = m_nHorzAlign2;
    copy->m_nVertAlign2 = m_nVertAlign2;
    copy->m_nHorzOffset = m_nHorzOffset;
    copy->m_nVertOffset = m_nVertOffset;
    copy->m_nSizePreset = m_nSizePreset;
    copy->m_nBackgroundKind = m_nBackgroundKind;
    copy->m_nImageMode = m_nImageMode;
    copy->m_nGradientStyle = m_nGradientStyle;
    copy->m_crSecond = m_crSecond;
    // Copies the description, not the finished QFont; the copy makes its own when first drawn, and
    // loads its own picture then too.
    copy->UpdateFont(m_font);
    if (doc)
        doc->AddObject(copy);
    // Comes after AddObject, so that the copy has already been added to its document when its
    // generated file is reset.
    copy->ResetGeneratedFile();
    return copy;
}

// ------------------------------------------------------------------ sheet

BannerValues CWebBanner::GetValues() const
{
    BannerValues v;
    // Follows the same rule as DisplayText, so the sheet shows the text that the banner displays.
    v.text = m_bUsePageTitle && m_pDocument ? m_pDocument->GetSettings().m_strTitle : m_strText;
    v.usePageTitle = m_bUsePageTitle;
    v.backColor = m_crBackColor;
    v.textColor = m_crText;
    v.font = m_font;
    v.imageFile = m_strImageFile;
    v.horzAlign = m_nHorzAlign2;
    v.vertAlign = m_nVertAlign2;
    v.horzOffset = m_nHorzOffset;
    v.vertOffset = m_nVertOffset;
    v.sizePreset = m_nSizePreset;
    v.gradientStyle = m_nGradientStyle;
    v.backgroundKind = m_nBackgroundKind;
    v.imageMode = m_nImageMode;
    v.secondColor = m_crSecond;
    return v;
}

bool CWebBanner::ApplyValues(const BannerValues& v)
{
    // Unchanged values stop here, so confirming the sheet without an edit neither marks the
    // document modified nor takes a snapshot.
    if (v == GetValues())
        return false;
    // Compared before anything is assigned, so the picture is loaded again only when its path
    // differs.
    if (v.imageFile != m_strImageFile)
        SetImageFile(v.imageFile);
    m_strText = v.text;
    m_bUsePageTitle = v.usePageTitle;
    m_crBackColor = v.backColor;
    m_crText = v.textColor;
    m_nHorzAlign2 = v.horzAlign;
    m_nVertAlign2 = v.vertAlign;
    m_nHorzOffset = v.horzOffset;
    m_nVertOffset = v.vertOffset;
    m_nSizePreset = v.sizePreset;
    m_nGradientStyle = v.gradientStyle;
    m_nBackgroundKind = v.backgroundKind;
    m_nImageMode = v.imageMode;
    m_crSecond = v.secondColor;
    // Needs the new m_nSizePreset, so it follows the assignments; without a preset the rectangle
    // stays as it is.
    ApplyBannerSize();
    UpdateFont(v.font);
    // Views are refreshed once the size and font are in place, and the snapshot comes last so that
    // it is taken with the new values.
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
    return true;
}
