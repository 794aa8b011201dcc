// The processor module with three stand-in processors and recording services:
// which processor a project activates, the order of the registrations, the
// project key, and the "Processor" settings page.

#include "ModAsmFe/AsmFeStatusBar.h"
#include "ModAsmFe/ModAsmFe.h"
#include "ModAction/ModAction.h"
#include "ModProcessor/ModProcessor.h"
#include "ModProcessor/ProcConfigPage.h"
#include "ModProcessor/ProcList.h"

#include "ProcTestServices.h"
#include "StandInProcessor.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStackedWidget>
#include <QtTest>

using nsModProcessor::ModProcessor;
using nsModProcessor::ProcConfigPage;
using nsModProcessor::ProcList;
using nsModProcessor::ProcPluginIf;

namespace
{

const QString keyProcessor = QStringLiteral("ModProcessor/processor");
const QString nameMico = QStringLiteral("Lattice Mico8 v3.x");
const QString nameP6 = QStringLiteral("Xilinx PicoBlaze 6");
const QString nameP3 = QStringLiteral("Xilinx PicoBlaze 3");

/// The module wired to recording services, with the three processors in list order.
/// The module with three stand-in processors on logging services.
struct Fixture : ProcServices<>
{
    // All three processors write to the one inherited `log`, which the recording services share,
    // so a single list shows the order of steps across plug-ins and services. The list order given
    // here also fixes the page's entries: "Unset" is 0, then Mico8 1, PicoBlaze 6 2 and PicoBlaze
    // 3 3.
    Fixture()
    {
        mico = new StandInProcessor(nameMico, "Mico", &log);
        p6 = new StandInProcessor(nameP6, "P6", &log);
        p3 = new StandInProcessor(nameP3, "P3", &log);
        mod = new ModProcessor(nullptr, new ProcList({mico, p6, p3}));
        bind(mod);
    }
    // The module is deleted in the destructor body, while the page hook and the inherited services
    // it is wired to still exist; members and base go only afterwards.
    ~Fixture() { delete mod; }

    /// Opens a project; a null `name` leaves the key out of the project.
    void open(const QString& name)
    {
        // Emptying the tree first keeps the key and the settings of an earlier project out of this
        // one. An empty but non-null `name` still writes the key, so "no key" and "empty key" are
        // two separate cases.
        prj.tree.clear();
        prj.filePath = QStringLiteral("/nowhere/test.nublo");
        if (!name.isNull())
            prj.tree.setValue(keyProcessor, name);
        mod->prjOpen();
    }

    /// What the project service does on close: save, then close.
    void close()
    {
        // Saving has to come first: closing clears the choice and deactivates the processor, so a
        // later save would write an empty name and no processor settings.
        mod->prjSave();
        mod->prjClose();
        prj.filePath.clear();
    }

    // Compares exactly and returns null for a null, empty or unknown name. The tests use that null
    // directly as the expected "no active processor".
    StandInProcessor* byName(const QString& name) const
    {
        for (StandInProcessor* p : {mico, p6, p3})
            if (p->procName == name)
                return p;
        return nullptr;
    }

    /// The page as the settings dialog opens it.
    ProcConfigPage* openPage(bool prjOpen = true)
    {
        auto* page = dynamic_cast<ProcConfigPage*>(mod->configPage(0));
        if (!page)
            return nullptr;
        // The hook goes in before anything else is called on the page, so that help references the
        // page reports are recorded in `pageHook`. The record is handed over before the page is
        // enabled or disabled.
        page->ModConfigPagePluginIf::hook = &pageHook;
        page->setFocus(false);
        mod->configPageSetConfig(page);
        page->setPrjConfigEnabled(prjOpen);
        return page;
    }

