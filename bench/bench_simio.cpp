// Simulator port traffic in the real main window, as a user runs it:
//  - the shipped PicoBlaze 6 example (a copy) run for 10 s: instructions per
//    second, the longest gap between two turns of the event loop while it
//    runs, and how much the process grew from the end of the first second
//    (the FIFO of its output port is full by then) to the click on Stop;
//  - 100,000 writes to a FIFO device and 10,240 reads of a 256-word memory
//    device at changing addresses, run to a breakpoint, on the PicoBlaze 6
//    and the Mico8;
//  - each simulator writing without end to a port without a device (the
//    panel adds a FIFO view for it): the longest stretch of the run's own
//    work between two turns of the event loop, in the time of its thread,
//    against its bound; a click on Stop waits that long at most for its turn.
//    Outside the quick mode a stretch over the bound fails the bench.
// Usage: bench/simio.sh

#include "BenchTiming.h"
#include "ProcWindowSupport.h"
#include "ScriptedDialogs.h"
#include "WindowSupport.h"

#include "ModEditor/ModEditor.h"
#include "ModPrj/ModPrj.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace nsWindowTest;

namespace
{

/// Resident memory of the process in kB.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

qint64 clockCount(Nublo* window)
{
    auto* status = window->findChild<nsProc::ProcSimStatusBar*>();
    return status ? status->clockCount() : -1;
}

bool trigger(Nublo* window, const QString& entry)
{
    return nsProcWindowTest::triggerSimAction(window, entry);
}

/// A copy of the example `name`; with `program` its only source file.
QString project(const QString& folder, const QString& name, const QByteArray& program = QByteArray())
{
    return program.isEmpty() ? nsProcWindowTest::copyProcessorExample(folder, name)
                             : nsProcWindowTest::copyProcessorExample(folder, name, program);
}

/// Opens the project, assembles it and enables the simulator; with a
/// breakpoint line (0-based) in src/main.psm.
bool start(Nublo* window, const QString& file, int breakpoint = -1)
{
    if (!nsProcWindowTest::startSimulator(window, file))
        return false;
    if (breakpoint < 0)
        return true;
    auto* editor = module<nsModEditor::ModEditor>(window);
    const QString src = QFileInfo(file).absolutePath() + QStringLiteral("/src/main.psm");
    return editor && editor->openFile(src) && editor->setBreakpoint(src, breakpoint + 1, true);
}

/// Runs `body` on the first turn of an event loop and returns when it ends.
void inEventLoop(const std::function<void()>& body)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        body();
        loop.quit();
    });
    loop.exec();
}

void exampleRun(const QString& folder)
{
    const QString file = project(folder, QStringLiteral("pblaze6"));
    Nublo window(0, nullptr);
    window.show();
    if (file.isEmpty() || !start(&window, file)) {
        std::printf("example run: FAILED to start\n");
        return;
    }
    // Memory growth counts from a tenth of the run on.
    const int runMs = nsBench::quick() ? 1000 : 10000;
    QElapsedTimer clock;
    QElapsedTimer sinceTurn;
    qint64 longestGap = 0;
    // The same in the thread's own time, which a busy machine does not stretch.
    double lastTurnCpu = 0;
    double longestGapCpu = 0;
    long rssAfterFirstSecond = 0;
    // Taken at the click on Stop: what the views show at the stop (the whole
    // FIFO list of a collapsed view, once) is no growth of the run.
    long rssAtStop = 0;
    bool running = false;
    // Fires on every turn of the event loop that the run lets happen.
    QTimer turns;
    turns.setTimerType(Qt::PreciseTimer);
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const double cpu = nsBench::threadCpuMs();
        if (running && sinceTurn.isValid()) {
            longestGap = qMax(longestGap, sinceTurn.elapsed());
            longestGapCpu = qMax(longestGapCpu, cpu - lastTurnCpu);
        }
        sinceTurn.restart();
        lastTurnCpu = cpu;
        if (running && !rssAfterFirstSecond && clock.elapsed() >= runMs / 10)
            rssAfterFirstSecond = residentKb();
    });
    QTimer stop;
    stop.setSingleShot(true);
    stop.setInterval(runMs);
    QObject::connect(&stop, &QTimer::timeout, [&] {
        rssAtStop = residentKb();
        trigger(&window, QStringLiteral("Run..."));
    });
    qint64 instructions = 0;
    qint64 ms = 0;
    inEventLoop([&] {
        const qint64 before = clockCount(&window);
        turns.start();
        stop.start();
        clock.start();
        sinceTurn.restart();
        lastTurnCpu = nsBench::threadCpuMs();
        running = true;
        trigger(&window, QStringLiteral("Run..."));
        running = false;
        ms = clock.elapsed();
        instructions = (clockCount(&window) - before) / 2;
    });
    std::printf("example run: %.1f M instructions/s, longest gap between event turns %lld ms, memory growth %.1f MB\n",
                double(instructions) / double(qMax<qint64>(ms, 1)) / 1000.0, static_cast<long long>(longestGap),
                double(rssAtStop - rssAfterFirstSecond) / 1024.0);
    std::printf("example run, thread time: longest gap between event turns %.0f ms\n", longestGapCpu);
    module<nsModPrj::ModPrj>(&window)->close();
    window.close();
}

