// The Mico8 simulator's start, reload, reset and exit through the plug-in
// and its actions, the start instruction, the message table and the views.
#include "Mico8SimFixture.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"

#include <QLabel>
#include <QtTest>

using namespace nsMico8SimTest;
using nsLMico8v3x::LMico8v3xSim;

namespace
{

// Command numbers that are enabled once the simulator has started. 10 is missing because it
// selects hexadecimal, the base in force at the start; bases_data shows that the base in use drops
// out of the list in the same way for 9 and 11.
const QList<int> afterEnable{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
// Without a simulator only command 0 is left. It works as a toggle: the first trigger starts the
// simulator, the next one removes it.
const QList<int> onlySimEn{0};
// After a failed reload or PC lookup: no stepping, interrupt requests still.
const QList<int> stepsDisabled{0, 6, 7, 8, 9, 11};

// Searches the status bar's child labels by their text and returns the first that reads HEX, DEC
// or OCT. An empty string means that none does, so the caller's comparison fails with a readable
// message.
QString valueFormat(nsProc::ProcSimStatusBar* bar)
{
    for (QLabel* l : bar->findChildren<QLabel*>())
        if (l->text() == "HEX" || l->text() == "DEC" || l->text() == "OCT")
            return l->text();
    return QString();
}

} // namespace

// Each test builds its own Mico8Sim, so settings, messages and editor state do not carry over
// between tests. The usual path is assemble, then trigger(0) to start; a later assemble on the
// same fixture reloads the running simulator. Line indices in the expectations count from zero, so
// main.psm#2 is the third line, while the program counter counts instructions.
class TstLMico8v3xSim : public QObject
{
    Q_OBJECT

private slots:
    void enableShowsTheViews();
    void enableFails_data();
    void enableFails();
    void startInstruction_data();
    void startInstruction();
    void bases_data();
    void bases();
    void resetKeepsTheClock();
    void pcFromCursor();
    void reload_data();
    void reload();
    void reloadAfterEditAbove();
    void reloadFailedThenGood();
    void refusedReloadArmsNothing_data();
    void refusedReloadArmsNothing();
    void settingsDialogRefused();
    void deactivationDisables();
    void messageTable_data();
    void messageTable();
    void messageWithoutCurrentInstruction();
    void ioDevices();
    void focus();
    void typedRegisterReachesTheProgramClamped_data();
    void typedRegisterReachesTheProgramClamped();
};

// Toggles the simulator on and off once and checks both directions: the four views sit in their
// places with their titles, and after the second trigger views, highlight and running flag are all
// gone.
void TstLMico8v3xSim::enableShowsTheViews()
{
    Mico8Sim f;
    QCOMPARE(f.enabled(), onlySimEn);
    QVERIFY(f.assemble(program));
    f.trigger(0);
    QVERIFY(f.sim());
    QCOMPARE(f.enabled(), afterEnable);
    QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocationDockLeft, f.sim()->core()));
    QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocationDockRight, f.sim()->ioPanel()));
    QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocationDockBottom, f.sim()->callStack()));
    QVERIFY(f.gui.hasWidget(ModGuiHookIf::eLocationStatusBar2, f.sim()->statusBar()));
    QCOMPARE(f.gui.widgets.value(f.sim()->core()).name, QStringLiteral("Processor core"));
    QCOMPARE(f.gui.widgets.value(f.sim()->ioPanel()).name, QStringLiteral("Processor ports"));
    QCOMPARE(f.gui.widgets.value(f.sim()->callStack()).name, QStringLiteral("Processor callstack"));
    QCOMPARE(f.sim()->core()->pcField()->text(), QStringLiteral("001"));
    QCOMPARE(f.sim()->core()->pageLabel()->text(), QStringLiteral("PAGE0"));
    QCOMPARE(valueFormat(f.sim()->statusBar()), QStringLiteral("HEX"));
    QCOMPARE(f.simEditor.highlighted, QStringLiteral("main.psm#2"));
    QVERIFY(f.simEditor.simRunning);
    QCOMPARE(f.sim()->pageNames(), (QStringList{"SHARED", "PAGE0"}));

    // Disabling removes the views and the highlight.
    f.trigger(0);
    QVERIFY(!f.sim());
    QVERIFY(f.simWidgets().isEmpty());
    QCOMPARE(f.simEditor.highlighted, QString());
    QVERIFY(!f.simEditor.simRunning);
    QCOMPARE(f.enabled(), onlySimEn);
}

