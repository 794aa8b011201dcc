/*
 * Drives the find and replace module without a real main window: FakeGui stands in for the GUI
 * hook and two RecordingPlugin objects play an editor and a help viewer. init() registers page1
 * and page2 for the editor and helpPage for the help plug-in, while the widget other stays unknown
 * to the module. The tests move the centre focus, trigger actions or click the bar's buttons, then
 * compare the recorded call strings, the enabled actions and the recorded visibility of the bottom
 * area. The search belongs to the plug-in that opened it, and much of what is checked follows from
 * that plug-in and the centre widget being the same or not.
 */
#include "ModFindReplace/ModFindReplace.h"

#include "FakeGui.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QtTest>

#include <memory>

using nsModFindReplace::FindReplaceActions;
using nsModFindReplace::FindReplaceWidget;
using nsModFindReplace::ModFindReplace;

namespace
{
/// A searchable module that records the requests it gets.
class RecordingPlugin : public ModFindReplacePluginIf
{
public:
    // Hands the text set by the test to the module as the current selection; an empty string plays
    // a plug-in with nothing selected.
    QString findInit() override
    {
        calls << QStringLiteral("init");
        return initText;
    }
    void findExit() override { calls << QStringLiteral("exit"); }
    // QString::arg() writes a bool as a number, so findNext(true) is logged as "next:1" and
    // findNext(false) as "next:0".
    void findNext(bool changed) override { calls << QStringLiteral("next:%1").arg(changed); }
    void findPrev(bool changed) override { calls << QStringLiteral("prev:%1").arg(changed); }
    void replace(bool changed) override { calls << QStringLiteral("replace:%1").arg(changed); }
    void replaceAll(bool changed) override { calls << QStringLiteral("replaceAll:%1").arg(changed); }
    QString initText;
    QStringList calls;
};
} // namespace

class TestModFindReplace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    void init();
    void cleanup();

    void editMenuActions();
    void enablingRuleAcrossPlugins();
    void barFollowsOwnerOfSearch();
    void helpSearchLimitsOptions();
    void initialText_data();
    void initialText();
    void modes();
    void emptyFindTextDisablesRequests();
    void changedFlagPerRequest();
    void requestsGoToCentralWidget();
    void closeAndEscape();
    void returnStartsNoSearch();
    void registration();

private:
    // Sets the fake's centre widget before the notification, so the module meets the same widget
    // whether it uses the argument or asks the hook.
    void focus(QWidget* w)
    {
        gui.current[ModGuiHookIf::eLocationCenter] = w;
        mod->setFocus(ModGuiHookIf::eLocationCenter, nullptr, w);
    }
    bool enabled(FindReplaceActions::eAction_t a) { return mod->findReplaceActions()->action(a)->isEnabled(); }
    // Packs four states into one string so that a single comparison shows them all: "1001" means
    // Find and Replace are on while Find next and Find previous are off.
    QString enabledActions()
    {
        QString out;
        for (auto a : {FindReplaceActions::eActionFind, FindReplaceActions::eActionFindNext,
                       FindReplaceActions::eActionFindPrev, FindReplaceActions::eActionReplace})
            out += enabled(a) ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    void trigger(FindReplaceActions::eAction_t a) { mod->findReplaceActions()->action(a)->trigger(); }
    // Reads the visibility recorded for the bottom area rather than QWidget::isVisible(), which
    // would be false for a bar that sits in no shown window.
    bool barShown() { return gui.visibleAreas.value(ModGuiHookIf::eLocationBottom); }
    FindReplaceWidget* bar() { return mod->findReplaceWidget(); }

    // The fake and the plug-ins are declared before mod. Members are destroyed in reverse order,
    // so a module still alive at that point goes before the objects it points to.
    FakeGui gui;
    RecordingPlugin editor;
    RecordingPlugin help;
    QWidget page1, page2, helpPage, other;
    std::unique_ptr<ModFindReplace> mod;
};

// Qt Test calls this before each test function and each data row. Assigning fresh values to the
// fakes empties their records but keeps their addresses, which the new module is then given.
void TestModFindReplace::init()
{
    gui = FakeGui();
    editor = RecordingPlugin();
    help = RecordingPlugin();
    mod.reset(new ModFindReplace(nullptr));
    // The hook has to be in place before modInit() and modInitIntermod(), because the bar is
    // handed to the GUI during start-up.
    mod->ModGuiPluginIf::hook = &gui;
    mod->modInit();
    mod->modInitIntermod();
    // The last argument decides what a search on the widget offers: with 3 the editor pages get
    // Replace and whole words, with 0 the help page gets neither.
    mod->registerPluginWidget(&editor, &page1, 3);
    mod->registerPluginWidget(&editor, &page2, 3);
    mod->registerPluginWidget(&help, &helpPage, 0);
}

