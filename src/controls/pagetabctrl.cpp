/*
 * Appends pages through QTabWidget::addTab, which takes the two arguments in the other order.
 */
#include "controls/pagetabctrl.h"

CPageTabCtrl::CPageTabCtrl(QWidget* parent) : QTabWidget(parent) {}

int CPageTabCtrl::AddPage(const QString& title, QWidget* page)
{
    return addTab(page, title);
}
