#pragma once
// The columns of a sheet's list fitted to its rows without going over every
// row again each time one changes. A list a page fills may hold tens of
// thousands of rows: it is filled in one insertion and measured once, and
// afterwards each column keeps a count of its rows per text width, so that
// adding, changing or removing a row measures that row alone and a fit reads
// the widest width from the counts.
//
// A fit gives each shown column the larger of its widest row and its header
// text, at least 10 pixels, as AutoSizeListColumns does; unlike the view's
// own measure it counts every row, not a sample of them.
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

class CListColumnFit
{
public:
    explicit CListColumnFit(QTreeWidget* list);

    // Replaces the list's rows by these (the list takes them) in one
    // insertion, counts them and fits the columns.
    void Fill(const QList<QTreeWidgetItem*>& rows);
    // Appends one row, counts it and fits the columns.
    void Append(QTreeWidgetItem* row);
    // A row of the list about to change its texts or leave the list: its
    // widths leave the counts. Count it again once it has changed.
    void Forget(const QTreeWidgetItem* row);
    void Count(const QTreeWidgetItem* row);
    // Every row has left the list (the caller cleared it).
    void ForgetAll();
    // Sizes each shown column from the counts.
    void Fit();

    // How many texts have been measured, and how many fits were made:
    // what a change of one row costs, for tests.
    long long Measured() const { return m_measured; }
    int Fits() const { return m_fits; }

private:
    int TextWidth(const QString& text);
    int Padding(int column, const QTreeWidgetItem* row);

    QTreeWidget* m_list;
    // Per column: text width -> number of rows of that width.
    std::vector<std::map<int, int>> m_widths;
    // Per column: what the view's item adds to a text's width (margins), or
    // -1 until a row has shown it.
    std::vector<int> m_padding;
    // The list's font and its metrics, made again when the font changes.
    QFont m_metricsFont;
    std::optional<QFontMetricsF> m_metrics;
    long long m_measured = 0;
    int m_fits = 0;
};
