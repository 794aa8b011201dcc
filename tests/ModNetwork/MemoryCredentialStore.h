/*
 * Keeps passwords in a map behind the credential store interface, with public flags, counters and
 * entries that a test sets or inspects directly to steer and check its callers.
 */
#ifndef MEMORYCREDENTIALSTORE_H
#define MEMORYCREDENTIALSTORE_H

#include "ModNetwork/CredentialStore.h"

#include <QMap>

/// A credential store in memory; `readable`/`writable` false play a store
/// that cannot be reached.
class MemoryCredentialStore : public nsModNetwork::CredentialStore
{
public:
    eResult_t readPassword(const QString& key, QString* password, QString* error) override
    {
        // Counted before the reachability check, so refused attempts show up in the counters too.
        ++reads;
        if (!readable) {
            *error = QStringLiteral("store locked");
            return eResultUnavailable;
        }
        // A missing key leaves both output strings untouched; callers must go by the result code.
        if (!entries.contains(key))
            return eResultNotFound;
        *password = entries.value(key);
        return eResultOk;
    }
    eResult_t writePassword(const QString& key, const QString& password, QString* error) override
    {
        ++writes;
        if (!writable) {
            *error = QStringLiteral("store locked");
            return eResultUnavailable;
        }
        entries.insert(key, password);
        return eResultOk;
    }
    eResult_t deletePassword(const QString& key, QString* error) override
    {
        ++deletes;
        if (!writable) {
            *error = QStringLiteral("store locked");
            return eResultUnavailable;
        }
        // Removing an absent key does nothing in QMap and still ends in eResultOk.
        entries.remove(key);
        return eResultOk;
    }

    QMap<QString, QString> entries;
    bool readable = true;
    bool writable = true;
    int reads = 0;
    int writes = 0;
    int deletes = 0;
};

#endif // MEMORYCREDENTIALSTORE_H
