/*
 * Tests the script module by running short scripts against QObjects registered under a name, then
 * comparing the recorded messages and the objects' own logs with what is expected. Most tests
 * build a Fixture, register a Target, Handout or Worker, run a script and, where functions were
 * connected, emit signals afterwards. Worker goes through nsEventRuns to show what has to wait for
 * a running call and what is refused once the program's end is due. That end flag is shared by the
 * whole process, so a test that sets it clears it before its first check.
 */
#include "Common/EventRuns.h"
#include "ModMsg/ModMsg.h"
#include "ModScript/ModScript.h"

#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"
#include "NullModule.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QtTest>

/// An action group's enumeration, declared in another class than the slot
/// that takes it, as the modules' action groups do.
class Actions : public QObject
{
    Q_OBJECT
public:
    // Scripts pass these as plain integers, so the numbers are written out. The type stays
    // unregistered with Qt until the end of integerAcceptedForActionEnum().
    enum eAction_t { eActionNew = 0, eActionOpen = 1, eActionClose = 2 };
    Q_ENUM(eAction_t)
};

/// An enumeration its owner registered as a meta type.
class Modes : public QObject
{
    Q_OBJECT
public:
    // Unlike Actions::eAction_t, this type is registered by the test before the object that uses
    // it is given to the engine.
    enum eMode_t { eModeA = 0, eModeB = 1 };
    Q_ENUM(eMode_t)
};

// Keeps the last argument its slots received, so a test can see how the engine converted a
// script's value.
class Target : public QObject
{
    Q_OBJECT
public:
    // Still -1 while no slot has run. Actions store 0 to 2 and modes 100 or 101, so the value also
    // tells which slot was called.
    int last = -1;
    QUrl lastUrl;
    QPointer<QObject> doomed;
public slots:
    // Only queues the deletion: the object lives on until deferred deletions are processed. The
    // test must set doomed first, as the pointer is used unchecked.
    void dropDoomed() { doomed->deleteLater(); }
    void hndlAction(Actions::eAction_t action) { last = action; }
    void setMode(Modes::eMode_t mode) { last = 100 + mode; }
    void takeUrl(QUrl url) { lastUrl = url; }
};

/// Objects a script may get hold of in other ways than by name. Item* is
/// registered with Qt as the program registers its types, before it hands
/// them out; PropertyItem* and SignalItem* are first registered by the path
/// that hands them out (reading the property, looking at the signal's
/// parameters), Leaf* only by the test itself.
class Item : public QObject
{
    Q_OBJECT
};

// Item, PropertyItem, SignalItem and Leaf form one chain of inheritance, so a single Leaf can be
// handed out as any of them without a cast.
class PropertyItem : public Item
{
    Q_OBJECT
};

class SignalItem : public PropertyItem
{
    Q_OBJECT
};

class Leaf : public SignalItem
{
    Q_OBJECT
};

/// Hands out `leaf` through every kind of value the engine converts.
class Handout : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* objectProperty READ object)
    Q_PROPERTY(PropertyItem* itemProperty READ propertyItem)
public:
    // Registering Item* here makes item() and variants() usable from the first script on. The
    // other pointer types are left out on purpose of this call, as the tests depend on when they
    // become known.
    explicit Handout(Leaf* handedOut) : leaf(handedOut) { qRegisterMetaType<Item*>(); }
    Q_INVOKABLE QObject* object() { return leaf; }
    Q_INVOKABLE Item* item() { return leaf; }
    // Its return type is the one the engine does not know at first;
    // typeRegisteredAfterObjectGuarded() is the only test that calls it.
    Q_INVOKABLE Leaf* exact() { return leaf; }
    // Not invokable, so a script gets this value only by reading itemProperty.
    PropertyItem* propertyItem() { return leaf; }
    Q_INVOKABLE QVariant variant() { return QVariant::fromValue<QObject*>(leaf); }
    // The list holds an Item* while variant() and variantMap() hold a QObject*, so both a base and
    // a subclass pointer are unpacked from a QVariant.
    Q_INVOKABLE QVariantList variants() { return {QVariant::fromValue<Item*>(leaf)}; }
    Q_INVOKABLE QVariantMap variantMap() { return {{QStringLiteral("item"), QVariant::fromValue<QObject*>(leaf)}}; }
    Q_INVOKABLE QObjectList objects() { return {leaf}; }
    /// Objects handed back by a script.
    Q_INVOKABLE QString nameOf(QObject* object) { return object ? object->objectName() : QStringLiteral("null"); }
    // Takes an Item*, so an object of another class, such as the Handout itself, must be refused
    // by the engine before this body runs. nameOf() takes any object.
    Q_INVOKABLE QString itemName(Item* item) { return item ? item->objectName() : QStringLiteral("null"); }
    // Emits the three signals in turn. A row connects a function to one of them, so the other two
    // reach nobody in the script.
    void emitAll()
    {
        emit objectSignal(leaf);
        emit itemSignal(leaf);
        emit variantSignal(QVariant::fromValue<QObject*>(leaf));
    }
signals:
    void objectSignal(QObject* object);
    void itemSignal(SignalItem* item);
    void variantSignal(QVariant value);

private:
    // Not owned: the test that created the leaf also ends its life.
    Leaf* leaf;
};

/// A module's script object: what its calls begin, and what is left of the
/// program's end, named in its class information.
class Worker : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("scriptWork", "begin")
    Q_CLASSINFO("scriptWhileEnding", "finish")
    /// Written, it emits done(), then takes the value.
    Q_PROPERTY(int level READ level WRITE setLevel)
