#pragma once
// The program's QApplication: the last guard of the event loop. An exception
// that a handler lets out is caught where Qt hands the event over, reported
// to the user once control is back in the loop, and the loop goes on with
// every open page: no fault of one command ends the program and takes the
// unsaved work of all pages with it.
#include <QApplication>

class CGuardedApplication : public QApplication
{
    Q_OBJECT
public:
    CGuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // How many exceptions the guard has caught since the start.
    int CaughtCount() const { return m_caught; }

private:
    void Caught(const QString& what);
    void Report();

    int m_caught = 0;
    QString m_pending;          // what the next report says; empty when none is due
    bool m_reporting = false;   // a report's message box is open
};
