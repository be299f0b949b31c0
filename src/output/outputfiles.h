#pragma once
// Copying a page's files into an output folder: the shared copy lives in the
// platform layer (CopyFileOverwriting in platform/file.h), so the model and
// every kind copy through the same function.
#include "platform/file.h"
