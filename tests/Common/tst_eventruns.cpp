#include "Common/EventRuns.h"

#include <QScopeGuard>
#include <QStringList>
#include <QtTest>

#include "StderrCapture.h"

#include <memory>

namespace
{
/// An operation that waits for calls of `kinds` and asks them to return,
/// held up by a command, a script's call, an operation being made and the
/// window's close only when a handler asks.
nsEventRuns::sWaits_t waitingFor(int kinds)
{
    nsEventRuns::sWaits_t waits;
    waits.waitsFor = kinds;
    waits.heldOnlyForHandlers = nsEventRuns::eHeldForHandlers;
    waits.stops = kinds;
    return waits;
}

/// Asks for `operation` as `waits` says: whether it waits (made later, by
/// `again`), or the caller makes it now.
bool putOff(const nsEventRuns::sWaits_t& waits, std::function<void()> again)
{
    return nsEventRuns::Operation(waits, nsEventRuns::eMade, nullptr, QString(), std::move(again)).putOff();
}
} // namespace

/// The rules for calls that let events run: what waits for them, what they
/// are asked, and that a due end reaches calls begun after it.
class TestEventRuns : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void operationRunsOnceOutermostReturned();
    void endDueReachesCallsBegunLater_data();
    void endDueReachesCallsBegunLater();
    void callInsideOneAskedIsAskedAtOnce();
    void endNoLongerDue();
    void heldForHandlersOnly_data();
    void heldForHandlersOnly();
    void madeInTheOrderAsked();
    void madeBeforeWhatWasAskedAfter();
    void projectChangeHeldForHandlersOnly_data();
    void projectChangeHeldForHandlersOnly();
    void handlerOfTheEventLoopWaitsForTheEvent();
    void questionsRefusedOnceEndIsDue_data();
    void questionsRefusedOnceEndIsDue();
    void stopsOnlyWhatItCannotWaitOut_data();
    void stopsOnlyWhatItCannotWaitOut();
    void callsBegunWhileItWaits_data();
    void callsBegunWhileItWaits();
    void madeLaterOnceEndIsDue_data();
    void madeLaterOnceEndIsDue();
    void madeLaterOnlyOnWhatIsThere();
    void ownWorkAboveAnEventLoopHandler();
    void handlerInsideARun_data();
    void handlerInsideARun();
    void eventLoopHandlerWhateverItSetOff_data();
    void eventLoopHandlerWhateverItSetOff();
    void madeLaterBeneathAnEventLoopHandler();
    void pageCloseByEveryRoute_data();
    void pageCloseByEveryRoute();
    void remadeAsItselfOnly_data();
    void remadeAsItselfOnly();
    void askedWhileOneIsMadeComesBehindWhatWaited();
    void madeBackInTheLoopThatRanTheHandler();
    void heldByAQuestionUntilItsAskerIsDone();
    void ownWorkNotHeldBehindWhatWaits();
    void deliveredLaterRefusedOnceEndIsDue_data();
    void deliveredLaterRefusedOnceEndIsDue();
    void namedAsAsked_data();
    void namedAsAsked();
};

void TestEventRuns::cleanup()
{
    nsEventRuns::setEndDue(false);
    QVERIFY(!nsEventRuns::active());
}

void TestEventRuns::operationRunsOnceOutermostReturned()
{
    QStringList log;
    QVERIFY(!putOff(waitingFor(nsEventRuns::eAll), [] {})); // nothing on the stack
    {
        nsEventRuns::Scope outer(nsEventRuns::eProjectChange, [&log] { log << "stop outer"; });
        {
            nsEventRuns::Scope inner(nsEventRuns::eSimulator, [&log] { log << "stop inner"; });
            QVERIFY(!nsEventRuns::returnAsked());
            // A simulator operation waits for the simulator call only.
            QVERIFY(putOff(waitingFor(nsEventRuns::eSimulator), [&log] { log << "after inner"; }));
            QVERIFY(putOff(waitingFor(nsEventRuns::eAll), [&log] { log << "after outer"; }));
            QVERIFY(nsEventRuns::returnAsked());
            log << "inner returns";
        }
        QVERIFY(nsEventRuns::returnAsked()); // the outer call was asked as well
        log << "outer returns";
    }
    // A call is asked once.
    QCOMPARE(log, (QStringList{"stop inner", "stop outer", "inner returns", "after inner", "outer returns",
                               "after outer"}));
    QVERIFY(!nsEventRuns::returnAsked());
}

void TestEventRuns::endDueReachesCallsBegunLater_data()
{
    QTest::addColumn<bool>("onStack"); // a call is on the stack when the end becomes due
    QTest::newRow("nothing on the stack") << false;
    QTest::newRow("a call on the stack") << true;
}

