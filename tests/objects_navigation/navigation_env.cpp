#include "navigation_env.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "widgetenv.h"

namespace {

// The browser engine wants shared contexts before the application exists;
// the attribute does no harm to the programs without it.
const bool kSharedContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_navigation"));

} // namespace
