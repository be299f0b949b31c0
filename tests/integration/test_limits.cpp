// Every page the program saves opens again: a list at each count limit
// saves and reads back, one entry more is refused with the limit's sentence,
// and the lists whose entries cost only their bytes take far more than the
// old limit of 10,000. Two pages this program saved before its limits were
// set where the cost starts open and save back, in the document and in vtool.
#include <gtest/gtest.h>

#include <QProcess>
#include <functional>

#include "integration_env.h"
#include "model/event.h"
#include "model/veltranodoc.h"
#include "objects/forms/webcombobox.h"
#include "objects/galleries/webphotogallery.h"
#include "objects/images/webimage.h"
#include "objects/navigation/webmenubar.h"
#include "objects/navigation/webnavigationbar.h"
#include "objects/scripts/webfilepublisher.h"
#include "objects/tables/webtable.h"
#include "platform/archivelimits.h"
#include "platform/paths.h"

using namespace integration;

namespace {

CStringArray Strings(int n, const char* stem)
{
    CStringArray a;
    a.SetSize(n);
    for (int i = 0; i < n; ++i)
        a[i] = CString::Formatted("%s%d", stem, i);
    return a;
}

struct ListCase
{
    const char* list;
    int limit;            // the most entries; 0: no count limit
    const char* tooMany;  // the sentence beyond the limit
    std::function<CWebBase*(int)> make;
    std::function<int(const CWebBase&)> count;
};

const std::vector<ListCase>& Cases()
{
    static const std::vector<ListCase> cases = {
        {"effects", static_cast<int>(kMaxEffects), kTooManyEffectsText,
         [](int n) {
             auto* image = new CWebImage(CRect(0, 0, 20, 20));
             for (int i = 0; i < n; ++i)
                 image->ApplyEffect(CEffect(2), TRUE);
             return image;
         },
         [](const CWebBase& o) { return static_cast<const CWebImage&>(o).GetEffects().GetSize(); }},
        {"navigation bar buttons", static_cast<int>(kMaxButtons), kTooManyButtonsText,
         [](int n) {
             auto* bar = new CWebNavigationBar(CRect(0, 0, 100, 30));
             bar->SetButtons(Strings(n, "Button|page.html|||"));
             return bar;
         },
         [](const CWebBase& o) { return static_cast<const CWebNavigationBar&>(o).GetButtons().GetSize(); }},
        {"table cells", kMaxTableCells, kTooManyCellsText,
         [](int n) {
             // 200 x 200 at the limit; one column of n rows otherwise.
             auto* table = new CWebTable(CRect(0, 0, 2000, 2000));
             table->SetLayout(n % 200 ? 1 : n / 200, n % 200 ? n : 200, 0, 0, 0);
             return table;
         },
         [](const CWebBase& o) {
             const auto& t = static_cast<const CWebTable&>(o);
             return t.GetColumns() * t.GetRows();
         }},
        {"menu bar items", kMaxMenuItems, kTooManyMenuItemsText,
         [](int n) {
             auto* bar = new CWebMenuBar(CRect(0, 0, 100, 30));
             CMenuBarItemArray items;
             items.SetSize(n);
             for (int i = 0; i < n; ++i)
                 items[i].m_strText = CString::Formatted("Item%d", i);
             bar->SetItems(items);
             return bar;
         },
         [](const CWebBase& o) { return static_cast<const CWebMenuBar&>(o).GetItems().GetSize(); }},
        {"gallery pictures", kMaxGalleryPictures, kTooManyGalleryPicturesText,
         [](int n) {
             auto* gallery = new CWebPhotoGallery(CRect(0, 0, 100, 100));
             gallery->SetPictures(Strings(n, "/pictures/p.jpg|"));
             return gallery;
         },
         [](const CWebBase& o) { return static_cast<const CWebPhotoGallery&>(o).GetPictures().GetSize(); }},
        {"file publisher files", 0, nullptr,
         [](int n) {
             auto* publisher = new CWebFilePublisher(CRect(0, 0, 100, 100));
             publisher->SetFiles(Strings(n, "/files/f"));
             return publisher;
         },
         [](const CWebBase& o) { return static_cast<const CWebFilePublisher&>(o).GetFiles().GetSize(); }},
        {"drop-down options", 0, nullptr,
         [](int n) {
             auto* combo = new CWebCombobox(CRect(0, 0, 100, 20));
             combo->SetItems(Strings(n, "Option|v|No"));
             return combo;
         },
         [](const CWebBase& o) { return static_cast<const CWebCombobox&>(o).GetItems().GetSize(); }},
    };
    return cases;
}

// Saves a page of the one object and opens it again; the object read or null.
CWebBase* SaveAndReopen(CWebBase* object, CVeltranoDoc& reopened, const QString& folder)
{
    CVeltranoDoc doc;
    doc.AddObject(object);
    const CString path = paths::FromDiskPath(folder + "/page.wzq");
    EXPECT_TRUE(doc.SaveToFile(path)) << doc.GetLastError().str();
    if (!reopened.OnOpenDocument(path))
        return nullptr;
    return reopened.GetObjectCount() == 1 ? reopened.GetObjects().GetHead() : nullptr;
}

} // namespace

