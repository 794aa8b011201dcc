/*
 * Drives a real settings dialog with recording plug-ins and fake services and checks what the
 * dialog shows, what it asks of each page, in which order, and what is applied or saved. init()
 * builds a fresh Rig for each test; the test opens the dialog, types into the pages' fields, and
 * closes it by button, tab, service call or script. Results are then read from three places: the
 * dialog's own widgets, the log that all of the Rig's plug-ins write to, and the counters and
 * lists kept by the fake services. Closing deletes the dialog later, so tests that check its end
 * must first flush the deferred deletions.
 */
#include "ModConfig/ModConfig.h"

#include "ConfigServices.h"
#include "RecorderPages.h"
#include "TestSupport.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QScriptEngine>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

using nsModConfig::ModConfig;

namespace
{
/// The settings dialog wired to stand-in services, with two project pages
/// ("Info", "Sources" from one plug-in) and two others ("Editor", "Network").
struct Rig : ConfigServices {
    // The plug-ins are given the address of the shared log, so their entries fall into one
    // sequence and the order of calls to different plug-ins can be compared by index.
    Rig()
        : prjPages({QStringLiteral("Info"), QStringLiteral("Sources")}, true, &log)
        , editor({QStringLiteral("Editor")}, false, &log)
        , network({QStringLiteral("Network")}, false, &log)
        , config(nullptr)
    {
        wire(config);
        // The order of this list is the order of the dialog's entries: Info, Sources, Editor,
        // Network. The dialog module stands in its own list as well and has to be passed over,
        // because it supplies no pages.
        config.modRegisterPlugins({&prjPages, &editor, &network, &config});
    }

    // Null while the dialog is closed, which is how the tests tell that it has gone.
    QWidget* dialog() const { return config.dialogWidget(); }
    // Null without a dialog. titles(), enabledTitles() and current() use the result unchecked, so
    // they may be called only while the dialog is open.
    QListWidget* list() const { return dialog() ? dialog()->findChild<QListWidget*>() : nullptr; }
    QStackedWidget* stack() const { return dialog() ? dialog()->findChild<QStackedWidget*>() : nullptr; }
    // Compares the whole text, including the mnemonic sign, so the cancel button is found as
    // "&Cancel" and not as "Cancel". Gives null if no button matches; the dialog must be open.
    QPushButton* button(const QString& text) const
    {
        const auto buttons = dialog()->findChildren<QPushButton*>();
        for (QPushButton* b : buttons)
            if (b->text() == text)
                return b;
        return nullptr;
    }
    QStringList titles() const
    {
        QStringList out;
        for (int row = 0; row < list()->count(); ++row)
            out << list()->item(row)->text();
        return out;
    }
    // Leaves out entries the user cannot choose, whereas titles() lists them too. Without a
    // project the difference is Info and Sources.
    QStringList enabledTitles() const
    {
        QStringList out;
        for (int row = 0; row < list()->count(); ++row)
            if (list()->item(row)->flags() & Qt::ItemIsEnabled)
                out << list()->item(row)->text();
        return out;
    }
    QString current() const { return list()->currentItem() ? list()->currentItem()->text() : QString(); }
    // Sets just the path in the fake project service and does not notify the dialog. If the dialog
    // is already open, the test must call config.prjOpen() itself.
    void openProject() { prj.filePath = QStringLiteral("/tmp/x/x.nublo"); }
    // Matches any part of an entry, so the search text must be exact enough: ":configPageClose("
    // with its bracket leaves out ":configPageCloseRequest".
    QStringList logMatching(const QString& part) const { return log.filter(part); }

    // Must stay above the plug-ins, which hold its address, so that it is destroyed after them.
    // The dialog module is declared last and therefore goes first, while its plug-ins and the log
    // still exist.
    QStringList log;
    RecorderPlugin prjPages;
    RecorderPlugin editor;
    RecorderPlugin network;
    ModConfig config;
};

// deleteLater() only posts an event that waits for an event loop. Sending that event type to all
// receivers here carries out the deletions at a known point in the test.
void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// Qt Test runs the slots in the order they are declared, and a slot ending in _data supplies the
// rows for the test of the same name. init() and cleanup() surround each row, so no row sees what
// another one left behind.
class TestModConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void registrationRules();
    void openShowsEveryPage_data();
    void openShowsEveryPage();
    void openTwiceBringsTabToFront();
    void projectOpenedAndClosedWhileShown();
    void projectPagesFollowProject();
    void selectByTitle_data();
    void selectByTitle();
    void refusedCloseRequestKeepsDialog();
    void failingCheckKeepsEverythingThenApplies();
    void discardPaths_data();
    void discardPaths();
    void applyWithoutProjectSavesOnlyAppSettings();
    void disabledPageIsNotChecked();
    void closingTabApplies();
    void ownButtonHidesAndDeletesLater();
    void defaultsAndRestoreTouchOnlyCurrentPage();
    void unregisteredWhileOpenStillClosed();
    void missingPageGetsNoEntry();
    void pageOutlivesDialogWhenPluginKeepsIt();
    void focusProtocolTogglesRightDock();
    void pageHelpShownAgainOnlyForCurrentPage();
    void configureAction();
    void scriptObject();

private:
    std::unique_ptr<Rig> rig;
};

