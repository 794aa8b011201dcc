#ifndef LMICO8V3XASMBE_H
#define LMICO8V3XASMBE_H

#include "ModAsmFe/ModAsmFeIf.h"
#include "ModMsg/ModMsgIf.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

namespace nsModAsmFe
{
class Opcode;
class Set;
class SrcReference;
} // namespace nsModAsmFe

namespace nsLMico8v3x
{

class LMico8v3xConfig;

/// The Mico8 half of an assembly run: names the registers, applies the
/// processor directives to the settings record, encodes every instruction
/// into its 18-bit word and checks the start address, the interrupt vector
/// and the scratch-pad device. The plug-in owns it and forwards the front
/// end's back-end calls to it.
class LMico8v3xAsmBe : public QObject, public ModMsgPluginIf, public ModAsmFePluginIfInterMod
{
    Q_OBJECT

public:
    /// The back end's own messages; the enumerator is the message's id.
    enum eMsgType_t {
        errExceededMaxNumeric = 0,
        errExceededScrpdSize,
        errExceededMaxPort,
        errUnenclosedRegister,
        errUnenclosedRegisters,
        errIntVectorOutOfMem,
        errIvldScrpdSize,
        errIvldRegCnt,
        errIvldClkFreq,
        errIvldInstClkCycleCnt,
        errScrpdIODevNotDefined, // 10
        errScrpdIODevSizeMismatch,
        errMissingInstrAtStartAddr,
        warnMissingInstrAtIntVectorAddr,
        errMissingInstrAtIntVectorAddr,
        warnMissingInstrAtIntVectorAddrAndPage,
        errMissingInstrAtIntVectorAddrAndPage // 16
    };

    /// Bounds of the scratch-pad size, wherever it is checked.
    static constexpr int scrpdSizeMin = 32;
    static constexpr int scrpdSizeMax = 4096;
    /// Largest direct port number and largest value of the direct-address field.
    static constexpr int maxDirectAddr = 31;

    LMico8v3xAsmBe();

    QHash<QString, int>* regNames() { return &regTable; }
    QString processorDefine() const;

    /// Directives, encoding and address checks on the plug-in's record;
    /// true when all passed.
    bool assembleStage1(LMico8v3xConfig* config);
    /// False when the scratch-pad device has the wrong size.
    bool assembleStage2();

    bool setConfigFromDirectives();
    /// Encodes one record by its kind; false for an unsupported kind.
    bool assembleOpcode(nsModAsmFe::Opcode* op);
    bool checkAddresses();

    /// `text` fills the placeholders that are texts, `value` those that are numbers.
    void signMsg(eMsgType_t type, nsModAsmFe::SrcReference* src, QString text, int value);
    /// Without source link: `a` in decimal as the text argument, `b` as the number.
    void signMsg(eMsgType_t type, int a, int b);

    // The encoders, one per supported mnemonic kind.
    bool assembleOpcode_add(nsModAsmFe::Opcode* op);
    bool assembleOpcode_addC(nsModAsmFe::Opcode* op);
    bool assembleOpcode_and(nsModAsmFe::Opcode* op);
    bool assembleOpcode_call(nsModAsmFe::Opcode* op);
    bool assembleOpcode_clr(nsModAsmFe::Opcode* op);
    bool assembleOpcode_comp(nsModAsmFe::Opcode* op);
    bool assembleOpcode_int(nsModAsmFe::Opcode* op);
    bool assembleOpcode_jump(nsModAsmFe::Opcode* op);
    bool assembleOpcode_load(nsModAsmFe::Opcode* op);
    bool assembleOpcode_nop(nsModAsmFe::Opcode* op);
    bool assembleOpcode_or(nsModAsmFe::Opcode* op);
    bool assembleOpcode_rdMem(nsModAsmFe::Opcode* op);
    bool assembleOpcode_rdPrt(nsModAsmFe::Opcode* op);
    bool assembleOpcode_ret(nsModAsmFe::Opcode* op);
    bool assembleOpcode_retI(nsModAsmFe::Opcode* op);
    bool assembleOpcode_rol(nsModAsmFe::Opcode* op);
    bool assembleOpcode_rolc(nsModAsmFe::Opcode* op);
    bool assembleOpcode_ror(nsModAsmFe::Opcode* op);
    bool assembleOpcode_rorc(nsModAsmFe::Opcode* op);
    bool assembleOpcode_set(nsModAsmFe::Opcode* op);
    bool assembleOpcode_sub(nsModAsmFe::Opcode* op);
    bool assembleOpcode_subC(nsModAsmFe::Opcode* op);
    bool assembleOpcode_test(nsModAsmFe::Opcode* op);
    bool assembleOpcode_wrMem(nsModAsmFe::Opcode* op);
    bool assembleOpcode_wrPrt(nsModAsmFe::Opcode* op);
    bool assembleOpcode_xor(nsModAsmFe::Opcode* op);

    /// rd field: the register's number shifted left by 8 (0 for an unknown name).
    int assembleArg_regDst(QString name);
    /// rb field: the register's number shifted left by 3.
    int assembleArg_regSrc(QString name);
    /// Direct port number or scratch-pad address field.
    int assembleArg_addr(int addr);
    /// The 12-bit offset field of a branch at `addr` to `labelAddr`; an offset
    /// outside -2048..2047 is reported and `inRange` set false.
    int assembleArg_labelOffsAddr(int addr, int labelAddr, bool* inRange);

    int maxNumeric = 255;
    int maxScrpdAddr = 31;
    LMico8v3xConfig* procConfig = nullptr;
    nsModAsmFe::OpcodeList* opcodeList = nullptr;
    QHash<QString, int> regTable;
    QUrl helpUrl;

private:
    /// The register and immediate forms of the arithmetic and logic group.
    bool assembleAlu(nsModAsmFe::Opcode* op, unsigned int regCode, unsigned int immCode);
    bool assembleRotate(nsModAsmFe::Opcode* op, unsigned int code);
    /// CLR and SET: `codeC` for the carry, `codeZ` for the zero flag.
    bool assembleFlag(nsModAsmFe::Opcode* op, unsigned int codeC, unsigned int codeZ);
    bool assembleNoArgs(nsModAsmFe::Opcode* op, unsigned int code, bool secondFirst);
    /// Ports and scratch pad: direct and indirect form; the bound and the
    /// message of a too large direct address differ.
    bool assemblePortMem(nsModAsmFe::Opcode* op, unsigned int directCode, unsigned int indirectCode, bool isPort);
    /// JUMP and CALL: `uncondCode` without condition, `condCode` for "Z"
    /// (the others follow in steps of 0x1000).
    bool assembleBranch(nsModAsmFe::Opcode* op, unsigned int uncondCode, unsigned int condCode);
    /// The largest direct scratch-pad address the encoders accept.
    int scrpdAddrBound() const;
    /// Front-end message 11 naming the operand text, at the instruction.
    bool rejectArg(nsModAsmFe::Opcode* op, const QString& argText);
    nsModAsmFe::AsmFeMsgHndlr* feMsg() const;
    bool applyDirective(nsModAsmFe::Set* set, bool overwriteError, bool overwriteWarning);
};

} // namespace nsLMico8v3x

#endif // LMICO8V3XASMBE_H
