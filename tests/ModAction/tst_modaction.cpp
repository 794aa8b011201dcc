/*
 * Checks how ModAction fills the main window's menus and tool bars with the actions that plug-ins
 * hand out per class. Each test function gets a fresh window, ModAction and three fake plug-ins
 * from init(). It usually gives the plug-ins their actions first and then calls startWith(), which
 * registers them and runs the start passes in order. Results are read back as lists of texts with
 * "|" for a separator, so one comparison covers content, order and separators.
 */
#include "ModAction/ModAction.h"

#include "NullModule.h"
#include "TestSupport.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

using nsModAction::ModAction;
using Cls = ModActionHookIf::eActionClass_t;

namespace
{
/// A plug-in handing out fixed actions per class.
class ActionPlugin : public NullModule, public ModActionPluginIf
{
public:
    ActionPlugin(const QString& name) : owner(new QObject), prefix(name) {}
    // Deleting the owner deletes the actions, its children, and a QAction being destroyed takes
    // itself out of every menu and tool bar it was added to.
    ~ActionPlugin() override { delete owner; }

    // Numbers start at 0 on each call: with prefix "prj", give(cls, 2, 1) makes prjm0, prjm1 and
    // prjt0. The lists are appended to, so a second call for the same class would repeat the
    // names.
    void give(Cls cls, int menuCount, int toolCount)
    {
        for (int i = 0; i < menuCount; ++i)
            menu[cls] << new QAction(QStringLiteral("%1m%2").arg(prefix).arg(i), owner);
        for (int i = 0; i < toolCount; ++i)
            tool[cls] << new QAction(QStringLiteral("%1t%2").arg(prefix).arg(i), owner);
    }

    // value() gives an empty list for a class that was never given actions and adds no entry to
    // the map.
    QList<QAction*> menuActions(Cls cls) override { return menu.value(cls); }
    QList<QAction*> toolBarActions(Cls cls) override { return tool.value(cls); }

    // Parent of the actions that give() makes. It is public, like the maps, so that a test can add
    // actions of its own and count what is left.
    QObject* owner;
    QString prefix;
    QMap<Cls, QList<QAction*>> menu;
    QMap<Cls, QList<QAction*>> tool;
};

class InterModPlugin : public NullModule, public ModActionPluginIfInterMod
{
};

/// Texts of a widget's actions, a separator as "|".
QStringList texts(QWidget* widget)
{
    QStringList out;
    for (QAction* action : widget->actions())
        out << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return out;
}
} // namespace

class TestModAction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menusCreatedInOrder();
    void nothingFilledBeforeRun();
    void fillingWithSeparators();
    void noSeparatorBesideAPluginsOwn();
    void emptyClassesDisabledAndHidden();
    void runtimePluginAddsAndRemoves();
    void separatorsDoNotAccumulate();
    void duplicateAndNullRegistrationsIgnored();
    void interModPluginGetsHook();
    void noRefreshAfterExitIntermod();

private:
    void startWith(const QList<ActionPlugin*>& plugins);

    // These five are made anew by init() and deleted through cleanup() around each test function,
    // so no registration carries over to the next one.
    QMainWindow* window = nullptr;
    ModAction* action = nullptr;
    ActionPlugin* prj = nullptr;
    ActionPlugin* editor = nullptr;
    ActionPlugin* help = nullptr;
};

void TestModAction::initTestCase()
{
    nsTestSupport::initApp();
}

void TestModAction::init()
{
    window = new QMainWindow;
    action = new ModAction(window);
    prj = new ActionPlugin(QStringLiteral("prj"));
    editor = new ActionPlugin(QStringLiteral("ed"));
    help = new ActionPlugin(QStringLiteral("hlp"));
}

void TestModAction::cleanup()
{
    // The window goes first, while the plug-ins and the actions shown in its menus still exist.
    delete window;
    delete prj;
    delete editor;
    delete help;
}

// Runs the whole start: registration, then modInit(), modInitIntermod() and modRun(). The plug-ins
// need their actions before this call, since nothing here refreshes the menus after modRun().
// ModAction is a module itself and goes last into the list.
void TestModAction::startWith(const QList<ActionPlugin*>& plugins)
{
    QList<ModPluginIf*> list;
    for (ActionPlugin* p : plugins)
        list << p;
    list << action;
    action->modRegisterPlugins(list);
    action->modInit();
    action->modInitIntermod();
    action->modRun();
}

