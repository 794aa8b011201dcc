/*
 * Drives the assembler front end through its public interfaces and checks what reaches fake
 * message, GUI, project, source, editor and navigator services. For every test, init() builds new
 * fakes and a new front end and hooks them together, and cleanup() deletes them. Tests then change
 * the shared fakes or the front end's settings record, trigger a call such as prjOpen(),
 * assemble() or configPageClose(), and compare the recorded messages, groups, stored keys or
 * widgets. Opening a project overwrites most of the record, so tests plant stored keys before
 * openProject() and direct record edits after it.
 */
#include "Common/MyWidgets/MyFileSelectOpen.h"
#include "Common/MyWidgets/MyFileSelectSave.h"
#include "ModAsmFe/AsmFeCharsets.h"
#include "ModAsmFe/AsmFeConfig.h"
#include "ModAsmFe/AsmFeConfigPage.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/AsmFeStatusBar.h"
#include "ModAsmFe/ModAsmFe.h"
#include "ModAsmFe/TargetHexConfig.h"
#include "ModAsmFe/TargetMapperConfigWidget.h"
#include "ModAsmFe/TargetMemConfig.h"
#include "ModAsmFe/TargetVerilogConfig.h"
#include "ModAsmFe/TargetVhdlConfig.h"
#include "ModSrcNavi/ModSrcNaviIf.h"

#include "FakeEditor.h"
#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"
#include "NullModule.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCodec>
#include <QtTest>

using nsModAsmFe::AsmFeActions;
using nsModAsmFe::AsmFeCharsets;
using nsModAsmFe::AsmFeConfigPage;
using nsModAsmFe::ModAsmFe;

namespace
{

/// A module of the list that implements none of the front end's kinds.
class Bystander : public NullModule
{
};

// Implements two plugin kinds at once, so a registration test can see which one the front end
// prefers. Both bases carry their own hook, so it has to be named with its base class.
class FrontEndUser : public Bystander, public ModAsmFePluginIf, public ModAsmFePluginIfInterMod
{
};

// Small back end that accepts both assembler stages and records what the front end tells it. It is
// no module by itself, so the classes below can mix it with Bystander.
class Backend : public ModAsmFePluginIfBackend
{
public:
    QString processorName() override
    {
        // Counting the calls lets registrationPrecedence() tell a bound back end (1) from one that
        // was passed over (0).
        ++nameAsked;
        return QStringLiteral("Xilinx PicoBlaze 6");
    }
    QString processorDefine() override { return QStringLiteral("PROC::XPBLZE6"); }
    QHash<QString, int>* regNames() override { return &regs; }
    QHash<QString, int>* regBankNames() override { return nullptr; }
    bool assembleStage1() override { return true; }
    bool assembleStage2() override { return true; }
    // One entry is added per call, so comparing the whole list with {false} checks both the
    // outcome and that it was reported exactly once.
    void setAssembled(bool assembled) override { results << assembled; }
    int beConfig() override { return 1024; }
    QHash<QString, int> regs{{QStringLiteral("s0"), 0}};
    QList<bool> results;
    int nameAsked = 0;
};

// Offers the InterMod and the back-end kind together. The using declaration makes a plain hook
// mean the InterMod one, which would otherwise be ambiguous; the other is reached as
// Backend::hook.
class InterModAndBackend : public Bystander, public ModAsmFePluginIfInterMod, public Backend
{
public:
    using ModAsmFePluginIfInterMod::hook;
};

// Combines a module with the back-end kind alone, which is the one case in
// registrationPrecedence() where the back end gets bound.
class BackendModule : public Bystander, public Backend
{
};

/// Records what the front end asks of the navigator.
class FakeSrcNavi : public ModSrcNaviHookIf
{
public:
    // Hooks the fake into the plugin by writing its public pointer, with null ignored. No list of
    // plugins is kept, so whoever registers must also unregister before the fake goes out of
    // scope.
    void registerPlugin(ModSrcNaviPluginIf* p) override { if (p) p->hook = this; }
    void unregisterPlugin(ModSrcNaviPluginIf* p) override { if (p) p->hook = nullptr; }
    void clearTagList() override { calls << QStringLiteral("clear"); }
    void addTag(nsModSrcNavi::NaviTag* tag) override;
    void showTagList() override { calls << QStringLiteral("show"); }
    // Holds the calls in the order they came in, so a test can check that clearing precedes
    // showing.
    QStringList calls;
};

// Notes that a tag arrived. The tag itself is neither read, stored nor deleted.
void FakeSrcNavi::addTag(nsModSrcNavi::NaviTag*)
{
    calls << QStringLiteral("add");
}

} // namespace

// QtTest runs the private slots in order of declaration, with init() before and cleanup() after
// each test function and each of its data rows. A slot whose name ends in _data supplies the rows
// for the slot without that ending.
class TestModAsmFe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void registrationPrecedence();
    void registrationRules();
    void backendBinding();
    void droppingBackendClearsHighlighter();
    void navigatorTagsFollowRunsAndClose();
    void assemblerActions();
    void actionEnablingFollowsProject();
    void groupEnabling();
    void triggeringWriteButton2RunsWithEvent2();
    void instMemConfigBeforeFirstRun();
    void lifeCycle();
    void defaultCodec_data();
    void defaultCodec();
    void charsetNames();
    void openWithoutKeysGivesDefaults();
    void keysRoundTrip();
    void storedValuesAreRead();
    void pageShowsAndAppliesRecord();
    void pageCancelLeavesRecord();
    void pageDefaults();
    void pageFieldsRelativeToRelativelyOpenedProject();
    void pageCharsetMatching_data();
    void pageCharsetMatching();
    void pageBasics();
    void fileFieldBrowse_data();
    void fileFieldBrowse();
    void runWithoutProjectDoesNothing();
    void runWithoutBackend();
    void runReportsUnreadableFile();

private:
    void openProject();
    // Finds a widget by type and object name. A missing one ends the whole test program through
    // qFatal(), so callers can use the result without a null check.
    template <class T>
    T* child(QWidget* parent, const QString& name)
    {
        // The search goes through all descendants and returns a single match. Names that occur in
        // several group boxes, such as "outputFile", therefore have to be looked up through their
        // group title instead.
        T* w = parent->findChild<T*>(name);
        if (!w)
            qFatal("missing widget %s", qPrintable(name));
        return w;
    }
    AsmFeConfigPage* openPage();

    // Lives as long as the test object, so files that one test writes are still there for the
    // next. The folder is removed when the object is destroyed.
    QTemporaryDir dir;
    // These five pointers are valid from init() to cleanup() and point to new objects for every
    // test and data row, so no setting or message carries over.
    FakeMsg* msg = nullptr;
    FakeGui* gui = nullptr;
    FakePrj* prj = nullptr;
    FakeSources* sources = nullptr;
    ModAsmFe* mod = nullptr;
};

// If the check of the temporary folder fails here, QtTest skips all the tests instead of running
// them against a bad path.
void TestModAsmFe::initTestCase()
{
    nsTestSupport::initApp();
    QVERIFY(dir.isValid());
}

