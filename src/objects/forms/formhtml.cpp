#include "objects/forms/formhtml.h"

#include "model/utils.h"
#include "model/webbase.h"
#include "output/outputfiles.h"
#include "platform/paths.h"
#include "platform/outputnames.h"

CString CssColor(COLORREF c)
{
    return CString::Formatted("#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
}

CString CssPictureName(const CString& path)
{
    return paths::PageReference(path);
}

bool ExportFieldPicture(const CString& path, const CString& folder)
{
    // No picture is nothing to copy, not a failure.
    if (path.IsEmpty())
        return true;
    if (paths::IsWebAddress(path))
        return true;
    // The path comes from the project file: only a bare name may reach the disk.
    return CopyIntoOutputFolder(path, folder);
}

void AppendEventAttributes(CString& html, const CWebBase& obj)
{
    if (obj.GetEvents().IsEmpty())
        return;
    html += ' ';
    html += obj.BuildEventAttributes();
}
