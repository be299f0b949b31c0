// The "General" pages of the picture kinds' sheets, driven offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "controls/colorcombobox.h"
#include "objects/images/sheetsupport.h"
#include "objects/images/webimagebuttondlg.h"
#include "objects/images/webimagedlg.h"
#include "objects/images/weblinedlg.h"
#include "objects/images/webrolloverdlg.h"

template <typename T>
T* Control(QWidget& page, const char* id)
{
    T* control = page.findChild<T*>(id);
    EXPECT_NE(control, nullptr) << id;
    return control;
}

TEST(ImageSheet, GeneralPageShowsAndReturnsTheValues)
{
    const ImageGeneralValues in{"C:\\a.gif", 0, "Alt", 4, RGB(0, 0, 255)};
    CWebImageDlg page(in);
    EXPECT_EQ(Control<QLineEdit>(page, "id_127")->text(), "C:\\a.gif");
    EXPECT_TRUE(Control<QRadioButton>(page, "id_164")->isChecked());
    EXPECT_EQ(Control<QSpinBox>(page, "id_167")->maximum(), 100);
    EXPECT_EQ(Control<CColorComboBox>(page, "id_149")->GetColor(), RGB(0, 0, 255));

    Control<QLineEdit>(page, "id_127")->setText("/pics/b.png");
    Control<QRadioButton>(page, "id_165")->setChecked(true);
    Control<QLineEdit>(page, "id_166")->setText("New");
    Control<QSpinBox>(page, "id_167")->setValue(7);
    Control<CColorComboBox>(page, "id_149")->SetColor(0);
    const ImageGeneralValues out = page.Values();
    EXPECT_EQ(out.file, "/pics/b.png");
    EXPECT_EQ(out.stretch, 1);
    EXPECT_EQ(out.alt, "New");
    EXPECT_EQ(out.border, 7);
    EXPECT_EQ(out.borderColor, 0u) << "\"Default\"";
    EXPECT_EQ(Control<CColorComboBox>(page, "id_149")->itemText(0), "Default");
}

TEST(ImageButtonSheet, GeneralPageShowsAndReturnsTheValues)
{
    CWebImageButtonDlg page({"go", "C:\\b.gif", 1});
    EXPECT_EQ(Control<QLineEdit>(page, "id_142")->text(), "go");
    EXPECT_EQ(Control<QLineEdit>(page, "id_285")->text(), "C:\\b.gif");
    Control<QRadioButton>(page, "id_164")->setChecked(true);
    const ImageButtonValues out = page.Values();
    EXPECT_EQ(out.name, "go");
    EXPECT_EQ(out.stretch, 0);
}

TEST(LineSheet, TheColourFollowsTheSolidBox)
{
    CWebLineDlg page({RGB(0, 128, 0), 3, 0});
    auto* solid = Control<QCheckBox>(page, "id_159");
    auto* color = Control<CColorComboBox>(page, "id_147");
    auto* label = Control<QLabel>(page, "id_162");
    EXPECT_FALSE(color->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    solid->setChecked(true);
    EXPECT_TRUE(color->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_EQ(page.Values().solid, 1);
    EXPECT_EQ(page.Values().color, RGB(0, 128, 0));
}

TEST(LineSheet, TheArrowsStopAt100ButATypedHeightIsKept)
{
    CWebLineDlg page({0, 99, 1});
    auto* height = Control<QSpinBox>(page, "id_160");
    height->stepBy(5);
    EXPECT_EQ(height->value(), 100);
    height->stepBy(-200);
    EXPECT_EQ(height->value(), 1);
    height->setValue(250);
    EXPECT_EQ(page.Values().height, 250);
}

TEST(RollOverSheet, GeneralPagePassesTheLinkThrough)
{
    CWebRollOverDlg page({"C:\\a.gif", "", 0, "x.html", "_top"});
    EXPECT_EQ(Control<QLineEdit>(page, "id_263")->text(), "C:\\a.gif");
    Control<QLineEdit>(page, "id_129")->setText("C:\\b.gif");
    Control<QRadioButton>(page, "id_165")->setChecked(true);
    const RollOverValues out = page.Values();
    EXPECT_EQ(out.overImage, "C:\\b.gif");
    EXPECT_EQ(out.sizeMode, 1);
    EXPECT_EQ(out.linkUrl, "x.html");
    EXPECT_EQ(out.linkTarget, "_top");
}

TEST(SheetHooks, TheSharedLinkPageReplacesTheBuiltInOne)
{
    CString url = "a.html", target;
    SheetPage builtIn = MakeLinkPage({nullptr, "", false, false, &url, &target});
    ASSERT_NE(builtIn.widget, nullptr);
    builtIn.widget->findChild<QLineEdit*>("linkUrl")->setText("b.html");
    builtIn.commit();
    EXPECT_EQ(url, "b.html");
    delete builtIn.widget;

    bool bookmarksAsked = false;
    SetLinkPageFactory([&](const LinkPageRequest& r) {
        bookmarksAsked = r.bookmarks;
        return SheetPage{"Link", new QWidget, [r] { *r.url = "shared.html"; }};
    });
    SheetPage shared = MakeLinkPage({nullptr, "", false, true, &url, &target});
    shared.commit();
    EXPECT_EQ(url, "shared.html");
    EXPECT_TRUE(bookmarksAsked);
    delete shared.widget;
    SetLinkPageFactory(nullptr);

    CEventArray events;
    EXPECT_EQ(MakeEventsPage({nullptr, 5003, &events}).widget, nullptr) << "no Events page until one is installed";
}

TEST(SheetSupport, TheFilterBecomesQtNameFilters)
{
    EXPECT_EQ(ToQtNameFilters(kWebImagesFilter),
              "Web Images (*.gif *.jpg *.jpeg *.png *.bmp);;All Files (*.*)");
}
