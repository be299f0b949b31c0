/*
 * Two checkable lists act as a live view of the frame's tool bars: ticking a row changes the frame
 * at once, and no second copy of the state is kept here. Rows carry ids, which the handlers pass
 * back to the frame. Selecting a bar refills the button list, and a visibility change of a listed
 * bar rereads both lists. Refilling runs with the list's signals blocked, so only ticks by the
 * user reach the frame.
 */
#include "shell/customizedlg.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"

namespace {

// Item data role holding a bar id in the left list and a command id in the right one.
constexpr int kIdRole = Qt::UserRole;

Qt::CheckState CheckOf(bool on) { return on ? Qt::Checked : Qt::Unchecked; }

} // namespace

CCustomizeDlg::CCustomizeDlg(CMainFrame& frame) : QDialog(&frame), m_frame(frame)
{
    setObjectName(QStringLiteral("customizeDialog"));
    setWindowTitle(QStringLiteral("Customize"));

    auto* barsBox = new QGroupBox(QStringLiteral("Toolbars"), this);
    m_barList = new QListWidget(barsBox);
    m_barList->setObjectName(QStringLiteral("barList"));
    auto* barsLayout = new QVBoxLayout(barsBox);
    barsLayout->addWidget(m_barList);

    auto* buttonsBox = new QGroupBox(QStringLiteral("Buttons"), this);
    m_buttonList = new QListWidget(buttonsBox);
    m_buttonList->setObjectName(QStringLiteral("buttonList"));
    m_buttonList->setIconSize(QSize(16, 16));
    m_reset = new QPushButton(QStringLiteral("&Reset"), buttonsBox);
    m_reset->setObjectName(QStringLiteral("resetButton"));
    m_reset->setToolTip(QStringLiteral("Show all the buttons this bar had at first"));
    auto* buttonsLayout = new QVBoxLayout(buttonsBox);
    buttonsLayout->addWidget(m_buttonList);
    auto* resetRow = new QHBoxLayout;
    resetRow->addStretch();
    resetRow->addWidget(m_reset);
    buttonsLayout->addLayout(resetRow);

    auto* lists = new QHBoxLayout;
    lists->addWidget(barsBox, 1);
    lists->addWidget(buttonsBox, 1);
    auto* closeBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(closeBox);
    resize(520, 400);

    for (int barId : CMainFrame::CustomizableBars()) {
        // A bar the frame does not have gets no row, so row numbers need not match positions in
        // CustomizableBars().
        QToolBar* bar = m_frame.ToolBar(barId);
        if (!bar)
            continue;
        auto* item = new QListWidgetItem(bar->windowTitle(), m_barList);
        item->setData(kIdRole, barId);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The list follows bars shown or hidden elsewhere (View menu, the bar's own menu).
        connect(bar, &QToolBar::visibilityChanged, this, &CCustomizeDlg::Refresh);
    }
    // Connected only after the rows exist. setData() on a listed item emits itemChanged, and a row
    // without a check state reads as unchecked, so an earlier connection would hide each bar as
    // its row was made.
    connect(m_barList, &QListWidget::itemChanged, this, &CCustomizeDlg::OnBarItemChanged);
    connect(m_barList, &QListWidget::currentRowChanged, this, &CCustomizeDlg::FillButtons);
    connect(m_buttonList, &QListWidget::itemChanged, this, &CCustomizeDlg::OnButtonItemChanged);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_frame.ResetBarButtons(SelectedBar());
        FillButtons();
    });
    // The Close button has the reject role, so it arrives as rejected().
    connect(closeBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Sets the check marks first; selecting row 0 then fills the button list through
    // currentRowChanged.
    Refresh();
    m_barList->setCurrentRow(0);
}

// Returns 0 when no row is current; FillButtons takes that as "no bar" and disables Reset.
int CCustomizeDlg::SelectedBar() const
{
    const QListWidgetItem* item = m_barList->currentItem();
    return item ? item->data(kIdRole).toInt() : 0;
}

// An id without a row leaves the selection as it was.
void CCustomizeDlg::SelectBar(int barId)
{
    for (int row = 0; row < m_barList->count(); ++row)
        if (m_barList->item(row)->data(kIdRole).toInt() == barId)
            m_barList->setCurrentRow(row);
}

void CCustomizeDlg::Refresh()
{
    // Without the blocker, setCheckState() would emit itemChanged and OnBarItemChanged would set
    // the bar's visibility again. Only the widget's own signals stop; the view still repaints.
    const QSignalBlocker blocker(m_barList);
    for (int row = 0; row < m_barList->count(); ++row) {
        QListWidgetItem* item = m_barList->item(row);
        QToolBar* bar = m_frame.ToolBar(item->data(kIdRole).toInt());
        // isHidden() tells whether the bar itself was hidden, so a bar inside a frame that is not
        // on screen still counts as shown.
        item->setCheckState(CheckOf(bar && !bar->isHidden()));
    }
    FillButtons();
}

void CCustomizeDlg::FillButtons()
{
    const QSignalBlocker blocker(m_buttonList);
    m_buttonList->clear();
    const int barId = SelectedBar();
    m_reset->setEnabled(barId != 0);
    for (int id : m_frame.BarButtons(barId)) {
        QAction* action = m_frame.Router()->Action(id);
        // Menu texts carry mnemonics and shortcuts; the list shows the name only.
        QString text = action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        // "&Open\tCtrl+O" has become "Open" here; an action without such a name is listed by its
        // tool tip.
        if (text.isEmpty())
            text = action->toolTip();
        auto* item = new QListWidgetItem(action->icon(), text, m_buttonList);
        item->setData(kIdRole, id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(CheckOf(m_frame.IsButtonShown(barId, id)));
    }
}

void CCustomizeDlg::OnBarItemChanged(QListWidgetItem* item)
{
    // Showing or hiding the bar can re-enter Refresh through visibilityChanged. That only rewrites
    // check marks in this list, so the item stays valid.
    if (QToolBar* bar = m_frame.ToolBar(item->data(kIdRole).toInt()))
        bar->setVisible(item->checkState() == Qt::Checked);
}

void CCustomizeDlg::OnButtonItemChanged(QListWidgetItem* item)
{
    m_frame.SetButtonShown(SelectedBar(), item->data(kIdRole).toInt(), item->checkState() == Qt::Checked);
}
