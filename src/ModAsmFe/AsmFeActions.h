#ifndef ASMFEACTIONS_H
#define ASMFEACTIONS_H

#include <QActionGroup>
#include <QList>

namespace nsModAsmFe
{

/// The "Assembler" menu and tool bar: run, separator, two write buttons.
class AsmFeActions : public QActionGroup
{
    Q_OBJECT

public:
    enum eAction_t { eActionAssemble = 0, eActionWriteBut1 = 1, eActionWriteBut2 = 2 };
    Q_ENUM(eAction_t)

    explicit AsmFeActions(QObject* parent = nullptr);

    /// The group's actions in creation order, the separator included.
    QList<QAction*> menuActions();
    QList<QAction*> toolBarActions();

    /// Every action carrying `action` as data.
    void setEnabled(eAction_t action, bool enable);
    /// Every action of the group, the separator included.
    void setEnabled(bool enable);

signals:
    void triggered(AsmFeActions::eAction_t action);

private slots:
    void handleAction(QAction* action);

private:
    QAction* actionAssemble;
    QAction* actionWriteBut1;
    QAction* actionWriteBut2;
};

} // namespace nsModAsmFe

#endif // ASMFEACTIONS_H
