/*
 * Tests the message module and its tree view through the service interface other modules call.
 * Messages and groups become rows, and the tests read those rows back as texts, icons, nesting and
 * stored links. The view puts its layout off with a timer, so many tests call settle() before they
 * look at widths or scroll positions. A large part connects handlers to the view's own signals and
 * lets them write or clear while the view is in the middle of adding rows or laying out. Such
 * calls must leave the open groups and the order of rows consistent.
 */
#include "ModMsg/ModMsg.h"
#include "ModMsg/MsgConsole.h"
#include "ModMsg/MsgViewer.h"

#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"
#include "NullModule.h"
#include "TestSupport.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>

using nsModMsg::ModMsg;
using nsModMsg::MsgUrl;
using nsModMsg::MsgViewer;

namespace
{
/// Records the links it is handed.
class LinkHandler : public ModMsgPluginIfUrlHndlr
{
public:
    void handleUrl(QUrl url) override { urls << url; }
    QList<QUrl> urls;
};

// A module that takes the message service through the basic plugin interface.
class Reporter : public NullModule, public ModMsgPluginIf
{
};

// Offers both message interfaces. Each has a member called hook, so the using line decides which
// one the plain name means.
class ReporterBoth : public Reporter, public ModMsgPluginIfInterMod
{
public:
    using ModMsgPluginIf::hook;
};

// A module that takes the service through the inter-module interface alone.
class InterModUser : public NullModule, public ModMsgPluginIfInterMod
{
};

/// The module set up as the frame does: view created, placed and registered.
struct Fixture {
    // Sets the hooks before modInit(), since the view is created there and then placed and
    // registered through them. The view pointer is fetched last because there is no view earlier.
    Fixture() : msg(nullptr)
    {
        static_cast<ModGuiPluginIf&>(msg).hook = &gui;
        static_cast<ModScriptPluginIf&>(msg).hook = &script;
        msg.modInit();
        msg.modInitIntermod();
        view = msg.viewer();
    }
    // Hands out the interface rather than the class, so the tests call the module as other modules
    // do.
    ModMsgHookIf* service() { return &msg; }

    // The fakes come before the module in this list, so they outlive it when the fixture is
    // destroyed.
    FakeGui gui;
    FakeScript script;
    ModMsg msg;
    MsgViewer* view = nullptr;
};

// An icon can't be asked for its file, so this draws the row's icon and each candidate at 16 by 16
// pixels and compares the images. Gives "none" when no candidate matches.
QString iconName(const QTreeWidgetItem* item)
{
    const QImage shown = item->icon(0).pixmap(16, 16).toImage();
    for (const char* name : {"msgOk", "msgWarning", "msgError"}) {
        const QString path = QStringLiteral(":/ModMsg/img/%1.png").arg(QLatin1String(name));
        if (QIcon(path).pixmap(16, 16).toImage() == shown)
            return QLatin1String(name);
    }
    return QStringLiteral("none");
}

// Searches column 0 at all depths for the exact text. With equal texts the first hit is returned,
// so tests give the rows they look up distinct texts.
QTreeWidgetItem* findRow(QTreeWidget* view, const QString& text)
{
    const QList<QTreeWidgetItem*> found = view->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

// Lists direct children only, so rows inside a nested group do not show up.
QStringList childTexts(QTreeWidgetItem* item)
{
    QStringList out;
    for (int i = 0; i < item->childCount(); ++i)
        out << item->child(i)->text(0);
    return out;
}

/// Every row's text, depth first: the order the rows were written in.
QStringList allTexts(QTreeWidget* view)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(view); *it; ++it)
        out << (*it)->text(0);
    return out;
}

/// The rows as they nest: "G(a,Done),b".
QString shape(QTreeWidgetItem* item)
{
    QStringList rows;
    for (int i = 0; i < item->childCount(); ++i)
        rows << shape(item->child(i));
    // Brackets are added only for a row with children, so a message and an empty group look the
    // same here.
    const QString inside = rows.isEmpty() ? QString() : QLatin1Char('(') + rows.join(QLatin1Char(',')) + QLatin1Char(')');
    return item->text(0) + inside;
}

QString shape(QTreeWidget* view)
{
    QStringList rows;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        rows << shape(view->topLevelItem(i));
    return rows.join(QLatin1Char(','));
}

/// Every row of the view, depth first, by its index in column 0.
QModelIndexList allRows(const QAbstractItemModel* model, const QModelIndex& parent = QModelIndex())
{
    // Each row is followed by everything below it. It works on the model, so it also finds rows
    // inside collapsed groups.
    QModelIndexList rows;
    for (int i = 0; i < model->rowCount(parent); ++i) {
        const QModelIndex row = model->index(i, 0, parent);
        rows << row << allRows(model, row);
    }
    return rows;
}

/// Lets the layout the view has planned run.
void settle(MsgViewer* view)
{
    // The view plans its layout with timers that are its children. While one of them is active, a
    // layout is still due.
    const auto planned = [view] {
        const QList<QTimer*> timers = view->findChildren<QTimer*>();
        return std::any_of(timers.begin(), timers.end(), [](QTimer* timer) { return timer->isActive(); });
    };
    // Makes sure there is a timer to wait for, as the wait below would otherwise pass without
    // waiting. A failed check here leaves only this helper, so the caller carries on unless it
    // asks currentTestFailed().
    QVERIFY(!view->findChildren<QTimer*>().isEmpty());
    QTRY_VERIFY(!planned());
}

void clickCell(MsgViewer* view, QTreeWidgetItem* item, int column)
{
    // Scrolled into view first, because the row's rectangle is in viewport coordinates and a click
    // outside the viewport would miss it. The x position is the middle of the column, taken from
    // the header.
    view->scrollToItem(item);
    const QRect row = view->visualItemRect(item);
    const int x = view->header()->sectionViewportPosition(column) + view->header()->sectionSize(column) / 2;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, row.center().y()));
}
} // namespace

class TestModMsg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void viewPlacedInBottomDockAndScriptObject();
    void groups_data();
    void groups();
    void closeWithoutOpenGroupAddsAtTopLevel();
    void clearIgnoredWhileGroupOpen();
    void sourceColumn_data();
    void sourceColumn();
    void linkFileNamedAsScriptsName_data();
    void linkFileNamedAsScriptsName();
    void terminalLine_data();
    void terminalLine();
    void helpColumn();
    void showMessageTypes();
    void contentChangedOnMessagesOnly();
    void linksRoutedPerColumn();
    void burstLaidOutOnce();
    void columnsHoldEveryRow_data();
    void columnsHoldEveryRow();
    void writtenWhileLayingOut_data();
    void writtenWhileLayingOut();
    void viewClearedUnderOpenGroups_data();
    void viewClearedUnderOpenGroups();
    void viewClearedWhileAddingARow_data();
    void viewClearedWhileAddingARow();
    void handlerWhileARowGoesIn_data();
    void handlerWhileARowGoesIn();
    void handlersOfTheViewsPartsClear();
    void handlerWritingAsEachRowGoesIn();
    void handlerRegistration();
    void pluginRegistration();
    void usableBeforeInit();
    void unplacedViewDeletedWithModule();

private:
    QTemporaryDir dir;
};

void TestModMsg::initTestCase()
{
    nsTestSupport::initApp(dir.path());
}

