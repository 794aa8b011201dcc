/*
 * Tests the main window module: which area a widget lands in, which plug-ins hear about focus
 * changes and in what order, and how tabs, docks, status text, window geometry and the splash
 * screen behave. init() builds a window with a ModGui on it and registers three recording
 * plug-ins, A, B and C, which write to one shared log, so the order between them can be compared
 * as text. Widgets removed from an area are handed back without a parent, so the tests delete
 * those themselves. Most tests never show the window and ask the module or the area widgets for
 * their state.
 */
#include "ModGui/ModGui.h"
#include "ModGui/SplashScreen/SplashScreen.h"
#include "ModGui/WidgetAreaDock.h"
#include "ModGui/WidgetAreaTabbed.h"

#include "Common/MyWidgets/MySectionTitle.h"
#include "FakeServices.h"
#include "NullModule.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QtTest>

using nsModGui::ModGui;
using Loc = ModGuiHookIf::eLocation_t;

namespace
{
/// A GUI plug-in that logs every focus report as "name:location:owner:widget".
class RecPlugin : public ModGuiPluginIf
{
public:
    // The log is shared and not owned: all plug-ins of a test append to the same list, which makes
    // the order of their calls visible.
    RecPlugin(const QString& n, QStringList* l) : name(n), log(l) {}
    void removeWidgetRequest(QWidget* widget) override { removeRequests << widget; }
    void setFocus(ModGuiHookIf::eLocation_t location, ModGuiPluginIf* owner, QWidget* widget) override
    {
        // The cast gives null both for a null owner and for an owner of another class, so either
        // is logged as "-".
        const RecPlugin* rec = dynamic_cast<RecPlugin*>(owner);
        *log << QStringLiteral("%1:%2:%3:%4")
                    .arg(name)
                    .arg(int(location))
                    .arg(rec ? rec->name : QStringLiteral("-"))
                    .arg(widget ? widget->objectName() : QStringLiteral("-"));
    }
    QString name;
    QStringList* log;
    // Holds close requests. The plug-in only notes them and removes nothing, which lets a test
    // check that the tab stays until its owner acts.
    QList<QWidget*> removeRequests;
};

/// A dock widget that announces new content.
class ContentWidget : public QWidget
{
    Q_OBJECT
public:
    void announce() { emit contentChanged(this); }
signals:
    // dockShowsAndHides() relies on the GUI reacting to this signal while the widget is in a dock
    // and no longer after its removal.
    void contentChanged(QWidget* pQWidget);
};

/// Counts the paint events of the widget it watches.
class PaintCounter : public QObject
{
public:
    // Only counts: the event is passed on to the base class, whose result lets the watched widget
    // paint as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
};

using nsTestSupport::namedWidget;
} // namespace

class TestModGui : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutAfterConstruction();
    void styleSheetStylesCommonWidgets();
    void windowTitle();
    void registrationFromModuleList();
    void focusOnAddAndSwitch();
    void ownerToldLastEvenUnregistered();
    void pluginRegisteredTwiceToldOnce();
    void removeBringsBackPreviouslyUsedTab();
    void removeLastCentreTab();
    void uniqueTabNames();
    void renameDoesNotCountItself();
    void renameOutsideCentreIgnored();
    void dockShowsAndHides();
    void stackedAreaVisibility();
    void invalidLocationsIgnored_data();
    void invalidLocationsIgnored();
    void statusTextFollowsCentreTab();
    void closeRequestGoesToOwner();
    void closeKeyAndEmptyArea();
    void enableTabs();
    void centerWidgetListFollowsTabOrder();
    void deletedWidgetIsForgotten();
    void geometryRestore_data();
    void geometryRestore();
    void geometryWritten();
    void defaultWindowSizeAction();
    void splashScreenCentred();
    void splashScreenRepaintsOverLaterWindow();

private:
    // cleanup() deletes the window alone; the ModGui is built on it and gets no delete of its own.
    QMainWindow* window = nullptr;
    ModGui* gui = nullptr;
    QStringList log;
    RecPlugin* a = nullptr;
    RecPlugin* b = nullptr;
    RecPlugin* c = nullptr;
};

void TestModGui::initTestCase()
{
    nsTestSupport::initApp();
}

void TestModGui::init()
{
    log.clear();
    window = new QMainWindow;
    gui = new ModGui(window);
    a = new RecPlugin(QStringLiteral("A"), &log);
    b = new RecPlugin(QStringLiteral("B"), &log);
    c = new RecPlugin(QStringLiteral("C"), &log);
    // The order of registration, A, B, C, is the order in which the expected logs list the
    // plug-ins.
    gui->registerPlugin(a);
    gui->registerPlugin(b);
    gui->registerPlugin(c);
}

void TestModGui::cleanup()
{
    // The window goes first so that the plug-ins are still there for whatever the GUI does while
    // it is torn down.
    delete window;
    delete a;
    delete b;
    delete c;
}