void TestEventRuns::endDueReachesCallsBegunLater()
{
    QFETCH(bool, onStack);
    QStringList log;
    std::unique_ptr<nsEventRuns::Scope> wait;
    if (onStack)
        wait.reset(new nsEventRuns::Scope(nsEventRuns::eAssembly, [&log] { log << "stop wait"; }));
    nsEventRuns::setEndDue(true);
    nsEventRuns::setEndDue(true); // once is enough: nobody is asked twice
    QCOMPARE(log, onStack ? QStringList{"stop wait"} : QStringList());
    QVERIFY(nsEventRuns::returnAsked());
    {
        // A command begun afterwards learns it before it starts anything.
        nsEventRuns::Scope run(nsEventRuns::eSimulator, [&log] { log << "stop run"; });
        QVERIFY(nsEventRuns::returnAsked());
    }
    QCOMPARE(log.last(), QStringLiteral("stop run"));
    wait.reset();
    QVERIFY(nsEventRuns::returnAsked()); // still due with nothing on the stack
}

void TestEventRuns::callInsideOneAskedIsAskedAtOnce()
{
    // An operation waits for a run whose pause lets a handler begin another
    // command: that one returns at once too, or the operation would wait on.
    QStringList log;
    bool ran = false;
    {
        nsEventRuns::Scope run(nsEventRuns::eSimulator, [&log] { log << "stop run"; });
        QVERIFY(putOff(waitingFor(nsEventRuns::eSimulator), [&ran] { ran = true; }));
        {
            nsEventRuns::Scope nested(nsEventRuns::eSimulator, [&log] { log << "stop nested"; });
            QVERIFY(nsEventRuns::returnAsked());
        }
        QVERIFY(!ran);
    }
    QVERIFY(ran);
    QCOMPARE(log, (QStringList{"stop run", "stop nested"}));
    // A call begun once the one asked has returned is not asked.
    nsEventRuns::Scope later(nsEventRuns::eSimulator, [&log] { log << "stop later"; });
    QVERIFY(!nsEventRuns::returnAsked());
}

void TestEventRuns::endNoLongerDue()
{
    // A close made again and refused: the user goes on, and so may runs,
    // also those a script's body begins after its refused close.
    nsEventRuns::Scope body(nsEventRuns::eScriptBody, nullptr);
    nsEventRuns::setEndDue(true);
    nsEventRuns::setEndDue(false);
    QVERIFY(!nsEventRuns::endDue());
    bool stopped = false;
    nsEventRuns::Scope run(nsEventRuns::eSimulator, [&stopped] { stopped = true; });
    QVERIFY(!nsEventRuns::returnAsked());
    QVERIFY(!stopped);
}

void TestEventRuns::heldForHandlersOnly_data()
{
    using K = nsEventRuns::eKind_t;
    QTest::addColumn<QList<int>>("stackKinds"); // outermost first
    QTest::addColumn<bool>("waits");
    QTest::newRow("a script's own call") << QList<int>{K::eScriptBody, K::eScriptCall} << false;
    QTest::newRow("a handler's call inside a script's call")
        << QList<int>{K::eScriptBody, K::eScriptCall, K::eScriptCall} << true;
    QTest::newRow("a handler's call inside a run inside a script's call")
        << QList<int>{K::eScriptBody, K::eScriptCall, K::eSimulator, K::eScriptCall} << true;
    QTest::newRow("the close's own work") << QList<int>{K::eScriptBody, K::eScriptCall, K::eWindowClose} << false;
    QTest::newRow("a command's own work") << QList<int>{K::eCommand} << false;
    QTest::newRow("a handler's call inside a command") << QList<int>{K::eCommand, K::eScriptCall} << true;
    QTest::newRow("an operation's own work") << QList<int>{K::eCommand, K::eTakeAway} << false;
    QTest::newRow("a handler's call inside an operation")
        << QList<int>{K::eCommand, K::eTakeAway, K::eScriptCall} << true;
    QTest::newRow("a handler's call inside the close") << QList<int>{K::eWindowClose, K::eScriptCall} << true;
    QTest::newRow("a run's own work") << QList<int>{K::eSimulator} << true;
}

void TestEventRuns::heldForHandlersOnly()
{
    // A script's call and the window's close hold up what a handler inside
    // them asks for, not what they do themselves.
    QFETCH(QList<int>, stackKinds);
    QFETCH(bool, waits);
    std::vector<std::unique_ptr<nsEventRuns::Scope>> calls;
    // Calls return innermost first, also when a check fails.
    const auto returnAll = qScopeGuard([&calls] {
        while (!calls.empty())
            calls.pop_back();
    });
    bool ran = false;
    for (int kind : stackKinds)
        calls.emplace_back(new nsEventRuns::Scope(nsEventRuns::eKind_t(kind), nullptr));
    QCOMPARE(nsEventRuns::active(), waits);
    QCOMPARE(putOff(waitingFor(nsEventRuns::eAll), [&ran] { ran = true; }), waits);
    // It runs the moment the outermost call it waits for has returned (the
    // script's body is none).
    const size_t body = stackKinds.first() == nsEventRuns::eScriptBody ? 1 : 0;
    while (calls.size() > body + 1) {
        calls.pop_back();
        QVERIFY(!ran);
    }
    calls.pop_back();
    QCOMPARE(ran, waits);
}

