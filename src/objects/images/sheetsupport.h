#pragma once
// What the property sheets of the picture kinds share: the sheet window
// (pages in tabs, OK and Cancel, no Apply), the picture file dialog, and the
// hooks through which the program's shared "Link" and "Events" pages join a
// sheet. Until the shared pages are installed, the sheets carry a plain
// "Link" page of their own and no "Events" page.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "model/event.h"
#include "platform/cstring.h"

class QTabWidget;
class QLineEdit;
class CVeltranoDoc;

// The open-file filter of every picture choice.
extern const char* const kWebImagesFilter;

// Asks for one picture file; "" on Cancel. The start folder is the current
// path's folder when it has one.
CString ChoosePictureFile(QWidget* parent, const CString& current);
// The Windows-style filter ("a|b|c|d||") as a Qt name filter list.
QString ToQtNameFilters(const char* filter);

// One page of a sheet and what OK does with it.
struct SheetPage
{
    QString title;
    QWidget* widget = nullptr;
    std::function<void()> commit;   // writes the page's values back; may be empty
};

// What the shared "Link" page edits and how it is set up.
struct LinkPageRequest
{
    CVeltranoDoc* document = nullptr;
    CString basePath;                 // the page file, base of relative links
    bool styleControls = false;       // the hyperlink-style controls
    bool bookmarks = false;           // offer the page's bookmark names
    CString* url = nullptr;           // in/out
    CString* target = nullptr;        // in/out
};

// What the shared "Events" page edits.
struct EventsPageRequest
{
    CVeltranoDoc* document = nullptr;
    int insertCommand = 5003;         // the kind whose events are offered
    CEventArray* events = nullptr;    // in/out: a copy of the object's events
};

using LinkPageFactory = std::function<SheetPage(const LinkPageRequest&)>;
using EventsPageFactory = std::function<SheetPage(const EventsPageRequest&)>;

// Installed by the shared dialogs; an empty factory restores the defaults.
void SetLinkPageFactory(LinkPageFactory factory);
void SetEventsPageFactory(EventsPageFactory factory);
// The installed page, else the built-in plain "Link" page.
SheetPage MakeLinkPage(const LinkPageRequest& request);
// The installed page; a page without widget when none is installed.
SheetPage MakeEventsPage(const EventsPageRequest& request);

// The sheet window: pages as tabs, OK and Cancel.
class CObjectSheet : public QDialog
{
    Q_OBJECT
public:
    CObjectSheet(const QString& title, QWidget* parent = nullptr);
    // Pages without widget are skipped.
    void AddPage(const SheetPage& page);
    // Runs every page's commit, in page order.
    void CommitPages();
    QTabWidget* Tabs() const { return m_tabs; }

private:
    QTabWidget* m_tabs;
    std::vector<SheetPage> m_pages;
};

// The built-in "Link" page: the address and the target window.
class CPlainLinkPage : public QWidget
{
    Q_OBJECT
public:
    CPlainLinkPage(const CString& url, const CString& target, QWidget* parent = nullptr);
    CString Url() const;
    CString Target() const;

private:
    QLineEdit* m_url;
    QLineEdit* m_target;
};
