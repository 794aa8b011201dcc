#ifndef CONFIGSERVICES_H
#define CONFIGSERVICES_H

// The services the settings dialog uses, as stand-ins, and how a dialog
// under test is registered with them.

#include "ModConfig/ModConfig.h"

#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"

struct ConfigServices {
    void wire(nsModConfig::ModConfig& config)
    {
        gui.registerPlugin(static_cast<ModGuiPluginIf*>(&config));
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(&config));
        prj.registerPlugin(static_cast<ModPrjPluginIf*>(&config));
        cfgApp.registerPlugin(static_cast<ModCfgAppPluginIfInterMod*>(&config));
        config.ModHlpPluginIf::hook = &hlp;
        config.ModScriptPluginIf::hook = &script;
    }

    FakeGui gui;
    FakeMsg msg;
    FakePrj prj;
    FakeHlp hlp;
    FakeCfgApp cfgApp;
    FakeScript script;
};

#endif // CONFIGSERVICES_H