// Hooks up the services before modInitIntermod(), because tests expect the status bar to be in the
// fake GUI right afterwards. No editor, navigator or back end is registered here; tests that need
// one create it locally.
void TestModAsmFe::init()
{
    msg = new FakeMsg;
    gui = new FakeGui;
    prj = new FakePrj;
    sources = new FakeSources;
    mod = new ModAsmFe;
    msg->registerPlugin(static_cast<ModMsgPluginIf*>(mod));
    gui->registerPlugin(static_cast<ModGuiPluginIf*>(mod));
    prj->registerPlugin(static_cast<ModPrjPluginIf*>(mod));
    sources->registerPlugin(static_cast<ModSourcesPluginIf*>(mod));
    mod->modInitIntermod();
}

// The module goes first, while the fakes it is hooked to still exist.
void TestModAsmFe::cleanup()
{
    delete mod;
    delete sources;
    delete prj;
    delete gui;
    delete msg;
}

// Sets the path before prjOpen(), as the front end works out relative file names from the
// project's folder. Neither the project file nor its folder is created, so a test that needs real
// files has to make the folder itself.
void TestModAsmFe::openProject()
{
    prj->filePath = dir.path() + QStringLiteral("/prj/p.nublo");
    mod->prjOpen();
}

// Gets the page through the interface, checks its real type and fills it from the current record.
// The result is null if the type does not match. The caller has to end with configPageClose(),
// where true applies the page and false drops it.
AsmFeConfigPage* TestModAsmFe::openPage()
{
    nsModConfig::ModConfigPagePluginIf* pageIf = mod->configPage(0);
    auto* page = dynamic_cast<AsmFeConfigPage*>(pageIf);
    if (page)
        mod->configPageSetConfig(pageIf);
    return page;
}

// A module may implement several plugin kinds, yet it is registered for one of them: front end
// first, then InterMod, then back end.
void TestModAsmFe::registrationPrecedence()
{
    FrontEndUser user;
    InterModAndBackend both;
    BackendModule backendOnly;
    Bystander other;
    // The null entry and the module without any matching kind must be passed over without stopping
    // the walk through the list.
    mod->modRegisterPlugins({&other, nullptr, &user, &both, &backendOnly});

    // The front-end kind wins over the InterMod kind.
    QCOMPARE(user.ModAsmFePluginIf::hook, static_cast<ModAsmFeHookIf*>(mod));
    // The second kind of the same object stays unhooked, which shows that the search ends at the
    // first match.
    QVERIFY(!user.ModAsmFePluginIfInterMod::hook);
    // The InterMod kind wins over the back-end kind: no back end bound.
    QCOMPARE(both.ModAsmFePluginIfInterMod::hook, static_cast<ModAsmFeHookIf*>(mod));
    QVERIFY(!both.Backend::hook);
    QCOMPARE(both.nameAsked, 0);
    // A back end alone is bound.
    QCOMPARE(backendOnly.hook, static_cast<ModAsmFeHookIf*>(mod));
    // Binding asks for the processor name exactly once.
    QCOMPARE(backendOnly.nameAsked, 1);

    // The registered user is listed: unregistering clears its pointer.
    mod->unregisterPlugin(static_cast<ModAsmFePluginIf*>(&user));
    QVERIFY(!user.ModAsmFePluginIf::hook);
}

// Checks null arguments, double registration and unregistering of unknown plugins. Hooks are
// cleared just for plugins that the front end has in its list.
void TestModAsmFe::registrationRules()
{
    FrontEndUser user;
    // The six null calls have no result to compare; coming back from them without a crash is the
    // test.
    mod->registerPlugin(static_cast<ModAsmFePluginIf*>(nullptr));
    mod->unregisterPlugin(static_cast<ModAsmFePluginIf*>(nullptr));
    mod->registerPlugin(static_cast<ModAsmFePluginIfInterMod*>(nullptr));
    mod->unregisterPlugin(static_cast<ModAsmFePluginIfInterMod*>(nullptr));
    mod->registerPlugin(static_cast<ModAsmFePluginIfBackend*>(nullptr));
    mod->unregisterPlugin(static_cast<ModAsmFePluginIfBackend*>(nullptr));

    // Not listed: unregistering leaves the pointer alone.
    user.ModAsmFePluginIf::hook = reinterpret_cast<ModAsmFeHookIf*>(&user);
    mod->unregisterPlugin(static_cast<ModAsmFePluginIf*>(&user));
    QCOMPARE(user.ModAsmFePluginIf::hook, reinterpret_cast<ModAsmFeHookIf*>(&user));

    // Registering twice must leave one entry. A second entry would let the later unregister call
    // clear the pointer that is put back by hand below.
    mod->registerPlugin(static_cast<ModAsmFePluginIf*>(&user));
    mod->registerPlugin(static_cast<ModAsmFePluginIf*>(&user));
    QCOMPARE(user.ModAsmFePluginIf::hook, static_cast<ModAsmFeHookIf*>(mod));
    mod->unregisterPlugin(static_cast<ModAsmFePluginIf*>(&user));
    QVERIFY(!user.ModAsmFePluginIf::hook);
    // Listed once only: a second unregister finds nothing.
    user.ModAsmFePluginIf::hook = mod;
    mod->unregisterPlugin(static_cast<ModAsmFePluginIf*>(&user));
    QCOMPARE(user.ModAsmFePluginIf::hook, static_cast<ModAsmFeHookIf*>(mod));

    // The InterMod kind is handled through its own overloads, independent of the front-end
    // registration above.
    mod->registerPlugin(static_cast<ModAsmFePluginIfInterMod*>(&user));
    QCOMPARE(user.ModAsmFePluginIfInterMod::hook, static_cast<ModAsmFeHookIf*>(mod));
    mod->unregisterPlugin(static_cast<ModAsmFePluginIfInterMod*>(&user));
    QVERIFY(!user.ModAsmFePluginIfInterMod::hook);
}

// Follows the processor name in the status bar: empty at first, set when a back end is bound, kept
// when it goes, and emptied by closing the project.
void TestModAsmFe::backendBinding()
{
    // The bar is fetched from the fake GUI, which also shows that init() placed it at this
    // location. The cast gives null if another widget sits there.
    auto* bar = qobject_cast<nsModAsmFe::AsmFeStatusBar*>(gui->current.value(ModGuiHookIf::eLocationStatusBar2));
    QVERIFY(bar);
    QLabel* caption = bar->findChild<QLabel*>(QStringLiteral("statusBarTitle"));
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Processor:"));
    QVERIFY(bar->processorName().isEmpty());
    Backend be;
    mod->registerPlugin(&be);
    QCOMPARE(be.hook, static_cast<ModAsmFeHookIf*>(mod));
    QCOMPARE(bar->processorName(), QStringLiteral("Xilinx PicoBlaze 6"));
    mod->unregisterPlugin(&be);
    QVERIFY(!be.hook);
    // The name stays until the project closes.
    QCOMPARE(bar->processorName(), QStringLiteral("Xilinx PicoBlaze 6"));
    mod->prjClose();
    QVERIFY(bar->processorName().isEmpty());
}

void TestModAsmFe::droppingBackendClearsHighlighter()
{
    FakeEditor editor;
    editor.registerPlugin(static_cast<ModEditorPluginIf*>(mod));
    Backend be;
    mod->registerPlugin(&be);
    // The rule is planted by hand, because with an empty rule set the check below would pass even
    // if nothing had been cleared.
    editor.highlightRules << qMakePair(ModEditorHookIf::eHighlightRule_t(2), QStringLiteral("\\bs0\\b"));
    mod->unregisterPlugin(&be);
    QVERIFY(editor.highlightRules.isEmpty());
    // The editor is a local object and dies before cleanup() deletes the module, so it has to be
    // detached here.
    editor.unregisterPlugin(static_cast<ModEditorPluginIf*>(mod));
}

