// PicoBlaze 3 back end: processor directives, stage 1 and 2,
// address checks; records built directly. Its messages are in
// tst_procasmbemessages.cpp.
#include "XPBlze3Fixture.h"

#include <QtTest>

using namespace nsXPBlze3Test;
using nsXPBlze3::XPBlze3AsmBe;

// Checks the back end alone, on records put together by hand instead of parsed source. Each test
// builds its own fixture, adds opcode and directive records, runs assembleStage1() on the
// fixture's settings record and compares the return value, the collected messages and the settings
// left behind. Stage 2 is called only after a stage 1 that succeeded, because it works with the
// scratchpad device name which that stage stored. No state passes from one test or row to the
// next.
class TstXPBlze3AsmBe : public QObject
{
    Q_OBJECT

private slots:
    void tables();
    void directives_data();
    void directives();
    void scrpdIODevClearedByTheNextRun();
    void vectorAgainstPageSize_data();
    void vectorAgainstPageSize();
    void scrpdAddrLimitEveryRun();
    void addressChecks_data();
    void addressChecks();
    void stage2_data();
    void stage2();
};

namespace
{

/// NOP at the start address, RETI at the interrupt vector 1023 of PAGE0.
void addMinimalProgram(XPBlze3Fixture& f)
{
    // After the operands come the memory range (1 is PAGE0), the in-page address, the memory
    // address and a line index from 0, which messages print plus one. Without an instruction at
    // address 0 stage 1 fails, whatever the directives say.
    f.add("NOP", "", "", 1, 0, 0, 0);
    f.add("RETI", "ENABLE", "", 1, 1023, 1023, 1);
}

} // namespace

void TstXPBlze3AsmBe::tables()
{
    XPBlze3Fixture f;
    QCOMPARE(f.be.processorDefine(), QStringLiteral("PROC::XPBLZE3"));
    QHash<QString, int>* regs = f.be.regNames();
    QCOMPARE(regs->size(), 16);
    // The default of -1 tells a missing name from s0, whose number is 0.
    QCOMPARE(regs->value("s0", -1), 0);
    QCOMPARE(regs->value("s9", -1), 9);
    QCOMPARE(regs->value("sA", -1), 10);
    QCOMPARE(regs->value("sF", -1), 15);
    // Names match by exact case: the register digits above 9 are stored in upper case only.
    QVERIFY(!regs->contains("sa"));
    QCOMPARE(f.be.maxConst, 255);
    QCOMPARE(f.be.maxPort, 255);
}

