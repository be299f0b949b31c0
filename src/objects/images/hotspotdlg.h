#pragma once
// The dialogs that create and edit one hot spot (circle, rectangle,
// polygon) with their shared link controls, and the point dialog of the
// polygon. The caller sets the fields, runs DoModal and reads them back
// after OK.
#include <QDialog>
#include <memory>
#include <utility>
#include <vector>

#include "controls/listcolumnfit.h"
#include "objects/images/hotspot.h"
#include "platform/collections.h"
#include "platform/cstring.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class CFavoritesDlg;
class CHistoryComboBox;

class CHotSpotDlg : public QDialog
{
    Q_OBJECT
public:
    // Link types and the prefix each puts in front of the link.
    static const char* const kPrefixes[7];

    int DoModal();

    void OnLinkTypeChange();
    void OnBrowse();
    void OnFavorites();
    void accept() override;

    // The link with its old scheme cut off and the prefix of linkType put in front.
    static CString ReplacePrefix(const CString& link, int linkType);
    // A browsed file as a link: relative to the page file's folder with '/'
    // when that can be made, else the path; ".wzq" becomes ".html".
    static CString BrowsedLink(const CString& file, const CString& pagePath);

    // Fills the link fields, coordinates and points from a hot spot, and back.
    virtual void SetFrom(const CHotSpot& spot);
    virtual void StoreInto(CHotSpot& spot) const;

    int m_bAdd = 1;
    CString m_strPagePath;   // the base of relative links
    int m_nLinkType = 1;
    CString m_strLink;
    CString m_strTarget;
    CString m_strAltText;

protected:
    CHotSpotDlg(const char* addTitle, const char* editTitle, const char* altLabel, QWidget* parent);
    // The dialog's own fields above the link controls.
    QFormLayout* ShapeLayout() const { return m_shape; }
    // Values to controls and back (UpdateData).
    virtual void ShowValues();
    virtual void ReadValues();
    // Tests answer these instead of the dialogs.
    virtual QString ChooseLinkFile();
    virtual int RunFavorites(CFavoritesDlg& dialog);

    // A number edit with its spin, 0 to 9999, tied to *value: ShowValues
    // puts the value in it and ReadValues takes it back.
    void AddNumber(const char* label, int id, int* value);

private:
    const char* m_addTitle;
    const char* m_editTitle;
    QFormLayout* m_shape;
    QComboBox* m_linkType;
    CHistoryComboBox* m_link;
    QComboBox* m_target;
    QLineEdit* m_alt;
    std::vector<std::pair<QSpinBox*, int*>> m_numbers;
};

class CAddCircleHotSpotDlg : public CHotSpotDlg
{
    Q_OBJECT
public:
    explicit CAddCircleHotSpotDlg(QWidget* parent = nullptr);
    void SetFrom(const CHotSpot& spot) override;
    void StoreInto(CHotSpot& spot) const override;

    int m_nRadius = 0;
    int m_nX = 0;
    int m_nY = 0;
};

class CAddRectangleHotSpotDlg : public CHotSpotDlg
{
    Q_OBJECT
public:
    explicit CAddRectangleHotSpotDlg(QWidget* parent = nullptr);
    void SetFrom(const CHotSpot& spot) override;
    void StoreInto(CHotSpot& spot) const override;

    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

class CAddPointDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAddPointDlg(bool edit, QWidget* parent = nullptr);
    int DoModal();
    void accept() override;

    int m_nX = 0;
    int m_nY = 0;

private:
    QSpinBox* m_x;
    QSpinBox* m_y;
};

class CAddPolygonHotSpotDlg : public CHotSpotDlg
{
    Q_OBJECT
public:
    explicit CAddPolygonHotSpotDlg(QWidget* parent = nullptr);
    void SetFrom(const CHotSpot& spot) override;
    void StoreInto(CHotSpot& spot) const override;

    void OnAdd();
    void OnEdit();
    void OnRemove();
    QTreeWidget* PointList() const { return m_list; }

    CArray<CPoint> m_points;

protected:
    void ShowValues() override;
    void ReadValues() override;
    // Tests answer the point dialog; OK fills x and y.
    virtual int RunPointDialog(CAddPointDlg& dialog);

private:
    void AppendRow(int x, int y);
    QTreeWidget* m_list;
    std::unique_ptr<CListColumnFit> m_fit;
};

// The dialog of the hot spot's kind, in add or edit mode (owned by the caller).
CHotSpotDlg* NewHotSpotDlg(int kind, QWidget* parent);