void TestModMsg::viewPlacedInBottomDockAndScriptObject()
{
    Fixture f;
    QVERIFY(f.view);
    QVERIFY(f.gui.widgets.contains(f.view));
    const FakeGui::Placed placed = f.gui.widgets.value(f.view);
    QCOMPARE(placed.location, ModGuiHookIf::eLocationDockBottom);
    QCOMPARE(placed.name, QStringLiteral("Messages"));
    QCOMPARE(placed.owner, static_cast<ModGuiPluginIf*>(&f.msg));
    QCOMPARE(f.script.objects.value(QStringLiteral("msg")).data(), static_cast<QObject*>(&f.msg));

    QCOMPARE(f.view->objectName(), QStringLiteral("msgViewer"));
    QCOMPARE(f.view->columnCount(), 3);
    QTreeWidgetItem* header = f.view->headerItem();
    QCOMPARE(header->text(0), QStringLiteral("Message"));
    QCOMPARE(header->text(1), QStringLiteral("Help link"));
    QCOMPARE(header->text(2), QStringLiteral("Source link"));
    QVERIFY(f.view->alternatingRowColors());

    // A request to remove the view is ignored.
    f.msg.removeWidgetRequest(f.view);
    // The dock may ask for its widgets to be removed, but the view has to last as long as messages
    // can arrive.
    QVERIFY(f.msg.viewer());
}

// Each step: "open:<text>", "info:<text>", "warn:<text>", "error:<text>", "close:1", "close:0".
// Each expectation: "<group>=<icon>,<expanded|collapsed>".
void TestModMsg::groups_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("info only collapses")
        << QStringList{"open:A", "info:m", "close:1"} << QStringList{"A=msgOk,collapsed"};
    QTest::newRow("nested warning")
        << QStringList{"open:A", "open:B", "warn:w", "close:1", "close:1"}
        << QStringList{"A=msgWarning,expanded", "B=msgWarning,expanded"};
    // A is never closed in this case. The error must mark every open group when it is written, not
    // when the groups close.
    QTest::newRow("error marks open outer group")
        << QStringList{"open:A", "open:B", "error:e", "close:1"}
        << QStringList{"A=msgError,expanded", "B=msgError,expanded"};
    // A close with 0 reports failure, and that counts as an error even though the worst message in
    // the group was a warning.
    QTest::newRow("failure turns warning group into error")
        << QStringList{"open:A", "warn:w", "close:0"} << QStringList{"A=msgError,expanded"};
    QTest::newRow("failure in inner group reaches outer")
        << QStringList{"open:A", "open:B", "info:i", "close:0", "close:1"}
        << QStringList{"A=msgError,expanded", "B=msgError,expanded"};
    // Closing B without problems collapses A as well, although A is still open and has no message
    // of its own.
    QTest::newRow("inner info group collapses open outer")
        << QStringList{"open:A", "open:B", "info:i", "close:1"}
        << QStringList{"A=msgOk,collapsed", "B=msgOk,collapsed"};
    // A message written straight into A opens A again so that it can be seen, while the closed
    // group B stays collapsed.
    QTest::newRow("later message expands outer again")
        << QStringList{"open:A", "open:B", "info:i", "close:1", "info:j"}
        << QStringList{"A=msgOk,expanded", "B=msgOk,collapsed"};
    // The group's icon shows the worst type so far: the warning and the info after the error do
    // not lower it.
    QTest::newRow("never goes back to a better type")
        << QStringList{"open:A", "error:e", "warn:w", "info:i", "close:1"} << QStringList{"A=msgError,expanded"};
    QTest::newRow("closed group not marked by later messages")
        << QStringList{"open:A", "info:i", "close:1", "open:C", "warn:w", "close:1"}
        << QStringList{"A=msgOk,collapsed", "C=msgWarning,expanded"};
    QTest::newRow("deep nesting")
        << QStringList{"open:A", "open:B", "open:C", "warn:w", "close:1", "close:1", "close:1"}
        << QStringList{"A=msgWarning,expanded", "B=msgWarning,expanded", "C=msgWarning,expanded"};
}

void TestModMsg::groups()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    Fixture f;
    for (const QString& step : steps) {
        // Splits at the first colon: "warn:w" gives the operation "warn" and the argument "w", and
        // everything after that colon belongs to the argument.
        const QString op = step.section(QLatin1Char(':'), 0, 0);
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (op == QLatin1String("open"))
            f.service()->openMessageGroup(arg, QUrl());
        else if (op == QLatin1String("info"))
            f.service()->showInfoMessage(arg, QUrl(), MsgUrl());
        else if (op == QLatin1String("warn"))
            f.service()->showWarningMessage(arg, QUrl(), MsgUrl());
        else if (op == QLatin1String("error"))
            f.service()->showErrorMessage(arg, QUrl(), MsgUrl());
        else if (op == QLatin1String("close"))
            f.service()->closeMessageGroup(arg == QLatin1String("1"));
    }
    // As each step left them, and as they stay once the view has been laid
    // out and scrolled to the newest row.
    for (const bool laidOut : {false, true}) {
        if (laidOut) {
            settle(f.view);
            // settle() can fail without ending this function, so the failure has to be looked for
            // here.
            if (QTest::currentTestFailed())
                return;
        }
        for (const QString& expectation : expected) {
            const QString group = expectation.section(QLatin1Char('='), 0, 0);
            QTreeWidgetItem* row = findRow(f.view, group);
            QVERIFY2(row, qPrintable(group));
            const QString state = iconName(row) + (row->isExpanded() ? ",expanded" : ",collapsed");
            QCOMPARE(group + QLatin1Char('=') + state, expectation);
        }
    }
}

// Two groups are opened and three are closed. The first two closes add "Done" to B and then to A;
// the third finds no open group and writes its "Failure" as a row of its own at the top level.
void TestModMsg::closeWithoutOpenGroupAddsAtTopLevel()
{
    Fixture f;
    f.service()->openMessageGroup(QStringLiteral("A"), QUrl());
    f.service()->openMessageGroup(QStringLiteral("B"), QUrl());
    f.service()->showWarningMessage(QStringLiteral("w"), QUrl(), MsgUrl());
    f.service()->closeMessageGroup(true);
    f.service()->closeMessageGroup(true);
    f.service()->closeMessageGroup(false);

    QCOMPARE(f.view->topLevelItemCount(), 2);
    QTreeWidgetItem* a = f.view->topLevelItem(0);
    QCOMPARE(childTexts(a), (QStringList{"B", "Done"}));
    QCOMPARE(childTexts(a->child(0)), (QStringList{"w", "Done"}));
    QTreeWidgetItem* failure = f.view->topLevelItem(1);
    QCOMPARE(failure->text(0), QStringLiteral("Failure"));
    QCOMPARE(iconName(failure), QStringLiteral("msgError"));
    // The closed groups were not touched by the stray "Failure".
    QCOMPARE(iconName(a), QStringLiteral("msgWarning"));
}

