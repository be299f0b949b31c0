/*
 * Fits item view columns, stretches image-list pictures, asks for folders, carries custom colours
 * between the settings and the colour dialog, ties form labels to their fields and remembers
 * dialog sizes. Both AutoSizeListColumns overloads end in FitColumns, BrowseForFolder hands its
 * answer to AcceptBrowsedFolder, and LinkFormLabels relies on FirstFocusable to look inside a
 * layout item. No state is held here; what must last goes to the profile or into QColorDialog's
 * static colours.
 */
#include "controls/widgetutils.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>
#include <algorithm>

#include "controls/imagelist.h"
#include "model/utils.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {

// The header is a separate argument because QTreeView and QTableView reach it through differently
// named methods. A column with content 40 and caption 62 becomes 62 wide; one with 4 and 6 becomes
// 10.
void FitColumns(QAbstractItemView* view, QHeaderView* header)
{
    if (!view || !header)
        return;
    view->setUpdatesEnabled(false);
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int content = view->sizeHintForColumn(c);
        const int caption = header->sectionSizeHint(c);
        header->resizeSection(c, std::max({content, caption, 10}));
    }
    view->setUpdatesEnabled(true);
}

} // namespace

void AutoSizeListColumns(QTreeView* list)
{
    if (list)
        FitColumns(list, list->header());
}

void AutoSizeListColumns(QTableView* list)
{
    if (list)
        FitColumns(list, list->horizontalHeader());
}

void DrawImageListStretched(QPainter& painter, int x, int y, int width, int height, const CImageList& images,
                            int index, int srcWidth, int srcHeight, COLORREF background)
{
    if (srcWidth <= 0 || srcHeight <= 0 || width <= 0 || height <= 0)
        return;
    QPixmap canvas(srcWidth, srcHeight);
    canvas.fill(ToQColor(background));
    {
        // The inner scope ends this painter before the canvas is drawn from, since a pixmap should
        // not be read while a painter is still active on it.
        QPainter p(&canvas);
        images.Draw(p, index, 0, 0);
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    // Unsmoothed copying keeps hard edges: a 16x16 canvas drawn to 32x32 turns each pixel into a
    // 2x2 block. The caller's hint is put back afterwards.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QRect(x, y, width, height), canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

CString AcceptBrowsedFolder(QWidget* owner, const QString& chosen)
{
    // Empty means the user cancelled, so this returns without the error message that a bad choice
    // gets.
    if (chosen.isEmpty())
        return CString();
    const QFileInfo info(chosen);
    if (!info.isDir()) {
        QMessageBox::critical(owner, QString(), QStringLiteral("Failed to get directory"));
        return CString();
    }
    return fromQString(QDir::toNativeSeparators(info.absoluteFilePath()));
}

CString BrowseForFolder(QWidget* owner, const CString& title, unsigned flags, const CString& startFolder)
{
    QFileDialog::Options options = QFileDialog::ShowDirsOnly;
    if (flags & BIF_NEWDIALOGSTYLE)
        options |= QFileDialog::DontUseNativeDialog;
    const QString chosen =
        QFileDialog::getExistingDirectory(owner, displayText(title), paths::ToDiskPath(startFolder), options);
    return AcceptBrowsedFolder(owner, chosen);
}

void LoadDialogCustomColors()
{
    // QColorDialog keeps its custom colours statically for the whole program, so this has to run
    // before the dialog opens, and SaveDialogCustomColors after it closes.
    CustomColors colors;
    LoadCustomColors(colors);
    for (int i = 0; i < static_cast<int>(colors.size()); ++i)
        QColorDialog::setCustomColor(i, ToQColor(colors[static_cast<size_t>(i)]));
}

void SaveDialogCustomColors()
{
    CustomColors colors;
    for (int i = 0; i < static_cast<int>(colors.size()); ++i)
        colors[static_cast<size_t>(i)] = FromQColor(QColorDialog::customColor(i));
    SaveCustomColors(colors);
}

namespace {

// Tries the item's own widget, then that widget's descendants; for a nested layout it recurses
// through the items in order. A null item or a spacer gives null, so LinkFormLabels can pass in
// whatever its lookup found.
QWidget* FirstFocusable(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    if (QWidget* w = item->widget()) {
        if (w->focusPolicy() != Qt::NoFocus)
            return w;
        for (QWidget* child : w->findChildren<QWidget*>())
            if (child->focusPolicy() != Qt::NoFocus)
                return child;
        return nullptr;
    }
    if (QLayout* layout = item->layout())
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* w = FirstFocusable(layout->itemAt(i)))
                return w;
    return nullptr;
}

} // namespace

void LinkFormLabels(QWidget* root)
{
    if (!root)
        return;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        QString text = label->text();
        // A doubled && is a literal ampersand, so it goes before the search for a shortcut: "Cut
        // && paste" has none, "Cut && &paste" has one. Rich text is skipped because its & may
        // begin an entity.
        text.replace(QStringLiteral("&&"), QString());
        if (label->buddy() || !text.contains(QLatin1Char('&')) || Qt::mightBeRichText(text))
            continue;
        QWidget* parent = label->parentWidget();
        if (!parent)
            continue;
        // The layout that holds the label, and the item that stands for its field.
        QList<QLayout*> layouts = parent->findChildren<QLayout*>();
        if (parent->layout())
            layouts.prepend(parent->layout());
        QLayoutItem* field = nullptr;
        for (QLayout* layout : layouts) {
            const int index = layout->indexOf(label);
            if (index < 0)
                continue;
            if (auto* form = qobject_cast<QFormLayout*>(layout)) {
                int row = -1;
                QFormLayout::ItemRole role = QFormLayout::LabelRole;
                form->getWidgetPosition(label, &row, &role);
                if (row >= 0 && role == QFormLayout::LabelRole)
                    field = form->itemAt(row, QFormLayout::FieldRole);
            } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
                grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
                // This is the cell just past the label's span: a label in column 0 spanning 2
                // columns looks in column 2. Only when that is empty is the cell below tried.
                field = grid->itemAtPosition(row, column + columnSpan);
                if (!field)
                    field = grid->itemAtPosition(row + rowSpan, column);
            } else if (index + 1 < layout->count()) {
                field = layout->itemAt(index + 1);
            }
            break;
        }
        if (QWidget* target = FirstFocusable(field))
            label->setBuddy(target);
    }
}

