#ifndef XPBLZE6SIMFIXTURE_H
#define XPBLZE6SIMFIXTURE_H

// A PicoBlaze 6 simulator on real views, fed with instruction records built
// from a small program text, with stand-ins for the editor and the front end.

#include "Common/EventRuns.h"
#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/ModAsmFeIf.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"

#include "FakeEditor.h"
#include "FakeGui.h"
#include "FakeMsg.h"
#include "StandInAsmFe.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

/// The editor as the simulator sees it: margin marks, cursor and highlight.
class SimEditor : public FakeEditor
{
public:
    using FakeEditor::setLineHighlighted;
    bool cursorLine(QString* path, int* line) override
    {
        if (cursorPath.isNull())
            return false;
        *path = cursorPath;
        *line = cursor;
        return true;
    }
    void clearLineHighlited() override { highlighted = QString(); }
    void setLineHighlighted(QString path, int line) override
    {
        highlighted = path + QStringLiteral(":") + QString::number(line);
        ++highlightCount;
    }
    QMap<QString, QList<int>> simBreakpoints() override { return breakpoints; }
    bool simBreakpointsChanged() override
    {
        const bool was = changed;
        changed = false;
        return was;
    }
    bool simStartPointer(QString* path, int* line) override
    {
        if (startPath.isNull())
            return false;
        *path = startPath;
        *line = startLine;
        return true;
    }
    void simEn(bool running) override { simRunning = running; }
    void setBreakpoints(const QString& path, QList<int> lines)
    {
        breakpoints[path] = lines;
        changed = true;
    }

    QString cursorPath;
    int cursor = 0;
    QString highlighted;
    int highlightCount = 0;
    QMap<QString, QList<int>> breakpoints;
    bool changed = false;
    QString startPath;
    int startLine = 0;
    bool simRunning = false;
};

/// The front end's results of the last run, made by the test.
class SimAsmFe : public nsTestSupport::StandInAsmFe
{
public:
    SimAsmFe() : files(new nsModAsmFe::AsmFeFileHndlr), msgs(new nsModAsmFe::AsmFeMsgHndlr(files.get())) {}
    nsModAsmFe::OpcodeList* opcodeList() override { return list.get(); }
    nsModAsmFe::IODevList* ioDevList() override { return &devices; }
    bool isAssembled() override { return assembled; }
    bool instMemConfig(int*, int*, bool*) override { return assembled; }
    nsModAsmFe::AsmFeFileHndlr* fileHndlr() override { return files.get(); }
    nsModAsmFe::AsmFeMsgHndlr* msgHndlr() override { return msgs.get(); }
    int asmBehaviorChkIntVector() override { return 2; }

    std::unique_ptr<nsModAsmFe::AsmFeFileHndlr> files;
    std::unique_ptr<nsModAsmFe::AsmFeMsgHndlr> msgs;
    std::unique_ptr<nsModAsmFe::OpcodeList> list;
    nsModAsmFe::IODevList devices;
    bool assembled = true;
};