    RecPageHook pageHook;
    StandInProcessor* mico;
    StandInProcessor* p6;
    StandInProcessor* p3;
    ModProcessor* mod;
};

// The processor's own init comes first and its `modInitIntermod` last, after the seven
// registrations. The numbers agree with `hooksSet()`, which is 7 after opening and 0 after
// closing.
const QStringList activationP6 = {"P6:modInit(0)",    "gui:register",     "msg:register",  "editor:register",
                                  "asmfe:register",   "action:register",  "cfgapp:register", "prj:register",
                                  "P6:modInitIntermod(7)"};
// Not the plain reverse of the activation: project and settings services go first, last registered
// first out, but the other five are left in the same order in which they were registered. The
// processor's `modExitIntermod` still runs with its hooks in place, and `modExit` only after the
// last of them is gone.
const QStringList deactivationP6 = {"P6:modExitIntermod(7)", "prj:unregister",    "cfgapp:unregister",
                                    "gui:unregister",        "msg:unregister",    "editor:unregister",
                                    "asmfe:unregister",      "action:unregister", "P6:modExit(0)"};

QStringList withTag(QStringList steps, const QString& tag)
{
    for (QString& s : steps)
        s.replace(QStringLiteral("P6:"), tag + ':');
    return steps;
}

} // namespace

// Each test function builds its own `Fixture`, and does so again for each data row, so no log,
// project or page carries over. Qt Test pairs a slot with the one of the same name ending in
// `_data`, so the two must be renamed together.
class TestModProcessor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lookUp_data();
    void lookUp();
    void openActivatesInOrder();
    void closeSavesThenDeactivatesInOrder();
    void reopenSwitchesOrKeeps();
    void saveWritesKeyAlsoWhenEmpty();
    void registersScriptObject();
    void frontEndShowsProcessorName();
    void simulatorMenuFollowsProcessor();
    void pageEntriesAndStack();
    void pageOpensOnChoice_data();
    void pageOpensOnChoice();
    void pageSelectorFollowsWidgetAndHelp();
    void pageDefaultsOnlyVisibleWidget();
    void pageDisabledWithoutProject();
    void applyUnchangedOnlyFetches();
    void recordChangedUnderPage_data();
    void recordChangedUnderPage();
    void applyOtherProcessorSwitches();
    void applyUnsetDeactivates();
    void cancelKeepsEverything();
    void closeRequestAsksActiveProcessor();
    void applyWithoutProjectActivatesNothing();

private:
    // A member, so that the directory lasts for the whole run; it is removed together with the
    // test object.
    QTemporaryDir configDir;
};

void TestModProcessor::initTestCase()
{
    nsTestSupport::initApp(configDir.path());
}

// A null `active` stands for "nothing is activated". The rows from "lower case" on pin down that a
// name is neither case-folded, trimmed nor matched by its beginning.
void TestModProcessor::lookUp_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("active");

    QTest::newRow("exact name") << nameP6 << nameP6;
    QTest::newRow("first of the list") << nameMico << nameMico;
    QTest::newRow("last of the list") << nameP3 << nameP3;
    QTest::newRow("no key") << QString() << QString();
    QTest::newRow("empty") << QString("") << QString();
    QTest::newRow("Unset") << QString("Unset") << QString();
    QTest::newRow("lower case") << nameP6.toLower() << QString();
    QTest::newRow("upper case") << nameP6.toUpper() << QString();
    QTest::newRow("trailing blank") << nameP6 + ' ' << QString();
    QTest::newRow("unknown") << QString("Xilinx PicoBlaze 5") << QString();
}

void TestModProcessor::lookUp()
{
    QFETCH(QString, stored);
    QFETCH(QString, active);
    Fixture f;
    StandInProcessor* expected = f.byName(active);
    // The cast gives both sides of the comparison the same pointer type and adjusts the address to
    // that base class; a null pointer stays null.
    QCOMPARE(f.mod->processorList()->interface(stored), static_cast<ProcPluginIf*>(expected));

    f.open(stored);
    QCOMPARE(f.mod->activeProcessor(), static_cast<ProcPluginIf*>(expected));
    // The choice is kept as read, known or not.
    QCOMPARE(f.mod->processor, stored.isNull() ? QString("") : stored);
    // Checked only when nothing should be found, since a successful activation fills the log. An
    // unknown name must not even cause a registration.
    if (!expected)
        QVERIFY2(f.log.isEmpty(), qPrintable(f.log.join(", ")));
    // A project naming nothing known is no fault.
    QVERIFY(f.msg.entries.isEmpty());
}

