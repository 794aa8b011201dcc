/*
 * Builds the assembler commands and registers each with the base group under its enum value. That
 * value comes back as the id in emitTriggered(), which casts it to the enum for the signal, so the
 * ids passed here must stay enum values.
 */
#include "ModAsmFe/AsmFeActions.h"

#include <QAction>
#include <QIcon>

namespace nsModAsmFe
{

AsmFeActions::AsmFeActions(QObject* parent)
    : CommandActionGroup(parent)
{
    // The signal names the type as "AsmFeActions::eAction_t"; spies and
    // queued connections need that spelling registered.
    qRegisterMetaType<AsmFeActions::eAction_t>("AsmFeActions::eAction_t");

    actionAssemble = addCommand(eActionAssemble, tr("Run assembler"), tr("Run assembler"));
    actionAssemble->setIcon(QIcon(QStringLiteral(":/ModAsmFe/img/actions/assemble.png")));

    addSeparator();

    actionWriteBut1 =
        addCommand(eActionWriteBut1, tr("Write output files button 1"), tr("Write output files button 1"));
    actionWriteBut1->setIcon(QIcon(QStringLiteral(":/ModAsmFe/img/actions/assemble1.png")));

    actionWriteBut2 =
        addCommand(eActionWriteBut2, tr("Write output files button 2"), tr("Write output files button 2"));
    actionWriteBut2->setIcon(QIcon(QStringLiteral(":/ModAsmFe/img/actions/assemble2.png")));
}

QList<QAction*> AsmFeActions::toolBarActions()
{
    // Hands out the group's own list, so the tool bar shows the same action objects.
    return actions();
}

} // namespace nsModAsmFe
