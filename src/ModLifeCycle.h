#ifndef MODLIFECYCLE_H
#define MODLIFECYCLE_H

#include "ModPluginIf.h"

/// The passes every module goes through, each finished for all modules
/// before the next begins.
namespace nsModLifeCycle
{

/// Pass 1 to 4: register plug-ins, init, inter-module init, run.
void startPasses(const QList<ModPluginIf*>& modList);

/// Asks every module to agree to exit; at the first refusal nothing more
/// happens and false is returned. Otherwise runs the two exit passes.
bool exitPasses(const QList<ModPluginIf*>& modList);

} // namespace nsModLifeCycle

#endif // MODLIFECYCLE_H