void TestModProcessor::openActivatesInOrder()
{
    Fixture f;
    f.open(nameP6);
    // The settings are read once, after the activation is complete, so `rdCfg` runs with the
    // processor's hooks already set. The constant is copied because `<<` appends to the list it is
    // applied to.
    QCOMPARE(f.log, QStringList(activationP6) << "P6:rdCfg");
    QCOMPARE(f.mod->activeProcessor(), static_cast<ProcPluginIf*>(f.p6));
    QCOMPARE(f.asmFe.backend, static_cast<ModAsmFePluginIfBackend*>(f.p6));
    QCOMPARE(f.action.plugins, QList<ModActionPluginIf*>{f.p6});
    // The count alone would not show a hook pointing to the wrong service, so the comparisons
    // below check five of them one by one; the back end and action registrations are seen from the
    // service side above.
    QCOMPARE(f.p6->hooksSet(), 7);
    QCOMPARE(f.p6->ModPrjPluginIfInterMod::hook, static_cast<ModPrjHookIf*>(&f.prj));
    QCOMPARE(f.p6->ModCfgAppPluginIfInterMod::hook, static_cast<ModCfgAppHookIf*>(&f.cfgApp));
    QCOMPARE(f.p6->ModGuiPluginIf::hook, static_cast<ModGuiHookIf*>(&f.gui));
    QCOMPARE(f.p6->ModEditorPluginIf::hook, static_cast<ModEditorHookIf*>(&f.editor));
    QCOMPARE(f.p6->ModMsgPluginIf::hook, static_cast<ModMsgHookIf*>(&f.msg));
    // The processors not chosen stay in the list but must not be connected to any service.
    QCOMPARE(f.mico->hooksSet(), 0);
    QCOMPARE(f.p3->hooksSet(), 0);
}

void TestModProcessor::closeSavesThenDeactivatesInOrder()
{
    Fixture f;
    f.open(nameP6);
    // Changes the processor's record directly, so the 42 can reach the project tree only through
    // `wrCfg` during the save.
    f.p6->value = 42;
    f.log.clear();
    f.close();
    QCOMPARE(f.log, QStringList{"P6:wrCfg"} << deactivationP6);
    // The default "none" would come back if the key were missing, which tells a missing key from
    // one that was written.
    QCOMPARE(f.prj.tree.value(keyProcessor, QString("none")), nameP6);
    QCOMPARE(f.prj.tree.value("P6/value", 0), 42);
    QVERIFY(!f.mod->activeProcessor());
    QCOMPARE(f.p6->hooksSet(), 0);
    QVERIFY(!f.asmFe.backend);
    QVERIFY(f.action.plugins.isEmpty());
    // Closing clears the choice.
    QVERIFY(f.mod->processor.isEmpty());

    // A second close with nothing active does nothing to the plug-ins.
    f.log.clear();
    // Only `prjClose` here: `close()` would first save the choice, by now empty, over the key.
    f.mod->prjClose();
    QVERIFY(f.log.isEmpty());
}

void TestModProcessor::reopenSwitchesOrKeeps()
{
    Fixture f;
    f.open(nameP6);
    f.log.clear();
    // The same processor again: no deactivation, no activation, only its settings.
    f.open(nameP6);
    // `open` is called without a close in between, so the module itself has to compare the new
    // choice with the active processor and leave the registrations alone if they are the same.
    QCOMPARE(f.log, QStringList{"P6:rdCfg"});

    f.log.clear();
    f.open(nameMico);
    // The old processor is fully taken down before the new one's first step, so the two are never
    // registered at the same time. No "P6:wrCfg" appears: switching by opening a project does not
    // save the old processor's settings.
    QCOMPARE(f.log, QStringList(deactivationP6) << withTag(activationP6, "Mico") << "Mico:rdCfg");
    QCOMPARE(f.mod->activeProcessor(), static_cast<ProcPluginIf*>(f.mico));

    f.log.clear();
    f.open("Unset");
    // "Unset" names no processor in the list, so the log ends with the deactivation and no
    // settings are read.
    QCOMPARE(f.log, withTag(deactivationP6, "Mico"));
    QVERIFY(!f.mod->activeProcessor());
}

void TestModProcessor::saveWritesKeyAlsoWhenEmpty()
{
    Fixture f;
    f.open(QString());
    f.mod->prjSave();
    // A project without the key gets one on saving, with an empty value; "none" would mean that
    // the key was not written.
    QCOMPARE(f.prj.tree.value(keyProcessor, QString("none")), QString(""));
    f.open("Unset");
    f.mod->prjSave();
    // The text is written back as it was read, so "Unset" does not turn into an empty string
    // although both mean that no processor is active.
    QCOMPARE(f.prj.tree.value(keyProcessor, QString("none")), QString("Unset"));
    QVERIFY(f.log.isEmpty());
}

