// Event actions in a real browser engine: a script with double quotes, an
// apostrophe, '&' and angle brackets, given to each kind that has events,
// runs whole when its event fires; a SetImage action whose picture is named
// "it's.png" swaps the picture in. The rollover's and the navigation bar's
// own mouse-over handlers swap pictures whose names hold '&', quotes and an
// apostrophe.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "browserpage.h"
#include "integration_env.h"
#include "model/veltranodoc.h"
#include "objects/forms/webbutton.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webeditbox.h"
#include "objects/forms/webform.h"
#include "objects/forms/webtextarea.h"
#include "objects/graphics/webshape.h"
#include "objects/images/webimage.h"
#include "objects/images/webrollover.h"
#include "objects/navigation/webnavigationbar.h"
#include "output/publishcommand.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "sitepage.h"

using namespace integration;

namespace {

CEventEx Event(const char* name, EventAction action, const CString& target = CString(),
               const CString& image = CString(), const CString& script = CString())
{
    CEventEx e;
    e.m_strEvent = name;
    e.m_nAction = static_cast<int>(action);
    e.m_strTarget = target;
    e.m_strImage = image;
    e.m_strScript = script;
    return e;
}

// What each script leaves in window.hits: its kind's word and the parts
// that an unescaped attribute or string would cut off.
CString HitScript(const char* kind)
{
    return CString("window.hits = window.hits || []; window.hits.push(\"") + kind
           + "\" + ' it\\'s' + \" &amp; \" + (1 < 2 && 3 > 2));";
}

CString Picture(const QString& folder, const char* name, COLORREF color, long width = 20)
{
    return SolidPicture(folder, name, width, 10, color);
}

TEST(EventScripts, EveryKindWithEventsRunsItsWholeScript)
{
    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);
    doc.SetTitle("events.wzq");
    const QString pictures = NewFolder("event-pictures");

    auto* image = new CWebImage(CRect(10, 10, 30, 20));
    doc.AddObject(image);
    image->SetImageFileDirect(Picture(pictures, "first.png", RGB(255, 0, 0)));
    const CString swapped = Picture(pictures, "it's.png", RGB(0, 0, 255));
    image->GetEvents().Add(Event("onClick", EventAction::Javascript, {}, {}, HitScript("image")));
    image->GetEvents().Add(Event("onClick", EventAction::SetImage, image->GetName(), swapped));

    auto* shape = new CWebShape(CRect(10, 40, 60, 80));
    doc.AddObject(shape);
    shape->GetEvents().Add(Event("onClick", EventAction::Javascript, {}, {}, HitScript("shape")));

    auto* form = new CWebForm(CRect(100, 10, 300, 60));
    doc.AddObject(form);
    form->GetEvents().Add(Event("onSubmit", EventAction::Javascript, {}, {}, HitScript("form")));

    struct Field
    {
        CWebBase* obj;
        const char* kind;
    };
    const Field fields[] = {
        {new CWebButton(CRect(10, 100, 90, 125), CWebButton::PushButton), "button"},
        {new CWebEditbox(CRect(10, 140, 150, 162)), "editbox"},
        {new CWebTextArea(CRect(10, 180, 150, 230)), "textarea"},
        {new CWebCombobox(CRect(10, 250, 150, 272)), "combobox"},
    };
    for (const Field& f : fields) {
        doc.AddObject(f.obj);
        f.obj->GetEvents().Add(Event("onClick", EventAction::Javascript, {}, {}, HitScript(f.kind)));
    }

    const PublishFolder out = WritePublishFolder(doc, FALSE);
    doc.RemoveView(&view);
    ASSERT_FALSE(out.folder.IsEmpty());
    // The SetImage picture lies beside the page under its own name.
    EXPECT_TRUE(QFile::exists(paths::ToDiskPath(paths::Join(out.folder, "it's.png"))));

    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
    const auto id = [](const CWebBase* obj) { return toQString(obj->GetName()); };
    QStringList fire = {
        QStringLiteral("document.getElementById('%1').click();").arg(id(image)),
        QStringLiteral("document.getElementById('%1').click();").arg(id(shape)),
        QStringLiteral("document.getElementById('%1').requestSubmit();").arg(id(form)),
    };
    for (const Field& f : fields)
        fire << QStringLiteral("document.getElementById('%1').click();").arg(id(f.obj));
    browser.Run(fire.join(QString()));

    const QStringList hits = browser.Run("window.hits || []").toStringList();
    QStringList want;
    for (const char* kind : {"image", "shape", "form", "button", "editbox", "textarea", "combobox"})
        want << QStringLiteral("%1 it's &amp; true").arg(kind);
    EXPECT_EQ(hits.join('\n').toStdString(), want.join('\n').toStdString());
    EXPECT_EQ(browser.Run(QStringLiteral("document.getElementById('%1').getAttribute('src')").arg(id(image)))
                  .toString()
                  .toStdString(),
              "it's.png");
    // The page is still where it was: every action ended with its return false.
    EXPECT_FALSE(browser.Run("location.href").toString().contains('#'));
}

