// Mico8 back end: processor directives, stage 1 and 2, address checks;
// records built directly. Its messages are in tst_procasmbemessages.cpp.
#include "Mico8BeFixture.h"

#include <QtTest>

using namespace nsMico8Test;
using nsLMico8v3x::LMico8v3xAsmBe;

// Feeds the Mico8 back end hand-built instruction, directive and device records, then compares its
// result, messages and written-back configuration. Qt Test calls each _data slot first and then
// the slot of the same name once per row. Each run builds its own fixture, so no row sees what
// another left behind. Stage 1 covers directives, scratchpad size, encoding and address checks;
// stage 2 compares the scratchpad device with the size and needs a passed stage 1 before it.
class TstLMico8v3xAsmBe : public QObject
{
    Q_OBJECT

private slots:
    void helpUrlKeepsNoFragment();
    void directives_data();
    void directives();
    void scrpdIODevClearedByTheNextRun();
    void projectScrpdSize_data();
    void projectScrpdSize();
    void encodingGoesOnAfterAFailure();
    void addressChecks_data();
    void addressChecks();
    void stage2_data();
    void stage2();
};

namespace
{

/// A two-instruction program: RETI at the interrupt vector, NOP at the start address.
void addMinimalProgram(Mico8BeFixture& f)
{
    // Stage 1 needs an instruction at address 1 whatever the settings, and one at address 0 when
    // the vector check is set to error or warning. With both present, any message in a test comes
    // from what that test adds.
    f.add("RETI", "", "", 1, 0, 0);
    f.add("NOP", "", "", 1, 1, 1);
}

} // namespace

void TstLMico8v3xAsmBe::helpUrlKeepsNoFragment()
{
    Mico8BeFixture f;
    // Signs two messages in a row, one with an argument text and one without, so a fragment left
    // behind by the first would show up afterwards.
    f.be.signMsg(LMico8v3xAsmBe::errIvldRegCnt, nullptr, QStringLiteral("24"), 0);
    f.be.signMsg(LMico8v3xAsmBe::warnMissingInstrAtIntVectorAddr, 0, 0);
    // Entry 1 is the second message; its link must carry its own identifier as the fragment, not
    // the first one's.
    QCOMPARE(f.msg.entries.at(1).hlpUrl.fragment(), QStringLiteral("warnMissingInstrAtIntVectorAddr"));
    // The back end's help URL itself keeps no fragment between messages.
    QVERIFY(!f.be.helpUrl.hasFragment());
}

