#include "shell/childframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "shell/pageviewapi.h"
#include "shell/rulersplitter.h"
#include "shell/rulerview.h"
#include "shell/veltranoapp.h"

CChildFrame::CChildFrame(std::unique_ptr<CVeltranoDoc> doc, QWidget* parent)
    : QMdiSubWindow(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("childFrame"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_splitter = new CRulerSplitterWnd(this);
    m_view = CreatePageView(m_doc.get(), this);
    m_splitter->SetView(m_view->Widget());
    setWidget(m_splitter);
    // The window's own menu binds the desktop's close keys too; a key that
    // two actions share runs neither, so they are left to File > Close,
    // which asks about unsaved changes the same way.
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions())
            action->setShortcuts({});

    // The ruler handle resizes the page as it moves; the whole drag is one
    // edit, marked and recorded for undo when the handle is let go.
    auto resize = [this](CSize size) { m_view->SetPageSize(size); };
    auto dragged = [this](CSize) {
        m_doc->RecordEdit();
    };
    for (CRulerView* ruler : {m_splitter->HorizontalRuler(), m_splitter->VerticalRuler()}) {
        ruler->onPageSizeChanged = resize;
        ruler->onPageSizeDragged = dragged;
    }

    m_listener = m_doc->AddChangeListener([this](const DocumentChange& change) {
        if (change.kind == DocumentChange::TitleChanged)
            UpdateTitle();
        else if (change.kind == DocumentChange::ModifiedChanged)
            UpdateModified();
    });
    UpdateTitle();
    UpdateModified();
}

CChildFrame::~CChildFrame()
{
    m_doc->RemoveChangeListener(m_listener);
    // The view goes before the document it draws.
    delete m_splitter;
    m_splitter = nullptr;
    m_doc->OnCloseDocument();
}

void CChildFrame::ShowRulers(bool show) { m_splitter->ShowRulers(show, true); }

void CChildFrame::UpdateRulers(int kind, int scrollX, int scrollY, int mouseX, int mouseY, int pageWidth,
                               int pageHeight, float zoom, CVeltranoDoc* doc)
{
    m_splitter->UpdateRulers(kind, scrollX, scrollY, mouseX, mouseY, pageWidth, pageHeight, zoom, doc);
}

void CChildFrame::UpdateTitle()
{
    QString title = displayText(m_doc->GetTitle());
    if (title.isEmpty())
        title = QStringLiteral("Untitled");
    // Tabs show at least five characters, padded with blanks.
    while (title.size() < 5)
        title += QLatin1Char(' ');
    // Qt shows the placeholder as '*' in the caption and the tab while the
    // page has unsaved changes, and drops it otherwise.
    setWindowTitle(title + QStringLiteral("[*]"));
}

QString CChildFrame::DisplayTitle() const
{
    QString title = windowTitle();
    title.remove(QStringLiteral("[*]"));
    return title;
}

void CChildFrame::UpdateModified()
{
    const bool modified = m_doc->IsModified();
    if (modified == isWindowModified())
        return;
    setWindowModified(modified);
    emit modifiedChanged(modified);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    CVeltranoApp* app = AfxGetVeltranoApp();
    if (!m_skipPrompt && app && !app->SaveModified(this)) {
        event->ignore();
        return;
    }
    emit frameClosing(this);
    QMdiSubWindow::closeEvent(event);
}
