#ifndef ASMFEACTIONS_H
#define ASMFEACTIONS_H

#include "Common/CommandActionGroup.h"

namespace nsModAsmFe
{

/// The "Assembler" menu and tool bar: run, separator, two write buttons.
class AsmFeActions : public CommandActionGroup
{
    Q_OBJECT

public:
    enum eAction_t { eActionAssemble = 0, eActionWriteBut1 = 1, eActionWriteBut2 = 2 };
    Q_ENUM(eAction_t)

    explicit AsmFeActions(QObject* parent = nullptr);

    QList<QAction*> toolBarActions();

    /// Every action carrying `action` as data.
    void setEnabled(eAction_t action, bool enable) { setCommandEnabled(action, enable); }
    using CommandActionGroup::setEnabled;

signals:
    void triggered(AsmFeActions::eAction_t action);

protected:
    void emitTriggered(int id) override { emit triggered(eAction_t(id)); }

private:
    QAction* actionAssemble;
    QAction* actionWriteBut1;
    QAction* actionWriteBut2;
};

} // namespace nsModAsmFe

#endif // ASMFEACTIONS_H
