// The FIFO list of the three simulators in the real main window: opened
// while a run pauses, it shows what the run wrote and the run goes on
// writing where it was; the list then reads as if every write had been a
// single step.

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

/// The run's pace for the test: a pause for events after every `instructions`.
class FixedPace
{
public:
    explicit FixedPace(int instructions)
        : m_poll(nsProc::simRunPollInterval)
        , m_after(nsProc::simRunPauseAfterMs)
    {
        nsProc::simRunPollInterval = instructions;
        nsProc::simRunPauseAfterMs = 0;
    }
    ~FixedPace()
    {
        nsProc::simRunPollInterval = m_poll;
        nsProc::simRunPauseAfterMs = m_after;
    }

private:
    int m_poll;
    qint64 m_after;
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

    // A counter written without end to a port without a device: the panel
    // adds a collapsed FIFO for it at the first write.
    const QByteArray pblaze = QByteArray("start:").append(QByteArray(" ADD s0, 1\n WRPRT s0, 0x20\n").repeated(4))
                                  + " JUMP start\n";
    const QByteArray mico8 = QByteArray("isr: RETI\nstart:").append(QByteArray(" ADD r0, 1\n WRPRT r0, 20\n").repeated(4))
                                 + " JUMP start\n";
    QTest::newRow("PicoBlaze 6") << "pblaze6" << pblaze;
    QTest::newRow("PicoBlaze 3") << "pblaze3" << pblaze;
    QTest::newRow("Mico8") << "mico8" << mico8;
}

void TestSimFifoWindow::expandedWhileRunning()
{
    QFETCH(QString, example);
    QFETCH(QByteArray, program);
    // A pause every 2 Ki instructions, some 900 writes. The list passes
    // its bound of 10000 values at the 11th pause and drops the oldest 1000;
    // it is opened at the 12th, and the run stopped at the 14th, after two
    // more drops.
    FixedPace pace(2048);
    const int expandAt = 12;
    const int stopAt = 14;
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

    QCOMPARE(stepped.firstNumber, 3 * nsProc::ProcSimEdtFifo::dropLines);
    const QString difference = run.difference(stepped);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestSimFifoWindow)
#include "tst_simfifowindow.moc"
