// The PicoBlaze 6 back end: SET directives, settings checks, address checks
// and stage 2. Its message links are in tst_procasmbemessages.cpp.
#include "XPBlze6Fixture.h"

#include <QtTest>

using namespace nsXPBlze6Test;
using nsModAsmFe::Opcode;
using nsModAsmFe::Set;

class TstXPBlze6AsmBe : public QObject
{
    Q_OBJECT

private slots:
    void tables();
    void defaultsPassWithoutMessages();
    void setWalk_data();
    void setWalk();
    void overwriteBehaviour_data();
    void overwriteBehaviour();
    void laterSetsAfterRefusalUntouched();
    void scrpdIODev();
    void scrpdIODevClearedEachRun();
    void settingsChecksWithoutSource_data();
    void settingsChecksWithoutSource();
    void startAndVector_data();
    void startAndVector();
    void stage2();
};

// Checks the names and limits that the back end offers without any program, so no fixture is
// needed.
void TstXPBlze6AsmBe::tables()
{
    nsXPBlze6::XPBlze6AsmBe be;
    QCOMPARE(be.processorDefine(), QStringLiteral("PROC::XPBLZE6"));
    QHash<QString, int>* regs = be.regNames();
    QCOMPARE(regs->size(), 16);
    // The keys are "s" and one upper-case hex digit, so 10 is looked up as "sA". The fallback of
    // -1 matters for s0: with the usual fallback of 0, a missing s0 would pass unnoticed.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(regs->value(QLatin1Char('s') + QString::number(i, 16).toUpper(), -1), i);
    // Lookup in the table is case-sensitive, so lower-case "sa" is not a key.
    QVERIFY(!regs->contains(QStringLiteral("sa")));
    QCOMPARE(*be.regBankNames(), (QHash<QString, int>{{QStringLiteral("A"), 0}, {QStringLiteral("B"), 1}}));
    QCOMPARE(be.maxConst, 255);
    QCOMPARE(be.maxPort, 255);
    QCOMPARE(be.maxConstPort, 15);
}

// The baseline for the other tests: default settings with an instruction at address 0 and one at
// vector 1023 must pass both stages without even a warning. If this fails, failures elsewhere say
// little.
void TstXPBlze6AsmBe::defaultsPassWithoutMessages()
{
    BeFixture f;
    f.addValidProgram();
    QVERIFY(f.stage1());
    QVERIFY(f.msg.entries.isEmpty());
    // The highest address is the size less one, so the default size of 64 gives 63.
    QCOMPARE(f.be.maxScrpdAddr, 63);
    QVERIFY(f.be.assembleStage2());
    QVERIFY(f.msg.entries.isEmpty());
}