void TestModProcessor::registersScriptObject()
{
    Fixture f;
    f.mod->modInitIntermod();
    // The module registers itself, not a separate wrapper, so what scripts reach as "processor" is
    // this very object.
    QCOMPARE(f.script.objects.value("processor").data(), static_cast<QObject*>(f.mod));
}

void TestModProcessor::frontEndShowsProcessorName()
{
    // The real front end takes the processor over as its back end.
    Fixture f;
    nsModAsmFe::ModAsmFe asmFe;
    FakeGui gui;
    FakeEditor editor;
    asmFe.ModGuiPluginIf::hook = &gui;
    asmFe.ModEditorPluginIf::hook = &editor;
    // Both hooks must be set before this call, since it places the status bar widget that is
    // looked up in `gui` just below.
    asmFe.modInitIntermod();
    // Replaces the recording front end bound by the fixture. This has to happen before a project
    // is opened, because the activation registers the processor with whatever hook is set at that
    // time.
    f.mod->ModAsmFePluginIfInterMod::hook = &asmFe;
    auto* bar = qobject_cast<nsModAsmFe::AsmFeStatusBar*>(gui.current.value(ModGuiHookIf::eLocationStatusBar2));
    QVERIFY(bar);
    QVERIFY(bar->processorName().isEmpty());

    f.open(nameP6);
    QCOMPARE(f.p6->ModAsmFePluginIfBackend::hook, static_cast<ModAsmFeHookIf*>(&asmFe));
    QCOMPARE(bar->processorName(), nameP6);

    // Closing takes the processor off the front end while `asmFe` still exists; being declared
    // after `f`, it is destroyed before the fixture.
    f.close();
    QVERIFY(!f.p6->ModAsmFePluginIfBackend::hook);
    // The fixture's `close()` reaches only the processor module, so the front end has to be told
    // of the closed project separately before its name display is checked.
    asmFe.prjClose();
    QVERIFY(bar->processorName().isEmpty());
    asmFe.modExitIntermod();
}

void TestModProcessor::simulatorMenuFollowsProcessor()
{
    Fixture f;
    QMainWindow window;
    nsModAction::ModAction actions(&window);
    actions.modInit();
    actions.modRun();
    // As with the front end, the real action module replaces the recording one before the first
    // activation.
    f.mod->ModActionPluginIfInterMod::hook = &actions;
    QMenu* simulator = nullptr;
    // The menu is found by its visible title in the menu bar, so a change of that text makes the
    // test stop at the check below.
    for (QAction* a : window.menuBar()->actions()) {
        if (a->menu() && a->text() == "Simulator")
            simulator = a->menu();
    }
    QVERIFY(simulator);
    QVERIFY(simulator->actions().isEmpty());
    QVERIFY(!simulator->isEnabled());

    f.open(nameP6);
    // Compares the whole action list, so order and separate entries count, not just that something
    // was added.
    QCOMPARE(simulator->actions(), f.p6->simActions->menuActions());
    QCOMPARE(simulator->actions().size(), 15);
    QVERIFY(simulator->isEnabled());

    // Another processor brings its own new group; the old one is gone from the menu.
    f.open(nameMico);
    // The group is gone once its processor is deactivated, so a pointer to it or its actions must
    // not be kept across a switch of processors.
    QVERIFY(!f.p6->simActions);
    QCOMPARE(simulator->actions(), f.mico->simActions->menuActions());

    f.close();
    QVERIFY(simulator->actions().isEmpty());
    QVERIFY(!simulator->isEnabled());
    actions.modExitIntermod();
}