public:
    // One entry for each action that really took place, in order. A call that was refused or put
    // off leaves nothing here at that moment.
    QStringList log;
    int level() const { return levelNow; }
    void setLevel(int value)
    {
        // The handlers run here, before the new value is stored, so what they ask for comes in the
        // middle of the write. This is what the rows about property writes depend on.
        emit done();
        levelNow = value;
        log << QStringLiteral("level %1").arg(value);
    }
    /// Take away what a call on the stack may stand on, as closing a page
    /// does: they wait themselves (drop only for 1 and 3).
    Q_INVOKABLE void take()
    {
        // If the operation has to wait, putOff() returns true and the lambda calls take() again
        // later, which then gets through and logs. Called from a handler inside run(), it
        // therefore logs "take" after "run goes on".
        const nsEventRuns::Operation taking(nsEventRuns::takeAway, nsEventRuns::eMade, this, QString(),
                                            [this] { take(); });
        if (taking.putOff())
            return;
        log << "take";
    }
    Q_INVOKABLE void drop(int what)
    {
        // Only 1 and 3 go through an operation; 2 is logged at once, even inside a handler. The
        // lambda keeps its own copy of the argument because it may run after this call has
        // returned.
        if (what == 1 || what == 3) {
            const nsEventRuns::Operation taking(nsEventRuns::takeAway, nsEventRuns::eMade, this, QString(),
                                                [this, what] { drop(what); });
            if (taking.putOff())
                return;
        }
        log << QStringLiteral("drop %1").arg(what);
    }
    // Named in "scriptWork", so it is refused once the end is due. It returns true, which keeps
    // its normal result apart from the false of a refusal.
    Q_INVOKABLE bool begin() { log << "begin"; return true; }
    // Neither a slot nor named in the class information, so it still answers when the end is due.
    Q_INVOKABLE int read() { log << "read"; return 7; }
    /// Emits done(), then goes on.
    Q_INVOKABLE void run()
    {
        // Connected functions run within this emit, so whatever they do at once is logged before
        // "run goes on", and what they put off is logged after it.
        emit done();
        log << "run goes on";
    }
    /// Waits, as closing the project does, for the script's call it is
    /// asked inside.
    Q_INVOKABLE void change()
    {
        // Sets up its own waiting rules instead of using takeAway. The work put off is only the
        // log entry, so the later run does not enter change() again as take() and drop() do.
        nsEventRuns::sWaits_t asAChange;
        asAChange.waitsFor = nsEventRuns::eAll;
        asAChange.heldOnlyForHandlers = nsEventRuns::eHeldForHandlers;
        asAChange.stops = nsEventRuns::eAll;
        const auto logChange = [this] { log << "change"; };
        if (nsEventRuns::Operation(asAChange, nsEventRuns::eMade, this, QString(), logChange).putOff())
            return;
        log << "change";
    }
    // Stands for the script's next statement: its place in the log shows whether work that was put
    // off came before it.
    Q_INVOKABLE void mark() { log << "mark"; }
public slots:
    void poke() { log << "poke"; }
    // A slot like poke(), but named in "scriptWhileEnding", and so the one slot here that still
    // acts when the end is due.
    void finish() { log << "finish"; }
signals:
    void done();
    /// Emitted for every error reported (see EchoMsg).
    void echo();

private:
    int levelNow = 0;
};

namespace
{
// Has the script interface among its bases, so the module finds it in a list of modules and sets
// its hook.
class ScriptUser : public NullModule, public ModScriptPluginIf
{
};

// A module without the script interface, which registration has to pass over.
class Bystander : public NullModule
{
};

/// A script module reporting to a recording message service.
struct Fixture {
    // Registering the module with the message service gives it the hook through which it reports.
    // The base class is named because the service takes that interface.
    Fixture() : script(nullptr) { msg.registerPlugin(static_cast<ModMsgPluginIf*>(&script)); }
    // Declared before the module, so it is destroyed after it and can still take messages while
    // the module is being torn down.
    FakeMsg msg;
    nsModScript::ModScript script;
};

/// A message service that runs `onError` after recording each error, as the
/// message view emits its signals when a row is added.
struct EchoMsg : FakeMsg {
    // The error is recorded before the callback runs. An error raised inside the callback comes
    // back into this function and is recorded second, so the list shows the order in which errors
    // arose.
    void showErrorMessage(QString text, QUrl hlpUrl, nsModMsg::MsgUrl srcUrl) override
    {
        FakeMsg::showErrorMessage(text, hlpUrl, srcUrl);
        if (onError)
            onError();
    }
    // Empty until a test sets it, hence the check before the call.
    std::function<void()> onError;
};

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    return nsTestSupport::writeFile(dir.filePath(name), content);
}
} // namespace

class TestModScript : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void uncaughtExceptionReportedWithLine_data();
    void uncaughtExceptionReportedWithLine();
    void globalStateKeptBetweenScripts();
    void longScriptRunsNoEvents();
    void exceptionInSignalHandlerReported();
    void scriptFile_data();
    void scriptFile();
    void unreadableScriptFileNotRun_data();
    void unreadableScriptFileNotRun();
    void internalScriptGroupText();
    void registerObjectReplacesAndDoesNotOwn();
    void inheritedMembersNotForScripts_data();
    void inheritedMembersNotForScripts();
    void inheritedMembersRefusedOnEveryPath_data();
    void inheritedMembersRefusedOnEveryPath();
    void typeRegisteredAfterObjectGuarded();
    void inheritedSignalsStillConnect();
    void textAcceptedForLinks();
    void integerAcceptedForActionEnum();
    void msgScriptInterface();
    void debuggerOnlyWhereWanted_data();
    void debuggerOnlyWhereWanted();
    void pluginsRegisteredFromModuleList();
    void callsRefusedOnceEndIsDue_data();
    void callsRefusedOnceEndIsDue();
    void handlersRequestWaitsForCall_data();
    void handlersRequestWaitsForCall();
    void handlerErrorFailsOnce();
    void propertyWriteIsACall();
    void membersCannotBeReplaced_data();
    void membersCannotBeReplaced();
    void connectionGoesWithReceiver_data();
    void connectionGoesWithReceiver();
    void objectsHandedBack_data();
    void objectsHandedBack();
    void handlerErrorsWhileReporting_data();
    void handlerErrorsWhileReporting();
    void handlerErrorLine_data();
    void handlerErrorLine();

private:
    // Lives as long as the test object, and the directory is removed with it. The rows of
    // scriptFile() write the same script.js one after the other.
    QTemporaryDir dir;
};

void TestModScript::initTestCase()
{
    nsTestSupport::initApp(dir.path());
}

void TestModScript::uncaughtExceptionReportedWithLine_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("error");

    QTest::newRow("clean") << "var a = 1;\nvar b = a + 1;" << true << QString();
    QTest::newRow("empty") << QString() << true << QString();
    QTest::newRow("throw on third line") << "var a = 1;\nvar b = 2;\nthrow new Error('boom');" << false
                                         << "Uncaught exception at line 3 - Error: boom";
    QTest::newRow("thrown text") << "throw 'plain';" << false << "Uncaught exception at line 1 - plain";
    QTest::newRow("syntax error") << "\nvar = ;" << false << "Uncaught exception at line 2 - SyntaxError: Parse error";
    QTest::newRow("unknown name") << "nothingHere();" << false
                                  << "Uncaught exception at line 1 - ReferenceError: Can't find variable: nothingHere";
}

void TestModScript::uncaughtExceptionReportedWithLine()
{
    QFETCH(QString, script);
    QFETCH(bool, success);
    QFETCH(QString, error);

    Fixture f;
    QCOMPARE(f.script.executeScript(script), success);
    // An empty error column means that nothing may be reported at all, not that an empty message
    // is expected.
    QCOMPARE(f.msg.errors(), error.isEmpty() ? QStringList() : QStringList{error});
    // A script given as text opens no message group; only executeScriptFile() does.
    QVERIFY(f.msg.groups.isEmpty());
    // The engine is usable again after a failure.
    QVERIFY(f.script.executeScript(QStringLiteral("var after = 1;")));
}

void TestModScript::globalStateKeptBetweenScripts()
{
    Fixture f;
    // Both scripts run in the same engine of the same module, so a global variable of the first is
    // found by the second.
    QVERIFY(f.script.executeScript(QStringLiteral("var kept = 41;")));
    QVERIFY(f.script.executeScript(QStringLiteral("if (kept + 1 != 42) throw 'lost';")));
    QVERIFY(f.msg.errors().isEmpty());
}