void TestModConfig::initTestCase()
{
    nsTestSupport::initApp();
}

void TestModConfig::init()
{
    rig.reset(new Rig);
}

// The Rig goes first, so that deletions posted while it is torn down are carried out too and do
// not run into the next test.
void TestModConfig::cleanup()
{
    rig.reset();
    flushDeferredDeletes();
}

void TestModConfig::registrationRules()
{
    ModConfig config(nullptr);
    ModConfigHookIf* service = &config;
    QStringList log;
    RecorderPlugin a({QStringLiteral("A")}, false, &log), b({QStringLiteral("B")}, false, &log);

    // Null and the second registration of b are ignored, and the order is that of registration,
    // not of title: the four calls leave b, a.
    service->registerPlugin(nullptr);
    service->registerPlugin(&b);
    service->registerPlugin(&a);
    service->registerPlugin(&b);
    QCOMPARE(config.plugins(), (QList<ModConfigPluginIf*>{&b, &a}));
    QCOMPARE(a.hook, service);

    // Not registered: its pointer is not touched.
    RecorderPlugin stranger({QStringLiteral("S")}, false, &log);
    // Any non-null value would do, as it is only compared and not followed. A null hook could not
    // show the difference between an untouched pointer and one cleared as b's is below.
    ModConfigHookIf* marker = reinterpret_cast<ModConfigHookIf*>(&stranger);
    stranger.hook = marker;
    service->unregisterPlugin(&stranger);
    QCOMPARE(stranger.hook, marker);

    service->unregisterPlugin(&b);
    QCOMPARE(config.plugins(), (QList<ModConfigPluginIf*>{&a}));
    QVERIFY(!b.hook);

    // From the module list only the page plug-ins are taken, in list order.
    ModConfig fromList(nullptr);
    // The repeated &a counts once and fromList itself is left out, so four entries give a, b.
    fromList.modRegisterPlugins({&a, &fromList, &b, &a});
    QCOMPARE(fromList.plugins(), (QList<ModConfigPluginIf*>{&a, &b}));
}

// The dialog starts on the first page that can be chosen: Editor without a project, because Info
// and Sources are disabled then, and Info with one.
void TestModConfig::openShowsEveryPage_data()
{
    QTest::addColumn<bool>("prjOpen");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("enabled");
    QTest::newRow("no project") << false << "Editor" << QStringList{"Editor", "Network"};
    QTest::newRow("project") << true << "Info" << QStringList{"Info", "Sources", "Editor", "Network"};
}

