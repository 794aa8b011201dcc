// The Mico8 back end driven by the real assembler front end through the
// processor plug-in, bound as the processor module binds it.
#include "../../ModAsmFe/AsmFeRunFixture.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3x.h"

#include <QtTest>

using namespace nsAsmFeTest;
using nsModAsmFe::ModAsmFe;

namespace
{

/// A front end with the Mico8 bound.
class Mico8Run : public RunFixture
{
public:
    // The base class is built first, so the message window and the front end exist when the
    // plug-in registers with them. Registration comes before modInitIntermod and after modInit.
    Mico8Run()
    {
        // As the processor module activates it.
        plugin.modInit();
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(&plugin));
        mod->registerPlugin(static_cast<ModAsmFePluginIfBackend*>(&plugin));
        plugin.modInitIntermod();
    }
    // Undoes the constructor in reverse order. This body runs before any member or the base is
    // destroyed, so both registries are still alive when the plug-in leaves them.
    ~Mico8Run()
    {
        plugin.modExitIntermod();
        mod->unregisterPlugin(static_cast<ModAsmFePluginIfBackend*>(&plugin));
        msg.unregisterPlugin(static_cast<ModMsgPluginIf*>(&plugin));
        plugin.modExit();
    }

    // Writes the text as main.asm, opens it as the only source and assembles it. The outcome is
    // complete on return and is read from the front end, the messages and the plug-in.
    void run(const QByteArray& text)
    {
        open({write(QStringLiteral("main.asm"), text)});
        mod->assemble(ModAsmFe::eAssembleEventNone);
    }

    // Also holds the processor configuration, which is why the tests read register count, clock
    // and device name from it after a run.
    nsLMico8v3x::LMico8v3x plugin;
};

} // namespace

// Assembles real source text, so parsing, directives, encoding and messages are checked together
// with the plug-in's configuration. Each test uses a fresh front end and plug-in, and so starts
// from the default configuration.
class TstLMico8v3xAsmRun : public QObject
{
    Q_OBJECT

private slots:
    void assemblesAProgram();
    void reportsEveryFaultyInstruction();
    void directivesThroughTheFrontEnd();
    void refusedDirective();
    void startAddressChecked();
    void scrpdDevice_data();
    void scrpdDevice();
};

void TstLMico8v3xAsmRun::assemblesAProgram()
{
    Mico8Run f;
    f.run("isr:    RETI\n"
          "start:  LOAD r1, 200\n"
          "        LOAD r2, 100\n"
          "        ADD r1, r2\n"
          "        WRPRT r1, 5\n"
          "        JUMP start\n");
    QVERIFY2(f.mod->isAssembled(), qPrintable(f.findings().join('\n')));
    // JUMP sits at address 5 and goes to start at 1; the distance 1 - 5 = -4 appears as FFC in the
    // low 12 bits. In ADD the second register starts at bit 3, so r2 gives 0x10, and port 5 in
    // WRPRT gives 0x28 in the same way.
    QCOMPARE(f.words(), (QStringList{"3A000", "121C8", "12264", "08110", "2E128", "3BFFC"}));
    QCOMPARE(f.findings(), QStringList());
    QCOMPARE(f.plugin.pageSize, 1024);
    QCOMPARE(f.plugin.pageCount, 1);
}

void TstLMico8v3xAsmRun::reportsEveryFaultyInstruction()
{
    Mico8Run f;
    f.run("start:  ADD r1, 256\n"
          "        RDMEM r2, 32\n"
          "        RDPRT r0, 32\n"
          "        RDMEM r2, r3\n"
          "        CLR\n"
          "        CLR NZ\n"
          "        ADD r1\n"
          "        star r1, r2\n");
    QVERIFY(!f.mod->isAssembled());
    // Every line is reported, so one fault does not hide the next. The scratchpad limit 31 follows
    // from the default size of 32. A missing second operand shows as an empty argument, and the
    // mnemonic is reported in capitals although the source has it in lower case.
    QCOMPARE(f.findings(), (QStringList{
                               "Value \"256\"exceeds maximum of \"255\"! @main.asm#1|0",
                               "Address \"32\"exceeds scratchpad size of \"31\"! @main.asm#2|1",
                               "Address \"32\"exceeds port range of \"31\"! @main.asm#3|2",
                               "The register needs to be enclosed with parentheses: \"r3\" @main.asm#4|3",
                               "Missing argument. @main.asm#5|4",
                               "Unsupported argument: NZ @main.asm#6|5",
                               "Unsupported argument:  @main.asm#7|6",
                               "Unsupported instruction: STAR @main.asm#8|7",
                           }));
    // Help links: the back end's table and the front end's.
    QCOMPARE(f.msg.entries.last().hlpUrl.toString(), QStringLiteral("pageid://asmfemessages#errOcUnsupported"));
    QVERIFY(f.errorIds().contains(QStringLiteral("errExceededMaxNumeric")));
}