// One directive on a valid program under the "no check" overwrite behaviour.
void TstXPBlze6AsmBe::setWalk_data()
{
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("valueType");
    QTest::addColumn<bool>("ok");
    // Tells whether the back end claimed the directive as its own. A refused value still counts as
    // used; a directive that is not recognised does not.
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    // This column and the two after it hold the settings expected after the run. In the refused
    // rows they are the defaults: 1023, 64 and 80 MHz.
    QTest::addColumn<int>("vector");
    QTest::addColumn<int>("scrpd");
    QTest::addColumn<double>("clk");

    // Test data must match the type of its column exactly, and the column is int, so the enum
    // values are turned into int first.
    const int num = Set::valueNumeric;
    const int str = Set::valueString;
    const QString ns = QStringLiteral("PROC::XPBLZE6");
    // Vector 1023 keeps the valid program's vector instruction in place.
    QTest::newRow("INTVECTOR 1023") << ns << "INTVECTOR" << "1023" << num << true << true << "" << "" << 1023 << 64
                                    << 80e6;
    // With the default settings, addresses run from 0 to 1023, so 1024 is the first one refused.
    QTest::newRow("INTVECTOR 1024") << ns << "INTVECTOR" << "1024" << num << false << true << "errIntVectorOutOfMem"
                                    << "Interrupt vector address is located out of memory: 1024" << 1023 << 64 << 80e6;
    QTest::newRow("INTVECTOR -1") << ns << "INTVECTOR" << "-1" << num << false << true << "errIntVectorOutOfMem"
                                  << "Interrupt vector address is located out of memory: -1" << 1023 << 64 << 80e6;
    // The fixture converts the text to a number as well and gets 0 for "abc", which would be a
    // legal vector. The refusal therefore has to come from the value's type, not from its number.
    QTest::newRow("INTVECTOR text") << ns << "INTVECTOR" << "abc" << str << false << true << "errExpectNumeric"
                                    << "Expecting numeric value as argument: abc" << 1023 << 64 << 80e6;
    QTest::newRow("INTVECTOR TRUE") << ns << "INTVECTOR" << "TRUE" << int(Set::valueTrue) << false << true
                                    << "errExpectNumeric" << "Expecting numeric value as argument: TRUE" << 1023 << 64
                                    << 80e6;
    QTest::newRow("SCRPDSIZE 256") << ns << "SCRPDSIZE" << "256" << num << true << true << "" << "" << 1023 << 256
                                   << 80e6;
    QTest::newRow("SCRPDSIZE 128") << ns << "SCRPDSIZE" << "128" << num << true << true << "" << "" << 1023 << 128
                                   << 80e6;
    QTest::newRow("SCRPDSIZE 100") << ns << "SCRPDSIZE" << "100" << num << false << true << "errIvldScrpdSize"
                                   << "Scratchpad size must be 64, 128 or 256: 100" << 1023 << 64 << 80e6;
    // Zero is accepted, so the limit lies between 0 and -1. It is written 0.0 because the column
    // holds a double.
    QTest::newRow("CLKFREQ 0") << ns << "CLKFREQ" << "0" << num << true << true << "" << "" << 1023 << 64 << 0.0;
    QTest::newRow("CLKFREQ 100 MHz") << ns << "CLKFREQ" << "100000000" << num << true << true << "" << "" << 1023
                                     << 64 << 100e6;
    QTest::newRow("CLKFREQ -1") << ns << "CLKFREQ" << "-1" << num << false << true << "errIvldClkFreq"
                                << "Invalid clock frequency of -1!" << 1023 << 64 << 80e6;
    QTest::newRow("CLKFREQ text") << ns << "CLKFREQ" << "fast" << str << false << true << "errExpectNumeric"
                                  << "Expecting numeric value as argument: fast" << 1023 << 64 << 80e6;
    // The opposite type check: this parameter takes a device name, so a number is refused.
    QTest::newRow("SCRPDIODEV number") << ns << "SCRPDIODEV" << "5" << num << false << true << "errExpectString"
                                       << "Expecting string value as argument: 5" << 1023 << 64 << 80e6;
    // Namespace and parameter are matched without regard to case, unlike the device name that
    // scrpdIODev tests.
    QTest::newRow("lower-case names") << "proc::xpblze6" << "scrpdsize" << "128" << num << true << true << "" << ""
                                      << 1023 << 128 << 80e6;
    // An unknown parameter is no error here. Stage 1 passes silently and leaves the directive
    // unmarked, as it does with a directive for another processor in the next row.
    QTest::newRow("unknown parameter") << ns << "RESETVECTOR" << "5" << num << true << false << "" << "" << 1023 << 64
                                       << 80e6;
    QTest::newRow("other namespace") << "PROC::XPBLZE3" << "SCRPDSIZE" << "128" << num << true << false << "" << ""
                                     << 1023 << 64 << 80e6;
}

void TstXPBlze6AsmBe::setWalk()
{
    QFETCH(QString, ns);
    QFETCH(QString, param);
    QFETCH(QString, value);
    QFETCH(int, valueType);
    QFETCH(bool, ok);
    QFETCH(bool, used);
    QFETCH(QString, id);
    QFETCH(QString, text);
    QFETCH(int, vector);
    QFETCH(int, scrpd);
    QFETCH(double, clk);

    BeFixture f;
    Set* set = f.addSet(ns, param, value, valueType, 5);
    f.addValidProgram();
    QCOMPARE(f.stage1(), ok);
    QCOMPARE(set->used, used);
    if (id.isEmpty()) {
        QVERIFY2(f.msg.entries.isEmpty(), qPrintable(f.msg.errors().join(QLatin1Char('|'))));
    } else {
        // One refused value gives exactly one message; nothing is reported on top of it.
        QCOMPARE(f.msg.entries.size(), 1);
        QCOMPARE(f.msg.entries[0].type, ModMsgHookIf::eMsgTypeError);
        QCOMPARE(f.msg.entries[0].hlpUrl.fragment(), id);
        QCOMPARE(f.msg.entries[0].text, text);
        // Directive messages link to the directive's line.
        QCOMPARE(f.msg.entries[0].srcUrl.path(), QStringLiteral("/prj/lib/io.psm"));
        // The fixture's source reference holds both 5 and 105 for this directive. The link must
        // carry the first, the line within its own file.
        QCOMPARE(f.msg.entries[0].srcUrl.fragment(), QStringLiteral("5"));
    }
    // A refused value leaves the settings record as it was.
    QCOMPARE(f.cfg.intVectorAddr, vector);
    QCOMPARE(f.cfg.scrpdSize, scrpd);
    QCOMPARE(f.cfg.clkFreq, clk);
    // The address limit follows the accepted size, so 256 gives 255. After a refusal it stays at
    // 63.
    QCOMPARE(f.be.maxScrpdAddr, ok ? scrpd - 1 : 63);
}

