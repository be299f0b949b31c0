/*
 * Keeps a list of file paths in an object that the canvas draws as a placeholder icon. Properties
 * edits a copy of the list in a sheet and hands it to ApplyProperties, which takes it and records
 * an undo step only when it differs. Serialize stores the list with the project, and ExportFiles
 * copies the listed files into the output folder.
 */
#include "objects/scripts/webfilepublisher.h"

#include <QPainter>

#include "canvas/objectfactory.h"
#include "canvas/placeholder.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "objects/scripts/webfilepublisherdlg.h"
#include "output/outputfiles.h"
#include "platform/archive.h"
#include "platform/paths.h"
#include "platform/outputnames.h"

IMPLEMENT_SERIAL(CWebFilePublisher, CWebBase, 0)

namespace {

constexpr int kIconSize = 32;

// A sheet of paper with an arrow rising from it: files going up with the page.
const QImage& Icon()
{
    // Painted on the first call and kept; later calls return the same image.
    static const QImage icon = PaintedIcon(kIconSize, [](QPainter& p) {
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(4.5, 8.5), QPointF(16.5, 8.5), QPointF(21.5, 13.5), QPointF(21.5, 29.5),
                                 QPointF(4.5, 29.5)}));
        p.setPen(QPen(QColor(150, 150, 150), 1));
        // The added half pixel centres each line on a pixel row: 17 is drawn at 17.5, so a
        // one-pixel pen does not straddle two rows.
        for (int y : {17, 21, 25})
            p.drawLine(QPointF(8, y + 0.5), QPointF(18, y + 0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 120, 40));
        p.drawPolygon(QPolygonF({QPointF(24, 2), QPointF(31, 10), QPointF(27, 10), QPointF(27, 20), QPointF(21, 20),
                                 QPointF(21, 10), QPointF(17, 10)}));
    });
    return icon;
}

} // namespace

REGISTER_OBJECT_KIND(5031, CWebFilePublisher,
                     [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebFilePublisher(r); }, nullptr);

CWebFilePublisher::CWebFilePublisher()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebFilePublisher::CWebFilePublisher(const CRect& rect) : CWebBase(rect)
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

void CWebFilePublisher::Serialize(CArchive& ar)
{
    // The base part comes first, then the list. Saving and loading share this order, so changing
    // it would make stored projects misread.
    CWebBase::Serialize(ar);
    SerializeStringArray(ar, m_files);
}

void CWebFilePublisher::Draw(QPainter* painter) { DrawObjectPlaceholder(painter, m_rcPosition, Icon()); }

bool CWebFilePublisher::ApplyProperties(const CStringArray& files)
{
    if (CompareStringArrays(files, m_files))
        return false;
    m_files = files;
    RedrawAndRecordStep();
    return true;
}

void CWebFilePublisher::Properties()
{
    // The sheet edits this copy, so Cancel leaves m_files as it was and ApplyProperties can still
    // compare old with new.
    CStringArray files = m_files;
    if (RunFilePublisherSheet(files))
        ApplyProperties(files);
}

CWebBase* CWebFilePublisher::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebFilePublisher(m_rcPosition);
    CopyHtmlAndNameTo(*copy);
    copy->m_files = m_files;
    // With a null doc the copy is returned without being added to a document.
    if (doc)
        doc->AddObject(copy);
    return copy;
}

BOOL CWebFilePublisher::ExportFiles(const CString& folder)
{
    BOOL all = TRUE;
    for (int i = 0; i < m_files.GetSize(); ++i) {
        const CString& file = m_files[i];
        // The list comes from the project file: only a bare name meets the
        // folder, so no entry can write outside it.
        if (!CopyIntoOutputFolder(file, folder))
            all = FALSE;
    }
    return all;
}
