// The Mico8 simulator's message table and its internal-error report.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

#include "ModAsmFe/AsmFeFileHndlr.h"

#include <iterator>

namespace nsLMico8v3x
{

namespace
{

struct sMsg_t {
    const char* id;
    bool warning;
    const char* text;
};

#define MSG(text) QT_TRANSLATE_NOOP("nsLMico8v3x::LMico8v3xSim", text)

// Indexed by LMico8v3xSim::eMsgType_t. The texts are what users and the help
// pages know, their spelling included.
const sMsg_t msgTable[] = {
    {"errNoOpcodeToExec", false, MSG("No command to execute!")},
    {"errNoOpcodeAtIntVect", false, MSG("No instruction at interrupt vector: %1")},
    {"errNoOpcodeAssembled", false, MSG("Need successfull assembled code for simulation.")},
    {"warnCallStackInvalidDueToReload", true,
     MSG("Call stack may becomes invalid due to reloading sources to simulator!")},
    {"errCallStackOverflow", false, MSG("Call stack overflow!")},
    {"errCallStackEmpty", false, MSG("Call stack is empty! Nothing to return.")},
    {"errCallStackInvalidRetAddr", false, MSG("Call stack contains an invalid return address.")},
    {"errScrpdRd", false, MSG("Can not read scratchpad value.")},
    {"errScrpdWr", false, MSG("Can not write scratchpad value.")},
    {"warnIODevAddedToRd", true, MSG("An IO device was added to read. Please type in your value.")},
    {"errIODevRd", false, MSG("Can not read IO value.")},
    {"errRegRd", false, MSG("Can not get value of register: %1")},
    {"errHwBuildRd", false, MSG("Can not read hwbuild value.")},
    {"errProcSetChanged", false,
     MSG("At least one processor settings was changed. Please restart simulator or restore the setting: %1")},
    {"errPcRestore", false, MSG("Can not restore program counter. Please set manually from cursor.")},
    {"errPcNoPrjFile", false, MSG("The current file not part of the project.")},
};

} // namespace

void LMico8v3xSim::signMsg(eMsgType_t type, QString text, int value)
{
    if (int(type) < 0 || int(type) >= int(std::size(msgTable))) {
        signInternalError(QStringLiteral("Unsupported simulator message."));
        return;
    }
    ModMsgHookIf* msg = ModMsgPluginIf::hook;
    if (!msg)
        return;
    const sMsg_t& row = msgTable[type];
    QString shown = tr(row.text);
    if (type == errRegRd || type == errProcSetChanged)
        shown = shown.arg(text);
    else if (type == errNoOpcodeAtIntVect)
        shown = shown.arg(value);

    helpUrl.setFragment(QString::fromLatin1(row.id));
    const QUrl hlpUrl = helpUrl;

    nsModMsg::MsgUrl srcUrl;
    const Instr* in = current();
    nsModAsmFe::AsmFeFileHndlr* fh = files();
    if (type >= errCallStackOverflow && type <= errHwBuildRd && in && fh) {
        srcUrl.setDisplayName(fh->relSrcFilePath(in->fileNo) + QLatin1Char('#') + QString::number(in->lineNo + 1));
        srcUrl.setScheme(QStringLiteral("file"));
        srcUrl.setPath(fh->absSrcFilePath(in->fileNo));
        srcUrl.setFragment(in->lineNo);
    }
    if (row.warning)
        msg->showWarningMessage(shown, hlpUrl, srcUrl);
    else
        msg->showErrorMessage(shown, hlpUrl, srcUrl);
}

void LMico8v3xSim::signInternalError(QString text)
{
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showErrorMessage(QStringLiteral("Internal error: ") + text, QUrl(), nsModMsg::MsgUrl());
}

} // namespace nsLMico8v3x
