#include "output/dialogs/publishkeychain.h"

#include "platform/cp1252.h"

#ifdef VELTRANO_HAVE_KEYCHAIN
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {

// Runs a job to its end; false when it did not finish in time.
bool RunJob(QKeychain::Job& job, int timeoutMs)
{
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    // Never the library's plain-text fallback: a password is kept protected or not at all.
    job.setInsecureFallback(false);
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

// A job that did not finish in time may still answer later, so it deletes
// itself when it does instead of being destroyed while it runs.
void Dispose(QKeychain::Job* job, bool finished)
{
    if (finished)
        delete job;
    else
        job->setAutoDelete(true);
}

CSecretStore::Status StatusOf(const QKeychain::Job& job, bool finished)
{
    if (!finished)
        return CSecretStore::Status::Unavailable;
    switch (job.error()) {
    case QKeychain::NoError: return CSecretStore::Status::Ok;
    case QKeychain::EntryNotFound: return CSecretStore::Status::NotFound;
    default: return CSecretStore::Status::Unavailable;
    }
}

} // namespace

CKeychainSecretStore::CKeychainSecretStore(const QString& service, int timeoutMs)
    : m_service(service), m_timeoutMs(timeoutMs)
{
}

CSecretStore::Status CKeychainSecretStore::Read(const QString& key, CString& secret)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    const bool finished = RunJob(*job, m_timeoutMs);
    const Status status = StatusOf(*job, finished);
    if (status == Status::Ok)
        secret = fromQString(job->textData());
    Dispose(job, finished);
    return status;
}

CSecretStore::Status CKeychainSecretStore::Write(const QString& key, const CString& secret)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(toQString(secret));
    const bool finished = RunJob(*job, m_timeoutMs);
    const Status status = StatusOf(*job, finished);
    Dispose(job, finished);
    return status == Status::NotFound ? Status::Unavailable : status;
}

CSecretStore::Status CKeychainSecretStore::Remove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    const bool finished = RunJob(*job, m_timeoutMs);
    const Status status = StatusOf(*job, finished);
    Dispose(job, finished);
    return status == Status::NotFound ? Status::Ok : status;
}

#else

CKeychainSecretStore::CKeychainSecretStore(const QString& service, int timeoutMs)
    : m_service(service), m_timeoutMs(timeoutMs)
{
}

CSecretStore::Status CKeychainSecretStore::Read(const QString&, CString&) { return Status::Unavailable; }
CSecretStore::Status CKeychainSecretStore::Write(const QString&, const CString&) { return Status::Unavailable; }
CSecretStore::Status CKeychainSecretStore::Remove(const QString&) { return Status::Unavailable; }

#endif