// Shuts down in the reverse order of init(), while the fake GUI and the plug-ins still exist.
void TestModFindReplace::cleanup()
{
    mod->modExitIntermod();
    mod->modExit();
    mod.reset();
}

void TestModFindReplace::editMenuActions()
{
    // Start-up already places the bar in the bottom area, but the area stays hidden until a search
    // is opened.
    QVERIFY(gui.hasWidget(ModGuiHookIf::eLocationBottom, bar()));
    QVERIFY(!barShown());
    const QList<QAction*> actions = mod->menuActions(ModActionHookIf::eActionClassEdit);
    QStringList texts;
    QList<int> codes;
    for (QAction* a : actions) {
        texts << a->text();
        codes << a->data().toInt();
        QCOMPARE(a->toolTip(), a->text());
        QVERIFY(!a->isEnabled());
    }
    QCOMPARE(texts, (QStringList{"Find", "Find previous", "Find next", "Replace"}));
    // The codes are the enum values kept in each action's data. Find previous (2) stands before
    // Find next (1) in the menu, so menu position and code must not be mixed up.
    QCOMPARE(codes, (QList<int>{0, 2, 1, 3}));
    QCOMPARE(actions.at(0)->shortcut(), QKeySequence(QKeySequence::Find));
    QCOMPARE(actions.at(2)->shortcut(), QKeySequence(QKeySequence::FindNext));
    QVERIFY(mod->menuActions(ModActionHookIf::eActionClassFile).isEmpty());
    QVERIFY(mod->toolBarActions(ModActionHookIf::eActionClassEdit).isEmpty());
}

void TestModFindReplace::enablingRuleAcrossPlugins()
{
    // Order of the string: Find, Find next, Find previous, Replace.
    focus(&page1);
    QCOMPARE(enabledActions(), QStringLiteral("1001"));
    focus(&helpPage);
    // The help page was registered with 0, so Replace stays off there; the unregistered widget
    // below switches off all four.
    QCOMPARE(enabledActions(), QStringLiteral("1000"));
    focus(&other);
    QCOMPARE(enabledActions(), QStringLiteral("0000"));
    QVERIFY(!barShown());

    focus(&page1);
    trigger(FindReplaceActions::eActionFind);
    QVERIFY(barShown());
    QCOMPARE(gui.currentWidget(ModGuiHookIf::eLocationBottom), static_cast<QWidget*>(bar()));
    QCOMPARE(enabledActions(), QStringLiteral("1001"));  // no find text yet
    // A changed find text updates the actions at once, with no focus change needed: "1001" becomes
    // "1111".
    bar()->findEdit()->setText(QStringLiteral("x"));
    QCOMPARE(enabledActions(), QStringLiteral("1111"));

    // Focus changes elsewhere than in the centre are not the bar's business.
    mod->setFocus(ModGuiHookIf::eLocationDockLeft, nullptr, &other);
    QCOMPARE(enabledActions(), QStringLiteral("1111"));
    QVERIFY(barShown());
}

void TestModFindReplace::barFollowsOwnerOfSearch()
{
    focus(&page1);
    trigger(FindReplaceActions::eActionReplace);
    bar()->findEdit()->setText(QStringLiteral("abc"));
    bar()->caseSensitiveBox()->setChecked(true);
    // page2 belongs to the same plug-in as page1, so the open search carries over and the bar
    // stays.
    focus(&page2);
    QVERIFY(barShown());
    focus(&helpPage);
    QVERIFY(!barShown());
    // The text "abc" is still in the bar, yet Find next and Find previous are off: they need the
    // centre widget to belong to the plug-in that owns the search.
    QCOMPARE(enabledActions(), QStringLiteral("1000"));
    focus(&other);
    QVERIFY(!barShown());
    focus(&page1);
    QVERIFY(barShown());
    // Hiding the bar does not end the search, so text, options and replace mode are all found
    // again on return.
    QCOMPARE(bar()->findString(), QStringLiteral("abc"));
    QVERIFY(bar()->isCaseSensitive());
    QVERIFY(!bar()->replaceEdit()->isHidden());
    QCOMPARE(enabledActions(), QStringLiteral("1111"));
}