void TestModGui::layoutAfterConstruction()
{
    QSplitter* splitter = window->centralWidget()->findChild<QSplitter*>();
    QVERIFY(splitter);
    QCOMPARE(splitter->count(), 2);
    QCOMPARE(splitter->widget(0), gui->areaWidget(ModGuiHookIf::eLocationCenter));
    QCOMPARE(splitter->widget(1), gui->areaWidget(ModGuiHookIf::eLocationCenterRight));
    QVERIFY(!splitter->childrenCollapsible());

    // Everything but the centre tabs starts hidden.
    for (int i = 2; i <= 9; ++i)
        QVERIFY2(!gui->widgetVisible(Loc(i)), qPrintable(QString::number(i)));
    QVERIFY(gui->widgetVisible(ModGuiHookIf::eLocationCenter));

    // findChildren() returns the docks as left, bottom, right. Other tests rely on this order when
    // they pick a dock by index 0, 1 or 2.
    const QList<nsModGui::WidgetAreaDock*> docks = window->findChildren<nsModGui::WidgetAreaDock*>();
    QCOMPARE(docks.size(), 3);
    QCOMPARE(window->dockWidgetArea(docks[0]), Qt::LeftDockWidgetArea);
    QCOMPARE(docks[0]->windowTitle(), QStringLiteral("Dock widget left"));
    QCOMPARE(window->dockWidgetArea(docks[1]), Qt::BottomDockWidgetArea);
    QCOMPARE(docks[1]->windowTitle(), QStringLiteral("Dock widget bottom"));
    QCOMPARE(window->dockWidgetArea(docks[2]), Qt::RightDockWidgetArea);
    QCOMPARE(docks[2]->windowTitle(), QStringLiteral("Dock widget right"));

    // Status-bar slots lie left to right in the order 7, 8, 9.
    window->resize(1000, 700);
    window->show();
    QWidget* w7 = namedWidget("s7");
    QWidget* w8 = namedWidget("s8");
    QWidget* w9 = namedWidget("s9");
    gui->addWidget(a, ModGuiHookIf::eLocationStatusBar1, w7, QString());
    gui->addWidget(a, ModGuiHookIf::eLocationStatusBar2, w8, QString());
    gui->addWidget(a, ModGuiHookIf::eLocationStatusBar3, w9, QString());
    QVERIFY(w7->isAncestorOf(w7) && window->statusBar()->isAncestorOf(w7));
    // Positions are valid only after the layout has run, so the window is shown and pending events
    // are handled before the three widgets are measured.
    QApplication::processEvents();
    const int x7 = w7->mapTo(window, QPoint()).x();
    const int x8 = w8->mapTo(window, QPoint()).x();
    const int x9 = w9->mapTo(window, QPoint()).x();
    QVERIFY(x7 < x8 && x8 < x9);

    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(window->styleSheet().contains(QStringLiteral("QLabel#pageTitle")));
}

void TestModGui::styleSheetStylesCommonWidgets()
{
    MySectionTitle* title = new MySectionTitle(QStringLiteral("Section"), nullptr);
    // The title gets its look from the window's style sheet, so it has to be inside the window
    // before it is polished.
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, title, QStringLiteral("t"));
    // Applies the style now; without it, colour and font would be settled only when the widget is
    // first shown.
    title->ensurePolished();
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(QStringLiteral("#204298")));
    QVERIFY(title->font().bold());
}

void TestModGui::windowTitle()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Nublo"));
    gui->setWindowTitle(QStringLiteral("demo"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Nublo - demo"));
    // An empty name brings back the bare program name, with no dangling " - ".
    gui->setWindowTitle(QString());
    QCOMPARE(window->windowTitle(), QStringLiteral("Nublo"));
}

void TestModGui::registrationFromModuleList()
{
    // Offers both kinds of GUI interface at once, to show which one the module list registration
    // picks.
    struct Both : public NullModule, public RecPlugin, public ModGuiPluginIfInterMod {
        Both(QStringList* l) : RecPlugin(QStringLiteral("both"), l) {}
    } both(&log);
    struct InterOnly : public NullModule, public ModGuiPluginIfInterMod {
    } inter;

    // The list also holds the GUI itself, as a full module list would, and registration has to
    // cope with that.
    gui->modRegisterPlugins({&both, &inter, gui});
    // Registered under the ordinary kind only: it hears of focus changes.
    QCOMPARE(static_cast<ModGuiPluginIf&>(both).hook, static_cast<ModGuiHookIf*>(gui));
    QVERIFY(!static_cast<ModGuiPluginIfInterMod&>(both).hook);
    QCOMPARE(inter.hook, static_cast<ModGuiHookIf*>(gui));
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, namedWidget("w"), QStringLiteral("w"));
    // The new plug-in was registered after A, B and C, so its report is the last one in the log.
    QCOMPARE(log.last(), QStringLiteral("both:1:-:w"));

    // The cast chooses the overload, since an object with both interfaces would match either. Both
    // local objects are unregistered before they go out of scope, because the GUI lives on until
    // cleanup().
    gui->unregisterPlugin(static_cast<ModGuiPluginIf*>(&both));
    gui->unregisterPlugin(&inter);
    QVERIFY(!inter.hook);

    // Widgets no area holds are ignored.
    QWidget loose;
    log.clear();
    gui->setCurrentWidget(&loose);
    gui->setCurrentWidget(nullptr);
    gui->removeWidget(&loose);
    QVERIFY(log.isEmpty());
}

