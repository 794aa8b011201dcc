// The PicoBlaze 6 instruction encoders on records built directly.
#include "XPBlze6Fixture.h"

#include <QtTest>

using namespace nsXPBlze6Test;
using nsModAsmFe::Opcode;

// Checks PicoBlaze 6 instruction encoding one record at a time. A table row gives a mnemonic and
// operand texts, a fresh BeFixture builds an Opcode from them, and assembleOpcode must either
// produce the listed word or refuse with exactly one message. The last two tests run the fixture's
// stage1 over several records instead, to see that the scratchpad bound follows the configured
// size and that encoding goes on past a faulty record. In the operand texts, @ marks a label with
// its address, parentheses an enclosed register, and bank: and str: a register bank and a string.
class TstXPBlze6Encode : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row, so the two names must change together.
    void encodes_data();
    void encodes();
    void refuses_data();
    void refuses();
    void scratchPadBoundFollowsSize();
    void faultyRecordsAreAllReported();
};

namespace
{

// Turns a table's mnemonic into the numeric kind that make expects, by its position in names. Text
// that matches no entry is read as a number, which lets the refusal rows ask for kinds outside the
// list.
int kindOf(const QString& mnemonic)
{
    // The position is the kind, so the order has to agree with Opcode's constants. It is not quite
    // alphabetical: INT stands before HWBUILD, and WRMEM and WRPRT before SUB. The empty entry
    // keeps index 0 free, so ADD is 1 and XOR is 38.
    static const char* const names[] = {"", "ADD", "ADDC", "AND", "CALL", "CLR", "COMP", "COMPC", "INT", "HWBUILD",
                                        "JUMP", "LOAD", "LOADRET", "NOP", "OR", "RDMEM", "RDPRT", "REGBANK", "RET",
                                        "RETI", "ROL", "ROLC", "ROR", "RORC", "SET", "SL0", "SL1", "SLX", "SR0",
                                        "SR1", "SRX", "STAR", "WRMEM", "WRPRT", "SUB", "SUBC", "TEST", "TESTC",
                                        "XOR"};
    // The bound is the number of entries in names, so it has to grow with the array.
    for (int i = 1; i < 39; ++i)
        if (mnemonic == QLatin1String(names[i]))
            return i;
    // "39" gives 39 and "-1" gives -1. A misspelt mnemonic gives 0, because toInt returns 0 for
    // text that is no number; its row then fails as an unsupported instruction.
    return mnemonic.toInt();
}

} // namespace

