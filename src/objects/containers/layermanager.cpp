/*
 * Keeps a list of the active page's layers in step with the canvas, in both directions. Static
 * initialisation registers a frame extension that puts the panel into the bar, and two canvas
 * hooks that refill the list or move its current row. Rows hold layer ids, which are looked up in
 * the active document when a row is used. Two flags stop feedback: m_filling mutes the handlers
 * during a refill, and m_following keeps a row set from the canvas from selecting there again.
 * Edits reach the document through RecordEdit or through the view.
 */
#include "objects/containers/layermanager.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "canvas/kindhooks.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/containers/weblayer.h"
#include "platform/cp1252.h"
#include "shell/mainframe.h"
#include "shell/shellicons.h"

namespace {

// The layer's id is stored under this role in column 0 of a row: Refresh writes it, LayerAt and
// FollowSelection read it.
constexpr int kIdRole = Qt::UserRole;

// A tool-bar button with our own picture; its text is also its tool tip.
QAction* AddButton(QToolBar* bar, int id, const char* icon, const char* text)
{
    QAction* action = bar->addAction(ShellIcon(QString::fromLatin1(icon)), QString::fromLatin1(text));
    // The command id becomes part of the object name, so 32983 gives "id_32983".
    action->setObjectName(QStringLiteral("id_%1").arg(id));
    action->setToolTip(action->text());
    action->setStatusTip(action->text());
    return action;
}

// The managers that exist now, entered by the constructor and taken out by the destructor. The
// vector is a function-local static, so it is built on first use, whatever the order of static
// initialisation between source files.
std::vector<CLayerManagerDlg*>& Instances()
{
    static std::vector<CLayerManagerDlg*> instances;
    return instances;
}

// Every main frame's bar gets a Layer Manager when the bar is first shown
// (it starts hidden), and the canvas reports changed layers to it.
void InstallLayerManager(CMainFrame* f)
{
    // A bar that already holds a manager keeps it; a second one would add another set of
    // connections and another entry in Instances().
    if (qobject_cast<CLayerManagerDlg*>(f->LayerManagerBar()->widget()))
        return;
    auto* dlg = new CLayerManagerDlg(
        [f]() -> CVeltranoView* { return dynamic_cast<CVeltranoView*>(f->GetActivePageView()); });
    f->SetLayerManagerWidget(dlg);
    // Qt also sends a null window when no page window is active, so the list is emptied only once
    // no page frame is left. With dlg as the context object, the connection ends when the manager
    // is destroyed.
    QObject::connect(f->MdiArea(), &QMdiArea::subWindowActivated, dlg, [dlg, f](QMdiSubWindow* window) {
        if (window && f->GetActivePageView())
            dlg->Refresh();
        else if (f->PageFrames().empty())
            dlg->Clear();
    });
    // A page that is already active sent its signal before this connection existed, so the first
    // fill is asked for here.
    dlg->Refresh();
}

// Runs during static initialisation, so it registers callbacks and builds no widget itself.
const bool s_installed = [] {
    AddFrameExtension([](CMainFrame& frame) {
        CMainFrame* f = &frame;
        QDockWidget* bar = frame.LayerManagerBar();
        if (!bar->isHidden()) {
            InstallLayerManager(f);
            return;
        }
        // Only the frame's own placeholder gives way to the manager.
        QPointer<QWidget> placeholder = bar->widget();
        // Once the manager has replaced the placeholder, the comparison fails or the pointer is
        // null, so later shows do nothing. The null test is needed as well: a bar without a widget
        // would otherwise compare equal to a lost placeholder.
        QObject::connect(bar, &QDockWidget::visibilityChanged, bar, [f, bar, placeholder](bool visible) {
            if (visible && placeholder && bar->widget() == placeholder)
                InstallLayerManager(f);
        });
    });
    // The reporting view is ignored, because each manager refills from the active page of its own
    // frame.
    KindHooks().layersChanged = [](CVeltranoView*) { CLayerManagerDlg::RefreshAll(); };
    // All managers are told; FollowSelection turns away a view that is not its own active page.
    KindHooks().selectionChanged = [](CVeltranoView* view) {
        for (CLayerManagerDlg* dlg : Instances())
            dlg->FollowSelection(view);
    };
    return true;
}();

} // namespace

