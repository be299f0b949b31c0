#pragma once
// A tab control that shows one page widget per tab (the logo dialog). The
// page always follows the current tab, whether it was chosen with the mouse
// or the keyboard.
#include <QTabWidget>

class CPageTabCtrl : public QTabWidget
{
    Q_OBJECT
public:
    explicit CPageTabCtrl(QWidget* parent = nullptr);

    // Appends a tab with the title showing page; returns its index.
    int AddPage(const QString& title, QWidget* page);
    QWidget* ShownPage() const { return currentWidget(); }
    int ShownIndex() const { return currentIndex(); }
};