void TstXPBlze3AsmBe::directives_data()
{
    XPBlze3Fixture::directiveColumns(); // config: intVectorAddr/scrpdSize/maxScrpdAddr/clkFreq/scrpdIODev

    // The last field, the device name, is empty by default, so the string ends in a slash. 64
    // cells give a highest address of 63.
    const QString dflt = QStringLiteral("1023/64/63/80000000/");
    const QString at1 = QStringLiteral(" @main.asm#1");
    const QString at2 = QStringLiteral(" @main.asm#2");

    // The string of digits before the settings has one digit per directive, 1 where the back end
    // took it. In the column after the directives, 0 is the error behaviour, 1 the warning
    // behaviour and 2 neither.
    QTest::newRow("none") << QStringList() << 2 << true << QStringList() << "" << dflt;
    // The device's own SIZE directive is read but not taken, hence the leading 0 in "011". A clock
    // frequency of 0 is accepted, while -1 is refused further down.
    QTest::newRow("both accepted")
        << QStringList{"IODEV::Scrpd::SIZE=64", "PROC::XPBLZE3::SCRPDIODEV=IODEV::Scrpd", "PROC::XPBLZE3::CLKFREQ=0"} << 2
        << true << QStringList() << "011" << "1023/64/63/0/IODEV::Scrpd";
    QTest::newRow("lower-case namespace and parameter")
        << QStringList{"proc::xpblze3::clkfreq=1000"} << 2 << true << QStringList() << "1" << "1023/64/63/1000/";
    QTest::newRow("CLKFREQ under the error behaviour")
        << QStringList{"PROC::XPBLZE3::CLKFREQ=50000000"} << 0 << true << QStringList() << "1" << "1023/64/63/50000000/";
    QTest::newRow("CLKFREQ under the warning behaviour")
        << QStringList{"PROC::XPBLZE3::CLKFREQ=50000000"} << 1 << true << QStringList() << "1" << "1023/64/63/50000000/";
    // Parameters the back end does not know raise no message here even under the error behaviour;
    // they merely stay marked as not taken.
    QTest::newRow("INTVECTOR and SCRPDSIZE left unused")
        << QStringList{"PROC::XPBLZE3::INTVECTOR=10", "PROC::XPBLZE3::SCRPDSIZE=128", "PROC::XPBLZE3::FOO=1"} << 0 << true
        << QStringList() << "000" << dflt;
    QTest::newRow("other processor's namespace")
        << QStringList{"PROC::XPBLZE6::CLKFREQ=5"} << 2 << true << QStringList() << "0" << dflt;
    // The refused -1 still counts as taken, and it ends the pass over the directives: the valid 5
    // after it is never reached, so the digits are "10" and the frequency stays at 80000000.
    QTest::newRow("CLKFREQ -1 leaves the record")
        << QStringList{"PROC::XPBLZE3::CLKFREQ=-1", "PROC::XPBLZE3::CLKFREQ=5"} << 2 << false
        << QStringList{"E errIvldClkFreq: Invalid clock frequency of -1!" + at1} << "10" << dflt;
    QTest::newRow("CLKFREQ not numeric")
        << QStringList{"PROC::XPBLZE3::CLKFREQ=fast"} << 2 << false
        << QStringList{"E errExpectNumeric: Expecting numeric value as argument: fast" + at1} << "1" << dflt;
    QTest::newRow("SCRPDIODEV numeric")
        << QStringList{"PROC::XPBLZE3::SCRPDIODEV=5"} << 2 << false
        << QStringList{"E errExpectString: Expecting string value as argument: 5" + at1} << "1" << dflt;
    // Device names are compared by exact case, unlike the processor's namespace and parameter
    // names, which the lower-case row above shows to match in any case.
    QTest::newRow("SCRPDIODEV in other case")
        << QStringList{"IODEV::Scrpd::SIZE=64", "PROC::XPBLZE3::SCRPDIODEV=IODEV::SCRPD"} << 2 << false
        << QStringList{"E errScrpdIODevNotDefined: Scratchpad IO device is not defined." + at2} << "01" << dflt;
    // The device may be named before its directives appear, so the lookup has to cover the whole
    // directive list and not just the part already passed.
    QTest::newRow("SCRPDIODEV before the device's directives")
        << QStringList{"PROC::XPBLZE3::SCRPDIODEV=IODEV::mem", "IODEV::mem::SIZE=64"} << 2 << true << QStringList()
        << "10" << "1023/64/63/80000000/IODEV::mem";
}

void TstXPBlze3AsmBe::directives()
{
    QFETCH(QString, config);

    XPBlze3Fixture f;
    addMinimalProgram(f);
    f.runDirectiveRow();
    // A failed check inside the helper returns only from the helper, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    // The frequency is a double; format 'f' with no decimals prints 80000000, where the default
    // format would give 8e+07 and match no row.
    const QString got = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(f.config.intVectorAddr)
                            .arg(f.config.scrpdSize)
                            .arg(f.be.maxScrpdAddr)
                            .arg(f.config.clkFreq, 0, 'f', 0)
                            .arg(f.config.scrpdIODev);
    QCOMPARE(got, config);
}

