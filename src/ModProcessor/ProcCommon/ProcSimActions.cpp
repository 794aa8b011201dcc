#include "ModProcessor/ProcCommon/ProcSimActions.h"

#include <QAction>
#include <QIcon>

namespace nsProc
{

namespace
{
// Command numbers as the derived groups' enums define them.
enum {
    eSimEn = 0,
    eRun = 1,
    eNextLine = 2,
    eNextInstruction = 3,
    eToEndOfCall = 4,
    eToCursor = 5,
    eInterrupt = 6,
    eReset = 7,
    eSetPc = 8,
    eBaseDec = 9,
    eBaseHex = 10,
    eBaseOct = 11
};
} // namespace

ProcSimActions::ProcSimActions(QObject* parent)
    : QActionGroup(parent)
{
    addEntry(QStringLiteral("simEn.png"), tr("Enable/disable simulator"), tr("Enable/disable simulator"), eSimEn);
    addSeparator();
    addEntry(QStringLiteral("simRestart.png"), tr("Reset"), tr("Reset simulator"), eReset);
    addEntry(QStringLiteral("simSetPc.png"), tr("Set program counter from text cursor"),
             tr("Set program counter from text cursor"), eSetPc);
    addEntry(QStringLiteral("simInt.png"), tr("Interrupt"), tr("Toggle interrupt"), eInterrupt);
    addSeparator();
    addEntry(QStringLiteral("simRun.png"), tr("Run..."), tr("Run simulation"), eRun);
    addEntry(QStringLiteral("simNext.png"), tr("Next line"), tr("Simulate next line"), eNextLine);
    addEntry(QStringLiteral("simNextLine.png"), tr("Next instruction"), tr("Simulate next instruction"),
             eNextInstruction);
    addEntry(QStringLiteral("simToEndOfCall.png"), tr("Simulate to end of call"), tr("Simulate to end of call"),
             eToEndOfCall);
    addEntry(QStringLiteral("simToCursor.png"), tr("Simulate to cursor"), tr("Simulate to cursor"), eToCursor);
    addSeparator();
    addEntry(QStringLiteral("baseDec.png"), tr("Dec"), tr("Set numeric base to decimal"), eBaseDec);
    addEntry(QStringLiteral("baseHex.png"), tr("Hex"), tr("set numeric base to hexadecimal"), eBaseHex);
    addEntry(QStringLiteral("baseOct.png"), tr("Oct"), tr("Set numeric base to octal"), eBaseOct);
}

void ProcSimActions::addEntry(const QString& icon, const QString& text, const QString& toolTip, int action)
{
    auto* entry = new QAction(QIcon(QStringLiteral(":/ProcCommon/img/simulator/") + icon), text, this);
    entry->setToolTip(toolTip);
    entry->setData(action);
    addAction(entry);
}

void ProcSimActions::addSeparator()
{
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
}

void ProcSimActions::setEnabled(int action, bool enabled)
{
    for (QAction* entry : actions()) {
        const QVariant data = entry->data();
        if (data.isValid() && data.toInt() == action)
            entry->setEnabled(enabled);
    }
}

void ProcSimActions::setEnabled(bool enabled)
{
    // QActionGroup::setEnabled(false) would keep every entry disabled
    // whatever is enabled one by one afterwards.
    for (QAction* entry : actions())
        entry->setEnabled(enabled);
}

bool ProcSimActions::trigger(int action)
{
    for (QAction* entry : actions()) {
        if (entry->isSeparator() || !entry->data().isValid() || entry->data().toInt() != action)
            continue;
        if (!entry->isEnabled())
            return false;
        entry->trigger();
        return true;
    }
    return false;
}

void ProcSimActions::setStepEntriesEnabled(bool enabled)
{
    for (int action : {eRun, eNextLine, eNextInstruction, eToEndOfCall, eToCursor})
        setEnabled(action, enabled);
}

void ProcSimActions::setRunEntries(int runAction)
{
    for (int action : {eRun, eNextLine, eToEndOfCall, eToCursor})
        setEnabled(action, action == runAction);
    setEnabled(eNextInstruction, false);
    setEnabled(eSetPc, false);
}

void ProcSimActions::setBaseShown(int baseAction)
{
    for (int action : {eBaseDec, eBaseHex, eBaseOct})
        setEnabled(action, action != baseAction);
}

} // namespace nsProc
