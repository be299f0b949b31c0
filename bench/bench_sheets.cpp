// Every sheet or dialog that shows a list a page can hold, opened on an
// object whose list holds 20,000 entries, or as many as a page may hold
// where the reader limits the count (text menu links and navigation-bar
// buttons 1,000, gallery pictures 10,000). The time runs from the command
// that opens the sheet (the object's Properties, as a double click runs it)
// until the sheet is shown and painted; the sheet is then cancelled. Each is
// also measured at a tenth of its entries: open times that grow faster than
// the entries show a list filled or fitted row by row. Target: under 0.5 s
// each at the full count.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "model/event.h"
#include "model/hyperlinkstyle.h"
#include "model/veltranodoc.h"
#include "modeldlg/hyperlinkstylesheetdlg.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webform.h"
#include "objects/galleries/weblightbox.h"
#include "objects/galleries/webphotogallery.h"
#include "objects/images/hotspot.h"
#include "objects/images/hotspotdlg.h"
#include "objects/images/webimage.h"
#include "objects/images/webimagemap.h"
#include "objects/images/webrotatingimage.h"
#include "objects/media/webactivex.h"
#include "objects/media/webplayers.h"
#include "objects/navigation/menubaritem.h"
#include "objects/navigation/webgomenu.h"
#include "objects/navigation/webmenubar.h"
#include "objects/navigation/webnavigationbar.h"
#include "objects/navigation/webtextmenu.h"
#include "objects/scripts/webfilepublisher.h"
#include "objects/scripts/webjava.h"
#include "objects/scripts/webjavascript.h"
#include "platform/archivelimits.h"
#include "shell/shellui.h"

namespace {

using Clock = std::chrono::steady_clock;

// Shows the dialog the program opens, lets it lay itself out and paint,
// notes when it stood on screen, and cancels it. Messages are answered OK.
class ShowingUi : public CShellUi
{
public:
    ShowingUi() { SetShellUi(this); }
    ~ShowingUi() override { SetShellUi(nullptr); }
    int Exec(QDialog* dialog) override
    {
        dialog->show();
        QCoreApplication::processEvents();
        dialog->grab();   // paints the whole dialog, the list's visible rows included
        if (!shown)
            shown = Clock::now();
        dialog->hide();
        return QDialog::Rejected;
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                                        QMessageBox::StandardButtons) override
    {
        return QMessageBox::Ok;
    }
    std::optional<Clock::time_point> shown;
};

// An entry text that grows a little with its number, as real lists do.
CString Text(const char* stem, int i) { return CString::Formatted("%s %d", stem, i); }

// Count hyperlink styles in the page's settings.
void AddLinkStyles(CVeltranoDoc& doc, int count)
{
    CPageSettings settings = doc.GetSettings();
    for (int i = 0; i < count; ++i) {
        CHyperLinkStyle style;
        style.m_strName = Text("style", i);
        settings.m_styles.Add(style);
    }
    doc.SetSettings(settings);
}

// Times make's object opened through the program's Properties command, on a
// page that prepare has set up.
void RunSheet(benchmark::State& state, const std::function<CWebBase*(int)>& make,
              const std::function<void(CVeltranoDoc&, int)>& prepare = {})
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CVeltranoDoc doc;
        if (prepare)
            prepare(doc, count);
        CWebBase* obj = make(count);
        doc.AddObject(obj);
        ShowingUi ui;
        const auto start = Clock::now();
        doc.RunProperties(obj);
        const auto shownAt = ui.shown.value_or(Clock::now());
        state.SetIterationTime(std::chrono::duration<double>(shownAt - start).count());
    }
    state.counters["entries"] = count;
}

void BM_DropDownOptions(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* combo = new CWebCombobox(CRect(10, 10, 150, 30));
        CStringArray items;
        for (int i = 0; i < n; ++i)
            items.Add(Text("Option", i) + "|" + Text("value", i) + "|No");
        combo->SetItems(items);
        return combo;
    });
}

void BM_FormHiddenFields(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* form = new CWebForm(CRect(10, 10, 400, 300));
        CStringArray fields;
        for (int i = 0; i < n; ++i)
            fields.Add(Text("field", i) + "|" + Text("value", i));
        form->SetHiddenFields(fields);
        return form;
    });
}

void BM_AppletParameters(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* java = new CWebJava(CRect(10, 10, 200, 120));
        CWebJava::Values v = java->GetValues();
        for (int i = 0; i < n; ++i)
            v.parameters.Add(Text("param", i) + "|" + Text("value", i));
        java->SetValues(v);
        return java;
    });
}

