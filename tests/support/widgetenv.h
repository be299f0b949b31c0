#pragma once
// One QApplication and one private user home (VELTRANO_HOME) for a whole
// test program, so no test reads or writes the real user's settings.
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class QApplication;
class QTemporaryDir;

class WidgetTestEnvironment : public testing::Environment
{
public:
    explicit WidgetTestEnvironment(const char* programName);
    ~WidgetTestEnvironment() override;
    void SetUp() override;
    void TearDown() override;

    // The private home of the running test program; empty before SetUp.
    static QString HomePath();

private:
    std::string m_name;
    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QApplication> m_app;
};
