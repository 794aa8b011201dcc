// Assembles a generated PicoBlaze 6 program in-process: every assembly stage
// and the HEX writer, without program start-up.
//   bench_assemble --generate <dir> [words]   writes the project, prints its line count
//   bench_assemble --run <dir> [runs]         times the runs, last line is the median
#include "ProgramGenerator.h"

#include "AsmFeRunFixture.h"
#include "BenchTiming.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <vector>

namespace
{

using nsBench::median;
using nsBench::threadCpuMs;

// Counts a last line without a line break too; an empty file gives 0, an unreadable one -1.
int countLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int lines = 0;
    while (!f.atEnd()) {
        f.readLine();
        ++lines;
    }
    return lines;
}

// Sets up the front end with the real processor module as its backend, then times the same
// assembly `runs` times. `runs` must be at least 1, since the medians index into the collected
// times.
int run(const QString& dir, int runs)
{
    QTextStream out(stdout);
    const QString source = dir + QStringLiteral("/src/bench.psm");
    const int lines = countLines(source);
    if (lines < 0) {
        out << "cannot read " << source << "\n";
        return 1;
    }
    nsAsmFeTest::RunFixture f;
    // The keys of the generated project, read the way the real program reads them.
    f.prj.setValue(QStringLiteral("XPBlze6/memMap/pageSize"), 4096);
    // The keys are set by hand here and fit a project generated with the default 4096 words.
    f.prj.setValue(QStringLiteral("XPBlze6/intVectorAddr"), 4095);
    f.prj.setValue(QStringLiteral("AsmFe/target/hex/en"), 1);
    f.prj.setValue(QStringLiteral("AsmFe/target/hex/outputFile"), QStringLiteral("bench.hex"));

    // The hooks and the project keys are in place before rdCfg(), and the backend is registered
    // before the source is opened.
    nsXPBlze6::XPBlze6 proc;
    proc.modInit();
    proc.ModMsgPluginIf::hook = &f.msg;
    proc.ModPrjPluginIfInterMod::hook = &f.prj;
    f.mod->registerPlugin(static_cast<ModAsmFePluginIfBackend*>(&proc));
    proc.modInitIntermod();
    proc.rdCfg();
    f.open({source});

    std::vector<double> times;
    std::vector<double> cpuTimes;
    int words = 0;
    for (int i = 0; i < runs; ++i) {
        // Cleared outside the timed part, so a failure lists the messages of its own run alone.
        f.msg.entries.clear();
        QElapsedTimer t;
        const double cpuStart = threadCpuMs();
        t.start();
        f.mod->assemble(nsModAsmFe::ModAsmFe::eAssembleEventBut1);
        // The wall time is taken first, so storing it adds nothing to it; the CPU span starts
        // slightly earlier and ends slightly later.
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        cpuTimes.push_back(threadCpuMs() - cpuStart);
        // A failed run ends the bench without figures, as its time would not stand for a whole
        // assembly.
        if (!f.mod->isAssembled()) {
            out << "assembly failed:\n";
            for (const FakeMsg::Entry& e : f.msg.entries)
                if (e.type == ModMsgHookIf::eMsgTypeError)
                    out << "  " << e.text << " (" << e.srcUrl.displayName() << ")\n";
            return 1;
        }
        // Restarted for each run, so the printed count is the last run's and not a sum. The walk
        // along the list is not timed.
        words = 0;
        for (nsModAsmFe::Opcode* oc = f.mod->opcodeList()->first(); oc; oc = oc->next)
            ++words;
    }
    // Undoes the set-up in reverse while both objects are alive: proc is declared after f, so it
    // is destroyed first.
    proc.modExitIntermod();
    f.mod->unregisterPlugin(static_cast<ModAsmFePluginIfBackend*>(&proc));
    proc.modExit();

    // Listed in the order they ran, which keeps a slow first run visible; median() sorts its own
    // copy. Of 15 runs it takes the eighth smallest.
    QStringList each;
    for (double t : times)
        each << QString::number(t, 'f', 2);
    out << "runs: " << each.join(QLatin1Char(' ')) << " ms\n";
    out << "thread CPU time: median " << QString::number(median(cpuTimes), 'f', 2) << " ms\n";
    out << "assemble in-process: " << QString::number(median(times), 'f', 2) << " ms, " << words
        << " words, " << lines << " lines\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--generate")) {
        // The default matches the page size that run() sets.
        const int words = args.size() > 3 ? args[3].toInt() : 4096;
        const int lines = nsBench::generateProject(args[2], words);
        if (lines < 0)
            return 1;
        QTextStream(stdout) << lines << "\n";
        return 0;
    }
    // Text that is not a number converts to 0, which is raised to 1 run.
    if (args.size() >= 3 && args[1] == QLatin1String("--run"))
        return run(args[2], args.size() > 3 ? std::max(1, args[3].toInt()) : 15);
    // Reached on an unknown option or a missing directory; exit code 2 sets wrong usage apart from
    // a failed run, which gives 1.
    QTextStream(stderr) << "usage: bench_assemble --generate <dir> [words] | --run <dir> [runs]\n";
    return 2;
}
