/*
 * Tests the clipboard actions together with the real action and gui modules in one main window,
 * with two EditorLike modules as owners of widgets. registerPluginWidget() ties a widget to a
 * plug-in; once the gui brings that widget to the front of the centre, its owner hears of it
 * through setFocus() and switches on the features it offers. A triggered action then goes to the
 * plug-in registered for the current centre widget, which records it in calls. Each test gets a
 * new set of modules from init(), taken through all start phases.
 */
#include "ModAction/ModAction.h"
#include "ModClipboard/ModClipboard.h"
#include "ModGui/ModGui.h"

#include "NullModule.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QtTest>

using nsModClipboard::ClipboardActions;
using nsModClipboard::ModClipboard;

namespace
{
/// A module serving clipboard widgets, like the editor: on focus of one of
/// its widgets it switches the features it offers.
class EditorLike : public NullModule, public ModClipboardPluginIf, public ModGuiPluginIf
{
public:
    // Records the raw bit: cut is 1, copy 2, paste 4.
    void clipboardAction(ModClipboardHookIf::eClipboardFeature_t feature) override { calls << int(feature); }
    void removeWidgetRequest(QWidget*) override {}
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget*) override
    {
        // Reacts only to its own widgets in the centre. With features at 0 it stays silent, so a
        // test can switch the actions by hand without interference from here.
        if (location == ModGuiHookIf::eLocationCenter && owner == this && features)
            ModClipboardPluginIf::hook->setFeatureEnable(ModClipboardHookIf::eClipboardFeature_t(features), true);
    }

    QList<int> calls;
    // A sum of feature bits: 5 offers cut and paste. It is read only in setFocus(), so a test sets
    // it before its widget comes to the front.
    int features = 0;
};

using nsTestSupport::namedWidget;
} // namespace

class TestModClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void actionsOfTheGroup();
    void disabledAtStart();
    void onlyEditMenuAndToolBar();
    void featureBits_data();
    void featureBits();
    void unregisteredCentreWidgetDisables();
    void dockFocusKeepsState();
    void lastTabClosedKeepsStateAndRoutesNothing();
    void routingToCurrentCentreWidget_data();
    void routingToCurrentCentreWidget();
    void shortcutReachesCentreWidget();
    void firstRegistrationStays();
    void exitDeletesActions();

private:
    // The index is the place in the group: 0 cut, 1 copy, 2 paste. It cannot be used after
    // modExit(), when clipboardActions() is null.
    QAction* act(int i) const { return clip->clipboardActions()->actions().at(i); }
    QList<bool> states() const { return {act(0)->isEnabled(), act(1)->isEnabled(), act(2)->isEnabled()}; }

    // These pointers are valid from init() to cleanup() only. The action, clipboard and gui
    // modules are built on the window and get no delete of their own, while editor and help have
    // no parent and need one.
    QMainWindow* window = nullptr;
    nsModGui::ModGui* gui = nullptr;
    nsModAction::ModAction* action = nullptr;
    ModClipboard* clip = nullptr;
    EditorLike* editor = nullptr;
    EditorLike* help = nullptr;
};

void TestModClipboard::initTestCase()
{
    nsTestSupport::initApp();
}

void TestModClipboard::init()
{
    window = new QMainWindow;
    editor = new EditorLike;
    help = new EditorLike;
    action = new nsModAction::ModAction(window);
    clip = new ModClipboard(window);
    gui = new nsModGui::ModGui(window);
    const QList<ModPluginIf*> list = {editor, help, action, clip, gui};
    // Every module sees the whole list, itself included. Each phase ends for all modules before
    // the next begins, so a module's modInit() can count on the registrations of the others.
    for (ModPluginIf* m : list)
        m->modRegisterPlugins(list);
    for (ModPluginIf* m : list)
        m->modInit();
    for (ModPluginIf* m : list)
        m->modInitIntermod();
    for (ModPluginIf* m : list)
        m->modRun();
}

