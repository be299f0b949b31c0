#include "controls/widgetutils.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

#include "controls/imagelist.h"
#include "model/utils.h"
#include "platform/cp1252.h"

namespace {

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
        QPainter p(&canvas);
        images.Draw(p, index, 0, 0);
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QRect(x, y, width, height), canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

CString AcceptBrowsedFolder(QWidget* owner, const QString& chosen)
{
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
        QFileDialog::getExistingDirectory(owner, toQString(title), toQString(startFolder), options);
    return AcceptBrowsedFolder(owner, chosen);
}

void LoadDialogCustomColors()
{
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
