#ifndef PROCLIST_H
#define PROCLIST_H

#include "ModProcessor/ModProcessorIf.h"

#include <QList>
#include <QString>

namespace nsModProcessor
{

/// The processor plug-ins of the program, created once and owned for the
/// whole run. Their order is the order of the "Processor" page's selector
/// and of every look-up; nothing is added or removed later.
class ProcList
{
public:
    /// The plug-ins built into the program.
    ProcList();
    /// Takes over the given plug-ins, in this order, instead (test stands).
    explicit ProcList(const QList<ProcPluginIf*>& plugins);
    ~ProcList();

    ProcList(const ProcList&) = delete;
    ProcList& operator=(const ProcList&) = delete;

    const QList<ProcPluginIf*>& plugins() const { return list; }

    /// The first plug-in whose name equals `name` exactly (case included);
    /// null for an empty text, "Unset" or a name no plug-in has.
    ProcPluginIf* interface(const QString& name) const;

private:
    QList<ProcPluginIf*> list;
};

} // namespace nsModProcessor

#endif // PROCLIST_H