void TestModGui::focusOnAddAndSwitch()
{
    QWidget* w1 = namedWidget("w1");
    QWidget* w2 = namedWidget("w2");
    gui->addWidget(b, ModGuiHookIf::eLocationCenter, w1, QStringLiteral("one"));
    // While being placed the widget has no record yet: a null owner for all.
    QCOMPARE(log, QStringList({"A:1:-:w1", "B:1:-:w1", "C:1:-:w1"}));
    log.clear();
    gui->addWidget(b, ModGuiHookIf::eLocationCenter, w2, QStringLiteral("two"));
    QCOMPARE(log, QStringList({"A:1:-:w2", "B:1:-:w2", "C:1:-:w2"}));
    log.clear();

    gui->setCurrentWidget(w1);
    // Once the widget has a record, its owner is named and told last: B moves behind C although it
    // was registered earlier.
    QCOMPARE(log, QStringList({"A:1:B:w1", "C:1:B:w1", "B:1:B:w1"}));
    QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationCenter), w1);

    // A dock widget: null owner while placed, the owner when it comes back.
    log.clear();
    QWidget* d1 = namedWidget("d1");
    QWidget* d2 = namedWidget("d2");
    gui->addWidget(c, ModGuiHookIf::eLocationDockRight, d1, QStringLiteral("d1"));
    QCOMPARE(log, QStringList({"A:5:-:d1", "B:5:-:d1", "C:5:-:d1"}));
    // Adding a second widget makes it current, so that switching back to the first one is a real
    // change of tab.
    gui->addWidget(c, ModGuiHookIf::eLocationDockRight, d2, QStringLiteral("d2"));
    log.clear();
    // Index 2 is the right dock. Switching its tab directly, as a user would, must be reported
    // just like a call to setCurrentWidget().
    window->findChildren<nsModGui::WidgetAreaDock*>()[2]->tabs()->setCurrentIndex(0);
    QCOMPARE(log, QStringList({"A:5:C:d1", "B:5:C:d1", "C:5:C:d1"}));

    // Stacked areas announce nothing.
    log.clear();
    gui->addWidget(a, ModGuiHookIf::eLocationBottom, namedWidget("s"), QString());
    QVERIFY(log.isEmpty());
}

void TestModGui::ownerToldLastEvenUnregistered()
{
    RecPlugin stranger(QStringLiteral("X"), &log);
    QWidget* w1 = namedWidget("w1");
    gui->addWidget(&stranger, ModGuiHookIf::eLocationCenter, w1, QStringLiteral("one"));
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, namedWidget("w2"), QStringLiteral("two"));
    log.clear();
    gui->setCurrentWidget(w1);
    // The registered plug-ins are told in their order, then the owner, even though it was never
    // registered itself.
    QCOMPARE(log, QStringList({"A:1:X:w1", "B:1:X:w1", "C:1:X:w1", "X:1:X:w1"}));
}

void TestModGui::pluginRegisteredTwiceToldOnce()
{
    gui->registerPlugin(a);
    // A null pointer is ignored; the cast is needed to choose between the two registration
    // overloads.
    gui->registerPlugin(static_cast<ModGuiPluginIf*>(nullptr));
    gui->addWidget(b, ModGuiHookIf::eLocationCenter, namedWidget("w1"), QStringLiteral("one"));
    QCOMPARE(log, QStringList({"A:1:-:w1", "B:1:-:w1", "C:1:-:w1"}));

    gui->unregisterPlugin(b);
    // Unregistering clears the plug-in's hook, and the log below shows that B hears nothing more.
    QVERIFY(!b->hook);
    log.clear();
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, namedWidget("w2"), QStringLiteral("two"));
    QCOMPARE(log, QStringList({"A:1:-:w2", "C:1:-:w2"}));
}

void TestModGui::removeBringsBackPreviouslyUsedTab()
{
    // Tab order B, C, A; used in the order A, B, C.
    QWidget* wa = namedWidget("a");
    QWidget* wb = namedWidget("b");
    QWidget* wc = namedWidget("c");
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, wb, QStringLiteral("b"));
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, wc, QStringLiteral("c"));
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, wa, QStringLiteral("a"));
    gui->setCurrentWidget(wa);
    gui->setCurrentWidget(wb);
    gui->setCurrentWidget(wc);
    // The list follows the tabs from left to right; which tab was used last does not change it.
    QCOMPARE(gui->centerWidgetList(), QList<QWidget*>({wb, wc, wa}));

    log.clear();
    gui->removeWidget(wc);
    // QTabWidget by itself would pick the right-hand neighbour, which is wa. The tab used before
    // wc was wb, so that one has to come back.
    QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationCenter), wb);
    QVERIFY(!wc->parent());
    QVERIFY(!gui->hasWidget(ModGuiHookIf::eLocationCenter, wc));
    QCOMPARE(log.last(), QStringLiteral("A:1:A:b"));
    // wa must not become current even for a moment while the tab is taken out. Plug-in names are
    // upper case, so ":a" can match only the widget's name.
    QVERIFY(!log.join(' ').contains(QStringLiteral(":a")));
    delete wc;

    // The history goes on working backwards: after wc and wb the next most recent tab is wa.
    gui->removeWidget(wb);
    QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationCenter), wa);
    delete wb;
}