void TstXPBlze6Encode::encodes_data()
{
    // The names and types of the columns must match the QFETCH calls in encodes. A mismatch shows
    // up when the test runs, not when it is compiled.
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<QString>("op1");
    QTest::addColumn<QString>("op2");
    QTest::addColumn<unsigned int>("word");

    // The mnemonic and the top six bits of its register form, which are shifted left by 12 to make
    // the word.
    struct Alu {
        const char* m;
        unsigned int reg;
    };
    // Register form; the constant form is one above it.
    const Alu alu[] = {{"LOAD", 0x00}, {"AND", 0x02}, {"OR", 0x04}, {"XOR", 0x06}, {"TEST", 0x0C},
                       {"TESTC", 0x0E}, {"ADD", 0x10}, {"ADDC", 0x12}, {"STAR", 0x16}, {"SUB", 0x18},
                       {"SUBC", 0x1A}, {"COMP", 0x1C}, {"COMPC", 0x1E}};
    for (const Alu& a : alu) {
        // Register X goes into bits 11 to 8 and register Y into bits 7 to 4, so s7 and sC add
        // 0x7C0. For ADD that makes 0x107C0.
        QTest::addRow("%s sX, sY", a.m) << a.m << "s7" << "sC" << ((a.reg << 12) | 0x7C0u);
        // The constant fills the low eight bits: sA and 0x5E add 0xA5E, so ADD becomes 0x11A5E.
        QTest::addRow("%s sX, kk", a.m) << a.m << "sA" << "0x5E" << (((a.reg + 1) << 12) | 0xA5Eu);
    }
    // These one-register instructions share the top bits 0x14 and differ in the low byte alone.
    const struct {
        const char* m;
        unsigned int low;
    } shifts[] = {{"ROLC", 0x00}, {"ROL", 0x02}, {"SLX", 0x04}, {"SL0", 0x06}, {"SL1", 0x07}, {"RORC", 0x08},
                  {"SRX", 0x0A}, {"ROR", 0x0C}, {"SR0", 0x0E}, {"SR1", 0x0F}, {"HWBUILD", 0x80}};
    // sB in bits 11 to 8 gives the base 0x14B00; SL0 then becomes 0x14B06 and HWBUILD 0x14B80. The
    // empty op2 stands for an absent second operand.
    for (const auto& s : shifts)
        QTest::addRow("%s sX", s.m) << s.m << "sB" << "" << (0x14B00u | s.low);

    // The target address takes the low 12 bits, so 0x20000 with 0x123 gives 0x20123.
    QTest::newRow("CALL label") << "CALL" << "@0x123" << "" << 0x20123u;
    // The condition adds a step of 0x4000 in the order Z, NZ, C, NC: 0x30, 0x34, 0x38, 0x3C in the
    // top bits. JUMP lies 0x2000 above CALL for the same condition and RET 0x1000 above it.
    QTest::newRow("CALL Z") << "CALL" << "Z" << "@0x010" << 0x30010u;
    QTest::newRow("CALL NZ") << "CALL" << "NZ" << "@0x010" << 0x34010u;
    QTest::newRow("CALL C") << "CALL" << "C" << "@0xFFF" << 0x38FFFu;
    QTest::newRow("CALL NC") << "CALL" << "NC" << "@0" << 0x3C000u;
    // The indirect form holds its registers where the ALU register form does: s1 and sF add 0x1F0
    // to 0x24000.
    QTest::newRow("CALL (sX), (sY)") << "CALL" << "(s1)" << "(sF)" << 0x241F0u;
    QTest::newRow("JUMP label") << "JUMP" << "@0x3FF" << "" << 0x223FFu;
    QTest::newRow("JUMP Z") << "JUMP" << "Z" << "@0x001" << 0x32001u;
    QTest::newRow("JUMP NZ") << "JUMP" << "NZ" << "@0x002" << 0x36002u;
    QTest::newRow("JUMP C") << "JUMP" << "C" << "@0x003" << 0x3A003u;
    QTest::newRow("JUMP NC") << "JUMP" << "NC" << "@0x004" << 0x3E004u;
    QTest::newRow("JUMP (sX), (sY)") << "JUMP" << "(s1)" << "(s2)" << 0x26120u;
    // The unconditional word, 0x25000, lies outside the 0x4000 steps of the conditional returns
    // below.
    QTest::newRow("RET") << "RET" << "" << "" << 0x25000u;
    QTest::newRow("RET Z") << "RET" << "Z" << "" << 0x31000u;
    QTest::newRow("RET NZ") << "RET" << "NZ" << "" << 0x35000u;
    QTest::newRow("RET C") << "RET" << "C" << "" << 0x39000u;
    QTest::newRow("RET NC") << "RET" << "NC" << "" << 0x3D000u;
    QTest::newRow("LOADRET") << "LOADRET" << "s7" << "0x41" << 0x21741u;
    // INT and RETI carry the new interrupt state in bit 0, and REGBANK carries the bank there in
    // the same way, with A as 0 and B as 1.
    QTest::newRow("INT DISABLE") << "INT" << "DISABLE" << "" << 0x28000u;
    QTest::newRow("INT ENABLE") << "INT" << "ENABLE" << "" << 0x28001u;
    QTest::newRow("RETI DISABLE") << "RETI" << "DISABLE" << "" << 0x29000u;
    QTest::newRow("RETI ENABLE") << "RETI" << "ENABLE" << "" << 0x29001u;
    QTest::newRow("REGBANK A") << "REGBANK" << "bank:A" << "" << 0x37000u;
    QTest::newRow("REGBANK B") << "REGBANK" << "bank:B" << "" << 0x37001u;
    QTest::newRow("NOP") << "NOP" << "" << "" << 0x00000u;
    // For ports and scratchpad too, the form with a direct address is one above the register form
    // in the top bits: 0x08 and 0x09 here.
    QTest::newRow("RDPRT sX, (sY)") << "RDPRT" << "s2" << "(s3)" << 0x08230u;
    QTest::newRow("RDPRT sX, pp") << "RDPRT" << "s2" << "0xFF" << 0x092FFu;
    QTest::newRow("RDMEM sX, (sY)") << "RDMEM" << "s0" << "(s1)" << 0x0A010u;
    // 63 is the highest address allowed by the bound that encodes sets; the matching refusal row
    // uses 64.
    QTest::newRow("RDMEM sX, ss") << "RDMEM" << "s0" << "63" << 0x0B03Fu;
    QTest::newRow("WRMEM sX, (sY)") << "WRMEM" << "sA" << "(sB)" << 0x2EAB0u;
    QTest::newRow("WRMEM sX, ss") << "WRMEM" << "sA" << "0x20" << 0x2FA20u;
    QTest::newRow("WRPRT sX, (sY)") << "WRPRT" << "s1" << "(s2)" << 0x2C120u;
    QTest::newRow("WRPRT sX, pp") << "WRPRT" << "s1" << "0x42" << 0x2D142u;
    // The constant moves up to bits 11 to 4 to leave four bits for the port: 0xAB shifted by four,
    // plus 3, gives 0xAB3. The port therefore ends at 15 in this form, not at 255.
    QTest::newRow("WRPRT kk, p") << "WRPRT" << "0xAB" << "3" << 0x2BAB3u;
    QTest::newRow("WRPRT kk, p at the limits") << "WRPRT" << "255" << "15" << 0x2BFFFu;
    // Boundaries and the examples users meet first.
    QTest::newRow("ADD s1, 255") << "ADD" << "s1" << "255" << 0x111FFu;
    QTest::newRow("LOAD sF, 0") << "LOAD" << "sF" << "0" << 0x01F00u;
    // With all fields zero the word is the same as that of NOP.
    QTest::newRow("LOAD s0, s0 is NOP") << "LOAD" << "s0" << "s0" << 0x00000u;
}

