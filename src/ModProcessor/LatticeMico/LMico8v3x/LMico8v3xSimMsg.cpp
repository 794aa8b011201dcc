// The Mico8 simulator's messages and its internal-error report.
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"

#include "ModAsmFe/AsmFeFileHndlr.h"

namespace nsLMico8v3x
{

void LMico8v3xSim::signMsg(eMsgType_t type, QString text, int value)
{
    // Writes the state back and reloads it, so the views show the values of this moment beside the
    // message; without loaded state it does nothing.
    showStateBeforeMessage();
    nsProc::sProcSimMsg_t shown;
    if (!nsProc::procSimMsg(type, text, value, &shown)) {
        signInternalError(QStringLiteral("Unsupported simulator message."));
        return;
    }
    ModMsgHookIf* msg = ModMsgPluginIf::hook;
    if (!msg)
        return;
    // Replaces the fragment left in the member by the previous message; the copy below is what
    // gets passed on.
    helpUrl.setFragment(shown.id);
    const QUrl hlpUrl = helpUrl;

    nsModMsg::MsgUrl srcUrl;
    const Instr* in = current();
    nsModAsmFe::AsmFeFileHndlr* fh = files();
    if (shown.sourceLink && in && fh) {
        // lineNo counts from zero: 41 is displayed as #42, while the URL fragment further down
        // keeps 41.
        srcUrl.setDisplayName(fh->relSrcFilePath(in->fileNo) + QLatin1Char('#') + QString::number(in->lineNo + 1));
        srcUrl.setScheme(QStringLiteral("file"));
        srcUrl.setPath(fh->absSrcFilePath(in->fileNo));
        srcUrl.setFragment(in->lineNo);
    }
    if (shown.warning)
        msg->showWarningMessage(shown.text, hlpUrl, srcUrl);
    else
        msg->showErrorMessage(shown.text, hlpUrl, srcUrl);
}

void LMico8v3xSim::signInternalError(QString text)
{
    // Reached from signMsg, this is the second write-back for the same step; st.markedStep already
    // equals st.step, so the change marks stay.
    showStateBeforeMessage();
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->showErrorMessage(QStringLiteral("Internal error: ") + text, QUrl(), nsModMsg::MsgUrl());
}

} // namespace nsLMico8v3x