// Checks an opening dialog from the outside in: its place in the main window, the list entries,
// the calls each page received, and the look of the entries.
void TestModConfig::openShowsEveryPage()
{
    QFETCH(bool, prjOpen);
    QFETCH(QString, current);
    QFETCH(QStringList, enabled);
    if (prjOpen)
        rig->openProject();

    rig->config.openDialog();

    QWidget* dialog = rig->dialog();
    QVERIFY(dialog);
    QVERIFY(rig->gui.widgets.contains(dialog));
    QCOMPARE(rig->gui.widgets[dialog].location, ModGuiHookIf::eLocationCenter);
    QCOMPARE(rig->gui.widgets[dialog].name, QStringLiteral("Configuration"));
    QCOMPARE(rig->gui.widgets[dialog].owner, static_cast<ModGuiPluginIf*>(&rig->config));
    // The default of true makes the check fail if the dialog never touched the right dock, instead
    // of passing on a missing entry.
    QCOMPARE(rig->gui.visibleAreas.value(ModGuiHookIf::eLocationDockRight, true), false);

    QCOMPARE(rig->titles(), (QStringList{"Info", "Sources", "Editor", "Network"}));
    QCOMPARE(rig->enabledTitles(), enabled);
    QCOMPARE(rig->current(), current);
    // List and stack run in parallel: the row of an entry is also the index of its page, for
    // disabled pages as well.
    QCOMPARE(rig->stack()->currentIndex(), rig->list()->currentRow());
    QCOMPARE(rig->stack()->count(), 4);

    // Each page: hooked to the dialog, told it is not shown, then filled.
    for (RecorderPage* page : {rig->prjPages.page(0), rig->prjPages.page(1), rig->editor.page(0),
                               rig->network.page(0)}) {
        QVERIFY(page);
        QCOMPARE(page->hook, static_cast<nsModConfig::ModConfigPageHookIf*>(&rig->config));
        QCOMPARE(page->field->text(), page->title + QStringLiteral("-value"));
        QVERIFY(dialog->isAncestorOf(page));
        // Looks for the complete entry, so each page must have been told by its own title that it
        // is not shown.
        const int focusOff = rig->log.indexOf(page->title + QStringLiteral(":setFocus(0)"));
        QVERIFY(focusOff >= 0);
    }
    QVERIFY(rig->log.indexOf("Editor:setFocus(0)") < rig->log.indexOf("Editor:configPageSetConfig(0)"));
    // The plug-ins are handled one after the other: the second page of the first plug-in is filled
    // before Editor is asked for its page.
    QVERIFY(rig->log.indexOf("Info+Sources:configPageSetConfig(1)")
            < rig->log.indexOf("Editor:configPage(0)"));

    // The current page is shown, with its help beside the dialog.
    QCOMPARE(rig->logMatching(":setFocus(1)"), QStringList{current + ":setFocus(1)"});
    QVERIFY(!rig->hlp.shown.isEmpty());
    QCOMPARE(rig->hlp.shown.last(), qMakePair(dialog, QStringLiteral("pageId://configPage") + current));

    // Item look: centred text; every entry as large, holding its icon and its title under it.
    QListWidget* list = rig->list();
    QCOMPARE(int(list->item(0)->textAlignment()), 0x94);
    QCOMPARE(list->iconSize(), QSize(96, 96));
    for (int row = 0; row < list->count(); ++row) {
        const QSize entry = list->item(row)->sizeHint();
        QCOMPARE(entry, list->item(0)->sizeHint());
        const QRect text = list->fontMetrics().boundingRect(list->item(row)->text());
        // The icon stands above the title, so the width has to hold the wider of the two, while
        // the height has to hold 96 pixels plus the text.
        QVERIFY(entry.width() >= qMax(96, text.width()));
        QVERIFY(entry.height() >= 96 + text.height());
    }
}

// Opening an open dialog must reuse it. A new one would ask the plug-ins for their pages again and
// lose what the user had typed.
void TestModConfig::openTwiceBringsTabToFront()
{
    rig->config.openDialog();
    QWidget* dialog = rig->dialog();
    QWidget other;
    // Puts another widget in front in the centre; otherwise the dialog would still be the current
    // one and the second call would have nothing to show.
    rig->gui.addWidget(nullptr, ModGuiHookIf::eLocationCenter, &other, QStringLiteral("other"));
    QCOMPARE(rig->gui.currentWidget(ModGuiHookIf::eLocationCenter), &other);
    const int pagesAsked = rig->logMatching(":configPage(").size();

    rig->config.openDialog();
    QCOMPARE(rig->dialog(), dialog);
    QCOMPARE(rig->gui.currentWidget(ModGuiHookIf::eLocationCenter), dialog);
    QCOMPARE(rig->logMatching(":configPage(").size(), pagesAsked);
    QCOMPARE(rig->titles().size(), 4);

    rig->config.openDialog(QStringLiteral("Network"));
    QCOMPARE(rig->dialog(), dialog);
    QCOMPARE(rig->current(), QStringLiteral("Network"));
}

// Either change of project moves the dialog to the first page that can then be chosen: from
// Network to Info when a project opens, and to Editor when it closes.
void TestModConfig::projectOpenedAndClosedWhileShown()
{
    // With the dialog closed the project notifications change nothing.
    rig->config.prjOpen();
    rig->config.prjClose();
    QVERIFY(rig->log.isEmpty());

    rig->config.openDialog();
    QVERIFY(rig->config.selectDialogPageByTitle(QStringLiteral("Network")));

    rig->openProject();
    rig->config.prjOpen();
    QCOMPARE(rig->enabledTitles(), (QStringList{"Info", "Sources", "Editor", "Network"}));
    QCOMPARE(rig->current(), QStringLiteral("Info"));
    QVERIFY(rig->prjPages.page(0)->isEnabled());

    rig->prj.filePath.clear();
    rig->config.prjClose();
    QCOMPARE(rig->enabledTitles(), (QStringList{"Editor", "Network"}));
    QCOMPARE(rig->current(), QStringLiteral("Editor"));
    QVERIFY(!rig->prjPages.page(0)->isEnabled());
    // Disabled pages keep their places, so Editor is still at index 2, after Info and Sources.
    QCOMPARE(rig->stack()->currentIndex(), 2);
}

