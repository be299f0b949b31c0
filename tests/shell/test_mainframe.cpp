#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "shell/mainframe.h"

TEST(MainFrame, StartsAndClosesCleanly)
{
    int argc = 1;
    char name[] = "veltrano";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    auto* frame = new CMainFrame;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    bool destroyed = false;
    QObject::connect(frame, &QObject::destroyed, [&] { destroyed = true; });
    frame->show();
    EXPECT_TRUE(frame->isVisible());
    QTimer::singleShot(0, frame, &QWidget::close);
    EXPECT_EQ(app.exec(), 0);
    EXPECT_TRUE(destroyed);
}
