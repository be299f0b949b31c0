#pragma once
// The application, a private home folder, pictures made on disk and a page
// view stand-in for the picture kinds' tests.
#include <QString>

#include "kindtestenv.h"
#include "platform/cstring.h"
#include "platform/image/rasterimage.h"
#include "recordhelpers.h"

namespace images_test {

using test_support::Bytes;
using test_support::FakeView;
using test_support::LoadRecord;
using test_support::StoreRecord;
using test_support::TempFolder;

// A picture whose every pixel differs from its neighbours, so flips,
// resamples and filters show; saved in the format the extension names.
CRasterImage MakePattern(long width, long height);
CString WritePicture(const QString& folder, const char* name, long width, long height);

// Pixels compared byte for byte (size, depth and every row's bytes).
bool SamePixels(const CRasterImage& a, const CRasterImage& b);

} // namespace images_test
