// The status bar: the message pane and the position and size panes.
#include <QLabel>
#include <QStatusBar>

#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "shell/pageviewapi.h"

// Builds a status bar with an idle message and two permanent panes, and fills the panes from the
// selection of the active page view. CreateStatusBar makes both panes together, so
// UpdateStatusPanes tests only m_positionPane before it writes to either.
void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("id_%1").arg(cmd::BarStatus));
    // The trailing blanks count in sizeHint(), so they help set the minimum width that the loop
    // below gives the pane.
    m_positionPane = new QLabel(QStringLiteral("x:0 , y:0           "), bar);
    m_positionPane->setObjectName(QStringLiteral("id_%1").arg(cmd::PanePosition));
    m_sizePane = new QLabel(QStringLiteral("w:0 h:0           "), bar);
    m_sizePane->setObjectName(QStringLiteral("id_%1").arg(cmd::PaneSize));
    // Wide enough for the resource texts, so the panes do not jump.
    for (QLabel* pane : {m_positionPane, m_sizePane}) {
        pane->setMinimumWidth(pane->sizeHint().width());
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(pane);
    }
    bar->showMessage(QString::fromLatin1(kIdleMessage));
    // An empty text means that the last message was cleared or timed out, so the idle text is put
    // back.
    connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& text) {
        if (text.isEmpty())
            bar->showMessage(QString::fromLatin1(kIdleMessage));
    });
}

QString CMainFrame::PositionPaneText() const
{
    CPageViewApi* view = GetActivePageView();
    if (!view)
        return QStringLiteral(" ");
    const CPoint p = view->GetSelectionPosition();
    return QStringLiteral("x:%1 , y:%2").arg(p.x).arg(p.y);
}

QString CMainFrame::SizePaneText() const
{
    CPageViewApi* view = GetActivePageView();
    if (!view)
        return QStringLiteral(" ");
    const CSize size = view->GetSelectionSize();
    // A width of -1 means there is no size to show; a width of 0 is still printed as "w:0".
    if (size.cx == -1)
        return QStringLiteral(" ");
    return QStringLiteral("w:%1 h:%2").arg(size.cx).arg(size.cy);
}

void CMainFrame::UpdateStatusPanes()
{
    if (!m_positionPane)
        return;
    m_positionPane->setText(PositionPaneText());
    m_sizePane->setText(SizePaneText());
}
