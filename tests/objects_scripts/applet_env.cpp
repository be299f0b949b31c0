#include "applet_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/paths.h"
#include "widgetenv.h"

namespace {

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_objects_applet"));
int s_folders = 0;

} // namespace

namespace applet_test {

QString TempFolder()
{
    const QString folder = WidgetTestEnvironment::HomePath() + QString("/case%1/").arg(++s_folders);
    QDir().mkpath(folder);
    return folder;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CString WriteFile(const QString& folder, const char* name, const QByteArray& bytes)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
    file.write(bytes);
    return paths::FromDiskPath(file.fileName());
}

Bytes& Bytes::u32(uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        m_b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
}

Bytes& Bytes::u16(uint16_t v)
{
    m_b.push_back(static_cast<uint8_t>(v));
    m_b.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
}

Bytes& Bytes::str(const char* s)
{
    const CString text(s);
    m_b.push_back(static_cast<uint8_t>(text.GetLength()));
    m_b.insert(m_b.end(), s, s + text.GetLength());
    return *this;
}

Bytes& Bytes::base(int version, const CRect& r, const char* name)
{
    u32(7).u32(0xFFFFFFFF).u32(0xFFFFFFFF);
    u32(r.left).u32(r.top).u32(r.right).u32(r.bottom);
    u32(0xFFFFFF).u32(1).u32(0).u32(0);
    str("").str("").str("");
    u32(0);
    if (version >= 900) {
        str(name).u32(1);
        u16(0);   // no events
    }
    return *this;
}

} // namespace applet_test