void TestModProcessor::pageEntriesAndStack()
{
    Fixture f;
    f.open(QString());
    f.log.clear();
    ProcConfigPage* page = f.openPage();
    QVERIFY(page);
    // A second request returns the page that already exists. The log below confirms it: each
    // widget is created and initialised just once, in list order, and each is initialised before
    // the next is created.
    QCOMPARE(f.mod->configPage(0), static_cast<nsModConfig::ModConfigPagePluginIf*>(page));
    QCOMPARE(f.log, QStringList({"Mico:configWidget created", "Mico:initWidget", "P6:configWidget created",
                                 "P6:initWidget", "P3:configWidget created", "P3:initWidget"}));
    QCOMPARE(page->pageTitle(), QString("Processor"));
    QCOMPARE(page->pageWidget(), static_cast<QWidget*>(page));
    QVERIFY(!page->pageIcon().isNull());
    QVERIFY(page->checkConfig());
    QLabel* title = page->findChild<QLabel*>("pageTitle");
    QVERIFY(title);
    QCOMPARE(title->text(), QString("Processor configuration"));

    QStringList groups;
    for (QGroupBox* g : page->findChildren<QGroupBox*>()) {
        QCOMPARE(g->objectName(), QString("configWidget"));
        groups << g->title();
    }
    // `findChildren` searches all levels, so this exact list would also fail if a processor's
    // widget brought a group box of its own.
    QCOMPARE(groups, QStringList({"Processor", "Processor configuration"}));
    bool captionFound = false;
    for (QLabel* l : page->findChildren<QLabel*>())
        captionFound = captionFound || l->text() == "Processor:";
    QVERIFY(captionFound);

    auto* selector = page->findChild<QComboBox*>();
    auto* stack = page->findChild<QStackedWidget*>();
    QVERIFY(selector && stack);
    QStringList entries;
    for (int i = 0; i < selector->count(); ++i)
        entries << selector->itemText(i);
    QCOMPARE(entries, QStringList({"Unset", nameMico, nameP6, nameP3}));
    // One more than there are processors: index 0 belongs to "Unset", so selector and stack share
    // the same index, and processor n of the list, counted from 0, is at n + 1.
    QCOMPARE(stack->count(), 4);
    QCOMPARE(stack->widget(1), static_cast<QWidget*>(f.mico->cfgWidget.data()));
    QCOMPARE(stack->widget(2), static_cast<QWidget*>(f.p6->cfgWidget.data()));
    QCOMPARE(stack->widget(3), static_cast<QWidget*>(f.p3->cfgWidget.data()));
    QCOMPARE(f.p6->cfgWidget->hook, static_cast<nsModProcessor::ProcConfigHookIf*>(page));
    QCOMPARE(selector->currentIndex(), 0);
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(page->pageHelpRef(), QString("pageId://configPageProcessor"));
    // The module's choice is empty here, but the page gives "Unset" for entry 0. Applying the page
    // thus stores "Unset" and not an empty name.
    QCOMPARE(page->config().processor, QString("Unset"));
    f.mod->configPageClose(false);
}

// `entry` is the place in the processor list plus one, for example 1 + 1 = 2 for PicoBlaze 6.
// Whatever is not an exact name falls back to entry 0 and the page's own help.
void TestModProcessor::pageOpensOnChoice_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("help");

    QTest::newRow("PicoBlaze 6") << nameP6 << 2 << "pageId://configPageP6";
    QTest::newRow("Mico8") << nameMico << 1 << "pageId://configPageMico";
    QTest::newRow("nothing") << QString() << 0 << "pageId://configPageProcessor";
    QTest::newRow("Unset") << QString("Unset") << 0 << "pageId://configPageProcessor";
    QTest::newRow("unknown") << QString("8051") << 0 << "pageId://configPageProcessor";
    QTest::newRow("other case") << nameP6.toLower() << 0 << "pageId://configPageProcessor";
}

void TestModProcessor::pageOpensOnChoice()
{
    QFETCH(QString, stored);
    QFETCH(int, entry);
    QFETCH(QString, help);
    Fixture f;
    f.open(stored);
    // The record is changed before the page opens, because the widget receives it while the page
    // is being set up. Rows without a known processor skip this.
    if (StandInProcessor* p = f.byName(stored))
        p->value = 99;
    ProcConfigPage* page = f.openPage();
    auto* selector = page->findChild<QComboBox*>();
    auto* stack = page->findChild<QStackedWidget*>();
    QCOMPARE(selector->currentIndex(), entry);
    QCOMPARE(stack->currentIndex(), entry);
    QCOMPARE(page->pageHelpRef(), help);
    QCOMPARE(page->selectedProcessor(), static_cast<ProcPluginIf*>(f.byName(stored)));
    // Only the chosen processor's widget receives its record.
    for (StandInProcessor* p : {f.mico, f.p6, f.p3}) {
        QCOMPARE(f.log.contains(p->tag + ":configWidgetSetConfig"), p->procName == stored);
        // A value of 99 in just one widget shows that the others were not filled, even though
        // every processor's widget already exists.
        QCOMPARE(p->cfgWidget->field->value(), p->procName == stored ? 99 : StandInConfigWidget::defaultValue);
    }
    f.mod->configPageClose(false);
}

