// One object of every page-object kind (the samples in tests/samples) on one
// page, saved by the program's own code, then sent through vtool as a user
// outside the GUI would: dump lists every object, resave writes the same
// bytes, generate writes the page with every object in it. Reopening in
// process and undoing keep the bytes too.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <map>
#include <set>

#include "integration_env.h"
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/object.h"
#include "sitepage.h"

using namespace integration;

namespace {

struct VtoolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

VtoolRun Vtool(const QStringList& args)
{
    QProcess process;
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process.start(QStringLiteral(VTOOL_PATH), args);
    VtoolRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        run.err = "vtool did not finish";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

class EveryKind : public testing::Test
{
protected:
    void SetUp() override
    {
        m_doc.AddView(&m_view);
        m_ctx.doc = &m_doc;
        m_ctx.view = &m_view;
        m_ctx.pictureFolder = NewFolder("pictures");
        m_built = kindsamples::BuildEveryKind(m_ctx);
    }
    void TearDown() override { m_doc.RemoveView(&m_view); }

    CVeltranoDoc m_doc;
    FakeView m_view;
    kindsamples::Context m_ctx;
    std::vector<kindsamples::Built> m_built;
};

TEST_F(EveryKind, EveryKindTheFactoryKnowsHasASample)
{
    const auto required = kindsamples::RequiredClasses();
    ASSERT_FALSE(required.empty());
    for (const CRuntimeClass* cls : required)
        EXPECT_NE(kindsamples::Find(cls->m_lpszClassName), nullptr)
            << cls->m_lpszClassName << " has no sample in tests/samples";
    for (const kindsamples::Built& b : m_built) {
        ASSERT_NE(b.object, nullptr) << b.sample->className;
        EXPECT_STREQ(b.object->GetRuntimeClass()->m_lpszClassName, b.sample->className);
    }
}

TEST_F(EveryKind, VtoolDumpsResavesAndGeneratesThePage)
{
    const QString folder = NewFolder("vtool");
    const CString saved = paths::FromDiskPath(folder + "/every.wzq");
    ASSERT_TRUE(m_doc.SaveToFile(saved)) << m_doc.GetLastError().str();
    const QByteArray bytes = ReadBytes(folder + "/every.wzq");
    ASSERT_FALSE(bytes.isEmpty());

    // dump: every object by class and name, in document order.
    const VtoolRun dump = Vtool({"dump", folder + "/every.wzq"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    for (const auto& obj : m_doc.GetObjects()) {
        EXPECT_TRUE(dump.out.contains(QStringLiteral("\"class\": \"%1\"").arg(obj->GetRuntimeClass()->m_lpszClassName)))
            << obj->GetRuntimeClass()->m_lpszClassName;
        EXPECT_TRUE(dump.out.contains(QStringLiteral("\"name\": \"%1\"").arg(toQString(obj->GetName()))))
            << obj->GetName().str();
    }

    // resave: the same bytes the program wrote.
    const VtoolRun resave = Vtool({"resave", folder + "/every.wzq", folder + "/again.wzq"});
    ASSERT_EQ(resave.exitCode, 0) << resave.err.toStdString();
    EXPECT_EQ(ReadBytes(folder + "/again.wzq"), bytes);

    // generate: the page with a block of every object, and no error.
    const VtoolRun generate = Vtool({"generate", folder + "/every.wzq", folder + "/site"});
    ASSERT_EQ(generate.exitCode, 0) << generate.err.toStdString();
    // vtool's own messages start "vtool:"; the platform may warn besides.
    for (const QString& line : generate.err.split('\n'))
        EXPECT_FALSE(line.startsWith("vtool:")) << line.toStdString();
    const QString pagePath = generate.out.trimmed();
    const QString page = QString::fromLatin1(ReadBytes(pagePath));
    ASSERT_FALSE(page.isEmpty()) << pagePath.toStdString();
    for (const kindsamples::Built& b : m_built) {
        const CString mark = b.sample->pageMark ? b.sample->pageMark(b.object) : b.object->GetName();
        EXPECT_TRUE(page.contains(toQString(mark)))
            << b.sample->className << " " << b.object->GetName().str() << " is not on the page";
    }
}

TEST_F(EveryKind, ReopenedAndUndoneThePageKeepsItsBytes)
{
    const std::vector<uint8_t> first = m_doc.SaveToBytes();
    const QString folder = NewFolder("reopen");
    const CString saved = paths::FromDiskPath(folder + "/every.wzq");
    ASSERT_TRUE(m_doc.SaveToFile(saved)) << m_doc.GetLastError().str();

    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(saved)) << reopened.GetLastError().str();
    EXPECT_EQ(reopened.GetObjectCount(), m_doc.GetObjectCount());
    EXPECT_EQ(reopened.SaveToBytes(), first);

    // A snapshot of the page, an edit, and undo: the page comes back whole.
    m_doc.TakeSnapshot();
    CWebBase* bottom = m_doc.GetObjects().GetHead();
    ASSERT_NE(bottom, nullptr);
    ASSERT_TRUE(m_doc.RemoveObject(bottom));
    delete bottom;
    m_doc.TakeSnapshot();
    EXPECT_NE(m_doc.SaveToBytes(), first);
    ASSERT_TRUE(m_doc.Undo());
    EXPECT_EQ(m_doc.SaveToBytes(), first);
}

// The names Publish gives the pictures the program draws stay with their
// objects through Undo and Redo, also for an object deleted after the
// publish and brought back, so the next publish writes the same files.
TEST_F(EveryKind, NamesGivenAtPublishSurviveUndoAndRedo)
{
    // Each object's names, by the object's name.
    auto names = [this] {
        std::map<CString, std::vector<CString>> byObject;
        for (const auto& obj : m_doc.GetObjects()) {
            CStringArray given;
            obj->GetGeneratedFileNames(given);
            for (const CString& name : given)
                byObject[obj->GetName()].push_back(name);
        }
        return byObject;
    };
    auto publish = [this](const char* stem) {
        const QString folder = NewFolder(stem);
        bool written = false;
        GeneratePage(m_doc, paths::FromDiskPath(folder + "/index.html"), PageCommand::Publish, FALSE, nullptr,
                     &written);
        EXPECT_TRUE(written);
        return FolderFiles(folder);
    };
    m_doc.TakeSnapshot();
    CWebBase* moved = m_doc.GetObjects().GetHead();
    CRect shifted = moved->GetRect();
    shifted.OffsetRect(5, 5);
    moved->SetRectDirect(shifted);
    m_doc.RecordEdit();
    ASSERT_TRUE(names().empty()) << "no names before the first publish";

    const auto first = publish("names1");
    const auto given = names();
    ASSERT_GE(given.size(), 5u) << "drawn pictures of several kinds";
    size_t written = 0;
    for (const auto& [object, files] : given)
        for (const CString& file : files)
            written += first.count(toQString(file));
    EXPECT_GE(written, given.size()) << "the pictures are written under those names";

    ASSERT_TRUE(m_doc.Undo());
    ASSERT_TRUE(m_doc.Redo());
    EXPECT_EQ(names(), given) << "undo and redo";
    publish("names2");
    EXPECT_EQ(names(), given) << "the second publish";

    // An object deleted after the publish and brought back by Undo.
    CWebBase* pictured = nullptr;
    for (const auto& obj : m_doc.GetObjects())
        if (given.count(obj->GetName()))
            pictured = obj.get();
    ASSERT_NE(pictured, nullptr);
    const CString name = pictured->GetName();
    ASSERT_TRUE(m_doc.RemoveObject(pictured));
    delete pictured;
    m_doc.RecordEdit();
    ASSERT_TRUE(m_doc.Undo());
    ASSERT_TRUE(m_doc.Undo());
    ASSERT_TRUE(m_doc.Redo());
    publish("names3");
    EXPECT_EQ(names(), given) << name.str() << " came back";
}

} // namespace