void TestEventRuns::madeInTheOrderAsked()
{
    // A handler during a run asks for a project change (which waits for the
    // script's call around the run) and then for an assembly run (which would
    // wait for the run only): the change comes first, whatever each waits for.
    QStringList log;
    {
        nsEventRuns::Scope body(nsEventRuns::eScriptBody, nullptr);
        nsEventRuns::Scope call(nsEventRuns::eScriptCall, nullptr);
        {
            nsEventRuns::Scope run(nsEventRuns::eSimulator, [&log] { log << "stop run"; });
            nsEventRuns::Scope handler(nsEventRuns::eScriptCall, nullptr);
            QVERIFY(putOff(waitingFor(nsEventRuns::eAll), [&log] { log << "project change"; }));
            QVERIFY(putOff(waitingFor(nsEventRuns::eSimulator), [&log] { log << "assembly"; }));
            // Even what would not wait at all waits behind them.
            QVERIFY(putOff(waitingFor(0), [&log] { log << "later"; }));
        }
        log << "run returned";
    }
    QCOMPARE(log, (QStringList{"stop run", "run returned", "project change", "assembly", "later"}));
}

void TestEventRuns::madeBeforeWhatWasAskedAfter()
{
    // An assembly waits for the run only, a close asked after it for the
    // script's call: the assembly, made once the run has returned, asks
    // again (with itself) and is made then, not put behind the close.
    QStringList log;
    std::function<void()> assemble = [&log, &assemble] {
        if (putOff(waitingFor(nsEventRuns::eSimulator), assemble))
            return;
        log << "assembly";
    };
    {
        nsEventRuns::Scope body(nsEventRuns::eScriptBody, nullptr);
        nsEventRuns::Scope call(nsEventRuns::eScriptCall, nullptr);
        {
            nsEventRuns::Scope run(nsEventRuns::eSimulator, nullptr);
            nsEventRuns::Scope handler(nsEventRuns::eScriptCall, nullptr);
            assemble();
            QVERIFY(putOff(waitingFor(nsEventRuns::eAll), [&log] { log << "close"; }));
        }
        log << "run returned";
    }
    QCOMPARE(log, (QStringList{"assembly", "run returned", "close"}));
}

void TestEventRuns::projectChangeHeldForHandlersOnly_data()
{
    QTest::addColumn<bool>("handler"); // asked by a script's handler inside the change
    QTest::newRow("the change's own work (its pages closed)") << false;
    QTest::newRow("a handler inside the change") << true;
}

void TestEventRuns::projectChangeHeldForHandlersOnly()
{
    QFETCH(bool, handler);
    bool ran = false;
    {
        nsEventRuns::Scope change(nsEventRuns::eProjectChange, nullptr);
        std::unique_ptr<nsEventRuns::Scope> call;
        if (handler)
            call.reset(new nsEventRuns::Scope(nsEventRuns::eScriptCall, nullptr));
        QCOMPARE(putOff(nsEventRuns::takeAway, [&ran] { ran = true; }), handler);
        if (!handler)
            return;
        call.reset();
        QVERIFY(!ran);
    }
    QVERIFY(ran);
}

void TestEventRuns::handlerOfTheEventLoopWaitsForTheEvent()
{
    // A handler run by the event loop (a key typed into a page) asks to close
    // what sent its signal: made once the event has been handled.
    bool ran = false;
    {
        nsEventRuns::Scope handler(nsEventRuns::eScriptCall, nullptr);
        QVERIFY(putOff(nsEventRuns::takeAway, [&ran] { ran = true; }));
    }
    QVERIFY(!ran);
    QTRY_VERIFY(ran);
    // A script's own body asks: at once.
    nsEventRuns::Scope body(nsEventRuns::eScriptBody, nullptr);
    nsEventRuns::Scope call(nsEventRuns::eScriptCall, nullptr);
    QVERIFY(!putOff(nsEventRuns::takeAway, [] {}));
}

void TestEventRuns::questionsRefusedOnceEndIsDue_data()
{
    using K = nsEventRuns::eKind_t;
    QTest::addColumn<bool>("due");
    QTest::addColumn<QList<int>>("stackKinds"); // outermost first
    QTest::addColumn<bool>("refused");
    QTest::newRow("not due") << false << QList<int>() << false;
    QTest::newRow("not due, a command") << false << QList<int>{K::eCommand} << false;
    QTest::newRow("due") << true << QList<int>() << true;
    QTest::newRow("due, a script's call") << true << QList<int>{K::eScriptCall} << true;
    QTest::newRow("due, a run while a close waits") << true << QList<int>{K::eScriptCall, K::eSimulator} << true;
    QTest::newRow("the close asks") << true << QList<int>{K::eScriptCall, K::eWindowClose} << false;
    QTest::newRow("a command inside the close") << true << QList<int>{K::eWindowClose, K::eCommand} << true;
    QTest::newRow("a handler inside the close") << true << QList<int>{K::eWindowClose, K::eScriptCall} << true;
    QTest::newRow("a project change inside the close") << true << QList<int>{K::eWindowClose, K::eProjectChange}
                                                       << true;
}

