// The help module with stand-in services: the page-opening policy, project and
// application keys, the settings page, dialog help, actions, find and clipboard.

#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"
#include "TestSupport.h"

#include "ModHlp/HlpConfigPage.h"
#include "ModHlp/HlpIndexWidget.h"
#include "ModHlp/HlpNetworkAccessManager.h"
#include "ModHlp/HlpWidget.h"
#include "ModHlp/ModHlp.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHelpEngine>
#include <QSignalSpy>
#include <QWebFrame>
#include <QtTest>

using nsModHlp::HlpActionsHelp;
using nsModHlp::HlpActionsNavi;
using nsModHlp::HlpConfig;
using nsModHlp::HlpWidget;
using nsModHlp::ModHlp;

namespace
{
class FakeClipboard : public ModClipboardHookIf
{
public:
    // Keeps the latest state of each feature. Tests read it with a default opposite to the
    // expected value, so a feature that was not reported fails the check.
    void setFeatureEnable(eClipboardFeature_t f, bool enable) override { features[int(f)] = enable; }
    void registerPluginWidget(ModClipboardPluginIf* p, QWidget* w) override { widgets[w] = p; }
    void unregisterPluginWidget(QWidget* w) override { widgets.remove(w); }
    QMap<int, bool> features;
    // Keyed by widget, so an empty map after closing proves that the page was unregistered.
    QMap<QWidget*, ModClipboardPluginIf*> widgets;
};

class FakeFindReplace : public ModFindReplaceHookIf
{
public:
    // Keeps only the flags; the plugin pointer is ignored because the tests call the find methods
    // on the module directly.
    void registerPluginWidget(ModFindReplacePluginIf*, QWidget* w, int flags) override { widgets[w] = flags; }
    void unregisterPluginWidget(QWidget* w) override { widgets.remove(w); }
    QString findString() override { return find; }
    QString replaceString() override { return QString(); }
    bool isCaseSensitive() override { return caseSensitive; }
    bool isWholeWords() override { return false; }
    QMap<QWidget*, int> widgets;
    // What the module receives when it asks for the search text. Changing it does not notify the
    // module, and the find test depends on that.
    QString find;
    bool caseSensitive = false;
};

class FakeNetwork : public ModNetworkHookIf
{
public:
    QNetworkProxy proxy() override { return p; }
    // Public and changeable, so a test can alter the port and see when the module asks for the
    // proxy again.
    QNetworkProxy p = QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 3128);
};

/// One module on stand-in services, started as the frame starts it.
struct Fixture {
    FakeGui gui;
    FakeMsg msg;
    FakeCfgApp cfg;
    FakePrj prj;
    FakeScript script;
    FakeClipboard clipboard;
    FakeFindReplace findReplace;
    FakeNetwork network;
    FakeAction action;
    // Declared after the services, so it is destroyed before them and the hooks stay valid while
    // the module goes down.
    ModHlp mod{nullptr};
    QWidget source;

    // By default modRun is left out, so a test starts without the page it would open. Pass true to
    // get the full start.
    explicit Fixture(bool run = false)
    {
        // Each plugin interface has its own member called hook, so the name must be qualified to
        // say which one is meant. All of them are set before the first call into the module.
        mod.ModGuiPluginIf::hook = &gui;
        mod.ModMsgPluginIf::hook = &msg;
        mod.ModCfgAppPluginIf::hook = &cfg;
        mod.ModPrjPluginIf::hook = &prj;
        mod.ModScriptPluginIf::hook = &script;
        mod.ModClipboardPluginIf::hook = &clipboard;
        mod.ModFindReplacePluginIf::hook = &findReplace;
        mod.ModNetworkPluginIf::hook = &network;
        mod.ModActionPluginIf::hook = &action;
        mod.modInit();
        mod.modInitIntermod();
        mod.rdAppCfg();
        if (run)
            mod.modRun();
    }
    ~Fixture()
    {
        // Closes the main pages first. The loop below then deletes help views that are still
        // placed in the window, which can include views for dialog help. A QPointer turns null
        // when its widget is deleted, so a view that went with an earlier one is skipped.
        mod.closeAllFiles();
        // A copy: a page deleted may take others with it.
        const QList<QPointer<QWidget>> placed = gui.order;
        for (const QPointer<QWidget>& w : placed)
            if (qobject_cast<HlpWidget*>(w))
                delete w.data();
    }
    // Puts a widget that is not a help page in front. It is added the first time only, so a test
    // may call this as often as it likes. The module is not told; for that a test calls setFocus.
    void sourceInFront()
    {
        if (!gui.widgets.contains(&source))
            gui.addWidget(nullptr, ModGuiHookIf::eLocationCenter, &source, QStringLiteral("main.psm"));
        gui.setCurrentWidget(&source);
    }
    // Null when the widget in front is not a help page, because the cast fails.
    HlpWidget* front() { return qobject_cast<HlpWidget*>(gui.currentWidget(ModGuiHookIf::eLocationCenter)); }
    // Follows the order of the module's page list, which is not always the order of the tabs.
    QStringList urls()
    {
        QStringList out;
        for (HlpWidget* p : mod.helpPages())
            out << p->currentUrl().toString();
        return out;
    }
};