// The behaviours are 0 for an error, 1 for a warning and 2 for no check. An error is raised for a
// directive that merely repeats the current value, while a warning comes only when the value
// differs.
void TstXPBlze6AsmBe::overwriteBehaviour_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("text");

    const QStringList none;
    const QStringList err{QStringLiteral("errSetOverwriteGuiSettings")};
    const QStringList warn{QStringLiteral("warnSetOverwriteGuiSettings")};
    QTest::newRow("error, equal value") << 0 << "INTVECTOR" << "1023" << false << err
                                        << "Overwriting gui settings is not allowd by configuration.";
    QTest::newRow("error, scratch pad") << 0 << "SCRPDSIZE" << "128" << false << err
                                        << "Overwriting gui settings is not allowd by configuration.";
    QTest::newRow("warning, equal value") << 1 << "INTVECTOR" << "1023" << true << none << "";
    QTest::newRow("warning, other vector") << 1 << "INTVECTOR" << "1022" << true << warn
                                           << "Overwriting gui configuration: intVectorAddr";
    QTest::newRow("warning, other size") << 1 << "SCRPDSIZE" << "256" << true << warn
                                         << "Overwriting gui configuration: scrpdSize";
    // Two checks apply here, and the order of their messages is fixed: first the warning about the
    // overwrite, then the error about the size. The text column is compared with the first message
    // only.
    QTest::newRow("warning, refused size") << 1 << "SCRPDSIZE" << "100" << false
                                           << QStringList{QStringLiteral("warnSetOverwriteGuiSettings"),
                                                          QStringLiteral("errIvldScrpdSize")}
                                           << "Overwriting gui configuration: scrpdSize";
    QTest::newRow("no check") << 2 << "SCRPDSIZE" << "256" << true << none << "";
    // The clock is never a settings-page overwrite.
    QTest::newRow("error, clock") << 0 << "CLKFREQ" << "1000" << true << none << "";
}

void TstXPBlze6AsmBe::overwriteBehaviour()
{
    QFETCH(int, behaviour);
    QFETCH(QString, param);
    QFETCH(QString, value);
    QFETCH(bool, ok);
    QFETCH(QStringList, ids);
    QFETCH(QString, text);

    BeFixture f;
    f.fe.behaviorSet = behaviour;
    f.addSet(QStringLiteral("PROC::XPBLZE6"), param, value, Set::valueNumeric);
    f.addValidProgram();
    // The row that moves the vector to 1022 needs an instruction there. Without this one, the
    // address check could add a message of its own to the expected ids.
    f.add(Opcode::RETI, QStringLiteral("ENABLE"), QString(), 1022);
    QCOMPARE(f.stage1(), ok);
    QCOMPARE(f.ids(), ids);
    if (!ids.isEmpty())
        QCOMPARE(f.msg.entries[0].text, text);
    // Under behaviour 0 the refused directive must not have reached the settings. The clock is
    // left out because its directive is accepted.
    if (behaviour == 0 && param != QLatin1String("CLKFREQ")) {
        QCOMPARE(f.cfg.intVectorAddr, 1023);
        QCOMPARE(f.cfg.scrpdSize, 64);
    }

    // The value stays in the record: a second run no longer differs, so no warning.
    if (behaviour == 1 && ok) {
        // The first run's messages are dropped so that the check sees only those of the second.
        // The refused size is kept out by the test of ok, since it would fail again.
        f.msg.entries.clear();
        QVERIFY(f.stage1());
        QVERIFY(f.msg.entries.isEmpty());
    }
}