void TestModConfig::projectPagesFollowProject()
{
    // The dialog was opened without a project; the user typed into a page of
    // each kind.
    rig->config.openDialog();
    rig->prjPages.page(0)->field->setText(QStringLiteral("typed without project"));
    rig->editor.page(0)->field->setText(QStringLiteral("typed editor"));

    // A project comes: its pages show its values, the others keep the typing.
    rig->prjPages.applied = QStringList{"Info of B", "Sources of B"};
    rig->openProject();
    rig->config.prjOpen();
    QCOMPARE(rig->prjPages.page(0)->field->text(), QStringLiteral("Info of B"));
    QCOMPARE(rig->prjPages.page(1)->field->text(), QStringLiteral("Sources of B"));
    QCOMPARE(rig->editor.page(0)->field->text(), QStringLiteral("typed editor"));
    QCOMPARE(rig->network.page(0)->field->text(), QStringLiteral("Network-value"));

    // It goes: the pages show what the modules hold without it.
    rig->prjPages.page(0)->field->setText(QStringLiteral("typed for B"));
    rig->prjPages.applied = QStringList{"no Info", "no Sources"};
    rig->prj.filePath.clear();
    rig->config.prjClose();
    QCOMPARE(rig->prjPages.page(0)->field->text(), QStringLiteral("no Info"));

    // The next one: a page changed for it is applied, with the other kinds.
    rig->prjPages.applied = QStringList{"Info of C", "Sources of C"};
    rig->openProject();
    rig->config.prjOpen();
    rig->prjPages.page(1)->field->setText(QStringLiteral("typed for C"));
    rig->config.closeDialog(true);
    QVERIFY(!rig->dialog());
    // The first page was not changed for project C and gives C's own value; "typed for B" was
    // dropped with project B and must not come back.
    QCOMPARE(rig->prjPages.applied, (QStringList{"Info of C", "typed for C"}));
    QCOMPARE(rig->editor.applied, QStringList{"typed editor"});
}

// Titles match without regard to case. A disabled, unknown or empty title is refused and leaves
// the current page alone, while choosing the page already shown counts as success.
void TestModConfig::selectByTitle_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("prjOpen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("current");
    QTest::newRow("capitals") << true << false << "NETWORK" << true << "Network";
    QTest::newRow("already current") << true << false << "editor" << true << "Editor";
    QTest::newRow("disabled page") << true << false << "Info" << false << "Editor";
    QTest::newRow("enabled project page") << true << true << "sources" << true << "Sources";
    QTest::newRow("no such page") << true << false << "Nothing" << false << "Editor";
    QTest::newRow("empty title") << true << false << "" << false << "Editor";
    QTest::newRow("dialog closed") << false << false << "Network" << false << "";
}

void TestModConfig::selectByTitle()
{
    QFETCH(bool, open);
    QFETCH(bool, prjOpen);
    QFETCH(QString, title);
    QFETCH(bool, result);
    QFETCH(QString, current);
    if (prjOpen)
        rig->openProject();
    // Every open row starts from Editor, even the one with a project, whose dialog opens on Info.
    // A refused title must therefore still show Editor afterwards.
    if (open) {
        rig->config.openDialog();
        rig->config.selectDialogPageByTitle(QStringLiteral("Editor"));
    }

    QCOMPARE(rig->config.selectDialogPageByTitle(title), result);
    if (open)
        QCOMPARE(rig->current(), current);
    else
        QVERIFY(!rig->dialog());
}

