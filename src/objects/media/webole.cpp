/*
 * Keeps OLE objects that came with a page: their data, their stored picture and the rectangle they
 * are shown in. The object owns its item, and SetItem links the item back so that UpdateExtent can
 * resize its owner. Draw paints the stored picture both on the canvas and for ExportFiles, which
 * saves it as a GIF. GetHTML and ExportFiles both take the file name from OutputFile, so the page
 * and the file on disk agree. Inserting and double-clicking only show a message.
 */
#include "objects/media/webole.h"

#include <QPainter>

#include "canvas/objectfactory.h"
#include "canvas/placeholder.h"
#include "model/richhtml.h"
#include "model/veltranodoc.h"
#include "modeldlg/propertysheet.h"
#include "objects/graphics/graphicsoutput.h"
#include "objects/media/mediacommon.h"
#include "objects/media/weboledlg.h"
#include "platform/archive.h"
#include "platform/paths.h"
#include "render/picturewriter.h"
#include "shell/shellui.h"
#include "platform/outputnames.h"

IMPLEMENT_SERIAL(COleClientItemEx, COleClientItem, 0)
IMPLEMENT_SERIAL(CWebOle, CWebBase, 0)

const char* const kOleNotAvailableText =
    "Embedding OLE objects is not available here: no program can be started to create or edit them.\n"
    "OLE objects of pages opened from a file are kept with their data, shown with their stored picture "
    "and saved back unchanged.";

namespace {

// HIMETRIC (0.01 mm) to pixels at 100 pixels per inch.
int ExtentToPixels(int himetric) { return MulDiv(himetric, 10, 254); }

const QImage& Icon()
{
    static const QImage icon = media::MakeIcon("OLE", QColor(120, 90, 160));
    return icon;
}

void ShowNotAvailable()
{
    ShellUi().Message(nullptr, QMessageBox::Information, QStringLiteral("Insert Object"),
                      QString::fromLatin1(kOleNotAvailableText), QMessageBox::Ok);
}

// The insert tool's step: nothing can be embedded here, so the user is told
// why and the new object is taken away again.
bool FinishOle(CWebBase*, CVeltranoView*)
{
    ShowNotAvailable();
    return false;
}

} // namespace

REGISTER_OBJECT_KIND(5037, CWebOle, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebOle(r); },
                     FinishOle);
// A copied OLE object carries its item on the clipboard.
ALLOW_PASTE_CLASS(COleClientItemEx);

// ------------------------------------------------------------------ item

int COleClientItemEx::UpdateExtent()
{
    // Carries a change of the item's own size over to the owner's rectangle. Returns 1 only when
    // something changed; without an owner or an extent, or with an equal one, it returns 0.
    CSize extent;
    if (!m_pOwner || !GetExtent(extent))
        return 0;
    const CSize stored = m_pOwner->GetExtent();
    if (extent == stored)
        return 0;
    CRect r = m_pOwner->GetRect();
    // No earlier extent means there is no scale to keep, so the item's natural size is used: 2540
    // HIMETRIC becomes 100 pixels.
    if (stored.cx == 0 && stored.cy == 0) {
        r.right = r.left + ExtentToPixels(extent.cx);
        r.bottom = r.top + ExtentToPixels(extent.cy);
    } else {
        // Otherwise the user's scaling is kept by growing the sides in proportion: 200 pixels wide
        // with the extent going from 2540 to 5080 gives 400. The zero tests keep each side from
        // being divided by zero.
        if (stored.cx != 0)
            r.right = r.left + MulDiv(r.Width(), extent.cx, stored.cx);
        if (stored.cy != 0)
            r.bottom = r.top + MulDiv(r.Height(), extent.cy, stored.cy);
    }
    m_pOwner->SetRectDirect(r);
    // Stored last, as the scaling above needs the old extent; the next call then finds both equal
    // and does nothing.
    m_pOwner->SetExtent(extent);
    m_pOwner->UpdateAllViews();
    return 1;
}