// The slider gets its range and start value before its signals are connected, so the set-up cannot
// write an opacity to a layer. UpdateActions comes last because it needs the actions, the slider
// and the list.
CLayerManagerDlg::CLayerManagerDlg(std::function<CVeltranoView*()> activeView, QWidget* parent)
    : QWidget(parent), m_activeView(std::move(activeView))
{
    setObjectName(QStringLiteral("id_319"));
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("id_533"));
    m_insert = AddButton(bar, 32983, "layer-insert", "Insert Layer");
    m_delete = AddButton(bar, 32984, "layer-remove", "Delete Layer");
    m_properties = AddButton(bar, 32986, "layer-properties", "Layer Properties");
    connect(m_insert, &QAction::triggered, this, &CLayerManagerDlg::OnInsert);
    connect(m_delete, &QAction::triggered, this, &CLayerManagerDlg::OnDelete);
    connect(m_properties, &QAction::triggered, this, &CLayerManagerDlg::OnProperties);
    // The opacity has a row of its own under the buttons: in the bar it
    // went behind the bar's extension arrow at the dock's usual width.
    auto* opacityLabel = new QLabel(QStringLiteral("Opacity:"), this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("id_32985"));
    m_slider->setRange(0, 100);
    m_slider->setValue(100);
    m_slider->setMinimumWidth(40);
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_slider->setToolTip(QStringLiteral("Opacity"));
    m_slider->setStatusTip(QStringLiteral("Opacity"));
    opacityLabel->setBuddy(m_slider);
    auto* opacityRow = new QHBoxLayout;
    opacityRow->setContentsMargins(4, 0, 4, 0);
    opacityRow->addWidget(opacityLabel);
    opacityRow->addWidget(m_slider, 1);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("id_534"));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("Visible"), QStringLiteral("Name           ")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setSectionsClickable(false);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setIconSize(QSize(16, 16));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(bar);
    layout->addLayout(opacityRow);
    layout->addWidget(m_list, 1);

    // itemChanged reports changes of text and icon too, and changes made by the program. Column 0
    // outside a refill is taken as the visibility box.
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!m_filling && column == 0)
            ApplyCheck(m_list->indexOfTopLevelItem(item));
    });
    connect(m_list, &QTreeWidget::currentItemChanged, this, &CLayerManagerDlg::OnCurrentRowChanged);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OnDoubleClick(m_list->indexOfTopLevelItem(item)); });
    // valueChanged carries the live opacity during a drag; sliderReleased ends the drag and lets
    // the edit be recorded.
    connect(m_slider, &QSlider::valueChanged, this, &CLayerManagerDlg::OnOpacityChanged);
    connect(m_slider, &QSlider::sliderReleased, this, &CLayerManagerDlg::OnOpacityFinished);
    Instances().push_back(this);
    UpdateActions();
}