void TstXPBlze6Encode::encodes()
{
    QFETCH(QString, mnemonic);
    QFETCH(QString, op1);
    QFETCH(QString, op2);
    QFETCH(unsigned int, word);
    BeFixture f;
    // assembleOpcode is called directly, without the stage 1 run that derives this bound from the
    // scratchpad size, so the test sets it. It is the highest address, not the size.
    f.be.maxScrpdAddr = 63;
    Opcode* oc = f.make(kindOf(mnemonic), mnemonic, op1, op2);
    const bool ok = f.be.assembleOpcode(oc);
    // The word is copied out and the record deleted before the checks, because a failing QVERIFY
    // or QCOMPARE returns from the function at once and would leak the record.
    const unsigned int got = oc->codeWord;
    delete oc;
    QVERIFY2(ok, qPrintable(f.msg.errors().join(QLatin1Char('|'))));
    // A valid instruction must leave no message of any type, not just no error.
    QVERIFY(f.msg.entries.isEmpty());
    // Compared as hex text so that a failure prints words that can be read against the table.
    QCOMPARE(QString::number(got, 16), QString::number(word, 16));
}

void TstXPBlze6Encode::refuses_data()
{
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<QString>("op1");
    QTest::addColumn<QString>("op2");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");

    const QString unsupported = QStringLiteral("errUnsupportedArgument");
    // Builds the text that goes with the unsupported id. The rows expect the bare operand: s1 for
    // (s1), the label's name lbl for a label, and nothing for a missing operand.
    const auto arg = [](const char* a) { return QStringLiteral("Unsupported argument: %1").arg(QLatin1String(a)); };

    // The dispatcher.
    QTest::newRow("CLR") << "CLR" << "s0" << "" << "errOcUnsupported" << "Unsupported instruction: CLR";
    QTest::newRow("SET") << "SET" << "s0" << "" << "errOcUnsupported" << "Unsupported instruction: SET";
    // Kinds 0, 39 and -1 lie just outside the range 1 to 38 and must end in the same refusal as
    // known mnemonics without an encoding, such as SET.
    QTest::newRow("kind 0") << "0" << "" << "" << "errOcUnsupported" << "Unsupported instruction: 0";
    QTest::newRow("kind 39") << "39" << "" << "" << "errOcUnsupported" << "Unsupported instruction: 39";
    QTest::newRow("kind -1") << "-1" << "" << "" << "errOcUnsupported" << "Unsupported instruction: -1";
    // ALU group.
    QTest::newRow("ADD number first") << "ADD" << "5" << "s1" << unsupported << arg("5");
    QTest::newRow("ADD (sX) first") << "ADD" << "(s1)" << "s2" << unsupported << arg("s1");
    QTest::newRow("ADD s1, (s2)") << "ADD" << "s1" << "(s2)" << unsupported << arg("s2");
    QTest::newRow("ADD s1, label") << "ADD" << "s1" << "@5" << unsupported << arg("lbl");
    QTest::newRow("ADD s1, Z") << "ADD" << "s1" << "Z" << unsupported << arg("Z");
    QTest::newRow("ADD s1, string") << "ADD" << "s1" << "str:ab" << unsupported << arg("str:ab");
    // When the second operand is missing, the message carries an empty argument and does not blame
    // s1.
    QTest::newRow("ADD s1 alone") << "ADD" << "s1" << "" << unsupported << arg("");
    QTest::newRow("ADD s1, 256") << "ADD" << "s1" << "256" << "errExceededMaxNumeric"
                                 << "Value \"256\"exceeds maximum of \"255\"!";
    // A negative constant is refused like one that is too large, with the same upper limit in the
    // text.
    QTest::newRow("ADD s1, -1") << "ADD" << "s1" << "-1" << "errExceededMaxNumeric"
                                << "Value \"-1\"exceeds maximum of \"255\"!";
    // Shift and rotate.
    QTest::newRow("SL0 s3, s4") << "SL0" << "s3" << "s4" << unsupported << arg("s4");
    QTest::newRow("SL0 5") << "SL0" << "5" << "" << unsupported << arg("5");
    QTest::newRow("HWBUILD (s1)") << "HWBUILD" << "(s1)" << "" << unsupported << arg("s1");
    // Jump and call.
    QTest::newRow("JUMP s1, s2") << "JUMP" << "s1" << "s2" << "errUnenclosedRegisters"
                                 << "The registers needs to be enclosed with parentheses!";
    // The parentheses hint is expected when both registers are bare. With one enclosed, the bare
    // one is named as unsupported.
    QTest::newRow("JUMP (s1), s2") << "JUMP" << "(s1)" << "s2" << unsupported << arg("s2");
    // A condition without a target is blamed on the condition, whereas a condition with a wrong
    // target is blamed on the target.
    QTest::newRow("CALL Z alone") << "CALL" << "Z" << "" << unsupported << arg("Z");
    QTest::newRow("CALL Z, 5") << "CALL" << "Z" << "5" << unsupported << arg("5");
    QTest::newRow("CALL label, label") << "CALL" << "@1" << "@2" << unsupported << arg("lbl");
    QTest::newRow("JUMP number") << "JUMP" << "5" << "" << unsupported << arg("5");
    QTest::newRow("JUMP s1 alone") << "JUMP" << "s1" << "" << unsupported << arg("s1");
    QTest::newRow("JUMP target above 0xFFF") << "JUMP" << "@0x1000" << "" << "errExceededMaxAddr"
                                             << "Target address of \"lbl\"exceeds maximum of \"4095\"!";
    // An address of -1 stands for a label that has no place in memory. It is refused like one
    // beyond 4095 instead of being cut to 12 bits.
    QTest::newRow("CALL NC unmapped target") << "CALL" << "NC" << "@-1" << "errExceededMaxAddr"
                                             << "Target address of \"lbl\"exceeds maximum of \"4095\"!";
    // Single forms.
    QTest::newRow("RET label") << "RET" << "@1" << "" << unsupported << arg("lbl");
    QTest::newRow("RET Z, s1") << "RET" << "Z" << "s1" << unsupported << arg("s1");
    QTest::newRow("RETI alone") << "RETI" << "" << "" << unsupported << arg("");
    QTest::newRow("RETI ENABLE, s1") << "RETI" << "ENABLE" << "s1" << unsupported << arg("s1");
    QTest::newRow("INT s1") << "INT" << "s1" << "" << unsupported << arg("s1");
    QTest::newRow("REGBANK s1") << "REGBANK" << "s1" << "" << unsupported << arg("s1");
    QTest::newRow("REGBANK A, s1") << "REGBANK" << "bank:A" << "s1" << unsupported << arg("s1");
    // The bank letter is case-sensitive at this level.
    QTest::newRow("REGBANK a") << "REGBANK" << "bank:a" << "" << unsupported << arg("a");
    QTest::newRow("NOP s1") << "NOP" << "s1" << "" << unsupported << arg("s1");
    QTest::newRow("NOP , 5") << "NOP" << "" << "5" << unsupported << arg("5");
    QTest::newRow("LOADRET 5, s1") << "LOADRET" << "5" << "s1" << unsupported << arg("5");
    QTest::newRow("LOADRET s1, s2") << "LOADRET" << "s1" << "s2" << unsupported << arg("s2");
    QTest::newRow("LOADRET s1, 256") << "LOADRET" << "s1" << "256" << "errExceededMaxNumeric"
                                     << "Value \"256\"exceeds maximum of \"255\"!";
    // Scratch pad and ports.
    QTest::newRow("RDMEM (s0), 1") << "RDMEM" << "(s0)" << "1" << unsupported << arg("s0");
    // A bare register in the address position earns the parentheses hint, while a label there is
    // plainly unsupported.
    QTest::newRow("RDMEM s0, s1") << "RDMEM" << "s0" << "s1" << "errUnenclosedRegister"
                                  << "The register needs to be enclosed with parentheses: \"s1\"";
    QTest::newRow("RDMEM s0, label") << "RDMEM" << "s0" << "@1" << unsupported << arg("lbl");
    QTest::newRow("RDMEM s0, 64") << "RDMEM" << "s0" << "64" << "errExceededScrpdSize"
                                  << "Address \"64\"exceeds scratchpad size of \"63\"!";
    QTest::newRow("WRMEM s0, -1") << "WRMEM" << "s0" << "-1" << "errExceededScrpdSize"
                                  << "Address \"-1\"exceeds scratchpad size of \"63\"!";
    // The message quotes the operand as it was written, 0x100, but gives the limit in decimal.
    QTest::newRow("RDPRT s2, 0x100") << "RDPRT" << "s2" << "0x100" << "errExceededMaxPort"
                                     << "Address \"0x100\"exceeds port range of \"255\"!";
    QTest::newRow("WRPRT (s1), 3") << "WRPRT" << "(s1)" << "3" << unsupported << arg("s1");
    QTest::newRow("WRPRT s1, s2") << "WRPRT" << "s1" << "s2" << "errUnenclosedRegister"
                                  << "The register needs to be enclosed with parentheses: \"s2\"";
    QTest::newRow("WRPRT s1, 256") << "WRPRT" << "s1" << "256" << "errExceededMaxPort"
                                   << "Address \"256\"exceeds port range of \"255\"!";
    QTest::newRow("WRPRT 0x100, 3") << "WRPRT" << "0x100" << "3" << "errExceededMaxNumeric"
                                    << "Value \"0x100\"exceeds maximum of \"255\"!";
    // Both operands are wrong here. The constant is checked first, and one message is reported.
    QTest::newRow("WRPRT 0x100, s1: constant first") << "WRPRT" << "0x100" << "s1" << "errExceededMaxNumeric"
                                                     << "Value \"0x100\"exceeds maximum of \"255\"!";
    QTest::newRow("WRPRT 0xAB, s1") << "WRPRT" << "0xAB" << "s1" << "errUnenclosedRegister"
                                    << "The register needs to be enclosed with parentheses: \"s1\"";
    // A constant can go to a port given as a number but not through a register, so enclosing s1
    // turns the hint of the previous row into a plain refusal.
    QTest::newRow("WRPRT 0xAB, (s1)") << "WRPRT" << "0xAB" << "(s1)" << unsupported << arg("s1");
    QTest::newRow("WRPRT 0xAB, 16") << "WRPRT" << "0xAB" << "16" << "errExceededMaxPort"
                                    << "Address \"16\"exceeds port range of \"15\"!";
}

