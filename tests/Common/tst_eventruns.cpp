#include "Common/EventRuns.h"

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
    // A close made again and refused: the user goes on, and so may runs.
    nsEventRuns::setEndDue(true);
    nsEventRuns::setEndDue(false);
    QVERIFY(!nsEventRuns::endDue());
    bool stopped = false;
    nsEventRuns::Scope run(nsEventRuns::eSimulator, [&stopped] { stopped = true; });
    QVERIFY(!nsEventRuns::returnAsked());
    QVERIFY(!stopped);
}

QTEST_GUILESS_MAIN(TestEventRuns)
#include "tst_eventruns.moc"
