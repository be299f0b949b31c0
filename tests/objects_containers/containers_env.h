#pragma once
// The application, a private home folder, a page view stand-in and record
// helpers for the container kinds' tests.
#include <cstdint>
#include <vector>

#include "kindtestenv.h"
#include "recordhelpers.h"

namespace containers_test {

using test_support::FakeView;
using test_support::LoadRecord;
using test_support::StoreRecord;
using test_support::TempFolder;

// The same record as a file older than version 900 holds it: the base part
// without its name, visibility and events.
inline std::vector<uint8_t> OlderRecord(const std::vector<uint8_t>& current)
{
    return test_support::OlderBaseRecord(current);
}

} // namespace containers_test
