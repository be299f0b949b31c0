// The ten tool bars, the Links bar and the Layer Manager bar, and their
// first layout.
#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"

// Builds the tool bars from lists of command ids and places them in the main window. CreateBar
// takes its actions from the router and files the bar in m_bars under its id; a 0 in the list
// becomes a separator, and the font and colour ids named in the loop get no plain action. DockBars
// looks the bars up again, so CreateToolBars, CreateLinksBar and CreateLayerManagerBar must all
// have run before it.
QToolBar* CMainFrame::CreateBar(int barId, const QString& title, std::initializer_list<int> ids)
{
    auto* bar = new QToolBar(title, this);
    // saveState() finds bars by object name.
    bar->setObjectName(QStringLiteral("bar_%1").arg(barId));
    bar->setIconSize(QSize(16, 16));
    for (int id : ids) {
        if (id == 0)
            bar->addSeparator();
        else if (id != cmd::FontName && id != cmd::FontSize && id != cmd::TextColor && id != cmd::HighlightColor)
            bar->addAction(m_router->Action(id));
    }
    // The window owns the bar as its parent. A repeated id would replace the entry here and leave
    // the count in CreateToolBars short.
    m_bars[barId] = bar;
    return bar;
}

// The test compares pointers, so it relies on the router returning the same action for the same
// id.
void CMainFrame::DecorateButton(QToolBar* bar, QAction* action)
{
    // The Preview button previews in the default browser; its arrow lists the browsers.
    if (action != m_router->Action(cmd::PreviewDefault))
        return;
    // widgetForAction() gives null when the action is not on this bar, and the cast passes the
    // null on, so nothing is set then.
    if (auto* preview = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
        // The menu must already exist, because the button takes the pointer as it is now.
        preview->setMenu(m_previewMenu);
        preview->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

bool CMainFrame::CreateToolBars()
{
    QToolBar* standard = CreateBar(cmd::BarStandard, QStringLiteral("Standard Tools"),
                                   {57600, 32963, 57601, 57603, 0, 57635, 57634, 57637, 0, 57643, 57644, 0, 32785,
                                    0, 32838, 32890});
    DecorateButton(standard, m_router->Action(cmd::PreviewDefault));
    CreateBar(cmd::BarHtml, QStringLiteral("HTML Tools"), {5000, 5002, 5001, 5042, 0, 5003, 5041, 5030, 5004, 0, 5012, 0, 5021});
    CreateBar(cmd::BarAlign, QStringLiteral("Align Tools"),
              {2000, 2001, 2002, 2003, 0, 2008, 2007, 0, 2011, 2012, 0, 2004, 2005, 2006, 0, 32927, 32928, 32929, 32930});
    CreateBar(cmd::BarAdvanced, QStringLiteral("Advanced Tools"),
              {5013, 5014, 5035, 5043, 0, 5015, 5016, 5017, 0, 5019, 5020, 5039, 5018, 0, 5031, 0, 5037});
    CreateBar(cmd::BarTable, QStringLiteral("Table"), {5021, 32897, 0, 32992, 32993, 0, 32899, 32898, 0, 32900, 32902});
    CreateBar(cmd::BarImage, QStringLiteral("Image Tools"), {33015, 33016, 0, 33006, 33007, 33008, 33009, 0, 33047});
    CreateBar(cmd::BarPayPal, QStringLiteral("PayPal Tools"), {5048, 5049, 5050, 5051, 5052});
    CreateBar(cmd::BarForm, QStringLiteral("Form Fields"), {5011, 0, 5010, 5027, 5025, 5007, 5008, 0, 5005, 5006, 5009, 5034});
    QToolBar* format = CreateBar(cmd::BarFormat, QStringLiteral("Format"),
                                 {32940, 32941, 0, 32865, 32866, 32867, 0, 32868, 32948, 0, 32869, 32870, 32871, 32944});
    CreateFormatFields(format);
    CreateBar(cmd::BarExtra, QStringLiteral("Extra Tools"),
              {5024, 5022, 5033, 5026, 5047, 5046, 5045, 0, 5028, 5032, 5036, 5044});
    // The tool commands are a choice of one.
    for (int id : {5000, 5001, 5002, 5003, 5004, 5030, 5041, 5042})
        m_router->Action(id)->setCheckable(true);
    // Counts the entries in m_bars, so this must run before CreateLinksBar, which adds an
    // eleventh.
    return m_bars.size() == 10;
}

void CMainFrame::CreateLinksBar()
{
    QToolBar* links = CreateBar(cmd::BarLinks, QStringLiteral("Links"),
                                {cmd::VideoTutorials, 0, cmd::Templates, 0, cmd::Forum, 0, cmd::Support, 0, cmd::ControlPanel});
    links->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The user cannot drag this bar to another edge; DockBars puts it at the bottom too.
    links->setAllowedAreas(Qt::BottomToolBarArea);
}

void CMainFrame::CreateLayerManagerBar()
{
    // The dock is kept in m_layerBar and not in m_bars, so it plays no part in the bar count.
    m_layerBar = new QDockWidget(QStringLiteral("Layer Manager"), this);
    m_layerBar->setObjectName(QStringLiteral("bar_%1").arg(cmd::LayerManager));
    // The Layer Manager's own dialog fills this bar when it is installed.
    auto* placeholder = new QLabel(QStringLiteral("No layers"), m_layerBar);
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setMinimumWidth(200);
    m_layerBar->setWidget(placeholder);
}

void CMainFrame::SetLayerManagerWidget(QWidget* widget)
{
    // setWidget() does not delete the widget it replaces, so the old one is fetched first and
    // deleted last. The new widget must not be the one already shown.
    QWidget* previous = m_layerBar->widget();
    m_layerBar->setWidget(widget);
    delete previous;
}

void CMainFrame::DockBars()
{
    // at() does not add an entry for an id that was never created, as [] would.
    auto bar = [this](int id) { return m_bars.at(id); };
    // Row 1: Standard Tools with HTML Tools to its right.
    addToolBar(Qt::TopToolBarArea, bar(cmd::BarStandard));
    addToolBar(Qt::TopToolBarArea, bar(cmd::BarHtml));
    // Row 2: Format with Form Fields to its right.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, bar(cmd::BarFormat));
    addToolBar(Qt::TopToolBarArea, bar(cmd::BarForm));
    // Row 3: Table, Image Tools, PayPal Tools, and Align Tools (hidden).
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, bar(cmd::BarTable));
    addToolBar(Qt::TopToolBarArea, bar(cmd::BarImage));
    addToolBar(Qt::TopToolBarArea, bar(cmd::BarPayPal));
    addToolBar(Qt::TopToolBarArea, bar(cmd::BarAlign));
    // Advanced Tools on the left with Extra Tools below it.
    addToolBar(Qt::LeftToolBarArea, bar(cmd::BarAdvanced));
    addToolBar(Qt::LeftToolBarArea, bar(cmd::BarExtra));
    addToolBar(Qt::BottomToolBarArea, bar(cmd::BarLinks));
    // Hidden only after docking, so both bars keep their place in row 3 and appear there when
    // shown. Image Tools and PayPal Tools stay visible.
    bar(cmd::BarAlign)->hide();
    bar(cmd::BarTable)->hide();

    addDockWidget(Qt::RightDockWidgetArea, m_layerBar);
    // Starts the dock at 200 pixels, the same as the placeholder's minimum width; that minimum
    // goes when another widget takes over.
    resizeDocks({m_layerBar}, {200}, Qt::Horizontal);
    m_layerBar->hide();
}
