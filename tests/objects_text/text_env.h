#pragma once
// The application, a private home folder and a page view stand-in for the
// text kinds' tests.
#include <cstdint>
#include <vector>

#include "answeringui.h"
#include "kindtestenv.h"
#include "recordhelpers.h"

namespace text_test {

using test_support::AnsweringUi;
using test_support::FakeView;
using test_support::LoadRecord;
using test_support::StoreRecord;
using test_support::TempFolder;

// The record as a file older than version 900 holds it: the base part
// without its version-900 fields (the name must be empty and there must be
// no events) and without the last `tail` bytes.
inline std::vector<uint8_t> OlderRecord(const std::vector<uint8_t>& current, size_t tail)
{
    return test_support::OlderBaseRecord(std::vector<uint8_t>(current.begin(), current.end() - static_cast<long>(tail)));
}

} // namespace text_test