void TestModAction::menusCreatedInOrder()
{
    // The constructor leaves the menu bar empty; modInit() creates the menus.
    QVERIFY(window->menuBar()->actions().isEmpty());
    action->modInit();
    QStringList titles;
    for (QAction* m : window->menuBar()->actions())
        titles << m->text();
    QCOMPARE(titles, QStringList({"Configuration", "File", "Edit", "Navigation", "Assembler", "Simulator",
                                  "Tools", "Help"}));
    QStringList bars;
    // findChildren() returns siblings in the order they were added to their parent, so comparing
    // with the menu titles checks the order of the tool bars as well.
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        bars << bar->windowTitle();
    QCOMPARE(bars, titles);
    QCOMPARE(action->menu(ModActionHookIf::eActionClassSimulator)->title(), QStringLiteral("Simulator"));
    QCOMPARE(action->toolBar(ModActionHookIf::eActionClassAssembler)->windowTitle(), QStringLiteral("Assembler"));
}

void TestModAction::nothingFilledBeforeRun()
{
    prj->give(ModActionHookIf::eActionClassFile, 2, 1);
    action->modRegisterPlugins({prj, action});
    // Registration alone sets the hook, before any of the start passes.
    QCOMPARE(prj->ModActionPluginIf::hook, static_cast<ModActionHookIf*>(action));
    action->modInit();
    // An explicit refresh has no effect yet either: filling waits for modRun().
    action->refreshActions();
    // The classes 0 to 7 match the eight titles in menusCreatedInOrder().
    for (int cls = 0; cls <= 7; ++cls) {
        QVERIFY(action->menu(Cls(cls))->actions().isEmpty());
        // An empty menu is disabled only as part of filling, so these are still enabled.
        QVERIFY(action->menu(Cls(cls))->isEnabled());
    }
}

void TestModAction::fillingWithSeparators()
{
    prj->give(ModActionHookIf::eActionClassEdit, 2, 1);
    editor->give(ModActionHookIf::eActionClassEdit, 1, 0);
    help->give(ModActionHookIf::eActionClassEdit, 1, 2);
    // Separators go between the groups of different plug-ins, not before the first or after the
    // last. The four menu actions in three groups therefore get two separators, the three tool-bar
    // actions in two groups get one.
    startWith({prj, editor, help});

    QCOMPARE(texts(action->menu(ModActionHookIf::eActionClassEdit)),
             QStringList({"prjm0", "prjm1", "|", "edm0", "|", "hlpm0"}));
    // The editor has no tool-bar actions here: no separator for it.
    QCOMPARE(texts(action->toolBar(ModActionHookIf::eActionClassEdit)), QStringList({"prjt0", "|", "hlpt0", "hlpt1"}));
    QCOMPARE(action->toolBar(ModActionHookIf::eActionClassEdit)->iconSize(), QSize(26, 26));
    QVERIFY(action->menu(ModActionHookIf::eActionClassEdit)->isEnabled());
    // The window is never shown, so isVisible() would be false for every bar; isVisibleTo() tells
    // whether the bar would show along with its window.
    QVERIFY(action->toolBar(ModActionHookIf::eActionClassEdit)->isVisibleTo(window));
}

void TestModAction::noSeparatorBesideAPluginsOwn()
{
    // The editor's File list begins and ends with its own separator.
    auto separator = [](QObject* owner) {
        QAction* s = new QAction(owner);
        s->setSeparator(true);
        return s;
    };
    const Cls file = ModActionHookIf::eActionClassFile;
    prj->give(file, 1, 0);
    // Put into the map directly, because give() makes no separators. With the lines below, the
    // editor's list becomes separator, edm0, separator; one more added at each border would give
    // two in a row on both sides of edm0.
    editor->menu[file] << separator(editor->owner);
    editor->give(file, 1, 0);
    editor->menu[file] << separator(editor->owner);
    help->give(file, 1, 0);
    startWith({prj, editor, help});
    QCOMPARE(texts(action->menu(file)), QStringList({"prjm0", "|", "edm0", "|", "hlpm0"}));
}

void TestModAction::emptyClassesDisabledAndHidden()
{
    prj->give(ModActionHookIf::eActionClassConfiguration, 1, 0);
    // The editor is registered without any actions and help is left out, so the Tools class has
    // nothing to show.
    startWith({prj, editor});
    QMenu* tools = action->menu(ModActionHookIf::eActionClassTools);
    // An empty menu keeps its place in the menu bar and is only disabled, while an empty tool bar
    // is hidden.
    QVERIFY(window->menuBar()->actions().contains(tools->menuAction()));
    QVERIFY(!tools->isEnabled());
    QVERIFY(!action->toolBar(ModActionHookIf::eActionClassTools)->isVisibleTo(window));
    QVERIFY(action->menu(ModActionHookIf::eActionClassConfiguration)->isEnabled());
    // Menu and tool bar are judged separately: one menu action enables the menu but does not bring
    // up the empty tool bar.
    QVERIFY(!action->toolBar(ModActionHookIf::eActionClassConfiguration)->isVisibleTo(window));
}