void BM_ActiveXParameters(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* ax = new CWebActiveX(CRect(10, 10, 200, 120));
        ax->SetClassId("6BF52A52-394A-11D3-B153-00C04F79FAA6");
        CMapStringToString parameters;
        for (int i = 0; i < n; ++i)
            parameters.SetAt(Text("param", i), Text("value", i));
        ax->SetParameters(parameters);
        return ax;
    });
}

void BM_PluginParameters(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* plugin = new CWebPlugin(CRect(10, 10, 200, 60));
        CWebPlugin::Values v = plugin->GetValues();
        v.file = "/media/manual.pdf";
        for (int i = 0; i < n; ++i)
            v.parameters.Add(Text("param", i) + "|" + Text("value", i));
        plugin->SetValues(v);
        return plugin;
    });
}

void BM_BannerRotatorPictures(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* rotator = new CWebRotatingImage(CRect(10, 10, 100, 40));
        for (int i = 0; i < n; ++i) {
            rotator->AddImage(Text("/pictures/banner", i) + ".gif");
            rotator->SetLink(i, Text("http://example.com/page", i), "_blank");
        }
        return rotator;
    });
}

void BM_GoMenuEntries(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* menu = new CWebGoMenu(CRect(10, 10, 190, 40));
        CStringArray entries;
        for (int i = 0; i < n; ++i)
            entries.Add(Text("Page", i) + "|" + Text("page", i) + ".html|_self");
        menu->SetEntries(entries);
        return menu;
    });
}

CStringArray Buttons(int n)
{
    CStringArray buttons;
    for (int i = 0; i < n; ++i)
        buttons.Add(Text("Button", i) + "|" + Text("page", i) + ".html|_self||" + Text("Alt", i));
    return buttons;
}

void BM_TextMenuLinks(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* menu = new CWebTextMenu(CRect(10, 10, 200, 60));
        menu->SetButtons(Buttons(n));
        return menu;
    });
}

// The text menu's style page offers every hyperlink style of the page.
void BM_TextMenuLinkStyles(benchmark::State& state)
{
    RunSheet(
        state,
        [](int) {
            auto* menu = new CWebTextMenu(CRect(10, 10, 200, 60));
            menu->SetButtons(Buttons(10));
            return menu;
        },
        AddLinkStyles);
}

void BM_NavigationBarButtons(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* bar = new CWebNavigationBar(CRect(10, 10, 400, 40));
        bar->SetButtons(Buttons(n));
        return bar;
    });
}

void BM_MenuBarItems(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* bar = new CWebMenuBar(CRect(10, 10, 300, 40));
        // Menus of 99 items each under their heading.
        CMenuBarItemArray items;
        for (int i = 0; i < n;) {
            CMenuBarItem menu;
            menu.m_strText = Text("Menu", i++);
            for (int k = 0; k < 99 && i < n; ++k, ++i) {
                CMenuBarItem item;
                item.m_strText = Text("Item", i);
                item.m_strURL = Text("item", i) + ".html";
                menu.m_subItems.Add(item);
            }
            items.Add(menu);
        }
        bar->SetItems(items);
        return bar;
    });
}

CHotSpot Spot(int i)
{
    CHotSpot spot;
    spot.m_nKind = CHotSpot::Rectangle;
    spot.m_nX = i % 400;
    spot.m_nY = i / 400;
    spot.m_nWidth = 10;
    spot.m_nHeight = 10;
    spot.m_strLink = Text("http://example.com/spot", i);
    return spot;
}

void BM_ImageMapHotSpots(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* map = new CWebImageMap(CRect(10, 10, 400, 300));
        for (int i = 0; i < n; ++i)
            map->HotSpots().Add(Spot(i));
        return map;
    });
}

// The polygon dialog opens from the hot-spot list's Edit: timed from its
// making until it is shown and painted.
void BM_PolygonPoints(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CHotSpot polygon = Spot(0);
    polygon.m_nKind = CHotSpot::Polygon;
    for (int i = 0; i < count; ++i)
        polygon.m_points.Add(CPoint(i % 1000, i / 1000));
    for (auto _ : state) {
        ShowingUi ui;
        const auto start = Clock::now();
        std::unique_ptr<CHotSpotDlg> dialog(NewHotSpotDlg(CHotSpot::Polygon, nullptr));
        dialog->m_bAdd = 0;
        dialog->SetFrom(polygon);
        dialog->DoModal();
        state.SetIterationTime(std::chrono::duration<double>(ui.shown.value_or(Clock::now()) - start).count());
    }
    state.counters["entries"] = count;
}