// Checks the order of navigator calls for a failing run and for closing a project.
void TestModAsmFe::navigatorTagsFollowRunsAndClose()
{
    FakeSrcNavi navi;
    navi.registerPlugin(static_cast<ModSrcNaviPluginIf*>(mod));
    Backend be;
    mod->registerPlugin(&be);
    // A source that cannot be read: the parse stage fails, the list is shown all the same.
    sources->srcFiles = QStringList{dir.path() + QStringLiteral("/prj/missing.psm")};
    openProject();
    // Drops whatever opening the project recorded, so that the list below belongs to the run
    // alone.
    navi.calls.clear();
    mod->srcFileContentChanged();
    // The old tags are removed first and the list is shown at the end. No "add" comes between, as
    // the single source could not be read.
    QCOMPARE(navi.calls, (QStringList{QStringLiteral("clear"), QStringLiteral("show")}));
    navi.calls.clear();
    // The path is emptied first, so the front end sees no open project while it handles the close.
    prj->filePath.clear();
    mod->prjClose();
    // Closing clears the tags without showing the list again.
    QCOMPARE(navi.calls, QStringList{QStringLiteral("clear")});
    // Takes the hook back while the local navigator still exists; cleanup() deletes the module
    // later.
    navi.unregisterPlugin(static_cast<ModSrcNaviPluginIf*>(mod));
}

// Pins down the position, text and number of the four menu entries. Other tests pick actions by
// position, with 0 for running and 2 and 3 for the write buttons, so a new order here affects them
// too.
void TestModAsmFe::assemblerActions()
{
    const QList<QAction*> menu = mod->menuActions(ModActionHookIf::eActionClassAssembler);
    QCOMPARE(menu.size(), 4);
    QVERIFY(menu.at(1)->isSeparator());
    const QStringList texts{QStringLiteral("Run assembler"), QString(), QStringLiteral("Write output files button 1"),
                            QStringLiteral("Write output files button 2")};
    // The numbers are what the actions carry as data: the entry at position 2 carries 1 and the
    // one at position 3 carries 2. The -1 fills the separator's place and is not compared, since
    // the loop skips it.
    const QList<int> data{0, -1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(menu.at(i)->text(), texts.at(i));
        if (i == 1)
            continue;
        QCOMPARE(menu.at(i)->toolTip(), texts.at(i));
        QCOMPARE(menu.at(i)->data().toInt(), data.at(i));
        QVERIFY(!menu.at(i)->icon().pixmap(16).isNull());
        QVERIFY(!menu.at(i)->isCheckable());
        QVERIFY(menu.at(i)->shortcut().isEmpty());
    }
    // The lists hold pointers, so equality means that menu and tool bar share the same action
    // objects. Enabling one in the menu enables it in the tool bar as well.
    QCOMPARE(mod->toolBarActions(ModActionHookIf::eActionClassAssembler), menu);
    // Walks the enum values from configuration to help and expects no actions for any class but
    // the assembler's. A class added within this range is covered without a change here.
    for (int c = ModActionHookIf::eActionClassConfiguration; c <= ModActionHookIf::eActionClassHelp; ++c) {
        if (c == ModActionHookIf::eActionClassAssembler)
            continue;
        QVERIFY(mod->menuActions(static_cast<ModActionHookIf::eActionClass_t>(c)).isEmpty());
        QVERIFY(mod->toolBarActions(static_cast<ModActionHookIf::eActionClass_t>(c)).isEmpty());
    }
}

// The run action depends on an open project alone, while the write buttons also need a run that
// got through.
void TestModAsmFe::actionEnablingFollowsProject()
{
    // The list is fetched once and used to the end, which relies on the front end changing its
    // actions in place rather than building new ones.
    const QList<QAction*> a = mod->menuActions(ModActionHookIf::eActionClassAssembler);
    for (QAction* action : a)
        QVERIFY(!action->isEnabled());
    openProject();
    QVERIFY(a.at(0)->isEnabled());
    QVERIFY(!a.at(2)->isEnabled());
    QVERIFY(!a.at(3)->isEnabled());
    // A run that does not get through leaves the write buttons off.
    mod->assemble(ModAsmFe::eAssembleEventNone);
    QVERIFY(a.at(0)->isEnabled());
    QVERIFY(!a.at(2)->isEnabled());
    QVERIFY(!a.at(3)->isEnabled());
    // As when a real project closes, the path is gone before prjClose() is called.
    prj->filePath.clear();
    mod->prjClose();
    for (QAction* action : a)
        QVERIFY(!action->isEnabled());
}

// Tests the action group alone, without the module: one call switches the whole group, the other a
// single action.
void TestModAsmFe::groupEnabling()
{
    AsmFeActions group;
    const QList<QAction*> a = group.menuActions();
    group.setEnabled(false);
    // Enabling one action must leave the other three off, including the separator at position 1.
    group.setEnabled(AsmFeActions::eActionWriteBut1, true);
    QVERIFY(!a.at(0)->isEnabled());
    QVERIFY(!a.at(1)->isEnabled());
    QVERIFY(a.at(2)->isEnabled());
    QVERIFY(!a.at(3)->isEnabled());
    // The separator is switched on as well. This matters for the trigger below, which a disabled
    // action would ignore anyway.
    group.setEnabled(true);
    for (QAction* action : a)
        QVERIFY(action->isEnabled());
    // Triggering the separator starts nothing.
    QSignalSpy spy(&group, &AsmFeActions::triggered);
    a.at(1)->trigger();
    QCOMPARE(spy.count(), 0);
}

// Follows a click from the action through the group's signal to a full run.
void TestModAsmFe::triggeringWriteButton2RunsWithEvent2()
{
    Backend be;
    mod->registerPlugin(&be);
    openProject();
    // An old message is planted so that its absence afterwards proves that the run cleared the
    // view.
    msg->entries.append({ModMsgHookIf::eMsgTypeInfo, QStringLiteral("old"), QUrl(), nsModMsg::MsgUrl()});
    QAction* write2 = mod->menuActions(ModActionHookIf::eActionClassAssembler).at(3);
    // Opening a project leaves the write buttons off, and trigger() on a disabled action does
    // nothing, so the button is enabled by hand.
    write2->setEnabled(true);
    // The signal comes from the group rather than from the single action, so the spy is set on the
    // group that owns it.
    QSignalSpy spy(qobject_cast<AsmFeActions*>(write2->actionGroup()), &AsmFeActions::triggered);
    write2->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<AsmFeActions::eAction_t>(), AsmFeActions::eActionWriteBut2);
    // The view was cleared and a run took place.
    QVERIFY(!msg->infos().contains(QStringLiteral("old")));
    QVERIFY(msg->groups.contains(QStringLiteral("Assembling...")));
    // The processor define is the first message left, so the charset message from opening the
    // project was cleared too.
    QCOMPARE(msg->infos().first(), QStringLiteral("Set processor define: PROC::XPBLZE6"));
    // A project without sources has no instructions: the run fails.
    QVERIFY(msg->errors().contains(QStringLiteral("No Instructions found!")));
    // The back end hears of the failure once, as a single false.
    QCOMPARE(be.results, QList<bool>{false});
}

