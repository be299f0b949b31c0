#include "tables_env.h"

#include <gtest/gtest.h>

#include "objects/tables/webtable.h"
#include "widgetenv.h"

namespace {

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_objects_tables"));

} // namespace

namespace tables_test {

std::vector<int> Widths(const CWebTable& table)
{
    std::vector<int> out;
    for (int c = 0; c < table.GetColumns(); ++c)
        out.push_back(static_cast<int>(table.ColumnWidth(c)));
    return out;
}

std::vector<int> Heights(const CWebTable& table)
{
    std::vector<int> out;
    for (int r = 0; r < table.GetRows(); ++r)
        out.push_back(static_cast<int>(table.RowHeight(r)));
    return out;
}

} // namespace tables_test
