#include "shell/guardedapplication.h"

#include <QMetaObject>
#include <exception>

#include "platform/cp1252.h"
#include "platform/exceptions.h"
#include "shell/shellui.h"

CGuardedApplication::CGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const CException& e) {
        Caught(displayText(e.GetErrorMessage()));
    } catch (const std::exception& e) {
        Caught(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Caught(QString());
    }
    return false;
}

void CGuardedApplication::Caught(const QString& what)
{
    ++m_caught;
    qWarning("An event handler failed: %s", qPrintable(what.isEmpty() ? QStringLiteral("unknown fault") : what));
    // The handler may have stopped half way through a paint or a mouse
    // press: the user is told from the loop, not from inside it. Faults
    // that come while one report is due or open join it.
    const bool due = !m_pending.isEmpty() || m_reporting;
    if (m_pending.isEmpty())
        m_pending = what.isEmpty() ? QStringLiteral("An unknown fault.") : what;
    if (!due)
        QMetaObject::invokeMethod(this, &CGuardedApplication::Report, Qt::QueuedConnection);
}

void CGuardedApplication::Report()
{
    if (m_pending.isEmpty() || m_reporting)
        return;
    const QString what = m_pending;
    m_reporting = true;
    ShellUi().Message(activeWindow(), QMessageBox::Critical, applicationName(),
                      QStringLiteral("An operation failed and was stopped:\n%1\n\nThe open pages are kept; "
                                     "saving them under new names keeps their last state.")
                          .arg(what),
                      QMessageBox::Ok);
    m_reporting = false;
    m_pending.clear();
}