void TestModProcessor::pageSelectorFollowsWidgetAndHelp()
{
    Fixture f;
    f.open(nameP6);
    ProcConfigPage* page = f.openPage();
    auto* selector = page->findChild<QComboBox*>();
    auto* stack = page->findChild<QStackedWidget*>();
    // Drops what was reported while the page was opened, so that the list below holds only the
    // effect of the selection.
    f.pageHook.helpShown.clear();

    selector->setCurrentIndex(3);
    QCOMPARE(stack->currentWidget(), static_cast<QWidget*>(f.p3->cfgWidget.data()));
    QCOMPARE(page->selectedProcessor(), static_cast<ProcPluginIf*>(f.p3));
    QCOMPARE(f.pageHook.helpShown, QStringList{"pageId://configPageP3"});
    // Choosing a processor only brings its widget to the front; it does not load that processor's
    // record.
    QCOMPARE(f.p3->cfgWidget->field->value(), StandInConfigWidget::defaultValue);

    selector->setCurrentIndex(0);
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(!page->selectedProcessor());
    QCOMPARE(f.pageHook.helpShown.last(), QString("pageId://configPageProcessor"));
    QCOMPARE(page->config().processor, QString("Unset"));

    // A widget that says its help changed makes the dialog show it again.
    f.pageHook.helpShown.clear();
    // The call comes from the PicoBlaze 6 widget while "Unset" is selected. The page answers with
    // the help of the current selection, not that of the sender.
    f.p6->cfgWidget->hook->setWidgetHelpChanged();
    QCOMPARE(f.pageHook.helpShown, QStringList{"pageId://configPageProcessor"});
    f.mod->configPageClose(false);
}

void TestModProcessor::pageDefaultsOnlyVisibleWidget()
{
    Fixture f;
    f.open(nameP6);
    f.p6->value = 99;
    f.p3->value = 98;
    ProcConfigPage* page = f.openPage();
    auto* selector = page->findChild<QComboBox*>();
    // An edit in a hidden widget, different from its record of 98, so that either a reset or a
    // reload of it would be noticed.
    f.p3->cfgWidget->field->setValue(55);
    f.log.clear();
    page->setDefaultConfig();
    QCOMPARE(f.log, QStringList{"P6:setDefaultConfig"});
    QCOMPARE(f.p6->cfgWidget->field->value(), StandInConfigWidget::defaultValue);
    QCOMPARE(f.p3->cfgWidget->field->value(), 55);
    // Defaults apply to the widget's settings, not to the choice of processor: the selector stays
    // on PicoBlaze 6.
    QCOMPARE(selector->currentIndex(), 2);

    selector->setCurrentIndex(0);
    f.log.clear();
    // With "Unset" in front there is no processor widget to reset, so no plug-in is called.
    page->setDefaultConfig();
    QVERIFY(f.log.isEmpty());
    QCOMPARE(selector->currentIndex(), 0);
    f.mod->configPageClose(false);
}

void TestModProcessor::pageDisabledWithoutProject()
{
    Fixture f;
    // No project was opened in this fixture. The page is still built in full, and enabling it
    // later needs no new page.
    ProcConfigPage* page = f.openPage(false);
    QVERIFY(!page->pageIsEnabled());
    QVERIFY(!page->findChild<QComboBox*>()->isEnabled());
    page->setPrjConfigEnabled(true);
    QVERIFY(page->pageIsEnabled());
    QVERIFY(page->findChild<QComboBox*>()->isEnabled());
    f.mod->configPageClose(false);
}

