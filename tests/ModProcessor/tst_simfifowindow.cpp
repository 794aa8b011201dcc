// The FIFO list of the three simulators in the real main window: opened
// while a run pauses, it shows what the run wrote and the run goes on
// writing where it was; the list then reads as if every write had been a
// single step. Emptied by the user's keys while a fast run writes on, it
// starts again from line 0.

#include "ProcWindowSupport.h"

#include "ModPrj/ModPrj.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"
#include "ModProcessor/ProcCommon/ProcSimRunPace.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <limits>

using namespace nsProcWindowTest;
using namespace nsWindowTest;

namespace
{

/// What the FIFO view of a port shows, line by line with its numbers.
struct FifoShown {
    QStringList lines;
    int firstNumber = -1; ///< the margin's number of the first line
    int ptr = -1;
    QString note;
    bool noteShown = false;
    QString last;
    QString access;

    static FifoShown of(nsProc::ProcSimIOFifo* fifo)
    {
        FifoShown s;
        if (!fifo)
            return s;
        s.lines = fifo->listEditor()->lines();
        s.firstNumber = fifo->listEditor()->droppedLines();
        s.ptr = fifo->listEditor()->rdWrPtr();
        s.note = fifo->dropNote()->text();
        s.noteShown = !fifo->dropNote()->isHidden();
        s.last = fifo->lastValueField()->text();
        s.access = fifo->accessLabel()->text();
        return s;
    }

    /// Where the two differ, for a readable failure; empty when they do not.
    QString difference(const FifoShown& stepped) const
    {
        QStringList out;
        if (lines.size() != stepped.lines.size())
            out << QStringLiteral("%1 lines run, %2 stepped").arg(lines.size()).arg(stepped.lines.size());
        for (int i = 0; i < qMin(lines.size(), stepped.lines.size()) && out.size() < 5; ++i)
            if (lines.at(i) != stepped.lines.at(i))
                out << QStringLiteral("line %1: run \"%2\", stepped \"%3\"")
                           .arg(firstNumber + i)
                           .arg(lines.at(i), stepped.lines.at(i));
        auto field = [&out](const char* name, const QString& run, const QString& step) {
            if (run != step)
                out << QStringLiteral("%1: run \"%2\", stepped \"%3\"").arg(QLatin1String(name), run, step);
        };
        field("first line number", QString::number(firstNumber), QString::number(stepped.firstNumber));
        field("pointer", QString::number(ptr), QString::number(stepped.ptr));
        field("note", note, stepped.note);
        field("note shown", QString::number(noteShown), QString::number(stepped.noteShown));
        field("last value", last, stepped.last);
        field("access", access, stepped.access);
        return out.join(QLatin1Char('\n'));
    }
};

/// The run's pace for the test: a pause for events after every
/// `instructions`, the views written back at every pause (or, with
/// `lightPauses`, only when the user's input looks at them).
class FixedPace
{
public:
    explicit FixedPace(int instructions, bool lightPauses = false)
        : m_poll(nsProc::simRunPollInterval)
        , m_after(nsProc::simRunPauseAfterMs)
        , m_refresh(nsProc::simRunRefreshAfterMs)
    {
        nsProc::simRunPollInterval = instructions;
        nsProc::simRunPauseAfterMs = 0;
        nsProc::simRunRefreshAfterMs = lightPauses ? std::numeric_limits<qint64>::max() : 0;
    }
    ~FixedPace()
    {
        nsProc::simRunPollInterval = m_poll;
        nsProc::simRunPauseAfterMs = m_after;
        nsProc::simRunRefreshAfterMs = m_refresh;
    }

private:
    int m_poll;
    qint64 m_after;
    qint64 m_refresh;
};

qint64 clockCount(Nublo* window)
{
    auto* status = window->findChild<nsProc::ProcSimStatusBar*>();
    return status ? status->clockCount() : -1;
}

} // namespace

class TestSimFifoWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void expandedWhileRunning_data();
    void expandedWhileRunning();
    void clearedWhileRunning_data();
    void clearedWhileRunning();

private:
    QString project(const QString& name, const QByteArray& program);

    QTemporaryDir configDir;
    QTemporaryDir work;
    int projects = 0;
};

void TestSimFifoWindow::initTestCase()
{
    nsTestSupport::initApp(configDir.path());
    QVERIFY(work.isValid());
    hideGettingStarted();
}

QString TestSimFifoWindow::project(const QString& name, const QByteArray& program)
{
    return copyProcessorExample(work.filePath(QStringLiteral("p%1").arg(++projects)), name, program);
}