void TstXPBlze6Encode::refuses()
{
    QFETCH(QString, mnemonic);
    QFETCH(QString, op1);
    QFETCH(QString, op2);
    QFETCH(QString, id);
    QFETCH(QString, text);
    BeFixture f;
    f.be.maxScrpdAddr = 63;
    // The last argument is the 0-based source line that the message has to point back to.
    Opcode* oc = f.make(kindOf(mnemonic), mnemonic, op1, op2, 7);
    const bool ok = f.be.assembleOpcode(oc);
    delete oc;
    QVERIFY(!ok);
    // The count comes first: it proves that one fault gives one message, and it guards the call to
    // first on an empty list.
    QCOMPARE(f.msg.entries.size(), 1);
    const FakeMsg::Entry& e = f.msg.entries.first();
    QCOMPARE(e.type, ModMsgHookIf::eMsgTypeError);
    QCOMPARE(e.hlpUrl.fragment(), id);
    QCOMPARE(e.hlpUrl.scheme(), QStringLiteral("pageid"));
    // These two ids lead to the front end's help page; the others lead to the back end's own page.
    const bool frontEnd = id == QLatin1String("errUnsupportedArgument") || id == QLatin1String("errOcUnsupported");
    QCOMPARE(e.hlpUrl.host().toLower(),
             frontEnd ? QStringLiteral("asmfemessages") : QStringLiteral("xpblze6asmbemessages"));
    QCOMPARE(e.text, text);
    // The record's own line, 0-based in the fragment, 1-based in the name.
    QCOMPARE(e.srcUrl.path(), QStringLiteral("/prj/main.psm"));
    QCOMPARE(e.srcUrl.fragment(), QStringLiteral("7"));
    QCOMPARE(e.srcUrl.displayName(), QStringLiteral("main.psm#8"));
}

