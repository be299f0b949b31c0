/*
 * Gives the media objects one way to name, escape, publish and embed the file they refer to.
 * Publishing copies an existing local file into the output folder, while the page refers to it
 * through PageFileName; the functions keep no state between calls.
 */
#include "objects/media/mediacommon.h"

#include <QFont>
#include <QPainter>

#include "model/richhtml.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "output/outputfiles.h"
#include "platform/archive.h"
#include "platform/paths.h"
#include "platform/outputnames.h"

namespace media {

CString PageFileName(const CString& path) { return paths::PageReference(path); }

CString Attr(const CString& value) { return RichHtml::EscapeAttribute(value); }

CString BoolText(int value) { return value ? "true" : "false"; }

BOOL ExportFile(const CString& path, const CString& folder)
{
    // A web address is referred to whole and has nothing to copy.
    if (path.IsEmpty() || paths::IsWebAddress(path) || !PathExists(path, FALSE))
        return TRUE;
    // The path comes from the project file: only a bare name reaches the disk.
    return CopyIntoOutputFolder(path, folder) ? TRUE : FALSE;
}

void SerializeEmbedded(CWebBase* obj, CArchive& ar, CString& path)
{
    // An object not yet attached to a document falls back on the archive's, once its class is
    // checked for the cast. With neither, path and archive are left alone.
    CVeltranoDoc* doc = obj->GetDocument();
    if (!doc && ar.m_pDocument && ar.m_pDocument->IsKindOf(RUNTIME_CLASS(CVeltranoDoc)))
        doc = static_cast<CVeltranoDoc*>(ar.m_pDocument);
    if (!doc)
        return;
    if (ar.IsStoring())
        doc->WriteEmbeddedFile(ar, path);
    else
        path = doc->ReadEmbeddedFile(ar);
}

QImage MakeIcon(const char* label, QColor color)
{
    QImage img(100, 100, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the area outside the tile must be cleared first.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(color.darker(150), 2));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(14, 14, 72, 72), 12, 12);
    QFont font;
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(14, 14, 72, 72), Qt::AlignCenter, QString::fromLatin1(label));
    return img;
}

} // namespace media