// Each row names one fault and the only message it may produce. The fault is a plain string that
// enableFails turns into a change of the source, the device or the start pointer.
void TstLMico8v3xSim::enableFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("not assembled") << "not assembled" << "Need successfull assembled code for simulation.";
    QTest::newRow("device type") << "type" << "Internal error: Unsupported device type for IO Device!";
    QTest::newRow("direction") << "direction" << "Internal error: Unsupported direction for IO Device!";
    QTest::newRow("no start instruction") << "start" << "Internal error: Zero program pointer!";
}

// A start that fails must leave nothing behind: no simulator, no views, no highlight, no running
// flag, and command 0 still available for another try. The faults are brought in at different
// points, because two of them are written into a device after a good assembly.
void TstLMico8v3xSim::enableFails()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);

    Mico8Sim f;
    if (fault == "not assembled") {
        QVERIFY(!f.assemble("        NOP\n"));
    } else {
        // The device has to be enabled for simulation, otherwise its bad type or direction would
        // not be looked at during the start. The same source serves the start fault, where the
        // device itself stays valid.
        QVERIFY(f.assemble("#SET IODEV::dev::EN, TRUE\n"
                           "#SET IODEV::dev::SIMEN, TRUE\n"
                           "#SET IODEV::dev::TYPE, REG\n"
                           "#SET IODEV::dev::SIZE, 1\n" +
                           program));
        nsModAsmFe::IODev* dev = f.mod->ioDevList()->find(QStringLiteral("IODEV::dev"));
        QVERIFY(dev);
        if (fault == "type")
            dev->devType = nsModAsmFe::IODev::devTypeUnset;
        // 7 stands for no supported direction. It is written straight into the assembled device,
        // so the assembler does not get to judge it and the simulator's own check has to answer.
        if (fault == "direction")
            dev->simAccessMode = 7;
        if (fault == "start") {
            f.simEditor.startSet = true;
            f.simEditor.startPath = f.mainPath();
            f.simEditor.startAt = 100;
        }
    }
    // Drops what the assembly reported, so that the comparison below sees the messages of the
    // start alone.
    f.msg.entries.clear();
    f.trigger(0);
    QVERIFY(!f.sim());
    QCOMPARE(f.texts(), QStringList{message});
    QVERIFY(f.simWidgets().isEmpty());
    QVERIFY(!f.simEditor.simRunning);
    QCOMPARE(f.simEditor.highlighted, QString());
    QCOMPARE(f.enabled(), onlySimEn);
}

void TstLMico8v3xSim::startInstruction_data()
{
    QTest::addColumn<bool>("startSet");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QString>("highlighted");
    QTest::newRow("no start pointer: address 1") << false << "" << 0 << "001" << "main.psm#2";
    QTest::newRow("on the interrupt routine") << true << "main" << 0 << "000" << "main.psm#0";
    QTest::newRow("on a comment line") << true << "main" << 1 << "001" << "main.psm#2";
    QTest::newRow("in the second file") << true << "second" << 1 << "007" << "second.psm#1";
    QTest::newRow("comment before the second file's code") << true << "main" << 100 << "006" << "second.psm#0";
    QTest::newRow("file outside the run") << true << "other" << 0 << "001" << "main.psm#2";
}

void TstLMico8v3xSim::startInstruction()
{
    QFETCH(bool, startSet);
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, pc);
    QFETCH(QString, highlighted);

    Mico8Sim f;
    const QString second = f.write(QStringLiteral("second.psm"), "        NOP\n        NOP\n");
    const QString other = f.write(QStringLiteral("other.psm"), "        NOP\n");
    // The order of the list sets the addresses: main.psm comes first and second.psm continues
    // behind it at 006. other.psm is written to disk but left out, which makes it the file outside
    // the run.
    f.open({f.write(QStringLiteral("main.psm"), program), second});
    f.mod->assemble(nsModAsmFe::ModAsmFe::eAssembleEventNone);
    QVERIFY(f.mod->isAssembled());
    f.simEditor.startSet = startSet;
    // The names main and second are mapped to real paths here because the data function runs
    // before the files exist. Other names, including the empty one of the first row, end up at
    // other.psm, which does no harm there since startSet is false.
    f.simEditor.startPath = file == "main" ? f.mainPath() : file == "second" ? second : other;
    f.simEditor.startAt = line;
    f.trigger(0);
    QVERIFY(f.sim());
    QCOMPARE(f.sim()->core()->pcField()->text(), pc);
    QCOMPARE(f.simEditor.highlighted, highlighted);
}