CStringArray GalleryPictures(int n)
{
    CStringArray pictures;
    for (int i = 0; i < n; ++i)
        pictures.Add(Text("/pictures/photo", i) + ".jpg|" + Text("Photo", i));
    return pictures;
}

void BM_PhotoGalleryPictures(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* gallery = new CWebPhotoGallery(CRect(10, 10, 400, 300));
        gallery->SetPictures(GalleryPictures(n));
        return gallery;
    });
}

void BM_LightboxPictures(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* gallery = new CWebLightBox(CRect(10, 10, 400, 300));
        gallery->SetPictures(GalleryPictures(n));
        return gallery;
    });
}

void BM_Events(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* image = new CWebImage(CRect(10, 10, 100, 100));
        for (int i = 0; i < n; ++i) {
            CEventEx event;
            event.m_strEvent = "onClick";
            event.m_strTarget = Text("Layer", i);
            image->GetEvents().Add(event);
        }
        return image;
    });
}

void BM_FilePublisherFiles(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* publisher = new CWebFilePublisher(CRect(10, 10, 42, 42));
        CStringArray files;
        for (int i = 0; i < n; ++i)
            files.Add(Text("/site/files/file", i) + ".js");
        publisher->SetFiles(files);
        return publisher;
    });
}

// The snippet's settings are looked up for each parameter its library entry
// names.
void BM_SnippetSettings(benchmark::State& state)
{
    RunSheet(state, [](int n) {
        auto* script = new CWebJavaScript(CRect(10, 10, 200, 40));
        script->SetSnippetName("Blinking Text");
        CStringArray settings;
        for (int i = 0; i < n; ++i)
            settings.Add(Text("Setting", i) + "|edit|%token%|" + Text("value", i));
        script->SetSettings(settings);
        return script;
    });
}

// The page's hyperlink styles: the dialog fills itself from the page when it
// opens (it is not run through the object sheets' command).
void BM_HyperlinkStyles(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CVeltranoDoc doc;
        AddLinkStyles(doc, count);
        const auto start = Clock::now();
        CHyperLinkStyleSheetDlg dialog;
        dialog.m_pDocument = &doc;
        dialog.InitDialog();
        dialog.show();
        QCoreApplication::processEvents();
        dialog.grab();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        dialog.hide();
    }
    state.counters["entries"] = count;
}

void Sizes(benchmark::internal::Benchmark* b, int full)
{
    b->Arg(full / 10)->Arg(full)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
}

void Unbounded(benchmark::internal::Benchmark* b) { Sizes(b, 20000); }
void Buttons1000(benchmark::internal::Benchmark* b) { Sizes(b, static_cast<int>(kMaxButtons)); }
void Gallery(benchmark::internal::Benchmark* b) { Sizes(b, kMaxGalleryPictures); }
void MenuItems(benchmark::internal::Benchmark* b) { Sizes(b, kMaxMenuItems); }

} // namespace

BENCHMARK(BM_DropDownOptions)->Apply(Unbounded);
BENCHMARK(BM_FormHiddenFields)->Apply(Unbounded);
BENCHMARK(BM_AppletParameters)->Apply(Unbounded);
BENCHMARK(BM_ActiveXParameters)->Apply(Unbounded);
BENCHMARK(BM_PluginParameters)->Apply(Unbounded);
BENCHMARK(BM_BannerRotatorPictures)->Apply(Unbounded);
BENCHMARK(BM_GoMenuEntries)->Apply(Unbounded);
BENCHMARK(BM_TextMenuLinks)->Apply(Buttons1000);
BENCHMARK(BM_TextMenuLinkStyles)->Apply(Unbounded);
BENCHMARK(BM_NavigationBarButtons)->Apply(Buttons1000);
BENCHMARK(BM_MenuBarItems)->Apply(MenuItems);
BENCHMARK(BM_ImageMapHotSpots)->Apply(Unbounded);
BENCHMARK(BM_PolygonPoints)->Apply(Unbounded);
BENCHMARK(BM_PhotoGalleryPictures)->Apply(Gallery);
BENCHMARK(BM_LightboxPictures)->Apply(Gallery);
BENCHMARK(BM_Events)->Apply(Unbounded);
BENCHMARK(BM_FilePublisherFiles)->Apply(Unbounded);
BENCHMARK(BM_SnippetSettings)->Apply(Unbounded);
BENCHMARK(BM_HyperlinkStyles)->Apply(Unbounded);

VELTRANO_GUI_BENCHMARK_MAIN();