void TestEventRuns::questionsRefusedOnceEndIsDue()
{
    // Only the window's close still asks once the end is due, and only what
    // it asks itself.
    QFETCH(bool, due);
    QFETCH(QList<int>, stackKinds);
    std::vector<std::unique_ptr<nsEventRuns::Scope>> calls;
    const auto returnAll = qScopeGuard([&calls] {
        while (!calls.empty())
            calls.pop_back();
    });
    nsEventRuns::setEndDue(due);
    for (int kind : stackKinds)
        calls.emplace_back(new nsEventRuns::Scope(nsEventRuns::eKind_t(kind), nullptr));
    QTEST(nsEventRuns::questionsRefused(), "refused");
}

namespace
{
using K = nsEventRuns::eKind_t;

/// Calls of `kinds` (outermost first) on the stack, each logging its stop;
/// they return innermost first.
class Stack
{
public:
    explicit Stack(const QList<int>& kinds)
    {
        for (int kind : kinds)
            push(kind);
    }
    ~Stack()
    {
        while (!calls.empty())
            pop();
    }
    void push(int kind)
    {
        calls.emplace_back(new nsEventRuns::Scope(nsEventRuns::eKind_t(kind), [this, kind] {
            log << QStringLiteral("stop %1").arg(kind);
        }));
    }
    void pop() { calls.pop_back(); }
    size_t size() const { return calls.size(); }
    QStringList log;

private:
    std::vector<std::unique_ptr<nsEventRuns::Scope>> calls;
};

QString stopOf(int kind)
{
    return QStringLiteral("stop %1").arg(kind);
}
} // namespace

void TestEventRuns::stopsOnlyWhatItCannotWaitOut_data()
{
    QTest::addColumn<int>("operation"); // 0: a take-away, 1: a project change, 2: the window's close
    QTest::addColumn<QList<int>>("stackKinds"); // outermost first
    QTest::addColumn<QStringList>("stops");
    const QList<int> handlerInAssembly{K::eScriptBody, K::eScriptCall, K::eAssembly, K::eScriptCall};
    const QList<int> handlerInRun{K::eScriptBody, K::eScriptCall, K::eSimulator, K::eScriptCall};
    // The program the user started runs to its end, and so does the run.
    QTest::newRow("a take-away in an assembly run") << 0 << handlerInAssembly << QStringList();
    QTest::newRow("a click during an assembly run")
        << 0 << QList<int>{K::eScriptBody, K::eScriptCall, K::eAssembly, K::eCommand} << QStringList();
    QTest::newRow("a take-away in a run") << 0 << handlerInRun << QStringList{stopOf(K::eSimulator)};
    QTest::newRow("a take-away in a run in an assembly run")
        << 0 << QList<int>{K::eAssembly, K::eSimulator, K::eScriptCall} << QStringList{stopOf(K::eSimulator)};
    QTest::newRow("a project change in an assembly run") << 1 << handlerInAssembly
                                                          << QStringList{stopOf(K::eAssembly)};
    QTest::newRow("a project change in a run") << 1 << handlerInRun << QStringList{stopOf(K::eSimulator)};
    // The end, due at once, asks every call.
    QTest::newRow("the window's close in an assembly run")
        << 2 << handlerInAssembly << QStringList{stopOf(K::eScriptCall), stopOf(K::eAssembly), stopOf(K::eScriptCall)};
}

void TestEventRuns::stopsOnlyWhatItCannotWaitOut()
{
    QFETCH(int, operation);
    QFETCH(QList<int>, stackKinds);
    QFETCH(QStringList, stops);
    const nsEventRuns::sWaits_t waits[] = {nsEventRuns::takeAway, nsEventRuns::projectChange,
                                           nsEventRuns::windowClose};
    bool made = false;
    {
        Stack calls(stackKinds);
        QVERIFY(putOff(waits[operation], [&made] { made = true; }));
        if (operation == 2)
            nsEventRuns::setEndDue(true);
        QCOMPARE(calls.log, stops);
        // What it does not stop goes on as asked for nothing.
        QCOMPARE(nsEventRuns::returnAsked(), operation == 2 || stops.contains(stopOf(stackKinds.last())));
    }
    QVERIFY(made);
}

void TestEventRuns::callsBegunWhileItWaits_data()
{
    QTest::addColumn<int>("operation"); // 0: a take-away, 1: a project change
    QTest::addColumn<int>("kind");      // of the call begun later in the same handler
    QTest::addColumn<bool>("asked");
    QTest::newRow("take-away, another script call") << 0 << int(K::eScriptCall) << false;
    QTest::newRow("take-away, a simulator command") << 0 << int(K::eSimulator) << true;
    QTest::newRow("take-away, an assembly run") << 0 << int(K::eAssembly) << false;
    QTest::newRow("project change, an assembly run") << 1 << int(K::eAssembly) << true;
    QTest::newRow("project change, a command") << 1 << int(K::eCommand) << false;
}

