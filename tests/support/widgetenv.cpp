/*
 * Gives a whole gtest run one private home folder and then one QApplication, set up before the
 * tests and released in reverse order after them.
 */
#include "widgetenv.h"

#include <QApplication>
#include <QTemporaryDir>

#include "platform/userfolders.h"

namespace {
QString g_home;
}

WidgetTestEnvironment::WidgetTestEnvironment(const char* programName) : m_name(programName)
{
    m_argv[0] = m_name.data();
}

// Defined here because the unique_ptr members need QTemporaryDir and QApplication to be complete
// types.
WidgetTestEnvironment::~WidgetTestEnvironment() = default;

void WidgetTestEnvironment::SetUp()
{
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
    qputenv(userfolders::kHomeVariable, m_home->path().toLocal8Bit());
    m_app = std::make_unique<QApplication>(m_argc, m_argv);
    g_home = m_home->path();
}

void WidgetTestEnvironment::TearDown()
{
    m_app.reset();
    m_home.reset();
    g_home.clear();
}

QString WidgetTestEnvironment::HomePath()
{
    return g_home;
}
