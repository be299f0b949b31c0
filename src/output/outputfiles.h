#pragma once
// Copying a page's files into an output folder.
#include "platform/cstring.h"

// Copies source to target, replacing an existing target. A target that is
// the source itself counts as copied (replacing it would destroy it). The
// copy is written beside the target and renamed, so a failure never leaves a
// half file; it is not forced to disk, as it can be made again. Inside an
// output run (COutputRun) a source already copied to the same target is not
// copied again. On failure *error says why.
bool CopyFileOverwriting(const CString& source, const CString& target, CString* error = nullptr);