void TestEventRuns::callsBegunWhileItWaits()
{
    // A handler's operation waits for the script's call it runs inside; the
    // handler goes on. Its later calls begin as asked for nothing, but those
    // the operation would stop, or it would wait on.
    QFETCH(int, operation);
    QFETCH(int, kind);
    QFETCH(bool, asked);
    Stack calls({K::eScriptBody, K::eScriptCall, K::eScriptCall});
    QVERIFY(putOff(operation ? nsEventRuns::projectChange : nsEventRuns::takeAway, [] {}));
    calls.pop();
    calls.push(K::eScriptCall);
    QVERIFY(!nsEventRuns::returnAsked());
    calls.push(kind);
    QCOMPARE(nsEventRuns::returnAsked(), asked);
    QCOMPARE(calls.log, asked ? QStringList{stopOf(kind)} : QStringList());
}

void TestEventRuns::madeLaterOnceEndIsDue_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("what would begin work") << true;
    QTest::newRow("what only takes away") << false;
}

void TestEventRuns::madeLaterOnceEndIsDue()
{
    // The end becomes due while the operation waits: what would begin work
    // is named as not done, whoever asked for it.
    QFETCH(bool, refused);
    bool made = false;
    StderrCapture err;
    {
        Stack calls({K::eScriptBody, K::eScriptCall, K::eScriptCall});
        const nsEventRuns::Operation asked(nsEventRuns::takeAway, refused ? nsEventRuns::eRefused : nsEventRuns::eMade,
                                           nullptr, QStringLiteral("config.closeDialog"), [&made] { made = true; });
        QVERIFY(asked.putOff());
        nsEventRuns::setEndDue(true);
    }
    QCOMPARE(made, !refused);
    QCOMPARE(err.text(), refused ? QStringLiteral("warning: config.closeDialog not done: Nublo is ending.\n")
                                 : QString());
}

void TestEventRuns::madeLaterOnlyOnWhatIsThere()
{
    bool made = false;
    std::unique_ptr<QObject> target(new QObject);
    {
        Stack calls({K::eSimulator});
        const nsEventRuns::Operation asked(nsEventRuns::takeAway, nsEventRuns::eMade, target.get(), QString(),
                                           [&made] { made = true; });
        QVERIFY(asked.putOff());
        target.reset();
    }
    QVERIFY(!made);
}

void TestEventRuns::ownWorkAboveAnEventLoopHandler()
{
    // A handler that the event loop ran closes the window: the close is made
    // once the event has been handled, and the project close of its own
    // exit passes is made then, at once, not put after another event.
    QStringList log;
    {
        Stack handler({K::eScriptCall});
        QVERIFY(putOff(nsEventRuns::windowClose, [&log] {
            const nsEventRuns::Scope closing(nsEventRuns::eWindowClose, nullptr);
            QVERIFY(!putOff(nsEventRuns::projectChange, [&log] { log << "project close put off"; }));
            log << "project closed";
        }));
    }
    QVERIFY(log.isEmpty());
    QTRY_COMPARE(log, QStringList{"project closed"});
    // The same work inside a script's own call.
    Stack call({K::eScriptBody, K::eScriptCall, K::eWindowClose});
    QVERIFY(!putOff(nsEventRuns::projectChange, [] {}));
}

void TestEventRuns::handlerInsideARun_data()
{
    QTest::addColumn<QList<int>>("stackKinds"); // outermost first
    QTest::addColumn<bool>("inside");
    QTest::newRow("nothing") << QList<int>() << false;
    QTest::newRow("the user's click in a run") << QList<int>{K::eScriptBody, K::eScriptCall, K::eSimulator} << false;
    QTest::newRow("a handler in a run") << QList<int>{K::eScriptCall, K::eSimulator, K::eScriptCall} << true;
    QTest::newRow("a handler's command in a run")
        << QList<int>{K::eSimulator, K::eScriptCall, K::eCommand} << true;
    QTest::newRow("a run in a handler's call") << QList<int>{K::eScriptCall, K::eSimulator} << false;
}

void TestEventRuns::handlerInsideARun()
{
    QFETCH(QList<int>, stackKinds);
    Stack calls(stackKinds);
    QTEST(nsEventRuns::handlerInside(nsEventRuns::eSimulator), "inside");
}