// Before any run the front end has no memory layout to report, but its helpers and directive lists
// must already exist.
void TestModAsmFe::instMemConfigBeforeFirstRun()
{
    // The start values differ from the expected ones, so the zeros and the false below prove that
    // the call writes its outputs even when it returns false.
    int size = -1;
    int count = -1;
    bool high = true;
    QVERIFY(!mod->isAssembled());
    QVERIFY(!mod->instMemConfig(&size, &count, &high));
    QCOMPARE(size, 0);
    QCOMPARE(count, 0);
    QCOMPARE(high, false);
    // Other code may fetch these objects before the first run, so none of them may be null.
    QVERIFY(mod->fileHndlr());
    QVERIFY(mod->msgHndlr());
    QVERIFY(mod->parseArg());
    QVERIFY(mod->labelList() && mod->equList() && mod->orgList() && mod->setList() && mod->opcodeList()
            && mod->ioDevList());
}

// Checks start and end of the module. Leaving is agreed to both without and with an open project.
void TestModAsmFe::lifeCycle()
{
    QWidget* bar = gui->current.value(ModGuiHookIf::eLocationStatusBar2);
    QVERIFY(qobject_cast<nsModAsmFe::AsmFeStatusBar*>(bar));
    QCOMPARE(gui->widgets.value(bar).name, QString());
    QCOMPARE(mod->msgHndlr()->hook, static_cast<ModMsgHookIf*>(msg));
    QCOMPARE(mod->modExitRequest(), ModPluginIf::eExitAnswer_t::eAgreed);
    openProject();
    QCOMPARE(mod->modExitRequest(), ModPluginIf::eExitAnswer_t::eAgreed);
    // Takes the widget out of the GUI and drops the message hook. cleanup() still deletes the
    // module afterwards, so deleting must also work after this call.
    mod->modExitIntermod();
    QVERIFY(!gui->hasWidget(ModGuiHookIf::eLocationStatusBar2, bar));
    QVERIFY(!mod->msgHndlr()->hook);
}

// A success message shows the codec's own name, so "utf8" is reported as UTF-8 and "latin1" as
// ISO-8859-1. A failure message repeats the name that was asked for.
void TestModAsmFe::defaultCodec_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("codec");
    QTest::newRow("utf-8") << "UTF-8" << "Setting default charset to: UTF-8" << true;
    QTest::newRow("codec's own name") << "utf8" << "Setting default charset to: UTF-8" << true;
    QTest::newRow("alias") << "latin1" << "Setting default charset to: ISO-8859-1" << true;
    QTest::newRow("unknown") << "no-such-charset" << "Can not get default text codec from charset: no-such-charset"
                             << false;
    QTest::newRow("empty") << "" << "Can not get default text codec from charset: " << false;
}

void TestModAsmFe::defaultCodec()
{
    QFETCH(QString, charset);
    QFETCH(QString, message);
    QFETCH(bool, codec);
    // Puts a working codec in place first. The rows that fail then show that the old codec is
    // dropped and defaultTextCodec() returns null, rather than the previous one staying in use.
    mod->setupDefaultCodec(QStringLiteral("UTF-8"));
    // Removes the message of the first call, so exactly one entry must come from the call being
    // tested.
    msg->entries.clear();
    mod->setupDefaultCodec(charset);
    QCOMPARE(msg->entries.size(), 1);
    QCOMPARE(msg->entries.first().text, message);
    QCOMPARE(msg->entries.first().type, codec ? ModMsgHookIf::eMsgTypeInfo : ModMsgHookIf::eMsgTypeError);
    QVERIFY(msg->entries.first().srcUrl.isEmpty());
    QCOMPARE(mod->defaultTextCodec() != nullptr, codec);
}