void TestModProcessor::applyUnchangedOnlyFetches()
{
    Fixture f;
    f.open(nameP6);
    ProcConfigPage* page = f.openPage();
    f.p6->cfgWidget->field->setValue(123);
    QPointer<QWidget> widget = f.p6->cfgWidget.data();
    f.log.clear();
    QVERIFY(f.mod->configPageCloseRequest());
    f.mod->configPageClose(true);
    // With the choice unchanged there are no registration steps: the active processor takes over
    // its widget's values, and then all three widgets are closed, hidden ones included. The fetch
    // has to come before the closing, which ends with the widgets deleted.
    QCOMPARE(f.log, QStringList({"P6:configWidgetCloseRequest", "P6:configWidgetFetchConfig",
                                 "Mico:configWidgetClose", "P6:configWidgetClose", "P3:configWidgetClose"}));
    QCOMPARE(f.p6->value, 123);
    QCOMPARE(f.mod->processor, nameP6);
    // The guarded pointer is null right after the call, so the widgets are deleted at once and not
    // later by the event loop. No pointer to the page or its widgets may be used after
    // `configPageClose`.
    QVERIFY(!widget);
    Q_UNUSED(page)
    // A new dialog gets a new page with fresh widgets.
    ProcConfigPage* again = f.openPage();
    QVERIFY(again);
    QVERIFY(f.p6->cfgWidget);
    QCOMPARE(f.p6->cfgWidget->field->value(), 123);
    f.mod->configPageClose(false);
}

void TestModProcessor::recordChangedUnderPage_data()
{
    QTest::addColumn<QString>("sender");
    QTest::newRow("Mico8") << nameMico;
    QTest::newRow("PicoBlaze 6") << nameP6;
    QTest::newRow("PicoBlaze 3") << nameP3;
}

void TestModProcessor::recordChangedUnderPage()
{
    // An assembly run changed the active processor's record while the page
    // is shown: the settings dialog hears of it, and that processor's widget
    // follows its record. The records of the processors not in use are left
    // from earlier projects; their widgets keep what they show, so choosing
    // one of them and pressing OK cannot carry an old value into this project.
    QFETCH(QString, sender);
    Fixture f;
    FakeConfig config;
    // Connects the module to a settings service that records which plug-in reported a change.
    config.registerPlugin(f.mod);
    f.mico->value = 80;
    f.p6->value = 81;
    f.p3->value = 82;
    f.open(sender);
    StandInProcessor* active = f.byName(sender);
    ProcConfigPage* page = f.openPage();
    // What each widget showed before the change, since the untouched widgets are compared with
    // this and not with their records.
    QMap<StandInProcessor*, int> shown;
    for (StandInProcessor* p : {f.mico, f.p6, f.p3})
        shown.insert(p, p->cfgWidget->field->value());
    f.log.clear();

    // The record changes first and the notice follows, because the widget is refreshed from the
    // record as it stands at that moment.
    active->value = 300;
    active->cfgWidget->hook->configChanged(active->cfgWidget);
    QCOMPARE(config.changed, QList<ModConfigPluginIf*>{f.mod});
    for (StandInProcessor* p : {f.mico, f.p6, f.p3}) {
        const int expected = p == active ? 300 : shown.value(p);
        QVERIFY2(p->cfgWidget->field->value() == expected, qPrintable(p->tag));
    }
    QCOMPARE(f.log, QStringList{active->tag + ":configWidgetUpdateConfig"});

    // The user picks another processor and applies: it gets what its widget showed.
    StandInProcessor* other = active == f.p3 ? f.p6 : f.p3;
    const int otherShown = shown.value(other);
    page->findChild<QComboBox*>()->setCurrentText(other->procName);
    f.mod->configPageClose(true);
    QCOMPARE(f.mod->activeProcessor(), static_cast<ProcPluginIf*>(other));
    f.mod->prjSave();
    // With Mico8 as sender, `other` is PicoBlaze 3, whose record was set to 82. The project must
    // receive the value its widget showed, so the fetch on applying has to replace the 82 before
    // the save.
    QCOMPARE(f.prj.tree.value(other->tag + "/value", 0), otherShown);
}

void TestModProcessor::applyOtherProcessorSwitches()
{
    Fixture f;
    f.open(nameP6);
    ProcConfigPage* page = f.openPage();
    page->findChild<QComboBox*>()->setCurrentIndex(3);
    f.p3->cfgWidget->field->setValue(300);
    f.log.clear();
    f.mod->configPageClose(true);
    // The new processor is activated before its widget's values are fetched, and there is no
    // "P3:rdCfg" between: reading the project here would bring in settings the user did not enter.
    // The old processor's widget is closed without being fetched.
    QCOMPARE(f.log, QStringList(deactivationP6) << withTag(activationP6, "P3") << "P3:configWidgetFetchConfig"
                                                << "Mico:configWidgetClose" << "P6:configWidgetClose"
                                                << "P3:configWidgetClose");
    QCOMPARE(f.mod->activeProcessor(), static_cast<ProcPluginIf*>(f.p3));
    QCOMPARE(f.p3->value, 300);
    // The dialog saves the project next: the new choice and the new processor's settings.
    f.mod->prjSave();
    QCOMPARE(f.prj.tree.value(keyProcessor, QString()), nameP3);
    QCOMPARE(f.prj.tree.value("P3/value", 0), 300);
}