// Clearing through the service is refused while a group is open, so a running job can't lose the
// rows it is still writing into. Once the group is closed the same call empties the view.
void TestModMsg::clearIgnoredWhileGroupOpen()
{
    Fixture f;
    f.service()->showInfoMessage(QStringLiteral("before"), QUrl(), MsgUrl());
    f.service()->openMessageGroup(QStringLiteral("A"), QUrl());
    f.service()->showInfoMessage(QStringLiteral("inside"), QUrl(), MsgUrl());
    f.service()->clearMessages();
    QCOMPARE(f.view->topLevelItemCount(), 2);
    f.service()->showInfoMessage(QStringLiteral("still in A"), QUrl(), MsgUrl());
    QCOMPARE(childTexts(f.view->topLevelItem(1)), (QStringList{"inside", "still in A"}));

    f.service()->closeMessageGroup(true);
    f.service()->clearMessages();
    QCOMPARE(f.view->topLevelItemCount(), 0);
    // Clearing removes the rows but has to leave the three columns and their titles.
    QCOMPARE(f.view->columnCount(), 3);
    QCOMPARE(f.view->headerItem()->text(2), QStringLiteral("Source link"));
    // After clearing, new rows start at the top level again.
    f.service()->showInfoMessage(QStringLiteral("after"), QUrl(), MsgUrl());
    QCOMPARE(f.view->topLevelItemCount(), 1);
}

void TestModMsg::sourceColumn_data()
{
    QTest::addColumn<MsgUrl>("link");
    QTest::addColumn<QString>("text");

    // The fragment counts lines from 0 and the display name from 1, so 41 and "#42" mean the same
    // line.
    MsgUrl named(QUrl::fromLocalFile(QStringLiteral("/p/src/main.psm")));
    named.setFragment(41);
    named.setDisplayName(QStringLiteral("src/main.psm#42"));
    QTest::newRow("display name") << named << "src/main.psm#42";

    MsgUrl plain(QUrl::fromLocalFile(QStringLiteral("/p/a.psm")));
    plain.setFragment(3);
    QTest::newRow("path and fragment") << plain << "/p/a.psm#3";
    QTest::newRow("path only") << MsgUrl(QUrl::fromLocalFile(QStringLiteral("/p/a.psm"))) << "/p/a.psm";
    QTest::newRow("empty") << MsgUrl() << QString();
}

void TestModMsg::sourceColumn()
{
    QFETCH(MsgUrl, link);
    QFETCH(QString, text);

    Fixture f;
    f.service()->showErrorMessage(QStringLiteral("m"), QUrl(), link);
    QTreeWidgetItem* row = f.view->topLevelItem(0);
    QCOMPARE(row->text(2), text);
    // The cell keeps the link itself next to the text, so a click does not depend on what the
    // column shows.
    QCOMPARE(row->data(2, Qt::UserRole).toUrl(), QUrl(link));
    // The help column stays empty, as no help link was given.
    QVERIFY(row->text(1).isEmpty());
}

void TestModMsg::linkFileNamedAsScriptsName_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<MsgUrl>("link");
    QTest::addColumn<QUrl>("kept");
    QTest::addColumn<QString>("shown");

    QUrl inProject = QUrl::fromLocalFile(QStringLiteral("/prj/src/main.psm"));
    inProject.setFragment(QStringLiteral("3"));
    // The relative name src/main.psm is looked up from the folder of /prj/p.nublo, and the
    // fragment 3 is carried over to the resolved link.
    QTest::newRow("relative: the project folder")
        << "/prj/p.nublo" << MsgUrl(QUrl(QStringLiteral("src/main.psm#3"))) << inProject << "/prj/src/main.psm#3";
    // An absolute link is kept as it is, and its display name is shown in place of the path.
    QTest::newRow("absolute file link")
        << "/prj/p.nublo" << MsgUrl(inProject, QStringLiteral("src/main.psm#4")) << inProject << "src/main.psm#4";
    QUrl inWorkingFolder = QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("a.psm")));
    inWorkingFolder.setFragment(QStringLiteral("0"));
    // With no project open the name is taken from the program's working folder, so the expected
    // values are built from it at run time.
    QTest::newRow("relative without a project: the working folder")
        << QString() << MsgUrl(QUrl(QStringLiteral("a.psm#0"))) << inWorkingFolder
        << QDir::current().absoluteFilePath(QStringLiteral("a.psm")) + "#0";
    const QUrl web(QStringLiteral("http://example.org/a.psm#3"));
    // A link that is not a local file is not resolved against the project, even though one is
    // open. The column shows just its path and fragment.
    QTest::newRow("no local file") << "/prj/p.nublo" << MsgUrl(web) << web << "/a.psm#3";
    // %00 stands for a null character, which no file name can contain. The link is dropped, but
    // the message must still appear.
    QTest::newRow("a name of no file")
        << "/prj/p.nublo" << MsgUrl(QUrl(QStringLiteral("src/ma%00in.psm#3"))) << QUrl() << QString();
}

void TestModMsg::linkFileNamedAsScriptsName()
{
    QFETCH(QString, project);
    QFETCH(MsgUrl, link);
    QFETCH(QUrl, kept);
    QFETCH(QString, shown);

    Fixture f;
    FakePrj prj;
    prj.filePath = project;
    // Gives the module its project hook, through which it can learn the project's folder.
    prj.registerPlugin(static_cast<ModPrjPluginIfInterMod*>(&f.msg));
    // As the script object calls it.
    QVERIFY(QMetaObject::invokeMethod(&f.msg, "showWarningMessage", Q_ARG(QString, QStringLiteral("m")),
                                      Q_ARG(QUrl, QUrl()), Q_ARG(nsModMsg::MsgUrl, link)));
    QTreeWidgetItem* row = f.view->topLevelItem(0);
    QCOMPARE(row->text(0), QStringLiteral("m"));
    QCOMPARE(row->data(2, Qt::UserRole).toUrl(), kept);
    QCOMPARE(row->text(2), shown);
}

void TestModMsg::terminalLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MsgUrl>("link");
    QTest::addColumn<QString>("line");

    // The assembler's links: the path and line the view shows, as compilers write them.
    MsgUrl named(QUrl::fromLocalFile(QStringLiteral("/p/src/main.psm")));
    named.setFragment(41);
    named.setDisplayName(QStringLiteral("src/main.psm#42"));
    // The first value is the message type as a number: 0 for info, 1 for warning and 2 for error.
    QTest::newRow("error at a line") << 2 << "Label not found" << named << "src/main.psm:42: error: Label not found";
    QTest::newRow("warning at a line") << 1 << "w" << named << "src/main.psm:42: warning: w";
    QTest::newRow("info at a line") << 0 << "i" << named << "src/main.psm:42: info: i";

    MsgUrl hashInName(QUrl::fromLocalFile(QStringLiteral("/p/a#b.psm")));
    hashInName.setFragment(0);
    hashInName.setDisplayName(QStringLiteral("a#b.psm#1"));
    // Only the last # separates the line number: "a#b.psm#1" becomes "a#b.psm:1", and the one
    // inside the file name stays.
    QTest::newRow("# in the file name") << 2 << "e" << hashInName << "a#b.psm:1: error: e";

    // Links built without a display name: the absolute path, the line counted from 1.
    MsgUrl plain(QUrl::fromLocalFile(QStringLiteral("/p/a.psm")));
    plain.setFragment(3);
    QTest::newRow("path and fragment") << 2 << "e" << plain << "/p/a.psm:4: error: e";
    QTest::newRow("path only") << 1 << "w" << MsgUrl(QUrl::fromLocalFile(QStringLiteral("/p/a.psm")))
                               << "/p/a.psm: warning: w";
    QTest::newRow("display name without line")
        << 2 << "e" << MsgUrl(QUrl::fromLocalFile(QStringLiteral("/p/a.psm")), QStringLiteral("a.psm"))
        << "a.psm: error: e";

    QTest::newRow("no link, error") << 2 << "Failure" << MsgUrl() << "error: Failure";
    QTest::newRow("no link, info") << 0 << "Done" << MsgUrl() << "info: Done";
    // A message has to stay on one terminal line, so each line break becomes a space. The pair
    // \r\n counts as one break and gives a single space.
    QTest::newRow("line breaks") << 2 << "one\ntwo\r\nthree\rfour" << MsgUrl() << "error: one two three four";
}

