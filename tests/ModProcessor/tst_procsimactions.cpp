// The two simulator action groups: their entries, the command each one
// carries, the signal a trigger gives with its route, and the enabled states.

#include "ModProcessor/LatticeMico/LMicoActions/LMicoActionsSim.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeActions/XPBlzeActionsSim.h"

#include "TestSupport.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

using nsLMico::LMicoActionsSim;
using nsXPBlze::XPBlzeActionsSim;

namespace
{

// One expected entry of the menu; its index in the list is its position there. Position and action
// number are unrelated: Reset stands at position 2 and carries action 7.
struct Entry {
    QString text;
    QString toolTip;
    QString icon;
    int action; ///< -1: separator
};

// Both groups are checked against this one table. The tests below also address entries by position
// (0, 2, 6, 12 and 13), so a new row in between means changing those numbers too.
const QList<Entry> entries = {
    {"Enable/disable simulator", "Enable/disable simulator", "simEn.png", 0},
    {"", "", "", -1},
    {"Reset", "Reset simulator", "simRestart.png", 7},
    {"Set program counter from text cursor", "Set program counter from text cursor", "simSetPc.png", 8},
    {"Interrupt", "Toggle interrupt", "simInt.png", 6},
    {"", "", "", -1},
    {"Run...", "Run simulation", "simRun.png", 1},
    {"Next line", "Simulate next line", "simNext.png", 2},
    {"Next instruction", "Simulate next instruction", "simNextLine.png", 3},
    {"Simulate to end of call", "Simulate to end of call", "simToEndOfCall.png", 4},
    {"Simulate to cursor", "Simulate to cursor", "simToCursor.png", 5},
    {"", "", "", -1},
    {"Dec", "Set numeric base to decimal", "baseDec.png", 9},
    {"Hex", "set numeric base to hexadecimal", "baseHex.png", 10},
    {"Oct", "Set numeric base to octal", "baseOct.png", 11},
};

// QIcon has no comparison of its own, so icons are compared by the pixels they draw at one fixed
// size.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage();
}