void TestModFindReplace::helpSearchLimitsOptions()
{
    focus(&page1);
    trigger(FindReplaceActions::eActionFind);
    bar()->wholeWordsBox()->setChecked(true);
    // isHidden() tells whether a widget was explicitly hidden, whereas isVisible() would be false
    // for each part of a bar that is not on screen.
    QVERIFY(!bar()->modeButton()->isHidden());
    QVERIFY(bar()->wholeWordsBox()->isEnabled());

    focus(&helpPage);
    trigger(FindReplaceActions::eActionFind);
    // Opening a search for another plug-in first ends the running one, so the editor is told to
    // exit before help takes over.
    QCOMPARE(editor.calls.last(), QStringLiteral("exit"));
    QCOMPARE(mod->currentSearchPlugin(), static_cast<ModFindReplacePluginIf*>(&help));
    QVERIFY(barShown());
    QVERIFY(bar()->modeButton()->isHidden());
    QVERIFY(!bar()->wholeWordsBox()->isEnabled());
    QVERIFY(mod->isWholeWords());  // the check mark stays
    focus(&page1);
    // The editor lost its search to help, so going back to page1 does not bring the bar back.
    QVERIFY(!barShown());
}

void TestModFindReplace::initialText_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("selectedAll");
    // A selection fills both fields. Without one, the old find text is kept and selected, ready to
    // be overtyped, and the replacement is emptied.
    QTest::newRow("selection") << "sel" << "sel" << "sel" << false;
    QTest::newRow("no selection") << "" << "old" << "" << true;
}

void TestModFindReplace::initialText()
{
    QFETCH(QString, selection);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, selectedAll);
    bar()->findEdit()->setText(QStringLiteral("old"));
    bar()->replaceEdit()->setText(QStringLiteral("older"));
    editor.initText = selection;
    focus(&page1);
    trigger(FindReplaceActions::eActionFind);
    // The single "init" entry also proves that opening the bar sends no search request by itself.
    QCOMPARE(editor.calls, QStringList{"init"});
    QCOMPARE(mod->findString(), find);
    QCOMPARE(mod->replaceString(), replace);
    QCOMPARE(bar()->findEdit()->selectedText() == QStringLiteral("old"), selectedAll);
}

void TestModFindReplace::modes()
{
    focus(&page1);
    trigger(FindReplaceActions::eActionReplace);
    QVERIFY(!bar()->replaceEdit()->isHidden());
    QVERIFY(!bar()->replaceAllButton()->isHidden());
    // The mode button toggles between find and replace. Opening through Find while the bar is
    // already in find mode must leave it there, so the second click shows the replace part again.
    bar()->modeButton()->click();
    QVERIFY(bar()->replaceEdit()->isHidden());
    QVERIFY(bar()->replaceButton()->isHidden());
    trigger(FindReplaceActions::eActionFind);
    QVERIFY(bar()->replaceEdit()->isHidden());
    bar()->modeButton()->click();
    QVERIFY(!bar()->replaceEdit()->isHidden());
}

void TestModFindReplace::emptyFindTextDisablesRequests()
{
    focus(&page1);
    trigger(FindReplaceActions::eActionReplace);
    QList<QPushButton*> buttons{bar()->nextButton(), bar()->prevButton(), bar()->replaceButton(),
                                bar()->replaceAllButton()};
    for (QPushButton* b : buttons)
        QVERIFY(!b->isEnabled());
    // A key press sent to the edit runs the normal typing path, while clear() further down changes
    // the text from code; both must update the buttons and the actions.
    QTest::keyClick(bar()->findEdit(), Qt::Key_A);
    for (QPushButton* b : buttons)
        QVERIFY(b->isEnabled());
    QVERIFY(enabled(FindReplaceActions::eActionFindNext));
    bar()->findEdit()->clear();
    for (QPushButton* b : buttons)
        QVERIFY(!b->isEnabled());
    QVERIFY(!enabled(FindReplaceActions::eActionFindNext));
    QVERIFY(!enabled(FindReplaceActions::eActionFindPrev));
}

void TestModFindReplace::changedFlagPerRequest()
{
    focus(&page1);
    trigger(FindReplaceActions::eActionReplace);
    bar()->findEdit()->setText(QStringLiteral("a"));
    // Drops the "init" entry so that the expected list below holds requests only.
    editor.calls.clear();
    bar()->nextButton()->click();
    bar()->prevButton()->click();
    trigger(FindReplaceActions::eActionFindNext);
    bar()->replaceEdit()->setText(QStringLiteral("b"));
    bar()->replaceButton()->click();
    bar()->replaceAllButton()->click();
    bar()->wholeWordsBox()->setChecked(true);
    trigger(FindReplaceActions::eActionFindPrev);
    bar()->caseSensitiveBox()->setChecked(true);
    bar()->replaceAllButton()->click();
    // One changed flag is shared by all requests, from buttons and actions alike. The new text "a"
    // gives next:1, then prev:0 and next:0; the replacement "b" gives replace:1, then
    // replaceAll:0; whole words gives prev:1 and case sensitivity gives replaceAll:1. Each request
    // clears the flag again.
    QCOMPARE(editor.calls, (QStringList{"next:1", "prev:0", "next:0", "replace:1", "replaceAll:0", "prev:1",
                                        "replaceAll:1"}));
}