void TestSimFifoWindow::expandedWhileRunning_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QByteArray>("program");

    // Values written without end to a port without a device: the panel adds
    // a collapsed FIFO for it at the first write. Fifteen registers hold
    // 0x11 to 0xFF; a block of sixteen writes begins with a counter, so the
    // values repeat only every 4096 writes. Some 1.1 instructions a write.
    QByteArray pblaze;
    QByteArray mico8("isr: RETI\n");
    for (int r = 1; r < 16; ++r) {
        pblaze += QStringLiteral(" LOAD s%1, %2\n").arg(QString::number(r, 16).toUpper()).arg(0x11 * r).toLatin1();
        mico8 += QStringLiteral(" LOAD r%1, %2\n").arg(r).arg(0x11 * r).toLatin1();
    }
    pblaze += "start: ADD s0, 1\n";
    mico8 += "start: ADD r0, 1\n";
    for (int r = 0; r < 16; ++r) {
        pblaze += QStringLiteral(" WRPRT s%1, 0x20\n").arg(QString::number(r, 16).toUpper()).toLatin1();
        mico8 += QStringLiteral(" WRPRT r%1, 20\n").arg(r).toLatin1();
    }
    pblaze += " JUMP start\n";
    mico8 += " JUMP start\n";
    QTest::newRow("PicoBlaze 6") << "pblaze6" << pblaze;
    QTest::newRow("PicoBlaze 3") << "pblaze3" << pblaze;
    QTest::newRow("Mico8") << "mico8" << mico8;
}

void TestSimFifoWindow::expandedWhileRunning()
{
    QFETCH(QString, example);
    QFETCH(QByteArray, program);
    // A pause every 1 Ki instructions, some 900 writes. The list passes
    // its bound of 10000 values at the 11th pause and drops the oldest 1000;
    // it is opened at the 12th, and the run stopped at the 13th, after one
    // more drop.
    FixedPace pace(1024);
    const int expandAt = 12;
    const int stopAt = 13;
    const QString file = project(example, program);
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;

    FifoShown run;
    qint64 clocks = 0;
    {
        Nublo window(0, nullptr);
        window.show();
        QVERIFY2(startSimulator(&window, file), qPrintable(messageTexts(&window).join('\n')));
        bool expanded = false;
        bool stopped = false;
        qint64 clocksPerPause = 0;
        QTimer turns; // fires at every pause of the run
        connect(&turns, &QTimer::timeout, this, [&] {
            auto* fifo = window.findChild<nsProc::ProcSimIOFifo*>();
            const qint64 clock = clockCount(&window);
            if (!fifo || stopped || clock <= 0)
                return;
            if (!clocksPerPause)
                clocksPerPause = clock; // the first pause
            const qint64 pause = clock / clocksPerPause;
            if (!expanded && pause >= expandAt) {
                QVERIFY(fifo->listEditor()->isHidden());
                QTest::mouseClick(fifo->expandButton(), Qt::LeftButton);
                expanded = true;
            } else if (expanded && pause >= stopAt) {
                stopped = triggerSimAction(&window, QStringLiteral("Run..."));
            }
        });
        turns.start(0);
        QVERIFY(triggerSimAction(&window, QStringLiteral("Run...")));
        turns.stop();
        QVERIFY(expanded && stopped);
        run = FifoShown::of(window.findChild<nsProc::ProcSimIOFifo*>());
        clocks = clockCount(&window);
        module<nsModPrj::ModPrj>(&window)->close();
        QVERIFY(window.close());
    }
    QVERIFY(clocks > 0);

    // The same program by single steps to the same clock count; the list
    // opened afterwards.
    FifoShown stepped;
    {
        Nublo window(0, nullptr);
        window.show();
        QVERIFY(startSimulator(&window, file));
        auto* status = window.findChild<nsProc::ProcSimStatusBar*>();
        QAction* step = menuAction(&window, QStringLiteral("Simulator"), QStringLiteral("Next instruction"));
        QVERIFY(status && step);
        while (status->clockCount() < clocks) {
            const qint64 before = status->clockCount();
            step->trigger();
            QVERIFY(status->clockCount() > before);
        }
        QCOMPARE(status->clockCount(), clocks);
        auto* fifo = window.findChild<nsProc::ProcSimIOFifo*>();
        QVERIFY(fifo);
        QTest::mouseClick(fifo->expandButton(), Qt::LeftButton);
        stepped = FifoShown::of(fifo);
        module<nsModPrj::ModPrj>(&window)->close();
        QVERIFY(window.close());
    }

    QCOMPARE(stepped.firstNumber, 2 * nsProc::ProcSimEdtFifo::dropLines);
    const QString difference = run.difference(stepped);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestSimFifoWindow::clearedWhileRunning_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QByteArray>("program");

    // A counter written without end to a port without a device (the panel
    // adds a collapsed FIFO for it): one value every 3 instructions.
    const QByteArray pblaze("start: ADD s0, 1\n WRPRT s0, 0x20\n JUMP start\n");
    QTest::newRow("PicoBlaze 6") << "pblaze6" << pblaze;
    QTest::newRow("PicoBlaze 3") << "pblaze3" << pblaze;
    QTest::newRow("Mico8") << "mico8" << QByteArray("isr: RETI\nstart: ADD r0, 1\n WRPRT r0, 20\n JUMP start\n");
}

