/*
 * Draws an object into a picture of its own, writes pictures as GIF files and escapes text for
 * quoted attributes. RenderAtOrigin lends the object a rectangle at the origin and raises the
 * caller's flag only around the Draw call.
 */
#include "objects/graphics/graphicsoutput.h"

#include <QPainter>

#include "model/webbase.h"
#include "platform/image/picturelimit.h"
#include "platform/paths.h"
#include "render/picturewriter.h"

namespace graphicsoutput {

CString AttributeValue(const CString& value)
{
    CString out = value;
    out.Replace("\"", "&quot;");
    return out;
}

bool WriteGif(const QImage& picture, const CString& folder, const CString& name, bool transparent, COLORREF key)
{
    CPictureWriter writer;
    CPictureWriter::GifOptions options;
    options.transparency = transparent ? CPictureWriter::Transparency::Uncovered : CPictureWriter::Transparency::None;
    options.key = key;
    return writer.SaveGif(picture, paths::Join(folder, paths::BareFileName(name)), options);
}

QImage RenderAtOrigin(CWebBase& obj, BOOL& exporting, QImage::Format format, const QColor& fill)
{
    const CRect saved = obj.GetRect();
    CRect r = saved;
    r.NormalizeRect();
    // A rectangle from (30, 40) to (130, 90) becomes (0, 0) to (100, 50), so the drawing starts at
    // the picture's first pixel.
    r.OffsetRect(-r.left, -r.top);
    if (r.IsRectEmpty())
        return QImage();
    QImage picture = picturelimit::Make(r.Width(), r.Height(), format, obj.GetName());
    if (picture.isNull())
        return picture;
    picture.fill(fill);
    obj.SetRectDirect(r);
    exporting = TRUE;
    {
        // The block ends the painter before the picture is returned.
        QPainter painter(&picture);
        obj.Draw(&painter);
    }
    exporting = FALSE;
    obj.SetRectDirect(saved);
    return picture;
}

} // namespace graphicsoutput