// Register 1 holds 200 in each row and only its display differs: 200 in decimal, 310 in octal
// (3*64 + 1*8 + 0) and C8 in hexadecimal (12*16 + 8). The command of the chosen base is absent
// from the enabled list.
void TstLMico8v3xSim::bases_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<int>>("enabled");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("reg");
    QTest::newRow("dec") << 9 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11} << "DEC" << "200";
    QTest::newRow("oct") << 11 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << "OCT" << "310";
    QTest::newRow("hex") << 10 << afterEnable << "HEX" << "C8";
}

void TstLMico8v3xSim::bases()
{
    QFETCH(int, command);
    QFETCH(QList<int>, enabled);
    QFETCH(QString, format);
    QFETCH(QString, reg);

    Mico8Sim f;
    QVERIFY(f.assemble(program));
    f.trigger(0);
    f.sim()->core()->setReg(1, "r1", 200);
    // Hexadecimal is already active after the start and its command disabled, so the hex row first
    // switches to decimal. Without that step it would pass even if command 10 did nothing.
    if (command == 10)
        f.trigger(9);
    f.trigger(command);
    QCOMPARE(f.enabled(), enabled);
    QCOMPARE(valueFormat(f.sim()->statusBar()), format);
    QCOMPARE(f.sim()->core()->registers()->valueField(1)->text(), reg);
}

// Puts a non-zero value into each kind of state, moves the program counter away from the start,
// then resets. Registers, scratch pad, carry and call stack are emptied and the run returns to
// address 1, but the six counted clocks stay.
void TstLMico8v3xSim::resetKeepsTheClock()
{
    Mico8Sim f;
    QVERIFY(f.assemble(program));
    f.trigger(0);
    LMico8v3xSim* sim = f.sim();
    sim->core()->setReg(3, "r3", 9);
    sim->core()->setScrpd(4, 9);
    sim->core()->setCarryBit(1);
    sim->statusBar()->addClkCntr(6);
    nsProc::ProcSimCallStack::sCallStackItem_t frame;
    sim->callStack()->add(frame);
    f.placeCursor(5);
    f.trigger(8);
    QCOMPARE(sim->core()->pcField()->text(), QStringLiteral("004"));

    f.trigger(7);
    // Starts at -1 so that a read which leaves the variable alone cannot pass for a cleared
    // register.
    int v = -1;
    QVERIFY(sim->core()->reg(3, QString(), &v));
    QCOMPARE(v, 0);
    QVERIFY(sim->core()->scrpd(4, &v));
    QCOMPARE(v, 0);
    QVERIFY(!sim->core()->carryBit());
    QCOMPARE(sim->callStack()->count(), 0);
    QCOMPARE(sim->statusBar()->clockCount(), qint64(6));
    QCOMPARE(sim->core()->pcField()->text(), QStringLiteral("001"));
    QCOMPARE(f.simEditor.highlighted, QStringLiteral("main.psm#2"));
    QCOMPARE(f.enabled(), afterEnable);
}

// Covers three cursor positions in a row on one simulator, so each step builds on the state left
// by the one before: a valid line, a line behind the program, and a file that is not in the run.
void TstLMico8v3xSim::pcFromCursor()
{
    Mico8Sim f;
    QVERIFY(f.assemble(program));
    f.trigger(0);
    f.placeCursor(4);
    f.trigger(8);
    QCOMPARE(f.sim()->core()->pcField()->text(), QStringLiteral("003"));
    QCOMPARE(f.simEditor.highlighted, QStringLiteral("main.psm#4"));
    QCOMPARE(f.texts(), QStringList());

    // Below the last instruction: nothing changes.
    f.simEditor.cursorAt = 40;
    f.trigger(8);
    QCOMPARE(f.texts(), QStringList{"No command to execute!"});
    QCOMPARE(f.simEditor.highlighted, QStringLiteral("main.psm#4"));
    // A file outside the run.
    f.msg.entries.clear();
    f.simEditor.cursorPath = f.write(QStringLiteral("outside.psm"), "NOP\n");
    f.trigger(8);
    QCOMPARE(f.texts(), QStringList{"The current file not part of the project."});
    QCOMPARE(f.sim()->core()->pcField()->text(), QStringLiteral("003"));
    // The failed lookup keeps the displayed address 003 but takes the stepping commands away.
    // Reset and PC from cursor remain, so the user can get out of this state.
    QCOMPARE(f.enabled(), stepsDisabled);
}

