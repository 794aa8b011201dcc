#ifndef PROCSIMCOND_H
#define PROCSIMCOND_H

#include "ModAsmFe/AsmElements/Arg.h"

#include <QtGlobal>

namespace nsProc
{

/// The condition of a conditional branch, call or return as the simulators'
/// decoded programs hold it.
enum eSimCond_t : quint8 { eSimCondAlways, eSimCondZ, eSimCondNZ, eSimCondC, eSimCondNC, eSimCondCount };

/// The condition an operand names (Z, NZ, C, NC); eSimCondAlways for any other operand.
inline quint8 simCondOf(int argType)
{
    using nsModAsmFe::Arg;
    switch (argType) {
    case Arg::flagZ:
        return eSimCondZ;
    case Arg::flagNZ:
        return eSimCondNZ;
    case Arg::flagC:
        return eSimCondC;
    case Arg::flagNC:
        return eSimCondNC;
    default:
        return eSimCondAlways;
    }
}

Q_ALWAYS_INLINE bool simCondHolds(int cond, bool carry, bool zero)
{
    switch (cond) {
    case eSimCondZ:
        return zero;
    case eSimCondNZ:
        return !zero;
    case eSimCondC:
        return carry;
    case eSimCondNC:
        return !carry;
    default:
        return true;
    }
}

} // namespace nsProc

#endif // PROCSIMCOND_H
