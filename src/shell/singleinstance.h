#pragma once
// One running program per user: a later start hands the files it was given
// to the running one through a local socket and ends. This takes the place
// of the shell's open requests.
//
// Message: a QDataStream (Qt 6.4 format) holding a QStringList of absolute
// paths; the receiver answers one byte 1 once it has taken them.
#include <QObject>
#include <QStringList>

class QLocalServer;

class CSingleInstance : public QObject
{
    Q_OBJECT
public:
    // The default name is per user and per settings folder, so that tests
    // with their own VELTRANO_HOME never reach the user's program.
    explicit CSingleInstance(const QString& serverName = DefaultServerName(), QObject* parent = nullptr);
    ~CSingleInstance() override;

    static QString DefaultServerName();

    // Hands the files to a running instance; true when one took them.
    bool SendToRunning(const QStringList& files, int timeoutMs = 3000) const;
    // Starts answering later starts; false when the name cannot be taken.
    bool Listen();
    bool IsListening() const;

signals:
    void filesReceived(const QStringList& files);

private:
    void OnNewConnection();

    QString m_name;
    QLocalServer* m_server = nullptr;
};
