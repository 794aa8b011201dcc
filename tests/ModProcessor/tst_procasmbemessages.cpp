// The messages of the processor back ends, one table over processors: the
// message table (texts, kinds, help pages) and the links a message carries to
// its source line and its help entry.
#include "LMico8v3x/Mico8BeFixture.h"
#include "XPBlze3/XPBlze3Fixture.h"
#include "../XPBlze6/XPBlze6Fixture.h"

#include "TypeTag.h"

#include <QtTest>

using nsLMico8v3x::LMico8v3xAsmBe;
using nsXPBlze3::XPBlze3AsmBe;
using nsXPBlze6::XPBlze6AsmBe;

namespace
{

// Rows carry these constants in their processor column, and withFixture() and messageTable()
// compare that column with them to choose a fixture.
const QString mico8 = QStringLiteral("Lattice Mico8 v3.x");
const QString pb3 = QStringLiteral("Xilinx PicoBlaze 3");
const QString pb6 = QStringLiteral("Xilinx PicoBlaze 6");

/// Runs `check` with the tag of the back-end fixture of `processor`.
template <class F>
void withFixture(const QString& processor, F check)
{
    // The fixtures are separate types, so a choice made at run time from a string has to become a
    // type here. The tag hands over the type alone, and check builds the fixture itself. An
    // unknown name reaches QFAIL, which records a failure and leaves this function without calling
    // check.
    if (processor == mico8)
        check(nsTestSupport::TypeTag<nsMico8Test::Mico8BeFixture>{});
    else if (processor == pb3)
        check(nsTestSupport::TypeTag<nsXPBlze3Test::XPBlze3Fixture>{});
    else if (processor == pb6)
        check(nsTestSupport::TypeTag<nsXPBlze6Test::BeFixture>{});
    else
        QFAIL(qPrintable(QStringLiteral("no back end for %1").arg(processor)));
}

} // namespace

// Qt Test pairs the slots by name: it runs messageTable_data() first and then messageTable() once
// for each row, and does the same for messageLinks(). Renaming one slot of a pair cuts it off from
// its rows.
class TstProcAsmBeMessages : public QObject
{
    Q_OBJECT

private slots:
    void messageTable_data();
    void messageTable();
    void messageLinks_data();
    void messageLinks();
};