void TestModGui::removeLastCentreTab()
{
    QWidget* w1 = namedWidget("w1");
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, w1, QStringLiteral("one"));
    log.clear();
    gui->removeWidget(w1);
    // An empty centre is reported as location 0 with neither owner nor widget, and to all
    // registered plug-ins.
    QCOMPARE(log, QStringList({"A:0:-:-", "B:0:-:-", "C:0:-:-"}));
    QVERIFY(!gui->currentWidget(ModGuiHookIf::eLocationCenter));
    QVERIFY(gui->centerWidgetList().isEmpty());
    delete w1;
}

void TestModGui::uniqueTabNames()
{
    auto* area = qobject_cast<nsModGui::WidgetAreaTabbed*>(gui->areaWidget(ModGuiHookIf::eLocationCenter));
    QWidget* w1 = namedWidget("1");
    QWidget* w2 = namedWidget("2");
    QWidget* w3 = namedWidget("3");
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, w1, QStringLiteral("main.psm"));
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, w2, QStringLiteral("main.psm"));
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, w3, QStringLiteral("main.psm"));
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, namedWidget("4"), QStringLiteral("main"));
    QCOMPARE(area->tabText(0), QStringLiteral("main.psm"));
    QCOMPARE(area->tabText(1), QStringLiteral("main.psm [2]"));
    // Two tabs already carry this name, so the third gets 2 + 1 = 3. The first keeps the plain
    // name without a number.
    QCOMPARE(area->tabText(2), QStringLiteral("main.psm [3]"));
    // The whole name is compared, so "main" does not count as equal to "main.psm".
    QCOMPARE(area->tabText(3), QStringLiteral("main"));

    // Equal names are counted, not searched for a free number.
    gui->removeWidget(w2);
    delete w2;
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, namedWidget("5"), QStringLiteral("main.psm"));
    // Two tabs named main.psm remain after the removal, the plain one and the one marked [3], so
    // the new tab gets 2 + 1 = 3 as well.
    QCOMPARE(area->tabText(3), QStringLiteral("main.psm [3]"));
}

void TestModGui::renameDoesNotCountItself()
{
    auto* area = qobject_cast<nsModGui::WidgetAreaTabbed*>(gui->areaWidget(ModGuiHookIf::eLocationCenter));
    QWidget* w2 = namedWidget("2");
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, namedWidget("1"), QStringLiteral("main.psm"));
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, w2, QStringLiteral("main.psm"));
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, namedWidget("3"), QStringLiteral("main.psm"));
    gui->setWidgetName(w2, QStringLiteral("main.psm"));
    // The two other tabs count, giving 2 + 1 = 3; if the renamed tab counted itself, the result
    // would be [4].
    QCOMPARE(area->tabText(1), QStringLiteral("main.psm [3]"));
    gui->setWidgetName(w2, QStringLiteral("other.psm"));
    QCOMPARE(area->tabText(1), QStringLiteral("other.psm"));
}

void TestModGui::renameOutsideCentreIgnored()
{
    QWidget* d = namedWidget("d");
    gui->addWidget(a, ModGuiHookIf::eLocationDockLeft, d, QStringLiteral("dock"));
    gui->addWidget(a, ModGuiHookIf::eLocationCenterRight, namedWidget("s"), QStringLiteral("side"));
    gui->setWidgetName(d, QStringLiteral("renamed"));
    auto* dock = window->findChildren<nsModGui::WidgetAreaDock*>()[0];
    // The dock tab keeps its first title, since renaming applies to the centre tabs only. A null
    // widget, passed next, is ignored too.
    QCOMPARE(dock->tabs()->tabText(0), QStringLiteral("dock"));
    gui->setWidgetName(nullptr, QStringLiteral("x"));
}

