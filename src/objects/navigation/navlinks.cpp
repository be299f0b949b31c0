// The links of go menus and menu bars for link verification.
#include "model/listfield.h"
#include "model/objectlinks.h"
#include "model/utils.h"
#include "objects/navigation/menubaritem.h"
#include "objects/navigation/webgomenu.h"
#include "objects/navigation/webmenubar.h"
#include "objects/navigation/webnavigationbar.h"

namespace {

// Counts fields from 0 and returns them still escaped. Each pass moves start just past the next
// bar: for "Home|a.htm|_top" and number 1, start becomes 5 and the next bar is at 10, so the
// result is "a.htm". Too few bars give an empty string; the last field runs to the end of the
// text.
CString Field(const CString& text, int number)
{
    int start = 0;
    for (int i = 0; i < number; ++i) {
        start = text.Find('|', start);
        if (start < 0)
            return CString();
        ++start;
    }
    const int end = text.Find('|', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// A field of a row as the page gives it to the browser: a '|' kept as
// "&#124;" is the '|' the user typed.
CString Shown(const CString& text, int number) { return listfield::Unescape(Field(text, number)); }

// An item before its sub-items, depth first.
void AddMenuItems(CWebBase* obj, CMenuBarItemArray& items, std::vector<PageLink>& out)
{
    for (int i = 0; i < items.GetSize(); ++i) {
        CMenuBarItem& item = items[i];
        if (StartsWithHttp(item.m_strURL)) {
            PageLink row;
            row.object = obj;
            row.caption = "Menu Bar";
            row.link = item.m_strURL;
            row.target = item.m_strTarget;
            // The row points at the item itself, since an index would not tell its place in the
            // nested submenus. The pointer holds only until the item arrays are resized or
            // replaced.
            row.item = &item;
            out.push_back(row);
        }
        // Outside the test above, so a submenu is searched even when its parent has no link to
        // report.
        AddMenuItems(obj, item.m_subItems, out);
    }
}

// The flag exists to run this lambda during static initialization. Each kind registers a pair of
// functions: the first lists the object's links, the second writes an edited row back and returns
// false when the row no longer fits the object.
const bool s_registered = [] {
    RegisterObjectLinkList(RUNTIME_CLASS(CWebGoMenu),
                           {[](CWebBase* obj, std::vector<PageLink>& out) {
                                const CStringArray& entries = static_cast<CWebGoMenu*>(obj)->GetEntries();
                                for (int i = 0; i < entries.GetSize(); ++i) {
                                    PageLink row;
                                    row.link = Shown(entries[i], 1);
                                    if (!StartsWithHttp(row.link))
                                        continue;
                                    row.object = obj;
                                    row.caption = "Go Menu";
                                    // The position in the full list, not among the reported links:
                                    // entries that are skipped still count, so the writer below
                                    // finds the right one.
                                    row.index = i;
                                    row.target = Shown(entries[i], 2);
                                    out.push_back(row);
                                }
                            },
                            [](CWebBase* obj, const PageLink& row) {
                                auto* menu = static_cast<CWebGoMenu*>(obj);
                                // The change is made in a copy and handed over as a whole through
                                // SetEntries.
                                CStringArray entries = menu->GetEntries();
                                if (row.index < 0 || row.index >= entries.GetSize())
                                    return false;
                                // A '|' in the edited link or target would split the entry.
                                entries[row.index] = Field(entries[row.index], 0) + "|" + listfield::Escape(row.link) +
                                                     "|" + listfield::Escape(row.target);
                                menu->SetEntries(entries);
                                return true;
                            }});
    // Button entries: text|address|target|picture|alternative text.
    RegisterObjectLinkList(RUNTIME_CLASS(CWebNavigationBar),
                           {[](CWebBase* obj, std::vector<PageLink>& out) {
                                const CStringArray& buttons = static_cast<CWebNavigationBar*>(obj)->GetButtons();
                                for (int i = 0; i < buttons.GetSize(); ++i) {
                                    PageLink row;
                                    row.link = Shown(buttons[i], 1);
                                    if (!StartsWithHttp(row.link))
                                        continue;
                                    row.object = obj;
                                    row.caption = "NavigationBar";
                                    row.index = i;
                                    // Unescaped for the row, as the link is; the writer below
                                    // reverses both.
                                    row.target = Shown(buttons[i], 2);
                                    out.push_back(row);
                                }
                            },
                            [](CWebBase* obj, const PageLink& row) {
                                auto* bar = static_cast<CWebNavigationBar*>(obj);
                                CStringArray buttons = bar->GetButtons();
                                if (row.index < 0 || row.index >= buttons.GetSize())
                                    return false;
                                // The reference stays good while the new entry is put together,
                                // because the right-hand side is complete before it is assigned to
                                // the same element.
                                const CString& old = buttons[row.index];
                                // Text, picture and alternative text pass through unchanged: with
                                // link "b.htm" and target "_top", "Home|a.htm||p.gif|Alt" becomes
                                // "Home|b.htm|_top|p.gif|Alt".
                                buttons[row.index] = Field(old, 0) + "|" + listfield::Escape(row.link) + "|" +
                                                     listfield::Escape(row.target) + "|" + Field(old, 3) + "|" +
                                                     Field(old, 4);
                                bar->SetButtons(buttons);
                                return true;
                            }});
    RegisterObjectLinkList(RUNTIME_CLASS(CWebMenuBar),
                           {[](CWebBase* obj, std::vector<PageLink>& out) {
                                AddMenuItems(obj, static_cast<CWebMenuBar*>(obj)->Items(), out);
                            },
                            [](CWebBase*, const PageLink& row) {
                                auto* item = static_cast<CMenuBarItem*>(row.item);
                                if (!item)
                                    return false;
                                // Written straight into the item found by the lister. Address and
                                // target are members of their own here, not parts of a '|' entry,
                                // so nothing is escaped.
                                item->m_strURL = row.link;
                                item->m_strTarget = row.target;
                                return true;
                            }});
    return true;
}();

} // namespace
