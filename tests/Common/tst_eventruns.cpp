#include "Common/EventRuns.h"

#include <QScopeGuard>
#include <QStringList>
#include <QtTest>

#include <memory>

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
};

void TestEventRuns::cleanup()
{
    nsEventRuns::setEndDue(false);
    QVERIFY(!nsEventRuns::active());
}

void TestEventRuns::operationRunsOnceOutermostReturned()
{
    QStringList log;
    QVERIFY(!nsEventRuns::putOff(nsEventRuns::eAll, [] {})); // nothing on the stack
    {
        nsEventRuns::Scope outer(nsEventRuns::eProjectChange, [&log] { log << "stop outer"; });
        {
            nsEventRuns::Scope inner(nsEventRuns::eSimulator, [&log] { log << "stop inner"; });
            QVERIFY(!nsEventRuns::returnAsked());
            // A simulator operation waits for the simulator call only.
            QVERIFY(nsEventRuns::putOff(nsEventRuns::eSimulator, [&log] { log << "after inner"; }));
            QVERIFY(nsEventRuns::putOff(nsEventRuns::eAll, [&log] { log << "after outer"; }));
            QVERIFY(nsEventRuns::returnAsked());
            log << "inner returns";
        }
        QVERIFY(nsEventRuns::returnAsked()); // the outer call was asked as well
        log << "outer returns";
    }
    QCOMPARE(log, (QStringList{"stop inner", "stop inner", "stop outer", "inner returns", "after inner",
                               "outer returns", "after outer"}));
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
        QVERIFY(nsEventRuns::putOff(nsEventRuns::eSimulator, [&ran] { ran = true; }));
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
    QCOMPARE(nsEventRuns::putOff(nsEventRuns::eAll, [&ran] { ran = true; }), waits);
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
            QVERIFY(nsEventRuns::putOff(nsEventRuns::eAll, [&log] { log << "project change"; }));
            QVERIFY(nsEventRuns::putOff(nsEventRuns::eSimulator, [&log] { log << "assembly"; }));
            // Even what would not wait at all waits behind them.
            QVERIFY(nsEventRuns::putOff(0, [&log] { log << "later"; }));
        }
        log << "run returned";
    }
    QCOMPARE(log, (QStringList{"stop run", "stop run", "stop run", "run returned", "project change", "assembly",
                               "later"}));
}

void TestEventRuns::madeBeforeWhatWasAskedAfter()
{
    // An assembly waits for the run only, a close asked after it for the
    // script's call: the assembly, made once the run has returned, asks
    // again (with itself) and is made then, not put behind the close.
    QStringList log;
    std::function<void()> assemble = [&log, &assemble] {
        if (nsEventRuns::putOff(nsEventRuns::eSimulator, assemble))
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
            QVERIFY(nsEventRuns::putOff(nsEventRuns::eAll, [&log] { log << "close"; }));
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
        QCOMPARE(nsEventRuns::putOffTakeAway([&ran] { ran = true; }), handler);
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
        QVERIFY(nsEventRuns::putOffTakeAway([&ran] { ran = true; }));
    }
    QVERIFY(!ran);
    QTRY_VERIFY(ran);
    // A script's own body asks: at once.
    nsEventRuns::Scope body(nsEventRuns::eScriptBody, nullptr);
    nsEventRuns::Scope call(nsEventRuns::eScriptCall, nullptr);
    QVERIFY(!nsEventRuns::putOffTakeAway([] {}));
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

QTEST_GUILESS_MAIN(TestEventRuns)
#include "tst_eventruns.moc"
