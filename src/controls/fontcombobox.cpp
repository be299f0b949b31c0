/*
 * Offers font names, each drawn in its own face, in an editable combo box that may put off reading
 * the fonts. The entry points that need the list call EnsureFilled, which runs Fill once; a
 * changed show-all setting runs it again. Fill carries the shown face over to the new list through
 * SetFace.
 */
#include "controls/fontcombobox.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/screenfonts.h"
#include "controls/widgetutils.h"
#include "platform/syscolors.h"
#include "platform/textmetrics.h"
#include "platform/webfaces.h"

namespace {

constexpr int kSamplePoints = 9;

class FontItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        // The base paint is not called, so background and text colours for both states are set
        // here.
        p->fillRect(option.rect, ToQColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
        QFont font(index.data(Qt::DisplayRole).toString());
        font.setPixelSize(PointsToPixels(kSamplePoints));
        p->setFont(font);
        p->setPen(ToQColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
        p->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A fixed height keeps faces with tall metrics from making uneven rows.
        return {QStyledItemDelegate::sizeHint(option, index).width(), CFontComboBox::kItemHeight};
    }
};

} // namespace

CFontComboBox::CFontComboBox(QWidget* parent, FillTime fill) : QComboBox(parent)
{
    // The list's item delegate comes with the names (Fill): setting it
    // would build the drop-down list now.
    MakeEditable(this);
    // Pressing Enter on a typed face must not add it to the list.
    setInsertPolicy(QComboBox::NoInsert);
    if (fill == FillTime::Now)
        Fill();
}

void CFontComboBox::SetShowAllFonts(bool showAll)
{
    if (showAll == m_showAll)
        return;
    m_showAll = showAll;
    // Before the first fill the flag is just stored, and the later Fill reads it.
    if (m_filled)
        Fill();
}

void CFontComboBox::EnsureFilled()
{
    if (!m_filled)
        Fill();
}

void CFontComboBox::showPopup()
{
    EnsureFilled();
    QComboBox::showPopup();
}

void CFontComboBox::focusInEvent(QFocusEvent* event)
{
    EnsureFilled();
    QComboBox::focusInEvent(event);
}

void CFontComboBox::wheelEvent(QWheelEvent* event)
{
    // The base class steps through the items, so they must exist first.
    EnsureFilled();
    QComboBox::wheelEvent(event);
}

void CFontComboBox::SetFace(const QString& face)
{
    EnsureFilled();
    // Matching ignores case: "arial" selects a listed "Arial" and shows that spelling. An unlisted
    // face gives -1 but still appears as text.
    const int index = face.isEmpty() ? -1 : findText(face, Qt::MatchFixedString);
    setCurrentIndex(index);
    // Must follow setCurrentIndex, which overwrites the edit text.
    if (isEditable())
        setEditText(index >= 0 ? itemText(index) : face);
}

QString CFontComboBox::Face() const
{
    return currentText().trimmed();
}

void CFontComboBox::Fill()
{
    if (!m_filled)
        setItemDelegate(new FontItemDelegate(this));
    // Set before SetFace below, whose EnsureFilled would otherwise call Fill again without end.
    m_filled = true;
    // Every listed face is drawn in itself.
    InstallWebFaceStandIns();
    // clear() also empties the edit field, so the text is saved here and restored at the end.
    const QString current = currentText();
    clear();
    addItems(OfferedFaceNames(m_showAll));
    SetFace(current);
}
