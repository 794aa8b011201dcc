#include "ModProcessor/ProcList.h"

#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3x.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6.h"

namespace nsModProcessor
{

ProcList::ProcList()
{
    // The processor plug-ins join here, in selector order, as they are built:
    // Lattice Mico8, Xilinx PicoBlaze 6, Xilinx PicoBlaze 3.
    list.append(new nsLMico8v3x::LMico8v3x);
    list.append(new nsXPBlze6::XPBlze6);
    list.append(new nsXPBlze3::XPBlze3);
}

ProcList::ProcList(const QList<ProcPluginIf*>& plugins)
{
    for (ProcPluginIf* plugin : plugins) {
        if (plugin && !list.contains(plugin))
            list.append(plugin);
    }
}

ProcList::~ProcList()
{
    qDeleteAll(list);
}

ProcPluginIf* ProcList::interface(const QString& name) const
{
    for (ProcPluginIf* plugin : list) {
        if (plugin->processorName() == name)
            return plugin;
    }
    return nullptr;
}

} // namespace nsModProcessor
