#pragma once
// The application, a private home folder, a page view stand-in and record
// helpers for the guestbook's tests.
#include "kindtestenv.h"
#include "recordhelpers.h"

namespace guestbook_test {

using test_support::FakeView;
using test_support::LoadRecord;
using test_support::StoreRecord;
using test_support::TempFolder;

} // namespace guestbook_test