// The list of names has to be sorted, free of duplicates and in upper case, and the lookup has to
// find a codec by more than its exact spelling.
void TestModAsmFe::charsetNames()
{
    const QStringList names = AsmFeCharsets::names();
    QVERIFY(names.contains(QStringLiteral("UTF-8")));
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(names, sorted);
    // A set drops duplicates, so equal sizes mean that every name occurs once.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const QString& n : names)
        QCOMPARE(n, n.toUpper());
    // The lookup ignores letter case: "utf-8" gives the position of "UTF-8". An unknown name gives
    // a negative index.
    QCOMPARE(AsmFeCharsets::indexOf(names, QStringLiteral("utf-8")), names.indexOf(QStringLiteral("UTF-8")));
    QVERIFY(AsmFeCharsets::indexOf(names, QStringLiteral("no-such-charset")) < 0);
    // Same codec under a name the list does not carry.
    const QStringList few{QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-8")};
    // "latin1" matches neither entry as text. It is found at 0 because it names the same codec as
    // ISO-8859-1.
    QCOMPARE(AsmFeCharsets::indexOf(few, QStringLiteral("latin1")), 0);
}

// Opening a project that stores no keys must reset the record instead of leaving values from an
// earlier project in it.
void TestModAsmFe::openWithoutKeysGivesDefaults()
{
    // These values all differ from the defaults, so any of them that survives the opening shows up
    // below.
    mod->defaultCharset = QStringLiteral("ISO-8859-1");
    mod->behaviorEqu = 2;
    mod->behaviorChkIntVector = 0;
    mod->targetHex->en = true;
    mod->targetMem->writeFileEventSave = true;
    mod->targetVhdl->outputFile = QStringLiteral("/x/y.vhd");
    openProject();
    QCOMPARE(mod->defaultCharset, QStringLiteral("UTF-8"));
    QCOMPARE(mod->behaviorCharset, 1);
    QCOMPARE(mod->behaviorEqu, 1);
    QCOMPARE(mod->behaviorSet, 1);
    // Not a project setting: it keeps what the page set.
    QCOMPARE(mod->asmBehaviorChkIntVector(), 0);
    // All four outputs start switched off. Their button events are on and the save event is off,
    // so switching an output on is enough to have the buttons write it.
    QVERIFY(!mod->targetVhdl->en && !mod->targetVerilog->en && !mod->targetHex->en && !mod->targetMem->en);
    QVERIFY(mod->targetHex->writeFileEventBut1 && mod->targetHex->writeFileEventBut2);
    QVERIFY(!mod->targetMem->writeFileEventSave);
    QVERIFY(mod->targetMem->gapStuffingEn);
    QVERIFY(mod->targetVhdl->outputFile.isEmpty());
    QVERIFY(mod->targetVerilog->entityName.isEmpty());
    // A single message also shows that opening sets up the codec exactly once.
    QCOMPARE(msg->infos(), QStringList{QStringLiteral("Setting default charset to: UTF-8")});
    // Opening sets the base folder for relative names too: with the project in <dir>/prj, the file
    // <dir>/prj/a.psm becomes "a.psm".
    QCOMPARE(mod->fileHndlr()->convToRelPath(dir.path() + QStringLiteral("/prj/a.psm")), QStringLiteral("a.psm"));
}

// Saves a record with many non-default values, checks the stored text key by key, and then loads
// it into a second front end.
void TestModAsmFe::keysRoundTrip()
{
    // Opened before the values are set, because opening would put the defaults back.
    openProject();
    const QString prjDir = dir.path() + QStringLiteral("/prj");
    mod->defaultCharset = QStringLiteral("ISO-8859-15");
    mod->behaviorCharset = 0;
    mod->behaviorEqu = 2;
    mod->behaviorSet = 0;
    mod->targetVhdl->en = true;
    mod->targetVhdl->writeFileEventBut1 = false;
    mod->targetVhdl->writeFileEventSave = true;
    mod->targetVhdl->entityName = QStringLiteral("prog_rom");
    // Lies outside the project folder on purpose: seen from <dir>/prj, <dir>/lib/tmpl.vhd is
    // stored as "../lib/tmpl.vhd". Files inside the folder lose the prefix, as with
    // "out/prog.vhd".
    mod->targetVhdl->templateFile = dir.path() + QStringLiteral("/lib/tmpl.vhd");
    mod->targetVhdl->outputFile = prjDir + QStringLiteral("/out/prog.vhd");
    mod->targetVerilog->en = true;
    mod->targetVerilog->writeFileEventBut2 = false;
    mod->targetVerilog->entityName = QStringLiteral("vrom");
    mod->targetVerilog->templateFile = prjDir + QStringLiteral("/tmpl.v");
    mod->targetVerilog->outputFile = QString();
    mod->targetHex->en = true;
    mod->targetHex->writeFileEventSave = true;
    mod->targetHex->outputFile = prjDir + QStringLiteral("/out/prog.hex");
    mod->targetMem->writeFileEventBut1 = false;
    mod->targetMem->outputFile = prjDir + QStringLiteral("/prog.mem");
    mod->targetMem->gapStuffingEn = false;
    mod->prjSave();

    // Each line is a key and its stored value. Switches are stored as 1 or 0 and paths relative to
    // the project folder. Existing project files depend on these names, so changing one here means
    // old files are no longer read in full.
    const QStringList expected{
        "AsmFe/defaultCharset=ISO-8859-15",
        "AsmFe/behavior/charset=0",
        "AsmFe/behavior/equ=2",
        "AsmFe/behavior/set=0",
        "AsmFe/target/vhdl/en=1",
        "AsmFe/target/vhdl/writeFileEventBut1=0",
        "AsmFe/target/vhdl/writeFileEventBut2=1",
        "AsmFe/target/vhdl/writeFileEventSave=1",
        "AsmFe/target/vhdl/entityName=prog_rom",
        "AsmFe/target/vhdl/templateFile=../lib/tmpl.vhd",
        "AsmFe/target/vhdl/outputFile=out/prog.vhd",
        "AsmFe/target/verilog/en=1",
        "AsmFe/target/verilog/writeFileEventBut1=1",
        "AsmFe/target/verilog/writeFileEventBut2=0",
        "AsmFe/target/verilog/writeFileEventSave=0",
        "AsmFe/target/verilog/entityName=vrom",
        "AsmFe/target/verilog/templateFile=tmpl.v",
        "AsmFe/target/verilog/outputFile=",
        "AsmFe/target/hex/en=1",
        "AsmFe/target/hex/writeFileEventBut1=1",
        "AsmFe/target/hex/writeFileEventBut2=1",
        "AsmFe/target/hex/writeFileEventSave=1",
        "AsmFe/target/hex/outputFile=out/prog.hex",
        "AsmFe/target/mem/en=0",
        "AsmFe/target/mem/writeFileEventBut1=0",
        "AsmFe/target/mem/writeFileEventBut2=1",
        "AsmFe/target/mem/writeFileEventSave=0",
        "AsmFe/target/mem/outputFile=prog.mem",
        "AsmFe/target/mem/gapStuffingEn=0",
    };
    for (const QString& line : expected) {
        // Splits at the first equals sign; section() from index 1 keeps the rest.
        // "AsmFe/behavior/equ=2" gives the key "AsmFe/behavior/equ" and the value "2".
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const QString value = line.section(QLatin1Char('='), 1);
        // The fallback text matches no expected value, so a key that was not written fails the
        // comparison instead of passing for an empty one.
        QCOMPARE(prj->value(key, QStringLiteral("<missing>")), value);
    }

    // A second front end reads the same project back.
    ModAsmFe other;
    // A message fake of its own keeps the second front end's messages apart from those of the
    // first.
    FakeMsg otherMsg;
    otherMsg.registerPlugin(static_cast<ModMsgPluginIf*>(&other));
    prj->registerPlugin(static_cast<ModPrjPluginIf*>(&other));
    other.modInitIntermod();
    other.prjOpen();
    QCOMPARE(other.defaultCharset, mod->defaultCharset);
    QCOMPARE(other.behaviorCharset, 0);
    QCOMPARE(other.behaviorEqu, 2);
    QCOMPARE(other.behaviorSet, 0);
    QCOMPARE(other.targetVhdl->en, true);
    QCOMPARE(other.targetVhdl->writeFileEventBut1, false);
    QCOMPARE(other.targetVhdl->writeFileEventBut2, true);
    QCOMPARE(other.targetVhdl->writeFileEventSave, true);
    QCOMPARE(other.targetVhdl->entityName, mod->targetVhdl->entityName);
    // Comparing with the first record shows that the stored relative path becomes the same
    // absolute path again.
    QCOMPARE(other.targetVhdl->templateFile, mod->targetVhdl->templateFile);
    QCOMPARE(other.targetVhdl->outputFile, mod->targetVhdl->outputFile);
    QCOMPARE(other.targetVerilog->en, true);
    QCOMPARE(other.targetVerilog->writeFileEventBut2, false);
    QCOMPARE(other.targetVerilog->entityName, mod->targetVerilog->entityName);
    QCOMPARE(other.targetVerilog->templateFile, mod->targetVerilog->templateFile);
    QCOMPARE(other.targetVerilog->outputFile, QString());
    QCOMPARE(other.targetHex->en, true);
    QCOMPARE(other.targetHex->writeFileEventSave, true);
    QCOMPARE(other.targetHex->outputFile, mod->targetHex->outputFile);
    QCOMPARE(other.targetMem->en, false);
    QCOMPARE(other.targetMem->writeFileEventBut1, false);
    QCOMPARE(other.targetMem->outputFile, mod->targetMem->outputFile);
    QCOMPARE(other.targetMem->gapStuffingEn, false);
    QCOMPARE(otherMsg.infos(), QStringList{QStringLiteral("Setting default charset to: ISO-8859-15")});
}

// Feeds stored values that saving from the page would not produce, to show how tolerant reading
// is.
void TestModAsmFe::storedValuesAreRead()
{
    // Hand-edited values: any integer but 0 is true; the charset is taken as written.
    prj->setValue(QStringLiteral("AsmFe/target/hex/en"), 7);
    prj->setValue(QStringLiteral("AsmFe/target/mem/writeFileEventBut1"), 0);
    prj->setValue(QStringLiteral("AsmFe/target/hex/outputFile"), QStringLiteral("sub/../x.hex"));
    prj->setValue(QStringLiteral("AsmFe/defaultCharset"), QStringLiteral("utf-8"));
    openProject();
    QVERIFY(mod->targetHex->en);
    QVERIFY(!mod->targetMem->writeFileEventBut1);
    // The dots may remain in the record, so the test cleans the path first: "sub/../x.hex" below
    // <dir>/prj comes to <dir>/prj/x.hex.
    QCOMPARE(QDir::cleanPath(mod->targetHex->outputFile), dir.path() + QStringLiteral("/prj/x.hex"));
    QCOMPARE(mod->defaultCharset, QStringLiteral("utf-8"));
    // The record keeps the name as written, while the message shows the name of the codec that was
    // found.
    QCOMPARE(msg->infos(), QStringList{QStringLiteral("Setting default charset to: UTF-8")});
}

// Goes through one page from showing the record to applying edits, setting up the codec again and
// saving the project.
void TestModAsmFe::pageShowsAndAppliesRecord()
{
    openProject();
    const QString prjDir = dir.path() + QStringLiteral("/prj");
    // Written straight into the record after opening, since the page reads the record and not the
    // project's keys.
    mod->behaviorEqu = 2;
    mod->behaviorChkIntVector = 2;
    mod->targetHex->outputFile = prjDir + QStringLiteral("/out/prog.hex");
    mod->targetMem->writeFileEventSave = true;
    AsmFeConfigPage* page = openPage();
    QVERIFY(page);
    // While the page is open, asking again must return the same object, not a second page.
    QCOMPARE(mod->configPage(0), static_cast<nsModConfig::ModConfigPagePluginIf*>(page));

    QCOMPARE(child<QComboBox>(page, "defaultCharset")->currentText(), QStringLiteral("UTF-8"));
    // The number is read from the item's data, not its index, because the order of items need not
    // follow the values.
    QCOMPARE(child<QComboBox>(page, "behaviorEqu")->currentData().toInt(), 2);
    QCOMPARE(child<QComboBox>(page, "behaviorChkIntVector")->currentText(),
             QStringLiteral("Don't check interrupt vector"));
    QCOMPARE(child<QCheckBox>(page, "memSave")->isChecked(), true);
    QCOMPARE(child<QCheckBox>(page, "hexSave")->isChecked(), false);

    // Edit a few values and apply.
    QComboBox* chk = child<QComboBox>(page, "behaviorChkIntVector");
    // Chosen by text for the same reason. This entry stands for the value 0, which is checked
    // after applying.
    chk->setCurrentIndex(chk->findText(QStringLiteral("Error if not defined by assembler code")));
    QComboBox* cs = child<QComboBox>(page, "defaultCharset");
    cs->setCurrentIndex(cs->findText(QStringLiteral("ISO-8859-1")));
    child<QComboBox>(page, "behaviorSet")->setCurrentIndex(2);
    child<QCheckBox>(page, "vhdlBut1")->setChecked(false);
    child<QCheckBox>(page, "hexSave")->setChecked(true);
    child<QCheckBox>(page, "gapStuffingEn")->setChecked(false);
    // Several group boxes hold a field named "outputFile" or "templateFile", so the title of the
    // surrounding box decides which one is meant.
    QList<MyFileSelect*> fields = page->findChildren<MyFileSelect*>();
    MyFileSelect* hexOut = nullptr;
    MyFileSelect* vhdlTmpl = nullptr;
    for (auto* f : fields) {
        if (f->objectName() == QLatin1String("outputFile")
            && qobject_cast<QGroupBox*>(f->parentWidget())->title() == QLatin1String("Hex output file"))
            hexOut = f;
        if (f->objectName() == QLatin1String("templateFile")
            && qobject_cast<QGroupBox*>(f->parentWidget())->title() == QLatin1String("VHDL output file"))
            vhdlTmpl = f;
    }
    QVERIFY(hexOut && vhdlTmpl);
    QCOMPARE(hexOut->lineEdit()->text(), QStringLiteral("out/prog.hex"));
    // Typed relative to the project folder <dir>/prj, so applying must give <dir>/lib/t.vhd in the
    // record.
    vhdlTmpl->lineEdit()->setText(QStringLiteral("../lib/t.vhd"));
    hexOut->lineEdit()->setText(QString());

    // Takes the page's values into the record and gives the page up. Its widgets must not be used
    // after this.
    mod->configPageClose(true);
    QVERIFY(!mod->configPage(0) || mod->configPage(0) != static_cast<nsModConfig::ModConfigPagePluginIf*>(page));
    // The check above may have opened a new page, so that one is closed without applying. The
    // values checked next also show that this does not undo the earlier apply.
    mod->configPageClose(false);
    QCOMPARE(mod->asmBehaviorChkIntVector(), 0);
    QCOMPARE(mod->defaultCharset, QStringLiteral("ISO-8859-1"));
    QCOMPARE(mod->behaviorSet, 2);
    // With a value of 2 for SET, overwriting is reported neither as an error nor as a warning.
    QVERIFY(!mod->setOverwriteBehaviorError());
    QVERIFY(!mod->setOverwriteBehaviorWarning());
    // A value that was shown but not edited comes back unchanged.
    QCOMPARE(mod->behaviorEqu, 2);
    QVERIFY(!mod->targetVhdl->writeFileEventBut1);
    QVERIFY(mod->targetHex->writeFileEventSave);
    QVERIFY(!mod->targetMem->gapStuffingEn);
    QCOMPARE(mod->targetVhdl->templateFile, dir.path() + QStringLiteral("/lib/t.vhd"));
    QVERIFY(mod->targetHex->outputFile.isEmpty());

    // Applying re-reads the codec.
    msg->entries.clear();
    // Closing a page fills the record, but the codec is set up again in this separate call, and
    // just when the argument is true.
    mod->configPagesClosed(true);
    QCOMPARE(msg->infos(), QStringList{QStringLiteral("Setting default charset to: ISO-8859-1")});
    msg->entries.clear();
    mod->configPagesClosed(false);
    QVERIFY(msg->entries.isEmpty());

    // And the project file gets the page's values.
    mod->prjSave();
    QCOMPARE(prj->value(QStringLiteral("AsmFe/target/vhdl/templateFile"), QString()), QStringLiteral("../lib/t.vhd"));
    QCOMPARE(prj->value(QStringLiteral("AsmFe/target/hex/outputFile"), QStringLiteral("x")), QString());
    QCOMPARE(prj->value(QStringLiteral("AsmFe/behavior/set"), -1), 2);
}

// Closing with false must throw the edits away along with the page.
void TestModAsmFe::pageCancelLeavesRecord()
{
    openProject();
    AsmFeConfigPage* page = openPage();
    QVERIFY(page);
    // QPointer turns null when the object is deleted. As no event loop runs in between, the page
    // has to be deleted within configPageClose() itself.
    QPointer<AsmFeConfigPage> guard(page);
    child<QComboBox>(page, "behaviorCharset")->setCurrentIndex(0);
    child<QCheckBox>(page, "hexBut1")->setChecked(false);
    mod->configPageClose(false);
    QVERIFY(guard.isNull());
    QCOMPARE(mod->behaviorCharset, 1);
    QVERIFY(mod->targetHex->writeFileEventBut1);

    // A new page shows the unchanged record.
    page = openPage();
    QCOMPARE(child<QComboBox>(page, "behaviorCharset")->currentData().toInt(), 1);
    QVERIFY(child<QCheckBox>(page, "hexBut1")->isChecked());
    mod->configPageClose(false);
}

// Defaults change the widgets alone. The record follows when the page is applied, and until then
// the page can be filled from it again.
void TestModAsmFe::pageDefaults()
{
    openProject();
    mod->defaultCharset = QStringLiteral("ISO-8859-1");
    mod->behaviorCharset = 0;
    mod->behaviorChkIntVector = 0;
    mod->targetVerilog->en = true;
    mod->targetVerilog->entityName = QStringLiteral("rom");
    mod->targetMem->gapStuffingEn = false;
    mod->targetMem->writeFileEventSave = true;
    AsmFeConfigPage* page = openPage();
    page->setDefaultConfig();
    QCOMPARE(child<QComboBox>(page, "defaultCharset")->currentText(), QStringLiteral("UTF-8"));
    // All four choices have the default value 1, read from the item data because the index can
    // differ from it.
    for (const char* box : {"behaviorCharset", "behaviorEqu", "behaviorSet", "behaviorChkIntVector"})
        QCOMPARE(child<QComboBox>(page, box)->currentData().toInt(), 1);
    QVERIFY(child<QCheckBox>(page, "gapStuffingEn")->isChecked());
    QVERIFY(!child<QCheckBox>(page, "memSave")->isChecked());
    QVERIFY(child<QCheckBox>(page, "memBut1")->isChecked());
    // Restore shows the record again.
    mod->configPageSetConfig(page);
    QCOMPARE(child<QComboBox>(page, "defaultCharset")->currentText(), QStringLiteral("ISO-8859-1"));
    QCOMPARE(child<QComboBox>(page, "behaviorChkIntVector")->currentData().toInt(), 0);
    // Sets the defaults once more, since the restore just above has undone them, and then applies
    // them.
    page->setDefaultConfig();
    mod->configPageClose(true);
    QCOMPARE(mod->defaultCharset, QStringLiteral("UTF-8"));
    QCOMPARE(mod->behaviorChkIntVector, 1);
    QVERIFY(!mod->targetVerilog->en);
    QVERIFY(mod->targetVerilog->entityName.isEmpty());
    QVERIFY(mod->targetMem->gapStuffingEn);
    QVERIFY(!mod->targetMem->writeFileEventSave);
}

void TestModAsmFe::pageFieldsRelativeToRelativelyOpenedProject()
{
    // A project given by a relative name lives in the folder ".".
    const QString prjDir = dir.path() + QStringLiteral("/prj");
    // The folder has to exist, or setCurrent() would fail.
    QVERIFY(QDir().mkpath(prjDir));
    // The current folder belongs to the whole process, so it is remembered here and put back for
    // the tests that follow.
    const QString oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(prjDir));
    // Set without prjOpen(), so the record is not reset and the page alone has to cope with the
    // bare file name.
    prj->filePath = QStringLiteral("p.nublo");
    mod->targetHex->outputFile = prjDir + QStringLiteral("/out/prog.hex");
    AsmFeConfigPage* page = openPage();
    MyFileSelect* hexOut = nullptr;
    for (MyFileSelect* f : page->findChildren<MyFileSelect*>())
        if (qobject_cast<QGroupBox*>(f->parentWidget())->title() == QLatin1String("Hex output file"))
            hexOut = f;
    QVERIFY(hexOut);
    // Copied out because the widget is gone once the page is closed. The comparisons wait until
    // the current folder is restored, as a failing QCOMPARE returns from the function at once.
    const QString shown = hexOut->lineEdit()->text();
    mod->configPageClose(true);
    QDir::setCurrent(oldCurrent);
    QCOMPARE(shown, QStringLiteral("out/prog.hex"));
    // The field was not edited, so showing "out/prog.hex" and applying it must lead back to the
    // same absolute path.
    QCOMPARE(mod->targetHex->outputFile, prjDir + QStringLiteral("/out/prog.hex"));
}