void TestModMsg::terminalLine()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(MsgUrl, link);
    QFETCH(QString, line);
    // Called directly, as the line is built from the arguments alone and needs neither a module
    // nor a view.
    QCOMPARE(nsModMsg::consoleLine(static_cast<ModMsgHookIf::eMsgType_t>(type), text, link), line);
}

void TestModMsg::helpColumn()
{
    Fixture f;
    const QUrl help(QStringLiteral("pageid://asmFeMessages#errX"));
    f.service()->openMessageGroup(QStringLiteral("G"), help);
    f.service()->showWarningMessage(QStringLiteral("with"), help, MsgUrl());
    f.service()->showWarningMessage(QStringLiteral("without"), QUrl(), MsgUrl());
    QTreeWidgetItem* group = f.view->topLevelItem(0);
    QCOMPARE(group->text(1), QStringLiteral("Show help page"));
    QCOMPARE(group->data(1, Qt::UserRole).toUrl(), help);
    // A missing link leaves the cell without any stored value, which is different from storing an
    // empty link.
    QVERIFY(!group->data(2, Qt::UserRole).isValid());
    QCOMPARE(group->child(0)->text(1), QStringLiteral("Show help page"));
    QCOMPARE(group->child(0)->data(1, Qt::UserRole).toUrl(), help);
    QVERIFY(group->child(1)->text(1).isEmpty());
    QVERIFY(!group->child(1)->data(1, Qt::UserRole).isValid());
}

void TestModMsg::showMessageTypes()
{
    Fixture f;
    f.service()->showMessage(ModMsgHookIf::eMsgTypeInfo, QStringLiteral("i"), QUrl(), MsgUrl());
    f.service()->showMessage(ModMsgHookIf::eMsgTypeWarning, QStringLiteral("w"), QUrl(), MsgUrl());
    f.service()->showMessage(ModMsgHookIf::eMsgTypeError, QStringLiteral("e"), QUrl(), MsgUrl());
    // 5 and -1 are outside the enum. Such a message is dropped, so five calls give three rows.
    f.service()->showMessage(static_cast<ModMsgHookIf::eMsgType_t>(5), QStringLiteral("x"), QUrl(), MsgUrl());
    f.service()->showMessage(static_cast<ModMsgHookIf::eMsgType_t>(-1), QStringLiteral("y"), QUrl(), MsgUrl());
    QCOMPARE(f.view->topLevelItemCount(), 3);
    QCOMPARE(iconName(f.view->topLevelItem(0)), QStringLiteral("msgOk"));
    QCOMPARE(iconName(f.view->topLevelItem(1)), QStringLiteral("msgWarning"));
    QCOMPARE(iconName(f.view->topLevelItem(2)), QStringLiteral("msgError"));
}

void TestModMsg::contentChangedOnMessagesOnly()
{
    Fixture f;
    QSignalSpy spy(f.view, &MsgViewer::contentChanged);
    f.service()->openMessageGroup(QStringLiteral("G"), QUrl());
    // Opening a group adds a row but does not count as new content. The message after it does, and
    // so does the "Done" that closing the group writes, which makes 2.
    QCOMPARE(spy.count(), 0);
    f.service()->showInfoMessage(QStringLiteral("i"), QUrl(), MsgUrl());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QWidget*>(), static_cast<QWidget*>(f.view));
    f.service()->closeMessageGroup(true);
    QCOMPARE(spy.count(), 2);
}

void TestModMsg::linksRoutedPerColumn()
{
    Fixture f;
    LinkHandler help, source1, source2;
    f.service()->registerPluginUrlHndlr(ModMsgHookIf::eUrlHndlrHelp, &help);
    f.service()->registerPluginUrlHndlr(ModMsgHookIf::eUrlHndlrSource, &source1);
    f.service()->registerPluginUrlHndlr(ModMsgHookIf::eUrlHndlrSource, &source2);
    // source1 is registered a second time on purpose. The click table expects a single call, so
    // the second registration must have no effect.
    f.service()->registerPluginUrlHndlr(ModMsgHookIf::eUrlHndlrSource, &source1);

    const QUrl helpUrl(QStringLiteral("pageid://asmFeMessages#errX"));
    MsgUrl srcUrl(QUrl::fromLocalFile(QStringLiteral("/p/a.psm")));
    srcUrl.setFragment(7);
    f.service()->openMessageGroup(QStringLiteral("group"), helpUrl);
    f.service()->showErrorMessage(QStringLiteral("linked"), helpUrl, srcUrl);
    f.service()->showErrorMessage(QStringLiteral("bare"), QUrl(), MsgUrl());
    // Closed as a failure, the group stays expanded and its rows can be clicked.
    f.service()->closeMessageGroup(false);

    f.view->resize(900, 400);
    f.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.view));
    QTreeWidgetItem* group = findRow(f.view, QStringLiteral("group"));
    QTreeWidgetItem* linked = findRow(f.view, QStringLiteral("linked"));
    QTreeWidgetItem* bare = findRow(f.view, QStringLiteral("bare"));

    // A row and column to click, with the number of calls each kind of handler should get. Both
    // source handlers are expected to get the same number.
    struct Click {
        QTreeWidgetItem* row;
        int column;
        int helpCalls;
        int sourceCalls;
    };
    const QList<Click> clicks = {
        {linked, 0, 0, 1}, // the message text opens its source line
        {linked, 1, 1, 0},
        {linked, 2, 0, 1},
        {group, 0, 0, 0},  // a group has no source link
        {group, 1, 1, 0},
        {group, 2, 0, 0},
        {bare, 0, 0, 0},   // empty links go nowhere
        {bare, 1, 0, 0},
        {bare, 2, 0, 0},
    };
    for (const Click& click : clicks) {
        help.urls.clear();
        source1.urls.clear();
        source2.urls.clear();
        // The recorded links are cleared before every click, so each count belongs to one click
        // alone.
        clickCell(f.view, click.row, click.column);
        const QByteArray where = click.row->text(0).toLatin1() + " column " + QByteArray::number(click.column);
        QVERIFY2(help.urls.size() == click.helpCalls, where.constData());
        QVERIFY2(source1.urls.size() == click.sourceCalls, where.constData());
        QVERIFY2(source2.urls.size() == click.sourceCalls, where.constData());
        for (const QUrl& url : help.urls)
            QCOMPARE(url, helpUrl);
        for (const QUrl& url : source1.urls + source2.urls)
            QCOMPARE(url, QUrl(srcUrl));
    }

    // Unregistered handlers hear nothing more.
    f.service()->unregisterPluginUrlHndlr(ModMsgHookIf::eUrlHndlrSource, &source1);
    // source2 stays registered, so the click on column 2 below still reaches it and shows that
    // only the named handler was removed.
    f.service()->unregisterPluginUrlHndlr(ModMsgHookIf::eUrlHndlrHelp, &help);
    help.urls.clear();
    source1.urls.clear();
    source2.urls.clear();
    clickCell(f.view, linked, 2);
    clickCell(f.view, linked, 1);
    QVERIFY(source1.urls.isEmpty());
    QVERIFY(help.urls.isEmpty());
    QCOMPARE(source2.urls.size(), 1);
}

