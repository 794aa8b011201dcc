#ifndef NULLMODULE_H
#define NULLMODULE_H

#include "ModPluginIf.h"

/// A module that takes part in the life cycle and does nothing in it. Tests
/// add the plug-in kinds they need as further bases.
class NullModule : public ModPluginIf
{
public:
    void modRegisterPlugins(QList<ModPluginIf*>) override {}
    void modInit() override {}
    void modInitIntermod() override {}
    void modRun() override {}
    eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
    void modExitIntermod() override {}
    void modExit() override {}
};

#endif // NULLMODULE_H