/// The longest stretch of a run's own work between two event turns, in ms of
/// its thread's time, which a busy machine does not stretch.
const double maxRunGapMs = 100;

/// Runs the program, which writes without end, and prints the longest
/// stretch between two event turns; false when it is over the bound.
bool fifoRun(const QString& folder, const QString& example, const QByteArray& program, const char* what)
{
    const QString file = project(folder, example, program);
    Nublo window(0, nullptr);
    window.show();
    if (file.isEmpty() || !start(&window, file)) {
        std::printf("FIFO run %s: FAILED to start: %s\n", what,
                    qPrintable(messageTexts(&window).join(QLatin1Char('|'))));
        return false;
    }
    const int runMs = nsBench::quick() ? 600 : 5000;
    QElapsedTimer clock;
    double lastTurn = 0;
    double longestGap = 0;
    bool stopped = false;
    nsProc::ProcSimIOFifo* shown = nullptr;
    int turnsShown = 0;
    // Fires on every turn of the event loop the run lets happen. Counted
    // once the FIFO view the run added has been through a few turns (its
    // first layout and paint are no work of the run), up to the click on
    // Stop (what the stop then shows is no longer the run's).
    QTimer turns;
    turns.setTimerType(Qt::PreciseTimer);
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const double now = nsBench::threadCpuMs();
        if (!shown)
            shown = window.findChild<nsProc::ProcSimIOFifo*>();
        else if (++turnsShown > 3 && !stopped)
            longestGap = qMax(longestGap, now - lastTurn);
        lastTurn = now;
        if (!stopped && clock.elapsed() >= runMs)
            stopped = trigger(&window, QStringLiteral("Run..."));
    });
    inEventLoop([&] {
        clock.start();
        lastTurn = nsBench::threadCpuMs();
        turns.start();
        trigger(&window, QStringLiteral("Run..."));
        turns.stop();
    });
    const bool within = longestGap <= maxRunGapMs;
    std::printf("FIFO run %s: longest stretch between event turns %.0f ms of thread time (bound %.0f ms%s)\n", what,
                longestGap, maxRunGapMs, within ? "" : ", OVER");
    module<nsModPrj::ModPrj>(&window)->close();
    window.close();
    return within;
}

/// Runs the program to its breakpoint and prints the time it took.
void timedRun(const QString& folder, const QString& example, const QByteArray& program, const char* what)
{
    const int breakpoint = QString::fromUtf8(program).left(program.indexOf("done:")).count(QLatin1Char('\n'));
    const QString file = project(folder, example, program);
    Nublo window(0, nullptr);
    window.show();
    if (file.isEmpty() || !start(&window, file, breakpoint)) {
        std::printf("%s: FAILED to start: %s\n", what, qPrintable(messageTexts(&window).join(QLatin1Char('|'))));
        return;
    }
    qint64 ms = 0;
    qint64 cycles = 0;
    inEventLoop([&] {
        const qint64 before = clockCount(&window);
        QElapsedTimer timer;
        timer.start();
        trigger(&window, QStringLiteral("Run..."));
        ms = timer.elapsed();
        cycles = clockCount(&window) - before;
    });
    std::printf("%s: %lld ms (%lld clock cycles)\n", what, static_cast<long long>(ms),
                static_cast<long long>(cycles));
    module<nsModPrj::ModPrj>(&window)->close();
    window.close();
}