void TestModMsg::burstLaidOutOnce()
{
    Fixture f;
    f.view->resize(400, 150);
    f.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.view));
    // Compares the column with the bare text width, without indentation or icon, so it is a lower
    // limit for a row that shows whole.
    const auto fits = [&f](const QString& text) {
        return f.view->header()->sectionSize(0) >= f.view->fontMetrics().horizontalAdvance(text);
    };
    // A row counts as in view if any part of it overlaps the viewport. Gives false for a text that
    // has no row.
    const auto inView = [&f](const QString& text) {
        QTreeWidgetItem* row = findRow(f.view, text);
        return row && f.view->viewport()->rect().intersects(f.view->visualItemRect(row));
    };

    // A run: when its group closes, the columns fit every row and the newest row is in view.
    const QString wide = QStringLiteral("wide ") + QString(150, QLatin1Char('x'));
    f.service()->openMessageGroup(QStringLiteral("run"), QUrl());
    for (int i = 0; i < 60; ++i)
        f.service()->showWarningMessage(i == 5 ? wide : QStringLiteral("w%1").arg(i), QUrl(), MsgUrl());
    f.service()->closeMessageGroup(false);
    // Checked with no wait in between, because closing the outermost group lays the view out
    // before the call returns. The wide row is the sixth of 60, so fitting only the newest rows
    // would not be enough.
    QVERIFY(fits(wide));
    QVERIFY(inView(QStringLiteral("Failure")));
    QVERIFY(!inView(QStringLiteral("w0")));

    // A message outside any group, once control is back in the event loop.
    const QString wider = QStringLiteral("wider ") + QString(300, QLatin1Char('y'));
    f.service()->showInfoMessage(wider, QUrl(), MsgUrl());
    // No group is open, so this row's layout waits for the event loop and the checks have to be
    // repeated until it has run.
    QTRY_VERIFY(fits(wider));
    QTRY_VERIFY(inView(wider));
}

// Whatever row comes, and wherever it ends up (in a group collapsed since,
// far from the rows in view), its texts show whole once the rows are shown.
void TestModMsg::columnsHoldEveryRow_data()
{
    QTest::addColumn<QString>("run");
    QTest::newRow("in a group closed before the run") << "nested";
    QTest::newRow("above many rows") << "many";
    QTest::newRow("source link in a narrow view") << "link";
    QTest::newRow("after the font grew") << "font";
}

void TestModMsg::columnsHoldEveryRow()
{
    QFETCH(QString, run);
    Fixture f;
    f.view->resize(400, 150);
    f.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.view));
    const QString wide = QStringLiteral("Refresh editor memory address map information, all of it ") + QString(40, 'x');
    if (run == QLatin1String("nested")) {
        f.service()->openMessageGroup(QStringLiteral("Assembling..."), QUrl());
        f.service()->openMessageGroup(QStringLiteral("Inner"), QUrl(QStringLiteral("pageid://x")));
        // The wide row sits in the third level and its groups collapse as they close, so it is
        // hidden when the columns are sized.
        f.service()->openMessageGroup(wide, QUrl());
        f.service()->showInfoMessage(QStringLiteral("inside ") + wide, QUrl(), MsgUrl());
        f.service()->closeMessageGroup(true);
        f.service()->closeMessageGroup(true);
        f.service()->closeMessageGroup(true);
    } else if (run == QLatin1String("many")) {
        // Each burst laid out before the next comes; the last is far below the wide row.
        f.service()->showInfoMessage(wide, QUrl(), MsgUrl());
        // Three bursts of 750 put 2250 rows below the wide one, and each burst is laid out before
        // the next is written.
        for (int burst = 0; burst < 3; ++burst) {
            settle(f.view);
            for (int i = 0; i < 750; ++i)
                f.service()->showInfoMessage(QStringLiteral("m%1").arg(i), QUrl(), MsgUrl());
        }
    } else if (run == QLatin1String("link")) {
        MsgUrl link(QUrl::fromLocalFile(QStringLiteral("/p/src/main.psm")));
        link.setDisplayName(QStringLiteral("src/a/very/long/path/to/the/source/file/main.psm#1234"));
        f.service()->openMessageGroup(QStringLiteral("Run"), QUrl());
        f.service()->showWarningMessage(wide, QUrl(QStringLiteral("pageid://x")), link);
        f.service()->closeMessageGroup(true);
    } else {
        f.service()->showInfoMessage(wide, QUrl(), MsgUrl());
        settle(f.view);
        // The row was already fitted in the old font. Doubling the size has to make the view plan
        // a new layout by itself, with no new message to cause one.
        QFont larger = f.view->font();
        larger.setPointSize(larger.pointSize() * 2);
        f.view->setFont(larger);
    }
    settle(f.view);

    // Expanded after the layout has finished, so the columns must already have been wide enough
    // for rows that were hidden at the time.
    f.view->expandAll();
    const QModelIndexList rows = allRows(f.view->model());
    QVERIFY(!rows.isEmpty());
    for (const QModelIndex& row : rows) {
        for (int column = 0; column < 3; ++column) {
            const QModelIndex cell = row.sibling(row.row(), column);
            if (cell.data().toString().isEmpty())
                continue;
            // The cell's visible width must reach the width its delegate asks for, in all three
            // columns. Cells without text are skipped above.
            QVERIFY2(f.view->visualRect(cell).width() >= f.view->sizeHintForIndex(cell).width(),
                     qPrintable(QStringLiteral("column %1: %2").arg(column).arg(cell.data().toString())));
        }
    }
}

// A function connected to a signal the view emits on its own way (as a
// script's handler can be) runs inside the view's layout. What it writes is
// shown at once, in the order written, and the layout goes on.
void TestModMsg::writtenWhileLayingOut_data()
{
    QTest::addColumn<bool>("closingGroup");
    QTest::addColumn<bool>("handlerGroups");
    QTest::addColumn<int>("firings"); // at least; each row in view changes the range

    // The handler below writes for its first 20 calls, and each row it writes changes the scroll
    // range again. That leads to a 21st call, which writes nothing and ends the chain.
    QTest::newRow("laid out from the event loop") << false << false << 21;
    QTest::newRow("laid out as a group closes") << true << false << 21;
    QTest::newRow("handler's own groups") << false << true << 21;
    // The handler's groups go into "run", which collapses.
    QTest::newRow("handler's own groups, group closing") << true << true << 2;
}