// Each string holds a kind letter, E or W, the message's name, a colon and the text. Its position
// in the list goes into the row as the message type, so the list order is the numbering being
// checked: errIvldClkFreq is 8 for Mico8 and 7 for PicoBlaze 3, which has no errIvldRegCnt. A
// string added in the middle moves each later one up by one.
void TstProcAsmBeMessages::messageTable_data()
{
    QTest::addColumn<QString>("processor");
    QTest::addColumn<QString>("helpPage");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");

    // Text argument "t%2", number 7: a "%2" inside the text stays as written.
    const QStringList mico8Rows = {
        "E errExceededMaxNumeric: Value \"t%2\"exceeds maximum of \"255\"!",
        "E errExceededScrpdSize: Address \"t%2\"exceeds scratchpad size of \"31\"!",
        "E errExceededMaxPort: Address \"t%2\"exceeds port range of \"7\"!",
        "E errUnenclosedRegister: The register needs to be enclosed with parentheses: \"t%2\"",
        "E errUnenclosedRegisters: The registers needs to be enclosed with parentheses!",
        "E errIntVectorOutOfMem: Interrupt vector address is located out of memory: 7",
        "E errIvldScrpdSize: Scratchpad size must be between 32 and 4096: 7",
        "E errIvldRegCnt: Invalid register count of t%2!",
        "E errIvldClkFreq: Invalid clock frequency of t%2!",
        "E errIvldInstClkCycleCnt: Invalid instruction clock cycle count of t%2!",
        "E errScrpdIODevNotDefined: Scratchpad IO device is not defined.",
        "E errScrpdIODevSizeMismatch: Scratchpad IO device size does not match scratch pad size.",
        "E errMissingInstrAtStartAddr: Missing instruction at start address.",
        "W warnMissingInstrAtIntVectorAddr: Missing instruction at interrupt vector address t%2.",
        "E errMissingInstrAtIntVectorAddr: Missing instruction at interrupt vector address t%2.",
        "W warnMissingInstrAtIntVectorAddrAndPage: Missing instruction at interrupt vector address t%2 on page 7.",
        "E errMissingInstrAtIntVectorAddrAndPage: Missing instruction at interrupt vector address t%2 on page 7.",
    };
    const QStringList pb3Rows = {
        "E errExceededMaxNumeric: Value \"t%2\"exceeds maximum of \"255\"!",
        "E errExceededScrpdSize: Address \"t%2\"exceeds scratchpad size of \"63\"!",
        "E errExceededMaxPort: Address \"t%2\"exceeds port range of \"7\"!",
        "E errUnenclosedRegister: The register needs to be enclosed with parentheses: \"t%2\"",
        "E errUnenclosedRegisters: The registers needs to be enclosed with parentheses!",
        "E errIntVectorOutOfMem: Interrupt vector address is located out of memory: 7",
        "E errIvldScrpdSize: Scratchpad size must be 64, 128 or 256: 7",
        "E errIvldClkFreq: Invalid clock frequency of t%2!",
        "E errScrpdIODevNotDefined: Scratchpad IO device is not defined.",
        "E errScrpdIODevSizeMismatch: Scratchpad IO device size does not match scratch pad size.",
        "E errMissingInstrAtStartAddr: Missing instruction at start address.",
        "W warnMissingInstrAtIntVectorAddr: Missing instruction at interrupt vector address t%2.",
        "E errMissingInstrAtIntVectorAddr: Missing instruction at interrupt vector address t%2.",
        "W warnMissingInstrAtIntVectorAddrAndPage: Missing instruction at interrupt vector address t%2 on page 7.",
        "E errMissingInstrAtIntVectorAddrAndPage: Missing instruction at interrupt vector address t%2 on page 7.",
        "E errExceededMaxAddr: Target address of \"t%2\"exceeds maximum of \"7\"!",
    };
    // section(':', 0, 0) keeps what stands before the first colon, so the first row is named
    // "Mico8 E errExceededMaxNumeric". Colons further on in the text do no harm.
    for (int i = 0; i < mico8Rows.size(); ++i)
        QTest::newRow(qPrintable("Mico8 " + mico8Rows.at(i).section(':', 0, 0)))
            << mico8 << "lmico8v3xasmbemessages" << i << mico8Rows.at(i);
    for (int i = 0; i < pb3Rows.size(); ++i)
        QTest::newRow(qPrintable("PicoBlaze 3 " + pb3Rows.at(i).section(':', 0, 0)))
            << pb3 << "xpblze3asmbemessages" << i << pb3Rows.at(i);
}

void TstProcAsmBeMessages::messageTable()
{
    QFETCH(QString, processor);
    QFETCH(QString, helpPage);
    QFETCH(int, type);
    QFETCH(QString, message);
    // Whatever is not Mico8 goes to the PicoBlaze 3 fixture, so rows for a third processor would
    // need a branch of their own here.
    if (processor == mico8) {
        nsMico8Test::Mico8BeFixture f;
        f.checkMessageRow(type, message, helpPage);
    } else {
        nsXPBlze3Test::XPBlze3Fixture f;
        f.checkMessageRow(type, message, helpPage);
    }
}

void TstProcAsmBeMessages::messageLinks_data()
{
    QTest::addColumn<QString>("processor");
    // A message about a directive on the fifth line of the second file.
    QTest::addColumn<int>("linkedType");
    // Text and number are both passed for every row, but a message shows only what its wording has
    // room for: the Mico8 row shows "24" and not the 0, the PicoBlaze 6 row shows both "%2x" and
    // 15.
    QTest::addColumn<QString>("linkedText");
    QTest::addColumn<int>("linkedValue");
    QTest::addColumn<QString>("linkedMessage");
    QTest::addColumn<QString>("linkedHelp");
    QTest::addColumn<QString>("source"); // the source link's display name
    // The address checks' form: no source link, two numbers.
    QTest::addColumn<int>("addrType");
    QTest::addColumn<int>("addr");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("addrMessage");
    // Holds only the part after the '#', while linkedHelp holds the whole address of the help
    // entry, page included.
    QTest::addColumn<QString>("addrHelp");

    QTest::newRow("Mico8") << mico8 << int(LMico8v3xAsmBe::errIvldRegCnt) << "24" << 0
                           << "Invalid register count of 24!" << "pageid://lmico8v3xasmbemessages#errIvldRegCnt"
                           << "lib/io.asm#5" << int(LMico8v3xAsmBe::warnMissingInstrAtIntVectorAddr) << 0 << 0
                           << "Missing instruction at interrupt vector address 0."
                           << "warnMissingInstrAtIntVectorAddr";
    QTest::newRow("PicoBlaze 3") << pb3 << int(XPBlze3AsmBe::errIvldClkFreq) << "-1" << 0
                                 << "Invalid clock frequency of -1!" << "pageid://xpblze3asmbemessages#errIvldClkFreq"
                                 << "lib/io.asm#5" << int(XPBlze3AsmBe::warnMissingInstrAtIntVectorAddrAndPage)
                                 << 1023 << 2 << "Missing instruction at interrupt vector address 1023 on page 2."
                                 << "warnMissingInstrAtIntVectorAddrAndPage";
    // An operand text holding "%2" stays as written.
    QTest::newRow("PicoBlaze 6") << pb6 << int(XPBlze6AsmBe::errExceededMaxPort) << "%2x" << 15
                                 << "Address \"%2x\"exceeds port range of \"15\"!"
                                 << "pageid://xpblze6asmbemessages#errExceededMaxPort" << "lib/io.psm#5"
                                 << int(XPBlze6AsmBe::warnMissingInstrAtIntVectorAddrAndPage) << 1023 << 3
                                 << "Missing instruction at interrupt vector address 1023 on page 3."
                                 << "warnMissingInstrAtIntVectorAddrAndPage";
}

