/*
 * Registers a GoogleTest environment during static initialisation, before any test runs.
 */
#include "guestbook_env.h"

#include "widgetenv.h"

namespace {

const auto* const kEnvironment =
    testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_objects_guestbook"));

} // namespace
