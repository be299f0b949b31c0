// Crafted pages that must still generate whole: a menu bar of 5,000 items in
// wide submenus (its speed is measured in bench_output).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration_env.h"
#include "model/veltranodoc.h"
#include "objects/navigation/webmenubar.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

// Every item reaches the script once, and the submenus close as they opened.
TEST(MenuBarHostile, FiveThousandItemsReachTheScriptWhole)
{
    CVeltranoDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(VELTRANO_TEST_DATA "/hostile/menubar-5000-items.wzq")) << doc.GetLastError().str();
    CWebMenuBar* bar = nullptr;
    for (const auto& object : doc.GetObjects())
        if (object->IsKindOf(RUNTIME_CLASS(CWebMenuBar)))
            bar = static_cast<CWebMenuBar*>(object.get());
    ASSERT_NE(bar, nullptr);
    int items = 0, submenus = 0;
    std::vector<const CMenuBarItemArray*> open{&bar->GetItems()};
    while (!open.empty()) {
        const CMenuBarItemArray* level = open.back();
        open.pop_back();
        for (const CMenuBarItem& item : *level) {
            ++items;
            if (!item.m_subItems.IsEmpty()) {
                ++submenus;
                open.push_back(&item.m_subItems);
            }
        }
    }
    EXPECT_GE(items, 5000);
    const std::string html = bar->GetHTML(FALSE, FALSE).str();
    auto count = [&](const std::string& what) {
        int n = 0;
        for (size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + what.size()))
            ++n;
        return n;
    };
    EXPECT_EQ(count("[null, '") + count("_cmSplit,") + count("_cmSplit\r\n"), items);
    // Every item opens a bracket and closes it; a submenu's items sit inside.
    EXPECT_EQ(count("\t],\r\n") + count("\t]\r\n"), submenus);
    EXPECT_EQ(count("["), count("]"));

    // The page as Publish writes it carries that script.
    const QString folder = integration::NewFolder("menubar5000");
    const CString page = paths::FromDiskPath(folder + "/index.html");
    // The other objects' pictures are not beside the crafted file: only the page counts here.
    bool written = false;
    GeneratePage(doc, page, PageCommand::Publish, TRUE, nullptr, &written);
    ASSERT_TRUE(written);
    EXPECT_TRUE(integration::ReadBytes(folder + "/index.html").contains(QByteArray::fromStdString(html)));
}