// Sends three messages to one back end and then reads them from the fixture's recorder in the
// order sent: one with a source reference, one with two numbers, and one whose text has nothing to
// fill in.
void TstProcAsmBeMessages::messageLinks()
{
    QFETCH(QString, processor);
    QFETCH(int, linkedType);
    QFETCH(QString, linkedText);
    QFETCH(int, linkedValue);
    QFETCH(QString, linkedMessage);
    QFETCH(QString, linkedHelp);
    QFETCH(QString, source);
    QFETCH(int, addrType);
    QFETCH(int, addr);
    QFETCH(int, page);
    QFETCH(QString, addrMessage);
    QFETCH(QString, addrHelp);
    // The lambda is generic, so its body is compiled once for each of the three fixtures. Whatever
    // it uses, such as f.be, f.msg and errMissingInstrAtStartAddr, must exist in all three, even
    // though a row runs only one of them.
    withFixture(processor, [&](auto tag) {
        typename decltype(tag)::type f;
        using Type = typename decltype(f.be)::eMsgType_t;
        nsModAsmFe::SrcReference ref{1, 4, 30};
        f.be.signMsg(Type(linkedType), &ref, linkedText, linkedValue);
        f.be.signMsg(Type(addrType), addr, page);
        f.be.signMsg(decltype(f.be)::errMissingInstrAtStartAddr, 0, 0);

        // Compared before the at() calls, because at() must not be given an index past the end. On
        // a mismatch QCOMPARE returns from the lambda, and nothing in messageLinks() follows it.
        QCOMPARE(f.msg.entries.size(), 3);
        const FakeMsg::Entry& linked = f.msg.entries.at(0);
        // The kind is fixed here and not read from the table, so a row's linkedType must be an
        // error and its addrType, compared further down, a warning.
        QCOMPARE(linked.type, ModMsgHookIf::eMsgTypeError);
        // Were the text filled in first and the number in a second pass, the "%2x" of the
        // PicoBlaze 6 row would come out as "15x".
        QCOMPARE(linked.text, linkedMessage);
        QCOMPARE(linked.hlpUrl.toString(), linkedHelp);
        QCOMPARE(linked.srcUrl.scheme(), QStringLiteral("file"));
        QCOMPARE(linked.srcUrl.path(), QStringLiteral("/prj/") + source.section('#', 0, 0));
        // The fragment keeps the line index of the reference, counted from 0, while the display
        // name counts lines from 1: 4 here goes with "#5" there.
        QCOMPARE(linked.srcUrl.fragment(), QStringLiteral("4"));
        QCOMPARE(linked.srcUrl.displayName(), source);

        const FakeMsg::Entry& address = f.msg.entries.at(1);
        QCOMPARE(address.type, ModMsgHookIf::eMsgTypeWarning);
        QCOMPARE(address.text, addrMessage);
        QVERIFY(address.srcUrl.isEmpty());
        QCOMPARE(address.hlpUrl.fragment(), addrHelp);
        QVERIFY(f.msg.entries.at(2).srcUrl.isEmpty());
        QCOMPARE(f.msg.entries.at(2).text, QStringLiteral("Missing instruction at start address."));
    });
}

// This main sets up a QCoreApplication without a GUI, so the tests here cannot create widgets.
QTEST_GUILESS_MAIN(TstProcAsmBeMessages)
#include "tst_procasmbemessages.moc"
