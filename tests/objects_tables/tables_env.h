#pragma once
// The application, a private home folder, a page view stand-in and record
// helpers for the table kinds' tests.
#include <vector>

#include "answeringui.h"
#include "kindtestenv.h"
#include "recordhelpers.h"

class CVeltranoDoc;
class CWebTable;

namespace tables_test {

using test_support::AnsweringUi;
using test_support::FakeView;
using test_support::LoadRecord;
using test_support::StoreRecord;
using test_support::TempFolder;

// Column widths and row heights of a table, as whole numbers.
std::vector<int> Widths(const CWebTable& table);
std::vector<int> Heights(const CWebTable& table);

} // namespace tables_test
