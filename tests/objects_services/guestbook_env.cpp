#include "guestbook_env.h"

#include <QDir>

#include "widgetenv.h"

namespace {

const auto* const kEnvironment =
    testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_objects_guestbook"));
int s_folders = 0;

} // namespace

namespace guestbook_test {

QString TempFolder()
{
    const QString folder = WidgetTestEnvironment::HomePath() + QString("/case%1/").arg(++s_folders);
    QDir().mkpath(folder);
    return folder;
}

} // namespace guestbook_test
