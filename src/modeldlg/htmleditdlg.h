#pragma once
// The Object HTML / Page HTML dialog: the generated HTML read-only, and the
// user's own HTML for each place the generator puts it, edited one tab at a
// time. While the user types, the preview shows the custom HTML in blue
// where it will stand.
#include <vector>

#include "controls/resizabledlg.h"
#include "platform/cstring.h"

class QLabel;
class QPlainTextEdit;
class QTabBar;
class QTextEdit;
class CVeltranoDoc;
class CWebBase;

// One run of preview text; custom runs are the user's HTML (blue).
struct HtmlPreviewRun
{
    CString text;
    bool custom = false;
};

class CHtmlEditDlg : public CResizableDlg
{
    Q_OBJECT
public:
    enum Mode { ObjectMode = 0, PageMode = 1 };

    explicit CHtmlEditDlg(QWidget* parent = nullptr);

    // Fills the tabs, the editor and the preview for the mode (done by DoModal).
    void InitDialog();
    int DoModal();

    // The preview of generated HTML with the custom texts put in their places.
    static std::vector<HtmlPreviewRun> BuildPreview(int mode, const CString& generated, const CString texts[6]);
    // The generated HTML without the position placeholders of its blocks.
    static CString RemovePlaceholders(const CString& generated);

    // Object mode: A after the tag, B inside it, C before it. Page mode: A
    // beginning of body, B inside the body tag, C between the head tags,
    // D end of body, E start of page, F end of page.
    CString m_strText[6];
    CString m_strGenerated;
    int m_nMode = ObjectMode;

    enum Text { A = 0, B, C, D, E, F };

    QTabBar* Tabs() const { return m_tabs; }
    QPlainTextEdit* Editor() const { return m_editor; }
    QTextEdit* View() const { return m_view; }

private:
    void OnTabChanged(int tab);
    void OnEditorChanged();
    void RebuildPreview();
    int TextOfTab(int tab) const;

    QTextEdit* m_view;
    QTabBar* m_tabs;
    QPlainTextEdit* m_editor;
    bool m_loading = false;
};

// Installs the dialog as the editor CWebBase::EditObjectHTML asks for.
void InstallObjectHtmlEditor(QWidget* parent);

// The Object HTML command (32863) for one object: runs the object's own
// EditObjectHTML; when the user pressed OK, marks the page modified and takes
// an undo snapshot so the edit is saved and can be undone. True on OK.
bool RunObjectHtmlCommand(CWebBase& object);

// The Page HTML command (32887): generatedHtml is the page as the Page HTML
// command generates it (without the six custom texts). On OK the six texts
// go back to the page, which is marked modified, and a snapshot is taken.
bool RunPageHtmlDialog(CVeltranoDoc& doc, const CString& generatedHtml, QWidget* parent);
