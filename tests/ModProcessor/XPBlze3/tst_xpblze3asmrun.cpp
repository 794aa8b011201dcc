// The PicoBlaze 3 back end driven by the real assembler front end, bound
// through the back-end interface as the processor plug-in forwards to it.
#include "../../ModAsmFe/AsmFeRunFixture.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3AsmBe.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Config.h"

#include <QtTest>

using namespace nsAsmFeTest;
using nsModAsmFe::ModAsmFe;

namespace
{

/// The plug-in's side of the binding: the settings record and the forwarding.
class XPBlze3Binding : public ModAsmFePluginIfBackend
{
public:
    QString processorName() override { return QStringLiteral("Xilinx PicoBlaze 3"); }
    QString processorDefine() override { return be.processorDefine(); }
    QHash<QString, int>* regNames() override { return be.regNames(); }
    QHash<QString, int>* regBankNames() override { return nullptr; }
    // Fetches the page layout of the current run from the front end before the back end starts, so
    // that a page size set in the source reaches the vector check. It fails if no front end is
    // bound or if the front end gives no layout.
    bool assembleStage1() override
    {
        // The call needs a place for this third value, but it is not passed on to the back end.
        bool sharedHigh = false;
        if (!hook || !hook->instMemConfig(&config.pageSize, &config.pageCount, &sharedHigh))
            return false;
        return be.assembleStage1(&config);
    }
    bool assembleStage2() override { return be.assembleStage2(); }
    void setAssembled(bool) override {}
    int beConfig() override { return config.pageSize; }

    // Declared before be, so it is destroyed after it: the record whose address stage 1 hands over
    // outlives the back end.
    nsXPBlze3::XPBlze3Config config;
    nsXPBlze3::XPBlze3AsmBe be;
};

/// A front end with the PicoBlaze 3 bound.
class XPBlze3Run : public RunFixture
{
public:
    XPBlze3Run()
    {
        // The back end object registers itself for messages and as an inter-module plug-in, while
        // the binding stands in for it as the processor. The casts pick the interface, and with it
        // the overload of registerPlugin().
        msg.registerPlugin(static_cast<ModMsgPluginIf*>(&binding.be));
        mod->registerPlugin(static_cast<ModAsmFePluginIfInterMod*>(&binding.be));
        mod->registerPlugin(static_cast<ModAsmFePluginIfBackend*>(&binding));
    }
    ~XPBlze3Run()
    {
        // The binding is a member of this class and is destroyed before the base class, which
        // holds the front end. It has to be unregistered here, or the front end would be left with
        // pointers to a dead object.
        mod->unregisterPlugin(static_cast<ModAsmFePluginIfBackend*>(&binding));
        mod->unregisterPlugin(static_cast<ModAsmFePluginIfInterMod*>(&binding.be));
    }

    void run(const QByteArray& text)
    {
        open({write(QStringLiteral("main.psm"), text)});
        mod->assemble(ModAsmFe::eAssembleEventNone);
    }

    XPBlze3Binding binding;
};

// 0x3FF is 1023, the interrupt vector. Programs append this text so that the check for an
// instruction there is met.
const QByteArray vector = "#ORG ADDR, 0x3FF\n"
                          "isr:    RETI ENABLE\n";

} // namespace

class TstXPBlze3AsmRun : public QObject
{
    Q_OBJECT

private slots:
    void assemblesAProgram();
    void reportsEveryFaultyInstruction();
    void directives();
    void pageSizeBelowTheVector();
    void targetBeyondTheAddressField();
    void scrpdDevice_data();
    void scrpdDevice();
    void exampleProgram();
};

void TstXPBlze3AsmRun::assemblesAProgram()
{
    XPBlze3Run f;
    // The #EQU line takes no address, so start is 0, loop 1 and subr 6. That gives CALL Z, subr
    // the word 31006 and JUMP loop the word 34001.
    f.run("#EQU PORT, 0x10\n"
          "start:  LOAD s0, 0\n"
          "loop:   WRPRT s0, PORT\n"
          "        ADD s0, 1\n"
          "        WRMEM s0, (s1)\n"
          "        CALL Z, subr\n"
          "        JUMP loop\n"
          "subr:   RET C\n" + vector);
    QVERIFY2(f.mod->isAssembled(), qPrintable(f.findings().join('\n')));
    QCOMPARE(f.words(), (QStringList{"00000", "2C010", "18001", "2F010", "31006", "34001", "2B800", "38001"}));
    QCOMPARE(f.findings(), QStringList());
}

void TstXPBlze3AsmRun::reportsEveryFaultyInstruction()
{
    XPBlze3Run f;
    // Six lines with one fault each, followed by a valid vector. Each fault must give exactly one
    // finding, in source order, so a refused instruction may not end the run. A finding closes
    // with the line number counted from 1 and, after the bar, from 0.
    f.run("start:  ADD s0, 256\n"
          "        RDMEM s3, 64\n"
          "        RDPRT s0, s1\n"
          "        STAR s0, s1\n"
          "        HWBUILD s0\n"
          "        ROL s5, s1\n" + vector);
    QVERIFY(!f.mod->isAssembled());
    QCOMPARE(f.findings(), (QStringList{
                               "Value \"256\"exceeds maximum of \"255\"! @main.psm#1|0",
                               "Address \"64\"exceeds scratchpad size of \"63\"! @main.psm#2|1",
                               "The register needs to be enclosed with parentheses: \"s1\" @main.psm#3|2",
                               "Unsupported instruction: STAR @main.psm#4|3",
                               "Unsupported instruction: HWBUILD @main.psm#5|4",
                               "Unsupported argument: s1 @main.psm#6|5",
                           }));
    QVERIFY(f.errorIds().contains(QStringLiteral("errExceededScrpdSize")));
    QCOMPARE(f.msg.entries.last().hlpUrl.host(), QStringLiteral("asmfemessages"));
}

