#pragma once
// A test server written in Python, run as a child process on 127.0.0.1: the
// script prints its port as its first line and may print more lines about
// what it sees; it stops when our end of its stdin closes. The servers of
// the tests derive from it and read those lines.
#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

// Put before every script: stop_when_stdin_closes() ends the process when
// our end of its stdin closes; serve(server, port) does that, prints the
// port as the first line and serves until then.
inline const char* kScriptServerPrelude = R"PY(
import os as _os, sys as _sys, threading as _threading
def stop_when_stdin_closes():
    def watch():
        _sys.stdin.read()
        _os._exit(0)
    _threading.Thread(target=watch, daemon=True).start()
def serve(server, port):
    stop_when_stdin_closes()
    print(port, flush=True)
    server.serve_forever()
)PY";

class ScriptServer
{
public:
    explicit ScriptServer(const char* script, const char* name)
        : m_source(QByteArray(kScriptServerPrelude) + script), m_script(QDir::tempPath() + "/" + name + "-XXXXXX.py")
    {
    }
    virtual ~ScriptServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    // Starts the script with args under python; false with the reason when
    // it cannot run here.
    bool Start(const QStringList& args, QString* why, const QString& python = QStringLiteral("python3"))
    {
        if (!m_script.open() || m_script.write(m_source) < 0 || !m_script.flush()) {
            *why = "cannot write the server script";
            return false;
        }
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(python, QStringList{m_script.fileName()} + args);
        if (!m_process.waitForStarted(10000)) {
            *why = python + " did not start";
            return false;
        }
        QByteArray line;
        for (int i = 0; i < 300 && !line.contains('\n'); ++i) {
            m_process.waitForReadyRead(100);
            line += m_process.readAll();
        }
        const int newline = line.indexOf('\n');
        m_port = line.left(newline).trimmed().toInt();
        m_output = line.mid(newline + 1);
        if (m_port <= 0)
            *why = "the server reported no port";
        return m_port > 0;
    }

    int Port() const { return m_port; }

    // Takes what the server printed so far without waiting.
    void Poll()
    {
        m_process.waitForReadyRead(0);
        m_output += m_process.readAll();
    }

    // How many of the lines printed so far equal line.
    int Count(const QByteArray& line)
    {
        Poll();
        int n = 0;
        for (const QByteArray& l : m_output.split('\n'))
            n += l.trimmed() == line;
        return n;
    }

protected:
    QProcess& Process() { return m_process; }
    const QByteArray& Output() const { return m_output; }

private:
    QByteArray m_source;
    QTemporaryFile m_script;
    QProcess m_process;
    QByteArray m_output;
    int m_port = 0;
};
