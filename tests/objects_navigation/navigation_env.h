#pragma once
// The application, a private home and small helpers for the navigation
// kinds' tests.
#include <cstdint>
#include <vector>

#include "kindtestenv.h"
#include "recordhelpers.h"

namespace nav_test {

using test_support::FakeView;
using test_support::ReadFile;
using test_support::StoreRecord;
using test_support::TempFolder;
using test_support::WriteFile;

// Reads a record for the document (which gives the file version); returns
// how many bytes were left unread.
template <typename T>
uint64_t LoadRecord(T& obj, const std::vector<uint8_t>& bytes, CObject* doc)
{
    return bytes.size() - test_support::LoadRecord(obj, bytes, doc);
}

} // namespace nav_test
