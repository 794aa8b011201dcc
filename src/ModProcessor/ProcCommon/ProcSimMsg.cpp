/*
 * Turns a message number into the text, help id and flags shown to the user. The number indexes a
 * constant table whose order has to match ProcSimTypes::eMsgType_t, so a new message needs its
 * enumerator and its row at the same position. Texts are translated at each call, not when the
 * table is set up.
 */
#include "ModProcessor/ProcCommon/ProcSimMsg.h"

#include <QCoreApplication>

#include <iterator>

namespace nsProc
{

namespace
{

struct sMsgRow_t {
    const char* id;
    bool warning;
    bool sourceLink;
    const char* text;
};

// Marks a text for the translation tools without translating it; the context has to equal the one
// passed to translate() below, or the lookup finds nothing.
#define MSG(text) QT_TRANSLATE_NOOP("nsProc::ProcSimMsg", text)

// Indexed by ProcSimTypes::eMsgType_t. The texts are what users and the help
// pages know, their spelling included.
const sMsgRow_t msgTable[] = {
    {"errNoOpcodeToExec", false, false, MSG("No command to execute!")},
    {"errNoOpcodeAtIntVect", false, false, MSG("No instruction at interrupt vector: %1")},
    {"errNoOpcodeAssembled", false, false, MSG("Need successfull assembled code for simulation.")},
    {"warnCallStackInvalidDueToReload", true, false,
     MSG("Call stack may becomes invalid due to reloading sources to simulator!")},
    {"errCallStackOverflow", false, true, MSG("Call stack overflow!")},
    {"errCallStackEmpty", false, true, MSG("Call stack is empty! Nothing to return.")},
    {"errCallStackInvalidRetAddr", false, true, MSG("Call stack contains an invalid return address.")},
    {"errScrpdRd", false, true, MSG("Can not read scratchpad value.")},
    {"errScrpdWr", false, true, MSG("Can not write scratchpad value.")},
    {"warnIODevAddedToRd", true, true, MSG("An IO device was added to read. Please type in your value.")},
    {"errIODevRd", false, true, MSG("Can not read IO value.")},
    {"errRegRd", false, true, MSG("Can not get value of register: %1")},
    {"errHwBuildRd", false, true, MSG("Can not read hwbuild value.")},
    {"errProcSetChanged", false, false,
     MSG("At least one processor settings was changed. Please restart simulator or restore the setting: %1")},
    {"errPcRestore", false, false, MSG("Can not restore program counter. Please set manually from cursor.")},
    {"errPcNoPrjFile", false, false, MSG("The current file not part of the project.")},
};

} // namespace

bool procSimMsg(int type, const QString& text, int number, sProcSimMsg_t* msg)
{
    // The table's 16 rows allow the types 0 to 15; for others msg stays untouched.
    if (type < 0 || type >= int(std::size(msgTable)))
        return false;
    const sMsgRow_t& row = msgTable[type];
    msg->text = QCoreApplication::translate("nsProc::ProcSimMsg", row.text);
    // Texts with %1 get their argument here: type 1 with number 8 ends in "vector: 8". A new text
    // with %1 needs a branch too, else the marker itself is shown.
    if (type == ProcSimTypes::errNoOpcodeAtIntVect)
        msg->text = msg->text.arg(number);
    else if (type == ProcSimTypes::errRegRd || type == ProcSimTypes::errProcSetChanged)
        msg->text = msg->text.arg(text);
    msg->id = QString::fromLatin1(row.id);
    msg->warning = row.warning;
    msg->sourceLink = row.sourceLink;
    return true;
}

} // namespace nsProc
