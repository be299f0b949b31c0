#pragma once
// "Hyperlink Style Sheet": the page's named link styles, with Add, Edit and
// Remove and a sample of the selected style. The dialog works on copies; OK
// replaces the page's styles.
#include <QDialog>
#include <vector>

#include "model/hyperlinkstyle.h"
#include "platform/cstring.h"

class QTreeWidget;
class CAddHyperlinkStyleDlg;
class CColorLabel;
class CVeltranoDoc;

class CHyperLinkStyleSheetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHyperLinkStyleSheetDlg(QWidget* parent = nullptr);

    void InitDialog();
    int DoModal();
    void accept() override;

    void OnAdd();
    void OnEdit();
    void OnRemove();

    // "style<n>" with the smallest n from 1 that no listed style carries
    // (ignoring case).
    CString ProposeName() const;
    // The name as the dialogs store it: blanks become '_'.
    static CString CleanName(const CString& name);

    int GetStyleCount() const { return static_cast<int>(m_styles.size()); }
    const CHyperLinkStyle& GetStyle(int row) const { return m_styles.at(static_cast<size_t>(row)); }
    QTreeWidget* List() const { return m_list; }
    CColorLabel* Preview() const { return m_preview; }

    CVeltranoDoc* m_pDocument = nullptr;

protected:
    // Runs the Add/Edit Hyperlink Style dialog; tests answer it instead.
    virtual int RunStyleDialog(CAddHyperlinkStyleDlg& dialog);

private:
    void AddRow(const CHyperLinkStyle& style);
    int SelectedRow() const;
    void UpdatePreview();

    QTreeWidget* m_list;
    CColorLabel* m_preview;
    std::vector<CHyperLinkStyle> m_styles;   // one copy per list row
};

// The hyperlink style sheet command (32937) and the Link page's Edit Styles:
// on OK the page's styles are replaced, the page is marked modified and an
// undo snapshot is taken. True on OK.
bool RunHyperLinkStyleSheet(CVeltranoDoc& doc, QWidget* parent);
