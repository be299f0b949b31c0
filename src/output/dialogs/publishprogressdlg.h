#pragma once
// "Publishing...": uploads the publish folder with a progress bar and
// Cancel, then reports the result in one message box and closes itself. The
// upload runs on the user-interface thread; the window handles its events
// between upload pieces, so it repaints and Cancel is heard.
#include <QDialog>
#include <functional>

#include "output/publishrun.h"

class QLabel;
class QProgressBar;
class QPushButton;

class CPublishProgressDlg : public QDialog
{
    Q_OBJECT
public:
    // Shows the result to the user; the default is a message box owned by the dialog.
    using ResultReporter = std::function<void(QWidget* owner, const PublishResult& result)>;

    explicit CPublishProgressDlg(QWidget* parent = nullptr);
    ~CPublishProgressDlg() override;

    // Set before exec().
    void SetTarget(const CPublishLocation& target) { m_target = target; }
    void SetLocalFolder(const CString& folder) { m_folder = folder; }
    void SetMissingFiles(const CStringArray& errors) { m_missing = errors; }
    void SetNotes(const CStringArray& notes) { m_notes = notes; }
    // Read from the settings when the run starts unless set here.
    void SetOptions(const PublishRunOptions& options);
    void SetResultReporter(ResultReporter reporter) { m_reporter = std::move(reporter); }

    const PublishResult& GetResult() const { return m_result; }
    bool IsCancelRequested() const { return m_cancel; }

    // The run: once per dialog; a second call (also from inside the run) does nothing.
    void Publish();
    // Cancel and Esc only ask the run to stop; the dialog closes when it ends.
    void reject() override;

    static void ShowResultBox(QWidget* owner, const PublishResult& result);

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Observer;

    CPublishLocation m_target;
    CString m_folder;
    CStringArray m_missing;
    CStringArray m_notes;
    PublishRunOptions m_options;
    bool m_optionsSet = false;
    ResultReporter m_reporter;
    PublishResult m_result;
    bool m_cancel = false;
    bool m_started = false;

    QProgressBar* m_progress;
    QLabel* m_status;
};
