// PicoBlaze 6 programs through the real assembler front end with the
// PicoBlaze 6 plug-in bound as its back end.
#include "../ModAsmFe/AsmFeRunFixture.h"

#include "ModAsmFe/AsmElements/Opcode.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6.h"

#include "TestSupport.h"

#include <QtTest>

using nsAsmFeTest::RunFixture;
using nsModAsmFe::ModAsmFe;

namespace
{

/// The plug-in activated the way the processor module does it.
class Bound
{
public:
    // The fixture must be declared before the Bound that uses it. Locals are destroyed in reverse
    // order, so the plug-in can still unregister from a living front end.
    explicit Bound(RunFixture& f) : fixture(f)
    {
        proc.modInit();
        // The hooks are set before modInitIntermod and rdCfg, since rdCfg reads its settings
        // through the project hook.
        proc.ModMsgPluginIf::hook = &f.msg;
        proc.ModPrjPluginIfInterMod::hook = &f.prj;
        f.mod->registerPlugin(static_cast<ModAsmFePluginIfBackend*>(&proc));
        proc.modInitIntermod();
        proc.rdCfg();
    }
    ~Bound()
    {
        // Undoes the constructor in reverse order, so the plug-in leaves the front end before its
        // own modExit.
        proc.modExitIntermod();
        fixture.mod->unregisterPlugin(static_cast<ModAsmFePluginIfBackend*>(&proc));
        proc.modExit();
    }
    // A copy would unregister and shut down a second time.
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;

    RunFixture& fixture;
    nsXPBlze6::XPBlze6 proc;
};

// Collects the code words by following the opcode list's next pointers, so the result has the
// order of that list.
QList<unsigned int> words(RunFixture& f)
{
    QList<unsigned int> out;
    for (nsModAsmFe::Opcode* oc = f.mod->opcodeList()->first(); oc; oc = oc->next)
        out << oc->codeWord;
    return out;
}

} // namespace

// Runs whole source texts through the real front end, with the plug-in bound as back end by Bound,
// and checks what comes out: code words, messages with their source lines, and settings changed by
// directives. Each run needs its own RunFixture with a Bound declared after it, so that nothing
// carries over from one program to the next.
class TstXPBlze6Run : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    void programEncodes();
    void everyFaultyInstructionOnce();
    void directivesFromSource();
    void vectorOnEveryPage();
};

void TstXPBlze6Run::programEncodes()
{
    RunFixture f;
    Bound b(f);
    f.run("#EQU PORT, 0x42\n"
          "start:  LOAD s1, 0x10\n"
          "loop:   WRPRT s1, PORT\n"
          "        WRPRT 0xAB, 3\n"
          "        RDMEM sA, (sB)\n"
          "        CALL NZ, subr\n"
          "        JUMP loop\n"
          "subr:   REGBANK B\n"
          "        RET C\n"
          "#ORG ADDR, 0x3FF\n"
          "isr:    RETI ENABLE\n");
    QVERIFY2(f.msg.errors().isEmpty(), qPrintable(f.msg.errors().join(QLatin1Char('\n'))));
    QVERIFY(f.mod->isAssembled());
    // Labels resolve to instruction addresses: loop is 1 and subr is 6, which gives 0x22001 for
    // the jump and 0x34006 for the call. The #EQU and #ORG lines add no words.
    QCOMPARE(words(f), (QList<unsigned int>{0x01110, 0x2D142, 0x2BAB3, 0x0AAB0, 0x34006, 0x22001, 0x37001, 0x39000,
                                            0x29001}));
    QCOMPARE(f.msg.warnings(), QStringList{});
}

void TstXPBlze6Run::everyFaultyInstructionOnce()
{
    RunFixture f;
    Bound b(f);
    f.run("start:  LOAD s1, 256\n"
          "        ADD s2, s3\n"
          "        RDMEM s0, s1\n"
          "        JUMP s1, s2\n"
          "#ORG ADDR, 0x3FF\n"
          "isr:    RETI ENABLE\n");
    QVERIFY(!f.mod->isAssembled());
    QCOMPARE(f.msg.errors(), (QStringList{QStringLiteral("Value \"256\"exceeds maximum of \"255\"!"),
                                          QStringLiteral("The register needs to be enclosed with parentheses: \"s1\""),
                                          QStringLiteral("The registers needs to be enclosed with parentheses!")}));
    QStringList lines;
    for (const FakeMsg::Entry& e : f.msg.entries)
        if (e.type == ModMsgHookIf::eMsgTypeError) {
            QCOMPARE(e.srcUrl.path(), f.dir.path() + QStringLiteral("/prj/main.psm"));
            QCOMPARE(e.hlpUrl.host(), QStringLiteral("xpblze6asmbemessages"));
            lines << e.srcUrl.fragment() + QLatin1Char(' ') + e.srcUrl.displayName();
        }
    // The fragment counts lines from 0 and the display name from 1, so the pairs also pin the two
    // conventions against each other.
    QCOMPARE(lines, (QStringList{"0 main.psm#1", "2 main.psm#3", "3 main.psm#4"}));
    // Stage 1 fails in its group; no address message follows.
    QVERIFY(!f.msg.groupResults.isEmpty());
}