/// Builds instruction records from program text, one source file per string.
/// A line holds an optional "label:", an optional instruction and an optional
/// "; comment". "ORG n" sets the next in-page address, "RANGE n" the memory
/// range (0 SHARED, 1 PAGE0, ...); both make no record. Mnemonics take the
/// operands sX, (sX), numbers (0x.., decimal), Z, NZ, C, NC, ENABLE, DISABLE,
/// A, B and labels.
class ProgramBuilder
{
public:
    static nsModAsmFe::OpcodeList* build(const QStringList& sources)
    {
        static const QHash<QString, int> kinds = {
            {"ADD", 1},   {"ADDC", 2},   {"AND", 3},    {"CALL", 4},   {"CLR", 5},     {"COMP", 6},  {"COMPC", 7},
            {"INT", 8},   {"HWBUILD", 9}, {"JUMP", 10}, {"LOAD", 11},  {"LOADRET", 12}, {"NOP", 13}, {"OR", 14},
            {"RDMEM", 15}, {"RDPRT", 16}, {"REGBANK", 17}, {"RET", 18}, {"RETI", 19},   {"ROL", 20},  {"ROLC", 21},
            {"ROR", 22},  {"RORC", 23},  {"SET", 24},   {"SL0", 25},   {"SL1", 26},     {"SLX", 27},  {"SR0", 28},
            {"SR1", 29},  {"SRX", 30},   {"STAR", 31},  {"WRMEM", 32}, {"WRPRT", 33},   {"SUB", 34},  {"SUBC", 35},
            {"TEST", 36}, {"TESTC", 37}, {"XOR", 38},   {"BOGUS", 99}};
        auto* list = new nsModAsmFe::OpcodeList;
        QHash<QString, int> labelLines; // label -> running line index
        QList<QPair<nsModAsmFe::Arg*, QString>> labelArgs;
        int running = 0;
        int range = 1;
        int addr = 0;
        for (int f = 0; f < sources.size(); ++f) {
            const QStringList lines = sources[f].split(QLatin1Char('\n'));
            for (int l = 0; l < lines.size(); ++l, ++running) {
                QString text = lines[l];
                const int semi = text.indexOf(QLatin1Char(';'));
                if (semi >= 0)
                    text = text.left(semi);
                text = text.trimmed();
                const int colon = text.indexOf(QLatin1Char(':'));
                if (colon > 0 && !text.left(colon).contains(QLatin1Char(' '))) {
                    labelLines.insert(text.left(colon), running);
                    text = text.mid(colon + 1).trimmed();
                }
                if (text.isEmpty())
                    continue;
                const QString mnemonic = text.section(QLatin1Char(' '), 0, 0).toUpper();
                const QString rest = text.section(QLatin1Char(' '), 1).trimmed();
                if (mnemonic == QLatin1String("ORG")) {
                    addr = number(rest);
                    continue;
                }
                if (mnemonic == QLatin1String("RANGE")) {
                    range = number(rest);
                    continue;
                }
                auto* oc = new nsModAsmFe::Opcode;
                oc->srcRef = {f, l, running};
                oc->name = mnemonic;
                oc->opcode = nsModAsmFe::Opcode::eOpcodeType_t(kinds.value(mnemonic, 0));
                const QStringList ops = rest.isEmpty() ? QStringList() : rest.split(QLatin1Char(','));
                nsModAsmFe::Arg* args[2] = {oc->arg0, oc->arg1};
                for (int i = 0; i < 2; ++i) {
                    if (i >= ops.size()) {
                        args[i]->type = nsModAsmFe::Arg::empty;
                        continue;
                    }
                    if (fillArg(args[i], ops[i].trimmed()))
                        labelArgs << qMakePair(args[i], args[i]->name);
                }
                oc->memRange = range;
                oc->pageAddr = addr;
                oc->memAddr = range == 0 ? addr : (range - 1) * 1024 + addr;
                ++addr;
                list->append(oc);
            }
        }
        for (auto& la : labelArgs)
            if (labelLines.contains(la.second))
                la.first->labelOpcode = list->nextOfLineIndex(labelLines.value(la.second));
        return list;
    }

private:
    static int number(const QString& text)
    {
        bool ok = false;
        return text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16)
                                                                          : text.toInt(&ok, 10);
    }

    /// True for a label operand.
    static bool fillArg(nsModAsmFe::Arg* arg, const QString& text)
    {
        static const QRegularExpression regRx(QStringLiteral("^s([0-9A-Fa-f])$"));
        static const QRegularExpression refRx(QStringLiteral("^\\(s([0-9A-Fa-f])\\)$"));
        arg->dispName = text;
        arg->name = text;
        const QString upper = text.toUpper();
        QRegularExpressionMatch m = regRx.match(text);
        if (m.hasMatch()) {
            arg->type = nsModAsmFe::Arg::reg;
            arg->iValue = m.captured(1).toInt(nullptr, 16);
            arg->strValue = text;
            return false;
        }
        m = refRx.match(text);
        if (m.hasMatch()) {
            arg->type = nsModAsmFe::Arg::regRef;
            arg->iValue = m.captured(1).toInt(nullptr, 16);
            arg->name = text.mid(1, text.size() - 2);
            arg->strValue = arg->name;
            return false;
        }
        static const QHash<QString, nsModAsmFe::Arg::eArgType_t> words = {
            {"Z", nsModAsmFe::Arg::flagZ},       {"NZ", nsModAsmFe::Arg::flagNZ},
            {"C", nsModAsmFe::Arg::flagC},       {"NC", nsModAsmFe::Arg::flagNC},
            {"ENABLE", nsModAsmFe::Arg::enable}, {"DISABLE", nsModAsmFe::Arg::disable}};
        if (words.contains(upper)) {
            arg->type = words.value(upper);
            return false;
        }
        if (upper == QLatin1String("A") || upper == QLatin1String("B")) {
            arg->type = nsModAsmFe::Arg::regBank;
            arg->iValue = upper == QLatin1String("A") ? 0 : 1;
            arg->strValue = upper;
            return false;
        }
        if (text.at(0).isDigit()) {
            arg->type = nsModAsmFe::Arg::numeric;
            arg->iValue = number(text);
            return false;
        }
        arg->type = nsModAsmFe::Arg::label;
        return true;
    }
};

