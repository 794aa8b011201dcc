// The Mico8 back end's message table and how a message reaches the view.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xAsmBe.h"

#include "ModAsmFe/AsmElements/SrcReference.h"
#include "ModAsmFe/AsmFeFileHndlr.h"

#include <iterator>

namespace nsLMico8v3x
{

namespace
{

/// Where a placeholder takes its value from.
enum eArgSrc_t {
    argNone,
    argText,      ///< the text argument of signMsg
    argValue,     ///< the number argument of signMsg
    argMaxNumeric, ///< the back end's largest immediate value
    argScrpdBound  ///< the largest direct scratch-pad address the encoders accept
};

// One message: id is also the anchor on the help page, kind selects warning or error display, and
// arg1 and arg2 name the sources for "%1" and "%2". A row with a single placeholder must use arg1,
// because a set arg2 makes signMsg fill both.
struct sMsg_t {
    const char* id;
    ModMsgHookIf::eMsgType_t kind;
    const char* text;
    eArgSrc_t arg1;
    eArgSrc_t arg2;
};

constexpr ModMsgHookIf::eMsgType_t W = ModMsgHookIf::eMsgTypeWarning;
constexpr ModMsgHookIf::eMsgType_t E = ModMsgHookIf::eMsgTypeError;

// Only marks the text for the translation tools; the lookup happens in signMsg through tr(). The
// context has to be the full class name, or tr() would not find the translation.
#define MSG(text) QT_TRANSLATE_NOOP("nsLMico8v3x::LMico8v3xAsmBe", text)

// Indexed by LMico8v3xAsmBe::eMsgType_t. The texts are what users and the help
// pages know, the missing blanks before "exceeds" included.
const sMsg_t msgTable[] = {
    {"errExceededMaxNumeric", E, MSG("Value \"%1\"exceeds maximum of \"%2\"!"), argText, argMaxNumeric},
    {"errExceededScrpdSize", E, MSG("Address \"%1\"exceeds scratchpad size of \"%2\"!"), argText, argScrpdBound},
    {"errExceededMaxPort", E, MSG("Address \"%1\"exceeds port range of \"%2\"!"), argText, argValue},
    {"errUnenclosedRegister", E, MSG("The register needs to be enclosed with parentheses: \"%1\""), argText, argNone},
    {"errUnenclosedRegisters", E, MSG("The registers needs to be enclosed with parentheses!"), argNone, argNone},
    {"errIntVectorOutOfMem", E, MSG("Interrupt vector address is located out of memory: %1"), argValue, argNone},
    {"errIvldScrpdSize", E, MSG("Scratchpad size must be between 32 and 4096: %1"), argValue, argNone},
    {"errIvldRegCnt", E, MSG("Invalid register count of %1!"), argText, argNone},
    {"errIvldClkFreq", E, MSG("Invalid clock frequency of %1!"), argText, argNone},
    {"errIvldInstClkCycleCnt", E, MSG("Invalid instruction clock cycle count of %1!"), argText, argNone},
    {"errScrpdIODevNotDefined", E, MSG("Scratchpad IO device is not defined."), argNone, argNone},
    {"errScrpdIODevSizeMismatch", E, MSG("Scratchpad IO device size does not match scratch pad size."), argNone,
     argNone},
    {"errMissingInstrAtStartAddr", E, MSG("Missing instruction at start address."), argNone, argNone},
    {"warnMissingInstrAtIntVectorAddr", W, MSG("Missing instruction at interrupt vector address %1."), argText,
     argNone},
    {"errMissingInstrAtIntVectorAddr", E, MSG("Missing instruction at interrupt vector address %1."), argText,
     argNone},
    {"warnMissingInstrAtIntVectorAddrAndPage", W, MSG("Missing instruction at interrupt vector address %1 on page %2."),
     argText, argValue},
    {"errMissingInstrAtIntVectorAddrAndPage", E, MSG("Missing instruction at interrupt vector address %1 on page %2."),
     argText, argValue},
};

#undef MSG

// Catches a forgotten row but not a swapped one, so new rows must go in at the position of their
// enumerator.
static_assert(std::size(msgTable) == LMico8v3xAsmBe::errMissingInstrAtIntVectorAddrAndPage + 1,
              "one table row per message type");

} // namespace

// Builds the text from the table row, links it to the source line and the help page and hands it
// to the message hook. Without a hook the message is dropped silently.
void LMico8v3xAsmBe::signMsg(eMsgType_t type, nsModAsmFe::SrcReference* src, QString text, int value)
{
    // Both plug-in base classes have a member called hook, so each use has to name its class.
    ModMsgHookIf* msg = ModMsgPluginIf::hook;
    if (!msg || type < 0 || type >= static_cast<int>(std::size(msgTable)))
        return;
    const sMsg_t& row = msgTable[type];

    nsModMsg::MsgUrl srcUrl;
    nsModAsmFe::AsmFeFileHndlr* files = ModAsmFePluginIfInterMod::hook ? ModAsmFePluginIfInterMod::hook->fileHndlr()
                                                                       : nullptr;
    // Without a source reference or file handler the link stays empty and the message is still
    // shown. The visible name counts lines from 1 while the fragment takes lineNo as stored: a
    // lineNo of 11 is displayed as "#12" with fragment 11.
    if (src && files) {
        srcUrl.setDisplayName(files->relSrcFilePath(src->fileNo) + QLatin1Char('#') + QString::number(src->lineNo + 1));
        srcUrl.setScheme(QStringLiteral("file"));
        srcUrl.setPath(files->absSrcFilePath(src->fileNo));
        srcUrl.setFragment(src->lineNo);
    }

    // The two limits are read from the back end when the message is built, so rows using them
    // ignore the value argument. For the operand 300 and a maxNumeric of 255, "%1" becomes 300 and
    // "%2" becomes 255.
    const auto fill = [&](eArgSrc_t from) {
        switch (from) {
        case argText:
            return text;
        case argValue:
            return QString::number(value);
        case argMaxNumeric:
            return QString::number(maxNumeric);
        case argScrpdBound:
            return QString::number(scrpdAddrBound());
        case argNone:
            break;
        }
        return QString();
    };
    QString out = tr(row.text);
    // Both placeholders in one pass, so a "%2" inside the operand text stays as written.
    if (row.arg2 != argNone)
        out = out.arg(fill(row.arg1), fill(row.arg2));
    else if (row.arg1 != argNone)
        out = out.arg(fill(row.arg1));

    // Works on a copy, so the anchor of one message does not stick to the shared helpUrl.
    QUrl help = helpUrl;
    help.setFragment(QString::fromLatin1(row.id));
    if (row.kind == ModMsgHookIf::eMsgTypeWarning)
        msg->showWarningMessage(out, help, srcUrl);
    else
        msg->showErrorMessage(out, help, srcUrl);
}

void LMico8v3xAsmBe::signMsg(eMsgType_t type, int a, int b)
{
    // Which number appears depends on the row. For the address-and-page messages, a = 16 and b = 2
    // give "address 16 on page 2". A row whose only source is argValue, such as
    // errIntVectorOutOfMem, shows b and ignores a.
    signMsg(type, nullptr, QString::number(a), b);
}

} // namespace nsLMico8v3x