void TestModScript::longScriptRunsNoEvents()
{
    Fixture f;
    // Nothing runs under a script between two of its statements: a timer due
    // during it fires after it, and an object a call deleted later is still
    // there for the rest of the script.
    QPointer<QObject> doomed = new QObject;
    doomed->setObjectName(QStringLiteral("doomed"));
    f.script.registerObject(doomed, QStringLiteral("doomed"));
    Target target;
    target.doomed = doomed;
    f.script.registerObject(&target, QStringLiteral("target"));
    int firedInside = 0;
    int fired = 0;
    // Due at once, yet it can fire only when events are processed. If the module did that during
    // the script, firedInside would become 1.
    QTimer::singleShot(0, [&] {
        ++fired;
        firedInside += f.script.isRunning() ? 1 : 0;
    });
    QVERIFY(!f.script.isRunning());
    // The first statement queues the deletion, the loop keeps the script busy for 2.5 seconds, and
    // the last statement uses the object again. It would throw or fail if the deletion had been
    // carried out meanwhile.
    QVERIFY(f.script.executeScript(QStringLiteral("target.dropDoomed();\n"
                                                  "var t = Date.now(); while (Date.now() - t < 2500) {}\n"
                                                  "if (doomed.objectName != 'doomed') throw 'gone';")));
    QCOMPARE(firedInside, 0);
    QVERIFY(f.msg.errors().isEmpty());
    QVERIFY(!f.script.isRunning());
    // This wait processes events, so the timer that was held back fires now, exactly once.
    QTRY_COMPARE(fired, 1);
    // Processing events does not necessarily carry out deferred deletions outside an event loop,
    // so they are sent explicitly before checking that the object is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(doomed.isNull());
}

void TestModScript::exceptionInSignalHandlerReported()
{
    Fixture f;
    QObject source;
    f.script.registerObject(&source, QStringLiteral("source"));
    // The script only connects the function and ends without an error. The exception comes later,
    // when the program changes the name and no script is running.
    QVERIFY(f.script.executeScript(QStringLiteral(
        "source.objectNameChanged.connect(function(name) {\n"
        "    throw new Error('late ' + name);\n"
        "});")));
    QVERIFY(f.msg.errors().isEmpty());
    source.setObjectName(QStringLiteral("x"));
    QCOMPARE(f.msg.errors(), QStringList{"Uncaught exception at line 2 - Error: late x"});
}

void TestModScript::scriptFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("empty") << QByteArray() << true << QStringList();
    QTest::newRow("throws on third line") << QByteArray("var a;\nvar b;\nthrow new Error('third');\n") << false
                                          << QStringList{"Uncaught exception at line 3 - Error: third"};
    // The length is given because a QByteArray made from the text alone would end at the NUL. The
    // throw behind it is part of the file but must not be run.
    QTest::newRow("stops at NUL") << QByteArray("var a = 1;\0throw new Error('after NUL');", 41) << true
                                  << QStringList();
    // Bytes are Latin-1 characters: \xe9 is one character, code 0xe9.
    QTest::newRow("latin-1") << QByteArray("if ('\xe9'.length != 1 || '\xe9'.charCodeAt(0) != 0xe9) throw 'decoded';")
                             << true << QStringList();
}

void TestModScript::scriptFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, success);
    QFETCH(QStringList, errors);

    const QString path = writeFile(dir, QStringLiteral("script.js"), content);
    Fixture f;
    // The main window ends a run without a window on eScriptFailed.
    QCOMPARE(f.script.executeScriptFile(path),
             success ? nsModScript::ModScript::eScriptDone : nsModScript::ModScript::eScriptFailed);
    // A script file is wrapped in a single group named after its path, and that group is closed
    // with the script's success.
    QCOMPARE(f.msg.groups, QStringList{"Execute script " + path});
    QCOMPARE(f.msg.groupResults, QList<bool>{success});
    QCOMPARE(f.msg.errors(), errors);
}

void TestModScript::unreadableScriptFileNotRun_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << dir.filePath(QStringLiteral("missing.js"));
    QTest::newRow("directory") << dir.path();
}

void TestModScript::unreadableScriptFileNotRun()
{
    QFETCH(QString, path);
    Fixture f;
    // A file that cannot be opened has a result of its own, apart from a script that failed. The
    // error stands outside any group, because none is opened before the file is read.
    QCOMPARE(f.script.executeScriptFile(path), nsModScript::ModScript::eScriptNotRead);
    QCOMPARE(f.msg.errors(), QStringList{"Can not open script file: " + path});
    QVERIFY(f.msg.groups.isEmpty());
    QVERIFY(f.msg.groupResults.isEmpty());
}

void TestModScript::internalScriptGroupText()
{
    // Any built-in resource will do: the group names no path for them.
    Fixture f;
    // An image is no script, so the result is left unchecked. What counts is the group's title
    // without a path and that the group was closed once.
    f.script.executeScriptFile(QStringLiteral(":/ModMsg/img/msgOk.png"));
    QCOMPARE(f.msg.groups, QStringList{"Execute internal script... "});
    QCOMPARE(f.msg.groupResults.size(), 1);
}

void TestModScript::registerObjectReplacesAndDoesNotOwn()
{
    QObject first;
    first.setObjectName(QStringLiteral("first"));
    QObject second;
    second.setObjectName(QStringLiteral("second"));
    {
        // The inner block ends the module and its engine while both objects still exist. They live
        // on the stack, so an engine that took ownership would try to delete what it must not.
        Fixture f;
        f.script.registerObject(&first, QStringLiteral("thing"));
        QVERIFY(f.script.executeScript(QStringLiteral("if (thing.objectName != 'first') throw thing.objectName;")));
        f.script.registerObject(&second, QStringLiteral("thing"));
        QVERIFY(f.script.executeScript(QStringLiteral("if (thing.objectName != 'second') throw thing.objectName;")));
        // A null object is ignored: the name goes on standing for the second object instead of
        // being cleared.
        f.script.registerObject(nullptr, QStringLiteral("thing"));
        QVERIFY(f.script.executeScript(QStringLiteral("if (thing.objectName != 'second') throw thing.objectName;")));
        QVERIFY(f.msg.errors().isEmpty());
    }
    // The engine went with the module; the objects are still alive.
    QCOMPARE(first.objectName(), QStringLiteral("first"));
    QCOMPARE(second.objectName(), QStringLiteral("second"));
}

