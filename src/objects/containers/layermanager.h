#pragma once
// The Layer Manager: the panel of the main frame's "Layer Manager" bar. It
// lists the layers of the active page with a visibility box each, and has
// buttons to insert a layer, delete the selected one and open its
// properties, and a slider for the selected layer's opacity. It is refilled
// whenever the page's layers change, after undo and redo and when another
// page becomes active.
#include <QWidget>
#include <functional>

class QAction;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;
class CVeltranoView;
class CWebLayer;

class CLayerManagerDlg : public QWidget
{
    Q_OBJECT
public:
    // activeView gives the active page view, or null without one.
    explicit CLayerManagerDlg(std::function<CVeltranoView*()> activeView, QWidget* parent = nullptr);
    ~CLayerManagerDlg() override;

    // Empties the list and fills it from the active page; without an active
    // page nothing changes.
    void Refresh();
    // Every Layer Manager refills (the canvas reports changed layers).
    static void RefreshAll();
    // Empties the list (the page it showed was closed).
    void Clear();

    // The layer a row shows; null when it no longer exists.
    CWebLayer* LayerAt(int row) const;
    CWebLayer* SelectedLayer() const;
    int RowCount() const;

    void OnInsert();
    void OnDelete();
    void OnProperties();
    // A row's visibility box was set or cleared.
    void ApplyCheck(int row);
    void OnDoubleClick(int row);
    // The selection of this view changed: when it is the active page and a
    // layer is selected, that layer's row becomes the selected row.
    void FollowSelection(CVeltranoView* view);
    // The slider moved: the selected layer takes the position at once; when
    // the move is finished it is one undo step and the page is modified.
    void OnOpacityChanged(int value);
    void OnOpacityFinished();

    QTreeWidget* List() const { return m_list; }
    QSlider* Slider() const { return m_slider; }
    QAction* InsertAction() const { return m_insert; }
    QAction* DeleteAction() const { return m_delete; }
    QAction* PropertiesAction() const { return m_properties; }

private:
    void OnCurrentRowChanged();
    void UpdateActions();

    std::function<CVeltranoView*()> m_activeView;
    QTreeWidget* m_list;
    QSlider* m_slider;
    QAction* m_insert;
    QAction* m_delete;
    QAction* m_properties;
    bool m_filling = false;
    bool m_following = false;   // the row follows the canvas: not handed back
    // The opacity the selected layer had when the slider last settled.
    int m_settledOpacity = -1;
};
