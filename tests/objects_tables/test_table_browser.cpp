// Text typed into an emptied table cell, on a real view, as a real browser
// engine lays out the generated page: it has the default cell text's size.
#include <gtest/gtest.h>

#include <memory>

#include "browserpage.h"
#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/tables/webtable.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "tables_env.h"

using namespace tables_test;

TEST(TableInBrowser, TextTypedIntoAnEmptiedCellHasTheDefaultCellSize)
{
    // Canvas settings and tool state are shared by the whole program, so they are put back to
    // defaults before the view is built.
    CanvasSettings() = CAppSettings();
    CDrawTool::ResetState();
    CVeltranoDoc doc;
    auto view = std::make_unique<CVeltranoView>(&doc);
    view->resize(600, 400);
    view->show();
    view->OnInitialUpdate();
    auto* table = new CWebTable(CRect(10, 10, 410, 110));
    doc.AddObject(table);
    table->SetView(view.get());
    table->SetLayout(4, 2, 1, 0, 1);
    view->Select(table, false);
    ASSERT_TRUE(TypeIntoCell(*view, *table, 1, 0, "typed"));

    const CString out = paths::FromDiskPath(TempFolder());
    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    ASSERT_TRUE(generator.WritePage(doc.GetObjects(), out + "page.html", FALSE));
    // The view goes before the tool state is reset and while the document it points to still
    // exists.
    view.reset();
    CDrawTool::ResetState();

    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out + "page.html")));
    // The script looks for the font element inside a cell whose whole text is the typed word and
    // returns the size the engine computed for it. The fallback text makes a missing word fail
    // with a readable message instead of a script error.
    const std::string size =
        browser
            .Run("(function(){var f=Array.from(document.querySelectorAll('td font'))"
                 ".find(function(e){return e.textContent==='typed';});"
                 "return f?getComputedStyle(f).fontSize:'no typed text';})()")
            .toString()
            .toStdString();
    EXPECT_EQ(size, "13px");
}
