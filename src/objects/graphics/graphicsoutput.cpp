#include "objects/graphics/graphicsoutput.h"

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

} // namespace graphicsoutput