// Directives are handled in the order they were added, and the first refusal ends the walk. What
// was accepted before it is kept, and what comes after it is neither applied nor marked as used.
void TstXPBlze6AsmBe::laterSetsAfterRefusalUntouched()
{
    BeFixture f;
    const QString ns = QStringLiteral("PROC::XPBLZE6");
    Set* first = f.addSet(ns, QStringLiteral("CLKFREQ"), QStringLiteral("1000"), Set::valueNumeric);
    // 32 is not one of the accepted sizes 64, 128 and 256, so the walk stops at this directive.
    Set* bad = f.addSet(ns, QStringLiteral("SCRPDSIZE"), QStringLiteral("32"), Set::valueNumeric);
    Set* later = f.addSet(ns, QStringLiteral("INTVECTOR"), QStringLiteral("5"), Set::valueNumeric);
    f.addValidProgram();
    QVERIFY(!f.stage1());
    QVERIFY(first->used);
    QVERIFY(bad->used);
    QVERIFY(!later->used);
    // The clock set before the refusal is not rolled back, so a failed stage 1 can leave the
    // settings partly changed.
    QCOMPARE(f.cfg.clkFreq, 1000.0);
    QCOMPARE(f.cfg.intVectorAddr, 1023);
    QCOMPARE(f.ids(), QStringList{QStringLiteral("errIvldScrpdSize")});
}

void TstXPBlze6AsmBe::scrpdIODev()
{
    const QString ns = QStringLiteral("PROC::XPBLZE6");
    {
        BeFixture f;
        // A device counts as declared in stage 1 as soon as some SET uses its namespace. No device
        // record is added here, and the directive below is still accepted.
        f.addSet(QStringLiteral("IODEV::ScrPad"), QStringLiteral("TYPE"), QStringLiteral("MEM"), Set::valueString);
        Set* s = f.addSet(ns, QStringLiteral("SCRPDIODEV"), QStringLiteral("IODEV::ScrPad"), Set::valueString);
        f.addValidProgram();
        QVERIFY(f.stage1());
        QVERIFY(s->used);
        QCOMPARE(f.cfg.scrpdIODev, QStringLiteral("IODEV::ScrPad"));
        QVERIFY(f.msg.entries.isEmpty());
    }
    {
        // The namespace is compared as written.
        BeFixture f;
        f.addSet(QStringLiteral("IODEV::ScrPad"), QStringLiteral("TYPE"), QStringLiteral("MEM"), Set::valueString);
        f.addSet(ns, QStringLiteral("SCRPDIODEV"), QStringLiteral("IODEV::SCRPAD"), Set::valueString, 9);
        f.addValidProgram();
        QVERIFY(!f.stage1());
        QCOMPARE(f.ids(), QStringList{QStringLiteral("errScrpdIODevNotDefined")});
        QCOMPARE(f.msg.entries[0].text, QStringLiteral("Scratchpad IO device is not defined."));
        QCOMPARE(f.msg.entries[0].srcUrl.fragment(), QStringLiteral("9"));
        QVERIFY(f.cfg.scrpdIODev.isEmpty());
    }
    {
        // Only a device namespace counts.
        BeFixture f;
        // The namespace named below does exist among the directives, but it does not start with
        // "IODEV::", so it must be refused like an undeclared one.
        f.addSet(QStringLiteral("PROC::ScrPad"), QStringLiteral("TYPE"), QStringLiteral("MEM"), Set::valueString);
        f.addSet(ns, QStringLiteral("SCRPDIODEV"), QStringLiteral("PROC::ScrPad"), Set::valueString);
        f.addValidProgram();
        QVERIFY(!f.stage1());
        QCOMPARE(f.ids(), QStringList{QStringLiteral("errScrpdIODevNotDefined")});
    }
}

void TstXPBlze6AsmBe::scrpdIODevClearedEachRun()
{
    BeFixture f;
    // Stands for what an earlier run left behind, after its SCRPDIODEV directive has been taken
    // out of the source.
    f.cfg.scrpdIODev = QStringLiteral("IODEV::Old");
    auto* dev = new nsModAsmFe::IODev;
    dev->devName = QStringLiteral("IODEV::Old");
    // 16 differs from the scratch pad size of 64. Had stage 1 kept the old name, stage 2 would
    // find this device and report a mismatch, so its success below confirms the clearing.
    dev->memSize = 16;
    f.fe.devs.append(dev);
    f.addValidProgram();
    QVERIFY(f.stage1());
    QVERIFY(f.cfg.scrpdIODev.isEmpty());
    // The removed directive's device is no longer checked.
    QVERIFY(f.be.assembleStage2());
}

