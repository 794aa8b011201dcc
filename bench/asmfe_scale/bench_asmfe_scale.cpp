// Costs of an assembly run that grow with the input:
//   bench_asmfe_scale --messages <n>   a run that warns about <n> unused EQUs,
//                                      shown in the real message view
//   bench_asmfe_scale --expression <bytes>
//                                      a run whose one operand is 1+1+...+1 of
//                                      about <bytes> characters
//   bench_asmfe_scale --equ-chain <n>  a run over <n> + 1 EQUs, each naming the
//                                      next, once each above the one it names
//                                      and once each below it
// Each prints the median wall time of a few runs on its last line.
#include "AsmFeRunFixture.h"
#include "BenchTiming.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModMsg/ModMsg.h"
#include "ModMsg/MsgViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace
{

using nsBench::median;
using nsBench::threadCpuMs;

/// Wall time of each run in ms; every run ends once the event loop is idle,
/// so work a view put off is counted as well. Prints the median thread CPU time.
std::vector<double> timeRuns(int runs, const std::function<void()>& run)
{
    std::vector<double> times;
    std::vector<double> cpuTimes;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double cpuStart = threadCpuMs();
        t.start();
        run();
        QCoreApplication::processEvents();
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        cpuTimes.push_back(threadCpuMs() - cpuStart);
    }
    QTextStream(stdout) << "thread CPU time: median " << QString::number(median(cpuTimes), 'f', 1) << " ms\n";
    return times;
}

int messages(int count, int runs)
{
    nsAsmFeTest::RunFixture f;
    nsAsmFeTest::StubBackend be;
    f.mod->registerPlugin(&be);
    QByteArray source;
    for (int i = 0; i < count; ++i)
        source += "#EQU UNUSED" + QByteArray::number(i) + ", " + QByteArray::number(i) + "\n";
    source += "NOP\n";
    f.open({f.write(QStringLiteral("main.psm"), source)});

    // The real message module and its view, shown as in the main window's bottom dock.
    FakeGui gui;
    FakeScript script;
    nsModMsg::ModMsg msg(nullptr);
    static_cast<ModGuiPluginIf&>(msg).hook = &gui;
    static_cast<ModScriptPluginIf&>(msg).hook = &script;
    msg.modInit();
    msg.modInitIntermod();
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(f.mod));
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(f.mod->msgHndlr()));
    nsModMsg::MsgViewer* view = msg.viewer();
    view->resize(1000, 250);
    view->show();
    QCoreApplication::processEvents();

    const std::vector<double> times =
        timeRuns(runs, [&]() { f.mod->assemble(nsModAsmFe::ModAsmFe::eAssembleEventSave); });
    int warnings = 0;
    QTreeWidgetItemIterator it(view);
    for (; *it; ++it)
        if ((*it)->text(0).startsWith(QLatin1String("Unused EQU directive")))
            ++warnings;
    QTextStream out(stdout);
    if (warnings != count) {
        out << "expected " << count << " warnings, the view shows " << warnings << "\n";
        return 1;
    }
    msg.unregisterPlugin(static_cast<ModMsgPluginIf*>(f.mod->msgHndlr()));
    msg.unregisterPlugin(static_cast<ModMsgPluginIf*>(f.mod));
    out << "messages " << count << ": " << QString::number(median(times), 'f', 1) << " ms\n";
    return 0;
}

int expression(int bytes, int runs)
{
    nsAsmFeTest::RunFixture f;
    nsAsmFeTest::StubBackend be;
    f.mod->registerPlugin(&be);
    const int terms = std::max(1, (bytes + 1) / 2);
    QByteArray operand = "1";
    operand.reserve(2 * terms);
    for (int i = 1; i < terms; ++i)
        operand += "+1";
    f.open({f.write(QStringLiteral("main.psm"), "        LOAD s0, " + operand + "\n")});

    const std::vector<double> times =
        timeRuns(runs, [&]() { f.mod->assemble(nsModAsmFe::ModAsmFe::eAssembleEventSave); });
    QTextStream out(stdout);
    nsModAsmFe::Opcode* oc = f.mod->opcodeList()->first();
    if (!f.mod->isAssembled() || !oc || oc->arg1->iValue != terms) {
        out << "the run did not give " << terms << ":\n";
        for (const FakeMsg::Entry& e : f.msg.entries)
            if (e.type != ModMsgHookIf::eMsgTypeInfo)
                out << "  " << e.text << "\n";
        return 1;
    }
    out << "expression " << operand.size() << " bytes (" << terms << " terms): "
        << QString::number(median(times), 'f', 1) << " ms\n";
    return 0;
}

int equChain(int length, int runs)
{
    for (const bool namedBelow : {true, false}) {
        nsAsmFeTest::RunFixture f;
        nsAsmFeTest::StubBackend be;
        f.mod->registerPlugin(&be);
        QList<QByteArray> lines;
        for (int i = 0; i < length; ++i)
            lines << "#EQU E" + QByteArray::number(i) + ", E" + QByteArray::number(i + 1) + "\n";
        lines << "#EQU E" + QByteArray::number(length) + ", 7\n";
        if (!namedBelow)
            std::reverse(lines.begin(), lines.end());
        f.open({f.write(QStringLiteral("main.psm"), lines.join() + "        LOAD s0, E0\n")});
        const std::vector<double> times =
            timeRuns(runs, [&]() { f.mod->assemble(nsModAsmFe::ModAsmFe::eAssembleEventSave); });
        QTextStream out(stdout);
        nsModAsmFe::Opcode* oc = f.mod->opcodeList()->first();
        if (!f.mod->isAssembled() || !oc || oc->arg1->iValue != 7) {
            out << "the run did not give 7\n";
            return 1;
        }
        out << "EQU chain " << length << (namedBelow ? " named below" : " named above") << ": "
            << QString::number(median(times), 'f', 1) << " ms\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 3 ? std::max(1, args[3].toInt()) : 3;
    if (args.size() >= 3 && args[1] == QLatin1String("--messages"))
        return messages(args[2].toInt(), runs);
    if (args.size() >= 3 && args[1] == QLatin1String("--expression"))
        return expression(args[2].toInt(), runs);
    if (args.size() >= 3 && args[1] == QLatin1String("--equ-chain"))
        return equChain(args[2].toInt(), runs);
    QTextStream(stderr) << "usage: bench_asmfe_scale --messages <n> [runs] | --expression <bytes> [runs]"
                           " | --equ-chain <n> [runs]\n";
    return 2;
}