// Closing with apply goes through stages: every page may refuse, then the pages are checked, then
// they are closed. One refusal in the first stage must keep the later ones from starting, so there
// is no check, no message and no save.
void TestModConfig::refusedCloseRequestKeepsDialog()
{
    rig->config.openDialog();
    QWidget* dialog = rig->dialog();
    rig->network.refuseClose = true;
    rig->log.clear();

    rig->button(QStringLiteral("Apply and close"))->click();

    QCOMPARE(rig->dialog(), dialog);
    QVERIFY(rig->gui.widgets.contains(dialog));
    QVERIFY(rig->logMatching(":configPageClose(").isEmpty());
    QVERIFY(rig->logMatching(":checkConfig").isEmpty());
    QVERIFY(rig->msg.entries.isEmpty());
    QCOMPARE(rig->cfgApp.saveCount, 0);
    // The right dock comes back first, even though the dialog stays.
    QCOMPARE(rig->gui.visibleAreas.value(ModGuiHookIf::eLocationDockRight), true);
}

void TestModConfig::failingCheckKeepsEverythingThenApplies()
{
    rig->openProject();
    rig->config.openDialog();
    QPointer<QWidget> dialog = rig->dialog();
    // Moves away from Info first, so that finding Info current afterwards shows that the failed
    // check brought its page to the front.
    rig->config.selectDialogPageByTitle(QStringLiteral("Network"));
    rig->editor.page(0)->field->setText(QStringLiteral("typed"));
    rig->prjPages.page(0)->field->clear(); // "Info" fails its check
    rig->log.clear();

    rig->button(QStringLiteral("Apply and close"))->click();

    QCOMPARE(rig->dialog(), dialog.data());
    QCOMPARE(rig->current(), QStringLiteral("Info"));
    QCOMPARE(rig->msg.errors(), QStringList{"Invalid configuration."});
    QVERIFY(rig->msg.entries.first().hlpUrl.isEmpty());
    QVERIFY(rig->logMatching(":configPageClose(").isEmpty());
    QCOMPARE(rig->editor.page(0)->field->text(), QStringLiteral("typed"));
    // The text typed on Editor stays on its page but has not reached the plug-in: one failing page
    // holds back the values of the others too.
    QCOMPARE(rig->editor.applied.first(), QStringLiteral("Editor-value"));
    QCOMPARE(rig->cfgApp.saveCount, 0);
    QCOMPARE(rig->prj.saveCount, 0);

    rig->prjPages.page(0)->field->setText(QStringLiteral("My project"));
    rig->log.clear();
    rig->button(QStringLiteral("Apply and close"))->click();

    QVERIFY(!rig->dialog());
    QCOMPARE(rig->editor.applied.first(), QStringLiteral("typed"));
    QCOMPARE(rig->prjPages.applied.first(), QStringLiteral("My project"));
    // The log was cleared before the second click, so the failed attempt leaves nothing behind:
    // all four pages are asked and checked anew.
    QCOMPARE(rig->logMatching(":configPageCloseRequest").size(), 4);
    QCOMPARE(rig->logMatching(":checkConfig").size(), 4);
    // Every page is closed before any plug-in hears that all pages are closed.
    const QStringList closes = rig->logMatching(":configPageClose(1)");
    const QStringList closed = rig->logMatching(":configPagesClosed(1)");
    QCOMPARE(closes.size(), 4);
    // Four entries, matching the number of pages and not the three plug-ins.
    QCOMPARE(closed.size(), 4);
    QVERIFY(rig->log.indexOf(closes.last()) < rig->log.indexOf(closed.first()));
    QCOMPARE(rig->logMatching(":deleted").size(), 4);
    QCOMPARE(rig->cfgApp.saveCount, 1);
    QCOMPARE(rig->prj.saveCount, 1);
    // The dialog has left the main window but still exists, as its deletion is deferred; the
    // pointer becomes null only after the flush below. The pages themselves are already gone.
    QVERIFY(!rig->gui.widgets.contains(dialog.data()));
    QCOMPARE(rig->hlp.closed, QList<QWidget*>{dialog.data()});
    flushDeferredDeletes();
    QVERIFY(!dialog);
}

void TestModConfig::discardPaths_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << "cancel";
    QTest::newRow("exit step") << "exit";
    QTest::newRow("service call") << "service";
}

