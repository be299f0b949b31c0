#pragma once
// "Edit Browser List": the working copy of the browser list as rows of name
// and command; the settings are written only by OK.
#include <QDialog>
#include <memory>

#include "output/browserlist.h"

class QTreeWidget;
class CAddBrowserDlg;
class ProfileStore;

class CEditBrowserListDlg : public QDialog
{
    Q_OBJECT
public:
    // Reads the list from store (the application's settings when null).
    explicit CEditBrowserListDlg(QWidget* parent = nullptr, ProfileStore* store = nullptr);

    // The Name column is never narrower than this.
    static constexpr int kMinNameWidth = 160;

    // The rows as they stand.
    BrowserList GetRows() const;
    QTreeWidget* List() const { return m_list; }

    void OnAdd();
    void OnEdit();
    void OnRemove();
    void accept() override;

protected:
    // Runs the browser dialog; tests replace it with one that answers at once.
    virtual bool RunBrowserDialog(CAddBrowserDlg& dialog);

private:
    void AppendRow(const BrowserEntry& entry);
    void FitColumns();

    ProfileStore* m_store;
    QTreeWidget* m_list;
};
