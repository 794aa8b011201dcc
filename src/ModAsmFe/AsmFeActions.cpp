#include "ModAsmFe/AsmFeActions.h"

#include <QAction>
#include <QIcon>

namespace nsModAsmFe
{

AsmFeActions::AsmFeActions(QObject* parent)
    : QActionGroup(parent)
{
    // The signal names the type as "AsmFeActions::eAction_t"; spies and
    // queued connections need that spelling registered.
    qRegisterMetaType<AsmFeActions::eAction_t>("AsmFeActions::eAction_t");
    // Plain commands, not a choice among them.
    setExclusive(false);

    actionAssemble = addAction(tr("Run assembler"));
    actionAssemble->setToolTip(tr("Run assembler"));
    actionAssemble->setIcon(QIcon(QStringLiteral(":/ModAsmFe/img/actions/assemble.png")));
    actionAssemble->setData(int(eActionAssemble));

    QAction* separator = addAction(QString());
    separator->setSeparator(true);

    actionWriteBut1 = addAction(tr("Write output files button 1"));
    actionWriteBut1->setToolTip(tr("Write output files button 1"));
    actionWriteBut1->setIcon(QIcon(QStringLiteral(":/ModAsmFe/img/actions/assemble1.png")));
    actionWriteBut1->setData(int(eActionWriteBut1));

    actionWriteBut2 = addAction(tr("Write output files button 2"));
    actionWriteBut2->setToolTip(tr("Write output files button 2"));
    actionWriteBut2->setIcon(QIcon(QStringLiteral(":/ModAsmFe/img/actions/assemble2.png")));
    actionWriteBut2->setData(int(eActionWriteBut2));

    connect(this, &QActionGroup::triggered, this, &AsmFeActions::handleAction);
}

QList<QAction*> AsmFeActions::menuActions()
{
    return actions();
}

QList<QAction*> AsmFeActions::toolBarActions()
{
    return actions();
}

void AsmFeActions::setEnabled(eAction_t action, bool enable)
{
    const QList<QAction*> list = actions();
    for (QAction* a : list)
        if (a->data().isValid() && a->data().toInt() == int(action))
            a->setEnabled(enable);
}

void AsmFeActions::setEnabled(bool enable)
{
    const QList<QAction*> list = actions();
    for (QAction* a : list)
        a->setEnabled(enable);
}

void AsmFeActions::handleAction(QAction* action)
{
    // The separator carries no data and must not start anything.
    if (!action || !action->data().isValid())
        return;
    emit triggered(static_cast<eAction_t>(action->data().toInt()));
}

} // namespace nsModAsmFe
