// A second floor for the start-up benchmark: the program's first window
// without any of its logic, a program of its own that links Qt Widgets only.
// The same things are on screen as when the program starts with no page:
// the main window maximised, with the command count, the menu tree and the
// tool bars of the program's first layout (counts of buttons and separators
// per bar; the Table and Align bars hidden; two bars on the left, the Links
// bar with text beside its icons at the bottom), the format bar's two
// editable fields and two colour buttons, a status bar with two panes and the
// page area; then the frameless start-up dialog with its picture and three
// buttons. Each command has a 16-pixel icon made in memory. Prints "idle" as
// the program does. The program's start against this one is what its own
// work costs; this one against the bare window is what its window costs.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "app/idlereport.h"

namespace {

constexpr int kCommands = 296;

// A menu: its commands, separators and submenus (each a menu of its own).
struct MenuShape
{
    int items;
    int separators;
    std::vector<MenuShape> submenus;
    bool shown = true;   // the page's menus wait for a page
};

// A tool bar: its buttons and separators, where it docks, and whether the
// first layout shows it.
struct BarShape
{
    int buttons;
    int separators;
    Qt::ToolBarArea area;
    bool breakBefore;
    bool shown;
};

class Inventory
{
public:
    explicit Inventory(QMainWindow& window) : m_window(window)
    {
        QImage picture(16, 16, QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < kCommands; ++i) {
            picture.fill(QColor::fromHsv(i * 7 % 360, 180, 200));
            auto* action = new QAction(QIcon(QPixmap::fromImage(picture)), QStringLiteral("Command %1").arg(i), &window);
            action->setStatusTip(QStringLiteral("Runs command %1").arg(i));
            action->setToolTip(action->statusTip());
            action->setEnabled(i % 4 == 0);   // most commands wait for a page
            m_actions.push_back(action);
        }
    }

    void AddMenu(QMenu* parent, const MenuShape& shape, int index)
    {
        const QString title = QStringLiteral("Menu %1").arg(index);
        QMenu* menu = parent ? parent->addMenu(title) : m_window.menuBar()->addMenu(title);
        menu->menuAction()->setVisible(shape.shown);
        for (int i = 0; i < shape.items; ++i) {
            if (i > 0 && shape.separators > 0 && i % (shape.items / shape.separators + 1) == 0)
                menu->addSeparator();
            menu->addAction(Next());
        }
        int sub = 0;
        for (const MenuShape& submenu : shape.submenus)
            AddMenu(menu, submenu, index * 10 + ++sub);
    }

    QToolBar* AddBar(const BarShape& shape, int index)
    {
        auto* bar = new QToolBar(QStringLiteral("Bar %1").arg(index), &m_window);
        bar->setIconSize(QSize(16, 16));
        for (int i = 0; i < shape.buttons; ++i) {
            if (i > 0 && shape.separators > 0 && i % (shape.buttons / shape.separators + 1) == 0)
                bar->addSeparator();
            bar->addAction(Next());
        }
        if (shape.breakBefore)
            m_window.addToolBarBreak(shape.area);
        m_window.addToolBar(shape.area, bar);
        return bar;
    }

private:
    QAction* Next() { return m_actions[m_next++ % m_actions.size()]; }

    QMainWindow& m_window;
    std::vector<QAction*> m_actions;
    size_t m_next = 0;
};

void AddFormatFields(QToolBar* bar)
{
    auto* name = new QComboBox(bar);
    name->setLineEdit(new QLineEdit(name));
    name->setFixedWidth(150);
    bar->insertWidget(bar->actions().value(0), name);
    auto* size = new QComboBox(bar);
    size->setLineEdit(new QLineEdit(size));
    size->setFixedWidth(75);
    for (int points : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        size->addItem(QString::number(points));
    bar->insertWidget(bar->actions().value(1), size);
    for (int i = 0; i < 2; ++i) {
        auto* box = new QWidget(bar);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* button = new QToolButton(box);
        button->setAutoRaise(true);
        auto* arrow = new QToolButton(box);
        arrow->setAutoRaise(true);
        arrow->setArrowType(Qt::DownArrow);
        arrow->setFixedWidth(12);
        row->addWidget(button);
        row->addWidget(arrow);
        bar->addWidget(box);
    }
}

void RunStartupDialog(QMainWindow& window)
{
    QDialog dialog(&window, Qt::Dialog | Qt::FramelessWindowHint);
    auto* picture = new QLabel(&dialog);
    QImage drawing(160, 120, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(QColor(12, 92, 117));
    picture->setPixmap(QPixmap::fromImage(drawing));
    auto* buttons = new QVBoxLayout;
    for (const char* text : {"Open A New Blank Page", "Open An Existing Page", "Watch The Video Tutorials"})
        buttons->addWidget(new QPushButton(QString::fromLatin1(text), &dialog));
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(&dialog);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(picture);
    layout->addLayout(buttons, 1);
    dialog.adjustSize();
    dialog.move(window.geometry().center() - dialog.rect().center());
    idlereport::ReportWhenIdleIfAsked();
    dialog.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    Inventory inventory(window);

    // The menu tree: ten menus (four shown while no page is open), eleven
    // submenus.
    const std::vector<MenuShape> menus = {
        {18, 5, {{11, 1, {}}}},                                          // File, with the browser list
        {15, 6, {}, false},                                              // Edit
        {9, 2, {{12, 1, {}}}},                                           // View, with the bar list
        {10, 2, {{10, 1, {}}, {13, 2, {}}, {12, 1, {}}, {5, 0, {}}}, false},   // Insert
        {16, 4, {{7, 2, {}}}, false},                                    // Format
        {8, 1, {{6, 1, {}}, {3, 0, {}}}, false},                         // Layout
        {9, 3, {}, false},                                               // Table
        {5, 1, {}},                                                      // Tools
        {2, 1, {}, false},                                               // Window
        {7, 2, {}}};                                                     // Help
    int index = 0;
    for (const MenuShape& menu : menus)
        inventory.AddMenu(nullptr, menu, ++index);

    // The tool bars of the first layout, in docking order.
    const BarShape bars[] = {
        {12, 4, Qt::TopToolBarArea, false, true},    // Standard
        {10, 3, Qt::TopToolBarArea, false, true},    // HTML
        {7, 3, Qt::TopToolBarArea, true, true},      // Format (and its four fields)
        {10, 2, Qt::TopToolBarArea, false, true},    // Form fields
        {8, 3, Qt::TopToolBarArea, true, false},     // Table
        {7, 2, Qt::TopToolBarArea, false, true},     // Image
        {5, 0, Qt::TopToolBarArea, false, true},     // PayPal
        {15, 4, Qt::TopToolBarArea, false, false},   // Align
        {13, 4, Qt::LeftToolBarArea, false, true},   // Advanced
        {11, 1, Qt::LeftToolBarArea, false, true},   // Extra
        {5, 4, Qt::BottomToolBarArea, false, true}}; // Links
    index = 0;
    for (const BarShape& shape : bars) {
        QToolBar* bar = inventory.AddBar(shape, ++index);
        if (index == 3)
            AddFormatFields(bar);
        if (index == 11)
            bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        if (!shape.shown)
            bar->hide();
    }

    window.setCentralWidget(new QMdiArea);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    for (int pane = 0; pane < 2; ++pane) {
        auto* label = new QLabel(window.statusBar());
        label->setMinimumWidth(80);
        window.statusBar()->addPermanentWidget(label);
    }
    window.showMaximized();
    QTimer::singleShot(0, &window, [&window] { RunStartupDialog(window); });
    return QApplication::exec();
}