void TstLMico8v3xAsmBe::directives_data()
{
    // The number in a row is the overwrite behaviour: 0 error, 1 warning, 2 silent. The string of
    // digits has one digit per directive, 1 where the back end marked it as used.
    Mico8BeFixture::directiveColumns(); // config: scrpdSize/maxScrpdAddr/regCount/clkFreq/instrClkCnt/scrpdIODev

    // The second value is always the size less one, here 32 - 1 = 31. The empty end means that no
    // scratchpad device is named.
    const QString dflt = QStringLiteral("32/31/32/80000000/2/");
    // Messages give the position of the directive that caused them, counted from 1, so at2 stands
    // for the second entry of a row's list.
    const QString at1 = QStringLiteral(" @main.asm#1");
    const QString at2 = QStringLiteral(" @main.asm#2");

    QTest::newRow("none") << QStringList() << 2 << true << QStringList() << "" << dflt;
    // The leading 0 belongs to the IODEV directive, which only makes the device known and is not
    // the back end's to mark. A clock frequency of 0 is accepted here; a negative one is refused
    // below.
    QTest::newRow("all five accepted")
        << QStringList{"IODEV::Scrpd::EN=TRUE", "PROC::LMICO8V3X::INTSCRPDSIZE=64", "PROC::LMICO8V3X::INTSCRPDIODEV=IODEV::Scrpd",
                       "PROC::LMICO8V3X::REGCOUNT=16", "PROC::LMICO8V3X::CLKFREQ=0", "PROC::LMICO8V3X::INSTCLKCYCLECOUNT=1"}
        << 2 << true << QStringList() << "011111" << "64/63/16/0/1/IODEV::Scrpd";
    QTest::newRow("lower-case namespace and parameter")
        << QStringList{"proc::lmico8v3x::regcount=16", "Proc::LMico8v3x::clkFreq=1000"} << 2 << true << QStringList() << "11"
        << "32/31/16/1000/2/";
    // Only the third directive is taken, hence 001. The two others raise no message and change no
    // value.
    QTest::newRow("other namespace and unknown parameter left alone")
        << QStringList{"PROC::XPBLZE6::REGCOUNT=24", "PROC::LMICO8V3X::FOO=1", "PROC::LMICO8V3X::REGCOUNT=16"} << 2 << true
        << QStringList() << "001" << "32/31/16/80000000/2/";
    // A refused directive still counts as used, but the walk stops there: CLKFREQ stays unmarked
    // and its 100 is not stored, which gives 10 and the defaults.
    QTest::newRow("REGCOUNT 24 ends the walk")
        << QStringList{"PROC::LMICO8V3X::REGCOUNT=24", "PROC::LMICO8V3X::CLKFREQ=100"} << 2 << false
        << QStringList{"E errIvldRegCnt: Invalid register count of 24!" + at1} << "10" << dflt;
    // 0x18 is read as a number, 24, and refused for its value. The message quotes the text of the
    // directive, not the converted number.
    QTest::newRow("REGCOUNT as written")
        << QStringList{"PROC::LMICO8V3X::REGCOUNT=0x18"} << 2 << false
        << QStringList{"E errIvldRegCnt: Invalid register count of 0x18!" + at1} << "1" << dflt;
    QTest::newRow("REGCOUNT not numeric")
        << QStringList{"PROC::LMICO8V3X::REGCOUNT=many"} << 2 << false
        << QStringList{"E errExpectNumeric: Expecting numeric value as argument: many" + at1} << "1" << dflt;
    QTest::newRow("CLKFREQ negative")
        << QStringList{"PROC::LMICO8V3X::CLKFREQ=-5"} << 2 << false
        << QStringList{"E errIvldClkFreq: Invalid clock frequency of -5!" + at1} << "1" << dflt;
    QTest::newRow("INSTCLKCYCLECOUNT 0")
        << QStringList{"PROC::LMICO8V3X::INSTCLKCYCLECOUNT=0"} << 2 << false
        << QStringList{"E errIvldInstClkCycleCnt: Invalid instruction clock cycle count of 0!" + at1} << "1" << dflt;
    // Silent behaviour only drops the overwrite message; the range check still applies. This row
    // and the next two try 16, 4097 and the upper limit 4096, which is still allowed.
    QTest::newRow("INTSCRPDSIZE 16 silent")
        << QStringList{"PROC::LMICO8V3X::INTSCRPDSIZE=16"} << 2 << false
        << QStringList{"E errIvldScrpdSize: Scratchpad size must be between 32 and 4096: 16" + at1} << "1" << dflt;
    QTest::newRow("INTSCRPDSIZE 4097 silent")
        << QStringList{"PROC::LMICO8V3X::INTSCRPDSIZE=4097"} << 2 << false
        << QStringList{"E errIvldScrpdSize: Scratchpad size must be between 32 and 4096: 4097" + at1} << "1" << dflt;
    QTest::newRow("INTSCRPDSIZE 4096 silent")
        << QStringList{"PROC::LMICO8V3X::INTSCRPDSIZE=4096"} << 2 << true << QStringList() << "1"
        << "4096/4095/32/80000000/2/";
    // Replacing the project's 32 with 128 warns and still takes effect, moving the highest address
    // to 127.
    QTest::newRow("INTSCRPDSIZE different, warning")
        << QStringList{"PROC::LMICO8V3X::INTSCRPDSIZE=128"} << 1 << true
        << QStringList{"W warnSetOverwriteGuiSettings: Overwriting gui configuration: scrpdSize" + at1} << "1"
        << "128/127/32/80000000/2/";
    QTest::newRow("INTSCRPDSIZE equal, warning")
        << QStringList{"PROC::LMICO8V3X::INTSCRPDSIZE=32"} << 1 << true << QStringList() << "1" << dflt;
    // The range check comes before the overwrite warning, so a refused size yields the error
    // alone.
    QTest::newRow("INTSCRPDSIZE too small, warning")
        << QStringList{"PROC::LMICO8V3X::INTSCRPDSIZE=16"} << 1 << false
        << QStringList{"E errIvldScrpdSize: Scratchpad size must be between 32 and 4096: 16" + at1} << "1" << dflt;
    // Under the error behaviour the directive is refused even though it repeats the project's 32.
    // The same value under the warning behaviour passes without a message.
    QTest::newRow("INTSCRPDSIZE equal, error")
        << QStringList{"PROC::LMICO8V3X::INTSCRPDSIZE=32"} << 0 << false
        << QStringList{"E errSetOverwriteGuiSettings: Overwriting gui settings is not allowd by configuration." + at1} << "1"
        << dflt;
    // The numeric check comes first, so the text is reported as not numeric rather than as an
    // overwrite.
    QTest::newRow("INTSCRPDSIZE not numeric, error")
        << QStringList{"PROC::LMICO8V3X::INTSCRPDSIZE=big"} << 0 << false
        << QStringList{"E errExpectNumeric: Expecting numeric value as argument: big" + at1} << "1" << dflt;
    // The overwrite behaviour guards the scratchpad size only; these three replace the project's
    // values without a message even at 0.
    QTest::newRow("other parameters replace under the error behaviour")
        << QStringList{"PROC::LMICO8V3X::REGCOUNT=16", "PROC::LMICO8V3X::CLKFREQ=5", "PROC::LMICO8V3X::INSTCLKCYCLECOUNT=3"}
        << 0 << true << QStringList() << "111" << "32/31/16/5/3/";
    QTest::newRow("INTSCRPDIODEV numeric")
        << QStringList{"PROC::LMICO8V3X::INTSCRPDIODEV=5"} << 2 << false
        << QStringList{"E errExpectString: Expecting string value as argument: 5" + at1} << "1" << dflt;
    // Parameter names match in any case, but the device name must be spelled as in its own
    // directive: IODEV::SCRPD does not find IODEV::Scrpd.
    QTest::newRow("INTSCRPDIODEV in other case")
        << QStringList{"IODEV::Scrpd::EN=TRUE", "PROC::LMICO8V3X::INTSCRPDIODEV=IODEV::SCRPD"} << 2 << false
        << QStringList{"E errScrpdIODevNotDefined: Scratchpad IO device is not defined." + at2} << "01" << dflt;
    // The namespace does occur among the directives, but it is not that of an IO device, so the
    // name is refused.
    QTest::newRow("INTSCRPDIODEV naming no IO device")
        << QStringList{"PROC::LMICO8V3X::INTSCRPDIODEV=PROC::LMICO8V3X"} << 2 << false
        << QStringList{"E errScrpdIODevNotDefined: Scratchpad IO device is not defined." + at1} << "1" << dflt;
    // The device is looked up in the whole list of directives, so its own may follow the one that
    // names it.
    QTest::newRow("INTSCRPDIODEV before the device's directives")
        << QStringList{"PROC::LMICO8V3X::INTSCRPDIODEV=IODEV::mem", "IODEV::mem::SIZE=32"} << 2 << true << QStringList()
        << "10" << "32/31/32/80000000/2/IODEV::mem";
    // Values accepted before the refusal stay in the configuration: CLKFREQ 7 is kept, while
    // REGCOUNT 16 after the refused size is never reached.
    QTest::newRow("refusal after an accepted value")
        << QStringList{"PROC::LMICO8V3X::CLKFREQ=7", "PROC::LMICO8V3X::INTSCRPDSIZE=8", "PROC::LMICO8V3X::REGCOUNT=16"}
        << 2 << false << QStringList{"E errIvldScrpdSize: Scratchpad size must be between 32 and 4096: 8" + at2} << "110"
        << "32/31/32/7/2/";
}