// Applying replaces a known charset by the spelling in the list, so "utf-8" becomes "UTF-8". An
// unknown name is kept, so opening and applying the page does not lose it.
void TestModAsmFe::pageCharsetMatching_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("applied");
    QTest::newRow("exact") << "UTF-8" << "UTF-8" << "UTF-8";
    QTest::newRow("letter case") << "utf-8" << "UTF-8" << "UTF-8";
    QTest::newRow("unknown kept") << "X-FANTASY-8" << "X-FANTASY-8" << "X-FANTASY-8";
}

void TestModAsmFe::pageCharsetMatching()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, applied);
    mod->defaultCharset = stored;
    AsmFeConfigPage* page = openPage();
    QCOMPARE(child<QComboBox>(page, "defaultCharset")->currentText(), shown);
    // Fills the same page a second time. A name that had to be added for the first filling must
    // still be found and selected.
    mod->configPageSetConfig(page);
    QCOMPARE(child<QComboBox>(page, "defaultCharset")->currentText(), shown);
    mod->configPageClose(true);
    QCOMPARE(mod->defaultCharset, applied);
}

// Covers the fixed parts of the page, such as title, help reference, icon and enabling, plus the
// layout of two choices.
void TestModAsmFe::pageBasics()
{
    AsmFeConfigPage* page = openPage();
    QCOMPARE(page->pageTitle(), QStringLiteral("Assembler"));
    QCOMPARE(page->pageHelpRef(), QStringLiteral("pageId://configPageAsmFe"));
    QVERIFY(!page->pageIcon().pixmap(16).isNull());
    QCOMPARE(page->pageWidget(), static_cast<QWidget*>(page));
    QVERIFY(page->checkConfig());
    page->setPrjConfigEnabled(false);
    QVERIFY(!page->pageIsEnabled());
    page->setPrjConfigEnabled(true);
    QVERIFY(page->pageIsEnabled());
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(), QStringLiteral("Assembler configuration"));
    QComboBox* chk = child<QComboBox>(page, "behaviorChkIntVector");
    QCOMPARE(chk->count(), 3);
    // This box runs against its values: item 0 carries 2 and item 2 carries 0. Code that took the
    // index for the value would swap error and no check.
    QCOMPARE(chk->itemData(0).toInt(), 2);
    QCOMPARE(chk->itemData(2).toInt(), 0);
    QCOMPARE(child<QComboBox>(page, "behaviorEqu")->itemText(0), QStringLiteral("Don't overwrite equations"));
    mod->configPageClose(false);
}