void TstXPBlze3AsmRun::directives()
{
    XPBlze3Run f;
    f.run("#SET PROC::XPBLZE3::CLKFREQ, 25000000\n"
          "#SET PROC::XPBLZE3::INTVECTOR, 0x10\n"
          "#SET PROC::XPBLZE3::SCRPDSIZE, 128\n"
          "start:  LOAD s0, 1\n" + vector);
    QVERIFY2(f.mod->isAssembled(), qPrintable(f.findings().join('\n')));
    QCOMPARE(f.binding.config.clkFreq, 25000000.0);
    QCOMPARE(f.binding.config.intVectorAddr, 1023);
    QCOMPARE(f.binding.config.scrpdSize, 64);
    // The two the PicoBlaze 3 does not take are left to the usage check.
    QCOMPARE(f.warningIds(), (QStringList{"warnSetIgnoring", "warnSetIgnoring"}));
    // The list holds one word per instruction, without the gap between address 0 and the vector at
    // 1023.
    QCOMPARE(f.words(), (QStringList{"00001", "38001"}));
}

void TstXPBlze3AsmRun::pageSizeBelowTheVector()
{
    XPBlze3Run f;
    // No vector is appended, as address 1023 does not exist in a page of 512 words. The run must
    // stop at the page size error and not also report a missing instruction.
    f.run("#SET INSTMEM::PAGESIZE, 512\n"
          "start:  LOAD s0, 1\n");
    QVERIFY(!f.mod->isAssembled());
    // The vector error belongs to no source line, so nothing stands around its bar.
    QCOMPARE(f.findings(), (QStringList{"Overwriting gui configuration: pageSize @main.psm#1|0",
                                        "Interrupt vector address is located out of memory: 1023 @|"}));
    QCOMPARE(f.binding.config.pageSize, 512);
}

void TstXPBlze3AsmRun::targetBeyondTheAddressField()
{
    XPBlze3Run f;
    // With pages of 2048 words, far at 0x400 (1024) is a valid place for code but one more than a
    // jump can reach. near is address 2, and the jump back from far to address 0 is fine.
    f.run("#SET INSTMEM::PAGESIZE, 2048\n"
          "start:  JUMP far\n"
          "        CALL NC, near\n"
          "near:   RET\n" + vector +
          "#ORG ADDR, 0x400\n"
          "far:    JUMP start\n");
    QVERIFY(!f.mod->isAssembled());
    QCOMPARE(f.findings(), (QStringList{"Overwriting gui configuration: pageSize @main.psm#1|0",
                                        "Target address of \"far\"exceeds maximum of \"1023\"! @main.psm#2|1"}));
    // The page size notice is among the findings but is not an error, so only the target is
    // listed.
    QCOMPARE(f.errorIds(), QStringList{"errExceededMaxAddr"});
    // The other records are encoded all the same.
    nsModAsmFe::Opcode* call = f.mod->opcodeList()->first()->next;
    // CALL NC is 0x31C00, and the address of near, 2, is added in the low bits.
    QCOMPARE(call->codeWord, 0x31C02u);
}

void TstXPBlze3AsmRun::scrpdDevice_data()
{
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<QStringList>("findings");
    QTest::newRow("128 cells against 64")
        << QByteArray("128") << QStringList{"Scratchpad IO device size does not match scratch pad size. @|"};
    QTest::newRow("64 cells") << QByteArray("64") << QStringList();
}

void TstXPBlze3AsmRun::scrpdDevice()
{
    QFETCH(QByteArray, size);
    QFETCH(QStringList, findings);

    XPBlze3Run f;
    // Here the device comes from directives in the source, so both stages see it as in a real run,
    // and not as a record added by hand.
    f.run("#SET IODEV::scrpd::EN, TRUE\n"
          "#SET IODEV::scrpd::SIZE, " + size + "\n"
          "#SET PROC::XPBLZE3::SCRPDIODEV, IODEV::scrpd\n"
          "start:  LOAD s0, 1\n" + vector);
    QCOMPARE(f.findings(), findings);
    QCOMPARE(f.mod->isAssembled(), findings.isEmpty());
    // Checked in both rows: stage 1 stores the name, and a size mismatch found in stage 2 does not
    // take it back.
    QCOMPARE(f.binding.config.scrpdIODev, QStringLiteral("IODEV::scrpd"));
}

void TstXPBlze3AsmRun::exampleProgram()
{
    XPBlze3Run f;
    QStringList files;
    for (const char* name : {"main.psm", "delay.psm", "isr.psm"}) {
        // NUBLO_SOURCE_DIR must be defined by the build as a string literal, since it is joined to
        // the path at compile time. The sources are copied into the fixture's folder and assembled
        // there.
        QFile src(QStringLiteral(NUBLO_SOURCE_DIR "/examples/pblaze3/src/") + QLatin1String(name));
        QVERIFY(src.open(QIODevice::ReadOnly));
        files << f.write(QLatin1String(name), src.readAll());
    }
    f.open(files);
    f.mod->assemble(ModAsmFe::eAssembleEventNone);
    QVERIFY2(f.mod->isAssembled(), qPrintable(f.findings().join('\n')));
    QCOMPARE(f.findings(), QStringList());
    // The value differs from the default of 80000000, so it must come from a directive in the
    // example itself.
    QCOMPARE(f.binding.config.clkFreq, 50000000.0);
}

QTEST_MAIN(TstXPBlze3AsmRun)
#include "tst_xpblze3asmrun.moc"
