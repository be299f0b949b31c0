/*
 * Registers the widget test environment during static initialization, before any test runs.
 */
#include "text_env.h"

#include <gtest/gtest.h>

#include "widgetenv.h"

namespace {

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_objects_text"));

} // namespace
