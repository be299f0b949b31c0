#pragma once
// Plays the user in front of modal windows: each step waits until a window
// of the named class or object name is the active modal one, then acts on
// it the way a user would (typing, clicking). Steps run in order; a step
// whose click opens another modal window lets the next step answer that one
// before its own click returns. After a long wait for a window that never
// comes, the modal windows are closed so the test ends and says so.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

namespace test_support {

class ModalScript
{
public:
    struct Step
    {
        const char* window;                       // class name (inherits) or object name
        std::function<void(QWidget* window)> act;
    };

    explicit ModalScript(std::vector<Step> steps, int patienceMs = 60000)
        : m_steps(std::move(steps)), m_patienceMs(patienceMs)
    {
        m_idle.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(20);
    }

    bool Finished() const { return m_next == m_steps.size(); }
    bool TimedOut() const { return m_timedOut; }
    // The step that is waiting, for a failure message.
    QString Waiting() const
    {
        return Finished() ? QString() : QString::fromLatin1(m_steps[m_next].window);
    }

private:
    static bool Matches(const QWidget* window, const char* name)
    {
        return window->objectName() == QLatin1String(name) || window->inherits(name);
    }

    void Poll()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (Finished() || m_timedOut || m_pending)
            return;
        if (window && Matches(window, m_steps[m_next].window)) {
            // Acted on from a timer of its own: Qt does not fire this poll
            // timer again while its handler is running, and the act may open
            // a window that the next step has to answer meanwhile.
            m_pending = true;
            QTimer::singleShot(0, window, [this, window, index = m_next++] {
                m_pending = false;
                m_idle.restart();
                m_steps[index].act(window);
            });
            return;
        }
        if (m_idle.elapsed() > m_patienceMs) {
            m_timedOut = true;
            for (int i = 0; i < 10; ++i) {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    break;
                dialog->done(QDialog::Rejected);
            }
        }
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_patienceMs;
    bool m_timedOut = false;
    bool m_pending = false;
    QElapsedTimer m_idle;
    QTimer m_timer;
};

} // namespace test_support