QUrl u(const char* text)
{
    return QUrl(QString::fromLatin1(text));
}

// Waits until the view's address is the one the page was asked for and a title is there. The title
// alone would not do, since a page that is moving on can still show the old one. Returns false
// after 15 seconds.
bool waitLoaded(HlpWidget* page)
{
    return QTest::qWaitFor([page] { return page->url() == page->currentUrl() && !page->title().isEmpty(); }, 15000);
}
} // namespace

// A test that needs a working module builds its own Fixture, so settings, pages and recorded calls
// do not carry over. The system clipboard is the exception, and the test that reads it empties it
// first.
class TstModHlp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    // The collection is searched from the program's folder in the order ../hlp, ../../hlp,
    // ../../Common/hlp. The files are created from the later candidate to the earlier, so each new
    // one must win over the one before.
    void collectionLookup()
    {
        QTemporaryDir dir;
        // The folder has to exist although nothing is placed in it yet: the returned paths run
        // through it with "..", and on Unix such a path resolves only through real folders.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a/b/bin")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a/hlp")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a/b/hlp")));
        const QString prog = dir.path() + QStringLiteral("/a/b/bin/nublo");
        // None exists: the last candidate.
        QCOMPARE(ModHlp::findCollectionFile(prog),
                 dir.path() + QStringLiteral("/a/b/bin/../../Common/hlp/hlpCollection.qhc"));
        // An empty file is enough, as the lookup is about whether the file exists and not about
        // its contents.
        QFile second(dir.path() + QStringLiteral("/a/hlp/hlpCollection.qhc"));
        QVERIFY(second.open(QIODevice::WriteOnly));
        second.close();
        QCOMPARE(ModHlp::findCollectionFile(prog), dir.path() + QStringLiteral("/a/b/bin/../../hlp/hlpCollection.qhc"));
        QFile first(dir.path() + QStringLiteral("/a/b/hlp/hlpCollection.qhc"));
        QVERIFY(first.open(QIODevice::WriteOnly));
        first.close();
        QCOMPARE(ModHlp::findCollectionFile(prog), dir.path() + QStringLiteral("/a/b/bin/../hlp/hlpCollection.qhc"));
        // A link to the program: the collection is looked up beside the real file.
        QVERIFY(QFile::link(prog, dir.path() + QStringLiteral("/link")));
        // Until now the link pointed at nothing. Creating the target gives the lookup a real file
        // to follow it to.
        QFile real(prog);
        QVERIFY(real.open(QIODevice::WriteOnly));
        real.close();
        // Starting from the link's own folder, none of the prepared hlp folders would be reached,
        // so this result is possible only by resolving the link.
        QCOMPARE(ModHlp::findCollectionFile(dir.path() + QStringLiteral("/link")),
                 dir.path() + QStringLiteral("/a/b/bin/../hlp/hlpCollection.qhc"));
    }

    void startWithDefaults()
    {
        Fixture f(true);
        QVERIFY(f.msg.errors().isEmpty());
        QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocationDockRight, f.mod.indexWidget()));
        QCOMPARE(f.gui.widgets[f.mod.indexWidget()].name, QStringLiteral("Help"));
        QCOMPARE(f.mod.helpPages().size(), 1);
        HlpWidget* page = f.mod.helpPages().first();
        QCOMPARE(f.front(), page);
        QCOMPARE(f.urls(), QStringList{QStringLiteral("pageid://gettingstarted")});
        // The page gets its tab before it has loaded, hence the placeholder. The name changes once
        // the title arrives.
        QCOMPARE(f.gui.widgets[page].name, QStringLiteral("Untitled"));
        QVERIFY(waitLoaded(page));
        QCOMPARE(f.gui.widgets[page].name, QStringLiteral("Getting started"));
        // The fallback of -1 tells a page that was not registered from one registered with the
        // flags 0.
        QCOMPARE(f.findReplace.widgets.value(page, -1), 0);
        QVERIFY(f.clipboard.widgets.contains(page));
        QCOMPARE(f.mod.networkAccessManager()->proxy().port(), quint16(3128));
    }

    void noGettingStartedWhenOff()
    {
        Fixture f;
        // Has to be set between the start-up calls and modRun, since it is modRun that opens the
        // start page. This is why the fixture is built without running.
        f.mod.showGettingStarted = false;
        f.mod.modRun();
        QVERIFY(f.mod.helpPages().isEmpty());
    }

    void openingPolicy_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("same URL twice") << "same";
        QTest::newRow("help page in front") << "helpFront";
        QTest::newRow("source in front") << "sourceFront";
        QTest::newRow("one-page mode applied") << "onePage";
        QTest::newRow("new window in one-page mode") << "newWindow";
    }

    // Each row is a scenario with a fresh module. The common question is whether a request reuses
    // a page or opens another, which depends on the page in front, the address asked for and the
    // one-page option.
    void openingPolicy()
    {
        QFETCH(QString, scenario);
        Fixture f;
        if (scenario == QLatin1String("same")) {
            f.mod.showHlp(u("pageid://about"));
            HlpWidget* page = f.front();
            QVERIFY(page);
            f.sourceInFront();
            // Watches the page that is already open. Asking for its address again must bring it
            // back to the front and load it anew instead of adding a second page.
            QSignalSpy started(page, &QWebView::loadStarted);
            f.mod.handleUrl(u("pageid://about"));
            QCOMPARE(f.mod.helpPages().size(), 1);
            QCOMPARE(f.front(), page);
            QTRY_VERIFY(!started.isEmpty());
        } else if (scenario == QLatin1String("helpFront")) {
            f.mod.handleUrl(u("pageid://asmFeMessages#errOcUnsupported"));
            HlpWidget* page = f.front();
            QVERIFY(waitLoaded(page));
            // The repeated address must not add a page, and the different one that follows must
            // reuse the page in front as well.
            f.mod.handleUrl(u("pageid://asmFeMessages#errOcUnsupported"));
            f.mod.handleUrl(u("pageid://about"));
            QCOMPARE(f.mod.helpPages().size(), 1);
            QCOMPARE(f.urls(), QStringList{QStringLiteral("pageid://about")});
            // The second page must have loaded before going back, otherwise the history might not
            // yet hold the step.
            QVERIFY(waitLoaded(page));
            QCOMPARE(page->title(), QStringLiteral("About Nublo"));
            // Back returns to the message page.
            f.mod.actionsNavi()->goBackAction()->trigger();
            QTRY_COMPARE(page->title(), QStringLiteral("Assembler messages"));
        } else if (scenario == QLatin1String("sourceFront")) {
            f.mod.showHlp(u("pageid://about"));
            HlpWidget* first = f.front();
            // With a source in front there is no help page to reuse, so a new address gets a page
            // of its own, added at the end of the list.
            f.sourceInFront();
            f.mod.showHlp(u("pageid://gettingStarted"));
            QCOMPARE(f.mod.helpPages().size(), 2);
            QVERIFY(f.front() != first);
            QCOMPARE(f.front(), f.mod.helpPages().at(1));
            QCOMPARE(f.urls(), (QStringList{QStringLiteral("pageid://about"), QStringLiteral("pageid://gettingstarted")}));
        } else if (scenario == QLatin1String("onePage")) {
            for (const char* id : {"pageid://about", "pageid://gettingstarted", "pageid://projectmanager"}) {
                // Needed before each request; with the previous help page still in front, the
                // three addresses would share one page.
                f.sourceInFront();
                f.mod.showHlp(u(id));
            }
            QCOMPARE(f.mod.helpPages().size(), 3);
            HlpWidget* first = f.mod.helpPages().first();
            // Tab order differs from creation order: the first page is last.
            f.gui.order.removeAll(first);
            // Now the oldest page has the last tab, so the checks below can tell which order
            // decides the page that survives: it is the order of creation.
            f.gui.order.append(first);
            f.mod.configPage(0);
            f.mod.helpConfigPage()->onePageBox()->setChecked(true);
            // True stands for an accepted dialog. Applying the option closes the surplus pages at
            // once, not just at the next request.
            f.mod.configPageClose(true);
            QVERIFY(f.mod.showOnlyOneHelpPage);
            QCOMPARE(f.mod.helpPages(), QList<HlpWidget*>{first});
            // The surviving page must still be placed, and only once.
            QCOMPARE(f.gui.centerWidgetList().count(first), 1);
            f.sourceInFront();
            // In one-page mode even a request made from a source reuses the remaining page and
            // brings it to the front.
            f.mod.showHlp(u("pageid://filesimport"));
            QCOMPARE(f.mod.helpPages(), QList<HlpWidget*>{first});
            QCOMPARE(f.front(), first);
            QCOMPARE(first->currentUrl(), u("pageid://filesimport"));
        } else if (scenario == QLatin1String("newWindow")) {
            f.mod.showOnlyOneHelpPage = true;
            f.mod.showHlp(u("pageid://about"));
            QWebView* created = nullptr;
            // Takes the path of a link that wants a new window: the module fills the pointer with
            // the view it creates. That view is added even in one-page mode and has no title yet.
            f.mod.openFile(&created);
            QVERIFY(created);
            QCOMPARE(f.mod.helpPages().size(), 2);
            QCOMPARE(f.mod.helpPages().at(1), created);
            QCOMPARE(f.gui.widgets[created].name, QStringLiteral("Untitled"));
        }
    }

    // Covers the three ways to close a page: by request for a widget, by passing a widget, and
    // without an argument for the page in front. Widgets that are not help pages must leave the
    // list alone.
    void closingPages()
    {
        Fixture f;
        f.mod.showHlp(u("pageid://about"));
        // Turns null when the page is deleted. The check right after the request runs no event
        // loop in between, so a delayed deletion would not pass.
        QPointer<HlpWidget> page = f.front();
        f.mod.closeFile(&f.source); // not a help page: nothing
        f.mod.closeFile(nullptr);
        QCOMPARE(f.mod.helpPages().size(), 1);
        f.mod.removeWidgetRequest(page);
        QVERIFY(page.isNull());
        QVERIFY(f.mod.helpPages().isEmpty());
        QVERIFY(f.gui.centerWidgetList().isEmpty());
        QVERIFY(f.clipboard.widgets.isEmpty());
        QVERIFY(f.findReplace.widgets.isEmpty());
        f.mod.showHlp(u("pageid://about"));
        f.sourceInFront();
        f.mod.closeFile(); // front is no help page
        QCOMPARE(f.mod.helpPages().size(), 1);
        f.gui.setCurrentWidget(f.mod.helpPages().first());
        f.mod.closeFile();
        QVERIFY(f.mod.helpPages().isEmpty());
    }

    // Saving writes the addresses in tab order, not in the order of creation, together with the
    // address of the page in front.
    void projectKeys()
    {
        Fixture f;
        f.mod.showHlp(u("pageid://about"));
        f.sourceInFront();
        f.mod.showHlp(u("pageid://gettingStarted"));
        HlpWidget* second = f.front();
        // Tab order: the second page before the first.
        f.gui.order.removeAll(second);
        f.gui.order.prepend(second);
        f.mod.prjSave();
        QCOMPARE(f.prj.value(QStringLiteral("ModHlp/openFiles"), QStringList()),
                 (QStringList{QStringLiteral("pageid://gettingstarted"), QStringLiteral("pageid://about")}));
        QCOMPARE(f.prj.value(QStringLiteral("ModHlp/currentFile"), QString()), QStringLiteral("pageid://gettingstarted"));
        f.sourceInFront();
        f.mod.prjSave();
        // With a source in front the key is written as an empty string. The fallback "x" would
        // show up if the key were missing.
        QCOMPARE(f.prj.value(QStringLiteral("ModHlp/currentFile"), QStringLiteral("x")), QString());

        // Closing the project removes its pages, but the index panel belongs to the application
        // and stays.
        f.mod.prjClose();
        QVERIFY(f.mod.helpPages().isEmpty());
        QVERIFY(f.mod.indexWidget());
    }

    void projectOpenRestoresOnlyHelpUrls()
    {
        Fixture f;
        // Of the five stored addresses only the pageid and the qthelp one are help addresses; the
        // web, script and file entries must be skipped.
        f.prj.setValue(QStringLiteral("ModHlp/openFiles"),
                       QStringList{QStringLiteral("https://127.0.0.1:9/x"), QStringLiteral("pageid://about"),
                                   QStringLiteral("script://x/app.exit"), QStringLiteral("file:///etc/hostname"),
                                   QStringLiteral("qthelp://NBH/Nublo/html/gettingStarted.html")});
        f.prj.setValue(QStringLiteral("ModHlp/currentFile"), QStringLiteral("script://x/app.exit"));
        f.mod.prjOpen();
        // One page and not two: the first restored page is in front when the second address is
        // opened, so it is reused and ends up showing the qthelp address.
        QCOMPARE(f.mod.helpPages().size(), 1);
        QCOMPARE(f.urls(), QStringList{QStringLiteral("qthelp://nbh/Nublo/html/gettingStarted.html")});
        // The stored current page is a script link, and opening the project must not run it.
        QVERIFY(f.script.scripts.isEmpty());

        // The stored current page comes to the front.
        Fixture g;
        g.prj.setValue(QStringLiteral("ModHlp/openFiles"),
                       QStringList{QStringLiteral("pageid://gettingstarted"), QStringLiteral("pageid://about")});
        g.prj.setValue(QStringLiteral("ModHlp/currentFile"), QStringLiteral("pageid://about"));
        g.mod.prjOpen();
        QCOMPARE(g.mod.helpPages().size(), 1);
        QCOMPARE(g.front()->currentUrl(), u("pageid://about"));
    }

    void panelLocation_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("location");
        QTest::newRow("disabled") << 0 << int(ModGuiHookIf::eLocationNone);
        QTest::newRow("left") << 1 << int(ModGuiHookIf::eLocationDockLeft);
        QTest::newRow("right") << 2 << int(ModGuiHookIf::eLocationDockRight);
        // The fixture has already read the defaults, so the panel is on the right when the 7
        // arrives and is not moved.
        QTest::newRow("invalid stays where the defaults put it") << 7 << int(ModGuiHookIf::eLocationDockRight);
    }

    void panelLocation()
    {
        QFETCH(int, stored);
        QFETCH(int, location);
        Fixture f;
        f.cfg.setValue(QStringLiteral("ModHlp/hlpIndexSideRight"), stored);
        // A second read, now with the stored value, as if the configuration had changed while the
        // module was running.
        f.mod.rdAppCfg();
        // The number is kept even when it names no known place, which is what lets a 7 be written
        // back as 7 below.
        QCOMPARE(int(f.mod.hlpIndexLocation), stored);
        QWidget* panel = f.mod.indexWidget();
        // Disabled means taken out of the window and hidden. The panel object itself remains, so
        // it can be shown again later.
        if (location == ModGuiHookIf::eLocationNone) {
            QVERIFY(!f.gui.widgets.contains(panel));
            QVERIFY(panel->isHidden());
        } else {
            QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocation_t(location), panel));
        }
        // Written back unchanged.
        f.mod.wrAppCfg();
        QCOMPARE(f.cfg.value(QStringLiteral("ModHlp/hlpIndexSideRight"), -1), stored);
    }

    void applicationKeys()
    {
        Fixture f;
        QCOMPARE(int(f.mod.hlpIndexLocation), 2);
        QVERIFY(f.mod.showGettingStarted);
        QVERIFY(!f.mod.showOnlyOneHelpPage);
        f.cfg.setValue(QStringLiteral("ModHlp/showGettingStarted"), 0);
        // A value other than zero counts as on and is normalised when written: 5 is read as true
        // and goes back as 1.
        f.cfg.setValue(QStringLiteral("ModHlp/showOnlyOneHelpPage"), 5);
        f.mod.rdAppCfg();
        QVERIFY(!f.mod.showGettingStarted);
        QVERIFY(f.mod.showOnlyOneHelpPage);
        f.mod.wrAppCfg();
        QCOMPARE(f.cfg.value(QStringLiteral("ModHlp/showGettingStarted"), -1), 0);
        QCOMPARE(f.cfg.value(QStringLiteral("ModHlp/showOnlyOneHelpPage"), -1), 1);
    }

    void settingsPage()
    {
        Fixture f;
        auto* page = static_cast<nsModHlp::HlpConfigPage*>(f.mod.configPage(0));
        // While the page is open, another call returns the same object whatever number is passed.
        QCOMPARE(f.mod.configPage(3), page);
        QCOMPARE(page->pageTitle(), QStringLiteral("Help"));
        QCOMPARE(page->pageHelpRef(), QStringLiteral("pageId://configPageHelp"));
        QVERIFY(!page->pageIcon().isNull());
        QVERIFY(page->pageIsEnabled());
        QVERIFY(page->checkConfig());
        QCOMPARE(page->locationBox()->count(), 3);
        QCOMPARE(page->locationBox()->itemText(0), QStringLiteral("Disabled"));
        // Each entry carries its location value as item data, and the module works with that value
        // instead of the position in the box.
        QCOMPARE(page->locationBox()->itemData(1).toInt(), 1);
        QCOMPARE(page->locationBox()->itemText(2), QStringLiteral("Right side"));

        // Defaults.
        page->gettingStartedBox()->setChecked(false);
        page->onePageBox()->setChecked(true);
        page->locationBox()->setCurrentIndex(0);
        page->setDefaultConfig();
        QVERIFY(page->gettingStartedBox()->isChecked());
        QVERIFY(!page->onePageBox()->isChecked());
        QCOMPARE(page->locationBox()->currentData().toInt(), 2);

        // "Restore values" shows the module's settings again.
        f.mod.hlpIndexLocation = HlpConfig::eHlpIndexLocationLeft;
        f.mod.showGettingStarted = false;
        f.mod.configPageSetConfig(page);
        QCOMPARE(page->locationBox()->currentText(), QStringLiteral("Left side"));
        QVERIFY(!page->gettingStartedBox()->isChecked());

        // Applying "Left side" moves the panel.
        f.mod.hlpIndexLocation = HlpConfig::eHlpIndexLocationRight;
        f.mod.configPageClose(true);
        QCOMPARE(int(f.mod.hlpIndexLocation), 1);
        QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocationDockLeft, f.mod.indexWidget()));
        // Closing also ends the page, so the next configPage call has to create a new one. The
        // calls below must cope with there being no page.
        QVERIFY(!f.mod.helpConfigPage());
        f.mod.configPageClose(true); // no page: nothing
        f.mod.configPageSetConfig(nullptr);
    }

    void unknownLocationKeepsTheEntry()
    {
        Fixture f;
        // The box has no entry for 9 and therefore stays on its first one, "Disabled". Applying
        // the page then stores 0 in place of the 9.
        f.mod.hlpIndexLocation = HlpConfig::eHlpIndexLocation_t(9);
        auto* page = static_cast<nsModHlp::HlpConfigPage*>(f.mod.configPage(0));
        QCOMPARE(page->locationBox()->currentText(), QStringLiteral("Disabled"));
        f.mod.configPageClose(true);
        QCOMPARE(int(f.mod.hlpIndexLocation), 0);
    }

    void proxyRefreshedAfterAppliedDialog()
    {
        Fixture f;
        f.mod.configPagesClosed(true);
        f.mod.showHlp(u("pageid://about"));
        f.network.p.setPort(8080);
        // A cancelled dialog must not fetch the proxy again, so the manager keeps port 3128
        // although the service already offers 8080. Only the accepted one below picks it up.
        f.mod.configPagesClosed(false);
        QCOMPARE(f.mod.networkAccessManager()->proxy().port(), quint16(3128));
        f.mod.configPagesClosed(true);
        QCOMPARE(f.mod.networkAccessManager()->proxy().port(), quint16(8080));
    }

    // Follows a help view that belongs to a dialog, from its creation through reuse, showing and
    // hiding, to its end. The owner widget is the key under which the module finds the view.
    void dialogHelp()
    {
        Fixture f;
        QWidget owner;
        f.gui.addWidget(nullptr, ModGuiHookIf::eLocationCenter, &owner, QStringLiteral("Project manager"));
        f.mod.showDialogHlpRef(&owner, QStringLiteral("pageId://projectManager"));
        QPointer<HlpWidget> view = f.mod.dialogHelpView(&owner);
        QVERIFY(view);
        // Connected before the second request, which must reuse the view and load its address
        // again.
        QSignalSpy started(view.data(), &QWebView::loadStarted);
        f.mod.showDialogHlpRef(&owner, QStringLiteral("pageId://projectManager"));
        QCOMPARE(f.mod.dialogHelpView(&owner), view.data());
        QTRY_VERIFY(!started.isEmpty());
        QCOMPARE(view->url().toString(), QStringLiteral("pageid://projectmanager"));
        QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocationCenterRight, view));
        QCOMPARE(f.gui.widgets[view].name, QString());
        // The view follows no link itself but reports each one through linkClicked, so the module
        // can open it in a main page.
        QCOMPARE(view->page()->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
        // A dialog view is kept apart from the main pages: it is not in their list, and the find
        // service does not know it.
        QVERIFY(f.mod.helpPages().isEmpty());
        QVERIFY(!f.findReplace.widgets.contains(view));

        // Shown with its owner, hidden behind a source.
        f.gui.current.remove(ModGuiHookIf::eLocationCenterRight);
        f.mod.setFocus(ModGuiHookIf::eLocationCenter, nullptr, &owner);
        QCOMPARE(f.gui.currentWidget(ModGuiHookIf::eLocationCenterRight), view.data());
        f.sourceInFront();
        f.mod.setFocus(ModGuiHookIf::eLocationCenter, nullptr, &f.source);
        // The source owns no help view, so the area on the right is hidden. With true as the
        // fallback, an area that was not reported would fail.
        QCOMPARE(f.gui.visibleAreas.value(ModGuiHookIf::eLocationCenterRight, true), false);

        // A link in it opens in a main help page.
        emit view->linkClicked(u("pageid://about"));
        QCOMPARE(f.mod.helpPages().size(), 1);
        QCOMPARE(f.urls(), QStringList{QStringLiteral("pageid://about")});

        f.mod.closeDialogHlp(&f.source); // no view: nothing
        f.mod.closeDialogHlp(&owner);
        // The view is deleted inside the call, and the module no longer finds one for this owner.
        QVERIFY(view.isNull());
        QVERIFY(!f.mod.dialogHelpView(&owner));
    }

    void actions()
    {
        Fixture f;
        HlpActionsNavi* navi = f.mod.actionsNavi();
        QAction* back = navi->goBackAction();
        QAction* fwd = navi->goForwardAction();
        QCOMPARE(back->text(), QStringLiteral("Go back"));
        QCOMPARE(back->toolTip(), QStringLiteral("Navigate backward"));
        // The data holds the action's enum value, which is 1 for back and 0 for forward. The
        // triggered signal reports the same numbers further down.
        QCOMPARE(back->data().toInt(), 1);
        QCOMPARE(back->shortcut(), QKeySequence(QKeySequence::Back));
        QVERIFY(!back->icon().isNull());
        QCOMPARE(fwd->text(), QStringLiteral("Go forward"));
        QCOMPARE(fwd->toolTip(), QStringLiteral("Navigate forward"));
        QCOMPARE(fwd->data().toInt(), 0);
        QCOMPARE(fwd->shortcut(), QKeySequence(QKeySequence::Forward));
        QVERIFY(!fwd->icon().isNull());
        QVERIFY(!back->isCheckable());
        HlpActionsHelp* help = f.mod.actionsHelp();
        QCOMPARE(help->onlineHelpAction()->text(), QStringLiteral("Online Help"));
        QCOMPARE(help->onlineHelpAction()->toolTip(), QStringLiteral("View online help"));
        QCOMPARE(help->onlineHelpAction()->data().toInt(), 0);
        QCOMPARE(help->aboutAction()->text(), QStringLiteral("About"));
        QCOMPARE(help->aboutAction()->toolTip(), QStringLiteral("View about information"));
        QCOMPARE(help->aboutAction()->data().toInt(), 1);
        QVERIFY(help->aboutAction()->icon().isNull());

        QCOMPARE(f.mod.menuActions(ModActionHookIf::eActionClassNavigation), (QList<QAction*>{back, fwd}));
        QCOMPARE(f.mod.toolBarActions(ModActionHookIf::eActionClassNavigation), (QList<QAction*>{back, fwd}));
        QCOMPARE(f.mod.menuActions(ModActionHookIf::eActionClassHelp),
                 (QList<QAction*>{help->onlineHelpAction(), help->aboutAction()}));
        // The help actions appear in the menu only, and a class the module does not serve gets an
        // empty list.
        QVERIFY(f.mod.toolBarActions(ModActionHookIf::eActionClassHelp).isEmpty());
        QVERIFY(f.mod.menuActions(ModActionHookIf::eActionClassEdit).isEmpty());

        QList<int> got;
        connect(navi, &HlpActionsNavi::triggered, this, [&got](HlpActionsNavi::eAction_t a) { got << int(a); });
        // The ten is added to tell the two sources apart in one list: back and forward arrive as 1
        // and 0, About as 10 + 1 = 11.
        connect(help, &HlpActionsHelp::triggered, this, [&got](HlpActionsHelp::eAction_t a) { got << 10 + int(a); });
        back->trigger();
        fwd->trigger();
        help->aboutAction()->trigger();
        QCOMPARE(got, (QList<int>{1, 0, 11}));
        // This form switches both actions; the one with an action argument changes just that one
        // and leaves the other as it was.
        navi->setEnabled(false);
        QVERIFY(!back->isEnabled() && !fwd->isEnabled());
        navi->setEnabled(HlpActionsNavi::eActionGoForward, true);
        QVERIFY(fwd->isEnabled());
        QVERIFY(!back->isEnabled());
        help->setEnabled(false);
        // Unlike the navigation group, the About action stays usable when its group is disabled.
        QVERIFY(help->aboutAction()->isEnabled());
    }

    void actionStatesFollowTheFrontPage()
    {
        Fixture f;
        f.mod.showHlp(u("pageid://about"));
        HlpWidget* page = f.front();
        QVERIFY(waitLoaded(page));
        // The first page is in front, so it is reused and gains a history entry, which is what
        // enables going back.
        f.mod.showHlp(u("pageid://gettingstarted"));
        QVERIFY(waitLoaded(page));
        QTRY_VERIFY(f.mod.actionsNavi()->goBackAction()->isEnabled());
        QVERIFY(!f.mod.actionsNavi()->goForwardAction()->isEnabled());
        f.sourceInFront();
        // Changing the current widget alone does not reach the module; this call makes it work out
        // the action states again.
        f.mod.setFocus(ModGuiHookIf::eLocationCenter, nullptr, &f.source);
        QVERIFY(!f.mod.actionsNavi()->goBackAction()->isEnabled());
        // Navigation acts only on a help page in front.
        f.mod.actionsNavi()->goBackAction()->trigger();
        // Gives a wrongly started navigation time to change the title before the check.
        QTest::qWait(100);
        QCOMPARE(page->title(), QStringLiteral("Getting started"));
        f.gui.setCurrentWidget(page);
        f.mod.setFocus(ModGuiHookIf::eLocationCenter, nullptr, page);
        QVERIFY(f.mod.actionsNavi()->goBackAction()->isEnabled());
        QCOMPARE(f.clipboard.features.value(ModClipboardHookIf::eClipboardFeatureCopy, true), false);
        // The selection makes the page signal a change, which the module passes on as the copy
        // feature. Cut and paste stay off, since a help page can't be edited.
        page->triggerPageAction(QWebPage::SelectAll);
        QTRY_COMPARE(f.clipboard.features.value(ModClipboardHookIf::eClipboardFeatureCopy), true);
        QCOMPARE(f.clipboard.features.value(ModClipboardHookIf::eClipboardFeaturePaste, true), false);
        QCOMPARE(f.clipboard.features.value(ModClipboardHookIf::eClipboardFeatureCut, true), false);
        QApplication::clipboard()->clear();
        // Goes through the module, which has to pass the copy on to the page in front.
        f.mod.clipboardAction(ModClipboardHookIf::eClipboardFeatureCopy);
        QTRY_VERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Getting started")));
    }

    void onlineHelpAndAbout()
    {
        Fixture f;
        f.cfg.setValue(QStringLiteral("ModHlp/hlpIndexSideRight"), 0);
        f.mod.rdAppCfg();
        QVERIFY(!f.gui.widgets.contains(f.mod.indexWidget()));
        // Online help also brings back a panel that was switched off: the location returns to 2,
        // on the right, before the start page is checked.
        f.mod.actionsHelp()->onlineHelpAction()->trigger();
        QCOMPARE(int(f.mod.hlpIndexLocation), 2);
        QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocationDockRight, f.mod.indexWidget()));
        QCOMPARE(f.urls(), QStringList{QStringLiteral("pageid://gettingstarted")});
        f.mod.actionsHelp()->aboutAction()->trigger();
        // Still a single address, because the start page was in front and is reused for the About
        // page.
        QCOMPARE(f.urls(), QStringList{QStringLiteral("pageid://about")});
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("found");
        QTest::newRow("same case") << "Alpha" << true << true;
        QTest::newRow("other case, case-sensitive") << "ALPHA" << true << false;
        QTest::newRow("other case, not case-sensitive") << "ALPHA" << false << true;
        QTest::newRow("absent") << "zebra" << false << false;
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, found);
        Fixture f;
        // Without a help page there is no selection to offer as search text, so the result is a
        // null string.
        QVERIFY(f.mod.findInit().isNull());
        f.mod.showHlp(u("pageid://about"));
        HlpWidget* page = f.front();
        // Replaces the content with known text, so the rows don't depend on the wording of the
        // real help page. The base address is a help address.
        page->setHtml(QStringLiteral("<p>Alpha beta</p>"), u("qthelp://NBH/Nublo/html/x.html"));
        QTRY_VERIFY(page->page()->mainFrame()->toPlainText().contains(QStringLiteral("Alpha")));
        f.findReplace.find = text;
        f.findReplace.caseSensitive = caseSensitive;
        // True says that the search parameters have changed, so the module reads text and case
        // from the service again.
        f.mod.findNext(true);
        // A miss is reported as an error message and a hit gives none, hence the comparison with
        // the negated flag.
        QCOMPARE(f.msg.errors().contains(QStringLiteral("End of file reached.")), !found);
        f.msg.entries.clear();
        // Without "changed" the parameters stay as they were taken.
        f.findReplace.find = QStringLiteral("zebra");
        f.mod.findPrev(false);
        QCOMPARE(f.msg.errors().contains(QStringLiteral("End of file reached.")), !found);
        f.mod.findExit();
        // Behind a source nothing is searched.
        f.msg.entries.clear();
        f.sourceInFront();
        f.mod.findNext(true);
        // Not even the message for a miss appears, as there is no page to search.
        QVERIFY(f.msg.entries.isEmpty());
    }

    void findInitGivesTheSelection()
    {
        Fixture f;
        f.mod.showHlp(u("pageid://about"));
        HlpWidget* page = f.front();
        page->setHtml(QStringLiteral("<p>Alpha</p>"), u("qthelp://NBH/Nublo/html/x.html"));
        QTRY_VERIFY(page->page()->mainFrame()->toPlainText().contains(QStringLiteral("Alpha")));
        page->triggerPageAction(QWebPage::SelectAll);
        // Selecting everything can add a line break around the paragraph, so the text is trimmed
        // before it is compared.
        QTRY_COMPARE(f.mod.findInit().trimmed(), QStringLiteral("Alpha"));
    }

    void scriptLinksReachTheScriptService()
    {
        Fixture f;
        f.mod.networkAccessManager()->handleScriptLink(u("script://x/app.run?str=a"));
        // An argument given as str becomes a quoted string, so str=a turns into app.run("a");.
        QCOMPARE(f.script.scripts, QStringList{QStringLiteral("app.run(\"a\");")});
    }

    void registration()
    {
        ModHlp mod(nullptr);
        // Both a general plugin and a user of the help service, which is the combination the
        // registration looks for. The empty methods only satisfy the interface.
        struct Plugin : ModPluginIf, ModHlpPluginIf {
            void modRegisterPlugins(QList<ModPluginIf*>) override {}
            void modInit() override {}
            void modInitIntermod() override {}
            void modRun() override {}
            eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
            void modExitIntermod() override {}
            void modExit() override {}
        } plugin;
        // The list holds the module itself and the same plugin twice; neither may disturb the
        // registration.
        mod.modRegisterPlugins({&plugin, &mod, &plugin});
        // The module has several base classes, so the pointer is converted to the hook interface
        // before the comparison.
        QCOMPARE(plugin.ModHlpPluginIf::hook, static_cast<ModHlpHookIf*>(&mod));
    }
};

// Supplies main and the application object, then runs the private slots in the order they are
// declared. A slot whose name ends in _data supplies the rows for the test of the same name.
QTEST_MAIN(TstModHlp)
#include "tst_modhlp.moc"