void TestModFindReplace::requestsGoToCentralWidget()
{
    focus(&page1);
    trigger(FindReplaceActions::eActionFind);
    bar()->findEdit()->setText(QStringLiteral("a"));
    editor.calls.clear();
    // The request follows the central widget, not the owner of the open search.
    focus(&helpPage);
    bar()->nextButton()->click();
    // The flag is still 1 here because no request was sent since the text "a" was set, although
    // the editor owned the search at that time.
    QCOMPARE(help.calls, QStringList{"next:1"});
    focus(&other);
    bar()->nextButton()->click();
    // With an unregistered widget in the centre the click reaches neither plug-in.
    QVERIFY(editor.calls.isEmpty());
    QCOMPARE(help.calls.size(), 1);
}

void TestModFindReplace::closeAndEscape()
{
    focus(&page1);
    trigger(FindReplaceActions::eActionFind);
    bar()->closeButton()->click();
    QCOMPARE(editor.calls.last(), QStringLiteral("exit"));
    QVERIFY(!mod->currentSearchPlugin());
    QVERIFY(!barShown());
    // Closing the search leaves the page searchable, so Find and Replace stay on while the other
    // two go off.
    QCOMPARE(enabledActions(), QStringLiteral("1001"));

    trigger(FindReplaceActions::eActionFind);
    editor.calls.clear();
    // Escape reaches the bar as its application-wide shortcut.
    QWidget window;
    bar()->setParent(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(bar()->findEdit(), Qt::Key_Escape);
    QCOMPARE(editor.calls, QStringList{"exit"});
    QVERIFY(!barShown());
    // Takes the bar out of the local window before that window is destroyed, since a QWidget
    // deletes its children and the module still uses the bar.
    bar()->setParent(nullptr);
}

void TestModFindReplace::returnStartsNoSearch()
{
    focus(&page1);
    trigger(FindReplaceActions::eActionFind);
    QWidget window;
    bar()->setParent(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Typing a text first makes a search possible; with an empty field, requests would be disabled
    // anyway and the check below would show nothing.
    QTest::keyClicks(bar()->findEdit(), QStringLiteral("ab"));
    editor.calls.clear();
    QTest::keyClick(bar()->findEdit(), Qt::Key_Return);
    QVERIFY(editor.calls.isEmpty());
    bar()->setParent(nullptr);
}

void TestModFindReplace::registration()
{
    RecordingPlugin stranger;
    mod->registerPluginWidget(&stranger, &page1, 0);  // already there: unchanged
    focus(&page1);
    // The stranger was registered with 0, so "1000" would appear here if its entry had replaced
    // the editor's.
    QCOMPARE(enabledActions(), QStringLiteral("1001"));
    trigger(FindReplaceActions::eActionFind);
    QVERIFY(stranger.calls.isEmpty());

    mod->unregisterPluginWidget(&page1);
    QCOMPARE(mod->currentSearchPlugin(), static_cast<ModFindReplacePluginIf*>(&editor));  // search stays open
    focus(&page1);
    QCOMPARE(enabledActions(), QStringLiteral("0000"));
    // The plug-in still owns its search, but page1 no longer maps to it and hides the bar; page2
    // still does and shows it.
    QVERIFY(!barShown());
    focus(&page2);
    QVERIFY(barShown());

    // The centre lost its last widget: nothing to search any more.
    gui.current[ModGuiHookIf::eLocationCenter] = nullptr;
    // A location of none with a null widget is how ModGui reports an empty centre, as
    // removeLastCentreTab() in its own test shows. The fake's centre is cleared first so that both
    // sources agree.
    mod->setFocus(ModGuiHookIf::eLocationNone, nullptr, nullptr);
    QVERIFY(!barShown());
    QCOMPARE(enabledActions(), QStringLiteral("0000"));

    QList<ModPluginIf*> none;
    mod->modRegisterPlugins(none);
    QVERIFY(mod->plugins().isEmpty());
}

QTEST_MAIN(TestModFindReplace)
#include "tst_modfindreplace.moc"
