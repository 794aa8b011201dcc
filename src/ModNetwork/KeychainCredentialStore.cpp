#include "ModNetwork/KeychainCredentialStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

#include <qt5keychain/keychain.h>

namespace nsModNetwork
{

namespace
{
// Longer than the D-Bus call time-out, so the store's own answer normally wins.
const int jobTimeoutMs = 30000;

/// Runs the job to its end; false when the store never answered. A job that
/// did not finish is left to delete itself, as the store may still call it back.
bool runJob(QKeychain::Job* job)
{
    bool finished = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);

    job->setAutoDelete(false);
    job->start();
    if (!finished) {
        guard.start(jobTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!finished) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
    }
    return finished;
}

QString describe(QKeychain::Job* job)
{
    const QString text = job->errorString();
    return text.isEmpty() ? QCoreApplication::translate("KeychainCredentialStore", "credential store error %1")
                                .arg(int(job->error()))
                          : text;
}

QString timeoutText()
{
    return QCoreApplication::translate("KeychainCredentialStore", "the credential store did not answer");
}

/// Runs a job on the entry `key` and maps its end to a result. `notFound` is
/// what a missing entry means to the caller (eResultUnavailable: an error like
/// any other, with the store's text); `onOk` reads the finished job.
CredentialStore::eResult_t runEntryJob(QKeychain::Job* job, const QString& key, CredentialStore::eResult_t notFound,
                                       QString* error, const std::function<void()>& onOk = nullptr)
{
    job->setInsecureFallback(false);
    job->setKey(key);
    if (!runJob(job)) {
        if (error)
            *error = timeoutText();
        return CredentialStore::eResultUnavailable;
    }
    CredentialStore::eResult_t result = CredentialStore::eResultOk;
    if (job->error() == QKeychain::NoError) {
        if (onOk)
            onOk();
    } else if (job->error() == QKeychain::EntryNotFound && notFound != CredentialStore::eResultUnavailable) {
        result = notFound;
    } else {
        if (error)
            *error = describe(job);
        result = CredentialStore::eResultUnavailable;
    }
    delete job;
    return result;
}
} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString& serviceName)
    : service(serviceName.isEmpty() ? QCoreApplication::applicationName() : serviceName)
{
}

CredentialStore::eResult_t KeychainCredentialStore::readPassword(const QString& key, QString* password,
                                                                 QString* error)
{
    QKeychain::ReadPasswordJob* job = new QKeychain::ReadPasswordJob(service);
    return runEntryJob(job, key, eResultNotFound, error, [job, password] {
        if (password)
            *password = job->textData();
    });
}

CredentialStore::eResult_t KeychainCredentialStore::writePassword(const QString& key, const QString& password,
                                                                  QString* error)
{
    QKeychain::WritePasswordJob* job = new QKeychain::WritePasswordJob(service);
    job->setTextData(password);
    return runEntryJob(job, key, eResultUnavailable, error);
}

CredentialStore::eResult_t KeychainCredentialStore::deletePassword(const QString& key, QString* error)
{
    // A missing entry is as good as a deleted one.
    return runEntryJob(new QKeychain::DeletePasswordJob(service), key, eResultOk, error);
}

} // namespace nsModNetwork