// Here the bad values sit in the settings record itself, with no directive behind them. They meet
// the same limits and the same texts as values from a directive.
void TstXPBlze6AsmBe::settingsChecksWithoutSource_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("vector");
    QTest::addColumn<int>("scrpd");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");

    // The vector must be below the page size, so with a page of 1024 the value 1024 is already one
    // too far.
    QTest::newRow("vector at page end") << 1024 << 1024 << 64 << "errIntVectorOutOfMem"
                                        << "Interrupt vector address is located out of memory: 1024";
    QTest::newRow("negative vector") << 1024 << -3 << 64 << "errIntVectorOutOfMem"
                                     << "Interrupt vector address is located out of memory: -3";
    QTest::newRow("scratch pad 100") << 1024 << 1023 << 100 << "errIvldScrpdSize"
                                     << "Scratchpad size must be 64, 128 or 256: 100";
    // The vector and the scratch pad size are fine in this row, so the page size is the only thing
    // to report.
    QTest::newRow("page of 8192") << 8192 << 1023 << 64 << "errIvldPageSize"
                                  << "Instruction memory page size must not exceed 4096: 8192";
}

void TstXPBlze6AsmBe::settingsChecksWithoutSource()
{
    QFETCH(int, pageSize);
    QFETCH(int, vector);
    QFETCH(int, scrpd);
    QFETCH(QString, id);
    QFETCH(QString, text);
    BeFixture f;
    f.cfg.pageSize = pageSize;
    f.cfg.intVectorAddr = vector;
    f.cfg.scrpdSize = scrpd;
    // Gives stage 1 something to encode. Its code word must still be 0 at the end, because the
    // settings are checked before any encoding starts.
    Opcode* oc = f.add(Opcode::LOAD, QStringLiteral("s0"), QStringLiteral("1"), 0);
    QVERIFY(!f.stage1());
    QCOMPARE(f.ids(), QStringList{id});
    QCOMPARE(f.msg.entries[0].text, text);
    // No line of the source is to blame, so the message carries no link.
    QVERIFY(f.msg.entries[0].srcUrl.isEmpty());
    // Nothing was encoded.
    QCOMPARE(oc->codeWord, 0u);
}

void TstXPBlze6AsmBe::startAndVector_data()
{
    // An item "r:a" places a record at in-page address a. Range 1 is page 0, range 2 is page 1 and
    // so on, while range 0 is shared by all pages.
    QTest::addColumn<QString>("layout"); // records as range:pageAddr
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty program") << "" << 1 << 0 << false << "errMissingInstrAtStartAddr"
                                   << "Missing instruction at start address.";
    // Behaviour 2 turns off the check of the vector, but not that of the start address, which
    // remains an error.
    QTest::newRow("no start, behaviour 2") << "1:5" << 1 << 2 << false << "errMissingInstrAtStartAddr"
                                           << "Missing instruction at start address.";
    // With a single page the message names only the address. With several pages another id is
    // used, and the text also names the page.
    QTest::newRow("no vector, error") << "1:0" << 1 << 0 << false << "errMissingInstrAtIntVectorAddr"
                                      << "Missing instruction at interrupt vector address 1023.";
    QTest::newRow("no vector, warning") << "1:0" << 1 << 1 << true << "warnMissingInstrAtIntVectorAddr"
                                        << "Missing instruction at interrupt vector address 1023.";
    QTest::newRow("no vector, no check") << "1:0" << 1 << 2 << true << "" << "";
    // One record in the shared range serves both pages, so neither is reported as missing its
    // vector.
    QTest::newRow("vector in shared range") << "1:0 0:1023" << 2 << 0 << true << "" << "";
    QTest::newRow("vector on page 0 only, error") << "1:0 1:1023" << 2 << 0 << false
                                                  << "errMissingInstrAtIntVectorAddrAndPage"
                                                  << "Missing instruction at interrupt vector address 1023 on page 1.";
    QTest::newRow("vector on page 0 only, warning") << "1:0 1:1023" << 2 << 1 << true
                                                    << "warnMissingInstrAtIntVectorAddrAndPage"
                                                    << "Missing instruction at interrupt vector address 1023 on page 1.";
    QTest::newRow("vector on page 0 only, no check") << "1:0 1:1023" << 2 << 2 << true << "" << "";
    // The only vector record is on page 1, so pages 0 and 2 both lack one. Just the lowest, page
    // 0, is reported.
    QTest::newRow("first missing page only") << "1:0 2:1023" << 3 << 0 << false
                                             << "errMissingInstrAtIntVectorAddrAndPage"
                                             << "Missing instruction at interrupt vector address 1023 on page 0.";
    // The start instruction is on page 0 alone, and that is enough: unlike the vector, it is not
    // asked for on every page.
    QTest::newRow("vector on every page") << "1:0 1:1023 2:1023" << 2 << 0 << true << "" << "";
}

