// Placement of the instructions in the instruction memory, the mapping
// checks, the editor's address map and the meta tags of a run.
#include "ModAsmFe/ModAsmFe.h"

#include "ModAsmFe/AsmElements/MemRangeList.h"
#include "ModAsmFe/AsmElements/MetaTags.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/OrgList.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModEditor/EditorMemPageAddrMap.h"

#include <QDateTime>

namespace nsModAsmFe
{

// The order is fixed by what each step leaves for the next: page geometry, then memRange of each
// instruction, then pageAddr and memAddr, then the checks on them. The first failing step ends the
// chain, so later steps never see half-filled data. The ORG directives must already have their
// type and numValue.
bool ModAsmFe::mapOpcodeToMem()
{
    return mapOpcodeToMemSetConfig() && mapOpcodeToMemSetRanges() && mapOpcodeToMemSetAddresses()
        && mapOpcodeToMemCheckForUnmappedOpcode() && mapOpcodeToMemCheckForInterPageReferencing();
}

bool ModAsmFe::mapOpcodeToMemSetAddresses()
{
    // ORG addresses beyond the page window (or below it) are all reported first.
    bool orgsOk = true;
    for (Org* org = orgs->first(); org; org = org->next) {
        if (org->type == Org::orgAddr && (org->numValue >= pageSize || org->numValue < 0)) {
            msgHandler->signMsg(AsmFeMsgHndlr::errMMAddrOutsideMem, &org->srcRef, QString::number(org->numValue),
                                QString());
            orgsOk = false;
        }
    }
    if (!orgsOk)
        return false;

    // Each ORG address goes to the next instruction in source order; a later ORG wins.
    for (Org* org = orgs->first(); org; org = org->next) {
        if (org->type != Org::orgAddr)
            continue;
        // A pageAddr of 0 or more is how the placement passes below recognise a fixed address; a
        // negative one means they may choose it.
        if (Opcode* oc = opcodes->nextOfLineIndex(org->srcRef.lineIndex)) {
            oc->pageAddr = org->numValue;
            org->used = true;
        }
    }

    // The window, both ends included, that is left to the pages. Shared code occupies the same
    // addresses in every page, so it is placed first and cut off one end. With 1024 words per page
    // and 16 shared ones, the pages get 16 to 1023 if shared code is low, or 0 to 1007 if it is
    // high.
    int pageFirst = 0;
    int pageLast = pageSize - 1;
    if (memRanges->contains(0)) {
        if (!sharedHigh) {
            int limit = pageSize;
            if (!mapOpcodeToMemSetAddressesUpwards(0, 0, &limit))
                return false;
            msgHandler->signMsg(AsmFeMsgHndlr::infoMMMappingRangeShared, QString::number(0),
                                QString::number(limit - 1));
            pageFirst = limit;
        } else {
            int low = 0;
            if (!mapOpcodeToMemSetAddressesDownwards(0, &low, pageSize))
                return false;
            msgHandler->signMsg(AsmFeMsgHndlr::infoMMMappingRangeShared, QString::number(low),
                                QString::number(pageSize - 1));
            pageLast = low - 1;
        }
    }
    for (int n = 1; n <= pageCount; ++n) {
        msgHandler->signMsg(AsmFeMsgHndlr::infoMMMappingRangePage, QString::number(n - 1), QString::number(pageFirst),
                            QString::number(pageLast));
        // The end passed in is exclusive, and the call overwrites it, so each page needs a fresh
        // copy. All pages begin at the same pageFirst, because pageAddr counts within a page.
        int limit = pageLast + 1;
        if (!mapOpcodeToMemSetAddressesUpwards(n, pageFirst, &limit))
            return false;
    }
    for (Opcode* oc = opcodes->first(); oc; oc = oc->next) {
        if (oc->memRange < 0 || oc->pageAddr < 0)
            continue; // reported by the unmapped check
        // Pages lie one after another: address 5 in PAGE2, range number 3, with 1024 words per
        // page gives 2 * 1024 + 5 = 2053. Shared code gets its address within the first page.
        oc->memAddr = oc->memRange == 0 ? oc->pageAddr : (oc->memRange - 1) * pageSize + oc->pageAddr;
    }
    return true;
}

// On entry *limit is the first address that may not be used; on success it becomes the address
// after the last instruction placed, or start if the range has none. On failure it keeps its old
// value.
bool ModAsmFe::mapOpcodeToMemSetAddressesUpwards(int memRange, int start, int* limit)
{
    const int end = *limit;
    int addr = start;
    for (Opcode* oc = opcodes->first(); oc; oc = oc->next) {
        if (oc->memRange != memRange)
            continue;
        if (oc->pageAddr < 0) {
            if (addr >= end) {
                mapOpcodeToMemSignErrorOutOfMemoryRange(&oc->srcRef, memRange, addr);
                return false;
            }
            oc->pageAddr = addr++;
        } else {
            // Addresses may skip forward but not back. Once 0 to 9 are taken, an ORG of 20 leaves
            // 10 to 19 unused and goes on at 21, while an ORG of 5 would land on placed code.
            if (oc->pageAddr < addr) {
                msgHandler->signMsg(AsmFeMsgHndlr::errMMAddrConflictPrevCode, &oc->srcRef);
                return false;
            }
            if (oc->pageAddr >= end) {
                mapOpcodeToMemSignErrorOutOfMemoryRange(&oc->srcRef, memRange, oc->pageAddr);
                return false;
            }
            addr = oc->pageAddr + 1;
        }
    }
    *limit = addr;
    return true;
}

// Packs code against end and returns its lowest address in *low. Three instructions without ORG
// and an end of 1024 get 1021 to 1023, so *low is 1021. If the third of four has an ORG of 1000,
// the first pass gives it 1000 and the fourth 1001, and the second pass puts the two before it at
// 998 and 999.
bool ModAsmFe::mapOpcodeToMemSetAddressesDownwards(int memRange, int* low, int end)
{
    // First pass: ORG addresses, and the code behind them upward from there.
    int addr = *low;
    bool orgMet = false;
    Opcode* last = nullptr;
    for (Opcode* oc = opcodes->first(); oc; oc = oc->next) {
        if (oc->memRange != memRange)
            continue;
        last = oc;
        if (oc->pageAddr < 0) {
            if (end <= addr) {
                mapOpcodeToMemSignErrorOutOfMemoryRange(&oc->srcRef, memRange, addr);
                return false;
            }
            // Instructions ahead of the first ORG stay without an address here, since theirs
            // depends on what follows them.
            if (orgMet)
                oc->pageAddr = addr++;
        } else {
            if (oc->pageAddr < addr) {
                msgHandler->signMsg(AsmFeMsgHndlr::errMMAddrConflictPrevCode, &oc->srcRef);
                return false;
            }
            if (oc->pageAddr >= end) {
                mapOpcodeToMemSignErrorOutOfMemoryRange(&oc->srcRef, memRange, oc->pageAddr);
                return false;
            }
            orgMet = true;
            addr = oc->pageAddr + 1;
        }
    }
    // Second pass: the last unbroken run of the range, packed down to the end address.
    int below = end;
    // Walking backwards, below is the address of the instruction just visited, so the next one
    // goes directly under it. With no instruction in the range, last is null and *low becomes end,
    // which leaves the pages their full window.
    for (Opcode* oc = last; oc && oc->memRange == memRange; oc = oc->prev) {
        if (oc->pageAddr < 0) {
            if (below - 1 < 0) {
                mapOpcodeToMemSignErrorOutOfMemoryRange(&oc->srcRef, memRange, below - 1);
                return false;
            }
            oc->pageAddr = below - 1;
        }
        below = oc->pageAddr;
    }
    *low = below;
    return true;
}

void ModAsmFe::mapOpcodeToMemSignErrorOutOfMemoryRange(SrcReference* ref, int memRange, int addr)
{
    const MemRange* range = memRanges->find(memRange);
    msgHandler->signMsg(AsmFeMsgHndlr::errMMAddrOutsideMem, ref, QString::number(addr),
                        range ? range->name : QString());
}

bool ModAsmFe::mapOpcodeToMemCheckForUnmappedOpcode()
{
    for (Opcode* oc = opcodes->first(); oc; oc = oc->next) {
        if (oc->memRange < 0 || oc->pageAddr < 0) {
            msgHandler->signMsg(AsmFeMsgHndlr::errMMCodeOutsideRange, &oc->srcRef);
            return false;
        }
    }
    return true;
}

// Compares ranges, not addresses, so it needs memRange and labelOpcode; a label not yet tied to an
// instruction is passed over. syntacticsCheckOpcode calls it too, after setting labelOpcode.
// Shared code is exempt both as caller and as target.
bool ModAsmFe::mapOpcodeToMemCheckForInterPageReferencing()
{
    bool ok = true;
    for (Opcode* oc = opcodes->first(); oc; oc = oc->next) {
        if (oc->memRange <= 0 || (oc->opcode != Opcode::CALL && oc->opcode != Opcode::JUMP))
            continue;
        // The label may be the second argument, as when a condition comes first: "JUMP NZ, label".
        Arg* target0 = oc->arg0->type == Arg::label ? oc->arg0 : (oc->arg1->type == Arg::label ? oc->arg1 : nullptr);
        if (!target0 || !target0->labelOpcode)
            continue;
        const Opcode* target = target0->labelOpcode;
        if (target->memRange <= 0 || target->memRange == oc->memRange)
            continue;
        msgHandler->signMsg(AsmFeMsgHndlr::errMMPageCrossReference, &oc->srcRef, QString::number(oc->memRange - 1),
                            QString::number(target->memRange - 1));
        ok = false;
    }
    return ok;
}

void ModAsmFe::setupMemAddrMap()
{
    // The map belongs to this function until it is handed to the hook; each other way out deletes
    // it.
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
    // Set with or without a project. The format ends in a space, which becomes part of the time
    // stamp.
    metaTags->timeStamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss "));
}

} // namespace nsModAsmFe