void TestModScript::inheritedMembersNotForScripts_data()
{
    // The member column holds the name as the script wrote it, with or without its signature,
    // because the error repeats it in that form.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("member");

    QTest::newRow("destroyed()") << "thing.destroyed();" << "destroyed";
    QTest::newRow("destroyed(QObject*)") << "thing['destroyed(QObject*)'](thing);" << "destroyed(QObject*)";
    QTest::newRow("destroyed() by signature") << "thing['destroyed()']();" << "destroyed()";
    QTest::newRow("deleteLater") << "thing.deleteLater();" << "deleteLater";
    QTest::newRow("deleteLater()") << "thing['deleteLater()']();" << "deleteLater()";
    QTest::newRow("objectNameChanged") << "thing.objectNameChanged('fake');" << "objectNameChanged";
    // Objects found below a registered one are guarded the same way.
    QTest::newRow("found child destroyed") << "thing.findChild('child').destroyed();" << "destroyed";
    // The registered object has exactly one child, so the first object found is that child.
    QTest::newRow("found child deleteLater") << "thing.findChildren()[0].deleteLater();" << "deleteLater";
    QTest::newRow("found by pattern") << "thing.findChildren(/chi/)[0]['destroyed(QObject*)'](null);"
                                      << "destroyed(QObject*)";
    // Connected to a signal, the member would be called by the program for
    // the script all the same.
    QTest::newRow("deleteLater connected") << "owner.objectNameChanged.connect(thing.deleteLater);" << "deleteLater";
    QTest::newRow("deleteLater connected with its object")
        << "owner.objectNameChanged.connect(thing, thing.deleteLater);" << "deleteLater";
    QTest::newRow("deleteLater connected by name") << "owner.objectNameChanged.connect(thing, 'deleteLater');"
                                                   << "deleteLater";
    QTest::newRow("deleteLater() connected by signature")
        << "owner.objectNameChanged.connect(thing, 'deleteLater()');" << "deleteLater()";
    QTest::newRow("destroyed connected as the receiver") << "owner.objectNameChanged.connect(thing.destroyed);"
                                                         << "destroyed";
    // The registered object found again below its parent is the same one.
    QTest::newRow("registered one found again") << "if (owner.findChild('thing') !== thing) throw 'other';\n"
                                                   "owner.findChildren()[0].destroyed();"
                                                << "destroyed";
}

void TestModScript::inheritedMembersNotForScripts()
{
    QFETCH(QString, call);
    QFETCH(QString, member);

    Fixture f;
    QObject owner;
    owner.setObjectName(QStringLiteral("owner"));
    // Owned by its parent on the stack, which deletes it and its child at the end. The QPointers
    // would turn null if a script managed to delete either of them earlier.
    QPointer<QObject> thing = new QObject(&owner);
    thing->setObjectName(QStringLiteral("thing"));
    QPointer<QObject> child = new QObject(thing);
    child->setObjectName(QStringLiteral("child"));
    f.script.registerObject(&owner, QStringLiteral("owner"));
    f.script.registerObject(thing, QStringLiteral("thing"));
    // Both spies are set up before the script runs, so a signal that it emitted under a false flag
    // would be counted.
    QSignalSpy destroyed(thing.data(), &QObject::destroyed);
    QSignalSpy renamed(thing.data(), &QObject::objectNameChanged);

    // A refused member must throw and so fail the whole script, also where it is only passed to
    // connect() and not called.
    QVERIFY(!f.script.executeScript(call));
    // The offending call is on the last line of each script, so its line is the number of line
    // breaks plus one: 1 for most rows, 2 for the row that first compares the objects.
    QCOMPARE(f.msg.errors(), QStringList{"Uncaught exception at line " + QString::number(call.count('\n') + 1)
                                         + " - TypeError: Not available to scripts: " + member});
    // Nothing was connected either.
    owner.setObjectName(QStringLiteral("renamed"));
    // Carries out any deletion that a script had queued, so that the check of the pointers below
    // means something.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(thing && child);
    QVERIFY(destroyed.isEmpty());
    QVERIFY(renamed.isEmpty());
    // The engine still knows the objects.
    QVERIFY(f.script.executeScript(QStringLiteral("if (thing.objectName != 'thing') throw 'lost';\n"
                                                  "if (thing.findChild('child').objectName != 'child') throw 'lost';")));
}

void TestModScript::inheritedMembersRefusedOnEveryPath_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("member");

    // Only "handout" is registered; the object it hands out is reached only
    // through the path of the row. A function connected to a signal runs when
    // the test emits the signals.
    QTest::newRow("result QObject*") << "handout.object().destroyed();" << "destroyed";
    QTest::newRow("result of a subclass type") << "handout.item().deleteLater();" << "deleteLater";
    QTest::newRow("result in a variant") << "handout.variant().destroyed();" << "destroyed";
    QTest::newRow("result in a variant list") << "handout.variants()[0]['destroyed()']();" << "destroyed()";
    QTest::newRow("result in a variant map") << "handout.variantMap().item.destroyed();" << "destroyed";
    QTest::newRow("result in an object list") << "handout.objects()[0].objectNameChanged('x');"
                                              << "objectNameChanged";
    QTest::newRow("property QObject*") << "handout.objectProperty.destroyed();" << "destroyed";
    QTest::newRow("property of a type first read here") << "handout.itemProperty.destroyed();" << "destroyed";
    QTest::newRow("signal argument QObject*")
        << "handout.objectSignal.connect(function (o) { o.destroyed(); });" << "destroyed";
    // The signal is picked by its full signature, whose parameter type is a subclass of QObject,
    // so the conversion differs from that of objectSignal.
    QTest::newRow("signal argument of a subclass type")
        << "handout['itemSignal(SignalItem*)'].connect(function (o) { o.deleteLater(); });" << "deleteLater";
    QTest::newRow("signal argument in a variant")
        << "handout.variantSignal.connect(function (o) { o.destroyed(); });" << "destroyed";
}

void TestModScript::inheritedMembersRefusedOnEveryPath()
{
    QFETCH(QString, script);
    QFETCH(QString, member);

    Fixture f;
    QPointer<Leaf> leaf = new Leaf;
    leaf->setObjectName(QStringLiteral("leaf"));
    Handout handout(leaf);
    f.script.registerObject(&handout, QStringLiteral("handout"));
    QSignalSpy destroyed(leaf.data(), &QObject::destroyed);
    QSignalSpy renamed(leaf.data(), &QObject::objectNameChanged);

    // Rows that call the member directly fail here. Rows with a connected function succeed here
    // and fail only when the signals are emitted below.
    const bool done = f.script.executeScript(script);
    handout.emitAll();
    // Success is accepted only from the rows that connect something. Either way exactly one error
    // must have been reported by now.
    QVERIFY(!done || script.contains(QLatin1String("connect")));
    QCOMPARE(f.msg.errors(), QStringList{"Uncaught exception at line 1 - TypeError: Not available to scripts: " + member});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(leaf);
    QVERIFY(destroyed.isEmpty());
    QVERIFY(renamed.isEmpty());
    QVERIFY(f.script.executeScript(QStringLiteral("if (handout.object().objectName != 'leaf') throw 'lost';")));
    // The leaf has no parent and Handout does not own it, so the test deletes it after the last
    // script that uses it.
    delete leaf;
}

