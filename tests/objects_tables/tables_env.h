#pragma once
// The application, a private home folder, a page view stand-in and record
// helpers for the table kinds' tests.
#include <vector>

#include "answeringui.h"
#include "kindtestenv.h"
#include "recordhelpers.h"

class CVeltranoDoc;
class CVeltranoView;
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

// Double-clicks the cell where the view shows it, types the text into the
// in-place editor and ends the edit with Esc, as a user does; false when no
// editor opened.
bool TypeIntoCell(CVeltranoView& view, CWebTable& table, int column, int row, const char* text);

} // namespace tables_test
