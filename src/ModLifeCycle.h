#ifndef MODLIFECYCLE_H
#define MODLIFECYCLE_H

#include "ModPluginIf.h"

#include <functional>

/// The passes every module goes through, each finished for all modules
/// before the next begins.
namespace nsModLifeCycle
{

/// Pass 1 to 4: register plug-ins, init, inter-module init, run.
void startPasses(const QList<ModPluginIf*>& modList);

/// Asks every module to agree to exit; at the first refusal nothing more
/// happens and the refusal is returned. Otherwise calls `agreed`, when
/// given, while everything is still in place, then runs the two exit passes
/// and returns agreed.
ModPluginIf::eExitAnswer_t exitPasses(const QList<ModPluginIf*>& modList,
                                      const std::function<void()>& agreed = nullptr);

} // namespace nsModLifeCycle

#endif // MODLIFECYCLE_H