void TstXPBlze6Run::directivesFromSource()
{
    RunFixture f;
    Bound b(f);
    // The project lets SETs override the settings silently.
    f.prj.setValue(QStringLiteral("AsmFe/behavior/set"), 2);
    // The first directive is in lower case to show that group and parameter names match regardless
    // of case.
    f.run("#SET proc::xpblze6::scrpdsize, 128\n"
          "#SET PROC::XPBLZE6::CLKFREQ, 50000000\n"
          "#SET PROC::XPBLZE6::RESETVECTOR, 5\n"
          "start:  RDMEM s0, 127\n"
          "#ORG ADDR, 0x3FF\n"
          "isr:    RETI ENABLE\n");
    QVERIFY2(f.msg.errors().isEmpty(), qPrintable(f.msg.errors().join(QLatin1Char('\n'))));
    QCOMPARE(b.proc.scrpdSize, 128);
    QCOMPARE(b.proc.clkFreq, 50000000.0);
    // The unknown parameter is left to the usage check.
    QCOMPARE(f.warningIds(), QStringList{QStringLiteral("warnSetIgnoring")});
    // Address 127 encodes as 0x7F. It would be refused under the default size of 64, so the
    // directive took effect before encoding.
    QCOMPARE(words(f).first(), 0x0B07Fu);
}

void TstXPBlze6Run::vectorOnEveryPage()
{
    // A common start for three runs: two pages of 16 words with the vector at 7, and a RETI at
    // that address on page 0. Each run adds its own page 1.
    const QByteArray head = "#SET INSTMEM::PAGESIZE, 16\n#SET INSTMEM::PAGECOUNT, 2\n"
                            "#SET PROC::XPBLZE6::INTVECTOR, 7\n"
                            "#ORG MEMRANGE, SHARED\nNOP\n"
                            "#ORG MEMRANGE, PAGE0\nstart: LOAD s0, 0\n#ORG ADDR, 7\nisr0: RETI ENABLE\n";
    const QString missing = QStringLiteral("Missing instruction at interrupt vector address 7 on page 1.");
    // Behaviour 1 reports the missing instruction as a warning and 0 reports it as an error.
    for (int behavior : {1, 0}) {
        RunFixture f;
        Bound b(f);
        f.mod->behaviorChkIntVector = behavior;
        f.prj.setValue(QStringLiteral("AsmFe/behavior/set"), 2);
        f.run(head + "#ORG MEMRANGE, PAGE1\nNOP\n");
        // A warning leaves the run successful, an error fails it.
        QCOMPARE(f.mod->isAssembled(), behavior == 1);
        // The list must hold this message alone, so page 0, which has its RETI, is not reported.
        QCOMPARE(behavior == 1 ? f.msg.warnings() : f.msg.errors(), QStringList{missing});
        QCOMPARE(b.proc.pageCount, 2);
        QCOMPARE(b.proc.pageSize, 16);
        QCOMPARE(b.proc.intVectorAddr, 7);
    }
    {
        RunFixture f;
        Bound b(f);
        f.prj.setValue(QStringLiteral("AsmFe/behavior/set"), 2);
        // With a RETI at address 7 of page 1 as well, both pages meet the check and the run
        // succeeds.
        f.run(head + "#ORG MEMRANGE, PAGE1\nNOP\n#ORG ADDR, 7\nisr1: RETI ENABLE\n");
        QVERIFY2(f.msg.errors().isEmpty(), qPrintable(f.msg.errors().join(QLatin1Char('\n'))));
        QVERIFY(f.mod->isAssembled());
    }
}

QTEST_MAIN(TstXPBlze6Run)
#include "tst_xpblze6run.moc"