void TstLMico8v3xAsmRun::directivesThroughTheFrontEnd()
{
    Mico8Run f;
    // Directives take no address: NOP lands at 0 and LOAD at 1, which satisfies the start-address
    // check.
    f.run("#SET proc::lmico8v3x::regcount, 16\n"
          "#SET PROC::LMICO8V3X::CLKFREQ, 25000000\n"
          "#SET PROC::LMICO8V3X::INSTCLKCYCLECOUNT, 4\n"
          "        NOP\n"
          "start:  LOAD r16, 1\n");
    QVERIFY2(f.mod->isAssembled(), qPrintable(f.findings().join('\n')));
    QCOMPARE(f.plugin.regCount, 16);
    QCOMPARE(f.plugin.clkFreq, 25000000.0);
    QCOMPARE(f.plugin.instrClkCnt, 4);
    // The back end used them, so the usage check names none.
    QCOMPARE(f.findings(), QStringList());
    QCOMPARE(f.words(), (QStringList{"10000", "13001"}));
    // The directives' values stay in the record and are saved with the project.
    f.prj.registerPlugin(static_cast<ModPrjPluginIfInterMod*>(&f.plugin));
    // The project has to be registered first, since wrCfg writes through it. The 0 given to each
    // lookup below is the fallback, so a value that was not saved would fail the comparison.
    f.plugin.wrCfg();
    QCOMPARE(f.prj.tree.value(QStringLiteral("LMico8v3x/clkFreq"), 0), 25000000);
    QCOMPARE(f.prj.tree.value(QStringLiteral("LMico8v3x/regCount"), 0), 16);
    QCOMPARE(f.prj.tree.value(QStringLiteral("LMico8v3x/instrClkCnt"), 0), 4);
}

void TstLMico8v3xAsmRun::refusedDirective()
{
    Mico8Run f;
    f.run("#SET PROC::LMICO8V3X::REGCOUNT, 24\n"
          "        NOP\n"
          "        NOP\n");
    QVERIFY(!f.mod->isAssembled());
    // The two NOPs would assemble by themselves, so the directive is the only cause of failure and
    // the only finding.
    QCOMPARE(f.findings(), QStringList{"Invalid register count of 24! @main.asm#1|0"});
    // A refused value is not stored; the default register count stays.
    QCOMPARE(f.plugin.regCount, 32);
}

void TstLMico8v3xAsmRun::startAddressChecked()
{
    Mico8Run f;
    // The single instruction takes address 0 and leaves the start address 1 empty.
    f.run("        NOP\n");
    QVERIFY(!f.mod->isAssembled());
    // The finding concerns an address without an instruction, so its file and line are empty.
    QCOMPARE(f.findings(), QStringList{"Missing instruction at start address. @|"});
}

void TstLMico8v3xAsmRun::scrpdDevice_data()
{
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<QStringList>("findings");
    // The program sets no scratchpad size, so the device is measured against the default of 32.
    QTest::newRow("64 cells against 32")
        << QByteArray("64") << QStringList{"Scratchpad IO device size does not match scratch pad size. @|"};
    QTest::newRow("32 cells") << QByteArray("32") << QStringList();
}

void TstLMico8v3xAsmRun::scrpdDevice()
{
    QFETCH(QByteArray, size);
    QFETCH(QStringList, findings);

    Mico8Run f;
    // The front end builds the device from the first two directives, and the third one names it in
    // exactly the same spelling.
    f.run("#SET IODEV::scrpd::EN, TRUE\n"
          "#SET IODEV::scrpd::SIZE, " + size + "\n"
          "#SET PROC::LMICO8V3X::INTSCRPDIODEV, IODEV::scrpd\n"
          "        NOP\n"
          "        NOP\n");
    QCOMPARE(f.findings(), findings);
    QCOMPARE(f.mod->isAssembled(), findings.isEmpty());
    // The name was accepted in stage 1 and stays in the configuration even when the size
    // comparison in stage 2 then fails.
    QCOMPARE(f.plugin.scrpdIODev, QStringLiteral("IODEV::scrpd"));
}

QTEST_MAIN(TstLMico8v3xAsmRun)
#include "tst_lmico8v3xasmrun.moc"