TEST(CountLimits, AListAtItsLimitOpensAgainAndOneMoreIsRefused)
{
    for (const ListCase& c : Cases()) {
        SCOPED_TRACE(c.list);
        const int at = c.limit ? c.limit : 100000;
        {
            CVeltranoDoc reopened;
            const CWebBase* read = SaveAndReopen(c.make(at), reopened, NewFolder("limits"));
            ASSERT_NE(read, nullptr) << reopened.GetLastError().str();
            EXPECT_EQ(c.count(*read), at);
        }
        if (!c.limit)
            continue;
        CVeltranoDoc reopened;
        EXPECT_EQ(SaveAndReopen(c.make(at + 1), reopened, NewFolder("limits")), nullptr);
        EXPECT_EQ(reopened.GetLastError(), c.tooMany);
    }
}

// The pages: an image of 102 effects (clicked one by one) and a file
// publisher of 10,001 files.
TEST(CountLimits, PagesSavedBeforeTheLimitsOpenAndSaveBack)
{
    struct Page
    {
        const char* file;
        const char* className;
        int count;
        std::function<int(const CWebBase&)> entries;
    };
    const Page pages[] = {
        {"limits-effects-102.wzq", "CWebImage", 102,
         [](const CWebBase& o) { return static_cast<const CWebImage&>(o).GetEffects().GetSize(); }},
        {"limits-publisher-10001.wzq", "CWebFilePublisher", 10001,
         [](const CWebBase& o) { return static_cast<const CWebFilePublisher&>(o).GetFiles().GetSize(); }},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.file);
        const QString source = QStringLiteral(VELTRANO_TEST_DATA "/hostile/") + p.file;
        CVeltranoDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(paths::FromDiskPath(source))) << doc.GetLastError().str();
        const CWebBase* found = nullptr;
        for (const auto& obj : doc.GetObjects())
            if (obj->GetRuntimeClass() == CRuntimeClass::FromName(p.className))
                found = obj.get();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(p.entries(*found), p.count);

        const QString folder = NewFolder("before-limits");
        const CString saved = paths::FromDiskPath(folder + "/saved.wzq");
        ASSERT_TRUE(doc.SaveToFile(saved)) << doc.GetLastError().str();
        CVeltranoDoc again;
        ASSERT_TRUE(again.OnOpenDocument(saved)) << again.GetLastError().str();
        EXPECT_EQ(again.SaveToBytes(), doc.SaveToBytes());

        // vtool reads and writes it the same way.
        QProcess vtool;
        vtool.start(QStringLiteral(VTOOL_PATH), {QStringLiteral("resave"), source, folder + "/vtool.wzq"});
        ASSERT_TRUE(vtool.waitForFinished(120000));
        EXPECT_EQ(vtool.exitCode(), 0) << vtool.readAllStandardError().toStdString();
        CVeltranoDoc resaved;
        ASSERT_TRUE(resaved.OnOpenDocument(paths::FromDiskPath(folder + "/vtool.wzq"))) << resaved.GetLastError().str();
        EXPECT_EQ(resaved.SaveToBytes(), doc.SaveToBytes());
    }
}