void TestEventRuns::eventLoopHandlerWhateverItSetOff_data()
{
    QTest::addColumn<QList<int>>("stackKinds"); // outermost first
    QTest::addColumn<int>("operation"); // 0: a take-away, 1: a project change, 2: the window's close
    // A handler that the event loop ran asks directly, through a menu entry
    // or a button (a command), or through an operation that one makes.
    const QList<QList<int>> stacks{{K::eScriptCall},
                                   {K::eScriptCall, K::eCommand},
                                   {K::eScriptCall, K::eCommand, K::eTakeAway},
                                   {K::eScriptCall, K::eTakeAway},
                                   {K::eScriptCall, K::eWindowClose}};
    const char* names[] = {"a take-away", "a project change", "the window's close"};
    const QHash<int, QString> kindNames{{K::eScriptCall, "script call"},
                                        {K::eCommand, "command"},
                                        {K::eTakeAway, "operation"},
                                        {K::eWindowClose, "window close"}};
    for (const QList<int>& stack : stacks) {
        QStringList kinds;
        for (int kind : stack)
            kinds << kindNames.value(kind);
        for (int operation = 0; operation < 3; ++operation)
            QTest::addRow("%s under [%s]", names[operation], qPrintable(kinds.join(','))) << stack << operation;
    }
}

void TestEventRuns::eventLoopHandlerWhateverItSetOff()
{
    // Whatever stands above the handler's call, the operation is made once
    // the event has been handled, never inside it.
    QFETCH(QList<int>, stackKinds);
    QFETCH(int, operation);
    const nsEventRuns::sWaits_t waits[] = {nsEventRuns::takeAway, nsEventRuns::projectChange,
                                           nsEventRuns::windowClose};
    bool made = false;
    {
        Stack calls(stackKinds);
        QVERIFY(putOff(waits[operation], [&made] { made = true; }));
    }
    QVERIFY(!made);
    QTRY_VERIFY(made);
}

void TestEventRuns::madeLaterBeneathAnEventLoopHandler()
{
    // A handler that the event loop ran starts a run; a handler inside the run
    // asks for a take-away, which waits for the run. The run returns into the
    // first handler, still inside the event: made once the event is handled.
    bool made = false;
    {
        Stack calls({K::eScriptCall, K::eCommand, K::eSimulator, K::eScriptCall});
        QVERIFY(putOff(nsEventRuns::takeAway, [&made] { made = true; }));
        calls.pop();
        calls.pop();
        QVERIFY(!made);
    }
    QVERIFY(!made);
    QTRY_VERIFY(made);
}

void TestEventRuns::pageCloseByEveryRoute_data()
{
    QTest::addColumn<QList<int>>("stackKinds"); // outermost first, the route's own call not among them
    QTest::addColumn<int>("madeAt"); // the depth of the stack when it is made; -1: at once
    // The user closes a page while an assembly run waits for a program: the
    // run reads the files on disk, not the page.
    QTest::newRow("the wait for a program") << QList<int>{K::eCommand, K::eAssembly} << -1;
    QTest::newRow("a handler in an assembly run") << QList<int>{K::eScriptBody, K::eScriptCall, K::eAssembly} << 1;
    QTest::newRow("a simulator run") << QList<int>{K::eCommand, K::eSimulator} << 1;
    QTest::newRow("a script's own call") << QList<int>{K::eScriptBody} << -1;
    QTest::newRow("a handler in a script's call") << QList<int>{K::eScriptBody, K::eScriptCall} << 1;
}

void TestEventRuns::pageCloseByEveryRoute()
{
    // The editor's own routes (its menu entry, Ctrl+W, its script call) ask
    // for the page's take-away in a command or a script's call; the tab's
    // close and removeWidgetRequest deliver a request whose receiver asks for
    // it once every receiver has had the request. Both are made at the same
    // moment.
    QFETCH(QList<int>, stackKinds);
    QFETCH(int, madeAt);
    for (int route = 0; route < 2; ++route) {
        int depth = -2;
        // The request asks again as itself when made later: it outlives the calls.
        std::function<void()> request;
        Stack calls(stackKinds);
        const size_t below = calls.size();
        const auto take = [&depth, &calls] { depth = int(calls.size()); };
        {
            // The route's own call: a command, or a script's call of a handler
            // or of the script's body.
            calls.push(stackKinds.first() == K::eScriptBody ? K::eScriptCall : K::eCommand);
            bool atOnce = false;
            if (route == 0) {
                atOnce = !putOff(nsEventRuns::pageTakeAway, take);
            } else {
                const nsEventRuns::sWaits_t* rule = &nsEventRuns::removeRequest;
                request = [&request, rule, take] {
                    const nsEventRuns::Operation delivered(*rule, nsEventRuns::eMade, nullptr, QString(), request);
                    if (!delivered.putOff() && !putOff(nsEventRuns::pageTakeAway, take))
                        take();
                };
                request();
            }
            if (atOnce)
                take();
            calls.pop();
        }
        // At once: as the route's own call returns at the latest.
        if (madeAt < 0) {
            QVERIFY2(depth == int(below) + 1 || depth == int(below), qPrintable(QString::number(route)));
            continue;
        }
        while (calls.size() > size_t(madeAt)) {
            QCOMPARE(depth, -2);
            calls.pop();
        }
        QCOMPARE(depth, madeAt);
    }
}

void TestEventRuns::remadeAsItselfOnly_data()
{
    // Whether C is asked with A's rule on A's target (a page's reload set
    // off by its close): C is another operation all the same.
    QTest::addColumn<bool>("asA");
    QTest::newRow("another rule on another target") << false;
    QTest::newRow("the same rule on the same target") << true;
}

