/*
 * Sets up the widget test environment and gives tests numbered folders, ending in a slash, and
 * records cut back to an older layout.
 */
#include "containers_env.h"

#include <QDir>

#include "model/webbase.h"
#include "widgetenv.h"

namespace {

const auto* const kEnvironment =
    testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_objects_containers"));
int s_folders = 0;

} // namespace

namespace containers_test {

QString TempFolder()
{
    const QString folder = WidgetTestEnvironment::HomePath() + QString("/case%1/").arg(++s_folders);
    QDir().mkpath(folder);
    return folder;
}

// Drops the last 7 bytes of the base part and keeps what follows. The base part must be as long as
// a default CWebBase's, so without name or events.
std::vector<uint8_t> OlderRecord(const std::vector<uint8_t>& current)
{
    CWebBase base;
    const size_t baseLength = StoreRecord(base).size();
    const size_t newerFields = 1 + 4 + 2;   // empty name, visible flag, no events
    std::vector<uint8_t> old(current.begin(), current.begin() + static_cast<long>(baseLength - newerFields));
    old.insert(old.end(), current.begin() + static_cast<long>(baseLength), current.end());
    return old;
}

} // namespace containers_test