// 250 x 200 x 2 = 100,000 writes to a FIFO device.
const QByteArray fifoPb6 = "#SET IODEV::fifo::EN, TRUE\n"
                           "#SET IODEV::fifo::SIMEN, TRUE\n"
                           "#SET IODEV::fifo::TYPE, FIFO\n"
                           "#SET IODEV::fifo::SIZE, 1\n"
                           "#SET IODEV::fifo::BASEADDR, 20\n"
                           "#SET IODEV::fifo::SIMACCESSMODE, WR\n"
                           "start: LOAD s1, 250\n"
                           "outer: LOAD s2, 200\n"
                           "inner: WRPRT s0, 20\n"
                           "       ADD s0, 1\n"
                           "       WRPRT s0, 20\n"
                           "       ADD s0, 1\n"
                           "       SUB s2, 1\n"
                           "       JUMP NZ, inner\n"
                           "       SUB s1, 1\n"
                           "       JUMP NZ, outer\n"
                           "done:  JUMP done\n";

// 40 x 256 reads of a 256-word memory device at ports 0x00 to 0xFF.
const QByteArray memPb6 = "#SET IODEV::mem::EN, TRUE\n"
                          "#SET IODEV::mem::SIMEN, TRUE\n"
                          "#SET IODEV::mem::TYPE, MEM\n"
                          "#SET IODEV::mem::SIZE, 256\n"
                          "#SET IODEV::mem::BASEADDR, 0\n"
                          "#SET IODEV::mem::SIMACCESSMODE, RDWR\n"
                          "start: LOAD s0, 40\n"
                          "outer: LOAD s1, 0\n"
                          "inner: RDPRT s3, (s1)\n"
                          "       ADD s1, 1\n"
                          "       JUMP NZ, inner\n"
                          "       SUB s0, 1\n"
                          "       JUMP NZ, outer\n"
                          "done:  JUMP done\n";

// Writes without end to a port without a device; the Mico8's with its
// interrupt vector at 0.
const QByteArray endlessWrites = "start: WRPRT s0, 20\n"
                                 "       ADD s0, 1\n"
                                 "       JUMP start\n";
const QByteArray endlessWritesMico8 = "isr:   RETI\n"
                                      "start: WRPRT r0, 20\n"
                                      "       ADD r0, 1\n"
                                      "       JUMP start\n";

/// The PicoBlaze program in Mico8 words: registers r, the interrupt vector at 0.
QByteArray mico8(QByteArray program)
{
    program.replace("start:", "isr:   RETI\nstart:");
    program.replace(" s", " r").replace("(s", "(r");
    return program;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir config;
    QTemporaryDir work;
    nsTestSupport::initApp(config.path());
    hideGettingStarted();
    ScriptedDialogs dialogs;
    if (qEnvironmentVariableIsEmpty("NUBLO_BENCH_SKIP_EXAMPLE"))
        exampleRun(work.filePath(QStringLiteral("example")));
    timedRun(work.filePath(QStringLiteral("f6")), QStringLiteral("pblaze6"), fifoPb6,
             "PicoBlaze 6, 100000 FIFO writes");
    timedRun(work.filePath(QStringLiteral("f8")), QStringLiteral("mico8"), mico8(fifoPb6),
             "Mico8, 100000 FIFO writes");
    timedRun(work.filePath(QStringLiteral("m6")), QStringLiteral("pblaze6"), memPb6,
             "PicoBlaze 6, 10240 memory reads");
    timedRun(work.filePath(QStringLiteral("m8")), QStringLiteral("mico8"), mico8(memPb6),
             "Mico8, 10240 memory reads");
    bool within = fifoRun(work.filePath(QStringLiteral("w6")), QStringLiteral("pblaze6"), endlessWrites, "PicoBlaze 6");
    within = fifoRun(work.filePath(QStringLiteral("w3")), QStringLiteral("pblaze3"), endlessWrites, "PicoBlaze 3")
             && within;
    within = fifoRun(work.filePath(QStringLiteral("w8")), QStringLiteral("mico8"), endlessWritesMico8, "Mico8")
             && within;
    // The quick mode's figures mean nothing: only a full run holds them to the bound.
    return within || nsBench::quick() ? 0 : 1;
}