void TestEventRuns::remadeAsItselfOnly()
{
    // A handler inside a run asks for A (waiting for the run only) and then
    // for B (waiting for the script's call around the run). A, made once the
    // run has returned, first sets off another operation C and then asks
    // again as itself: A is made then, C comes behind B.
    QFETCH(bool, asA);
    QStringList log;
    QObject targetA;
    QObject targetC;
    const nsEventRuns::sWaits_t runOnly = waitingFor(nsEventRuns::eSimulator);
    const nsEventRuns::sWaits_t all = waitingFor(nsEventRuns::eAll);
    bool first = true;
    std::function<void()> operationA = [&] {
        if (!first) {
            nsEventRuns::Operation(asA ? runOnly : all, nsEventRuns::eMade, asA ? &targetA : &targetC, QString(),
                                   [&log] { log << "C"; });
        }
        first = false;
        if (nsEventRuns::Operation(runOnly, nsEventRuns::eMade, &targetA, QString(), operationA).putOff())
            return;
        log << "A";
    };
    {
        Stack calls({K::eScriptBody, K::eScriptCall, K::eSimulator, K::eScriptCall});
        operationA();
        QVERIFY(putOff(all, [&log] { log << "B"; }));
        calls.pop();
        calls.pop();
        QCOMPARE(log, QStringList{"A"});
    }
    QCOMPARE(log, (QStringList{"A", "B", "C"}));
}

void TestEventRuns::askedWhileOneIsMadeComesBehindWhatWaited()
{
    // A handler during a run asks for A and then for B, both waiting for the
    // script's call around the run. While A is made, a handler inside it asks
    // for C: C comes behind B, which was asked before it.
    QStringList log;
    QObject targetA;
    std::function<void()> operationA = [&] {
        const nsEventRuns::Operation change(nsEventRuns::projectChange, nsEventRuns::eMade, &targetA, QString(),
                                            operationA);
        if (change.putOff())
            return;
        {
            const nsEventRuns::Scope handler(K::eScriptCall, nullptr);
            QVERIFY(putOff(nsEventRuns::projectChange, [&log] { log << "C"; }));
        }
        log << "A";
    };
    {
        Stack calls({K::eScriptBody, K::eScriptCall, K::eSimulator, K::eScriptCall});
        operationA();
        QVERIFY(putOff(nsEventRuns::projectChange, [&log] { log << "B"; }));
        calls.pop();
        calls.pop();
        QVERIFY(log.isEmpty());
    }
    QCOMPARE(log, (QStringList{"A", "B", "C"}));
}

void TestEventRuns::madeBackInTheLoopThatRanTheHandler()
{
    // A handler that the event loop ran asks for a take-away; the event's own
    // work then opens a loop of its own (a context menu, a question): the
    // take-away is made once control is back in the loop that ran the
    // handler, not inside the one begun after.
    bool made = false;
    bool madeInside = false;
    bool handled = false;
    QEventLoop outer;
    QTimer::singleShot(0, &outer, [&] {
        {
            const nsEventRuns::Scope handler(K::eScriptCall, nullptr);
            QVERIFY(putOff(nsEventRuns::takeAway, [&made] { made = true; }));
        }
        QEventLoop nested;
        QTimer::singleShot(0, &nested, [&nested] { QTimer::singleShot(0, &nested, &QEventLoop::quit); });
        nested.exec();
        madeInside = made;
        handled = true;
        QTimer::singleShot(0, &outer, &QEventLoop::quit);
    });
    outer.exec();
    QVERIFY(handled);
    QVERIFY(!madeInside);
    QTRY_VERIFY(made);
}

void TestEventRuns::heldByAQuestionUntilItsAskerIsDone()
{
    // A widget's own click opens a question with nothing of the program's
    // beneath it; a handler that the question's loop runs asks for a
    // take-away. It waits for the question, and then for the click's own
    // work to be done: made once control is back in the loop that ran the
    // click, never while the widget still works on what it asked about.
    bool made = false;
    bool madeWhenAnswered = true;
    bool madeWhenClickDone = true;
    QEventLoop outer;
    QTimer::singleShot(0, &outer, [&] {
        {
            const nsEventRuns::Scope asking(K::eQuestion, nullptr);
            QEventLoop question;
            QTimer::singleShot(0, &question, [&] {
                const nsEventRuns::Scope handler(K::eScriptCall, nullptr);
                QVERIFY(putOff(nsEventRuns::takeAway, [&made] { made = true; }));
                QTimer::singleShot(0, &question, &QEventLoop::quit);
            });
            question.exec();
            madeWhenAnswered = made;
        }
        madeWhenClickDone = made;
        QTimer::singleShot(0, &outer, &QEventLoop::quit);
    });
    outer.exec();
    QVERIFY(!madeWhenAnswered);
    QVERIFY(!madeWhenClickDone);
    QTRY_VERIFY(made);
}