// Each way of discarding must skip both the close request and the check. The refusing Network page
// and the emptied Info field would stop an apply, so they show up any path that still asks.
void TestModConfig::discardPaths()
{
    QFETCH(QString, how);
    rig->openProject();
    rig->network.refuseClose = true; // must not even be asked
    rig->config.openDialog();
    rig->editor.page(0)->field->setText(QStringLiteral("typed"));
    rig->prjPages.page(0)->field->clear();
    rig->log.clear();

    if (how == QLatin1String("cancel"))
        rig->button(QStringLiteral("&Cancel"))->click();
    else if (how == QLatin1String("exit"))
        rig->config.modExitIntermod();
    else
        rig->config.closeDialog(false);

    QVERIFY(!rig->dialog());
    QVERIFY(rig->logMatching(":configPageCloseRequest").isEmpty());
    QVERIFY(rig->logMatching(":checkConfig").isEmpty());
    // The 0 in these entries is the "do not apply" flag; closing with apply logs a 1 instead.
    QCOMPARE(rig->logMatching(":configPageClose(0)").size(), 4);
    QCOMPARE(rig->logMatching(":configPagesClosed(0)").size(), 4);
    QCOMPARE(rig->logMatching(":deleted").size(), 4);
    QCOMPARE(rig->editor.applied.first(), QStringLiteral("Editor-value"));
    QCOMPARE(rig->cfgApp.saveCount, 0);
    QCOMPARE(rig->prj.saveCount, 0);
    QVERIFY(rig->msg.entries.isEmpty());
    QVERIFY(rig->gui.widgets.isEmpty());

    // Closing a closed dialog is harmless.
    rig->log.clear();
    rig->config.closeDialog(true);
    QVERIFY(rig->log.isEmpty());
    QCOMPARE(rig->cfgApp.saveCount, 0);
}

// The project is saved only if one is open, while the application settings are saved by every
// apply.
void TestModConfig::applyWithoutProjectSavesOnlyAppSettings()
{
    rig->config.openDialog();
    rig->network.page(0)->field->setText(QStringLiteral("new"));
    rig->config.closeDialog(true);
    QCOMPARE(rig->network.applied.first(), QStringLiteral("new"));
    QCOMPARE(rig->cfgApp.saveCount, 1);
    QCOMPARE(rig->prj.saveCount, 0);
}

void TestModConfig::disabledPageIsNotChecked()
{
    // Without a project the project pages cannot be chosen, so nothing on them
    // may stop "Apply and close".
    rig->config.openDialog();
    // An empty Info field fails its check when a project is open, as
    // failingCheckKeepsEverythingThenApplies() shows; here its page is disabled and must be passed
    // over.
    rig->prjPages.page(0)->field->clear();
    rig->network.page(0)->field->setText(QStringLiteral("new"));
    rig->button(QStringLiteral("Apply and close"))->click();
    QVERIFY(!rig->dialog());
    QVERIFY(rig->msg.errors().isEmpty());
    QCOMPARE(rig->network.applied.first(), QStringLiteral("new"));
}

// Closing the dialog's tab works like "Apply and close". A request for a foreign widget or for
// null must leave the dialog open.
void TestModConfig::closingTabApplies()
{
    rig->config.openDialog();
    QWidget other;
    rig->config.removeWidgetRequest(&other);
    rig->config.removeWidgetRequest(nullptr);
    QVERIFY(rig->dialog());

    rig->editor.page(0)->field->setText(QStringLiteral("via tab"));
    rig->config.removeWidgetRequest(rig->dialog());
    QVERIFY(!rig->dialog());
    QCOMPARE(rig->editor.applied.first(), QStringLiteral("via tab"));
    QCOMPARE(rig->cfgApp.saveCount, 1);
}

// The clicked button is a child of the dialog and is still handling its click when the dialog
// closes. Deleting the dialog at once would destroy the button in the middle of that, so it is
// hidden first and deleted later.
void TestModConfig::ownButtonHidesAndDeletesLater()
{
    for (const QString& text : {QStringLiteral("Apply and close"), QStringLiteral("&Cancel")}) {
        rig->config.openDialog();
        QPointer<QWidget> dialog = rig->dialog();
        // Without this the dialog would count as not visible from the start, and the check after
        // the click would prove nothing.
        dialog->show();
        QPointer<QPushButton> button = rig->button(text);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(dialog, qPrintable(text));
        QVERIFY(!dialog->isVisible());
        QVERIFY(!rig->dialog());
        flushDeferredDeletes();
        QVERIFY(!dialog);
        QVERIFY(!button);
    }
}