void TestModMsg::writtenWhileLayingOut()
{
    QFETCH(bool, closingGroup);
    QFETCH(bool, handlerGroups);
    QFETCH(int, firings);

    Fixture f;
    f.view->resize(400, 150);
    f.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.view));
    // Enough rows that every further row changes the scroll bar's range.
    for (int i = 0; i < 30; ++i)
        f.service()->showInfoMessage(QStringLiteral("before %1").arg(i), QUrl(), MsgUrl());
    // The scroll bar needs a range before the handler is connected, so that the rows of this
    // preparation are not counted.
    QTRY_VERIFY(f.view->verticalScrollBar()->maximum() > 0);

    int fired = 0;
    QStringList expected{QStringLiteral("x")};
    QStringList notShown;
    connect(f.view->verticalScrollBar(), &QScrollBar::rangeChanged, f.view, [&] {
        // Writing from the handler sets off the handler again, so without a limit this would go on
        // for ever.
        if (++fired > 20)
            return;
        const QString text = QStringLiteral("h%1").arg(fired);
        if (handlerGroups)
            f.service()->openMessageGroup(QStringLiteral("g%1").arg(fired), QUrl());
        // Added before the message is written, because writing it can run this handler again
        // inside the call. The inner text has to come after this one: h1, then h2.
        expected << text;
        f.service()->showInfoMessage(text, QUrl(), MsgUrl());
        // The row must be in the view when the call returns, even though a layout is still running
        // around it.
        if (!findRow(f.view, text))
            notShown << text;
        if (handlerGroups)
            f.service()->closeMessageGroup(true);
    });

    if (closingGroup)
        f.service()->openMessageGroup(QStringLiteral("run"), QUrl());
    f.service()->showInfoMessage(QStringLiteral("x"), QUrl(), MsgUrl());
    if (closingGroup)
        f.service()->closeMessageGroup(true);
    // At least the expected number of calls is waited for, with a long limit because every call
    // can mean another layout.
    QTRY_VERIFY_WITH_TIMEOUT(fired >= firings, 60000);
    settle(f.view);

    QVERIFY2(notShown.isEmpty(), qPrintable(notShown.join(QLatin1Char(' '))));
    QStringList written;
    // Keeps "x" and the handler's rows h1, h2 and so on, leaving out the preparation rows, the
    // groups and each "Done".
    for (const QString& text : allTexts(f.view)) {
        if (text == QLatin1String("x") || QRegularExpression(QStringLiteral("^h\\d+$")).match(text).hasMatch())
            written << text;
    }
    QCOMPARE(written, expected);
    QVERIFY(!f.view->groupOpen());
    // The newest row is brought into view, as its outermost collapsed group
    // where the groups closed around it.
    QTreeWidgetItem* shown = findRow(f.view, expected.last());
    // Walks up to the top and remembers the last collapsed group it meets, which is the outermost
    // one. That is the row the user can see in place of the hidden message.
    for (QTreeWidgetItem* group = shown->parent(); group; group = group->parent()) {
        if (!group->isExpanded())
            shown = group;
    }
    QVERIFY(f.view->viewport()->rect().intersects(f.view->visualItemRect(shown)));
}

// The view's own clear (a public slot) takes the open groups' rows away:
// later messages go to the top level, later closes find no group, and a new
// group nests as before.
void TestModMsg::viewClearedUnderOpenGroups_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("whileMarking");

    QTest::newRow("no group open") << 0 << false;
    QTest::newRow("in a group") << 1 << false;
    QTest::newRow("in nested groups") << 3 << false;
    // A warning expands the collapsed open groups one by one; a handler of
    // the first expansion clears the view.
    QTest::newRow("while a warning raises the groups") << 3 << true;
}

void TestModMsg::viewClearedUnderOpenGroups()
{
    QFETCH(int, depth);
    QFETCH(bool, whileMarking);

    Fixture f;
    for (int i = 0; i < depth; ++i) {
        f.service()->openMessageGroup(QStringLiteral("g%1").arg(i), QUrl());
        f.service()->showInfoMessage(QStringLiteral("in g%1").arg(i), QUrl(), MsgUrl());
    }
    if (whileMarking) {
        // The groups are collapsed so that the warning has to expand them. The first expansion
        // then clears the view while the remaining groups are still to be marked.
        f.view->collapseAll();
        connect(f.view, &QTreeView::expanded, f.view, [&f] { f.view->clear(); });
    } else {
        f.view->clear();
    }
    f.service()->showWarningMessage(QStringLiteral("w"), QUrl(), MsgUrl());
    // The warning survives a clear that comes in the middle of writing it and lands at the top
    // level, as its groups are gone.
    QCOMPARE(allTexts(f.view), QStringList{"w"});
    QVERIFY(!f.view->groupOpen());
    // Otherwise the handler would clear the view again when a later group is expanded.
    f.view->disconnect(f.view, &QTreeView::expanded, nullptr, nullptr);

    // The caller doesn't know that its groups are gone and closes them anyway. Each of these
    // closes finds nothing open and adds a "Done" at the top level: for a depth of 3 the result is
    // w, Done, Done, Done, A.
    for (int i = 0; i < depth; ++i)
        f.service()->closeMessageGroup(true);
    f.service()->openMessageGroup(QStringLiteral("A"), QUrl());
    f.service()->showInfoMessage(QStringLiteral("a"), QUrl(), MsgUrl());
    f.service()->closeMessageGroup(true);
    QStringList topLevel;
    for (int i = 0; i < f.view->topLevelItemCount(); ++i)
        topLevel << f.view->topLevelItem(i)->text(0);
    QCOMPARE(topLevel, QStringList{"w"} + QStringList(QVector<QString>(depth, QStringLiteral("Done")).toList()) + QStringList{"A"});
    QCOMPARE(childTexts(findRow(f.view, QStringLiteral("A"))), (QStringList{"a", "Done"}));
}

// A handler of the view's item model (rowsInserted(), which a script can
// connect to) clears the view while a row is being added: the row goes with
// the rest, and the view writes on as after its own clear.
void TestModMsg::viewClearedWhileAddingARow_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("group"); // the row added is a group's, else a message's

    QTest::newRow("group") << 0 << true;
    QTest::newRow("group in a group") << 2 << true;
    QTest::newRow("message") << 0 << false;
    QTest::newRow("message in a group") << 2 << false;
}

void TestModMsg::viewClearedWhileAddingARow()
{
    QFETCH(int, depth);
    QFETCH(bool, group);

    Fixture f;
    for (int i = 0; i < depth; ++i)
        f.service()->openMessageGroup(QStringLiteral("g%1").arg(i), QUrl());
    // Only the first insertion clears. The counter also proves that exactly one row was inserted
    // while the handler was connected.
    int cleared = 0;
    const QMetaObject::Connection clearing =
        connect(f.view->model(), &QAbstractItemModel::rowsInserted, f.view, [&f, &cleared] {
            if (cleared++ == 0)
                f.view->clear();
        });
    if (group)
        f.service()->openMessageGroup(QStringLiteral("added"), QUrl());
    else
        f.service()->showInfoMessage(QStringLiteral("added"), QUrl(), MsgUrl());
    disconnect(clearing);
    QCOMPARE(cleared, 1);
    QCOMPARE(f.view->topLevelItemCount(), 0);
    // A group whose row was cleared while going in must not stay open, or later messages would be
    // written into a row that no longer exists.
    QVERIFY(!f.view->groupOpen());
    // A layout may have been planned for rows that are gone now, so it has to cope with an empty
    // view.
    settle(f.view);

    f.service()->showWarningMessage(QStringLiteral("w"), QUrl(), MsgUrl());
    f.service()->openMessageGroup(QStringLiteral("A"), QUrl());
    f.service()->showInfoMessage(QStringLiteral("a"), QUrl(), MsgUrl());
    f.service()->closeMessageGroup(true);
    settle(f.view);
    QStringList topLevel;
    for (int i = 0; i < f.view->topLevelItemCount(); ++i)
        topLevel << f.view->topLevelItem(i)->text(0);
    // The new rows are a message and a group at the top level. Nothing is left of the groups that
    // were open before the clear.
    QCOMPARE(topLevel, (QStringList{"w", "A"}));
    QCOMPARE(childTexts(findRow(f.view, QStringLiteral("A"))), (QStringList{"a", "Done"}));
}