void TestModClipboard::cleanup()
{
    // The window goes first, so the plug-ins that own its widgets are still alive while it is
    // taken apart.
    delete window;
    delete editor;
    delete help;
}

void TestModClipboard::actionsOfTheGroup()
{
    QCOMPARE(editor->ModClipboardPluginIf::hook, static_cast<ModClipboardHookIf*>(clip));
    const QList<QAction*> actions = clip->clipboardActions()->actions();
    QCOMPARE(actions.size(), 3);
    const QStringList textList = {"Cut", "Copy", "Paste"};
    const QStringList tips = {"Cut selection to clipboard", "Copy selection to clipboard",
                              "Paste content from clipboard"};
    const QList<QKeySequence::StandardKey> keys = {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(actions[i]->text(), textList[i]);
        QCOMPARE(actions[i]->toolTip(), tips[i]);
        QCOMPARE(actions[i]->shortcut(), QKeySequence(keys[i]));
        // The action stores its position, not the feature bit: paste has 2 here, but its plug-in
        // receives 4.
        QCOMPARE(actions[i]->data().toInt(), i);
        QVERIFY(!actions[i]->icon().isNull());
        QVERIFY(!actions[i]->isCheckable());
    }
}

void TestModClipboard::disabledAtStart()
{
    QCOMPARE(states(), QList<bool>({false, false, false}));
}

void TestModClipboard::onlyEditMenuAndToolBar()
{
    const QList<QAction*> actions = clip->clipboardActions()->actions();
    for (int cls = 0; cls <= 7; ++cls) {
        const auto c = ModActionHookIf::eActionClass_t(cls);
        if (c == ModActionHookIf::eActionClassEdit) {
            // The lists must be equal, so the edit menu holds these three in group order and
            // nothing else, not even a separator.
            QCOMPARE(action->menu(c)->actions(), actions);
            QCOMPARE(action->toolBar(c)->actions(), actions);
        } else {
            for (QAction* a : actions) {
                QVERIFY(!action->menu(c)->actions().contains(a));
                QVERIFY(!action->toolBar(c)->actions().contains(a));
            }
        }
    }
}

void TestModClipboard::featureBits_data()
{
    QTest::addColumn<int>("features");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QList<bool>>("expected");  // starting from cut on, copy off, paste on
    // 6 is copy 2 plus paste 4. Cut is not among the bits and keeps its state, so all three end up
    // on.
    QTest::newRow("copy and paste on") << 6 << true << QList<bool>({true, true, true});
    QTest::newRow("cut off") << 1 << false << QList<bool>({false, false, true});
    // Bits above 4 belong to no action, so 255 switches off the same three as 7 would.
    QTest::newRow("all off") << 255 << false << QList<bool>({false, false, false});
    QTest::newRow("unknown bits") << 8 << true << QList<bool>({true, false, true});
    QTest::newRow("copy on") << 2 << true << QList<bool>({true, true, true});
}

void TestModClipboard::featureBits()
{
    QFETCH(int, features);
    QFETCH(bool, enable);
    QFETCH(QList<bool>, expected);
    // 5 is cut 1 plus paste 4. A mixed start shows both kinds of mistake: an action that should
    // change and does not, and one that should stay and changes.
    clip->setFeatureEnable(ModClipboardHookIf::eClipboardFeature_t(5), true);
    QCOMPARE(states(), QList<bool>({true, false, true}));
    clip->setFeatureEnable(ModClipboardHookIf::eClipboardFeature_t(features), enable);
    QCOMPARE(states(), expected);
}

void TestModClipboard::unregisteredCentreWidgetDisables()
{
    QWidget* page = namedWidget("page");
    QWidget* text = namedWidget("text");
    editor->features = 7;
    clip->registerPluginWidget(editor, text);
    gui->addWidget(editor, ModGuiHookIf::eLocationCenter, text, QStringLiteral("a.psm"));
    gui->addWidget(nullptr, ModGuiHookIf::eLocationCenter, page, QStringLiteral("Settings"));
    // The page added last is in front, so this is a real change of the current widget, and the
    // editor is told and enables its features.
    gui->setCurrentWidget(text);
    QCOMPARE(states(), QList<bool>({true, true, true}));
    // No plug-in stands behind this page that could switch anything off, so the clipboard module
    // has to do it by itself.
    gui->setCurrentWidget(page);
    QCOMPARE(states(), QList<bool>({false, false, false}));
}