void TstLMico8v3xAsmBe::directives()
{
    QFETCH(QString, config);

    Mico8BeFixture f;
    addMinimalProgram(f);
    f.runDirectiveRow();
    // A failed check inside the helper returns only from the helper, so the failure has to be
    // picked up here to end this test as well.
    if (QTest::currentTestFailed())
        return;
    // The frequency is printed in fixed notation without decimals, otherwise 80000000 could come
    // out in exponent form and not match the row.
    const QString got = QStringLiteral("%1/%2/%3/%4/%5/%6")
                            .arg(f.config.scrpdSize)
                            .arg(f.be.maxScrpdAddr)
                            .arg(f.config.regCount)
                            .arg(f.config.clkFreq, 0, 'f', 0)
                            .arg(f.config.instrClkCnt)
                            .arg(f.config.scrpdIODev);
    QCOMPARE(got, config);
    // Holds for refused rows too: the back end keeps pointers to the caller's configuration and
    // the front end's instruction list, not copies.
    QCOMPARE(f.be.procConfig, &f.config);
    QCOMPARE(f.be.opcodeList, &f.fe.opcodes);
}

void TstLMico8v3xAsmBe::scrpdIODevClearedByTheNextRun()
{
    Mico8BeFixture f;
    addMinimalProgram(f);
    f.addSet("IODEV::Scrpd", "EN", "TRUE");
    f.addSet("PROC::LMICO8V3X", "INTSCRPDIODEV", "IODEV::Scrpd");
    QVERIFY(f.be.assembleStage1(&f.config));
    QCOMPARE(f.config.scrpdIODev, QStringLiteral("IODEV::Scrpd"));

    // The same back end and configuration run again without the directive, so a device name kept
    // from the first run would still be there.
    f.fe.sets.clear();
    f.addDev("IODEV::Scrpd", 64); // would not match the size, if it were still named
    QVERIFY(f.be.assembleStage1(&f.config));
    QVERIFY(f.config.scrpdIODev.isEmpty());
    QVERIFY(f.be.assembleStage2());
    QCOMPARE(f.messages(), QStringList());
}