// A handler of the view's item model (a script can connect to its signals)
// writes or clears while a row goes in, as a group is opened or a message
// written, also inside a group (a script's messages are in "Execute
// script"). The group being opened stays open and holds its rows, a row the
// handler writes goes into the group open as it wrote it, and a clear takes
// every row, the one going in too, once it is in.
void TestModMsg::handlerWhileARowGoesIn_data()
{
    QTest::addColumn<bool>("before");   // rowsAboutToBeInserted(), else rowsInserted()
    QTest::addColumn<QString>("handler"); // what it does: "write", "clear", "clear write"
    QTest::addColumn<bool>("group");    // the row going in is a group's, else a message's
    QTest::addColumn<bool>("inGroup");  // ... inside "Execute script"
    QTest::addColumn<QString>("rows");

    // The handler runs before G is in the view, so G is not open yet as h is written. h therefore
    // goes beside G, and after it, since G was asked for first.
    QTest::newRow("written as a group goes in") << true << "write" << true << false << "G(in G,Done),h,after";
    QTest::newRow("written as a group goes into a group")
        << true << "write" << true << true << "Execute script(G(in G,Done),h,Done),after";
    // The same inside an open group: h goes into "Execute script", which was the open group when
    // the handler wrote, and not into G.
    QTest::newRow("written as a message goes into a group")
        << true << "write" << false << true << "Execute script(m,h,Done),after";
    QTest::newRow("written once a group is in")
        << false << "write" << true << true << "Execute script(G(in G,Done),h,Done),after";
    // The clear takes "Execute script" and also m, which is just going in. Closing the lost group
    // then writes a "Done" at the top level.
    QTest::newRow("cleared as a message goes into a group") << true << "clear" << false << true << "Done,after";
    // G is lost together with the group around it. So "in G" lands at the top level, and the two
    // closes that follow find no group and write one "Done" each.
    QTest::newRow("cleared as a group goes into a group")
        << true << "clear" << true << true << "in G,Done,Done,after";
    // h is written after the clear and stays, while m was asked for before the clear and goes with
    // the other rows.
    QTest::newRow("cleared and written as a message goes into a group")
        << true << "clear write" << false << true << "h,Done,after";
}

void TestModMsg::handlerWhileARowGoesIn()
{
    QFETCH(bool, before);
    QFETCH(QString, handler);
    QFETCH(bool, group);
    QFETCH(bool, inGroup);
    QFETCH(QString, rows);

    Fixture f;
    f.view->resize(400, 150);
    f.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.view));
    if (inGroup)
        f.service()->openMessageGroup(QStringLiteral("Execute script"), QUrl());
    int fired = 0;
    const auto act = [&f, &fired, handler] {
        // Acts on the first insertion only, as its own message inserts a row and would start it
        // again.
        if (fired++ > 0)
            return;
        // Clearing comes before writing, so with "clear write" the handler's own row is still
        // there at the end.
        if (handler.contains(QLatin1String("clear")))
            f.view->clear();
        if (handler.contains(QLatin1String("write")))
            f.service()->showInfoMessage(QStringLiteral("h"), QUrl(), MsgUrl());
    };
    // The two signals differ in when the handler runs: just before the row exists in the model, or
    // just after.
    const QMetaObject::Connection acting =
        before ? connect(f.view->model(), &QAbstractItemModel::rowsAboutToBeInserted, f.view, act)
               : connect(f.view->model(), &QAbstractItemModel::rowsInserted, f.view, act);
    if (group) {
        f.service()->openMessageGroup(QStringLiteral("G"), QUrl());
        f.service()->showInfoMessage(QStringLiteral("in G"), QUrl(), MsgUrl());
        f.service()->closeMessageGroup(true);
    } else {
        f.service()->showInfoMessage(QStringLiteral("m"), QUrl(), MsgUrl());
    }
    disconnect(acting);
    if (inGroup)
        f.service()->closeMessageGroup(true);
    // Whatever the handler did, the closes above must leave no group open, so that "after" goes to
    // the top level.
    QVERIFY(!f.view->groupOpen());
    f.service()->showInfoMessage(QStringLiteral("after"), QUrl(), MsgUrl());
    settle(f.view);
    QCOMPARE(shape(f.view), rows);
}

// Functions connected to the view's scroll bars and to its rows being
// expanded or collapsed clear the view and write a warning, each time they
// run, while runs of nested groups are written in a larger font from a style
// sheet: the rows go and come under the view's own steps, and it writes on.
void TestModMsg::handlersOfTheViewsPartsClear()
{
    Fixture f;
    f.view->resize(400, 150);
    f.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.view));
    for (int i = 0; i < 20; ++i)
        f.service()->showInfoMessage(QStringLiteral("before %1").arg(i), QUrl(), MsgUrl());
    settle(f.view);
    // A larger font from the style sheet changes the row sizes, so the layout has to measure
    // everything again.
    f.view->setStyleSheet(QStringLiteral("font-size: 18pt"));

    int fired = 0;
    bool inside = false;
    QString last;
    // Builds one handler per signal. The label is captured by value because the parameter ends
    // with this call, while the counters are shared by reference.
    const auto clearAndWarn = [&](const QString& what) {
        return [&, what] {
            // The first condition stops the handler from running inside its own clear and warning.
            // The limit of 300 ends the chain in which each warning causes further signals.
            if (inside || fired >= 300)
                return;
            inside = true;
            last = what + QString::number(++fired);
            f.view->clear();
            f.service()->showWarningMessage(last, QUrl(), MsgUrl());
            inside = false;
        };
    };
    for (QScrollBar* bar : {f.view->verticalScrollBar(), f.view->horizontalScrollBar()}) {
        connect(bar, &QScrollBar::rangeChanged, f.view, clearAndWarn(QStringLiteral("range ")));
        connect(bar, &QScrollBar::valueChanged, f.view, clearAndWarn(QStringLiteral("value ")));
    }
    connect(f.view, &QTreeView::expanded, f.view, clearAndWarn(QStringLiteral("expanded ")));
    connect(f.view, &QTreeView::collapsed, f.view, clearAndWarn(QStringLiteral("collapsed ")));

    // As an assembly run writes, twice.
    for (int run = 0; run < 2; ++run) {
        f.service()->clearMessages();
        f.service()->openMessageGroup(QStringLiteral("Assembling..."), QUrl());
        // The steps vary on purpose: the lines grow from 0 to 70 extra characters, steps 1, 4 and
        // 7 contain a warning, and step 5 closes as a failure. This makes widths, icons and
        // expansion change during the run.
        for (int step = 0; step < 8; ++step) {
            f.service()->openMessageGroup(QStringLiteral("step %1").arg(step), QUrl(QStringLiteral("pageid://x")));
            for (int i = 0; i < 6; ++i)
                f.service()->showInfoMessage(QStringLiteral("line %1 ").arg(i) + QString(step * 10, QLatin1Char('x')),
                                             QUrl(), MsgUrl());
            if (step % 3 == 1)
                f.service()->showWarningMessage(QStringLiteral("warning in step %1").arg(step), QUrl(), MsgUrl());
            f.service()->closeMessageGroup(step != 5);
        }
        f.service()->closeMessageGroup(true);
        // The handlers stay connected while the layout runs, so they can clear the view in the
        // middle of it too.
        settle(f.view);
    }
    QVERIFY(fired > 0);
    QVERIFY(!f.view->groupOpen());
    // The view writes on as after its own clear.
    f.view->disconnect(f.view, &QTreeView::expanded, nullptr, nullptr);
    f.view->disconnect(f.view, &QTreeView::collapsed, nullptr, nullptr);
    for (QScrollBar* bar : {f.view->verticalScrollBar(), f.view->horizontalScrollBar()})
        bar->disconnect(f.view);
    // Each handler call clears first and then warns, so the warning written last must still have
    // its row.
    QVERIFY(findRow(f.view, last));
    f.view->clear();
    f.service()->openMessageGroup(QStringLiteral("A"), QUrl());
    f.service()->showWarningMessage(QStringLiteral("a"), QUrl(), MsgUrl());
    f.service()->closeMessageGroup(true);
    settle(f.view);
    QCOMPARE(shape(f.view), QStringLiteral("A(a,Done)"));
}

