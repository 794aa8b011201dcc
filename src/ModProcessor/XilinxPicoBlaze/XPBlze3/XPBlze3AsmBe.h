#ifndef XPBLZE3ASMBE_H
#define XPBLZE3ASMBE_H

#include "ModAsmFe/ModAsmFeIf.h"
#include "ModMsg/ModMsgIf.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzeAsmBeCommon.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzeAsmBeEncoder.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

namespace nsModAsmFe
{
class Opcode;
class OpcodeList;
class SrcReference;
} // namespace nsModAsmFe

namespace nsXPBlze3
{

class XPBlze3Config;

/// The PicoBlaze 3 half of an assembly run: applies the processor's SET
/// directives, checks the interrupt vector against the page size, encodes
/// every instruction record into its 18-bit word, checks the start address
/// and the interrupt vector, and checks the scratch-pad IO device once the
/// front end has set up the devices. Works on the plug-in's settings record
/// in place.
class XPBlze3AsmBe : public QObject,
                     public ModMsgPluginIf,
                     public ModAsmFePluginIfInterMod,
                     private nsXPBlze::AddrCheckSink,
                     public nsXPBlze::AsmBeEncoder
{
public:
    /// The back end's messages; the enumerator is the help-link fragment.
    /// Types 4 and 6 are never raised by this processor.
    enum eMsgType_t {
        errExceededMaxNumeric = nsXPBlze::errExceededMaxNumeric,
        errExceededScrpdSize = nsXPBlze::errExceededScrpdSize,
        errExceededMaxPort = nsXPBlze::errExceededMaxPort,
        errUnenclosedRegister = nsXPBlze::errUnenclosedRegister,
        errUnenclosedRegisters = nsXPBlze::errUnenclosedRegisters,
        errIntVectorOutOfMem = nsXPBlze::errIntVectorOutOfMem,
        errIvldScrpdSize = nsXPBlze::errIvldScrpdSize,
        errIvldClkFreq = nsXPBlze::errIvldClkFreq,
        errScrpdIODevNotDefined = nsXPBlze::errScrpdIODevNotDefined,
        errScrpdIODevSizeMismatch = nsXPBlze::errScrpdIODevSizeMismatch,
        errMissingInstrAtStartAddr = nsXPBlze::errMissingInstrAtStartAddr,
        warnMissingInstrAtIntVectorAddr = nsXPBlze::warnMissingInstrAtIntVectorAddr,
        errMissingInstrAtIntVectorAddr = nsXPBlze::errMissingInstrAtIntVectorAddr,
        warnMissingInstrAtIntVectorAddrAndPage = nsXPBlze::warnMissingInstrAtIntVectorAddrAndPage,
        errMissingInstrAtIntVectorAddrAndPage = nsXPBlze::errMissingInstrAtIntVectorAddrAndPage,
        errExceededMaxAddr // 15: a jump or call target beyond the 10-bit address field
    };

    /// The largest target address of CALL and JUMP (10-bit field).
    static constexpr int maxAddr = 1023;

    XPBlze3AsmBe();
    ~XPBlze3AsmBe() override;

    QHash<QString, int>* regNames() { return &regNameTable; }
    QString processorDefine() const { return QStringLiteral("PROC::XPBLZE3"); }

    /// Directives, vector check, encoding and address checks; false fails the run.
    bool assembleStage1(XPBlze3Config* config);
    /// The scratch-pad IO device's size; false fails the run.
    bool assembleStage2();

    /// Shows one message of the table; `src` may be null (no source link).
    void signMsg(eMsgType_t type, nsModAsmFe::SrcReference* src, QString text, int value);
    /// The same without source position; `value1` in decimal is the text.
    void signMsg(eMsgType_t type, int value1, int value2);

    /// Encodes one record into its word, or reports why not.
    bool assembleOpcode(nsModAsmFe::Opcode* opcode) override;

    int maxScrpdAddr = 63;

private:
    bool setConfigFromDirectives();
    bool checkAddresses();
    void addrCheckMsg(nsXPBlze::eAsmBeMsg_t type, int value1, int value2) override;
    void encodeMsg(nsXPBlze::eAsmBeMsg_t type, nsModAsmFe::SrcReference* src, const QString& text,
                   int value) override;

    // The one group of its own (XPBlze3AsmBeEncode.cpp); the others come
    // from AsmBeEncoder.
    bool encodeJumpCall(nsModAsmFe::Opcode* oc, unsigned int base);

public:
    // The thirty encoders, one per supported mnemonic kind.
    bool assembleOpcode_add(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_addC(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_and(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_call(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_comp(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_int(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_jump(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_load(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_nop(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_or(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_rdMem(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_rdPrt(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_ret(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_retI(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_rol(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_rolc(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_ror(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_rorc(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_sl0(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_sl1(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_slX(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_sr0(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_sr1(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_srX(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_wrMem(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_wrPrt(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_sub(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_subC(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_test(nsModAsmFe::Opcode* oc);
    bool assembleOpcode_xor(nsModAsmFe::Opcode* oc);

private:
    XPBlze3Config* config = nullptr;
    nsModAsmFe::OpcodeList* opcodeList = nullptr;
    QHash<QString, int> regNameTable;
    QUrl hlpUrl;
};

} // namespace nsXPBlze3

#endif // XPBLZE3ASMBE_H