// RefreshAll and the selection hook walk Instances(), so a destroyed manager must leave it, or
// they would call through a dangling pointer.
CLayerManagerDlg::~CLayerManagerDlg()
{
    auto& all = Instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void CLayerManagerDlg::RefreshAll()
{
    for (CLayerManagerDlg* dlg : Instances())
        dlg->Refresh();
}

void CLayerManagerDlg::Clear()
{
    // Emptying the list can change its current item; with m_filling set, OnCurrentRowChanged
    // ignores that.
    m_filling = true;
    m_list->clear();
    m_filling = false;
    UpdateActions();
}

// Builds the rows anew in document order, skipping objects that are not layers, and then lets the
// canvas selection pick the current row. The row that was current before is not remembered.
void CLayerManagerDlg::Refresh()
{
    CVeltranoView* view = m_activeView ? m_activeView() : nullptr;
    if (!view || !view->GetDocument())
        return;
    m_filling = true;
    m_list->clear();
    // Every row shows the same small picture of a layer beside its check box.
    const QIcon picture = ShellIcon(QStringLiteral("layer-entry"));
    // The rows are made apart from the list and inserted in one pass.
    QList<QTreeWidgetItem*> rows;
    for (const auto& obj : view->GetDocument()->GetObjects()) {
        auto* layer = dynamic_cast<CWebLayer*>(obj.get());
        if (!layer)
            continue;
        auto* item = new QTreeWidgetItem;
        item->setText(1, displayText(layer->GetName()));
        item->setIcon(0, picture);
        item->setData(0, kIdRole, layer->GetId());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, layer->IsVisible() ? Qt::Checked : Qt::Unchecked);
        rows << item;
    }
    m_list->addTopLevelItems(rows);
    // The flag falls before FollowSelection, so that the row set there passes through
    // OnCurrentRowChanged and the slider shows that layer's opacity.
    m_filling = false;
    FollowSelection(view);
    UpdateActions();
}

// With several objects selected, the first layer among them decides. If its row is already the
// selected one, nothing is touched.
void CLayerManagerDlg::FollowSelection(CVeltranoView* view)
{
    if (!view || !m_activeView || view != m_activeView())
        return;
    CWebLayer* selected = nullptr;
    for (CWebBase* obj : view->Selection())
        if ((selected = dynamic_cast<CWebLayer*>(obj)))
            break;
    // A selection without a layer leaves the row as it is: the row of a
    // hidden layer, which the canvas cannot select, stays usable.
    if (!selected || selected == SelectedLayer())
        return;
    for (int row = 0; row < RowCount(); ++row) {
        if (m_list->topLevelItem(row)->data(0, kIdRole).toInt() != selected->GetId())
            continue;
        // setCurrentItem runs OnCurrentRowChanged before it returns. m_following tells that method
        // to update the slider but not to call Select, which would answer one selection change
        // with another.
        m_following = true;
        m_list->setCurrentItem(m_list->topLevelItem(row));
        m_following = false;
        return;
    }
}

int CLayerManagerDlg::RowCount() const { return m_list->topLevelItemCount(); }

// Gives null for a row out of range (also -1), without an active page, and for an id that is gone
// or belongs to another kind of object. A non-null result therefore proves that the active view
// has a document, and ApplyCheck and OnOpacityFinished rely on that.
CWebLayer* CLayerManagerDlg::LayerAt(int row) const
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    CVeltranoView* view = m_activeView ? m_activeView() : nullptr;
    if (!item || !view || !view->GetDocument())
        return nullptr;
    // Rows keep the layer's id, so a row never points at a deleted layer.
    return dynamic_cast<CWebLayer*>(view->GetDocument()->FindObjectById(item->data(0, kIdRole).toInt()));
}

// A tree can have a current item that is not selected, so both are required; otherwise the buttons
// would act on a row that is not highlighted.
CWebLayer* CLayerManagerDlg::SelectedLayer() const
{
    return m_list->currentItem() && m_list->currentItem()->isSelected()
               ? LayerAt(m_list->indexOfTopLevelItem(m_list->currentItem()))
               : nullptr;
}

// Insert needs just an active page. The other controls need a layer that still exists, not merely
// a highlighted row.
void CLayerManagerDlg::UpdateActions()
{
    const bool selected = SelectedLayer() != nullptr;
    m_insert->setEnabled(m_activeView && m_activeView());
    m_delete->setEnabled(selected);
    m_properties->setEnabled(selected);
    m_slider->setEnabled(selected);
}