// Each row changes at least one setting that a running simulator cannot take over and gives the
// name the message must carry. The last two rows change two settings at once: the register count
// comes first in the source, yet the other one is named, so the order of the checks decides and
// not the order of the directives.
void TstLMico8v3xSim::reload_data()
{
    QTest::addColumn<QByteArray>("directives");
    QTest::addColumn<QString>("setting");
    QTest::newRow("scratch pad") << QByteArray("#SET PROC::LMICO8V3X::INTSCRPDSIZE, 64\n") << "scrpdSize";
    QTest::newRow("clock") << QByteArray("#SET PROC::LMICO8V3X::CLKFREQ, 12500000\n") << "clkFreq";
    QTest::newRow("cycles") << QByteArray("#SET PROC::LMICO8V3X::INSTCLKCYCLECOUNT, 4\n") << "instrClkCnt";
    QTest::newRow("registers") << QByteArray("#SET PROC::LMICO8V3X::REGCOUNT, 16\n") << "regCount";
    QTest::newRow("scratch pad before registers")
        << QByteArray("#SET PROC::LMICO8V3X::REGCOUNT, 16\n#SET PROC::LMICO8V3X::INTSCRPDSIZE, 64\n") << "scrpdSize";
    QTest::newRow("clock before registers")
        << QByteArray("#SET PROC::LMICO8V3X::REGCOUNT, 16\n#SET PROC::LMICO8V3X::CLKFREQ, 1000000\n") << "clkFreq";
}

// A reload with changed processor settings is refused: no current instruction is left, stepping is
// off, and the simulator keeps the configuration it was started with. Restoring the settings and
// assembling again brings it back without a restart.
void TstLMico8v3xSim::reload()
{
    QFETCH(QByteArray, directives);
    QFETCH(QString, setting);

    Mico8Sim f;
    QVERIFY(f.assemble(program));
    f.trigger(0);
    QVERIFY(f.assemble(directives + program));
    // The back end may warn about overwriting a page value first.
    QCOMPARE(f.texts().last(), "At least one processor settings was changed. Please restart simulator or "
                               "restore the setting: " + setting);
    // Only one such message may appear, also for the rows with two changed settings, because the
    // first difference found ends the check.
    QCOMPARE(f.texts().filter("At least one").size(), 1);
    QVERIFY(!f.sim()->current());
    QCOMPARE(f.sim()->config().regCount, 32);
    QCOMPARE(f.enabled(), stepsDisabled);
    // The settings dialog may not close meanwhile.
    f.msg.entries.clear();
    QVERIFY(!f.plugin.configWidgetCloseRequest());
    QCOMPARE(f.texts(), QStringList{"The simulator must be disabled before closing the configuration dialog."});

    // Back to the old settings: the simulator follows again.
    f.msg.entries.clear();
    // All four settings are written back whichever row ran, so the same lines serve each row. They
    // have to be in place before the assembly, since that is when the running simulator compares
    // them.
    f.plugin.regCount = 32;
    f.plugin.scrpdSize = 32;
    f.plugin.clkFreq = 80000000;
    f.plugin.instrClkCnt = 2;
    QVERIFY(f.assemble(program));
    QCOMPARE(f.texts(), QStringList());
    QVERIFY(f.sim()->current());
    QCOMPARE(f.sim()->core()->pcField()->text(), QStringLiteral("001"));
}

