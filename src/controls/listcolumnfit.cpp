/*
 * Measures row texts and sizes the columns of a QTreeWidget from per-column counts of text widths.
 * Fill and Append put rows into the list, pass them to Count and finish with Fit, which needs only
 * the largest counted width. For a change in place the caller runs Forget, changes the texts, then
 * runs Count and Fit. TextWidth and Padding supply the two parts of a column's content width.
 */
#include "controls/listcolumnfit.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

CListColumnFit::CListColumnFit(QTreeWidget* list) : m_list(list) {}

int CListColumnFit::TextWidth(const QString& text)
{
    ++m_measured;
    if (text.isEmpty())
        return 0;
    // The view lays a text out at its fractional width and cuts it short
    // when the column is narrower: the width is rounded up, as it does.
    const QFont& font = m_list->font();
    if (!m_metrics || !(font == m_metricsFont)) {
        m_metricsFont = font;
        m_metrics.emplace(font);
    }
    return static_cast<int>(std::ceil(m_metrics->horizontalAdvance(text)));
}

// The style's margin is returned without being cached, so that a later row with text can still
// supply the real one. Fit passes no row and so never learns a margin itself.
int CListColumnFit::Padding(int column, const QTreeWidgetItem* row)
{
    int& padding = m_padding[static_cast<size_t>(column)];
    if (padding >= 0)
        return padding;
    // The view's own item measure, once, for the margins it puts around a
    // text; the style's margin stands in until a row has text there.
    const QString text = row ? row->text(column) : QString();
    if (!text.isEmpty() && row->treeWidget() == m_list) {
        const QModelIndex index = m_list->indexFromItem(row, column);
        padding = std::max(0, m_list->sizeHintForIndex(index).width() - TextWidth(text));
        return padding;
    }
    return 2 * (m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1);
}

void CListColumnFit::Count(const QTreeWidgetItem* row)
{
    const int columns = m_list->columnCount();
    if (static_cast<int>(m_widths.size()) < columns) {
        m_widths.resize(static_cast<size_t>(columns));
        m_padding.resize(static_cast<size_t>(columns), -1);
    }
    for (int c = 0; c < columns; ++c) {
        if (m_list->isColumnHidden(c))
            continue;
        const int width = TextWidth(row->text(c));
        if (width > 0)
            Padding(c, row);
        // Widths 40, 40 and 75 give {40: 2, 75: 1}. Once Forget takes the 75 row away that key is
        // erased, and the next Fit finds 40 as the last key.
        ++m_widths[static_cast<size_t>(c)][width];
    }
}

void CListColumnFit::Forget(const QTreeWidgetItem* row)
{
    const int columns = std::min(m_list->columnCount(), static_cast<int>(m_widths.size()));
    for (int c = 0; c < columns; ++c) {
        if (m_list->isColumnHidden(c))
            continue;
        std::map<int, int>& widths = m_widths[static_cast<size_t>(c)];
        const auto at = widths.find(TextWidth(row->text(c)));
        if (at != widths.end() && --at->second <= 0)
            widths.erase(at);
    }
}

void CListColumnFit::ForgetAll()
{
    for (std::map<int, int>& widths : m_widths)
        widths.clear();
}

void CListColumnFit::Fit()
{
    ++m_fits;
    QHeaderView* header = m_list->header();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        int content = 0;
        // The map is ordered by width, so its last key is the widest row.
        if (c < static_cast<int>(m_widths.size()) && !m_widths[static_cast<size_t>(c)].empty())
            content = m_widths[static_cast<size_t>(c)].rbegin()->first + Padding(c, nullptr);
        header->resizeSection(c, std::max({content, header->sectionSizeHint(c), 10}));
    }
}

void CListColumnFit::Fill(const QList<QTreeWidgetItem*>& rows)
{
    m_list->clear();
    ForgetAll();
    // Polishing settles the list's font before the first text is measured.
    m_list->ensurePolished();
    // Rows are counted after the insertion, because Padding can ask the view for its measure only
    // when the row belongs to the list.
    m_list->addTopLevelItems(rows);
    for (const QTreeWidgetItem* row : rows)
        Count(row);
    Fit();
}

void CListColumnFit::Append(QTreeWidgetItem* row)
{
    m_list->addTopLevelItem(row);
    Count(row);
    Fit();
}
