// The module veltrano_keychain (libveltrano_keychain.so): the secret
// service's jobs through QtKeychain, for CKeychainSecretStore, which loads
// the module on first use. Needs nothing from the program but Qt Core.
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>
#include <type_traits>

#include "output/dialogs/keychainmodule.h"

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

int AnswerOf(const QKeychain::Job& job, bool finished)
{
    if (!finished)
        return keychainmodule::Unavailable;
    switch (job.error()) {
    case QKeychain::NoError: return keychainmodule::Ok;
    case QKeychain::EntryNotFound: return keychainmodule::NotFound;
    default: return keychainmodule::Unavailable;
    }
}

} // namespace

extern "C" Q_DECL_EXPORT int veltrano_keychain_run(int operation, const QString* service, const QString* key,
                                                   QString* text, int timeoutMs)
{
    QKeychain::Job* job = nullptr;
    switch (operation) {
    case keychainmodule::Read: job = new QKeychain::ReadPasswordJob(*service); break;
    case keychainmodule::Write: {
        auto* write = new QKeychain::WritePasswordJob(*service);
        write->setTextData(*text);
        job = write;
        break;
    }
    case keychainmodule::Remove: job = new QKeychain::DeletePasswordJob(*service); break;
    default: return keychainmodule::Unavailable;
    }
    job->setKey(*key);
    const bool finished = RunJob(*job, timeoutMs);
    const int answer = AnswerOf(*job, finished);
    if (answer == keychainmodule::Ok && operation == keychainmodule::Read)
        *text = static_cast<QKeychain::ReadPasswordJob*>(job)->textData();
    Dispose(job, finished);
    return answer;
}

static_assert(std::is_same_v<decltype(&veltrano_keychain_run), keychainmodule::Run>);