// A reload finds its place again by line index, not by label or address. Index 2 held address 1
// before the edit; with two comment lines on top it holds the interrupt routine, so the counter
// shows 000. The frame added here stays on the call stack and causes the warning.
void TstLMico8v3xSim::reloadAfterEditAbove()
{
    Mico8Sim f;
    QVERIFY(f.assemble(program));
    f.trigger(0);
    QCOMPARE(f.sim()->currentLineIndex(), 2);
    nsProc::ProcSimCallStack::sCallStackItem_t frame;
    f.sim()->callStack()->add(frame);
    // Two lines inserted above: the same running line index now holds another instruction.
    QVERIFY(f.assemble("; one\n; two\n" + program));
    QCOMPARE(f.texts(), QStringList{"Call stack may becomes invalid due to reloading sources to simulator!"});
    QCOMPARE(f.msg.entries.last().type, ModMsgHookIf::eMsgTypeWarning);
    QCOMPARE(f.sim()->callStack()->count(), 1);
    QCOMPARE(f.simEditor.highlighted, QStringLiteral("main.psm#2"));
    QCOMPARE(f.sim()->core()->pcField()->text(), QStringLiteral("000"));

    // Nothing at or after the saved index any more.
    QVERIFY(f.assemble("isr: RETI\nstart: NOP\n"));
    QCOMPARE(f.texts(), QStringList{"Can not restore program counter. Please set manually from cursor."});
    QVERIFY(!f.sim()->current());
}

void TstLMico8v3xSim::reloadFailedThenGood()
{
    Mico8Sim f;
    QVERIFY(f.assemble(program));
    f.trigger(0);
    f.placeCursor(5);
    f.trigger(8);
    QCOMPARE(f.sim()->currentLineIndex(), 5);
    QVERIFY(!f.assemble(program + "        BAD r1\n"));
    QVERIFY(f.texts().contains("Need successfull assembled code for simulation."));
    QVERIFY(!f.sim()->current());
    // The saved line index survives the failure.
    QVERIFY(f.assemble(program));
    QVERIFY(f.sim()->current());
    QCOMPARE(f.sim()->current()->lineNo, 5);
    QCOMPARE(f.simEditor.highlighted, QStringLiteral("main.psm#5"));
    // Six instructions, as in the program itself: a reload replaces the instruction list. If it
    // added to the old one, there would be twelve here.
    QCOMPARE(f.sim()->program().size(), 6);
}

// Two ways in which a reload is refused, each with the text that Reset and PC from cursor must
// repeat later. The new sources load 0x11 and 0x22 where the old one loads 1 and 2, so the
// register values tell which program ran, if one did.
void TstLMico8v3xSim::refusedReloadArmsNothing_data()
{
    QTest::addColumn<QByteArray>("refused");
    QTest::addColumn<QString>("reason");
    QTest::newRow("settings changed") << QByteArray("#SET PROC::LMICO8V3X::REGCOUNT, 16\n"
                                                    "isr:   RETI\n"
                                                    "start: LOAD r1, 0x11\n"
                                                    "       LOAD r2, 0x22\n"
                                                    "       JUMP start\n")
                                      << "At least one processor settings was changed. Please restart simulator or "
                                         "restore the setting: regCount";
    QTest::newRow("assembly failed") << QByteArray("isr:   RETI\n"
                                                   "start: LOAD r1, 0x11\n"
                                                   "       BOGUS r2\n"
                                                   "       JUMP start\n")
                                     << "Need successfull assembled code for simulation.";
}

void TstLMico8v3xSim::refusedReloadArmsNothing()
{
    // Nothing of the old program runs after a refused reload, and Reset and
    // PC from cursor say why they cannot act, until a good assembly.
    QFETCH(QByteArray, refused);
    QFETCH(QString, reason);
    const QByteArray good = "isr:   RETI\n"
                            "start: LOAD r1, 1\n"
                            "       LOAD r2, 2\n"
                            "       JUMP start\n";
    Mico8Sim f;
    QVERIFY(f.start(good));
    // One step executes the load into r1 and leaves the load into r2 as the next instruction. If
    // the old program stayed armed, a further step would put 2 into r2.
    f.trigger(3);
    QCOMPARE(f.sim()->core()->registers()->valueField(1)->value(), 1);
    f.assemble(refused);
    QVERIFY2(f.texts().contains(reason), qPrintable(f.texts().join('\n')));
    QCOMPARE(f.enabled(), stepsDisabled);

    f.msg.entries.clear();
    f.trigger(7);
    f.placeCursor(2);
    f.trigger(8);
    // The reason appears twice, once for the reset and once for the cursor command. Both report
    // why the reload was refused, not the general text that there is no command.
    QCOMPARE(f.texts(), QStringList({reason, reason}));
    QCOMPARE(f.enabled(), stepsDisabled);
    QVERIFY(!f.sim()->current());
    f.msg.entries.clear();
    // Called directly, because the stepping commands are disabled and a trigger would not show
    // whether the simulator itself holds back. Each call reports an error and leaves the registers
    // alone: r1 keeps its 1, which also shows that the refused reset cleared nothing, and r2 stays
    // 0.
    f.sim()->simNextInstruction();
    f.sim()->simNextInstruction();
    QCOMPARE(f.texts(), QStringList({"No command to execute!", "No command to execute!"}));
    QCOMPARE(f.sim()->core()->registers()->valueField(1)->value(), 1);
    QCOMPARE(f.sim()->core()->registers()->valueField(2)->value(), 0);

    // A good assembly arms the new program (with the settings restored).
    f.plugin.regCount = 32;
    QVERIFY(f.assemble(good));
    QCOMPARE(f.enabled(), afterEnable);
    // After the reset the first step loads r1 and the second loads r2, so the 2 below proves that
    // the new program is running from its start.
    f.trigger(7);
    f.trigger(3);
    f.trigger(3);
    QCOMPARE(f.sim()->core()->registers()->valueField(2)->value(), 2);
}