// A handler that writes each time a row goes in writes on under its own
// rows: the view ends it at a depth, with an error saying so, and goes on.
void TestModMsg::handlerWritingAsEachRowGoesIn()
{
    Fixture f;
    int written = 0;
    // Every message written here announces a row of its own, which calls this handler again before
    // that row is in. Nothing in the handler ends this, so the view has to.
    const QMetaObject::Connection writing =
        connect(f.view->model(), &QAbstractItemModel::rowsAboutToBeInserted, f.view, [&f, &written] {
            f.service()->showInfoMessage(QStringLiteral("h%1").arg(++written), QUrl(), MsgUrl());
        });
    f.service()->showInfoMessage(QStringLiteral("m"), QUrl(), MsgUrl());
    disconnect(writing);
    const QStringList rows = allTexts(f.view);
    // The exact depth is left open; the test asks only for a small number of rows.
    QVERIFY2(rows.size() < 100, qPrintable(QString::number(rows.size())));
    // m was written first and stays first, although h1 was written before m's row was in the view.
    QCOMPARE(rows.first(), QStringLiteral("m"));
    QCOMPARE(rows.at(1), QStringLiteral("h1"));
    QVERIFY(rows.last().startsWith(QLatin1String("Messages written while a message goes in")));
    // The limit applies to messages nested in one another, so once the outer call has returned the
    // view writes normally again.
    f.service()->showInfoMessage(QStringLiteral("after"), QUrl(), MsgUrl());
    QCOMPARE(allTexts(f.view).last(), QStringLiteral("after"));
}

void TestModMsg::handlerRegistration()
{
    Fixture f;
    LinkHandler handler;
    QSignalSpy src(f.view, &MsgViewer::srcUrlClicked);
    // 2 is not a valid handler kind and null is not a handler. The module has to accept these
    // calls without acting on them.
    f.service()->registerPluginUrlHndlr(static_cast<ModMsgHookIf::eUrlHndlr_t>(2), &handler);
    f.service()->registerPluginUrlHndlr(ModMsgHookIf::eUrlHndlrSource, nullptr);
    f.service()->unregisterPluginUrlHndlr(ModMsgHookIf::eUrlHndlrSource, nullptr);
    // A help handler is not a source handler.
    f.service()->registerPluginUrlHndlr(ModMsgHookIf::eUrlHndlrHelp, &handler);
    // Taking the handler away as a source handler must not confuse the two lists, in which it is
    // registered only for help.
    f.service()->unregisterPluginUrlHndlr(ModMsgHookIf::eUrlHndlrSource, &handler);

    MsgUrl srcUrl(QUrl::fromLocalFile(QStringLiteral("/p/a.psm")));
    f.service()->showInfoMessage(QStringLiteral("m"), QUrl(), srcUrl);
    // The signal is emitted directly, so the view need not be shown. A click on the source link
    // reaches the view's signal but not the help handler.
    emit f.view->itemClicked(f.view->topLevelItem(0), 2);
    QCOMPARE(src.count(), 1);
    QVERIFY(handler.urls.isEmpty());
    // The view has columns 0 to 2, so a click reported for column 3 must not open any link.
    emit f.view->itemClicked(f.view->topLevelItem(0), 3);
    QCOMPARE(src.count(), 1);
}

void TestModMsg::pluginRegistration()
{
    ModMsg msg(nullptr);
    Reporter a, b;
    ReporterBoth both;
    InterModUser interMod;
    msg.modRegisterPlugins({&a, &both, &interMod});
    QCOMPARE(a.hook, static_cast<ModMsgHookIf*>(&msg));
    QCOMPARE(both.ModMsgPluginIf::hook, static_cast<ModMsgHookIf*>(&msg));
    // A module with both interfaces is connected through the basic one only, so its inter-module
    // hook stays null.
    QVERIFY(!both.ModMsgPluginIfInterMod::hook);
    QCOMPARE(interMod.hook, static_cast<ModMsgHookIf*>(&msg));

    // Unregistering one that is not registered leaves its pointer alone.
    FakeMsg other;
    // b belongs to another message service. Removing it from this one must not clear a pointer
    // this module did not set.
    b.hook = &other;
    msg.unregisterPlugin(static_cast<ModMsgPluginIf*>(&b));
    QCOMPARE(b.hook, static_cast<ModMsgHookIf*>(&other));
    msg.unregisterPlugin(static_cast<ModMsgPluginIf*>(&a));
    QVERIFY(!a.hook);
    msg.unregisterPlugin(static_cast<ModMsgPluginIfInterMod*>(&interMod));
    QVERIFY(!interMod.hook);
    // Null plugins are ignored in both directions. The two calls pass by not crashing.
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(nullptr));
    msg.unregisterPlugin(static_cast<ModMsgPluginIfInterMod*>(nullptr));
}

// Other modules may report something before modInit() has made the view. Such calls are dropped,
// and none of them creates a view.
void TestModMsg::usableBeforeInit()
{
    ModMsg msg(nullptr);
    ModMsgHookIf* service = &msg;
    service->openMessageGroup(QStringLiteral("G"), QUrl());
    service->showErrorMessage(QStringLiteral("e"), QUrl(), MsgUrl());
    service->closeMessageGroup(false);
    service->clearMessages();
    QVERIFY(!msg.viewer());
}

// A view without a parent has to be deleted by its module, while a view placed in a dock belongs
// to that dock. Both modules end with the inner block, and the guarded pointers then show which
// view is still alive.
void TestModMsg::unplacedViewDeletedWithModule()
{
    QPointer<MsgViewer> unplaced;
    QPointer<MsgViewer> placed;
    QWidget dock;
    {
        ModMsg a(nullptr);
        a.modInit();
        unplaced = a.viewer();
        ModMsg b(nullptr);
        b.modInit();
        placed = b.viewer();
        // Does what the frame does when it places the view: the dock becomes its parent and owner.
        // The dock is declared outside the block, so it outlives the module.
        placed->setParent(&dock);
    }
    QVERIFY(!unplaced);
    QVERIFY(placed);
}

QTEST_MAIN(TestModMsg)
#include "tst_modmsg.moc"