void TestModConfig::defaultsAndRestoreTouchOnlyCurrentPage()
{
    rig->config.openDialog(QStringLiteral("Network"));
    RecorderPage* editorPage = rig->editor.page(0);
    RecorderPage* networkPage = rig->network.page(0);
    editorPage->field->setText(QStringLiteral("typed editor"));
    networkPage->field->setText(QStringLiteral("typed network"));

    rig->button(QStringLiteral("Set page default values"))->click();
    QCOMPARE(networkPage->field->text(), QStringLiteral("default"));
    QCOMPARE(editorPage->field->text(), QStringLiteral("typed editor"));

    rig->button(QStringLiteral("Restore values"))->click();
    QCOMPARE(networkPage->field->text(), QStringLiteral("Network-value"));
    QCOMPARE(editorPage->field->text(), QStringLiteral("typed editor"));

    // Restore brings back the last applied values, not the defaults.
    networkPage->field->setText(QStringLiteral("applied once"));
    rig->config.closeDialog(true);
    rig->config.openDialog(QStringLiteral("Network"));
    // The page has to be fetched again: applying deleted the earlier one, and the old pointer no
    // longer refers to a live page.
    networkPage = rig->network.page(0);
    networkPage->field->setText(QStringLiteral("changed"));
    rig->button(QStringLiteral("Restore values"))->click();
    QCOMPARE(networkPage->field->text(), QStringLiteral("applied once"));
}

// An open dialog keeps the pages it started with. Unregistering clears the plug-in's hook at once,
// but its page is still applied and closed with the rest, and its entry is missing only from the
// next dialog.
void TestModConfig::unregisteredWhileOpenStillClosed()
{
    rig->config.openDialog();
    rig->config.unregisterPlugin(&rig->editor);
    QVERIFY(!rig->editor.hook);
    QCOMPARE(rig->titles().size(), 4);
    rig->editor.page(0)->field->setText(QStringLiteral("late"));

    rig->config.closeDialog(true);
    QCOMPARE(rig->logMatching("Editor:configPageClose(1)").size(), 1);
    QCOMPARE(rig->logMatching("Editor:configPagesClosed(1)").size(), 1);
    QCOMPARE(rig->editor.applied.first(), QStringLiteral("late"));

    rig->config.openDialog();
    QCOMPARE(rig->titles(), (QStringList{"Info", "Sources", "Network"}));
}

void TestModConfig::missingPageGetsNoEntry()
{
    // The first plug-in now has no page at index 1, which is Sources.
    rig->prjPages.missingPage = 1;
    rig->config.openDialog();
    QCOMPARE(rig->titles(), (QStringList{"Info", "Editor", "Network"}));
    QCOMPARE(rig->stack()->count(), 3);
    rig->config.selectDialogPageByTitle(QStringLiteral("Network"));
    // Network moves from index 3 to 2, because the gap takes up neither a row nor a place in the
    // stack.
    QCOMPARE(rig->stack()->currentIndex(), 2);
    rig->config.closeDialog(true);
    QVERIFY(!rig->dialog());
}

void TestModConfig::pageOutlivesDialogWhenPluginKeepsIt()
{
    // A page belongs to its plug-in: one that is not deleted on close must
    // not be taken down with the dialog.
    class KeepingPlugin : public RecorderPlugin
    {
    public:
        using RecorderPlugin::RecorderPlugin;
        // Leaves out the recorder's own handling, which deletes the page, so the page is still
        // there when the dialog goes.
        void configPageClose(bool) override {}
    };
    QStringList log;
    KeepingPlugin keeper({QStringLiteral("Keep")}, false, &log);
    rig->config.registerPlugin(&keeper);
    rig->config.openDialog();
    QPointer<RecorderPage> kept = keeper.page(0);
    QVERIFY(kept);
    rig->config.closeDialog(false);
    flushDeferredDeletes();
    QVERIFY(kept);
    // Qt deletes children along with their parent, so the page survives only because it was
    // detached from the dialog before the deletion ran.
    QVERIFY(!kept->parent());
    // The plug-in is local to this test and dies before the Rig does, so the dialog module must
    // not go on holding its address.
    rig->config.unregisterPlugin(&keeper);
}

// While the dialog is open, the right dock is hidden when the dialog has the focus and shown when
// the focus is elsewhere, even with no widget given. With the dialog closed, focus changes leave
// the dock alone.
void TestModConfig::focusProtocolTogglesRightDock()
{
    QWidget other;
    rig->config.setFocus(ModGuiHookIf::eLocationCenter, nullptr, &other);
    QVERIFY(!rig->gui.visibleAreas.contains(ModGuiHookIf::eLocationDockRight));

    rig->config.openDialog();
    rig->config.setFocus(ModGuiHookIf::eLocationCenter, nullptr, &other);
    QCOMPARE(rig->gui.visibleAreas.value(ModGuiHookIf::eLocationDockRight), true);
    rig->config.setFocus(ModGuiHookIf::eLocationCenter, &rig->config, rig->dialog());
    QCOMPARE(rig->gui.visibleAreas.value(ModGuiHookIf::eLocationDockRight), false);
    rig->config.setFocus(ModGuiHookIf::eLocationDockLeft, nullptr, nullptr);
    QCOMPARE(rig->gui.visibleAreas.value(ModGuiHookIf::eLocationDockRight), true);
}

