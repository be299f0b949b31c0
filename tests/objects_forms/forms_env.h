#pragma once
// The application, a private home folder, a page view stand-in and record
// helpers for the form kinds' tests.
#include <cstdint>
#include <vector>

#include "kindtestenv.h"
#include "recordhelpers.h"

class CVeltranoDoc;

namespace forms_test {

using test_support::FakeView;
using test_support::LoadRecord;
using test_support::StoreRecord;
using test_support::TempFolder;

// The record of a file older than version 900: the base part without its
// name, visibility and events, and the kind's part cut after keep bytes.
inline std::vector<uint8_t> OlderRecord(const std::vector<uint8_t>& current, size_t keepKindBytes)
{
    return test_support::OlderBaseRecord(current, keepKindBytes);
}

} // namespace forms_test