// ------------------------------------------------------------------ object

CWebOle::CWebOle()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebOle::CWebOle(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

// Takes ownership, and the former item is destroyed. A null item is allowed and leaves the object
// without a picture.
void CWebOle::SetItem(std::unique_ptr<COleClientItemEx> item)
{
    m_pItem = std::move(item);
    if (m_pItem)
        m_pItem->SetOwner(this);
}

void CWebOle::SetExtent(CSize extent)
{
    m_nExtentWidth = extent.cx;
    m_nExtentHeight = extent.cy;
}

void CWebOle::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nExtentWidth << m_nExtentHeight;
        // Written even when there is no item; the null pointer keeps the place in the record that
        // ReadObject expects.
        ar.WriteObject(m_pItem.get());
        ar << m_strGifFile;
        return;
    }
    ar >> m_nExtentWidth >> m_nExtentHeight;
    CObject* item = ar.ReadObject(RUNTIME_CLASS(COleClientItemEx));
    // Going through SetItem gives the loaded item its owner, without which UpdateExtent would do
    // nothing.
    SetItem(std::unique_ptr<COleClientItemEx>(static_cast<COleClientItemEx*>(item)));
    ar >> m_strGifFile;
}

void CWebOle::Draw(QPainter* painter)
{
    CRect r = m_rcPosition;
    // Normalizes a copy, so a rectangle with swapped sides still draws and the stored one is
    // unchanged.
    r.NormalizeRect();
    if (!m_bInheritBackColor)
        painter->fillRect(r.left, r.top, r.Width(), r.Height(), QColor(GetRValue(m_crBackColor),
                                                                       GetGValue(m_crBackColor),
                                                                       GetBValue(m_crBackColor)));
    const QImage* picture = m_pItem ? &m_pItem->GetPicture() : nullptr;
    if (!picture || picture->isNull()) {
        // The placeholder is for the canvas only. During export an object without a picture leaves
        // just its background, if it has one.
        if (!m_bExporting)
            DrawObjectPlaceholder(painter, r, Icon());
        return;
    }
    // The item draws at its own size when the object is larger.
    CSize extent;
    if (m_pItem->GetExtent(extent)) {
        // Only ever shrinks: with an item 100 pixels wide, an object of 300 draws it at 100, while
        // an object of 60 squeezes it into 60. Without an extent the picture fills the whole
        // rectangle.
        r.right = std::min(r.right, r.left + ExtentToPixels(extent.cx));
        r.bottom = std::min(r.bottom, r.top + ExtentToPixels(extent.cy));
    }
    if (r.IsRectEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(QRect(r.left, r.top, r.Width(), r.Height()), *picture);
    painter->restore();
}

// An unchanged rectangle ends here, so the base class does no work for it.
void CWebOle::SetRect(const CRect& rect, CPageViewInterface* view)
{
    if (rect == m_rcPosition)
        return;
    CWebBase::SetRect(rect, view);
}

void CWebOle::OnDoubleClick(CPageViewInterface*) { ShowNotAvailable(); }

// Returns false without an undo step when neither the colour nor the inherit flag differs.
bool CWebOle::ApplyProperties(COLORREF color, BOOL inherit)
{
    if (color == m_crBackColor && inherit == m_bInheritBackColor)
        return false;
    m_crBackColor = color;
    m_bInheritBackColor = inherit;
    RedrawAndRecordStep();
    return true;
}

void CWebOle::Properties()
{
    CPropertySheet sheet(QStringLiteral("OLE Properties"));
    auto* page = new CWebOleDlg(m_crBackColor, m_bInheritBackColor, GetParentBackColor(), m_pItem.get());
    sheet.AddPage(page);
    sheet.InitPages();
    // The page is read while the sheet still exists, as both getters need its controls.
    if (ShellUi().Exec(&sheet) == QDialog::Accepted)
        ApplyProperties(page->GetColor(), page->GetInherit());
}

CWebBase* CWebOle::Clone(CVeltranoDoc* doc) const
{
    // Held by a unique_ptr until complete, so an exception on the way frees the copy and its item.
    auto copy = std::make_unique<CWebOle>(m_rcPosition);
    if (m_pItem) {
        // The item is copied, not shared, because each object owns its item and an item has one
        // owner.
        auto item = std::make_unique<COleClientItemEx>();
        item->CopyFrom(*m_pItem);
        copy->SetItem(std::move(item));
    }
    CopyHtmlAndNameTo(*copy);
    // The copy shows the same item the same way.
    copy->m_crBackColor = m_crBackColor;
    copy->m_bInheritBackColor = m_bInheritBackColor;
    copy->m_nExtentWidth = m_nExtentWidth;
    copy->m_nExtentHeight = m_nExtentHeight;
    // The GIF name is not copied above: two objects with one name would write over each other's
    // picture.
    copy->ResetGeneratedFile();
    CWebOle* result = copy.release();
    if (doc)
        doc->AddObject(result);
    return result;
}

void CWebOle::Delete()
{
    m_pItem.reset();
    CWebBase::Delete();
}

void CWebOle::EnsureGifFile()
{
    // The name is made once and then kept, so later calls give the same file. Without a document
    // it stays empty.
    if (m_strGifFile.IsEmpty() && m_pDocument)
        m_strGifFile = m_pDocument->MakeUniqueFileName("gif");
}

CString CWebOle::OutputFile()
{
    EnsureGifFile();
    return outputnames::DrawnName(this, "picture", paths::BareFileName(m_strGifFile));
}

// Reports only a name that already exists and does not create one, so asking leaves the object
// unchanged.
void CWebOle::GetGeneratedFileNames(CStringArray& names) const
{
    if (!m_strGifFile.IsEmpty())
        names.Add(m_strGifFile);
}

void CWebOle::AdoptGeneratedFileNames(const CStringArray& names)
{
    // An object makes a single file, so a list of any other length is not taken, and a name
    // already set wins.
    if (m_strGifFile.IsEmpty() && names.GetSize() == 1)
        m_strGifFile = names[0];
}

CString CWebOle::GetHTML(BOOL bare, BOOL)
{
    CRect r = m_rcPosition;
    DocToViewRect(r);
    EnsureGifFile();
    CString html;
    if (!bare)
        html += m_strHtmlBefore;
    html += "<img src=\"" + RichHtml::EscapeAddress(outputnames::Address(OutputFile())) + "\" id=\"" + media::Attr(m_strName) + "\"";
    html += CString::Formatted(" width=\"%d\" height=\"%d\" align=\"top\"", r.Width(), r.Height());
    if (!bare) {
        // The names between dollar signs are written as they stand, not filled in here. Bare
        // output has no position style.
        html += " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
                "z-index:$Z_INDEX$\"";
        if (!m_strHtmlInside.IsEmpty())
            html += " " + m_strHtmlInside;
    }
    html += ">";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

BOOL CWebOle::ExportFiles(const CString& folder)
{
    // The name comes from the page file: only a bare name reaches the disk.
    const CString name = OutputFile();
    if (name.IsEmpty())
        return FALSE;
    // Magenta marks what the object leaves uncovered; it becomes transparent.
    const QImage picture =
        graphicsoutput::RenderAtOrigin(*this, m_bExporting, QImage::Format_RGB32, QColor(255, 0, 255));
    if (picture.isNull())
        return FALSE;
    CPictureWriter writer;
    CPictureWriter::GifOptions options;
    // The key has to be the same colour as the fill passed to RenderAtOrigin; if only one is
    // changed, uncovered areas show up as solid colour in the GIF.
    options.transparency = CPictureWriter::Transparency::ExactKey;
    options.key = RGB(255, 0, 255);
    return writer.SaveGif(picture, paths::Join(folder, name), options) ? TRUE : FALSE;
}