void TestModConfig::pageHelpShownAgainOnlyForCurrentPage()
{
    rig->config.showDialogPageHelp(rig->editor.page(0)); // closed: nothing
    QVERIFY(rig->hlp.shown.isEmpty());

    rig->config.openDialog(QStringLiteral("Network"));
    const int shown = rig->hlp.shown.size();
    rig->config.showDialogPageHelp(rig->editor.page(0));
    rig->config.showDialogPageHelp(nullptr);
    QCOMPARE(rig->hlp.shown.size(), shown);
    // Goes through the page's own hook, the way a page asks for its help. Just the current page
    // gets an answer; Editor and null above added nothing.
    rig->network.page(0)->hook->showDialogPageHelp(rig->network.page(0));
    QCOMPARE(rig->hlp.shown.size(), shown + 1);
    QCOMPARE(rig->hlp.shown.last(), qMakePair(rig->dialog(), QStringLiteral("pageId://configPageNetwork")));
}

void TestModConfig::configureAction()
{
    const QList<QAction*> menu = rig->config.menuActions(ModActionHookIf::eActionClassConfiguration);
    QCOMPARE(menu.size(), 1);
    QAction* action = menu.first();
    QCOMPARE(action->text(), QStringLiteral("Configure..."));
    QCOMPARE(action->toolTip(), QStringLiteral("Starts configuration dialog"));
    QVERIFY(action->statusTip().isEmpty());
    QVERIFY(action->shortcut().isEmpty());
    QCOMPARE(action->data().toInt(), 0);
    QVERIFY(!action->icon().isNull());

    // The module offers its action in one menu class and in no tool bar. Class 0 is skipped for
    // menus because it is the one found to hold the action above.
    for (int cls = 0; cls <= 7; ++cls) {
        const auto actionClass = static_cast<ModActionHookIf::eActionClass_t>(cls);
        QVERIFY(rig->config.toolBarActions(actionClass).isEmpty());
        if (cls != 0)
            QVERIFY(rig->config.menuActions(actionClass).isEmpty());
    }

    action->trigger();
    QVERIFY(rig->dialog());
    QCOMPARE(rig->current(), QStringLiteral("Editor"));
}

void TestModConfig::scriptObject()
{
    rig->config.modInitIntermod();
    QCOMPARE(rig->script.objects.value(QStringLiteral("config")).data(), &rig->config);

    QScriptEngine engine;
    // A QObject wrapped this way stays owned by C++, so the engine does not delete the Rig's
    // member when it is destroyed.
    engine.globalObject().setProperty(QStringLiteral("config"), engine.newQObject(&rig->config));
    // Prints a script error as a warning, since a call that threw would otherwise show only as a
    // later check failing for no visible reason.
    auto run = [&engine](const char* code) {
        const QScriptValue result = engine.evaluate(QString::fromLatin1(code));
        if (engine.hasUncaughtException())
            qWarning() << result.toString();
        return result;
    };

    run("config.openDialog('network')");
    QVERIFY(rig->dialog());
    QCOMPARE(rig->current(), QStringLiteral("Network"));
    QCOMPARE(run("config.selectDialogPageByTitle('EDITOR')").toBool(), true);
    QCOMPARE(run("config.selectDialogPageByTitle('Info')").toBool(), false);

    rig->editor.page(0)->field->setText(QStringLiteral("scripted"));
    // Without an argument the script call discards, so the typed text does not reach the plug-in;
    // a script has to pass true to apply.
    run("config.closeDialog()");
    QVERIFY(!rig->dialog());
    QCOMPARE(rig->editor.applied.first(), QStringLiteral("Editor-value"));

    run("config.openDialog()");
    rig->editor.page(0)->field->setText(QStringLiteral("scripted"));
    run("config.closeDialog(true)");
    QVERIFY(!engine.hasUncaughtException());
    QVERIFY(!rig->dialog());
    QCOMPARE(rig->editor.applied.first(), QStringLiteral("scripted"));
    QCOMPARE(rig->cfgApp.saveCount, 1);
}

QTEST_MAIN(TestModConfig)
#include "tst_modconfig.moc"
