#ifndef XPBLZEASMBEENCODER_H
#define XPBLZEASMBEENCODER_H

// The instruction forms the PicoBlaze back ends encode alike; only their
// words differ. A back end derives from AsmBeEncoder, passes its words in and
// shows the refusals of the shared message table.

#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzeAsmBeCommon.h"

#include <QHash>
#include <QString>

class ModAsmFePluginIfInterMod;

namespace nsModAsmFe
{
class Arg;
class Opcode;
class OpcodeList;
class SrcReference;
} // namespace nsModAsmFe

namespace nsXPBlze
{

/// The shared encoder groups. Each one checks the operands in a fixed order,
/// reports the first one it refuses and then leaves the record's word alone.
class AsmBeEncoder
{
public:
    virtual ~AsmBeEncoder() {}

    /// The largest constant operand (8-bit field).
    const int maxConst = 255;
    /// The largest port of the register forms (8-bit field).
    const int maxPort = 255;

    /// Encodes one record into its word, or reports why not.
    virtual bool assembleOpcode(nsModAsmFe::Opcode* opcode) = 0;

protected:
    /// `fe` is the back end itself, whose front-end hook takes the operand
    /// messages; `regs` maps register names to numbers. Neither is owned.
    AsmBeEncoder(const ModAsmFePluginIfInterMod* fe, const QHash<QString, int>* regs);

    /// Shows one refusal of the shared message table at `src`.
    virtual void encodeMsg(eAsmBeMsg_t type, nsModAsmFe::SrcReference* src, const QString& text, int value) = 0;

    /// Every record of the run, each faulty one reported; false when any was.
    bool encodeAll(nsModAsmFe::OpcodeList* opcodes);

    /// sX, sY (regWord) or sX, kk (constWord).
    bool encodeAlu(nsModAsmFe::Opcode* oc, unsigned int regWord, unsigned int constWord);
    /// sX, (sY) (regWord) or sX, a number up to `bound` (constWord); a larger
    /// number raises `boundMsg` with `bound` as its value.
    bool encodeScrpdPort(nsModAsmFe::Opcode* oc, unsigned int regWord, unsigned int constWord, int bound,
                         eAsmBeMsg_t boundMsg);
    /// sX alone.
    bool encodeShift(nsModAsmFe::Opcode* oc, unsigned int word);
    /// ENABLE (word + 1) or DISABLE (word).
    bool encodeIntRetI(nsModAsmFe::Opcode* oc, unsigned int word);
    /// No operand at all.
    bool encodeNop(nsModAsmFe::Opcode* oc, unsigned int word);
    /// No operand (word) or a flag: condWord with the flag's number shifted
    /// left by condShift.
    bool encodeRet(nsModAsmFe::Opcode* oc, unsigned int word, unsigned int condWord, int condShift);

    /// Numbers compare unsigned, so a negative value exceeds every bound.
    static bool above(const nsModAsmFe::Arg* a, int bound);
    /// Z, NZ, C and NC as 0 to 3, the order of the condition fields; -1 for
    /// any other operand.
    static int flagNo(const nsModAsmFe::Arg* a);
    /// The register's number; 0 for a name the table does not hold.
    unsigned int regNo(const nsModAsmFe::Arg* arg) const;
    /// The front end's "unsupported argument" for `arg` at the record's line.
    void signUnsupportedArg(nsModAsmFe::Opcode* oc, nsModAsmFe::Arg* arg);
    /// The front end's "unsupported instruction" for the record; always false.
    bool signUnsupportedOpcode(nsModAsmFe::Opcode* oc);

private:
    const ModAsmFePluginIfInterMod* fePlugin;
    const QHash<QString, int>* regTable;
};

} // namespace nsXPBlze

#endif // XPBLZEASMBEENCODER_H
