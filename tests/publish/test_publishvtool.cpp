// `vtool publish`: the same run without a window, against a local server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

#include "model/veltranodoc.h"
#include "output/publishlog.h"
#include "platform/paths.h"
#include "publishtest.h"

using namespace publishtest;

namespace {

struct VtoolRun
{
    // Stays at -1 when the tool does not start, does not finish in time or crashes, which keeps
    // these apart from its own codes 0, 1 and 2.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool as a separate process and waits for it. The password travels in the environment,
// not in the arguments.
VtoolRun Vtool(const QStringList& args, const QString& password = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A null password removes the variable, so a value set on the developer's machine can't leak
    // into the test. An empty but non-null string would set the variable to an empty value.
    if (password.isNull())
        env.remove("VELTRANO_FTP_PASSWORD");
    else
        env.insert("VELTRANO_FTP_PASSWORD", password);
    p.setProcessEnvironment(env);
    p.start(VTOOL_PATH, args);
    VtoolRun run;
    // False both on a timeout and when the program could not be started. The second wait lets the
    // killed process end before QProcess is destroyed. The output stays empty in this case.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    // The exit code means nothing after a crash, so -1 takes its place.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

class VtoolPublishTest : public FtpServerTest
{
protected:
    void SetUp() override
    {
        FtpServerTest::SetUp();
        // A failed ASSERT or a skip in the base SetUp only returns from that function, so it has
        // to be checked here before the server is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_page = m_home.Path("page.wzq");
        // The tests work on a resaved copy of the fixture. The "generate" output from that copy is
        // the reference for what "publish" has to deliver.
        ASSERT_EQ(Vtool({"resave", VTOOL_FIXTURE, m_page}).exitCode, 0);
        ASSERT_EQ(Vtool({"generate", m_page, m_home.Path("expected")}).exitCode, 0);
        ASSERT_TRUE(QDir().mkpath(ServerPath("site")));
    }
    QString Address(const char* folder) const
    {
        // Holds the user but never the password, since the tool refuses an address with one.
        return QString("ftp://%1@127.0.0.1:%2/%3").arg(kUser).arg(m_server.port()).arg(folder);
    }

    QString m_page;
};

TEST_F(VtoolPublishTest, PublishesThePageAndPrintsTheLog)
{
    // The second pass uploads over the page.htm left by the first, so replacing an existing file
    // is covered too.
    for (const bool active : {false, true}) {
        QStringList args{"publish", m_page, Address("site")};
        if (active)
            args << "--active";
        const VtoolRun run = Vtool(args, kPassword);
        ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 3);
        EXPECT_TRUE(lines.first().endsWith("  *** START OF VELTRANO PUBLISH ***"));
        // On standard output the result text follows the end marker, so the marker is the line
        // before the last. In the log file the marker itself is last.
        EXPECT_TRUE(lines[lines.size() - 2].endsWith("  *** END OF VELTRANO PUBLISH ***"));
        EXPECT_EQ(lines.last(), "Successfully published!");
        EXPECT_TRUE(run.out.contains(active ? "  Using PORT mode." : "  Using PASV mode."));
        EXPECT_EQ(ReadBytes(ServerPath("site/page.htm")), ReadBytes(m_home.Path("expected/page.htm")));
        EXPECT_FALSE(run.out.contains(kPassword));
    }
    EXPECT_FALSE(ReadBytes(CPublishLog::DefaultPath()).contains(kPassword));
    EXPECT_EQ(LogMessages(CPublishLog::DefaultPath()).back(), "*** END OF VELTRANO PUBLISH ***");
}

// A page saved under the longest name a file takes (251 characters and
// ".wzq") publishes: with the extension "html" its page file is cut to 250
// characters and ".html", the log says so, and that file of 255 bytes
// arrives whole although its temporary name could not take ".part".
TEST_F(VtoolPublishTest, APageOfTheLongestNamePublishes)
{
    const QString stem(251, QLatin1Char('p'));
    const QString page = m_home.Path(stem + ".wzq");
    {
        CVeltranoDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(paths::FromDiskPath(m_page))) << doc.GetLastError().str();
        // Changes a copy of the settings, which takes effect only when it is set back before
        // saving.
        CPageSettings settings = doc.GetSettings();
        settings.m_strPageExtension = "html";
        doc.SetSettings(settings);
        ASSERT_TRUE(doc.SaveToFile(paths::FromDiskPath(page))) << doc.GetLastError().str();
    }
    // "generate" has to shorten the name in the same way, so its file can serve as the reference.
    ASSERT_EQ(Vtool({"generate", page, m_home.Path("long")}).exitCode, 0);
    const QString pageFile = stem.left(250) + ".html";
    ASSERT_TRUE(QFileInfo::exists(m_home.Path("long/" + pageFile)));

    const VtoolRun run = Vtool({"publish", page, Address("site")}, kPassword);
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("  NOTE: The page's name is too long for a file name: it is published as " + pageFile +
                                 ".\n"))
        << run.out.toStdString();
    EXPECT_EQ(ReadBytes(ServerPath("site/" + pageFile)), ReadBytes(m_home.Path("long/" + pageFile)));
    // Hidden files are listed too, or a leftover whose name starts with a dot would go unseen.
    const QStringList onServer = QDir(ServerPath("site")).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(std::none_of(onServer.begin(), onServer.end(), [](const QString& n) { return n.endsWith(".part"); }))
        << onServer.join(' ').toStdString();
}

TEST_F(VtoolPublishTest, FailuresExitNonZero)
{
    // Exit code 1 stands for a publish that was tried and failed, 2 for an address refused
    // beforehand.
    const VtoolRun wrong = Vtool({"publish", m_page, Address("site")}, "wrong-password");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.out.endsWith("because the supplied password is incorrect.\n")) << wrong.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ServerPath("site/page.htm")));

    const VtoolRun missing = Vtool({"publish", m_page, Address("nothere")}, kPassword);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.split('\n', Qt::SkipEmptyParts).last().startsWith("ERROR: 550 "));

    // A password on the command line is refused before anything is sent.
    const QString inline_ = QString("ftp://%1:%2@127.0.0.1:%3/site").arg(kUser, kPassword).arg(m_server.port());
    EXPECT_EQ(Vtool({"publish", m_page, inline_}, kPassword).exitCode, 2);
    EXPECT_EQ(Vtool({"publish", m_page, "http://127.0.0.1/"}, kPassword).exitCode, 2);
}

} // namespace