void TstLMico8v3xAsmBe::projectScrpdSize_data()
{
    QTest::addColumn<int>("size");
    // Tells whether the size passes, not whether stage 1 does; the stage fails in every row.
    QTest::addColumn<bool>("result");
    QTest::newRow("31") << 31 << false;
    QTest::newRow("32") << 32 << true;
    QTest::newRow("4096") << 4096 << true;
    QTest::newRow("4097") << 4097 << false;
    QTest::newRow("negative") << -1 << false;
}

void TstLMico8v3xAsmBe::projectScrpdSize()
{
    QFETCH(int, size);
    QFETCH(bool, result);

    Mico8BeFixture f;
    addMinimalProgram(f);
    // 300 is above the limit of 255, so the stage fails in any case. Which message appears then
    // shows whether the size check let encoding begin.
    f.add("ADD", "r1", "300", 1, 2, 2);
    f.config.scrpdSize = size;
    QVERIFY(!f.be.assembleStage1(&f.config));
    // The highest address is derived before the size is judged, so it follows refused sizes as
    // well: -1 gives -2.
    QCOMPARE(f.be.maxScrpdAddr, size - 1);
    if (result) {
        // The size passed: the faulty instruction is what fails the stage.
        QCOMPARE(f.msg.entries.size(), 1);
        QCOMPARE(f.msg.entries.first().hlpUrl.fragment(), QStringLiteral("errExceededMaxNumeric"));
    } else {
        // A refused size is the only message, which shows that the faulty ADD was never encoded.
        // It has no file position because the value comes from the project and not from a
        // directive.
        QCOMPARE(f.messages(),
                 QStringList{QStringLiteral("E errIvldScrpdSize: Scratchpad size must be between 32 and 4096: %1").arg(size)});
    }
}

void TstLMico8v3xAsmBe::encodingGoesOnAfterAFailure()
{
    Mico8BeFixture f;
    f.add("STAR", "r1", "r2", 1, 0, 0, 0);
    f.add("HWBUILD", "r1", "", 1, 1, 1, 1);
    f.add("ADD", "r1", "256", 1, 2, 2, 2);
    // Kept for the check of its code word: a valid instruction between faulty ones must still be
    // encoded.
    Opcode* good = f.add("LOAD", "r1", "200", 1, 3, 3, 3);
    f.add("RET", "r1", "", 1, 4, 4, 4);

    QVERIFY(!f.be.assembleStage1(&f.config));
    QCOMPARE(f.messages(),
             (QStringList{"E errOcUnsupported: Unsupported instruction: STAR @main.asm#1",
                          "E errOcUnsupported: Unsupported instruction: HWBUILD @main.asm#2",
                          "E errExceededMaxNumeric: Value \"256\"exceeds maximum of \"255\"! @main.asm#3",
                          "E errUnsupportedArgument: Unsupported argument: r1 @main.asm#5"}));
    // The word is 0x12000 for LOAD with a constant, plus 0x100 for r1 in the bits from 8 up, plus
    // 0xC8 for 200.
    QCOMPARE(good->codeWord, 0x121C8u);

    // An empty program encodes, and then fails the start-address check.
    Mico8BeFixture empty;
    QVERIFY(!empty.be.assembleStage1(&empty.config));
    QCOMPARE(empty.messages(), QStringList{"E errMissingInstrAtStartAddr: Missing instruction at start address."});
}