void TestModScript::typeRegisteredAfterObjectGuarded()
{
    Fixture f;
    Leaf leaf;
    Handout handout(&leaf);
    f.script.registerObject(&handout, QStringLiteral("handout"));
    // Unknown to Qt, the engine cannot hand the result over at all.
    QVERIFY(!f.script.executeScript(QStringLiteral("handout.exact();")));
    // value(0) gives an empty text if nothing was reported, so the check fails cleanly instead of
    // reading past the end of the list.
    QVERIFY(f.msg.errors().value(0).contains(QLatin1String("unknown return type")));
    f.msg.entries.clear();
    // Registered later on by the program, the result comes guarded.
    qRegisterMetaType<Leaf*>();
    QSignalSpy destroyed(&leaf, &QObject::destroyed);
    QVERIFY(!f.script.executeScript(QStringLiteral("handout.exact().destroyed();")));
    QCOMPARE(f.msg.errors(), QStringList{"Uncaught exception at line 1 - TypeError: Not available to scripts: destroyed"});
    QVERIFY(destroyed.isEmpty());
}

void TestModScript::inheritedSignalsStillConnect()
{
    Fixture f;
    // Created on the heap because the test deletes it while the engine still has it registered.
    QObject* thing = new QObject;
    f.script.registerObject(thing, QStringLiteral("thing"));
    // The signals that a script may not emit can still be listened to. Connecting to and
    // disconnecting from destroyed must both work without touching the guard.
    QVERIFY(f.script.executeScript(QStringLiteral("var heard = [];\n"
                                                  "thing.objectNameChanged.connect(function(n) { heard.push(n); });\n"
                                                  "function gone() {}\n"
                                                  "thing.destroyed.connect(gone);\n"
                                                  "thing.destroyed.disconnect(gone);")));
    thing->setObjectName(QStringLiteral("renamed"));
    // Emits destroyed() with its function already disconnected. The script that follows shows that
    // the engine goes on working after a registered object has gone.
    delete thing;
    QVERIFY(f.script.executeScript(QStringLiteral("if (heard.join() != 'renamed') throw heard.join();")));
    QVERIFY(f.msg.errors().isEmpty());
}

void TestModScript::textAcceptedForLinks()
{
    Fixture f;
    Target target;
    f.script.registerObject(&target, QStringLiteral("target"));
    // A text given where a slot takes a QUrl is converted, including the fragment after the "#".
    QVERIFY(f.script.executeScript(QStringLiteral("target.takeUrl('pageid://asmFeMessages#errX');")));
    QCOMPARE(target.lastUrl, QUrl(QStringLiteral("pageid://asmFeMessages#errX")));
    // Null becomes an empty link. The call before left a filled one, so an empty value proves that
    // the slot was reached.
    QVERIFY(f.script.executeScript(QStringLiteral("target.takeUrl(null);")));
    QVERIFY(target.lastUrl.isEmpty());
}

void TestModScript::integerAcceptedForActionEnum()
{
    Fixture f;
    Target target;
    f.script.registerObject(&target, QStringLiteral("target"));
    // The enumeration's type is not known to Qt's meta type system here, yet the number 2 must
    // arrive as eActionClose.
    QVERIFY(f.script.executeScript(QStringLiteral("target.hndlAction(2);")));
    QCOMPARE(target.last, int(Actions::eActionClose));
    QVERIFY(f.script.executeScript(QStringLiteral("target.hndlAction(1);")));
    QCOMPARE(target.last, int(Actions::eActionOpen));

    qRegisterMetaType<Modes::eMode_t>("Modes::eMode_t");
    // A second object, registered after the type became known, covers the other order: mode 1 is
    // stored as 100 + 1.
    Target other;
    f.script.registerObject(&other, QStringLiteral("other"));
    QVERIFY(f.script.executeScript(QStringLiteral("other.setMode(1);")));
    QCOMPARE(other.last, 101);
    QVERIFY(f.msg.errors().isEmpty());

    // The owner may still register its enumeration later on.
    QVERIFY(qRegisterMetaType<Actions::eAction_t>() != 0);
    QVERIFY(f.script.executeScript(QStringLiteral("target.hndlAction(0);")));
    QCOMPARE(target.last, int(Actions::eActionNew));
}

void TestModScript::msgScriptInterface()
{
    FakeGui gui;
    nsModMsg::ModMsg msg(nullptr);
    nsModScript::ModScript script(nullptr);
    // The two real modules are linked both ways: the script module reports through the message
    // module, which in turn uses the script module to offer "msg" to scripts. The hooks are set
    // before modInit() and modInitIntermod() run.
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&script));
    static_cast<ModScriptPluginIf&>(msg).hook = &script;
    static_cast<ModGuiPluginIf&>(msg).hook = &gui;
    msg.modInit();
    msg.modInitIntermod();
    nsModMsg::MsgViewer* view = msg.viewer();
    QVERIFY(view);

    // Covers messages without a link, with a help link and with a source link. The empty text in
    // the error call skips the help link to reach the source parameter.
    QVERIFY(script.executeScript(QStringLiteral(
        "msg.openMessageGroup('run', 'pageid://help#run');\n"
        "msg.showInfoMessage('plain');\n"
        "msg.showWarningMessage('linked', 'pageid://help#w');\n"
        "msg.showErrorMessage('source', '', 'file:///p/a.psm#3');\n"
        "msg.closeMessageGroup(false);\n"
        "msg.openMessageGroup('second');\n")));
    // Two groups were opened one after the other, so the view has two top-level rows.
    QCOMPARE(view->topLevelItemCount(), 2);
    QTreeWidgetItem* run = view->topLevelItem(0);
    QCOMPARE(run->text(0), QStringLiteral("run"));
    QCOMPARE(run->data(1, Qt::UserRole).toUrl(), QUrl(QStringLiteral("pageid://help#run")));
    // Three messages and the row "Failure", which closing the group with false adds at its end.
    QCOMPARE(run->childCount(), 4);
    QCOMPARE(run->child(0)->text(0), QStringLiteral("plain"));
    QVERIFY(run->child(0)->text(1).isEmpty());
    QCOMPARE(run->child(1)->data(1, Qt::UserRole).toUrl(), QUrl(QStringLiteral("pageid://help#w")));
    QCOMPARE(run->child(2)->text(1), QString());
    // The third column shows the path and line without the scheme, while the row's data keeps the
    // whole link.
    QCOMPARE(run->child(2)->text(2), QStringLiteral("/p/a.psm#3"));
    QCOMPARE(run->child(2)->data(2, Qt::UserRole).toUrl(), QUrl(QStringLiteral("file:///p/a.psm#3")));
    QCOMPARE(run->child(3)->text(0), QStringLiteral("Failure"));
    QCOMPARE(view->topLevelItem(1)->text(0), QStringLiteral("second"));

    // clearMessages() is ignored while "second" is open, then works.
    QVERIFY(script.executeScript(QStringLiteral("msg.clearMessages();")));
    QCOMPARE(view->topLevelItemCount(), 2);
    // Both calls are in one script, so the group is closed by the time the view is cleared.
    QVERIFY(script.executeScript(QStringLiteral("msg.closeMessageGroup(true); msg.clearMessages();")));
    QCOMPARE(view->topLevelItemCount(), 0);

    // showMessage belongs to the service only.
    QVERIFY(script.executeScript(QStringLiteral("if (typeof msg.showMessage != 'undefined') throw 'exposed';")));
}

