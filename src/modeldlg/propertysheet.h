#pragma once
// Property sheets: a dialog of tabbed pages with OK and Cancel. Pages work on
// their own copies of the values; the sheet's OK first lets every page check
// its fields (a page that refuses is shown and the sheet stays open), then
// lets every page apply. Cancel applies nothing.
#include <QDialog>
#include <QString>
#include <vector>

class QPushButton;
class QTabWidget;

class CPropertyPage : public QWidget
{
    Q_OBJECT
public:
    explicit CPropertyPage(const QString& title, QWidget* parent = nullptr);

    QString Title() const { return m_title; }

    // Called once by the sheet before it opens: the page shows its values.
    virtual void OnInitPage() {}
    // Checks the page's fields; false keeps the sheet open on this page.
    virtual bool OnKillActive() { return true; }
    // The sheet's OK: the page takes its values from its controls.
    virtual void OnApply() {}

    void SetModified(bool modified = true) { m_modified = modified; }
    bool IsModified() const { return m_modified; }

private:
    QString m_title;
    bool m_modified = false;
};

class CPropertySheet : public QDialog
{
    Q_OBJECT
public:
    explicit CPropertySheet(const QString& title, QWidget* parent = nullptr);

    // The sheet does not own the pages' values, only the page widgets.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages.at(static_cast<size_t>(index)); }
    void SetActivePage(int index);
    int GetActiveIndex() const;
    // A page may enable or disable OK while its fields are incomplete.
    QPushButton* OkButton() const { return m_ok; }

    // Initialises every page and runs the sheet.
    int DoModal();
    // Initialises every page without showing the sheet (DoModal does it too).
    void InitPages();
    void accept() override;

protected:
    // The first show gives the sheet the size the user left it at last time.
    void showEvent(QShowEvent* event) override;

private:
    QTabWidget* m_tabs;
    QPushButton* m_ok;
    std::vector<CPropertyPage*> m_pages;
    bool m_initialised = false;
    bool m_sized = false;
};