void TstLMico8v3xAsmBe::addressChecks_data()
{
    QTest::addColumn<QStringList>("records"); // "memRange:pageAddr:memAddr"
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("behavior");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("messages");

    // A page's own range is its number plus one, so 1:0:0 is the first word of page 0.
    const QStringList onePage = {"1:0:0", "1:1:1"};
    const QStringList noVector = {"1:1:1", "1:2:2"};
    // 2:1:1025 is address 1 of page 1, as 1024 + 1 = 1025. Page 1 thus has code but nothing at its
    // vector address.
    const QStringList firstPageOnly = {"1:0:0", "1:1:1", "2:1:1025"};
    const QStringList bothPages = {"1:0:0", "1:1:1", "2:0:1024"};
    // Range 0 is the shared one: its single instruction at address 0 serves as the vector for both
    // pages.
    const QStringList shared = {"0:0:0", "1:1:1", "2:1:1025"};
    const QString missing12 = QStringLiteral("E errMissingInstrAtStartAddr: Missing instruction at start address.");
    const QString at = QStringLiteral("Missing instruction at interrupt vector address 0.");
    const QString onPage1 = QStringLiteral("Missing instruction at interrupt vector address 0 on page 1.");

    QTest::newRow("one page, error") << onePage << 1 << 0 << true << QStringList();
    QTest::newRow("nothing at 1, error") << QStringList{"1:0:0", "1:2:2"} << 1 << 0 << false << QStringList{missing12};
    // The vector setting has no say over the start address; an empty address 1 is an error even
    // with the check switched off.
    QTest::newRow("nothing at 1, no check") << QStringList{"1:0:0", "1:2:2"} << 1 << 2 << false << QStringList{missing12};
    QTest::newRow("no vector, error") << noVector << 1 << 0 << false
                                      << QStringList{"E errMissingInstrAtIntVectorAddr: " + at};
    QTest::newRow("no vector, warning") << noVector << 1 << 1 << true
                                        << QStringList{"W warnMissingInstrAtIntVectorAddr: " + at};
    QTest::newRow("no vector, no check") << noVector << 1 << 2 << true << QStringList();
    // Pages are counted from 0 in the message, so page 1 is the second one.
    QTest::newRow("two pages, vector on page 0 only, error")
        << firstPageOnly << 2 << 0 << false << QStringList{"E errMissingInstrAtIntVectorAddrAndPage: " + onPage1};
    QTest::newRow("two pages, vector on page 0 only, warning")
        << firstPageOnly << 2 << 1 << true << QStringList{"W warnMissingInstrAtIntVectorAddrAndPage: " + onPage1};
    QTest::newRow("two pages, vector on page 0 only, no check") << firstPageOnly << 2 << 2 << true << QStringList();
    QTest::newRow("two pages, vector on both") << bothPages << 2 << 0 << true << QStringList();
    QTest::newRow("two pages, vector in the shared range") << shared << 2 << 0 << true << QStringList();
}

void TstLMico8v3xAsmBe::addressChecks()
{
    QFETCH(QStringList, records);
    QFETCH(int, pageCount);
    QFETCH(int, behavior);
    QFETCH(bool, result);
    QFETCH(QStringList, messages);

    Mico8BeFixture f;
    f.addNops(records);
    // Both settings must be in place before stage 1, which does the address checks at its end.
    f.fe.behaviorIntVector = behavior;
    f.config.pageCount = pageCount;
    QCOMPARE(f.be.assembleStage1(&f.config), result);
    QCOMPARE(f.messages(), messages);
}

void TstLMico8v3xAsmBe::stage2_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("scrpdSize");
    QTest::addColumn<bool>("result");

    QTest::newRow("64 cells against 32") << "IODEV::Scrpd" << 64 << 32 << false;
    QTest::newRow("64 cells against 64") << "IODEV::Scrpd" << 64 << 64 << true;
    // The named device is not in the device list, so there is no size to compare and stage 2
    // passes without a message.
    QTest::newRow("no such device") << "IODEV::Other" << 64 << 32 << true;
}

void TstLMico8v3xAsmBe::stage2()
{
    QFETCH(QString, device);
    QFETCH(int, cells);
    QFETCH(int, scrpdSize);
    QFETCH(bool, result);

    Mico8BeFixture f;
    addMinimalProgram(f);
    f.config.scrpdSize = scrpdSize;
    // Stage 1 accepts the device name only if a directive for that device exists; without this one
    // it would fail before stage 2 is reached.
    f.addSet("IODEV::Scrpd", "EN", "TRUE");
    f.addSet("PROC::LMICO8V3X", "INTSCRPDIODEV", "IODEV::Scrpd");
    QVERIFY(f.be.assembleStage1(&f.config));
    // The device record is added only now: stage 1 goes by the directives alone, and the cell
    // count matters first in stage 2.
    f.addDev(device, cells);
    QCOMPARE(f.be.assembleStage2(), result);
    QCOMPARE(f.messages(),
             result ? QStringList()
                    : QStringList{"E errScrpdIODevSizeMismatch: Scratchpad IO device size does not match scratch pad size."});
}

// Supplies main for this test program. The moc include after it is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TstLMico8v3xAsmBe)
#include "tst_lmico8v3xasmbe.moc"
