// Image gathering on save: pictures outside the Images folder are copied into
// it and the page is pointed at the copies.
#include "model/imagegather.h"
#include "model/veltranodoc.h"
#include "platform/paths.h"

namespace {

// Folders compare ignoring case and separator style; the path written to is
// never changed by the comparison.
bool SameFolder(CString a, CString b)
{
    a.Replace('\\', '/');
    b.Replace('\\', '/');
    a.TrimRight('/');
    b.TrimRight('/');
    return paths::EqualNoCase(a, b);
}

} // namespace

CString CVeltranoDoc::GetImagesFolder()
{
    return paths::Join(GetDocumentsFolder(), "Images");
}

bool CVeltranoDoc::GatherPath(CString& path, const CString& imagesFolder, std::vector<ImageCopyFailure>& failures)
{
    // Bare names and web addresses are not files of ours to move.
    const int sep = paths::LastSeparator(path);
    if (sep < 0 || IsWebAddress(path))
        return true;
    if (SameFolder(path.Left(sep), imagesFolder))
        return true;
    // The path comes from the page file: only a bare name may reach the folder.
    const CString name = paths::BareFileName(path);
    if (name.IsEmpty())
        return true;
    CString target = paths::Join(imagesFolder, name);
    CString error;
    if (!CopyImageFile(path, target, &error)) {
        failures.push_back({path, target, error});
        return false;
    }
    path = target;
    return true;
}

BOOL CVeltranoDoc::GatherImages(std::vector<ImageCopyFailure>* failures)
{
    std::vector<ImageCopyFailure> local;
    std::vector<ImageCopyFailure>& out = failures ? *failures : local;
    const CString imagesFolder = GetImagesFolder();
    bool all = true;
    // A failed copy is reported and its path kept; the other pictures are
    // still gathered, so one bad file does not strand the rest.
    for (const auto& obj : m_objects)
        obj->ForEachImagePath([&](CString& path) { all = GatherPath(path, imagesFolder, out) && all; });
    all = GatherPath(m_settings.m_strBackgroundImage, imagesFolder, out) && all;
    return all ? TRUE : FALSE;
}