// Closing the settings dialog is allowed before the start and after the stop, and refused in
// between with a single error that carries neither a help link nor a source link.
void TstLMico8v3xSim::settingsDialogRefused()
{
    Mico8Sim f;
    QVERIFY(f.plugin.configWidgetCloseRequest());
    QVERIFY(f.assemble(program));
    f.trigger(0);
    f.msg.entries.clear();
    QVERIFY(!f.plugin.configWidgetCloseRequest());
    QCOMPARE(f.msg.entries.size(), 1);
    QCOMPARE(f.msg.entries.first().type, ModMsgHookIf::eMsgTypeError);
    QVERIFY(f.msg.entries.first().hlpUrl.isEmpty());
    QVERIFY(f.msg.entries.first().srcUrl.isEmpty());
    f.trigger(0);
    QVERIFY(f.plugin.configWidgetCloseRequest());
}

// Leaving the module has to shut down a simulator that is still running. The QPointer turns null
// only when the widget is destroyed, so the check tells deletion apart from mere hiding or removal
// from the dock.
void TstLMico8v3xSim::deactivationDisables()
{
    auto* f = new Mico8Sim;
    QVERIFY(f->assemble(program));
    f->trigger(0);
    QPointer<QWidget> core(f->sim()->core());
    f->plugin.modExitIntermod();
    QVERIFY(!f->plugin.simulator());
    QVERIFY(core.isNull());
    QVERIFY(f->simWidgets().isEmpty());
    f->plugin.modInitIntermod();
    delete f;
}

// Fixes number, help anchor, severity and text of each message together. The column linked says
// whether the message points to the current instruction; the first four and the last three do not.
void TstLMico8v3xSim::messageTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "errNoOpcodeToExec" << false << false << "No command to execute!";
    QTest::newRow("1") << 1 << "errNoOpcodeAtIntVect" << false << false << "No instruction at interrupt vector: 0";
    QTest::newRow("2") << 2 << "errNoOpcodeAssembled" << false << false
                       << "Need successfull assembled code for simulation.";
    QTest::newRow("3") << 3 << "warnCallStackInvalidDueToReload" << true << false
                       << "Call stack may becomes invalid due to reloading sources to simulator!";
    QTest::newRow("4") << 4 << "errCallStackOverflow" << false << true << "Call stack overflow!";
    QTest::newRow("5") << 5 << "errCallStackEmpty" << false << true << "Call stack is empty! Nothing to return.";
    QTest::newRow("6") << 6 << "errCallStackInvalidRetAddr" << false << true
                       << "Call stack contains an invalid return address.";
    QTest::newRow("7") << 7 << "errScrpdRd" << false << true << "Can not read scratchpad value.";
    QTest::newRow("8") << 8 << "errScrpdWr" << false << true << "Can not write scratchpad value.";
    QTest::newRow("9") << 9 << "warnIODevAddedToRd" << true << true
                       << "An IO device was added to read. Please type in your value.";
    QTest::newRow("10") << 10 << "errIODevRd" << false << true << "Can not read IO value.";
    QTest::newRow("11") << 11 << "errRegRd" << false << true << "Can not get value of register: name";
    QTest::newRow("12") << 12 << "errHwBuildRd" << false << true << "Can not read hwbuild value.";
    QTest::newRow("13") << 13 << "errProcSetChanged" << false << false
                        << "At least one processor settings was changed. Please restart simulator or restore the "
                           "setting: name";
    QTest::newRow("14") << 14 << "errPcRestore" << false << false
                        << "Can not restore program counter. Please set manually from cursor.";
    QTest::newRow("15") << 15 << "errPcNoPrjFile" << false << false << "The current file not part of the project.";
}