/// Runs `assembly` as the front end runs an assembly: at once, or, with a
/// simulator command on the stack, once that has returned (the command is
/// asked to stop meanwhile). True when it was put off.
inline bool asAssemblyRun(const std::function<void()>& assembly)
{
    if (nsEventRuns::Operation(nsEventRuns::assemblyRun, nsEventRuns::eMade, nullptr, QString(), assembly).putOff())
        return true;
    assembly();
    return false;
}

/// One simulator of the kind `Sim` with its services, on a program in a
/// temporary project folder.
template <class Config, class Sim>
class BasicSimFixture
{
public:
    explicit BasicSimFixture(const QStringList& sources)
    {
        QStringList paths;
        for (int i = 0; i < sources.size(); ++i)
            paths << dir.filePath(QStringLiteral("src/file%1.psm").arg(i));
        asmFe.files->setPrjDir(dir.path());
        asmFe.files->setFiles(paths);
        asmFe.list.reset(ProgramBuilder::build(sources));
        asmFe.msgs->ModMsgPluginIf::hook = &msg;
        sim.ModMsgPluginIf::hook = &msg;
        sim.ModGuiPluginIf::hook = &gui;
        sim.ModAsmFePluginIfInterMod::hook = &asmFe;
        sim.ModEditorPluginIfSimulator::hook = &editor;
    }
    ~BasicSimFixture()
    {
        sim.simExit();
    }

    QString path(int file) const { return asmFe.files->absSrcFilePath(file); }
    /// Runs `call` as the simulator control runs a command: on the stack as a
    /// simulator command, which an operation asked for meanwhile stops and waits for.
    void asCommand(const std::function<void()>& call)
    {
        nsEventRuns::Scope scope(nsEventRuns::eSimulator, [this] { sim.simStop(); });
        call();
    }
    /// A new program in the front end (the simulator is not told). Never
    /// under a simulator command: the old records are what it runs on.
    void reassemble(const QStringList& sources)
    {
        if (nsEventRuns::active(nsEventRuns::eSimulator) || sim.isRunning()) {
            QTest::qFail("the program replaced under a simulator command", __FILE__, __LINE__);
            return;
        }
        asmFe.list.reset(ProgramBuilder::build(sources));
    }
    /// An assembly run of `sources` and the simulator's reload after it, as
    /// the front end makes them: asked for during a command, they wait until
    /// it has returned (it is asked to stop). True when put off.
    bool assemble(const QStringList& sources)
    {
        return asAssemblyRun([this, sources] {
            reassemble(sources);
            sim.simReload(&cfg);
        });
    }
    bool init() { return sim.simInit(&cfg); }
    nsModAsmFe::Opcode* current() const { return sim.currentOpcode(); }
    int currentLine() const { return current() ? current()->srcRef.lineIndex : -1; }
    /// A simulated IO device of the run, initialised, in the front end's list.
    nsModAsmFe::IODev* addDevice(const QString& name, nsModAsmFe::IODev::eDevType_t type, int base, int size)
    {
        auto* dev = new nsModAsmFe::IODev;
        dev->devName = name;
        dev->devType = type;
        dev->baseAddr = base;
        dev->memSize = size;
        dev->simEn = true;
        dev->initDevice();
        asmFe.devices.append(dev);
        return dev;
    }

    QTemporaryDir dir;
    FakeMsg msg;
    FakeGui gui;
    SimEditor editor;
    SimAsmFe asmFe;
    Config cfg;
    Sim sim;
};

/// One PicoBlaze 6 simulator with its services.
using SimFixture = BasicSimFixture<nsXPBlze6::XPBlze6Config, nsXPBlze6::XPBlze6Sim>;

#endif // XPBLZE6SIMFIXTURE_H
