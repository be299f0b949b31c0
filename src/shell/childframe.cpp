#include "shell/childframe.h"

#include <QCloseEvent>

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

    auto resize = [this](CSize size) {
        // The ruler handle resizes the page at once; not an edit to undo or save.
        m_view->SetPageSize(size);
    };
    m_splitter->HorizontalRuler()->onPageSizeChanged = resize;
    m_splitter->VerticalRuler()->onPageSizeChanged = resize;

    m_listener = m_doc->AddChangeListener([this](const DocumentChange& change) {
        if (change.kind == DocumentChange::TitleChanged)
            UpdateTitle();
    });
    UpdateTitle();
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
    QString title = toQString(m_doc->GetTitle());
    if (title.isEmpty())
        title = QStringLiteral("Untitled");
    // Tabs show at least five characters, padded with blanks.
    while (title.size() < 5)
        title += QLatin1Char(' ');
    setWindowTitle(title);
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
