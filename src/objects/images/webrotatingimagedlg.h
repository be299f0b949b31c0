#pragma once
// The "Ad Banner Rotator Properties" sheet's "General" page (the picture
// list with links, targets and the pause) and its "Add Image" dialog.
#include <QDialog>

#include "controls/listcolumnfit.h"
#include "modeldlg/propertysheet.h"
#include "objects/images/webrotatingimage.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class CFavoritesDlg;
class CHistoryComboBox;

class CAddImageDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAddImageDlg(bool edit, QWidget* parent = nullptr);
    int DoModal();
    void accept() override;

    void OnBrowseImage();
    void OnBrowseLink();
    void OnFavorites();

    CString m_strImage;
    CString m_strUrl;
    CString m_strTarget;
    CString m_strDocPath;   // the base of relative links

protected:
    // Tests answer these instead of the dialogs.
    virtual QString ChoosePicture();
    virtual QString ChooseLinkFile();
    virtual int RunFavorites(CFavoritesDlg& dialog);

private:
    QLineEdit* m_image;
    CHistoryComboBox* m_url;
    QComboBox* m_target;
};

class CWebRotatingImageDlg : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebRotatingImageDlg(QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;

    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnMove(int step);
    QTreeWidget* List() const { return m_list; }
    const CListColumnFit& ColumnFit() const { return m_fit; }

    RotatorValues m_values;   // filled before the sheet opens, read after OK
    CString m_strDocPath;

protected:
    // Tests answer the item dialog; the default shows it.
    virtual int RunItemDialog(CAddImageDlg& dialog);

private:
    void SetRow(QTreeWidgetItem* item, const CString& image, const CString& url, const CString& target);
    QTreeWidgetItem* SelectedRow() const;

    QTreeWidget* m_list;
    CListColumnFit m_fit;
    QSpinBox* m_pause;
};