// Signs each message directly with the text "name" and the number 0, so a row shows which of the
// two its text uses: rows 11 and 13 take the name, row 1 the number, and the others neither.
void TstLMico8v3xSim::messageTable()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(bool, warning);
    QFETCH(bool, linked);
    QFETCH(QString, text);

    Mico8Sim f;
    QVERIFY(f.assemble(program));
    f.trigger(0);
    f.msg.entries.clear();
    f.sim()->signMsg(LMico8v3xSim::eMsgType_t(type), QStringLiteral("name"), 0);
    QCOMPARE(f.msg.entries.size(), 1);
    const FakeMsg::Entry& e = f.msg.entries.first();
    QCOMPARE(e.text, text);
    QCOMPARE(e.type, warning ? ModMsgHookIf::eMsgTypeWarning : ModMsgHookIf::eMsgTypeError);
    QCOMPARE(e.hlpUrl.toString(), "pageid://lmico8v3xsimmessages#" + id);
    if (linked) {
        // The visible name counts lines from one and the fragment from zero, so the current
        // instruction on index 2 reads main.psm#3 and carries the fragment 2.
        QCOMPARE(e.srcUrl.displayName(), QStringLiteral("main.psm#3"));
        QCOMPARE(e.srcUrl.fragment(), QStringLiteral("2"));
        QCOMPARE(e.srcUrl.path(), f.mainPath());
    } else {
        QVERIFY(e.srcUrl.isEmpty());
    }
}

// Call stack overflow normally links to the current instruction. After a refused reload there is
// none, and the message must come without a link. 16 is one past the last number in the table and
// gives an internal error with no links at all.
void TstLMico8v3xSim::messageWithoutCurrentInstruction()
{
    Mico8Sim f;
    QVERIFY(f.assemble(program));
    f.trigger(0);
    QVERIFY(f.assemble("#SET PROC::LMICO8V3X::REGCOUNT, 16\n" + program));
    QVERIFY(!f.sim()->current());
    f.msg.entries.clear();
    f.sim()->signMsg(LMico8v3xSim::errCallStackOverflow, QString(), 0);
    f.sim()->signMsg(LMico8v3xSim::eMsgType_t(16), QString(), 0);
    QCOMPARE(f.texts(), (QStringList{"Call stack overflow!", "Internal error: Unsupported simulator message."}));
    QVERIFY(f.msg.entries.at(0).srcUrl.isEmpty());
    QVERIFY(f.msg.entries.at(1).hlpUrl.isEmpty());
    QVERIFY(f.msg.entries.at(1).srcUrl.isEmpty());
}

// Five devices cover the cases: pad fills the scratch pad, leds is an output at port 5, keys an
// input at port 2, off is enabled but not for simulation, and far sits at 300, outside the port
// range. Only far causes a message, and it does not stop the start.
void TstLMico8v3xSim::ioDevices()
{
    Mico8Sim f;
    QVERIFY(f.assemble("#SET IODEV::pad::EN, TRUE\n"
                       "#SET IODEV::pad::SIMEN, TRUE\n"
                       "#SET IODEV::pad::SIZE, 32\n"
                       "#SET IODEV::pad::INITVALUE, 7\n"
                       "#SET PROC::LMICO8V3X::INTSCRPDIODEV, IODEV::pad\n"
                       "#SET IODEV::leds::EN, TRUE\n"
                       "#SET IODEV::leds::SIMEN, TRUE\n"
                       "#SET IODEV::leds::TYPE, REG\n"
                       "#SET IODEV::leds::SIZE, 1\n"
                       "#SET IODEV::leds::BASEADDR, 5\n"
                       "#SET IODEV::leds::SIMACCESSMODE, WR\n"
                       "#SET IODEV::keys::EN, TRUE\n"
                       "#SET IODEV::keys::SIMEN, TRUE\n"
                       "#SET IODEV::keys::TYPE, FIFO\n"
                       "#SET IODEV::keys::SIZE, 4\n"
                       "#SET IODEV::keys::BASEADDR, 2\n"
                       "#SET IODEV::off::EN, TRUE\n"
                       "#SET IODEV::off::TYPE, REG\n"
                       "#SET IODEV::off::SIZE, 1\n"
                       "#SET IODEV::off::BASEADDR, 9\n"
                       "#SET IODEV::far::EN, TRUE\n"
                       "#SET IODEV::far::SIMEN, TRUE\n"
                       "#SET IODEV::far::TYPE, REG\n"
                       "#SET IODEV::far::SIZE, 1\n"
                       "#SET IODEV::far::BASEADDR, 300\n" +
                       program));
    f.msg.entries.clear();
    f.trigger(0);
    QVERIFY(f.sim());
    int v = 0;
    // Cell 31 is the last of the 32, so the 7 found there shows that the initial value reaches the
    // end of the pad.
    QVERIFY(f.sim()->core()->scrpd(31, &v));
    QCOMPARE(v, 7);
    // The panel shows the port devices; the pad device and the one not simulated are not there.
    QCOMPARE(f.sim()->ioPanel()->ioPlugins().size(), 2);
    QVERIFY(f.sim()->ioPanel()->ioPluginFor(5, nsProc::ProcSimIOPluginIf::eDirectionOut));
    QVERIFY(f.sim()->ioPanel()->ioPluginFor(2, nsProc::ProcSimIOPluginIf::eDirectionIn));
    QCOMPARE(f.texts(), QStringList{"IO device IODEV::far lies outside the port range and is not simulated."});
}

