#ifndef PROCCONFIG_H
#define PROCCONFIG_H

#include <QString>

namespace nsModProcessor
{

/// The processor choice of a project.
class ProcConfig
{
public:
    /// A processor name as the plug-ins report it; empty when the project
    /// names none. "Unset" or any unknown text selects no plug-in either.
    QString processor;
};

} // namespace nsModProcessor

#endif // PROCCONFIG_H