void TestModGui::dockShowsAndHides()
{
    ContentWidget* d1 = new ContentWidget;
    QWidget* d2 = namedWidget("d2");
    QVERIFY(!gui->widgetVisible(ModGuiHookIf::eLocationDockBottom));
    gui->setWidgetVisible(ModGuiHookIf::eLocationDockBottom, true);
    QVERIFY2(!gui->widgetVisible(ModGuiHookIf::eLocationDockBottom), "an empty dock stays hidden");

    gui->addWidget(a, ModGuiHookIf::eLocationDockBottom, d1, QStringLiteral("one"));
    QVERIFY(gui->widgetVisible(ModGuiHookIf::eLocationDockBottom));
    gui->addWidget(a, ModGuiHookIf::eLocationDockBottom, d2, QStringLiteral("two"));
    // A widget that has just been added becomes the current tab.
    QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationDockBottom), d2);

    gui->setWidgetVisible(ModGuiHookIf::eLocationDockBottom, false);
    QVERIFY(!gui->widgetVisible(ModGuiHookIf::eLocationDockBottom));
    // New content brings the dock and the tab back.
    d1->announce();
    QVERIFY(gui->widgetVisible(ModGuiHookIf::eLocationDockBottom));
    QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationDockBottom), d1);

    // Hidden once more, this time to show that adding a widget also opens a closed dock.
    gui->setWidgetVisible(ModGuiHookIf::eLocationDockBottom, false);
    gui->addWidget(a, ModGuiHookIf::eLocationDockBottom, namedWidget("d3"), QStringLiteral("three"));
    QVERIFY(gui->widgetVisible(ModGuiHookIf::eLocationDockBottom));

    // After removal the widget is free and no longer brings the dock back.
    gui->removeWidget(d1);
    QVERIFY(!d1->parent());
    gui->setWidgetVisible(ModGuiHookIf::eLocationDockBottom, false);
    d1->announce();
    QVERIFY(!gui->widgetVisible(ModGuiHookIf::eLocationDockBottom));
    delete d1;

    gui->setWidgetVisible(ModGuiHookIf::eLocationDockBottom, true);
    QVERIFY(gui->widgetVisible(ModGuiHookIf::eLocationDockBottom));
    // Remembers the widget called d3, which was created inline. It comes back without a parent
    // after its removal, so the test has to delete it.
    const QList<QWidget*> rest = {gui->currentWidget(ModGuiHookIf::eLocationDockBottom)};
    gui->removeWidget(d2);
    gui->removeWidget(gui->currentWidget(ModGuiHookIf::eLocationDockBottom));
    // Taking out the last widget hides the dock, in line with the rule that an empty dock cannot
    // be shown.
    QVERIFY(!gui->widgetVisible(ModGuiHookIf::eLocationDockBottom));
    delete d2;
    qDeleteAll(rest);
}

void TestModGui::stackedAreaVisibility()
{
    QWidget* s1 = namedWidget("s1");
    QWidget* s2 = namedWidget("s2");
    gui->addWidget(a, ModGuiHookIf::eLocationCenterRight, s1, QString());
    QVERIFY(gui->widgetVisible(ModGuiHookIf::eLocationCenterRight));
    gui->addWidget(a, ModGuiHookIf::eLocationCenterRight, s2, QString());
    QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationCenterRight), s2);
    gui->setWidgetVisible(ModGuiHookIf::eLocationCenterRight, false);
    // Making a widget current also opens its area, so the caller need not show the area
    // separately.
    gui->setCurrentWidget(s1);
    QVERIFY(gui->widgetVisible(ModGuiHookIf::eLocationCenterRight));
    QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationCenterRight), s1);
    gui->removeWidget(s1);
    gui->removeWidget(s2);
    // The area closes by itself when its last widget leaves.
    QVERIFY(!gui->widgetVisible(ModGuiHookIf::eLocationCenterRight));
    // A stacked area can be shown empty.
    gui->setWidgetVisible(ModGuiHookIf::eLocationCenterRight, true);
    QVERIFY(gui->widgetVisible(ModGuiHookIf::eLocationCenterRight));
    delete s1;
    delete s2;
}

void TestModGui::invalidLocationsIgnored_data()
{
    QTest::addColumn<int>("location");
    // Valid locations are 1 to 9; the rows take 0, the value for none, and the values just outside
    // at either end.
    QTest::newRow("none") << 0;
    QTest::newRow("above") << 10;
    QTest::newRow("negative") << -1;
}

void TestModGui::invalidLocationsIgnored()
{
    QFETCH(int, location);
    QWidget* w = namedWidget("w");
    gui->addWidget(a, Loc(location), w, QStringLiteral("w"));
    // A refused widget is not adopted, so it keeps no parent and the test deletes it at the end.
    QVERIFY(!w->parent());
    QVERIFY(log.isEmpty());
    QVERIFY(!gui->currentWidget(Loc(location)));
    QVERIFY(!gui->hasWidget(Loc(location), w));
    QVERIFY(!gui->widgetVisible(Loc(location)));
    gui->setWidgetVisible(Loc(location), true);
    // Here the location is valid but the widget is null, which must not create an empty tab.
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, nullptr, QStringLiteral("null"));
    QVERIFY(gui->centerWidgetList().isEmpty());
    delete w;
}

