#pragma once
// The application, a private home and small helpers for the gallery kinds'
// tests.
#include <QString>
#include <cstdint>
#include <vector>

#include "kindtestenv.h"
#include "platform/cstring.h"
#include "recordhelpers.h"

namespace gallery_test {

using test_support::FakeView;
using test_support::ReadFile;
using test_support::StoreRecord;
using test_support::TempFolder;

// Writes a w x h picture (format by extension) whose pixels vary, and
// returns its path.
CString MakePicture(const QString& folder, const char* name, int width, int height);

// Reads a record for the document (which gives the file version); returns
// how many bytes were left unread.
template <typename T>
uint64_t LoadRecord(T& obj, const std::vector<uint8_t>& bytes, CObject* doc)
{
    return bytes.size() - test_support::LoadRecord(obj, bytes, doc);
}

} // namespace gallery_test