void TestModAction::runtimePluginAddsAndRemoves()
{
    editor->give(ModActionHookIf::eActionClassSimulator, 2, 0);
    startWith({editor});
    QMenu* sim = action->menu(ModActionHookIf::eActionClassSimulator);
    QToolBar* simBar = action->toolBar(ModActionHookIf::eActionClassSimulator);
    QCOMPARE(texts(sim), QStringList({"edm0", "edm1"}));
    QVERIFY(!simBar->isVisibleTo(window));

    ActionPlugin processor(QStringLiteral("proc"));
    processor.give(ModActionHookIf::eActionClassSimulator, 2, 2);
    // After modRun(), registering refills at once, without a call to refreshActions(). The cast
    // picks the overload for this interface, as the plug-in has other bases too.
    action->registerPlugin(static_cast<ModActionPluginIf*>(&processor));
    QCOMPARE(texts(sim), QStringList({"edm0", "edm1", "|", "procm0", "procm1"}));
    QCOMPARE(texts(simBar), QStringList({"proct0", "proct1"}));
    QVERIFY(simBar->isVisibleTo(window));

    // Must come before processor leaves the scope, as it lives on the stack. Unregistering clears
    // the hook, drops the separator along with the group and hides the tool bar again.
    action->unregisterPlugin(static_cast<ModActionPluginIf*>(&processor));
    QVERIFY(!processor.ModActionPluginIf::hook);
    QCOMPARE(texts(sim), QStringList({"edm0", "edm1"}));
    QVERIFY(!simBar->isVisibleTo(window));
}

void TestModAction::separatorsDoNotAccumulate()
{
    prj->give(ModActionHookIf::eActionClassFile, 1, 1);
    editor->give(ModActionHookIf::eActionClassFile, 1, 1);
    startWith({prj, editor});
    // Counts just the actions ModAction owns, which are its separators; the plug-ins' actions have
    // their own owner as parent.
    const int owned = action->findChildren<QAction*>().size();
    QCOMPARE(owned, 2);  // one separator in the menu, one in the tool bar
    // If each refill left its two separators behind, there would be 12 after five rounds instead
    // of 2.
    for (int i = 0; i < 5; ++i)
        action->refreshActions();
    QCOMPARE(action->findChildren<QAction*>().size(), owned);
    QCOMPARE(texts(action->menu(ModActionHookIf::eActionClassFile)), QStringList({"prjm0", "|", "edm0"}));
    // The plug-ins' actions survive every refill.
    QCOMPARE(prj->owner->findChildren<QAction*>().size(), 2);
}

void TestModAction::duplicateAndNullRegistrationsIgnored()
{
    prj->give(ModActionHookIf::eActionClassHelp, 1, 0);
    // Twice in the list here and once more below: three registrations of one plug-in must still
    // show its action once.
    startWith({prj, prj});
    action->registerPlugin(static_cast<ModActionPluginIf*>(prj));
    action->registerPlugin(static_cast<ModActionPluginIf*>(nullptr));
    QCOMPARE(texts(action->menu(ModActionHookIf::eActionClassHelp)), QStringList({"prjm0"}));

    ActionPlugin stranger(QStringLiteral("x"));
    // A marker that is compared but never followed. It shows that unregistering a plug-in which
    // was never registered leaves its hook alone.
    stranger.ModActionPluginIf::hook = reinterpret_cast<ModActionHookIf*>(0x1);
    action->unregisterPlugin(static_cast<ModActionPluginIf*>(&stranger));
    QCOMPARE(stranger.ModActionPluginIf::hook, reinterpret_cast<ModActionHookIf*>(0x1));
    stranger.ModActionPluginIf::hook = nullptr;
}

void TestModAction::interModPluginGetsHook()
{
    InterModPlugin inter;
    action->modRegisterPlugins({&inter, action});
    QCOMPARE(inter.hook, static_cast<ModActionHookIf*>(action));
    // This plug-in hands out no actions, yet it gets the hook through the same list and loses it
    // in the same way.
    action->unregisterPlugin(&inter);
    QVERIFY(!inter.hook);
}

void TestModAction::noRefreshAfterExitIntermod()
{
    editor->give(ModActionHookIf::eActionClassNavigation, 1, 0);
    startWith({editor});
    QCOMPARE(action->modExitRequest(), ModPluginIf::eExitAnswer_t::eAgreed);
    // From here on the menus are frozen. Registering a plug-in is still accepted, but no longer
    // leads to a refill.
    action->modExitIntermod();
    ActionPlugin late(QStringLiteral("late"));
    late.give(ModActionHookIf::eActionClassNavigation, 1, 0);
    action->registerPlugin(static_cast<ModActionPluginIf*>(&late));
    // The menus keep their last content.
    QCOMPARE(texts(action->menu(ModActionHookIf::eActionClassNavigation)), QStringList({"edm0"}));
    // late is on the stack, so it has to be unregistered before it is destroyed at the end of this
    // function.
    action->unregisterPlugin(static_cast<ModActionPluginIf*>(&late));
}

QTEST_MAIN(TestModAction)
#include "tst_modaction.moc"