void TestModGui::statusTextFollowsCentreTab()
{
    QWidget* editor = namedWidget("editor");
    QWidget* other = namedWidget("other");
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, editor, QStringLiteral("e"));
    gui->addWidget(b, ModGuiHookIf::eLocationCenter, other, QStringLiteral("o"));
    gui->setCurrentWidget(editor);
    gui->setStatusBarText(QStringLiteral("Line 3"));
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Line 3"));

    gui->setCurrentWidget(other);
    // The text was stored for the tab that was current when it was set, so another tab without a
    // text of its own clears the line.
    QCOMPARE(window->statusBar()->currentMessage(), QString());
    gui->setCurrentWidget(editor);
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Line 3"));

    gui->addWidget(c, ModGuiHookIf::eLocationDockLeft, namedWidget("d"), QStringLiteral("d"));
    gui->addWidget(c, ModGuiHookIf::eLocationDockLeft, namedWidget("d2"), QStringLiteral("d2"));
    // Adding d2 made it current, so choosing the first tab is a change of focus to the dock, and
    // the centre tab's text is no longer shown.
    gui->setCurrentWidget(window->findChildren<nsModGui::WidgetAreaDock*>()[0]->tabs()->widget(0));
    QCOMPARE(window->statusBar()->currentMessage(), QString());

    // The detour over the other tab makes the return to the editor a real tab change, which is
    // what brings its text back.
    gui->setCurrentWidget(other);
    gui->setCurrentWidget(editor);
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Line 3"));
    // Clearing also forgets the stored text: it does not return when the tab is left and chosen
    // again.
    gui->clearStatusBarText();
    gui->setCurrentWidget(other);
    gui->setCurrentWidget(editor);
    QCOMPARE(window->statusBar()->currentMessage(), QString());
}

void TestModGui::closeRequestGoesToOwner()
{
    QWidget* w1 = namedWidget("w1");
    QWidget* w2 = namedWidget("w2");
    gui->addWidget(b, ModGuiHookIf::eLocationCenter, w1, QStringLiteral("one"));
    gui->addWidget(nullptr, ModGuiHookIf::eLocationCenter, w2, QStringLiteral("two"));
    // The close button sits in the corner of the tab widget and serves whichever tab is current.
    QPushButton* close = qobject_cast<QPushButton*>(
        qobject_cast<QTabWidget*>(gui->areaWidget(ModGuiHookIf::eLocationCenter))->cornerWidget());
    QVERIFY(close && close->isEnabled());

    close->click();  // w2 has no owner: dropped
    QVERIFY(b->removeRequests.isEmpty());
    gui->setCurrentWidget(w1);
    close->click();
    // Only the owner of the current tab is asked; the plug-ins A and C get no request.
    QCOMPARE(b->removeRequests, QList<QWidget*>({w1}));
    // The owner decides; the tab is still there.
    QVERIFY(gui->hasWidget(ModGuiHookIf::eLocationCenter, w1));
    QVERIFY(a->removeRequests.isEmpty() && c->removeRequests.isEmpty());
}

void TestModGui::closeKeyAndEmptyArea()
{
    auto* area = qobject_cast<nsModGui::WidgetAreaTabbed*>(gui->areaWidget(ModGuiHookIf::eLocationCenter));
    QSignalSpy requests(area, &nsModGui::WidgetAreaTabbed::removeWidgetRequest);
    QPushButton* close = qobject_cast<QPushButton*>(area->cornerWidget());
    QVERIFY(!close->isEnabled());
    // In Qt 5 an entry of a key sequence is one integer holding key and modifiers, while QKeyEvent
    // wants them apart. Where Close is Ctrl+W, the masks yield the W key and the Ctrl modifier.
    QKeyEvent empty(QEvent::KeyPress, QKeySequence(QKeySequence::Close)[0] & ~Qt::KeyboardModifierMask,
                    Qt::KeyboardModifiers(QKeySequence(QKeySequence::Close)[0] & Qt::KeyboardModifierMask));
    // Sent straight to the area, so no keyboard focus or shown window is needed. With no tab open,
    // the key must raise no request.
    QApplication::sendEvent(area, &empty);
    QCOMPARE(requests.count(), 0);

    QWidget* w1 = namedWidget("w1");
    gui->addWidget(b, ModGuiHookIf::eLocationCenter, w1, QStringLiteral("one"));
    QKeyEvent key(QEvent::KeyPress, QKeySequence(QKeySequence::Close)[0] & ~Qt::KeyboardModifierMask,
                  Qt::KeyboardModifiers(QKeySequence(QKeySequence::Close)[0] & Qt::KeyboardModifierMask));
    QApplication::sendEvent(area, &key);
    QCOMPARE(b->removeRequests, QList<QWidget*>({w1}));
    // As with the button, the key merely asks; the widget stays until its owner removes it.
    QVERIFY(area->hasWidget(w1));

    gui->removeWidget(w1);
    QVERIFY(!close->isEnabled());
    delete w1;
}

void TestModGui::enableTabs()
{
    auto* area = qobject_cast<QTabWidget*>(gui->areaWidget(ModGuiHookIf::eLocationCenter));
    QWidget* w1 = namedWidget("w1");
    QWidget* d1 = namedWidget("d1");
    QWidget* s1 = namedWidget("s1");
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, w1, QStringLiteral("one"));
    gui->addWidget(a, ModGuiHookIf::eLocationDockRight, d1, QStringLiteral("d"));
    gui->addWidget(a, ModGuiHookIf::eLocationBottom, s1, QString());
    // Enabling works on the tab that holds the widget, for the centre as well as for docks.
    gui->setEnabled(w1, false);
    QVERIFY(!area->isTabEnabled(0));
    gui->setEnabled(d1, false);
    QVERIFY(!window->findChildren<nsModGui::WidgetAreaDock*>()[2]->tabs()->isTabEnabled(0));
    gui->setEnabled(s1, false);
    // The bottom area is stacked and has no tabs, so the call has no effect on its widget.
    QVERIFY(s1->isEnabled());
    gui->setEnabled(w1, true);
    QVERIFY(area->isTabEnabled(0));

    const QIcon icon(QStringLiteral(":/ModGui/img/appIcon.png"));
    gui->setWidgetIcon(w1, icon);
    QVERIFY(!area->tabIcon(0).isNull());
}

