#pragma once
// The "Link" page of linkable objects' sheets: the link's scheme, address
// (with a remembered history), a bookmark of the page, the target frame and
// optionally the hyperlink style. Browsed files become paths relative to the
// page; links to other page projects (".wzq") lead to their published pages.
#include "modeldlg/propertysheet.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class CFavoritesDlg;
class CHistoryComboBox;
class CLinkLabel;
class CVeltranoDoc;

class CLinkDlg : public CPropertyPage
{
    Q_OBJECT
public:
    // Scheme prefixes by link type: file, ftp, gopher, http, mailto, news, telnet.
    static const char* const kPrefixes[7];

    explicit CLinkDlg(QWidget* parent = nullptr);
    // The page of a page object's link: browsed files relative to the
    // document's folder, no style choice, the object's address and target.
    static CLinkDlg* ForObject(CVeltranoDoc* doc, const CString& address, const CString& target);

    // Appends the anchor names of the document's bookmarks, in list order.
    void AddBookmarks(const CVeltranoDoc* doc);

    void OnInitPage() override;
    void OnApply() override;

    void OnLinkTypeChange();
    void OnBrowse();
    void OnFavorites();
    void OnBookmarkChange();
    void OnEditStyles();
    void OnStyleChange();

    // The address with its scheme replaced by the prefix of link type.
    static CString ReplaceScheme(const CString& address, int linkType);
    // What a browsed file becomes: relative to the page's folder with '/',
    // else its bare name; ".wzq" becomes ".html".
    static CString BrowsedAddress(const CString& file, const CString& basePath);

    QComboBox* LinkTypeCombo() const { return m_linkType; }
    CHistoryComboBox* AddressCombo() const { return m_address; }
    QComboBox* BookmarkCombo() const { return m_bookmarks; }
    QComboBox* TargetCombo() const { return m_target; }
    QComboBox* StyleCombo() const { return m_style; }

    CString m_strStyleName;
    BOOL m_bShowStyle = TRUE;
    CString m_strBasePath;
    CVeltranoDoc* m_pDocument = nullptr;
    CStringArray m_bookmarkNames;
    CString m_strAddress;
    int m_nLinkType = 3;
    CString m_strTarget;

protected:
    // Tests answer these instead of the dialogs.
    virtual QString ChooseLinkFile();
    virtual int RunFavorites(CFavoritesDlg& dialog);
    virtual bool RunStyleSheet();

private:
    void FillStyles();
    void ShowAddress(const CString& address);

    QComboBox* m_linkType;
    CHistoryComboBox* m_address;
    QComboBox* m_bookmarks;
    QComboBox* m_target;
    QGroupBox* m_appearance;
    QLabel* m_styleLabel;
    QComboBox* m_style;
    QPushButton* m_editStyles;
    bool m_loading = false;
};

// The prefix search of a drop-down list: the first entry beginning with text
// (ignoring case), tried from the second entry on and the first one last.
// Selects it and returns its index; -1 leaves the selection as it was.
int SelectByPrefix(QComboBox* combo, const QString& text);
