/*
 * Connects the PicoBlaze 6 plug-in to the project store and to its assembler back end. The plug-in
 * object is itself the settings record, so rdCfg and wrCfg move its own fields to and from the
 * project keys. The page count and the scratch-pad device are not stored.
 */
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6.h"

#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6AsmBe.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6ConfigWidget.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCtrl.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzeAsmBeCommon.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzePluginImpl.h"

// Explicit instantiation generates the template's members here, which needs the complete types
// from the includes above.
template class nsXPBlze::XPBlzePlugin<nsXPBlze6::XPBlze6Config, nsXPBlze6::XPBlze6AsmBe,
    nsXPBlze6::XPBlze6ConfigWidget, nsXPBlze6::XPBlze6SimCtrl>;

namespace nsXPBlze6
{

XPBlze6::XPBlze6()
    : QObject(nullptr)
    , XPBlze6PluginBase(this)
{
}

void XPBlze6::rdCfg()
{
    ModPrjHookIf* prj = ModPrjPluginIfInterMod::hook;
    if (!prj)
        return;
    // A fresh record supplies the fallback for each key the project lacks; without a project the
    // current fields stay untouched.
    const XPBlze6Config dflt;
    scrpdSize = prj->value(QStringLiteral("XPBlze6/scrpdSize"), dflt.scrpdSize);
    intVectorAddr = prj->value(QStringLiteral("XPBlze6/intVectorAddr"), dflt.intVectorAddr);
    // The key holds whole Hz as an integer, hence the conversions here and in wrCfg.
    clkFreq = static_cast<double>(prj->value(QStringLiteral("XPBlze6/clkFreq"), static_cast<int>(dflt.clkFreq)));
    pageSize = prj->value(QStringLiteral("XPBlze6/memMap/pageSize"), dflt.pageSize);
}

void XPBlze6::wrCfg()
{
    ModPrjHookIf* prj = ModPrjPluginIfInterMod::hook;
    if (!prj)
        return;
    prj->setValue(QStringLiteral("XPBlze6/scrpdSize"), scrpdSize);
    prj->setValue(QStringLiteral("XPBlze6/intVectorAddr"), intVectorAddr);
    prj->setValue(QStringLiteral("XPBlze6/clkFreq"), nsXPBlze::clkFreqKeyValue(clkFreq));
    prj->setValue(QStringLiteral("XPBlze6/memMap/pageSize"), pageSize);
}

QHash<QString, int>* XPBlze6::regBankNames()
{
    return asmBe() ? asmBe()->regBankNames() : nullptr;
}

// A page of 4096 words passes; 4097 is refused with a message that shows the value.
bool XPBlze6::acceptPageSize(int runPageSize)
{
    if (runPageSize <= XPBlze6AsmBe::maxPageSize)
        return true;
    asmBe()->signMsg(XPBlze6AsmBe::errIvldPageSize, nullptr, QString(), runPageSize);
    return false;
}

} // namespace nsXPBlze6