void TestModGui::centerWidgetListFollowsTabOrder()
{
    QWidget* w1 = namedWidget("w1");
    QWidget* w2 = namedWidget("w2");
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, w1, QStringLiteral("one"));
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, w2, QStringLiteral("two"));
    // Moves the second tab to the front as a user would by dragging; the list must follow the new
    // order.
    qobject_cast<QTabWidget*>(gui->areaWidget(ModGuiHookIf::eLocationCenter))->tabBar()->moveTab(1, 0);
    QCOMPARE(gui->centerWidgetList(), QList<QWidget*>({w2, w1}));
}

void TestModGui::deletedWidgetIsForgotten()
{
    QWidget* w1 = namedWidget("w1");
    QWidget* w2 = namedWidget("w2");
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, w1, QStringLiteral("one"));
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, w2, QStringLiteral("two"));
    // Deletes the widget without telling the GUI first. Its record has to vanish as well, or the
    // list and the tab history would keep a dangling pointer.
    delete w2;
    QCOMPARE(gui->centerWidgetList(), QList<QWidget*>({w1}));
    QWidget* w3 = namedWidget("w3");
    gui->addWidget(a, ModGuiHookIf::eLocationCenter, w3, QStringLiteral("three"));
    gui->removeWidget(w3);
    // The order of use was w1, w2, w3. With w2 gone, the removal of w3 must step back past it to
    // w1.
    QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationCenter), w1);
    delete w3;
}

void TestModGui::geometryRestore_data()
{
    QTest::addColumn<QVariantList>("stored");  // width, height, x, y; empty: nothing stored
    QTest::addColumn<QRect>("expected");
    // Width and height are each raised to at least 800 and 600, and the position is taken as
    // stored. So 500 x 300 becomes 800 x 600 at the same place, and 799 x 601 becomes 800 x 601
    // with x left at -5.
    QTest::newRow("first start") << QVariantList() << QRect(0, 0, 800, 600);
    QTest::newRow("too small") << QVariantList({500, 300, 10, 20}) << QRect(10, 20, 800, 600);
    QTest::newRow("kept") << QVariantList({1000, 700, 30, 40}) << QRect(30, 40, 1000, 700);
    QTest::newRow("width limit only") << QVariantList({799, 601, -5, 0}) << QRect(-5, 0, 800, 601);
}

void TestModGui::geometryRestore()
{
    QFETCH(QVariantList, stored);
    QFETCH(QRect, expected);
    FakeCfgApp cfg;
    // An empty list leaves the configuration without entries, so the module has to fall back on
    // its defaults.
    if (!stored.isEmpty()) {
        cfg.setValue(QStringLiteral("ModGui/width"), stored[0].toInt());
        cfg.setValue(QStringLiteral("ModGui/height"), stored[1].toInt());
        cfg.setValue(QStringLiteral("ModGui/x"), stored[2].toInt());
        cfg.setValue(QStringLiteral("ModGui/y"), stored[3].toInt());
    }
    // The cast names the configuration interface, because the GUI has a separate hook for each
    // kind of plug-in interface it implements.
    static_cast<ModCfgAppPluginIf*>(gui)->hook = &cfg;
    gui->rdAppCfg();
    QCOMPARE(window->size(), expected.size());
    QCOMPARE(window->pos(), expected.topLeft());
    QCOMPARE(window->iconSize(), QSize(22, 22));

    // The splash screen is up, centred on the window's rectangle.
    SplashScreen* splash = nullptr;
    // The splash screen is a window of its own and not a child of the main window, so it is looked
    // up by object name among the top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("splashScreen"))
            splash = qobject_cast<SplashScreen*>(top);
    }
    QVERIFY(splash);
    QCOMPARE(splash->pos(), QPoint(expected.x() + (expected.width() - splash->width()) / 2,
                                   expected.y() + (expected.height() - splash->height()) / 2));
    // Deleted here so that the next data row cannot find this splash screen instead of its own.
    delete splash;
    // The configuration is a local object that ends before cleanup() deletes the GUI, so the
    // pointer to it is dropped.
    static_cast<ModCfgAppPluginIf*>(gui)->hook = nullptr;
}

