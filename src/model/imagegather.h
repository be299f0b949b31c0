#pragma once
// Copying a page's pictures into the documents folder's "Images" folder.
#include <vector>

#include "platform/cstring.h"

// One picture that could not be copied; the page keeps its old path.
struct ImageCopyFailure
{
    CString source;
    CString target;
    CString reason;
};

// What the user reads after a save whose pictures were not all copied:
// each picture's path and why it stayed where it is; empty when nothing
// failed.
CString DescribeImageCopyFailures(const std::vector<ImageCopyFailure>& failures);

// The first of target, base_01.ext, base_02.ext, ... that does not exist or
// that is identical to source (same size and modification time).
CString MakeUniqueCopyName(const CString& target, const CString& source);

// Copies source to a free or identical name derived from target and sets
// target to it. An identical file already there counts as copied. The copy
// never overwrites and keeps the source's modification time, so the next
// save recognises it. On failure *error (when given) says why.
bool CopyImageFile(const CString& source, CString& target, CString* error = nullptr);

// True when the path names a web resource ("scheme://..."), not a file.
bool IsWebAddress(const CString& path);
