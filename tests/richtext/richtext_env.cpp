// One QApplication for the widget tests (offscreen).
#include <QApplication>
#include <gtest/gtest.h>

namespace {
// Registers itself before main runs, creates the application in SetUp unless one already exists,
// and in TearDown deletes only what it created.
class AppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Static because QApplication keeps references to argc and argv after SetUp returns.
        static int argc = 1;
        static char name[] = "test_richtextcontrols";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            m_app = new QApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QApplication* m_app = nullptr;
};
const auto* const s_env = ::testing::AddGlobalTestEnvironment(new AppEnvironment);
} // namespace