// Group title and field name together pick one of the six path fields. The last column is the
// title its file dialog must show.
void TestModAsmFe::fileFieldBrowse_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("dialogTitle");

    QTest::newRow("vhdl template") << "VHDL output file" << "templateFile" << "Select vhdl template file";
    QTest::newRow("vhdl output") << "VHDL output file" << "outputFile" << "Select vhdl output file";
    QTest::newRow("verilog template") << "Verilog output file" << "templateFile" << "Select verilog template file";
    QTest::newRow("verilog output") << "Verilog output file" << "outputFile" << "Select verilog output file";
    QTest::newRow("hex output") << "Hex output file" << "outputFile" << "Select hex output file";
    QTest::newRow("mem output") << "Mem output file" << "outputFile" << "Select mem target file";
}

// Tests one path field at a time, from the button through the dialog and back into the record. It
// uses the output settings widget and a local record, without module or project.
void TestModAsmFe::fileFieldBrowse()
{
    QFETCH(QString, group);
    QFETCH(QString, field);
    QFETCH(QString, dialogTitle);

    // Every path field of the output settings, with the record field it stands for.
    nsModAsmFe::AsmFeConfig rec;
    const QList<QPair<QString*, QString>> paths{
        {&rec.targetVhdl->templateFile, QStringLiteral("VHDL output file/templateFile")},
        {&rec.targetVhdl->outputFile, QStringLiteral("VHDL output file/outputFile")},
        {&rec.targetVerilog->templateFile, QStringLiteral("Verilog output file/templateFile")},
        {&rec.targetVerilog->outputFile, QStringLiteral("Verilog output file/outputFile")},
        {&rec.targetHex->outputFile, QStringLiteral("Hex output file/outputFile")},
        {&rec.targetMem->outputFile, QStringLiteral("Mem output file/outputFile")}};
    // Will point at the record field behind the tested widget, so that the checks below are the
    // same for all six rows.
    QString* path = nullptr;
    // Every path gets a value below /work/proj/out named after its field. For "Hex output
    // file/outputFile" that is /work/proj/out/outputFile, which the field then shows as
    // "out/outputFile".
    for (const auto& p : paths) {
        *p.first = QStringLiteral("/work/proj/out/") + p.second.section(QLatin1Char('/'), 1);
        if (p.second == group + QLatin1Char('/') + field)
            path = p.first;
    }
    QVERIFY(path);

    // Has to exist before the button is clicked: it answers the file dialogs from its queues, so
    // the click returns without a user.
    ScriptedDialogs dialogs;
    nsModAsmFe::TargetMapperConfigWidget mapper;
    mapper.setConfig(&rec, QStringLiteral("/work/proj"));
    MyFileSelect* select = nullptr;
    for (MyFileSelect* f : mapper.findChildren<MyFileSelect*>()) {
        if (f->objectName() == field && qobject_cast<QGroupBox*>(f->parentWidget())->title() == group)
            select = f;
    }
    QVERIFY(select);
    QCOMPARE(select->lineEdit()->text(), QStringLiteral("out/") + field);

    QPushButton* browse = select->findChild<QPushButton*>(QStringLiteral("buttonOpenFile"));
    QVERIFY(browse);
    // Templates are chosen with the open dialog, output files with the save dialog.
    const bool output = field == QLatin1String("outputFile");
    QCOMPARE(qobject_cast<MyFileSelectSave*>(select) != nullptr, output);
    // The save dialog takes its answer from the queue of single paths, the open dialog from the
    // queue of path lists. One answer is queued, so the second click finds none and counts as
    // cancelled.
    if (output)
        dialogs.paths.enqueue(QStringLiteral("/work/lib/b.x"));
    else
        dialogs.pathLists.enqueue({QStringLiteral("/work/lib/b.x")});
    browse->click();
    QCOMPARE(dialogs.asked, QStringList{dialogTitle});
    // The chosen /work/lib/b.x is outside the base folder /work/proj, so one step up is needed to
    // show it.
    QCOMPARE(select->lineEdit()->text(), QStringLiteral("../lib/b.x"));
    // Copies the widget's fields into the record, where the relative text becomes an absolute path
    // again.
    mapper.config(&rec);
    QCOMPARE(*path, QStringLiteral("/work/lib/b.x"));
    // Cancelled: nothing changes.
    browse->click();
    mapper.config(&rec);
    QCOMPARE(*path, QStringLiteral("/work/lib/b.x"));
    // A typed absolute path stays that path; an emptied field stays empty.
    select->lineEdit()->setText(QStringLiteral("/elsewhere/c"));
    mapper.config(&rec);
    QCOMPARE(*path, QStringLiteral("/elsewhere/c"));
    select->lineEdit()->clear();
    mapper.config(&rec);
    QVERIFY(path->isEmpty());
    // Without a base folder the path is shown as it is.
    *path = QStringLiteral("/work/proj/out/a");
    mapper.setConfig(&rec, QString());
    QCOMPARE(select->lineEdit()->text(), QStringLiteral("/work/proj/out/a"));
}