void TstXPBlze6Encode::scratchPadBoundFollowsSize()
{
    BeFixture f;
    // A size of 128 makes 127 the highest valid address, so the read below passes and the write to
    // 128 fails.
    f.addSet(QStringLiteral("PROC::XPBLZE6"), QStringLiteral("SCRPDSIZE"), QStringLiteral("128"), 1);
    f.add(Opcode::LOAD, QStringLiteral("s0"), QStringLiteral("1"), 0);
    Opcode* ok = f.add(Opcode::RDMEM, QStringLiteral("s0"), QStringLiteral("127"), 1);
    f.add(Opcode::WRMEM, QStringLiteral("s0"), QStringLiteral("128"), 2);
    // An instruction at 1023, the default interrupt vector, keeps the vector check from adding a
    // message of its own.
    f.add(Opcode::RETI, QStringLiteral("ENABLE"), QString(), 1023);
    QVERIFY(!f.stage1());
    // The valid record is encoded although the stage as a whole fails; 127 appears as 0x7F.
    QCOMPARE(ok->codeWord, 0x0B07Fu);
    QCOMPARE(f.msg.errors(), QStringList{QStringLiteral("Address \"128\"exceeds scratchpad size of \"127\"!")});

    // Without the directive the bound comes from the settings record.
    BeFixture g;
    g.cfg.scrpdSize = 256;
    g.add(Opcode::RDMEM, QStringLiteral("s0"), QStringLiteral("255"), 0);
    g.add(Opcode::RETI, QStringLiteral("ENABLE"), QString(), 1023);
    QVERIFY(g.stage1());
    QCOMPARE(g.be.maxScrpdAddr, 255);
}

void TstXPBlze6Encode::faultyRecordsAreAllReported()
{
    BeFixture f;
    f.add(Opcode::LOAD, QStringLiteral("s0"), QStringLiteral("300"), 0);
    // A valid record between faulty ones shows that the loop continues after an error and still
    // stores its word.
    Opcode* good = f.add(Opcode::ADD, QStringLiteral("s1"), QStringLiteral("s2"), 1);
    f.add(Opcode::CLR, QStringLiteral("s0"), QString(), 2)->name = QStringLiteral("CLR");
    f.add(Opcode::XOR, QStringLiteral("s0"), QStringLiteral("256"), 3);
    QVERIFY(!f.stage1());
    QCOMPARE(good->codeWord, 0x10120u);
    // Each faulty record once, no address message after them (no instruction at the vector).
    QCOMPARE(f.ids(), (QStringList{QStringLiteral("errExceededMaxNumeric"), QStringLiteral("errOcUnsupported"),
                                   QStringLiteral("errExceededMaxNumeric")}));
}

// No widgets are involved, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TstXPBlze6Encode)
#include "tst_xpblze6encode.moc"
