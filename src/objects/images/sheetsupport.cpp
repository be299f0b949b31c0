/*
 * Builds the tabbed property sheet and supplies its pages and file dialog. The Link and Events
 * pages come from replaceable factories, looked up at the moment a page is made, so a factory set
 * later does not change an existing sheet. A page travels as a SheetPage: AddPage shows its widget
 * and keeps its commit function. OK only accepts the dialog; the edited values are written back
 * when CommitPages runs.
 */
#include "objects/images/sheetsupport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/cp1252.h"
#include "platform/paths.h"

const char* const kWebImagesFilter =
    "Web Images (*.gif,*.jpg,*.jpeg,*.png,*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp|All Files (*.*)|*.*||";

namespace {

// A function-local static is built on first use, so a factory can be installed even during static
// initialisation.
LinkPageFactory& linkFactory()
{
    static LinkPageFactory factory;
    return factory;
}

EventsPageFactory& eventsFactory()
{
    static EventsPageFactory factory;
    return factory;
}

} // namespace

QString ToQtNameFilters(const char* filter)
{
    // Pairs of description and patterns; Qt wants "Description (p1 p2)".
    const QStringList parts = QString::fromLatin1(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString description = parts[i];
        // Qt takes the patterns from the parentheses, so a pattern list inside the description is
        // cut off first.
        const int paren = description.indexOf('(');
        if (paren > 0)
            description = description.left(paren).trimmed();
        out << description + " (" + patterns + ")";
    }
    return out.join(";;");
}

CString ChoosePictureFile(QWidget* parent, const CString& current)
{
    const CString folder = paths::FolderOf(current);
    const QString chosen = QFileDialog::getOpenFileName(parent, QString(), paths::ToDiskPath(folder),
                                                        ToQtNameFilters(kWebImagesFilter), nullptr);
    return chosen.isEmpty() ? CString() : paths::FromDiskPath(chosen);
}

void SetLinkPageFactory(LinkPageFactory factory)
{
    linkFactory() = std::move(factory);
}

void SetEventsPageFactory(EventsPageFactory factory)
{
    eventsFactory() = std::move(factory);
}

// Without an installed factory, url and target must not be null, as both are read here.
SheetPage MakeLinkPage(const LinkPageRequest& request)
{
    if (linkFactory())
        return linkFactory()(request);
    auto* page = new CPlainLinkPage(*request.url, *request.target);
    // The commit function copies the two pointers because the request may be gone by the time it
    // runs. The strings they point to, and the page, must still exist then.
    CString* url = request.url;
    CString* target = request.target;
    return {QStringLiteral("Link"), page, [page, url, target] {
                *url = page->Url();
                *target = page->Target();
            }};
}

SheetPage MakeEventsPage(const EventsPageRequest& request)
{
    if (eventsFactory())
        return eventsFactory()(request);
    return {};
}

CObjectSheet::CObjectSheet(const QString& title, QWidget* parent) : QDialog(parent), m_tabs(new QTabWidget(this))
{
    setWindowTitle(title);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

void CObjectSheet::AddPage(const SheetPage& page)
{
    if (!page.widget)
        return;
    // The tab widget becomes the page's parent and so deletes it with the sheet.
    m_tabs->addTab(page.widget, page.title);
    m_pages.push_back(page);
}

void CObjectSheet::CommitPages()
{
    for (const SheetPage& page : m_pages)
        if (page.commit)
            page.commit();
}

CPlainLinkPage::CPlainLinkPage(const CString& url, const CString& target, QWidget* parent)
    : QWidget(parent), m_url(new QLineEdit(this)), m_target(new QLineEdit(this))
{
    m_url->setObjectName("linkUrl");
    m_target->setObjectName("linkTarget");
    m_url->setText(toQString(url));
    m_target->setText(toQString(target));
    auto* form = new QFormLayout(this);
    form->addRow(tr("&URL:"), m_url);
    form->addRow(tr("&Target:"), m_target);
}

CString CPlainLinkPage::Url() const
{
    return fromQString(m_url->text());
}

CString CPlainLinkPage::Target() const
{
    return fromQString(m_target->text());
}