void TestModScript::debuggerOnlyWhereWanted_data()
{
    // An empty value stands for a variable that is not set at all, which differs from a variable
    // set to "0".
    QTest::addColumn<QByteArray>("env");
    QTest::addColumn<bool>("attached");
    // Unset: the offscreen platform of the tests is not interactive.
    QTest::newRow("unset, offscreen") << QByteArray() << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("other") << QByteArray("yes") << false;
}

void TestModScript::debuggerOnlyWhereWanted()
{
    QFETCH(QByteArray, env);
    QFETCH(bool, attached);
    // The variable belongs to the whole process, so its value is kept and written back when the
    // row is done.
    const QByteArray saved = qgetenv("NUBLO_SCRIPT_DEBUGGER");
    if (env.isEmpty())
        qunsetenv("NUBLO_SCRIPT_DEBUGGER");
    else
        qputenv("NUBLO_SCRIPT_DEBUGGER", env);
    {
        // Created after the variable is set and destroyed at the end of the block, before the
        // variable is written back.
        nsModScript::ModScript script(nullptr);
        QCOMPARE(script.hasDebugger(), attached);
        QVERIFY(script.executeScript(QStringLiteral("var ok = 1;")));
    }
    qputenv("NUBLO_SCRIPT_DEBUGGER", saved);
}

void TestModScript::pluginsRegisteredFromModuleList()
{
    nsModScript::ModScript script(nullptr);
    ScriptUser a, b;
    Bystander c;
    // The list names one user twice and holds a module without the interface. Neither may keep the
    // two users from getting their hook.
    script.modRegisterPlugins({&a, &c, &b, &a});
    QCOMPARE(a.hook, static_cast<ModScriptHookIf*>(&script));
    QCOMPARE(b.hook, static_cast<ModScriptHookIf*>(&script));
}

void TestModScript::callsRefusedOnceEndIsDue_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("acted"); // empty: refused, nothing done
    QTest::newRow("work named by its class") << "worker.begin()" << QString();
    QTest::newRow("a slot") << "worker.poke()" << QString();
    QTest::newRow("a slot by its signature") << "worker['poke()']()" << QString();
    QTest::newRow("a signal emitted") << "worker.done()" << QString();
    QTest::newRow("what only reads") << "worker.read()" << "read";
    QTest::newRow("what the end leaves") << "worker.finish()" << "finish";
}

void TestModScript::callsRefusedOnceEndIsDue()
{
    QFETCH(QString, call);
    QFETCH(QString, acted);
    Fixture f;
    Worker worker;
    f.script.registerObject(&worker, QStringLiteral("worker"));
    // Before the end anything goes.
    QVERIFY(f.script.executeScript(QStringLiteral("var before = ") + call + ";"));
    const int before = worker.log.size();
    QVERIFY(before <= 1);
    // From here on, calls that begin work must give false instead of acting. The flag is cleared
    // before any check, since a failing check returns at once and would leave it set for the tests
    // that follow.
    nsEventRuns::setEndDue(true);
    // The result is tested only where a refusal is expected. Without one, begin() would give true
    // and poke() undefined, and the strict comparison accepts neither as false.
    const bool ran = f.script.executeScript(QStringLiteral("var result = ") + call
                                            + QStringLiteral("; if (%1 && result !== false) throw 'not refused';")
                                                  .arg(acted.isEmpty() ? "true" : "false"));
    nsEventRuns::setEndDue(false);
    QVERIFY2(ran, qPrintable(f.msg.errors().join('\n')));
    // Skips what the first call logged, leaving only what happened while the end was due.
    QCOMPARE(worker.log.mid(before), acted.isEmpty() ? QStringList() : QStringList{acted});
}

void TestModScript::handlersRequestWaitsForCall_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("log");
    // With no handler between, nothing is under way that the request could harm, so it acts at
    // once and comes before the mark.
    QTest::newRow("asked by the script itself")
        << "worker.change(); worker.mark();" << QStringList{"change", "mark"};
    QTest::newRow("asked by a handler inside a call")
        << "worker.done.connect(function () { worker.change(); }); worker.run(); worker.mark();"
        << QStringList{"run goes on", "change", "mark"};
    QTest::newRow("asked by a handler by the signal's signature")
        << "worker['done()'].connect(function () { worker.change(); }); worker.run(); worker.mark();"
        << QStringList{"run goes on", "change", "mark"};
    // What takes something away waits the same way, by whatever route.
    QTest::newRow("taken away by the script itself") << "print(worker.take()); worker.mark();" << QStringList{"take", "mark"};
    // The handler asks during the emit inside run(). The call finishes first, then the thing is
    // taken away, and only then does the script's next statement run.
    QTest::newRow("taken away by a handler inside a call")
        << "worker.done.connect(function () { worker.take(); });\n"
           "worker.run(); worker.mark();"
        << QStringList{"run goes on", "take", "mark"};
    // Writing the property emits done() just as a call does, so the request waits until the value
    // has been stored.
    QTest::newRow("taken away by a handler inside a property write")
        << "worker.done.connect(function () { worker.take(); }); worker.level = 4; worker.mark();"
        << QStringList{"level 4", "take", "mark"};
    QTest::newRow("with an argument that takes away")
        << "worker.done.connect(function () { worker.drop(3); }); worker.run(); worker.mark();"
        << QStringList{"run goes on", "drop 3", "mark"};
    // The opposite case: 2 takes nothing away, so it is logged within the emit and stands before
    // "run goes on".
    QTest::newRow("with an argument that takes nothing away")
        << "worker.done.connect(function () { worker.drop(2); }); worker.run(); worker.mark();"
        << QStringList{"drop 2", "run goes on", "mark"};
    QTest::newRow("taken away by its signature")
        << "worker.done.connect(function () { worker['drop(int)'](1); }); worker.run(); worker.mark();"
        << QStringList{"run goes on", "drop 1", "mark"};
    // Requests put off during the same call are kept in the order in which they were asked for.
    QTest::newRow("taken away twice, made in order")
        << "worker.done.connect(function () { worker.take(); worker.drop(1); }); worker.run(); worker.mark();"
        << QStringList{"run goes on", "take", "drop 1", "mark"};
}

void TestModScript::handlersRequestWaitsForCall()
{
    // A handler runs inside the script's call that emitted the signal: what
    // it asks for that would take things from under the call (a project
    // change, what takes something away) comes the moment
    // the call has returned, before the script's next statement.
    QFETCH(QString, script);
    QFETCH(QStringList, log);
    Fixture f;
    Worker worker;
    f.script.registerObject(&worker, QStringLiteral("worker"));
    QVERIFY2(f.script.executeScript(script), qPrintable(f.msg.errors().join('\n')));
    QCOMPARE(worker.log, log);
    // No operation may be left open, because that would make requests in later tests wait.
    QVERIFY(!nsEventRuns::active());
}

