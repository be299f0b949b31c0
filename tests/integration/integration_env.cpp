/*
 * Registers one Google Test environment that gives the whole program a temporary home folder and a
 * single QApplication, both made before the first test runs and destroyed after the last. The free
 * functions build on that state: NewFolder places numbered folders below the home, and the read,
 * write and listing helpers work on whatever path they are given. Home and NewFolder are
 * meaningful only once SetUp has run, so they must not be used while statics are being
 * initialised.
 */
#include "integration_env.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "model/veltranodoc.h"
#include "platform/paths.h"
#include "platform/userfolders.h"

namespace {

class IntegrationEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // are static rather than locals of SetUp.
        static int argc = 1;
        static char name[] = "test_integration";
        static char* argv[] = {name, nullptr};
        m_home = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_home->isValid());
        // Set before a path is asked for below, so that the Images folder is made in the temporary
        // home.
        qputenv(userfolders::kHomeVariable, QFile::encodeName(m_home->path()));
        // The application makes the documents' Images folder at start.
        ASSERT_TRUE(QDir().mkpath(paths::ToDiskPath(CVeltranoDoc::GetImagesFolder())));
        // The browser engine wants contexts shared before the application exists.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        m_app = std::make_unique<QApplication>(argc, argv);
        s_home = m_home->path();
    }
    void TearDown() override
    {
        // The application goes first, while the folder it may still use exists; resetting m_home
        // then deletes the folder with its contents.
        m_app.reset();
        m_home.reset();
    }
    static QString s_home;

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QApplication> m_app;
};

QString IntegrationEnvironment::s_home;
// Google Test takes ownership of the environment and deletes it; the constant exists so that the
// registration runs during static initialisation, before main.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new IntegrationEnvironment);
int s_folders = 0;

} // namespace

namespace integration {

QString Home() { return IntegrationEnvironment::s_home; }

QString NewFolder(const char* stem)
{
    // The counter is shared by all stems, so "a" followed by "b" gives "a-1" and "b-2", and a
    // repeated stem still gets a new folder.
    const QString folder = Home() + QString("/%1-%2").arg(stem).arg(++s_folders);
    QDir().mkpath(folder);
    return folder;
}

QByteArray ReadBytes(const QString& path)
{
    // A file that cannot be opened and an empty file both give an empty array.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    // Missing parent folders are made first, since opening a file for writing does not create
    // them. An existing file is truncated.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::map<QString, QByteArray> FolderFiles(const QString& folder)
{
    std::map<QString, QByteArray> files;
    const QDir root(folder);
    // Hidden files are listed too. The iterator's order is unspecified, but the map sorts by
    // relative path, so two folders can be compared directly.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[root.relativeFilePath(path)] = ReadBytes(path);
    }
    return files;
}

CString SolidPicture(const QString& folder, const char* name, long width, long height, COLORREF color,
                     ImageFormat format)
{
    CRasterImage picture;
    // A failed expectation is recorded without stopping, so the path is returned even when the
    // picture could not be made or saved.
    EXPECT_TRUE(picture.Create(width, height, 24));
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, color);
    const CString path = paths::Join(paths::FromDiskPath(folder), name);
    EXPECT_TRUE(picture.Save(path, format)) << path.c_str();
    return path;
}

} // namespace integration