void TestModProcessor::applyUnsetDeactivates()
{
    Fixture f;
    f.open(nameP6);
    ProcConfigPage* page = f.openPage();
    page->findChild<QComboBox*>()->setCurrentIndex(0);
    f.log.clear();
    f.mod->configPageClose(true);
    // No fetch appears, because after applying "Unset" there is no processor left to take values
    // over.
    QCOMPARE(f.log, QStringList(deactivationP6) << "Mico:configWidgetClose" << "P6:configWidgetClose"
                                                << "P3:configWidgetClose");
    QVERIFY(!f.mod->activeProcessor());
    f.mod->prjSave();
    QCOMPARE(f.prj.tree.value(keyProcessor, QString()), QString("Unset"));
}

void TestModProcessor::cancelKeepsEverything()
{
    Fixture f;
    f.open(nameP6);
    ProcConfigPage* page = f.openPage();
    // Two pending changes, another processor and an edited value, neither of which may get past
    // the page when it is cancelled.
    page->findChild<QComboBox*>()->setCurrentIndex(1);
    f.p6->cfgWidget->field->setValue(500);
    QPointer<ProcConfigPage> watched = page;
    f.log.clear();
    f.mod->configPageClose(false);
    QCOMPARE(f.log, QStringList({"Mico:configWidgetClose", "P6:configWidgetClose", "P3:configWidgetClose"}));
    QVERIFY(!watched);
    QCOMPARE(f.mod->activeProcessor(), static_cast<ProcPluginIf*>(f.p6));
    QCOMPARE(f.mod->processor, nameP6);
    // The 500 was only in the widget. The record still has the default, as the opened project held
    // nothing but the processor's name.
    QCOMPARE(f.p6->value, StandInConfigWidget::defaultValue);
    // Closing again without a page does nothing.
    f.log.clear();
    // Even with `true` nothing is applied, since the page that held the values is gone.
    f.mod->configPageClose(true);
    QVERIFY(f.log.isEmpty());
}

void TestModProcessor::closeRequestAsksActiveProcessor()
{
    Fixture f;
    // With no active processor nobody can object, so the request is granted.
    QVERIFY(f.mod->configPageCloseRequest());
    QVERIFY(f.log.isEmpty());
    f.open(nameMico);
    f.mico->agreeToClose = false;
    f.log.clear();
    // No page was opened in this test: the question goes to the active processor, and its refusal
    // is passed on as the result.
    QVERIFY(!f.mod->configPageCloseRequest());
    QCOMPARE(f.log, QStringList{"Mico:configWidgetCloseRequest"});
}

void TestModProcessor::applyWithoutProjectActivatesNothing()
{
    // After the project closed, the settings dialog (its page disabled) is applied.
    Fixture f;
    f.open(nameP6);
    f.close();
    ProcConfigPage* page = f.openPage(false);
    // Closing the project cleared the choice, so the page does not come up with PicoBlaze 6 again.
    QCOMPARE(page->findChild<QComboBox*>()->currentIndex(), 0);
    f.log.clear();
    f.mod->configPageClose(true);
    QVERIFY(!f.mod->activeProcessor());
    // The log is not expected to be empty, as closing the page still closes the widgets. Searching
    // for "modInit" covers `modInitIntermod` as well.
    QVERIFY(!f.log.join(',').contains("modInit"));

    // Opening a project afterwards leaves exactly its processor active.
    f.open(nameP3);
    QCOMPARE(f.mod->activeProcessor(), static_cast<ProcPluginIf*>(f.p3));
    // The processor of the first project must not have been connected again by applying the page
    // in between.
    QCOMPARE(f.p6->hooksSet(), 0);
}

// Supplies `main` with the application object that the widgets need. The `.moc` include after it
// is required because the `Q_OBJECT` class is defined in this source file and not in a header.
QTEST_MAIN(TestModProcessor)
#include "tst_modprocessor.moc"