void RememberDialogSize(QDialog* dialog, const QString& key, const QSize& initialSize)
{
    if (!dialog)
        return;
    constexpr const char* kSection = "DialogSizes";
    const CString entry = fromQString(key);
    const QStringList stored = toQString(AppProfile().GetProfileString(kSection, entry)).split(QLatin1Char(','));
    // The layout must be filled by now, as sizeHint() feeds the default: 400x300 with a hint of
    // 420x280 opens at 420x300. A stored "640,480" replaces that; "x,480" does not, because
    // toInt() gives 0 for the width.
    QSize size = initialSize.expandedTo(dialog->sizeHint());
    if (stored.size() == 2) {
        const QSize chosen(stored[0].toInt(), stored[1].toInt());
        if (chosen.width() > 0 && chosen.height() > 0)
            size = chosen;
    }
    dialog->resize(size.expandedTo(dialog->minimumSize()));
    // Each call adds another connection, so one call per dialog is enough. The key is captured by
    // value because the lambda outlives this function.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, entry] {
        const QSize now = dialog->size();
        AppProfile().WriteProfileString("DialogSizes", entry,
                                        fromQString(QStringLiteral("%1,%2").arg(now.width()).arg(now.height())));
    });
}

void FitBrowseButton(QAbstractButton* button)
{
    if (button)
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text() + QStringLiteral("..")) + 16);
}

void MakeEditable(QComboBox* combo)
{
    if (combo->isEditable())
        return;
    auto* edit = new QLineEdit(combo);
    edit->setPalette(combo->palette());
    combo->setLineEdit(edit);
}
