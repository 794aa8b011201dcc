#ifndef XPBLZE6ASMBE_H
#define XPBLZE6ASMBE_H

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
class Arg;
class Opcode;
class OpcodeList;
class SrcReference;
} // namespace nsModAsmFe

namespace nsXPBlze6
{

class XPBlze6Config;

/// The PicoBlaze 6 half of an assembly run: applies and checks the
/// processor's SET directives, encodes every instruction record into its
/// 18-bit word, checks the start address and the interrupt vector, and
/// checks the scratch-pad IO device once the front end has set up the
/// devices. Works on the plug-in's settings record in place.
class XPBlze6AsmBe : public QObject,
                     public ModMsgPluginIf,
                     public ModAsmFePluginIfInterMod,
                     private nsXPBlze::AddrCheckSink,
                     public nsXPBlze::AsmBeEncoder
{
public:
    /// The back end's messages; the enumerator is the help-link fragment.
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
        errIvldPageSize,            // 15
        errExceededMaxAddr
    };

    /// The largest page an instruction word can address (12-bit target field).
    static constexpr int maxPageSize = 4096;

    XPBlze6AsmBe();
    ~XPBlze6AsmBe() override;

    QHash<QString, int>* regNames() { return &regNameTable; }
    QHash<QString, int>* regBankNames() { return &regBankNameTable; }
    QString processorDefine() const { return QStringLiteral("PROC::XPBLZE6"); }

    /// Directives, settings checks, encoding and address checks; false fails the run.
    bool assembleStage1(XPBlze6Config* config);
    /// The scratch-pad IO device's size; false fails the run.
    bool assembleStage2();

    /// Shows one message of the table; `src` may be null (no source link).
    void signMsg(eMsgType_t type, nsModAsmFe::SrcReference* src, QString text, int value);
    /// The same without source position; `value1` in decimal is the text.
    void signMsg(eMsgType_t type, int value1, int value2);

    /// Encodes one record into its word, or reports why not.
    bool assembleOpcode(nsModAsmFe::Opcode* opcode) override;

    /// The largest port of WRPRT kk, p (4-bit field).
    const int maxConstPort = 15;
    int maxScrpdAddr = 63;

private:
    bool setConfigFromDirectives();
    bool checkConfigScrpdSize(nsModAsmFe::SrcReference* src);
    bool checkAddresses();
    void addrCheckMsg(nsXPBlze::eAsmBeMsg_t type, int value1, int value2) override;
    void encodeMsg(nsXPBlze::eAsmBeMsg_t type, nsModAsmFe::SrcReference* src, const QString& text,
                   int value) override;

    // The groups of this processor's own (XPBlze6AsmBeEncode.cpp); the
    // others come from AsmBeEncoder.
    bool encodeJumpCall(nsModAsmFe::Opcode* oc, unsigned int base);
    bool encodeRegBank(nsModAsmFe::Opcode* oc);
    bool encodeLoadRet(nsModAsmFe::Opcode* oc);
    bool encodeWrPrt(nsModAsmFe::Opcode* oc);
    /// The target field of a label operand, bounded to 12 bits.
    bool labelAddr(nsModAsmFe::Opcode* oc, nsModAsmFe::Arg* arg, unsigned int* addr);

    XPBlze6Config* config = nullptr;
    nsModAsmFe::OpcodeList* opcodeList = nullptr;
    QHash<QString, int> regNameTable;
    QHash<QString, int> regBankNameTable;
    QUrl hlpUrl;
};

} // namespace nsXPBlze6

#endif // XPBLZE6ASMBE_H
