// The page with every real kind through the project file and the undo
// snapshots: saved, reopened and saved again it keeps the same "Contents"
// bytes; an undo brings back the same bytes; and the page generated from
// the reopened file is the page generated before, file for file.
#include <gtest/gtest.h>

#include <QByteArray>
#include <map>

#include "integration_env.h"
#include "model/veltranodoc.h"
#include "objects/images/webline.h"
#include "objects/text/webbookmark.h"
#include "objects/text/webtext.h"
#include "output/pagecommands.h"
#include "platform/compoundfile.h"
#include "platform/paths.h"
#include "sitepage.h"

using namespace integration;

namespace {

std::vector<uint8_t> ContentsStream(const QString& path)
{
    compoundfile::Document file;
    QString error;
    EXPECT_EQ(compoundfile::Read(path, file, &error), compoundfile::ReadResult::Ok) << error.toStdString();
    EXPECT_TRUE(file.hasContents);
    return file.contents;
}

// The page written as Publish writes it into a new folder; every file there.
std::map<QString, QByteArray> Generate(const CVeltranoDoc& doc)
{
    const QString folder = NewFolder("generated");
    CStringArray errors;
    bool written = false;
    const CString page = paths::Join(paths::FromDiskPath(folder), PublishPageFileName(doc));
    EXPECT_TRUE(GeneratePage(doc, page, PageCommand::Publish, FALSE, &errors, &written));
    EXPECT_TRUE(written);
    for (const CString& e : errors)
        ADD_FAILURE() << "generating: " << e.str();
    return FolderFiles(folder);
}

std::vector<std::string> KindsOf(const CVeltranoDoc& doc)
{
    std::vector<std::string> kinds;
    for (const auto& obj : doc.GetObjects())
        kinds.push_back(std::string(obj->GetRuntimeClass()->m_lpszClassName) + " " + obj->GetName().str());
    return kinds;
}

class SiteRoundTrip : public testing::Test
{
protected:
    void SetUp() override { BuildSitePage(m_doc, m_view, NewFolder("pictures"), m_page); }
    void TearDown() override { m_doc.RemoveView(&m_view); }

    CVeltranoDoc m_doc;
    FakeView m_view;
    SitePage m_page;
};

TEST_F(SiteRoundTrip, SavedReopenedAndSavedAgainKeepsTheContentsAndThePage)
{
    // Generating first gives the text its picture name, which the file keeps.
    const std::map<QString, QByteArray> before = Generate(m_doc);
    ASSERT_TRUE(before.count("site.html"));

    const QString folder = NewFolder("saved");
    const CString first = paths::FromDiskPath(folder + "/site.wzq");
    ASSERT_TRUE(m_doc.OnSaveDocument(first)) << m_doc.GetLastError().str();
    for (const ImageCopyFailure& f : m_doc.GetImageCopyFailures())
        ADD_FAILURE() << "gathering " << f.source.str() << " -> " << f.target.str() << ": " << f.reason.str();
    const std::vector<uint8_t> contents = ContentsStream(paths::ToDiskPath(first));
    ASSERT_FALSE(contents.empty());
    EXPECT_EQ(m_doc.SaveToBytes(), contents);
    // Gathering moved the pictures into the documents' Images folder; the
    // page still refers to them by the same names.
    EXPECT_EQ(Generate(m_doc), before);

    CVeltranoDoc reopened;
    FakeView view;
    ASSERT_TRUE(reopened.OnOpenDocument(first)) << reopened.GetLastError().str();
    reopened.AddView(&view);
    EXPECT_EQ(KindsOf(reopened), KindsOf(m_doc));
    EXPECT_EQ(reopened.GetSettings(), m_doc.GetSettings());

    // Saved under the same name elsewhere, so the page keeps its file name.
    const CString second = paths::FromDiskPath(NewFolder("saved-again") + "/site.wzq");
    ASSERT_TRUE(reopened.OnSaveDocument(second)) << reopened.GetLastError().str();
    EXPECT_EQ(ContentsStream(paths::ToDiskPath(second)), contents);

    const std::map<QString, QByteArray> after = Generate(reopened);
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        ASSERT_NE(it, after.end()) << name.toStdString();
        EXPECT_EQ(it->second, bytes) << name.toStdString();
    }
    // Generating changed nothing in the reopened page.
    EXPECT_EQ(reopened.SaveToBytes(), contents);
    reopened.RemoveView(&view);
}

TEST_F(SiteRoundTrip, UndoRestoresTheSameBytesAndTheSamePage)
{
    GetPageHTMLText(m_doc);   // names the text's picture, as any generation does
    m_doc.TakeSnapshot();
    const std::vector<uint8_t> bytes = m_doc.SaveToBytes();
    const CString html = GetPageHTMLText(m_doc);
    EXPECT_EQ(m_doc.SaveToBytes(), bytes) << "generating changes nothing once the names are made";

    // Restoring the current snapshot in place changes nothing.
    ASSERT_NE(m_doc.GetCurrentSnapshot(), nullptr);
    const std::vector<uint8_t> snapshot = m_doc.GetCurrentSnapshot()->Bytes();
    CMemFile file(snapshot.data(), snapshot.size());
    m_doc.RestoreSnapshot(file);
    EXPECT_EQ(m_doc.SaveToBytes(), bytes);
    EXPECT_EQ(GetPageHTMLText(m_doc), html);

    // One edit touching several kinds, then undo and redo.
    auto* line = static_cast<CWebLine*>(m_doc.GetObjects().GetTail());
    ASSERT_TRUE(line->IsKindOf(RUNTIME_CLASS(CWebLine)));
    line->SetRect(CRect(30, 400, 330, 406), &m_view);
    CWebBase* bookmark = nullptr;
    for (const auto& obj : m_doc.GetObjects())
        if (obj->IsKindOf(RUNTIME_CLASS(CWebBookmark)))
            bookmark = obj.get();
    ASSERT_NE(bookmark, nullptr);
    ASSERT_TRUE(m_doc.RemoveObject(bookmark));
    delete bookmark;
    m_doc.TakeSnapshot();
    const std::vector<uint8_t> edited = m_doc.SaveToBytes();
    const CString editedHtml = GetPageHTMLText(m_doc);
    ASSERT_NE(edited, bytes);
    ASSERT_NE(editedHtml, html);

    ASSERT_TRUE(m_doc.Undo());
    EXPECT_EQ(m_doc.SaveToBytes(), bytes);
    EXPECT_EQ(GetPageHTMLText(m_doc), html);
    ASSERT_TRUE(m_doc.Redo());
    EXPECT_EQ(m_doc.SaveToBytes(), edited);
    EXPECT_EQ(GetPageHTMLText(m_doc), editedHtml);
}

} // namespace
