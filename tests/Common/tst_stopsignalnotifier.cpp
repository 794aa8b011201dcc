#include "Common/StopSignalNotifier.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <csignal>

namespace
{
volatile sig_atomic_t earlierHandlerRuns = 0;
/// The signal the fallback was called with last; 0 before.
std::atomic<int> fellBackOn{0};
std::atomic<int> fallbackCalls{0};
/// Started when a test raises its signal; the fallback notes how long after
/// that it was called.
QElapsedTimer sinceRaised;
std::atomic<qint64> fellBackAfterMs{-1};

void recordFallback(int signalNumber)
{
    fellBackOn = signalNumber;
    fellBackAfterMs = sinceRaised.elapsed();
    ++fallbackCalls;
}

/// Keeps the thread busy without letting the event loop turn, until the
/// fallback was called; a minute at most, a guard against a fallback that
/// never comes.
void busyUntilFallback()
{
    QElapsedTimer clock;
    clock.start();
    while (fallbackCalls == 0 && clock.elapsed() < 60000)
        QThread::msleep(10);
}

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
    void busyLoopFallsBackAfterGrace_data();
    void busyLoopFallsBackAfterGrace();
    void takenSignalNeedsNoFallback();
    void secondSignalFallsBackAtOnce();
    void releaseGivesWhatTheLoopNeverTook_data();
    void releaseGivesWhatTheLoopNeverTook();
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

void TestStopSignalNotifier::busyLoopFallsBackAfterGrace_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestStopSignalNotifier::busyLoopFallsBackAfterGrace()
{
    QFETCH(int, signalNumber);
    fellBackOn = 0;
    fallbackCalls = 0;
    const int graceMs = 300;
    StopSignalNotifier notifier(nullptr, recordFallback, graceMs);
    QVERIFY(notifier.isActive());
    QSignalSpy spy(&notifier, &StopSignalNotifier::received);
    sinceRaised.start();
    std::raise(signalNumber);
    // The loop does not turn: the signal waits, the grace runs out, and only
    // then the fallback is called (the watchdog counts whole milliseconds:
    // the last one may be cut short).
    busyUntilFallback();
    QCOMPARE(fallbackCalls.load(), 1);
    QCOMPARE(fellBackOn.load(), signalNumber);
    QVERIFY2(fellBackAfterMs >= graceMs - 1, qPrintable(QString::number(fellBackAfterMs)));
    // Once the loop turns after all, it gets the signal too.
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(fallbackCalls.load(), 1);
}

void TestStopSignalNotifier::takenSignalNeedsNoFallback()
{
    fallbackCalls = 0;
    const int graceMs = 300;
    StopSignalNotifier notifier(nullptr, recordFallback, graceMs);
    QSignalSpy spy(&notifier, &StopSignalNotifier::received);
    // How long after its signal was raised the loop had taken it: a loop
    // that took it within the grace gets no fallback. (A machine too busy to
    // turn the loop within the grace earns the fallback.)
    qint64 takenAfterMs = -1;
    connect(&notifier, &StopSignalNotifier::received, this, [&] { takenAfterMs = sinceRaised.elapsed(); });
    const auto noFallbackIfTakenInTime = [&] {
        QTest::qWait(2 * graceMs);
        return fallbackCalls == 0 || takenAfterMs >= graceMs - 1;
    };
    sinceRaised.start();
    std::raise(SIGTERM);
    QTRY_COMPARE(spy.size(), 1);
    QVERIFY2(noFallbackIfTakenInTime(), qPrintable(QString::number(takenAfterMs)));
    // A later signal is one of its own, with a grace of its own.
    fallbackCalls = 0;
    sinceRaised.start();
    std::raise(SIGINT);
    QTRY_COMPARE(spy.size(), 2);
    QVERIFY2(noFallbackIfTakenInTime(), qPrintable(QString::number(takenAfterMs)));
}

void TestStopSignalNotifier::secondSignalFallsBackAtOnce()
{
    fellBackOn = 0;
    fallbackCalls = 0;
    // A grace longer than the wait for the fallback: it comes at once.
    StopSignalNotifier notifier(nullptr, recordFallback, 3600 * 1000);
    std::raise(SIGINT);
    std::raise(SIGTERM);
    busyUntilFallback();
    QCOMPARE(fallbackCalls.load(), 1);
    QCOMPARE(fellBackOn.load(), int(SIGTERM));
}

// The program's last steps run after its event loop: a signal that came
// while it was ending is still known, and afterwards the signal is handled
// as before the notifier (by default it ends the process).
void TestStopSignalNotifier::releaseGivesWhatTheLoopNeverTook_data()
{
    QTest::addColumn<int>("signalNumber"); // 0: none
    QTest::newRow("none") << 0;
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestStopSignalNotifier::releaseGivesWhatTheLoopNeverTook()
{
    QFETCH(int, signalNumber);
    const int watched = signalNumber ? signalNumber : SIGTERM;
    std::signal(watched, earlierHandler);
    earlierHandlerRuns = 0;
    {
        StopSignalNotifier notifier(nullptr, recordFallback, 60000);
        QVERIFY(notifier.isActive());
        if (signalNumber)
            std::raise(signalNumber); // the loop never turns to take it
        QCOMPARE(notifier.release(), signalNumber);
        QCOMPARE(earlierHandlerRuns, sig_atomic_t(0));
        std::raise(watched);
        QCOMPARE(earlierHandlerRuns, sig_atomic_t(1));
    }
    std::signal(watched, SIG_DFL);
}

QTEST_GUILESS_MAIN(TestStopSignalNotifier)
#include "tst_stopsignalnotifier.moc"