void CLayerManagerDlg::OnCurrentRowChanged()
{
    if (m_filling)
        return;
    if (CWebLayer* layer = SelectedLayer()) {
        // The slider limits values to 0..100, while a layer may hold others. For an opacity of 150
        // the slider goes to 100, and without the blocker OnOpacityChanged would write that 100
        // into the layer merely because its row was picked.
        const QSignalBlocker block(m_slider);
        m_slider->setValue(layer->GetOpacity());
        // The starting point for judging the next slider move, taken from the layer because the
        // slider may have limited the number.
        m_settledOpacity = layer->GetOpacity();
        // A row picked in the list picks its layer on the canvas as well
        // (a hidden layer cannot be selected there).
        CVeltranoView* view = m_activeView ? m_activeView() : nullptr;
        if (!m_following && view && layer->IsVisible() && !view->IsSelected(layer))
            view->Select(layer);
    }
    UpdateActions();
}

void CLayerManagerDlg::OnInsert()
{
    // 5043 is the kind number under which CWebLayer is registered. No row is added here; the
    // layersChanged hook refills the list.
    if (CVeltranoView* view = m_activeView ? m_activeView() : nullptr)
        view->InsertObjectAtNextPoint(5043);
}

void CLayerManagerDlg::OnDelete()
{
    // The row is left alone here. Should it outlive its layer for a while, LayerAt gives null for
    // it.
    CVeltranoView* view = m_activeView ? m_activeView() : nullptr;
    if (CWebLayer* layer = SelectedLayer(); view && layer)
        view->DeleteObject(layer);
}

void CLayerManagerDlg::OnProperties()
{
    CVeltranoView* view = m_activeView ? m_activeView() : nullptr;
    if (CWebLayer* layer = SelectedLayer(); view && layer)
        view->OpenObjectProperties(layer);
}

void CLayerManagerDlg::ApplyCheck(int row)
{
    CVeltranoView* view = m_activeView ? m_activeView() : nullptr;
    CWebLayer* layer = LayerAt(row);
    if (!view || !layer)
        return;
    const bool ticked = m_list->topLevelItem(row)->checkState(0) == Qt::Checked;
    // An edit is recorded only when box and layer disagree. IsVisible gives a BOOL, so it is
    // turned into a bool before the comparison.
    if (ticked != (layer->IsVisible() != 0)) {
        layer->SetVisibleFlag(ticked ? TRUE : FALSE);
        layer->UpdateAllViews();
        view->GetDocument()->RecordEdit();
    }
    // The canvas selection follows the box: a layer that has just been hidden must not stay
    // selected, and one that is shown becomes selected.
    if (ticked)
        view->Select(layer);
    else
        view->Deselect(layer);
    view->Repaint();
}

void CLayerManagerDlg::OnDoubleClick(int row)
{
    CVeltranoView* view = m_activeView ? m_activeView() : nullptr;
    // A double click on the row that is already current changes no row and so does not reach
    // OnCurrentRowChanged. This call selects the layer again after the canvas selection has moved
    // elsewhere.
    if (CWebLayer* layer = LayerAt(row); view && layer && layer->IsVisible())
        view->Select(layer);
}

// During a drag from 100 to 40 the layer takes the values on the way while m_settledOpacity stays
// 100. The release then compares 40 with 100 and records one edit.
void CLayerManagerDlg::OnOpacityChanged(int value)
{
    CWebLayer* layer = SelectedLayer();
    if (!layer)
        return;
    layer->SetOpacity(value);
    layer->UpdateAllViews();
    // Keys, clicks on the groove and programmatic moves finish at once; a
    // drag finishes when the handle is let go.
    if (!m_slider->isSliderDown())
        OnOpacityFinished();
}

void CLayerManagerDlg::OnOpacityFinished()
{
    CWebLayer* layer = SelectedLayer();
    CVeltranoView* view = m_activeView ? m_activeView() : nullptr;
    // A drag that ends where it began, or a release without a move, finds the settled value and
    // records nothing. For the same reason a second call after a finished move has no effect.
    if (!layer || !view || layer->GetOpacity() == m_settledOpacity)
        return;
    m_settledOpacity = layer->GetOpacity();
    view->GetDocument()->RecordEdit();
}