void TestModGui::geometryWritten()
{
    FakeCfgApp cfg;
    static_cast<ModCfgAppPluginIf*>(gui)->hook = &cfg;
    // The size lies above the minimum of 800 x 600, so the restore further down must give back the
    // same numbers.
    window->resize(1111, 666);
    window->move(12, 34);
    gui->wrAppCfg();
    QCOMPARE(cfg.value(QStringLiteral("ModGui/width"), 0), 1111);
    QCOMPARE(cfg.value(QStringLiteral("ModGui/height"), 0), 666);
    QCOMPARE(cfg.value(QStringLiteral("ModGui/x"), -1), 12);
    QCOMPARE(cfg.value(QStringLiteral("ModGui/y"), -1), 34);

    // The next start restores them.
    QMainWindow next;
    ModGui nextGui(&next);
    static_cast<ModCfgAppPluginIf*>(&nextGui)->hook = &cfg;
    nextGui.rdAppCfg();
    QCOMPARE(next.geometry().size(), QSize(1111, 666));
    QCOMPARE(next.pos(), QPoint(12, 34));
    // topLevelWidgets() returns a list of its own, so deleting a splash screen inside the loop
    // does not disturb the iteration.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("splashScreen"))
            delete top;
    }
    static_cast<ModCfgAppPluginIf*>(gui)->hook = nullptr;
}

void TestModGui::defaultWindowSizeAction()
{
    // The actions are created by modInit(); before that the menu list is simply empty.
    QVERIFY(gui->menuActions(ModActionHookIf::eActionClassHelp).isEmpty());
    gui->modInit();
    const QList<QAction*> help = gui->menuActions(ModActionHookIf::eActionClassHelp);
    QCOMPARE(help.size(), 1);
    QCOMPARE(help[0]->text(), QStringLiteral("Set default window size."));
    QCOMPARE(help[0]->toolTip(), QStringLiteral("Sets default window size for presentation screenshots"));
    QVERIFY(help[0]->isEnabled());
    // Goes through the action classes 0 to 7 to show that the Help menu alone gets an entry and no
    // tool bar does.
    for (int cls = 0; cls <= 7; ++cls) {
        QVERIFY(gui->toolBarActions(ModActionHookIf::eActionClass_t(cls)).isEmpty());
        if (cls != ModActionHookIf::eActionClassHelp)
            QVERIFY(gui->menuActions(ModActionHookIf::eActionClass_t(cls)).isEmpty());
    }

    // The action also sets the height of the bottom dock, so that dock needs content to be open at
    // all.
    gui->addWidget(a, ModGuiHookIf::eLocationDockBottom, namedWidget("msg"), QStringLiteral("msg"));
    window->resize(900, 650);
    help[0]->trigger();
    // The action gives the window 1280 x 750 and the tabs of the bottom dock a height of 200,
    // whatever size was set before.
    QCOMPARE(window->size(), QSize(1280, 750));
    QCOMPARE(window->findChildren<nsModGui::WidgetAreaDock*>()[1]->tabs()->height(), 200);

    gui->modExit();
    // modExit() removes the action object again, and asking for menu entries afterwards is still
    // allowed.
    QVERIFY(!gui->guiActions());
    QVERIFY(gui->menuActions(ModActionHookIf::eActionClassHelp).isEmpty());
}

void TestModGui::splashScreenCentred()
{
    SplashScreen splash(nullptr);
    QCOMPARE(splash.objectName(), QStringLiteral("splashScreen"));
    QVERIFY(!splash.pixmap().isNull());
    splash.setPixmap(QPixmap(400, 300));
    splash.show(0, 0, 800, 600);
    // The four arguments describe the rectangle to centre on: (800 - 400) / 2 = 200 and (600 -
    // 300) / 2 = 150.
    QCOMPARE(splash.geometry(), QRect(200, 150, 400, 300));
    // Odd differences truncate toward zero.
    splash.setPixmap(QPixmap(401, 301));
    splash.show(10, 10, 800, 600);
    // 800 - 401 = 399 halves to 199 and 600 - 301 = 299 to 149, so with the offset of 10 the
    // corner lies at (209, 159).
    QCOMPARE(splash.geometry().topLeft(), QPoint(10 + 399 / 2, 10 + 299 / 2));
    splash.setPixmap(QPixmap(1000, 100));
    splash.show(0, 0, 800, 600);
    // A splash wider than the rectangle sticks out evenly on both sides: (800 - 1000) / 2 = -100.
    // The position is not limited to the screen.
    QCOMPARE(splash.geometry().topLeft(), QPoint(-100, 250));
}

void TestModGui::splashScreenRepaintsOverLaterWindow()
{
    // The version is set before the splash screen is built, since its message is expected to be
    // complete right after construction.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    SplashScreen* splash = new SplashScreen(nullptr);
    // Becomes null if the splash screen is deleted while events are handled, which the check near
    // the end rules out.
    QPointer<SplashScreen> alive(splash);
    QCOMPARE(splash->message(), QStringLiteral("Release 1.2.3"));
    splash->show(0, 0, 800, 600);
    PaintCounter counter;
    splash->installEventFilter(&counter);

    // The main window comes up after the splash screen; without a window
    // manager it would hide the splash, which must come forward and repaint.
    window->resize(800, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Keeps handling events until a paint arrives or the time limit is reached, as painting
    // happens only in the event loop.
    QTRY_VERIFY(counter.paints > 0);
    QVERIFY(alive);
    delete splash;
}

QTEST_MAIN(TestModGui)
#include "tst_modgui.moc"