void TestModClipboard::dockFocusKeepsState()
{
    QWidget* text = namedWidget("text");
    // Copy alone, so the expected state differs from all off as well as from all on.
    editor->features = 2;
    clip->registerPluginWidget(editor, text);
    gui->addWidget(editor, ModGuiHookIf::eLocationCenter, text, QStringLiteral("a.psm"));
    gui->addWidget(nullptr, ModGuiHookIf::eLocationCenter, namedWidget("other"), QStringLiteral("other"));
    gui->setCurrentWidget(text);
    QCOMPARE(states(), QList<bool>({false, true, false}));
    // These widgets have no plug-in either, but outside the centre that must not disable the
    // actions.
    gui->addWidget(nullptr, ModGuiHookIf::eLocationDockBottom, namedWidget("messages"), QStringLiteral("Messages"));
    gui->addWidget(nullptr, ModGuiHookIf::eLocationStatusBar2, namedWidget("status"), QString());
    QCOMPARE(states(), QList<bool>({false, true, false}));
}

void TestModClipboard::lastTabClosedKeepsStateAndRoutesNothing()
{
    QWidget* text = namedWidget("text");
    editor->features = 7;
    clip->registerPluginWidget(editor, text);
    gui->addWidget(editor, ModGuiHookIf::eLocationCenter, text, QStringLiteral("a.psm"));
    QWidget* other = namedWidget("other");
    gui->addWidget(nullptr, ModGuiHookIf::eLocationCenter, other, QStringLiteral("other"));
    // Takes out the widget added last. The text comes to the front again, and its owner enables
    // all three actions.
    gui->removeWidget(gui->currentWidget(ModGuiHookIf::eLocationCenter));
    // The area hands a removed widget back to its owner.
    delete other;
    QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationCenter), text);
    QCOMPARE(states(), QList<bool>({true, true, true}));
    gui->removeWidget(text);
    // The report for location 0 leaves the actions as they were.
    QCOMPARE(states(), QList<bool>({true, true, true}));
    // Copy has to be enabled here: trigger() does nothing on a disabled action, and the empty list
    // would then say nothing about the routing.
    act(1)->trigger();
    QVERIFY(editor->calls.isEmpty());
    delete text;
}

void TestModClipboard::routingToCurrentCentreWidget_data()
{
    QTest::addColumn<int>("actionIndex");
    QTest::addColumn<int>("feature");
    // The feature is 1 shifted left by the index, so 0, 1, 2 become 1, 2, 4.
    QTest::newRow("cut") << 0 << 1;
    QTest::newRow("copy") << 1 << 2;
    QTest::newRow("paste") << 2 << 4;
}

void TestModClipboard::routingToCurrentCentreWidget()
{
    QFETCH(int, actionIndex);
    QFETCH(int, feature);
    QWidget* text = namedWidget("text");
    QWidget* page = namedWidget("page");
    // Both plug-ins offer everything, so the action is enabled whichever widget is in front.
    editor->features = 7;
    help->features = 7;
    clip->registerPluginWidget(editor, text);
    clip->registerPluginWidget(help, page);
    gui->addWidget(editor, ModGuiHookIf::eLocationCenter, text, QStringLiteral("a.psm"));
    gui->addWidget(help, ModGuiHookIf::eLocationCenter, page, QStringLiteral("Help"));
    gui->setCurrentWidget(text);
    act(actionIndex)->trigger();
    QCOMPARE(editor->calls, QList<int>({feature}));
    QVERIFY(help->calls.isEmpty());

    gui->setCurrentWidget(page);
    act(actionIndex)->trigger();
    QCOMPARE(help->calls, QList<int>({feature}));

    // Unregistered: nothing is called.
    clip->unregisterPluginWidget(page);
    // Switched on by hand, so that trigger() really fires and the unchanged counts below show that
    // no plug-in was found.
    clip->setFeatureEnable(ModClipboardHookIf::eClipboardFeature_t(7), true);
    act(actionIndex)->trigger();
    QCOMPARE(help->calls.size(), 1);
    // Still the one call from the first trigger: the editor got neither the action meant for the
    // help page nor the last one.
    QCOMPARE(editor->calls.size(), 1);
}

