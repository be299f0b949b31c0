/*
 * Runs an upload inside the dialog's own modal loop. Showing the window arms a timer that calls
 * Publish, which builds a CPublishRun from the values set beforehand and blocks until it ends.
 * Meanwhile the run calls back through Observer, which updates the controls, pumps events and
 * passes on the cancel flag that reject() sets. The result is stored and reported before done()
 * ends exec().
 */
#include "output/dialogs/publishprogressdlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/cp1252.h"

// Carries the run's status and progress to the controls and handles the
// window's events between steps.
class CPublishProgressDlg::Observer : public CPublishObserver
{
public:
    explicit Observer(CPublishProgressDlg& dlg) : m_dlg(dlg) {}

    void OnStatus(const CString& text, bool show) override
    {
        // The label changes at once, but show also forces a repaint now, without waiting for the
        // run's next KeepAlive.
        m_dlg.m_status->setText(displayText(text));
        if (show)
            m_dlg.repaint();
    }
    void OnProgress(int percent) override { m_dlg.m_progress->setValue(percent); }
    // User input is handled here too, so reject() and even Publish() can be entered while the run
    // is still on the stack.
    void KeepAlive() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    bool IsCancelled() override { return m_dlg.m_cancel; }

private:
    CPublishProgressDlg& m_dlg;
};

CPublishProgressDlg::CPublishProgressDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_173"));
    setWindowTitle(tr("Publishing..."));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("id_256"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setMinimumWidth(360);
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);   // long paths do not widen the window
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("id_255"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    // Kept out of the layout and hidden: nothing the user can reach starts a second run.
    auto* publish = new QPushButton(tr("Publish"), this);
    publish->setObjectName(QStringLiteral("id_257"));
    publish->hide();
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("id_2"));
    connect(publish, &QPushButton::clicked, this, &CPublishProgressDlg::Publish);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPublishProgressDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addStretch(1);
    layout->addWidget(buttons);
    resize(420, sizeHint().height());
}

CPublishProgressDlg::~CPublishProgressDlg() = default;

void CPublishProgressDlg::SetOptions(const PublishRunOptions& options)
{
    m_options = options;
    // Tells options given by the caller from the default-built m_options, which would otherwise
    // hide the settings.
    m_optionsSet = true;
}

void CPublishProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The delay lets the window appear before Publish occupies the thread. A second show within
    // those 100 ms arms a second timer, whose call to Publish then returns at once.
    if (!m_started)
        QTimer::singleShot(100, this, &CPublishProgressDlg::Publish);
}

void CPublishProgressDlg::reject()
{
    // The base reject() is deliberately not called: it would end exec() while the run still uses
    // this dialog. Qt routes Esc and the window's close button here as well, so they behave like
    // Cancel.
    m_cancel = true;
}

void CPublishProgressDlg::Publish()
{
    if (m_started)
        return;
    // Set before the run starts, because events handled during the run may call Publish again.
    m_started = true;
    CPublishRun run(m_target, m_folder);
    run.SetOptions(m_optionsSet ? m_options : PublishRunOptions::FromProfile());
    run.SetMissingFiles(m_missing);
    run.SetNotes(m_notes);
    Observer observer(*this);
    m_result = run.Run(observer);
    if (m_reporter)
        m_reporter(this, m_result);
    else
        ShowResultBox(this, m_result);
    // Accepted is returned for failed and cancelled runs too; GetResult() tells how it went. Going
    // through reject() would only set the flag and leave the window open.
    done(QDialog::Accepted);
}

// Static, so that a failure before any progress dialog exists can be reported in the same form.
void CPublishProgressDlg::ShowResultBox(QWidget* owner, const PublishResult& result)
{
    if (result.Succeeded()) {
        QString caption = QGuiApplication::applicationDisplayName();
        if (caption.isEmpty())
            caption = QStringLiteral("Veltrano");
        QMessageBox::information(owner, caption, displayText(result.Text()));
    } else {
        QMessageBox::critical(owner, tr("Publish failed"), displayText(result.Text()));
    }
}
