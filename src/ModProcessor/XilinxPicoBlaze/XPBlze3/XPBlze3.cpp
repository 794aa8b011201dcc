/*
 * Connects the PicoBlaze 3 plug-in to the project's stored settings: the plug-in object is the
 * settings record itself, so reading fills its fields and writing stores them under the same keys.
 * Without a project hook both do nothing.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3.h"

#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3AsmBe.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3ConfigWidget.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3SimCtrl.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzeAsmBeCommon.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzePluginImpl.h"

// Instantiates the plug-in template here, where the includes above supply the classes that the
// plug-in's header only declares.
template class nsXPBlze::XPBlzePlugin<nsXPBlze3::XPBlze3Config, nsXPBlze3::XPBlze3AsmBe,
    nsXPBlze3::XPBlze3ConfigWidget, nsXPBlze3::XPBlze3SimCtrl>;

namespace nsXPBlze3
{

XPBlze3::XPBlze3()
    : QObject(nullptr)
    , XPBlze3PluginBase(this)
{
}

void XPBlze3::rdCfg()
{
    ModPrjHookIf* prj = ModPrjPluginIfInterMod::hook;
    if (!prj)
        return;
    const XPBlze3Config dflt;
    // The clock is read as an integer, so the default loses any fraction too.
    clkFreq = static_cast<double>(prj->value(QStringLiteral("XPBlze3/clkFreq"), static_cast<int>(dflt.clkFreq)));
    pageSize = prj->value(QStringLiteral("XPBlze3/memMap/pageSize"), dflt.pageSize);
}

void XPBlze3::wrCfg()
{
    ModPrjHookIf* prj = ModPrjPluginIfInterMod::hook;
    if (!prj)
        return;
    prj->setValue(QStringLiteral("XPBlze3/clkFreq"), nsXPBlze::clkFreqKeyValue(clkFreq));
    prj->setValue(QStringLiteral("XPBlze3/memMap/pageSize"), pageSize);
}

} // namespace nsXPBlze3