// Without a project path, a run must end before it touches messages, back end or actions,
// whichever call started it.
void TestModAsmFe::runWithoutProjectDoesNothing()
{
    // A back end is bound, so its absence cannot be what stops the run.
    Backend be;
    mod->registerPlugin(&be);
    msg->entries.clear();
    // The button is switched on as a probe. It has to be on at the end still, which shows that the
    // run did not even reset the actions.
    mod->menuActions(ModActionHookIf::eActionClassAssembler).at(3)->setEnabled(true);
    mod->assemble(ModAsmFe::eAssembleEventSave);
    mod->srcFileListChanged();
    mod->srcFileContentChanged();
    QVERIFY(msg->entries.isEmpty());
    QVERIFY(msg->groups.isEmpty());
    QVERIFY(be.results.isEmpty());
    QVERIFY(mod->menuActions(ModActionHookIf::eActionClassAssembler).at(3)->isEnabled());
}

// Runs on a real source file. Parsing and the directive checks do their work without a back end,
// and the run then fails for want of one.
void TestModAsmFe::runWithoutBackend()
{
    // openProject() does not create the folder, so it has to be made before the source file can be
    // written.
    QDir().mkpath(dir.path() + QStringLiteral("/prj"));
    QFile src(dir.path() + QStringLiteral("/prj/main.psm"));
    QVERIFY(src.open(QIODevice::WriteOnly));
    src.write("start: LOAD s0, 0x01\n");
    src.close();
    sources->srcFiles = QStringList{src.fileName()};
    openProject();
    // A changed file list starts a run, just as changed contents do in the next test.
    mod->srcFileListChanged();
    QCOMPARE(msg->groups, (QStringList{QStringLiteral("Assembling..."), QStringLiteral("Parsing files..."),
                                       QStringLiteral("Check SET directives..."),
                                       QStringLiteral("Check Label directives..."),
                                       QStringLiteral("Check ORG directives..."),
                                       QStringLiteral("Check EQU directives...")}));
    // Five groups end well and one false closes the list, so the missing back end is noticed after
    // the directive checks.
    QCOMPARE(msg->groupResults, (QList<bool>{true, true, true, true, true, false}));
    QCOMPARE(msg->errors(),
             QStringList{QStringLiteral("No assembler backend registerd. Please select a processor.")});
    QVERIFY(!mod->isAssembled());
    QCOMPARE(mod->fileHndlr()->fileCount(), 1);
    // The run after opening keeps the charset message.
    QVERIFY(msg->infos().contains(QStringLiteral("Setting default charset to: UTF-8")));
}

// A file that cannot be read ends the run early, with one error naming its full path.
void TestModAsmFe::runReportsUnreadableFile()
{
    Backend be;
    mod->registerPlugin(&be);
    const QString missing = dir.path() + QStringLiteral("/prj/missing.psm");
    sources->srcFiles = QStringList{missing};
    openProject();
    mod->srcFileContentChanged();
    QCOMPARE(msg->errors(), QStringList{QStringLiteral("Can not read file: ") + missing});
    // There are two results here against six in the test above: after a failed parse the directive
    // checks are not started.
    QCOMPARE(msg->groupResults, (QList<bool>{false, false}));
    // The bound back end is told of the failure although the run ended at the parse stage.
    QCOMPARE(be.results, QList<bool>{false});
    QVERIFY(!mod->isAssembled());
}

// Supplies main() with an application object and runs the class above. The moc output is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestModAsmFe)
#include "tst_modasmfe.moc"
