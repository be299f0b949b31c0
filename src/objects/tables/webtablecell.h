#pragma once
// CWebTableCell: one cell of a table, a text object of its own. The table
// creates, places, draws, stores and deletes its cells; a cell adds its
// column width and row height, its spans, a border colour, an extra HTML
// text and the background tiling, and writes its content for the table's
// HTML with break opportunities where the canvas wraps long words.
#include <cstdint>
#include <vector>

#include "objects/text/webtext.h"

class CWebTable;

class CWebTableCell : public CWebText
{
    DECLARE_SERIAL(CWebTableCell)
public:
    CWebTableCell();
    explicit CWebTableCell(const CRect& rect);

    // The text of a new cell and of cells added by row or column insertion.
    static const char* const kDefaultText;
    // What a cell holding the default text starts editing with.
    static const char* const kEmptyEditText;

    void Serialize(CArchive& ar) override;
    // The fewest bytes a cell record of that file version takes: every
    // number it writes and each of its strings empty (one length byte).
    static uint64_t MinRecordBytes(int version);
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void OnDoubleClick(CPageViewInterface* view) override;
    // The cell sheet; OK marks the page modified and takes one undo step.
    void Properties() override;
    // The cell sheet alone: true when OK stored its values (no undo step).
    bool RunPropertySheet();
    void EditObjectHTML() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    void DrawTiledImage(QPainter* painter, const CRect& area, CPictureSource& picture, CString& path,
                        BOOL map) override;
    COLORREF GetParentBackColor() const override;
    BOOL OnEditKeyDown(UINT key, UINT repeatCount, UINT flags) override;

    // The content for the table's HTML, or with a td tag around it.
    virtual CString GetCellHTML(BOOL withTag);

    int GetColumnIndex() const;
    int GetRowIndex() const;
    // The width at which the table measures the text: the rectangle's width
    // plus the widths of the further columns the cell spans.
    int MeasureWidth() const;
    // Stores and loads the picture when the path differs ignoring case.
    void SetBackgroundImage(const CString& path);
    // The text with spaces where the canvas breaks words that hold no break
    // opportunity of their own.
    CString InsertWrapBreaks(const CString& html);

    CWebTable* GetTable() const { return m_table; }
    void SetTable(CWebTable* table) { m_table = table; }
    double GetWidth() const { return m_width; }
    void SetWidth(double w) { m_width = w; }
    double GetHeight() const { return m_height; }
    void SetHeight(double h) { m_height = h; }
    int GetColSpan() const { return m_colSpan; }
    void SetColSpan(int span) { m_colSpan = span; }
    int GetRowSpan() const { return m_rowSpan; }
    void SetRowSpan(int span) { m_rowSpan = span; }
    COLORREF GetBorderColor() const { return m_borderColor; }
    void SetBorderColor(COLORREF color) { m_borderColor = color; }
    const CString& GetExtraHTML() const { return m_extraHTML; }
    void SetExtraHTML(const CString& html) { m_extraHTML = html; }
    // Sets the text without fitting any view (the table places its cells).
    void SetCellHTML(const CString& html);
    void MarkReload() { m_bReloadPending = TRUE; }
    // The path alone, without loading the picture (templates).
    void SetBackgroundImagePath(const CString& path)
    {
        m_strBackgroundImage = path;
        m_backgroundHolder.Clear();
    }
    // The own colour without a redraw or a modified page (copies, loaders).
    void SetOwnBackColor(COLORREF color) { m_crBackColor = color; }
    const std::vector<int>& WrapBreaks() const { return m_wrapBreaks; }

private:
    std::vector<int> m_wrapBreaks;
    CWebTable* m_table = nullptr;
    double m_width = 0;
    double m_height = 0;
    int m_colSpan = 1;
    int m_rowSpan = 1;
    COLORREF m_borderColor = static_cast<COLORREF>(-1);
    CString m_extraHTML;
    BOOL m_bLoading = FALSE;
};