void TstXPBlze3AsmBe::scrpdIODevClearedByTheNextRun()
{
    XPBlze3Fixture f;
    addMinimalProgram(f);
    f.addSet("IODEV::Scrpd", "SIZE", "128");
    f.addSet("PROC::XPBLZE3", "SCRPDIODEV", "IODEV::Scrpd");
    // Stage 1 asks only that the device has directives. That its 128 cells differ from the 64 of
    // the scratchpad is no matter until stage 2.
    QVERIFY(f.be.assembleStage1(&f.config));
    QCOMPARE(f.config.scrpdIODev, QStringLiteral("IODEV::Scrpd"));

    // Only the directives go. Back end, settings record and program are used again, so a device
    // name left over from the first run would show.
    f.fe.sets.clear();
    f.addDev("IODEV::Scrpd", 128); // would not match the size, if it were still named
    QVERIFY(f.be.assembleStage1(&f.config));
    QVERIFY(f.config.scrpdIODev.isEmpty());
    QVERIFY(f.be.assembleStage2());
    QCOMPARE(f.messages(), QStringList());
}

void TstXPBlze3AsmBe::vectorAgainstPageSize_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<bool>("result");
    // A page of 1023 words ends at address 1022, one short of the vector; 1024 is the smallest
    // size that holds it.
    QTest::newRow("512") << 512 << false;
    QTest::newRow("1023") << 1023 << false;
    QTest::newRow("1024") << 1024 << true;
    QTest::newRow("2048") << 2048 << true;
}

void TstXPBlze3AsmBe::vectorAgainstPageSize()
{
    QFETCH(int, pageSize);
    QFETCH(bool, result);

    XPBlze3Fixture f;
    addMinimalProgram(f);
    f.addSet("PROC::XPBLZE3", "INTVECTOR", "10"); // no way to move the vector
    f.config.pageSize = pageSize;
    QCOMPARE(f.be.assembleStage1(&f.config), result);
    if (result) {
        QCOMPARE(f.messages(), QStringList());
    } else {
        // The page size error is the only message, and the first record keeps a word of 0 although
        // a NOP encodes as 0x01000, so the stage ended before encoding.
        QCOMPARE(f.messages(),
                 QStringList{"E errIntVectorOutOfMem: Interrupt vector address is located out of memory: 1023"});
        // Nothing was encoded.
        QCOMPARE(f.fe.opcodes.first()->codeWord, 0u);
    }
    QCOMPARE(f.config.intVectorAddr, 1023);
}

void TstXPBlze3AsmBe::scrpdAddrLimitEveryRun()
{
    XPBlze3Fixture f;
    addMinimalProgram(f);
    f.add("WRMEM", "s0", "63", 1, 2, 2, 2);
    // Settings that are not the PicoBlaze 3's own do not move the limit.
    f.config.scrpdSize = 256;
    // Both values are set too high on purpose. Stage 1 has to bring the limit back to 63, or
    // address 64 in the second run below would pass.
    f.be.maxScrpdAddr = 255;
    QVERIFY(f.be.assembleStage1(&f.config));
    QCOMPARE(f.be.maxScrpdAddr, 63);

    // 64 is the first address past the 64 cells. The message quotes the highest address, 63, and
    // not the cell count.
    f.add("RDMEM", "s0", "64", 1, 3, 3, 3);
    QVERIFY(!f.be.assembleStage1(&f.config));
    QCOMPARE(f.messages(),
             QStringList{"E errExceededScrpdSize: Address \"64\"exceeds scratchpad size of \"63\"! @main.asm#4"});
}

