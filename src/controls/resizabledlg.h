#pragma once
// Base of the dialogs the user can resize. A dialog either lays itself out
// with Qt layouts, or places its controls itself and declares in a table how
// each control (found by its object name "id_<n>") follows the dialog's size:
// the base records each listed control's rectangle at InitResizing and, on
// every size change, moves and stretches the controls from those initial
// rectangles, each alone or as a group that shares the added space in
// proportion. Both kinds get the size grip and the minimum size.
#include <QDialog>
#include <QRect>
#include <vector>

class QSizeGrip;

class CResizableDlg : public QDialog
{
    Q_OBJECT
public:
    enum LayoutFlags : int {
        kStretchH = 0x1,
        kStretchV = 0x2,
        kMoveH = 0x4,
        kMoveV = 0x8,
        kRepaint = 0x10,
        kGroupStart = 0x1000,   // with id -1: the entries that follow form one group
        kGroupEnd = 0x2000,     // with id -1: end of the group
    };

    struct LayoutEntry
    {
        int id;
        int flags;
    };

    // The object name of the size grip.
    static constexpr int kGripId = 59393;

    explicit CResizableDlg(QWidget* parent = nullptr);

    // Called by the derived dialog once its controls stand at their initial
    // places and the dialog has its initial size.
    void InitResizing(bool createGrip = true, bool useMinSize = true);

    QSizeGrip* SizeGrip() const { return m_grip; }
    // How many table entries found their control (tests and diagnostics).
    int LayoutItemCount() const { return static_cast<int>(m_items.size()); }

protected:
    // The derived dialog's table; the end of the vector or {-1, 0} ends it.
    virtual std::vector<LayoutEntry> GetLayoutTable() const { return {}; }

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    void RepositionControls(int width, int height);

private:
    struct LayoutItem
    {
        QWidget* control;
        int flags;       // table flags; a group's first item adds 0x1000 and the count in bits 16-23
        QRect initial;   // in dialog coordinates
    };

    void PlaceControl(int width, int height, const QRect& group, const LayoutItem& item, bool inGroup,
                      const int* nextOrigin);
    QRect CurrentRect(const QWidget* control) const;
    void SetRect(QWidget* control, const QRect& rect) const;
    void PlaceGrip();

    std::vector<LayoutItem> m_items;
    QSizeGrip* m_grip = nullptr;
    QSize m_initialSize;
};