void TestModScript::handlerErrorFailsOnce()
{
    // A handler's exception inside a call of the script's body is the
    // handler's failure: reported once, not again as the body's.
    Fixture f;
    Worker worker;
    f.script.registerObject(&worker, QStringLiteral("worker"));
    // Counts the failures of connected functions apart from the script's own result, which stays
    // true here although an exception was thrown.
    QSignalSpy failed(&f.script, &nsModScript::ModScript::handlerFailed);
    QVERIFY(f.script.executeScript(QStringLiteral("worker.done.connect(function () { throw new Error('boom'); });\n"
                                                  "worker.run();\n"
                                                  "worker.mark();")));
    QCOMPARE(f.msg.errors(), QStringList{"Uncaught exception at line 1 - Error: boom"});
    QCOMPARE(failed.count(), 1);
    // Both entries are there, so the exception broke off neither the call that emitted the signal
    // nor the rest of the script.
    QCOMPARE(worker.log, (QStringList{"run goes on", "mark"}));
}

void TestModScript::propertyWriteIsACall()
{
    Fixture f;
    Worker worker;
    f.script.registerObject(&worker, QStringLiteral("worker"));
    // A project change a handler asks for inside the write comes after it.
    QVERIFY2(f.script.executeScript(QStringLiteral("worker.done.connect(function () { worker.change(); });\n"
                                                   "worker.level = 2; worker.mark();")),
             qPrintable(f.msg.errors().join('\n')));
    // The handler asked for the change before the value was stored, yet "level 2" comes first and
    // the change follows before the mark.
    QCOMPARE(worker.log, (QStringList{"level 2", "change", "mark"}));
    // Once the end is due a write begins nothing; reads still act.
    worker.log.clear();
    nsEventRuns::setEndDue(true);
    // Both writes are dropped without an exception, so the script reaches its last line and still
    // reads the old level of 2. The name is inherited from QObject and is held back in the same
    // way.
    const bool ran = f.script.executeScript(QStringLiteral("worker.level = 9; worker.objectName = 'late';\n"
                                                           "if (worker.level !== 2) throw worker.level;"));
    nsEventRuns::setEndDue(false);
    QVERIFY2(ran, qPrintable(f.msg.errors().join('\n')));
    QVERIFY(worker.log.isEmpty());
    QCOMPARE(worker.level(), 2);
    QVERIFY(worker.objectName().isEmpty());
}

void TestModScript::membersCannotBeReplaced_data()
{
    QTest::addColumn<QString>("script");
    // Deleting a guarded member gives false and leaves it in place. The rows try deletion and
    // replacement by name and by signature, before and after a first use.
    QTest::newRow("a guard deleted") << "if (delete worker.begin) throw 'deleted'; worker.begin();";
    QTest::newRow("a guard deleted after it was read") << "worker.begin; delete worker.begin; worker.begin();";
    QTest::newRow("a guard replaced") << "worker.begin = function () { return true; }; worker.begin();";
    QTest::newRow("a guard by its signature") << "delete worker['begin()']; worker['begin()'] = 1; worker.begin();";
    QTest::newRow("a property deleted") << "if (delete worker.level) throw 'deleted'; worker.begin();";
    QTest::newRow("a member not for scripts deleted")
        << "delete worker.deleteLater; worker.deleteLater = null;\n"
           "try { worker.deleteLater(); } catch (e) { worker.begin(); }";
}

void TestModScript::membersCannotBeReplaced()
{
    // A script cannot take a guard away: once the end is due, begin() stays
    // refused however the script went at it.
    QFETCH(QString, script);
    Fixture f;
    Worker worker;
    f.script.registerObject(&worker, QStringLiteral("worker"));
    // With the end due a guarded begin() logs nothing. If a script got round the guard, "begin"
    // would appear in the log.
    nsEventRuns::setEndDue(true);
    const bool ran = f.script.executeScript(script);
    nsEventRuns::setEndDue(false);
    QVERIFY2(ran, qPrintable(f.msg.errors().join('\n')));
    QVERIFY(worker.log.isEmpty());
    // The last row goes at deleteLater(); a deletion it had queued would be carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The member must still be a function whose text names begin, not the value that a script
    // tried to put in its place.
    QVERIFY(f.script.executeScript(QStringLiteral("if (typeof worker.begin != 'function') throw 'gone';\n"
                                                  "if (String(worker.begin).indexOf('begin') < 0) throw String(worker.begin);")));
}

void TestModScript::connectionGoesWithReceiver_data()
{
    QTest::addColumn<QString>("connect");
    // Three ways to name the same slot as receiver, and each has to tie the connection to the
    // target's life.
    QTest::newRow("the member alone") << "source.done.connect(target.poke);";
    QTest::newRow("receiver and member") << "source.done.connect(target, target.poke);";
    QTest::newRow("receiver and member's name") << "source.done.connect(target, 'poke');";
}

void TestModScript::connectionGoesWithReceiver()
{
    // A connection to an object's member acts while the object lives and
    // goes with it: no error once it is gone, as the engine connects it.
    QFETCH(QString, connect);
    Fixture f;
    Worker source;
    QPointer<Worker> target = new Worker;
    f.script.registerObject(&source, QStringLiteral("source"));
    f.script.registerObject(target, QStringLiteral("target"));
    QSignalSpy failed(&f.script, &nsModScript::ModScript::handlerFailed);
    QVERIFY2(f.script.executeScript(connect), qPrintable(f.msg.errors().join('\n')));
    // The first run shows that the connection works at all; without that, the silence after the
    // deletion would prove nothing.
    QVERIFY(f.script.executeScript(QStringLiteral("source.run();")));
    QCOMPARE(target->log, QStringList{"poke"});
    delete target;
    // The signal is emitted twice without its receiver, once inside a script's call and once
    // directly from the program, and neither may report an error.
    QVERIFY(f.script.executeScript(QStringLiteral("source.run();")));
    source.run();
    QVERIFY2(f.msg.errors().isEmpty(), qPrintable(f.msg.errors().join('\n')));
    QCOMPARE(failed.count(), 0);
}

void TestModScript::objectsHandedBack_data()
{
    // The result is turned into text before the comparison, so booleans are expected as "true".
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("value");
    QTest::newRow("as an object") << "handout.nameOf(handout.object())" << "leaf";
    QTest::newRow("as its class") << "handout.itemName(handout.object())" << "leaf";
    // A Handout is no Item, so the engine has to throw a TypeError. The function catches it and
    // returns whether its text names the method.
    QTest::newRow("of another class")
        << "(function () { try { handout.itemName(handout); } catch (e) { return e instanceof TypeError"
           " && String(e).indexOf('incompatible type of argument(s) in call to itemName()') >= 0; } })()"
        << "true";
    QTest::newRow("null") << "handout.nameOf(null)" << "null";
    // The method returns a plain QObject*, but the text must name the object's real class.
    QTest::newRow("its text") << "String(handout.object()).indexOf('Leaf(') == 0" << "true";
    // The object arrives by two different paths, and strict equality holds only if the engine
    // gives the same script value for both.
    QTest::newRow("one value per object") << "handout.object() === handout.objects()[0]" << "true";
    QTest::newRow("a property read") << "handout.objectName" << "handout";
    QTest::newRow("its members listed")
        << "(function () { var k = []; for (var n in handout) k.push(n);"
           " return k.indexOf('objectName') >= 0 && k.indexOf('nameOf(QObject*)') >= 0; })()"
        << "true";
}