void TstXPBlze3AsmBe::addressChecks_data()
{
    QTest::addColumn<QStringList>("program"); // "memRange:pageAddr:memAddr" per instruction
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("behavior");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("messages");

    const QString missingStart = QStringLiteral("E errMissingInstrAtStartAddr: Missing instruction at start address.");
    QTest::newRow("start and vector") << QStringList{"1:0:0", "1:1023:1023"} << 1 << 0 << true << QStringList();
    QTest::newRow("empty program") << QStringList() << 1 << 0 << false << QStringList{missingStart};
    QTest::newRow("no start") << QStringList{"1:1:1", "1:1023:1023"} << 1 << 0 << false << QStringList{missingStart};
    // The behaviour column decides what a missing vector does: 0 is an error that fails the stage,
    // 1 a warning that lets it pass, 2 says nothing.
    QTest::newRow("no vector, error")
        << QStringList{"1:0:0"} << 1 << 0 << false
        << QStringList{"E errMissingInstrAtIntVectorAddr: Missing instruction at interrupt vector address 1023."};
    QTest::newRow("no vector, warning")
        << QStringList{"1:0:0"} << 1 << 1 << true
        << QStringList{"W warnMissingInstrAtIntVectorAddr: Missing instruction at interrupt vector address 1023."};
    QTest::newRow("no vector, no check") << QStringList{"1:0:0"} << 1 << 2 << true << QStringList();
    // Range 0 is SHARED, so this one instruction serves as the vector of both pages.
    QTest::newRow("vector in SHARED, two pages")
        << QStringList{"1:0:0", "0:1023:1023"} << 2 << 0 << true << QStringList();
    // Range 1 covers PAGE0 alone. With more than one page the message has its own identifier and
    // names the page that lacks the vector.
    QTest::newRow("vector on PAGE0 only, error")
        << QStringList{"1:0:0", "1:1023:1023"} << 2 << 0 << false
        << QStringList{"E errMissingInstrAtIntVectorAddrAndPage: Missing instruction at interrupt vector address 1023 on "
                       "page 1."};
    QTest::newRow("vector on PAGE0 only, warning")
        << QStringList{"1:0:0", "1:1023:1023"} << 2 << 1 << true
        << QStringList{"W warnMissingInstrAtIntVectorAddrAndPage: Missing instruction at interrupt vector address 1023 on "
                       "page 1."};
    // Page 1 starts at memory address 1024, so its vector has in-page address 1023 and memory
    // address 1024 + 1023 = 2047.
    QTest::newRow("vector on both pages")
        << QStringList{"1:0:0", "1:1023:1023", "2:1023:2047"} << 2 << 0 << true << QStringList();
}

void TstXPBlze3AsmBe::addressChecks()
{
    QFETCH(QStringList, program);
    QFETCH(int, pageCount);
    QFETCH(int, behavior);
    QFETCH(bool, result);
    QFETCH(QStringList, messages);

    XPBlze3Fixture f;
    f.fe.behaviorIntVector = behavior;
    f.config.pageCount = pageCount;
    f.addNops(program);
    QCOMPARE(f.be.assembleStage1(&f.config), result);
    QCOMPARE(f.messages(), messages);
}

void TstXPBlze3AsmBe::stage2_data()
{
    QTest::addColumn<int>("devSize"); // 0: no such device
    QTest::addColumn<bool>("result");
    QTest::newRow("64 words") << 64 << true;
    QTest::newRow("128 words") << 128 << false;
    QTest::newRow("no device") << 0 << true;
}

void TstXPBlze3AsmBe::stage2()
{
    QFETCH(int, devSize);
    QFETCH(bool, result);

    XPBlze3Fixture f;
    addMinimalProgram(f);
    f.addSet("IODEV::Scrpd", "SIZE", "64");
    f.addSet("PROC::XPBLZE3", "SCRPDIODEV", "IODEV::Scrpd");
    QVERIFY(f.be.assembleStage1(&f.config));
    // The device is added after stage 1, which shows that the size is looked up in stage 2. With
    // no device there is nothing to compare, and stage 2 passes.
    if (devSize)
        f.addDev("IODEV::Scrpd", devSize);
    QCOMPARE(f.be.assembleStage2(), result);
    QCOMPARE(f.messages(), result ? QStringList()
                                  : QStringList{"E errScrpdIODevSizeMismatch: Scratchpad IO device size does not match "
                                                "scratch pad size."});
}

QTEST_MAIN(TstXPBlze3AsmBe)
#include "tst_xpblze3asmbe.moc"