template <class Group>
void checkEntries()
{
    Group group;
    const QList<QAction*> menu = group.menuActions();
    // These compare pointers: the tool bar and the menu must hold the same QAction objects in the
    // same order, not equal copies.
    QCOMPARE(group.toolBarActions(), menu);
    QCOMPARE(group.actions(), menu);
    QCOMPARE(menu.size(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        QAction* a = menu[i];
        QVERIFY2(a->parent() == &group, qPrintable(QString::number(i)));
        QCOMPARE(a->isSeparator(), e.action < 0);
        QCOMPARE(a->text(), e.text);
        QVERIFY(a->isEnabled());
        QVERIFY(!a->isCheckable());
        QVERIFY(a->shortcut().isEmpty());
        if (e.action < 0) {
            QVERIFY(!a->data().isValid());
            QVERIFY(a->icon().isNull());
            // An action without a tooltip of its own gives back its text, so both answers count as
            // no tooltip.
            QVERIFY(a->toolTip().isEmpty() || a->toolTip() == a->text());
            continue;
        }
        QCOMPARE(a->data(), QVariant(e.action));
        QCOMPARE(a->toolTip(), e.toolTip);
        const QString path = ":/ProcCommon/img/simulator/" + e.icon;
        // Two icons with no image behind them would draw alike, so the comparison below says
        // something only if the file is there.
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(iconImage(a->icon()), iconImage(QIcon(path)));
    }
}

template <class Group>
void checkTriggers()
{
    Group group;
    QList<int> got;
    // Qt lets a slot take fewer arguments than the signal gives; the route is dropped here and
    // left to checkRoutes().
    QObject::connect(&group, &Group::triggered, [&](typename Group::eAction_t action) { got << int(action); });
    for (QAction* a : group.menuActions()) {
        got.clear();
        a->trigger();
        if (a->isSeparator())
            QVERIFY(got.isEmpty());
        else
            QCOMPARE(got, QList<int>{a->data().toInt()});
    }
    // Hex, the entry the table puts at position 13, gives 10 once.
    got.clear();
    group.menuActions()[13]->trigger();
    QCOMPARE(got, QList<int>{10});
}

/// The route each command names itself with: a click by the entry as the
/// menu names it (no mnemonic marks), the script's trigger() by its call; a
/// click that the script's command lets in is a click.
template <class Group>
void checkRoutes()
{
    Group group;
    QStringList got;
    QObject::connect(&group, &Group::triggered, [&](typename Group::eAction_t action, const QString& route) {
        got << QString::number(int(action)) + QLatin1Char(':') + route;
        // The click in the middle of the script's command must still arrive as "7:Reset", not as
        // "7:processor.simAction". It does not go round in circles, since the inner signal carries
        // action 7 and fails this condition.
        if (action == Group::eActionNextInstruction)
            group.menuActions()[2]->trigger(); // Reset clicked inside
    });
    group.menuActions()[2]->trigger();
    QVERIFY(group.trigger(Group::eActionReset));
    QVERIFY(group.trigger(Group::eActionNextInstruction));
    // A single '&' marks a mnemonic and "&&" stands for one '&', so the name to expect is "Enable
    // R&D".
    group.menuActions()[0]->setText(QStringLiteral("&Enable R&&D"));
    group.menuActions()[0]->trigger();
    QCOMPARE(group.menuName(Group::eActionSimEn), QStringLiteral("Enable R&D"));
    QCOMPARE(group.menuName(Group::eActionReset), QStringLiteral("Reset"));
    QCOMPARE(got, (QStringList{"7:Reset", "7:processor.simAction", "3:processor.simAction", "7:Reset",
                               "0:Enable R&D"}));
    // A disabled entry: nothing, and the next click is a click.
    got.clear();
    group.setEnabled(Group::eActionReset, false);
    // A refused trigger() gives no signal. If it left its route behind, the Dec click below would
    // arrive as "9:processor.simAction".
    QVERIFY(!group.trigger(Group::eActionReset));
    group.menuActions()[12]->trigger();
    QCOMPARE(got, QStringList{"9:Dec"});
}

template <class Group>
QList<bool> enabledStates(Group& group)
{
    QList<bool> states;
    for (QAction* a : group.menuActions())
        states << a->isEnabled();
    return states;
}

template <class Group>
void checkEnabling()
{
    Group group;
    group.setEnabled(false);
    group.setEnabled(Group::eActionSimEn, true);
    QList<bool> expected;
    // Separators are switched off along with the rest, so position 0 alone stays enabled.
    for (int i = 0; i < entries.size(); ++i)
        expected << (i == 0);
    QCOMPARE(enabledStates(group), expected);
    // Also through a plain number.
    group.setEnabled(9, true);
    // Number 9 is the action of Dec, which stands at position 12.
    expected[12] = true;
    QCOMPARE(enabledStates(group), expected);

    group.setEnabled(true);
    QCOMPARE(enabledStates(group), QList<bool>(QVector<bool>(entries.size(), true).toList()));
    group.setEnabled(Group::eActionRun, false);
    expected = QVector<bool>(entries.size(), true).toList();
    // Run carries action 1 but stands at position 6.
    expected[6] = false;
    QCOMPARE(enabledStates(group), expected);

    // In a menu, the enabled entry stays usable after the group was disabled.
    QMenu menu;
    menu.addActions(group.menuActions());
    group.setEnabled(false);
    group.setEnabled(Group::eActionReset, true);
    // The menu holds the group's own QAction objects in the same order, so position 2 is Reset
    // here as well.
    QVERIFY(menu.actions()[2]->isEnabled());
    QVERIFY(!menu.actions()[0]->isEnabled());
}

} // namespace

class TestProcSimActions : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other slots. The directory is a member, so it lasts until the test object
    // goes and is then deleted with its contents.
    void initTestCase() { nsTestSupport::initApp(configDir.path()); }
    void entriesPicoBlaze() { checkEntries<XPBlzeActionsSim>(); }
    void entriesMico() { checkEntries<LMicoActionsSim>(); }
    void triggersPicoBlaze() { checkTriggers<XPBlzeActionsSim>(); }
    void triggersMico() { checkTriggers<LMicoActionsSim>(); }
    void enablingPicoBlaze() { checkEnabling<XPBlzeActionsSim>(); }
    void enablingMico() { checkEnabling<LMicoActionsSim>(); }
    void routesPicoBlaze() { checkRoutes<XPBlzeActionsSim>(); }
    void routesMico() { checkRoutes<LMicoActionsSim>(); }
    void groupsOwnedByParent();

private:
    QTemporaryDir configDir;
};

// The group belongs to owner and the actions belong to the group, so one delete takes both.
// QPointer turns null when its object is destroyed, which lets the test look without touching
// freed memory.
void TestProcSimActions::groupsOwnedByParent()
{
    auto* owner = new QObject;
    QPointer<XPBlzeActionsSim> group = new XPBlzeActionsSim(owner);
    QPointer<QAction> first = group->menuActions().first();
    delete owner;
    QVERIFY(!group);
    QVERIFY(!first);
}

QTEST_MAIN(TestProcSimActions)
#include "tst_procsimactions.moc"