void TstXPBlze6AsmBe::startAndVector()
{
    QFETCH(QString, layout);
    QFETCH(int, pageCount);
    QFETCH(int, behaviour);
    QFETCH(bool, ok);
    QFETCH(QString, id);
    QFETCH(QString, text);
    BeFixture f;
    f.fe.behaviorIntVector = behaviour;
    f.cfg.pageCount = pageCount;
    // An empty layout must give no record at all. Without SkipEmptyParts the split would yield one
    // empty item, read as range 0 and address 0, and this record would sit on the start address
    // and hide the error.
    for (const QString& item : layout.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int range = item.section(QLatin1Char(':'), 0, 0).toInt();
        const int pageAddr = item.section(QLatin1Char(':'), 1, 1).toInt();
        // Turns range and in-page address into a memory address with pages of 1024. "2:1023" gives
        // 1 * 1024 + 1023 = 2047, and the shared "0:1023" gives 1023.
        const int memAddr = (range > 0 ? range - 1 : 0) * 1024 + pageAddr;
        f.add(Opcode::NOP, QString(), QString(), memAddr, range, pageAddr);
    }
    QCOMPARE(f.stage1(), ok);
    QCOMPARE(f.ids(), id.isEmpty() ? QStringList() : QStringList{id});
    if (!id.isEmpty()) {
        QCOMPARE(f.msg.entries[0].text, text);
        QVERIFY(f.msg.entries[0].srcUrl.isEmpty());
    }
}

// Stage 2 compares the size of the scratch pad with that of the device named by SCRPDIODEV. It
// uses the name and size that stage 1 stored, so stage 1 has to pass first.
void TstXPBlze6AsmBe::stage2()
{
    const QString ns = QStringLiteral("PROC::XPBLZE6");
    for (int size : {64, 128}) {
        BeFixture f;
        // Declares the device's namespace; without it stage 1 would refuse the SCRPDIODEV
        // directive below.
        f.addSet(QStringLiteral("IODEV::Scrpd"), QStringLiteral("SIZE"), QStringLiteral("64"), Set::valueNumeric);
        f.addSet(ns, QStringLiteral("SCRPDSIZE"), QString::number(size), Set::valueNumeric);
        f.addSet(ns, QStringLiteral("SCRPDIODEV"), QStringLiteral("IODEV::Scrpd"), Set::valueString);
        f.addValidProgram();
        QVERIFY(f.stage1());
        auto* dev = new nsModAsmFe::IODev;
        dev->devName = QStringLiteral("IODEV::Scrpd");
        // Stage 2 takes the size from this record, which the test adds by hand after stage 1. With
        // 64 both sizes agree; with 128 the device covers only half of the scratch pad and the
        // stage fails.
        dev->memSize = 64;
        f.fe.devs.append(dev);
        QCOMPARE(f.be.assembleStage2(), size == 64);
        if (size == 128) {
            QCOMPARE(f.ids(), QStringList{QStringLiteral("errScrpdIODevSizeMismatch")});
            QCOMPARE(f.msg.entries[0].text,
                     QStringLiteral("Scratchpad IO device size does not match scratch pad size."));
        }
    }
    // A declared name without a device in the list passes.
    BeFixture f;
    f.addSet(QStringLiteral("IODEV::Scrpd"), QStringLiteral("SIZE"), QStringLiteral("64"), Set::valueNumeric);
    f.addSet(ns, QStringLiteral("SCRPDIODEV"), QStringLiteral("IODEV::Scrpd"), Set::valueString);
    f.addValidProgram();
    QVERIFY(f.stage1());
    QVERIFY(f.be.assembleStage2());
}

// The back end needs no widgets or screen, so the tests run under a plain QCoreApplication.
QTEST_GUILESS_MAIN(TstXPBlze6AsmBe)
#include "tst_xpblze6asmbe.moc"