void TestModClipboard::shortcutReachesCentreWidget()
{
    QWidget* text = namedWidget("text");
    editor->features = 7;
    clip->registerPluginWidget(editor, text);
    gui->addWidget(editor, ModGuiHookIf::eLocationCenter, text, QStringLiteral("a.psm"));
    QWidget* dockWidget = namedWidget("dock");
    dockWidget->setFocusPolicy(Qt::StrongFocus);
    gui->addWidget(nullptr, ModGuiHookIf::eLocationDockLeft, dockWidget, QStringLiteral("dock"));
    clip->setFeatureEnable(ModClipboardHookIf::eClipboardFeature_t(7), true);
    window->show();
    window->activateWindow();
    // Shortcuts work only in the active window, and the window system activates it with a delay,
    // so the key press has to wait.
    QVERIFY(QTest::qWaitForWindowActive(window));
    dockWidget->setFocus();
    // The keyboard focus is in a dock; the shortcut still acts on the centre widget.
    const QKeySequence copy(QKeySequence::Copy);
    // The sequence packs key and modifiers into one number, which keyClick() wants apart: for
    // Ctrl+C the first mask leaves C, the second Ctrl.
    QTest::keyClick(dockWidget, Qt::Key(copy[0] & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(copy[0] & Qt::KeyboardModifierMask));
    QCOMPARE(editor->calls, QList<int>({2}));
}

void TestModClipboard::firstRegistrationStays()
{
    QWidget* text = namedWidget("text");
    clip->registerPluginWidget(editor, text);
    // The widget is taken already, so this second registration must change nothing.
    clip->registerPluginWidget(help, text);
    clip->registerPluginWidget(nullptr, namedWidget("x"));
    // The gui is told that help owns the widget, while the clipboard module knows it as the
    // editor's. The action must follow the clipboard registration.
    gui->addWidget(help, ModGuiHookIf::eLocationCenter, text, QStringLiteral("a.psm"));
    // Neither plug-in offers features in this test, so without this line paste would stay
    // disabled.
    clip->setFeatureEnable(ModClipboardHookIf::eClipboardFeature_t(7), true);
    act(2)->trigger();
    QCOMPARE(editor->calls, QList<int>({4}));
    QVERIFY(help->calls.isEmpty());
}

void TestModClipboard::exitDeletesActions()
{
    // QPointer turns null when its object is deleted, which makes the deletion visible after
    // modExit().
    QPointer<QAction> cut = act(0);
    QCOMPARE(clip->modExitRequest(), ModPluginIf::eExitAnswer_t::eAgreed);
    // All three finish modExitIntermod() before the first modExit(), in step with the phases of
    // init().
    for (ModPluginIf* m : QList<ModPluginIf*>{action, clip, gui})
        m->modExitIntermod();
    for (ModPluginIf* m : QList<ModPluginIf*>{action, clip, gui})
        m->modExit();
    QVERIFY(!clip->clipboardActions());
    QVERIFY(cut.isNull());
    QVERIFY(clip->menuActions(ModActionHookIf::eActionClassEdit).isEmpty());
    // Feature switches after exit are harmless.
    clip->setFeatureEnable(ModClipboardHookIf::eClipboardFeature_t(7), true);
}

// Widgets, focus and key events need the full application object, not just the core one.
QTEST_MAIN(TestModClipboard)
#include "tst_modclipboard.moc"
