// Samples of the navigation kinds: a vertical menu bar with a submenu and
// a separator, and a go menu without its button.
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/navigation/webgomenu.h"
#include "objects/navigation/webmenubar.h"
#include "objects/navigation/webnavigationbar.h"
#include "objects/navigation/webtextmenu.h"

namespace {

CMenuBarItem SampleItem(const char* text, const char* url)
{
    CMenuBarItem item;
    item.m_strText = text;
    item.m_strDescription = text;
    item.m_strURL = url;
    return item;
}

} // namespace

REGISTER_KIND_SAMPLE(CWebMenuBar, 160, 60, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* bar = ctx.Add(new CWebMenuBar(r));
    CMenuBarItemArray items;
    CMenuBarItem products = SampleItem("Products", "");
    products.m_subItems.Add(SampleItem("Tea", "tea.html"));
    products.m_subItems.Add(SampleItem(CMenuBarItem::kSeparatorText, ""));
    products.m_subItems.Add(SampleItem("Cups", "cups.html"));
    items.Add(products);
    items.Add(SampleItem("Contact", "mailto:shop@example.org"));
    bar->SetItems(items);
    bar->SetOrientation(1);
    MenuBarStyle style = bar->GetStyle();
    style.textColor = RGB(0x20, 0x20, 0x60);
    style.hoverBackColor = RGB(0x60, 0x20, 0x20);
    style.effect = 1;
    bar->SetStyle(style);
    // Large enough for its items, so the rectangle stays the one given.
    bar->SetRect(r, ctx.view);
    return bar;
});

REGISTER_KIND_SAMPLE(
    CWebGoMenu, 180, 30,
    [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
        auto* menu = ctx.Add(new CWebGoMenu(r));
        CStringArray entries;
        entries.Add("Tea|tea.html|_self");
        entries.Add("Cups|cups.html|_blank");
        menu->SetEntries(entries);
        menu->SetUseButton(0);
        menu->SetInitialText("Jump to...");
        return menu;
    },
    [](const CWebBase*) {
        kindsamples::Layout layout;
        layout.noBox = "the go menu's block carries no id and takes its list's width; the navigation browser test "
                       "checks where it stands";
        return layout;
    },
    // The form is named after the object's id, not its name.
    [](const CWebBase* obj) { return CString::Formatted("<form name=\"GoMenuForm%d\"", obj->GetId()); });

// A horizontal navigation bar of three buttons whose mouse-over look
// differs (colour), with its own spacing; exactly its buttons' size.
REGISTER_KIND_SAMPLE(CWebNavigationBar, 376, 30, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* bar = ctx.Add(new CWebNavigationBar(r));
    CStringArray buttons;
    buttons.Add("Home|index.html||");
    buttons.Add("Tea|tea.html|_blank||Our teas");
    buttons.Add("Cups|cups.html|||");
    bar->SetButtons(buttons);
    bar->SetOrientation(0);
    bar->SetSpacing(2);
    bar->SetTextColor(RGB(0x20, 0x20, 0x60));
    bar->SetHoverColor(RGB(0xC0, 0x20, 0x20));
    bar->SetRect(r, ctx.view);
    return bar;
});

// A vertical text menu without delimiters, in its own face and size.
REGISTER_KIND_SAMPLE(
    CWebTextMenu, 120, 60,
    [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
        auto* menu = ctx.Add(new CWebTextMenu(r));
        CStringArray items;
        items.Add("Tea|tea.html|");
        items.Add("Cups|cups.html|_blank");
        menu->SetButtons(items);
        menu->SetOrientation(1);
        menu->SetStartDelimiter("");
        menu->SetEndDelimiter("");
        menu->SetPointSize(12);
        menu->SetFace("Times New Roman");
        menu->SetRect(r, ctx.view);
        return menu;
    },
    [](const CWebBase*) {
        kindsamples::Layout layout;
        layout.noBox = "the text menu's font block carries no id and its height is its text's; its links are "
                       "checked by the navigation browser test";
        return layout;
    },
    [](const CWebBase*) { return CString("<a href=\"cups.html\" target=\"_blank\">Cups</a></font>"); });
