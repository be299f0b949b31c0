/*
 * Runs a tabbed dialog whose pages are filled once, then checked and applied as a group. Pages are
 * added first, DoModal fills them and starts the event loop, and OK ends in accept. Checking and
 * applying are separate passes, so a refusal by the last page leaves no earlier page applied.
 */
#include "modeldlg/propertysheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "canvasdlg/dialogbuttons.h"
#include "controls/widgetutils.h"

CPropertyPage::CPropertyPage(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {}

CPropertySheet::CPropertySheet(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    QDialogButtonBox* buttons = MakeOkCancelButtons(this);
    m_ok = ::OkButton(buttons);
    layout->addWidget(buttons);
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    m_pages.push_back(page);
    m_tabs->addTab(page, page->Title());
}

void CPropertySheet::SetActivePage(int index)
{
    m_tabs->setCurrentIndex(index);
}

int CPropertySheet::GetActiveIndex() const
{
    return m_tabs->currentIndex();
}

void CPropertySheet::InitPages()
{
    // DoModal and accept both come through here; filling the pages again in accept would overwrite
    // what the user entered.
    if (m_initialised)
        return;
    m_initialised = true;
    for (CPropertyPage* page : m_pages) {
        page->OnInitPage();
        LinkFormLabels(page);
    }
}

void CPropertySheet::showEvent(QShowEvent* event)
{
    if (!m_sized) {
        m_sized = true;
        RememberDialogSize(this, QStringLiteral("Sheet ") + windowTitle(), sizeHint());
    }
    QDialog::showEvent(event);
}

int CPropertySheet::DoModal()
{
    InitPages();
    return exec();
}

void CPropertySheet::accept()
{
    InitPages();
    for (size_t i = 0; i < m_pages.size(); ++i) {
        // The first refusal ends the pass, so later pages are not checked until the next OK.
        if (!m_pages[i]->OnKillActive()) {
            SetActivePage(static_cast<int>(i));
            return;
        }
    }
    for (CPropertyPage* page : m_pages)
        page->OnApply();
    QDialog::accept();
}
