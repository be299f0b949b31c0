#include "text_env.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "model/webbase.h"
#include "platform/userfolders.h"

namespace {

class TextEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_objects_text";
        static char* argv[] = {name, nullptr};
        m_home = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_home->isValid());
        qputenv(userfolders::kHomeVariable, m_home->path().toLocal8Bit());
        m_app = std::make_unique<QApplication>(argc, argv);
        s_root = m_home->path();
    }
    void TearDown() override
    {
        m_app.reset();
        m_home.reset();
    }
    static QString s_root;

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QApplication> m_app;
};

QString TextEnvironment::s_root;
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new TextEnvironment);
int s_folders = 0;

} // namespace

namespace text_test {

QString TempFolder()
{
    const QString folder = TextEnvironment::s_root + QString("/case%1/").arg(++s_folders);
    QDir().mkpath(folder);
    return folder;
}

std::vector<uint8_t> OlderRecord(const std::vector<uint8_t>& current, size_t tail)
{
    CWebBase base;
    const size_t baseLength = StoreRecord(base).size();
    const size_t newerFields = 1 + 4 + 2;   // empty name, visible flag, no events
    std::vector<uint8_t> old(current.begin(), current.begin() + static_cast<long>(baseLength - newerFields));
    old.insert(old.end(), current.begin() + static_cast<long>(baseLength), current.end() - static_cast<long>(tail));
    return old;
}

} // namespace text_test
