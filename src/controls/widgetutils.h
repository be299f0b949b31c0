#pragma once
// Small helpers that need widgets: colour conversion at the Qt boundary,
// list column fitting, stretched image-list drawing, the folder picker and
// the colour dialog's saved custom colours.
#include <QColor>
#include <QSize>
#include <QString>

#include "platform/cstring.h"
#include "platform/wintypes.h"

class QAbstractItemView;
class QHeaderView;
class QPainter;
class QTableView;
class QTreeView;
class QWidget;
class CImageList;

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Each column becomes as wide as the larger of its content and its header
// text, at least 10 pixels; painting is suspended meanwhile.
void AutoSizeListColumns(QTreeView* list);
void AutoSizeListColumns(QTableView* list);

// Draws the image onto a srcWidth x srcHeight canvas filled with the
// background colour (its transparent parts showing that colour), then copies
// the canvas stretched, without smoothing, into the destination rectangle.
void DrawImageListStretched(QPainter& painter, int x, int y, int width, int height, const CImageList& images,
                            int index, int srcWidth, int srcHeight, COLORREF background);

// Folder picker flags.
enum BrowseFlags : unsigned {
    BIF_RETURNONLYFSDIRS = 0x0001,
    BIF_EDITBOX = 0x0010,
    BIF_NEWDIALOGSTYLE = 0x0040,
};

// Lets the user pick a folder, starting at startFolder when it is not empty.
// Cancel gives "". A choice that is not an existing folder shows "Failed to
// get directory" and gives "".
CString BrowseForFolder(QWidget* owner, const CString& title, unsigned flags, const CString& startFolder);
// The check BrowseForFolder applies to the picker's answer (shows the
// message on failure).
CString AcceptBrowsedFolder(QWidget* owner, const QString& chosen);

// A label with a shortcut '&' shows the '&' as it stands until it has a
// buddy: a form row whose field is a layout (a path with its browse button),
// a label in a grid or a row of widgets gets none from its layout. Every
// such label under root takes as its buddy the first field that accepts the
// focus in its form row, the grid cell to its right (else below it), or the
// item after it in a row.
void LinkFormLabels(QWidget* root);

// A ".." browse button beside a path field: only as wide as its text needs,
// so the field keeps the row's room.
void FitBrowseButton(class QAbstractButton* button);

// Makes a combo box editable without building its drop-down list, which
// setEditable() builds at once under some styles; the list is made when it
// first opens. For the fields of a window that opens often or at start.
void MakeEditable(class QComboBox* combo);

// Gives the dialog the size the user last left it at under key (kept in the
// settings, section "DialogSizes"), else initialSize when that is larger
// than what its layout asks for, and keeps the size it has when it closes.
void RememberDialogSize(class QDialog* dialog, const QString& key, const QSize& initialSize);

// Moves the sixteen saved custom colours (LoadCustomColors/SaveCustomColors
// of the model's utilities) into and out of the colour dialog.
void LoadDialogCustomColors();
void SaveDialogCustomColors();