void TestEventRuns::ownWorkNotHeldBehindWhatWaits()
{
    // A handler inside a script's project change asks for another, which
    // waits for the script's call. The change's own work then closes the old
    // project's pages: at once, not behind the request (the new project
    // would open with them).
    QStringList log;
    {
        Stack calls({K::eScriptBody, K::eScriptCall, K::eProjectChange});
        calls.push(K::eScriptCall);
        QVERIFY(putOff(nsEventRuns::projectChange, [&log] { log << "second change"; }));
        calls.pop();
        QVERIFY(!putOff(nsEventRuns::pageTakeAway, [&log] { log << "page closed later"; }));
        log << "page closed";
        calls.pop();
        QCOMPARE(log, QStringList{"page closed"});
    }
    QCOMPARE(log, (QStringList{"page closed", "second change"}));
}

void TestEventRuns::deliveredLaterRefusedOnceEndIsDue_data()
{
    QTest::addColumn<bool>("endDue"); // the end became due while the request waited
    QTest::newRow("the end not due") << false;
    QTest::newRow("the end due meanwhile") << true;
}

void TestEventRuns::deliveredLaterRefusedOnceEndIsDue()
{
    // The tab area's close of the settings, clicked by a handler inside an
    // assembly run: the request waits for the script's call around the run.
    // Its receiver's close, which would begin work, is then refused once the
    // end is due, as the close is when it waited itself.
    QFETCH(bool, endDue);
    bool made = false;
    StderrCapture err;
    {
        Stack calls({K::eScriptBody, K::eScriptCall, K::eAssembly, K::eScriptCall, K::eCommand});
        std::function<void()> request = [&made, &request] {
            const nsEventRuns::Operation delivered(nsEventRuns::removeRequest, nsEventRuns::eMade, nullptr, QString(),
                                                   request);
            if (delivered.putOff())
                return;
            const nsEventRuns::Operation closing(nsEventRuns::takeAway, nsEventRuns::eRefused, nullptr,
                                                 QStringLiteral("Close"), [&made] { made = true; });
            if (!closing.putOff())
                made = true;
        };
        request();
        calls.pop();
        calls.pop();
        calls.pop();
        nsEventRuns::setEndDue(endDue);
    }
    QCOMPARE(made, !endDue);
    QCOMPARE(err.text().contains("warning: Close not done: Nublo is ending."), endDue);
}

void TestEventRuns::namedAsAsked_data()
{
    // The settings' close asked by a handler during a run, and the end due
    // before it is made: the refusal names how the user asked for it.
    QTest::addColumn<QList<int>>("stackKinds"); // outermost first; 0: the command that names itself "Cancel"
    QTest::addColumn<bool>("delivered");        // asked by the tab area's close request, delivered later
    QTest::addColumn<QString>("named");
    const QList<int> handlerInRun{K::eScriptBody, K::eScriptCall, K::eSimulator, K::eScriptCall};
    QTest::newRow("the script's call") << handlerInRun << false << "config.closeDialog";
    QTest::newRow("a button the handler clicks") << (handlerInRun + QList<int>{0}) << false << "Cancel";
    QTest::newRow("a handler inside the button's command")
        << QList<int>{K::eScriptBody, K::eScriptCall, K::eSimulator, 0, K::eScriptCall} << false
        << "config.closeDialog";
    QTest::newRow("the tab's close") << (handlerInRun + QList<int>{K::eCommand}) << true << "Close";
}

void TestEventRuns::namedAsAsked()
{
    QFETCH(QList<int>, stackKinds);
    QFETCH(bool, delivered);
    QFETCH(QString, named);
    bool made = false;
    StderrCapture err;
    {
        std::vector<std::unique_ptr<nsEventRuns::Scope>> calls;
        const auto returnAll = qScopeGuard([&calls] {
            while (!calls.empty())
                calls.pop_back();
        });
        for (int kind : stackKinds)
            calls.emplace_back(kind ? new nsEventRuns::Scope(nsEventRuns::eKind_t(kind), nullptr)
                                    : new nsEventRuns::Scope(K::eCommand, nullptr, QStringLiteral("Cancel")));
        const auto close = [&made] {
            const nsEventRuns::Operation closing(nsEventRuns::takeAway, nsEventRuns::eRefused, nullptr,
                                                 QStringLiteral("config.closeDialog"), [&made] { made = true; });
            if (!closing.putOff())
                made = true;
        };
        std::function<void()> request = [&request, close] {
            const nsEventRuns::Operation delivery(nsEventRuns::removeRequest, nsEventRuns::eMade, nullptr,
                                                  QStringLiteral("Close"), request);
            if (!delivery.putOff())
                close();
        };
        if (delivered)
            request();
        else
            close();
        QVERIFY(!made);
        nsEventRuns::setEndDue(true);
    }
    QVERIFY(!made);
    QCOMPARE(err.text(), QStringLiteral("warning: %1 not done: Nublo is ending.\n").arg(named));
}

QTEST_GUILESS_MAIN(TestEventRuns)
#include "tst_eventruns.moc"
