// Placement of the instructions in the instruction memory, the editor's
// address map and the meta tags of a run.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/MetaTags.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModEditor/EditorMemPageAddrMap.h"

#include <QDateTime>

namespace nsModAsmFe
{

bool ModAsmFe::mapOpcodeToMemCheckOrgDirectives()
{
    // The ORG checks come with the instruction-memory configuration; until
    // then no ORG is applied and the usage check reports each one as ignored.
    return true;
}

bool ModAsmFe::mapOpcodeToMem()
{
    // Configuration, ranges, addresses, unmapped code and page references come
    // with the instruction-memory configuration; until then the instructions
    // keep the address -1.
    return true;
}

bool ModAsmFe::mapOpcodeToMemCheckForInterPageReferencing()
{
    bool ok = true;
    for (Opcode* oc = opcodes->first(); oc; oc = oc->next) {
        if (oc->memRange <= 0 || (oc->opcode != Opcode::CALL && oc->opcode != Opcode::JUMP))
            continue;
        Arg* target = oc->arg0->type == Arg::label ? oc->arg0 : (oc->arg1->type == Arg::label ? oc->arg1 : nullptr);
        if (!target || !target->labelOpcode)
            continue;
        const int targetRange = target->labelOpcode->memRange;
        if (targetRange <= 0 || targetRange == oc->memRange)
            continue;
        msgHandler->signMsg(AsmFeMsgHndlr::errMMPageCrossReference, &oc->srcRef, QString::number(oc->memRange - 1),
                            QString::number(targetRange - 1));
        ok = false;
    }
    return ok;
}

void ModAsmFe::setupMemAddrMap()
{
    auto* map = new nsModEditor::EditorMemPageAddrMap(fileHandler->files());
    for (Opcode* oc = opcodes->first(); oc; oc = oc->next) {
        if (!map->addItem(oc->srcRef.fileNo, oc->srcRef.lineNo, oc->pageAddr)) {
            // A record of no file of the run: the editor keeps the map it has.
            delete map;
            return;
        }
    }
    if (ModEditorPluginIf::hook)
        ModEditorPluginIf::hook->setMemPageAddrMap(map);
    else
        delete map;
}

void ModAsmFe::setupMetaTags()
{
    ModPrjHookIf* prj = ModPrjPluginIf::hook;
    if (prj) {
        metaTags->prjPath = prj->prjDir().absolutePath();
        metaTags->prjFileName = prj->prjFileName();
        metaTags->prjTitle = prj->prjTitle();
        metaTags->prjVersion = prj->prjVersion();
        metaTags->prjComment = prj->prjComment();
    }
    metaTags->timeStamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss "));
}

} // namespace nsModAsmFe