void TestModScript::objectsHandedBack()
{
    // What a script holds goes back into the program as the object it
    // stands for, where the method takes one of its class.
    QFETCH(QString, expression);
    QFETCH(QString, value);
    Fixture f;
    Leaf leaf;
    leaf.setObjectName(QStringLiteral("leaf"));
    Handout handout(&leaf);
    handout.setObjectName(QStringLiteral("handout"));
    f.script.registerObject(&handout, QStringLiteral("handout"));
    // The result is left in a global variable for the second script, so an expression that throws
    // is told apart from one with a wrong value.
    QVERIFY2(f.script.executeScript(QStringLiteral("var result = String(%1);").arg(expression)),
             qPrintable(f.msg.errors().join('\n')));
    QVERIFY(f.script.executeScript(QStringLiteral("if (result != '%1') throw result;").arg(value)));
    QVERIFY2(f.msg.errors().isEmpty(), qPrintable(f.msg.errors().join('\n')));
}

void TestModScript::handlerErrorsWhileReporting_data()
{
    // Reporting an error adds a row to the message view, whose signal runs
    // the functions connected to it ("echo"); the first error comes from a
    // function connected to "done".
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("errors");
    // The first error is recorded, its row emits echo(), and the second function throws while the
    // first report is still under way. Both errors are expected, in that order.
    QTest::newRow("another handler, another error")
        << "worker.done.connect(function () { throw new Error('first'); });\n"
           "worker.echo.connect(function () { throw new Error('second'); });"
        << QStringList{"Uncaught exception at line 1 - Error: first", "Uncaught exception at line 2 - Error: second"};
    // The function throws again while its own error is being reported. The text is the same, so it
    // is not reported a second time and the chain ends.
    QTest::newRow("another handler, the same error")
        << "function boom() { throw new Error('boom'); }\n"
           "worker.done.connect(boom);\nworker.echo.connect(boom);"
        << QStringList{"Uncaught exception at line 1 - Error: boom"};
    // k counts the errors thrown: 0 and 1 are reported, each inside the report before it, and at 2
    // the function stops throwing by itself.
    QTest::newRow("the same handler, other errors")
        << "var k = 0;\nworker.done.connect(function () { throw new Error('first'); });\n"
           "worker.echo.connect(function () { if (k < 2) throw new Error('echo ' + k++); });"
        << QStringList{"Uncaught exception at line 2 - Error: first", "Uncaught exception at line 3 - Error: echo 0",
                       "Uncaught exception at line 3 - Error: echo 1"};
    // A few reports inside one another, not one for every row: that would
    // never end.
    QStringList everyRow{"Uncaught exception at line 2 - Error: first"};
    // Adds "echo 0" to "echo 6", which makes eight reports with the first error. The function
    // would throw forever, so the end comes from the module's limit on nested reports.
    for (int k = 0; k < 7; ++k)
        everyRow << QStringLiteral("Uncaught exception at line 3 - Error: echo %1").arg(k);
    QTest::newRow("a new error on every row")
        << "var k = 0;\nworker.done.connect(function () { throw new Error('first'); });\n"
           "worker.echo.connect(function () { throw new Error('echo ' + k++); });"
        << everyRow;
}

void TestModScript::handlerErrorsWhileReporting()
{
    // Each distinct error is reported once; an error thrown again while it
    // is being reported is not reported again, which ends the recursion of
    // a handler that throws the same on every row.
    QFETCH(QString, script);
    QFETCH(QStringList, errors);
    // Built by hand instead of with Fixture because the message service has to call back. It is
    // declared before the module and so outlives it.
    EchoMsg msg;
    nsModScript::ModScript module(nullptr);
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&module));
    Worker worker;
    // Plays the part of the view's signal: each recorded error emits echo() at once, inside the
    // report.
    msg.onError = [&worker] { emit worker.echo(); };
    module.registerObject(&worker, QStringLiteral("worker"));
    QSignalSpy failed(&module, &nsModScript::ModScript::handlerFailed);
    // The script only connects functions, so it succeeds; the errors start with the emit that
    // follows.
    QVERIFY(module.executeScript(script));
    emit worker.done();
    QCOMPARE(msg.errors(), errors);
    QVERIFY(!failed.isEmpty());
}

void TestModScript::handlerErrorLine_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("error");
    QTest::newRow("thrown by the handler")
        << "\nworker.done.connect(function () {\n    var a = 1;\n    throw new Error('boom');\n});"
        << "Uncaught exception at line 4 - Error: boom";
    QTest::newRow("thrown by a call of the program")
        << "\nworker.done.connect(function () {\n    var a = 1;\n    worker.deleteLater();\n});"
        << "Uncaught exception at line 4 - TypeError: Not available to scripts: deleteLater";
    QTest::newRow("thrown by a function the handler calls")
        << "function inner() {\n    worker.deleteLater();\n}\nworker.done.connect(function () { inner(); });"
        << "Uncaught exception at line 2 - TypeError: Not available to scripts: deleteLater";
    // A native function connected itself has no line: the statement of the
    // script that was under way when the signal came is named, or none.
    QTest::newRow("a native function connected, signal in a call")
        << "var w = worker;\nw.done.connect(JSON.parse);\n\nw.run();\nw.done.disconnect(JSON.parse);"
        << "Uncaught exception at line 4 - Error: JSON.parse requires at least one parameter";
    // Here the connection is kept, and the signal comes from the test after the script has ended.
    // No statement is under way, so the message has no line.
    QTest::newRow("a native function connected, signal outside a script")
        << "var w = worker;\nw.done.connect(JSON.parse);"
        << "Uncaught exception - Error: JSON.parse requires at least one parameter";
}

void TestModScript::handlerErrorLine()
{
    // An error is reported at the line of the statement that threw it, also
    // when the program's code threw it inside the handler.
    QFETCH(QString, script);
    QFETCH(QString, error);
    Fixture f;
    Worker worker;
    f.script.registerObject(&worker, QStringLiteral("worker"));
    // Succeeds in each row, also where the error already comes during w.run(), because a connected
    // function's failure is not the script's.
    QVERIFY(f.script.executeScript(script));
    // Sets off the functions still connected. The row that emits within its script has
    // disconnected by then, so its error is not reported twice.
    emit worker.done();
    QCOMPARE(f.msg.errors(), QStringList{error});
}

QTEST_MAIN(TestModScript)
#include "tst_modscript.moc"
