#include "Common/StopSignalNotifier.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

namespace
{
volatile sig_atomic_t earlierHandlerRuns = 0;

void earlierHandler(int)
{
    earlierHandlerRuns = earlierHandlerRuns + 1;
}
} // namespace

class TestStopSignalNotifier : public QObject
{
    Q_OBJECT

private slots:
    void signalReachesLoop_data();
    void signalReachesLoop();
    void oneNotifierAtATime();
};

void TestStopSignalNotifier::signalReachesLoop_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("ignoredBefore");
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    // As under nohup: the user asked for the program to live on.
    QTest::newRow("SIGHUP ignored before") << int(SIGHUP) << true;
    QTest::newRow("SIGINT ignored before") << int(SIGINT) << true;
}

void TestStopSignalNotifier::signalReachesLoop()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, ignoredBefore);
    // Whatever handled the signal before must handle it again afterwards.
    std::signal(signalNumber, ignoredBefore ? SIG_IGN : earlierHandler);
    earlierHandlerRuns = 0;
    {
        StopSignalNotifier notifier;
        QVERIFY(notifier.isActive());
        QSignalSpy spy(&notifier, &StopSignalNotifier::received);
        std::raise(signalNumber);
        QCOMPARE(earlierHandlerRuns, sig_atomic_t(0));
        if (ignoredBefore) {
            QTest::qWait(200);
            QVERIFY(spy.isEmpty());
        } else {
            QTRY_COMPARE(spy.size(), 1);
            QCOMPARE(spy.at(0).at(0).toInt(), signalNumber);
            // Twice in a row, before the loop turns: both arrive.
            std::raise(signalNumber);
            std::raise(signalNumber);
            QTRY_COMPARE(spy.size(), 3);
        }
    }
    std::raise(signalNumber);
    QCOMPARE(earlierHandlerRuns, sig_atomic_t(ignoredBefore ? 0 : 1));
    std::signal(signalNumber, SIG_DFL);
}

void TestStopSignalNotifier::oneNotifierAtATime()
{
    std::signal(SIGTERM, earlierHandler);
    {
        StopSignalNotifier first;
        StopSignalNotifier second;
        QVERIFY(first.isActive());
        QVERIFY(!second.isActive());
        QSignalSpy spy(&first, &StopSignalNotifier::received);
        std::raise(SIGTERM);
        QTRY_COMPARE(spy.size(), 1);
    }
    // The second, inactive one took nothing away when it went.
    StopSignalNotifier third;
    QVERIFY(third.isActive());
    std::signal(SIGTERM, SIG_DFL);
}

QTEST_GUILESS_MAIN(TestStopSignalNotifier)
#include "tst_stopsignalnotifier.moc"