// The entry "kept" acts as a marker: it survives a focus change of another owner and is cleared
// when the simulator's own view gets the focus.
void TstLMico8v3xSim::focus()
{
    Mico8Sim f;
    QVERIFY(f.assemble(program));
    f.trigger(0);
    f.msg.entries.clear();
    f.msg.showErrorMessage("kept", QUrl(), nsModMsg::MsgUrl());
    // Another owner's widget: nothing happens.
    f.sim()->setFocus(ModGuiHookIf::eLocationDockLeft, &f.plugin, nullptr);
    QCOMPARE(f.texts(), QStringList{"kept"});
    // Clears the current dock widget, so the comparison that follows can only succeed if setFocus
    // itself brings the core view to the front.
    f.gui.current[ModGuiHookIf::eLocationDockLeft] = nullptr;
    f.sim()->setFocus(ModGuiHookIf::eLocationDockLeft, f.sim(), f.sim()->core());
    QCOMPARE(f.gui.currentWidget(ModGuiHookIf::eLocationDockLeft), static_cast<QWidget*>(f.sim()->core()));
    QCOMPARE(f.texts(), QStringList());
}

// Registers hold 8 bits, so input above 255 is cut to 255. Octal 400 is 256, just one too many;
// decimal 300 is well above; hexadecimal 1b is 27 and passes unchanged, in lower case as well.
void TstLMico8v3xSim::typedRegisterReachesTheProgramClamped_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("used");
    QTest::newRow("oct 400") << 8 << "400" << 255;
    QTest::newRow("dec 300") << 10 << "300" << 255;
    QTest::newRow("hex 1b") << 16 << "1b" << 0x1B;
}

void TstLMico8v3xSim::typedRegisterReachesTheProgramClamped()
{
    // Typed, not confirmed (the tool buttons take no focus), then stepped.
    QFETCH(int, base);
    QFETCH(QString, typed);
    QFETCH(int, used);
    Mico8Sim f;
    // The run starts at address 1, the copy from r1 to r2, so a single step carries the typed
    // value into a second register, where it can be read apart from the edit field.
    QVERIFY(f.start("isr:   RETI\n"
                    "start: LOAD r2, r1\n"
                    "       NOP\n"));
    f.trigger(base == 8 ? 11 : base == 10 ? 9 : 10);
    nsProc::ProcSimEdtNumeric* edit = f.sim()->core()->registers()->valueField(1);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // Before the step the field still shows the raw input, even when it is too large. The step
    // takes the value over, and afterwards the field itself shows the limited value in its normal
    // form.
    QCOMPARE(edit->text(), typed);
    f.trigger(3);
    QCOMPARE(f.texts(), QStringList());
    QCOMPARE(f.sim()->core()->registers()->valueField(2)->value(), used);
    QCOMPARE(f.sim()->core()->registers()->valueField(2)->text(), edit->valueText(used));
    QCOMPARE(edit->text(), edit->valueText(used));
}

QTEST_MAIN(TstLMico8v3xSim)
#include "tst_lmico8v3xsim.moc"
