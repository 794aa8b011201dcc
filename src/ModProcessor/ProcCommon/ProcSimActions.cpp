/*
 * Fills an action group with the simulator entries and turns a triggered one into an
 * emitTriggered() call. The command number kept as an entry's data is the key by which single
 * entries are enabled, named and triggered; separators have no data and drop out of those
 * searches. A click and a script's trigger() both reach handleAction() through the group's signal,
 * and m_scriptEntry, set just before the script's one, tells them apart.
 */
#include "ModProcessor/ProcCommon/ProcSimActions.h"

#include "Common/EventRuns.h"

#include <QAction>
#include <QIcon>

namespace nsProc
{

namespace
{
/// The script's name of the call that triggers an entry.
const char* const scriptRoute = "processor.simAction";

/// An entry as the menu names it: its text without mnemonic marks ("&&" is an "&").
QString entryName(const QAction* entry)
{
    QString name = entry->text();
    // Doubled marks are parked as \x01 first, since removing single marks would take both halves:
    // "A && &B" becomes "A \x01 &B", then "A \x01 B", then "A & B".
    name.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    name.remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return name;
}
} // namespace

ProcSimActions::ProcSimActions(QObject* parent)
    : QActionGroup(parent)
{
    connect(this, &QActionGroup::triggered, this, &ProcSimActions::handleAction);
    // The order of these calls is the order of the menu and the tool bar, which both take
    // actions() as it stands.
    addEntry(QStringLiteral("simEn.png"), tr("Enable/disable simulator"), tr("Enable/disable simulator"), eActionSimEn);
    addSeparator();
    addEntry(QStringLiteral("simRestart.png"), tr("Reset"), tr("Reset simulator"), eActionReset);
    addEntry(QStringLiteral("simSetPc.png"), tr("Set program counter from text cursor"),
             tr("Set program counter from text cursor"), eActionSetPc);
    addEntry(QStringLiteral("simInt.png"), tr("Interrupt"), tr("Toggle interrupt"), eActionInterrupt);
    addSeparator();
    addEntry(QStringLiteral("simRun.png"), tr("Run..."), tr("Run simulation"), eActionRun);
    addEntry(QStringLiteral("simNext.png"), tr("Next line"), tr("Simulate next line"), eActionNextLine);
    addEntry(QStringLiteral("simNextLine.png"), tr("Next instruction"), tr("Simulate next instruction"),
             eActionNextInstruction);
    addEntry(QStringLiteral("simToEndOfCall.png"), tr("Simulate to end of call"), tr("Simulate to end of call"),
             eActionToEndOfCall);
    addEntry(QStringLiteral("simToCursor.png"), tr("Simulate to cursor"), tr("Simulate to cursor"), eActionToCursor);
    addSeparator();
    addEntry(QStringLiteral("baseDec.png"), tr("Dec"), tr("Set numeric base to decimal"), eActionBaseDec);
    addEntry(QStringLiteral("baseHex.png"), tr("Hex"), tr("set numeric base to hexadecimal"), eActionBaseHex);
    addEntry(QStringLiteral("baseOct.png"), tr("Oct"), tr("Set numeric base to octal"), eActionBaseOct);
}

void ProcSimActions::addEntry(const QString& icon, const QString& text, const QString& toolTip, int action)
{
    // The group is the parent and so owns the entry; the same holds for separators.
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
        // An invalid QVariant reads as 0, the number of eActionSimEn, so without the validity test
        // switching that command off would also reach the separators.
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

bool ProcSimActions::runsProgram(int action)
{
    return action == eActionRun || action == eActionNextLine || action == eActionNextInstruction || action == eActionToEndOfCall
           || action == eActionToCursor;
}

QString ProcSimActions::menuName(int action) const
{
    for (QAction* entry : actions())
        if (entry->data().isValid() && entry->data().toInt() == action)
            return entryName(entry);
    return QString();
}

bool ProcSimActions::trigger(int action)
{
    for (QAction* entry : actions()) {
        if (entry->isSeparator() || !entry->data().isValid() || entry->data().toInt() != action)
            continue;
        // Checked before the entry is marked, so a refused request leaves m_scriptEntry as it was.
        if (!entry->isEnabled())
            return false;
        // Marked until its command is emitted: a click that the command lets
        // in (a handler's, during a run) is a click.
        m_scriptEntry = entry;
        // The group's signal runs handleAction() within this call, so emitTriggered() has already
        // returned when the script gets its true.
        entry->trigger();
        // Normally cleared by handleAction() already; this covers a trigger that never got there,
        // for instance with the group's signals blocked, after which a later click would pass for
        // the script's.
        m_scriptEntry = nullptr;
        return true;
    }
    return false;
}

void ProcSimActions::handleAction(QAction* entry)
{
    // A separator carries no command; read as 0 it would toggle the simulator.
    if (!entry || !entry->data().isValid())
        return;
    const bool script = entry == m_scriptEntry;
    m_scriptEntry = nullptr;
    // A command the user chose (or a script's simAction): what a script's
    // handler would take away meanwhile waits until it has returned.
    const nsEventRuns::Scope command(nsEventRuns::eCommand, nullptr);
    // For eActionRun a script's request goes out as "processor.simAction", a click as "Run..." (or
    // its translation).
    emitTriggered(entry->data().toInt(), script ? QString::fromLatin1(scriptRoute) : entryName(entry));
}

void ProcSimActions::setStepEntriesEnabled(bool enabled)
{
    for (int action : {eActionRun, eActionNextLine, eActionNextInstruction, eActionToEndOfCall, eActionToCursor})
        setEnabled(action, enabled);
}

// With eActionToCursor, entries 1, 2 and 4 go off and 5 goes on, even if it was off before.
// setStepEntriesEnabled(true) brings back the five run and step entries but not eActionSetPc,
// which has to be enabled separately.
void ProcSimActions::setRunEntries(int runAction)
{
    for (int action : {eActionRun, eActionNextLine, eActionToEndOfCall, eActionToCursor})
        setEnabled(action, action == runAction);
    setEnabled(eActionNextInstruction, false);
    setEnabled(eActionSetPc, false);
}

// The greyed entry is what marks the current base: for eActionBaseHex, Dec and Oct are on and Hex
// is off. setEnabled(true) on the whole group lights all three, so the base has to be shown again
// after it.
void ProcSimActions::setBaseShown(int baseAction)
{
    for (int action : {eActionBaseDec, eActionBaseHex, eActionBaseOct})
        setEnabled(action, action != baseAction);
}

} // namespace nsProc