// A '#', '?' or '%' in the name of a picture the page copies would cut the
// address short or read as an escape: the picture and the one its SetImage
// action swaps in load all the same.
TEST(EventScripts, PicturesNamedWithAddressMarksLoad)
{
    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);
    doc.SetTitle("marks.wzq");
    const QString pictures = NewFolder("mark-pictures");
    auto* image = new CWebImage(CRect(10, 10, 30, 20));
    doc.AddObject(image);
    image->SetImageFileDirect(Picture(pictures, "photo #1.png", RGB(255, 0, 0)));
    const CString swapped = Picture(pictures, "swap #2?100%.png", RGB(0, 0, 255), 33);
    image->GetEvents().Add(Event("onClick", EventAction::SetImage, image->GetName(), swapped));

    const PublishFolder out = WritePublishFolder(doc, FALSE);
    doc.RemoveView(&view);
    ASSERT_FALSE(out.folder.IsEmpty());
    EXPECT_EQ(out.errors.GetSize(), 0);

    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
    const QString element = QStringLiteral("document.getElementById('%1')").arg(toQString(image->GetName()));
    // The width the picture loaded with, once it has loaded (0 when it cannot).
    const auto loadedWidth = [&] {
        int width = 0;
        for (int tries = 0; tries < 50 && width == 0; ++tries) {
            width = browser.Run(element + QStringLiteral(".complete ? ") + element + QStringLiteral(".naturalWidth : 0"))
                        .toInt();
            if (width == 0) {
                QEventLoop wait;
                QTimer::singleShot(100, &wait, &QEventLoop::quit);
                wait.exec();
            }
        }
        return width;
    };
    EXPECT_EQ(loadedWidth(), 20) << browser.Run(element + ".src").toString().toStdString();
    browser.Run(element + QStringLiteral(".click();"));
    EXPECT_EQ(loadedWidth(), 33) << browser.Run(element + ".src").toString().toStdString();
}

// Names with an apostrophe, double quotes and '&' that reads as a character
// reference ("&copy", "&amp;") unless it is escaped in the attribute.
TEST(EventScripts, OwnMouseOverHandlersSwapPicturesWithAnyName)
{
    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);
    doc.SetTitle("swaps.wzq");
    const QString pictures = NewFolder("swap-pictures");

    const char* first = "R&D's \"x\"&copy.png";
    const char* over = "a&amp;b's.png";
    auto* rollover = new CWebRollOver(CRect(10, 10, 30, 20));
    doc.AddObject(rollover);
    rollover->SetInitialImageDirect(Picture(pictures, first, RGB(255, 0, 0)));
    rollover->SetOverImage(Picture(pictures, over, RGB(0, 0, 255)));

    auto* bar = new CWebNavigationBar(CRect(10, 100, 20, 110));
    doc.AddObject(bar);   // a new bar forgets its picture names: the names below are set after
    CStringArray buttons;
    buttons.Add("Home|index.html||R&D's \"x\"&copy.gif|");
    bar->SetButtons(buttons);
    bar->SetHoverColor(RGB(255, 0, 0));
    ASSERT_TRUE(bar->LoadStyleImage());   // as drawing the bar loads it

    const PublishFolder out = WritePublishFolder(doc, FALSE);
    doc.RemoveView(&view);
    ASSERT_FALSE(out.folder.IsEmpty());
    EXPECT_EQ(out.errors.GetSize(), 0);
    for (const char* name : {first, over, "R&D's \"x\"&copy.gif", "R&D's \"x\"&copy_over.gif"})
        EXPECT_TRUE(QFile::exists(paths::ToDiskPath(paths::Join(out.folder, name)))) << name;

    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
    struct Case
    {
        QString element;   // a script expression giving the picture
        QString initial, hovered;
    };
    const Case cases[] = {
        {QStringLiteral("document.getElementById('%1')").arg(toQString(rollover->GetName())),
         QString::fromUtf8(first), QString::fromUtf8(over)},
        {QStringLiteral("document.getElementById('%1').getElementsByTagName('img')[0]").arg(toQString(bar->GetName())),
         QStringLiteral("R&D's \"x\"&copy.gif"), QStringLiteral("R&D's \"x\"&copy_over.gif")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        const QString src = c.element + QStringLiteral(".getAttribute('src')");
        EXPECT_EQ(browser.Run(src).toString().toStdString(), c.initial.toStdString());
        browser.Run(c.element + QStringLiteral(".dispatchEvent(new MouseEvent('mouseover'));"));
        EXPECT_EQ(browser.Run(src).toString().toStdString(), c.hovered.toStdString());
        browser.Run(c.element + QStringLiteral(".dispatchEvent(new MouseEvent('mouseout'));"));
        EXPECT_EQ(browser.Run(src).toString().toStdString(), c.initial.toStdString());
    }
}

} // namespace