void TestSimFifoWindow::clearedWhileRunning()
{
    QFETCH(QString, example);
    QFETCH(QByteArray, program);
    // As fast as a run writes in the user's time: between two keys the list
    // passes its bound of 10000 values several times over (some 21800
    // writes a pause), so the list the user selected is all gone from the
    // log when the next key brings the views up to date. The views take the
    // state only at the user's input (light pauses).
    FixedPace pace(65536, true);
    const QString file = project(example, program);
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;

    Nublo window(0, nullptr);
    window.show();
    QVERIFY2(startSimulator(&window, file), qPrintable(messageTexts(&window).join('\n')));
    enum { eExpand, eClick, eSelectAll, eDelete, eStop, eDone } next = eExpand;
    bool selectedAll = false;
    FifoShown cleared;
    QTimer turns; // fires at every pause of the run
    connect(&turns, &QTimer::timeout, this, [&] {
        auto* fifo = window.findChild<nsProc::ProcSimIOFifo*>();
        if (!fifo || next == eDone)
            return;
        nsProc::ProcSimEdtFifo* list = fifo->listEditor();
        switch (next) {
        case eExpand:
            QTest::mouseClick(fifo->expandButton(), Qt::LeftButton);
            next = eClick;
            break;
        case eClick:
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 5));
            next = eSelectAll;
            break;
        case eSelectAll:
            QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
            next = eDelete;
            break;
        case eDelete:
            QTest::keyPress(list, Qt::Key_Delete);
            // What the user selected stayed selected through the write-back of the key.
            selectedAll = list->toPlainText().isEmpty();
            QTest::keyRelease(list, Qt::Key_Delete);
            cleared = FifoShown::of(fifo);
            nsProc::simRunPollInterval = 1024; // a few hundred writes to the next pause
            next = eStop;
            break;
        default:
            if (triggerSimAction(&window, QStringLiteral("Run...")))
                next = eDone;
            break;
        }
    });
    turns.start(0);
    const bool ran = triggerSimAction(&window, QStringLiteral("Run..."));
    turns.stop();
    const FifoShown after = FifoShown::of(window.findChild<nsProc::ProcSimIOFifo*>());
    module<nsModPrj::ModPrj>(&window)->close();
    QVERIFY(window.close());

    QVERIFY(ran);
    QCOMPARE(int(next), int(eDone));
    QVERIFY2(selectedAll, qPrintable(QStringLiteral("%1 lines left by select all and delete, numbered from %2")
                                         .arg(cleared.lines.size())
                                         .arg(cleared.firstNumber)));
    // As after a stop: line 0 on, no note.
    QCOMPARE(cleared.firstNumber, 0);
    QCOMPARE(cleared.ptr, 0);
    QVERIFY(!cleared.noteShown);

    // The run went on writing from line 0: consecutive counter values, the
    // last one the value shown beside the list, then the empty line at the pointer.
    QCOMPARE(after.firstNumber, 0);
    QVERIFY(!after.noteShown);
    QVERIFY2(after.lines.size() > 2, qPrintable(after.lines.join(',')));
    QCOMPARE(after.lines.last(), QString());
    QCOMPARE(after.ptr, after.lines.size() - 1);
    for (int i = 1; i + 1 < after.lines.size(); ++i) {
        bool ok = false;
        const int value = after.lines.at(i).toInt(&ok, 16);
        QVERIFY2(ok && value == (after.lines.at(i - 1).toInt(nullptr, 16) + 1) % 256,
                 qPrintable(QStringLiteral("line %1: %2 after %3").arg(i).arg(after.lines.at(i), after.lines.at(i - 1))));
    }
    QCOMPARE(after.lines.at(after.lines.size() - 2), after.last);
}

QTEST_MAIN(TestSimFifoWindow)
#include "tst_simfifowindow.moc"
