// Mico8 instruction encoding on records built directly.
#include "Mico8BeFixture.h"

#include <QtTest>

using namespace nsMico8Test;

// Checks assembleOpcode() of the Mico8 back end on single instruction records, with no source text
// parsed. Each case gets a fresh fixture, whose make() builds a record from a mnemonic and up to
// two operand spellings. assembleOpcode() then fills the record's codeWord, and messages() returns
// what was reported meanwhile. Qt Test runs a slot once per row of the _data slot that shares its
// name, so a further case is usually one more row. Accepted instructions have to leave no message,
// refused ones exactly one.
class TstLMico8v3xEncode : public QObject
{
    Q_OBJECT

private slots:
    void encodes_data();
    void encodes();
    void rejects_data();
    void rejects();
    void unsupportedKinds_data();
    void unsupportedKinds();
    void scrpdBoundIsTheFieldWhateverTheSize();
    void registersAboveTheConfiguredCount();
};

// Operands are written the way the fixture reads them: an empty string for no operand, parentheses
// for an indirect register, and @ with a signed distance for a branch target. The expected words
// are literals rather than computed values, so a mistake in the encoder cannot be copied into the
// expectation.
void TstLMico8v3xEncode::encodes_data()
{
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<QString>("a0");
    QTest::addColumn<QString>("a1");
    QTest::addColumn<int>("word");

    // Register and immediate forms of every arithmetic and logic mnemonic.
    QTest::newRow("SUB r0, r0") << "SUB" << "r0" << "r0" << 0x00000;
    // The immediate form adds 0x2000 to the register form's base. The first register starts at bit
    // 8 and the constant fills the low eight bits, so SUB r1, 5 is 0x02000 + 0x100 + 5 = 0x02105.
    QTest::newRow("SUB r1, 5") << "SUB" << "r1" << "5" << 0x02105;
    QTest::newRow("SUBC r2, r3") << "SUBC" << "r2" << "r3" << 0x04218;
    QTest::newRow("SUBC r2, 7") << "SUBC" << "r2" << "7" << 0x06207;
    // A second register starts at bit 3: ADD r1, r2 is 0x08000 + (1 << 8) + (2 << 3) = 0x08110.
    QTest::newRow("ADD r1, r2") << "ADD" << "r1" << "r2" << 0x08110;
    // 255 is the largest constant the eight bits hold; the row for 256 in rejects_data() is its
    // counterpart.
    QTest::newRow("ADD r1, 255") << "ADD" << "r1" << "255" << 0x0A1FF;
    QTest::newRow("ADD r1, 0") << "ADD" << "r1" << "0" << 0x0A100;
    QTest::newRow("ADDC r3, r4") << "ADDC" << "r3" << "r4" << 0x0C320;
    QTest::newRow("ADDC r3, 1") << "ADDC" << "r3" << "1" << 0x0E301;
    QTest::newRow("LOAD r1, r2") << "LOAD" << "r1" << "r2" << 0x10110;
    QTest::newRow("LOAD r31, 0x80") << "LOAD" << "r31" << "0x80" << 0x13F80;
    QTest::newRow("AND r1, r2") << "AND" << "r1" << "r2" << 0x14110;
    QTest::newRow("AND r1, 0x0F") << "AND" << "r1" << "0x0F" << 0x1610F;
    QTest::newRow("OR r1, r2") << "OR" << "r1" << "r2" << 0x18110;
    QTest::newRow("OR r1, 1") << "OR" << "r1" << "1" << 0x1A101;
    QTest::newRow("XOR r1, r2") << "XOR" << "r1" << "r2" << 0x1C110;
    QTest::newRow("XOR r1, 0xFF") << "XOR" << "r1" << "0xFF" << 0x1E1FF;
    QTest::newRow("COMP r4, r5") << "COMP" << "r4" << "r5" << 0x20428;
    QTest::newRow("COMP r4, 10") << "COMP" << "r4" << "10" << 0x2240A;
    QTest::newRow("TEST r4, r5") << "TEST" << "r4" << "r5" << 0x24428;
    QTest::newRow("TEST r4, 1") << "TEST" << "r4" << "1" << 0x26401;
    // Rotations, one operand naming the register twice.
    QTest::newRow("ROR r1, r2") << "ROR" << "r1" << "r2" << 0x28110;
    // With one operand the register goes into both fields: 0x28000 + (5 << 8) + (5 << 3) + 1 =
    // 0x28529. The next row spells the register twice and has to give the same word.
    QTest::newRow("ROL r5") << "ROL" << "r5" << "" << 0x28529;
    QTest::newRow("ROL r5, r5") << "ROL" << "r5" << "r5" << 0x28529;
    // The low bits pick the rotation: 0 for ROR, 1 for ROL, 2 for RORC and 3 for ROLC. Here that
    // makes 0x28000 + 0x200 + (9 << 3) + 2 = 0x2824A.
    QTest::newRow("RORC r2, r9") << "RORC" << "r2" << "r9" << 0x2824A;
    QTest::newRow("ROLC r2") << "ROLC" << "r2" << "" << 0x28213;
    // Flags and interrupt.
    QTest::newRow("CLR C") << "CLR" << "C" << "" << 0x2C000;
    QTest::newRow("SET C") << "SET" << "C" << "" << 0x2C001;
    QTest::newRow("CLR Z") << "CLR" << "Z" << "" << 0x2C002;
    QTest::newRow("SET Z") << "SET" << "Z" << "" << 0x2C003;
    QTest::newRow("INT DISABLE") << "INT" << "DISABLE" << "" << 0x2C004;
    QTest::newRow("INT ENABLE") << "INT" << "ENABLE" << "" << 0x2C005;
    // Ports and scratch pad, direct and indirect.
    QTest::newRow("WRPRT r1, 5") << "WRPRT" << "r1" << "5" << 0x2E128;
    // A direct address sits at bit 3, where an indirect access has its register: (31 << 3) + 1 =
    // 0xF9. In the low three bits, 1 marks a read, 2 an indirect access and 4 the scratch pad
    // instead of a port.
    QTest::newRow("RDPRT r0, 31") << "RDPRT" << "r0" << "31" << 0x2E0F9;
    QTest::newRow("WRPRT r7, (r1)") << "WRPRT" << "r7" << "(r1)" << 0x2E70A;
    QTest::newRow("RDPRT r2, (r3)") << "RDPRT" << "r2" << "(r3)" << 0x2E21B;
    QTest::newRow("WRMEM r1, 0") << "WRMEM" << "r1" << "0" << 0x2E104;
    QTest::newRow("RDMEM r2, 31") << "RDMEM" << "r2" << "31" << 0x2E2FD;
    QTest::newRow("WRMEM r1, (r2)") << "WRMEM" << "r1" << "(r2)" << 0x2E116;
    // All three low bits are set for an indirect scratch pad read: 0x2E000 + 0x200 + (3 << 3) + 7
    // = 0x2E21F.
    QTest::newRow("RDMEM r2, (r3)") << "RDMEM" << "r2" << "(r3)" << 0x2E21F;
    // Branches and calls: the offset counts from the branch itself.
    QTest::newRow("JUMP Z, +5") << "JUMP" << "Z" << "@+5" << 0x30005;
    // The offset is a 12-bit two's complement number, so 2047 is the farthest forward branch,
    // stored as 0x7FF beside the NZ base 0x31000.
    QTest::newRow("JUMP NZ, +2047") << "JUMP" << "NZ" << "@+2047" << 0x317FF;
    // The farthest backward branch: -2048 is stored as 0x800, which gives 0x32000 + 0x800.
    QTest::newRow("JUMP C, -2048") << "JUMP" << "C" << "@-2048" << 0x32800;
    // A negative offset has to be cut to twelve bits, -1 to 0xFFF. Any higher sign bits would
    // overwrite the condition and the base code.
    QTest::newRow("JUMP NC, -1") << "JUMP" << "NC" << "@-1" << 0x33FFF;
    QTest::newRow("CALL Z, +1") << "CALL" << "Z" << "@+1" << 0x34001;
    QTest::newRow("CALL NZ, itself") << "CALL" << "NZ" << "@0" << 0x35000;
    QTest::newRow("CALL C, +2") << "CALL" << "C" << "@+2" << 0x36002;
    QTest::newRow("CALL NC, -2") << "CALL" << "NC" << "@-2" << 0x37FFE;
    // Without a condition the target is the first operand, and CALL uses its own base 0x38000: -3
    // is 0xFFD, hence 0x38FFD.
    QTest::newRow("CALL -3") << "CALL" << "@-3" << "" << 0x38FFD;
    QTest::newRow("JUMP itself") << "JUMP" << "@0" << "" << 0x3B000;
    QTest::newRow("JUMP +2047") << "JUMP" << "@+2047" << "" << 0x3B7FF;
    // No operands; NOP is the word of LOAD r0, r0.
    QTest::newRow("RET") << "RET" << "" << "" << 0x39000;
    QTest::newRow("RETI") << "RETI" << "" << "" << 0x3A000;
    QTest::newRow("NOP") << "NOP" << "" << "" << 0x10000;
}

// A row passes only if the call succeeds, the word matches and no message was left, so a warning
// on a correct word fails as well.
void TstLMico8v3xEncode::encodes()
{
    QFETCH(QString, mnemonic);
    QFETCH(QString, a0);
    QFETCH(QString, a1);
    QFETCH(int, word);

    Mico8BeFixture f;
    auto op = f.make(mnemonic, a0, a1);
    QVERIFY(f.be.assembleOpcode(op.get()));
    // Comparing hexadecimal text makes a failure print both words in the notation of the table.
    QCOMPARE(QString::number(op->codeWord, 16), QString::number(word, 16));
    QCOMPARE(f.messages(), QStringList());
}

// The word column holds what codeWord contains after the refusal. It is 0 unless the branch form
// had already been chosen when the fault was found.
void TstLMico8v3xEncode::rejects_data()
{
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<QString>("a0");
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("word");

    // Most refusals share this text and differ only in the operand quoted, which shows which
    // operand was tested first. The row supplies it through arg().
    const QString fe11 = QStringLiteral("E errUnsupportedArgument: Unsupported argument: %1 @main.asm#7");
    // Arithmetic and logic.
    QTest::newRow("ADD number first") << "ADD" << "5" << "r1" << fe11.arg("5") << 0;
    // A missing second operand is reported as an unsupported one with an empty name, not as a
    // missing argument.
    QTest::newRow("ADD r1 alone") << "ADD" << "r1" << "" << fe11.arg("") << 0;
    // The message quotes the register without its parentheses, although these are what makes the
    // operand unacceptable to LOAD.
    QTest::newRow("LOAD r1, (r2)") << "LOAD" << "r1" << "(r2)" << fe11.arg("r2") << 0;
    QTest::newRow("XOR r1, string") << "XOR" << "r1" << "'abc" << fe11.arg("abc") << 0;
    QTest::newRow("ADD r1, 256")
        << "ADD" << "r1" << "256" << "E errExceededMaxNumeric: Value \"256\"exceeds maximum of \"255\"! @main.asm#7" << 0;
    // Negative constants are not wrapped to eight bits: -1 does not become 255 but gets the same
    // message as a value that is too large.
    QTest::newRow("SUB r1, -1")
        << "SUB" << "r1" << "-1" << "E errExceededMaxNumeric: Value \"-1\"exceeds maximum of \"255\"! @main.asm#7" << 0;
    // Rotations.
    QTest::newRow("ROL number") << "ROL" << "5" << "" << fe11.arg("5") << 0;
    QTest::newRow("ROR r1, 5") << "ROR" << "r1" << "5" << fe11.arg("5") << 0;
    QTest::newRow("RORC r1, (r2)") << "RORC" << "r1" << "(r2)" << fe11.arg("r2") << 0;
    // Flags and interrupt: the second operand is tested first.
    QTest::newRow("CLR alone") << "CLR" << "" << "" << "E errMissingArgument: Missing argument. @main.asm#7" << 0;
    QTest::newRow("CLR NZ") << "CLR" << "NZ" << "" << fe11.arg("NZ") << 0;
    QTest::newRow("SET ENABLE") << "SET" << "ENABLE" << "" << fe11.arg("ENABLE") << 0;
    QTest::newRow("SET C, Z") << "SET" << "C" << "Z" << fe11.arg("Z") << 0;
    // The stray second operand is named even though the first is missing too. Testing the first
    // one earlier would turn this into errMissingArgument.
    QTest::newRow("CLR second only") << "CLR" << "" << "r1" << fe11.arg("r1") << 0;
    // INT differs from CLR here: with no operand it reports an unsupported, empty argument.
    QTest::newRow("INT alone") << "INT" << "" << "" << fe11.arg("") << 0;
    QTest::newRow("INT Z") << "INT" << "Z" << "" << fe11.arg("Z") << 0;
    QTest::newRow("INT ENABLE, r1") << "INT" << "ENABLE" << "r1" << fe11.arg("r1") << 0;
    // No operands: RET tests its second operand first, NOP and RETI their first.
    QTest::newRow("NOP r1") << "NOP" << "r1" << "" << fe11.arg("r1") << 0;
    QTest::newRow("NOP r1, r2") << "NOP" << "r1" << "r2" << fe11.arg("r1") << 0;
    QTest::newRow("RETI r1, r2") << "RETI" << "r1" << "r2" << fe11.arg("r1") << 0;
    QTest::newRow("RET r1") << "RET" << "r1" << "" << fe11.arg("r1") << 0;
    QTest::newRow("RET r1, r2") << "RET" << "r1" << "r2" << fe11.arg("r2") << 0;
    // Ports and scratch pad.
    QTest::newRow("RDPRT number first") << "RDPRT" << "5" << "1" << fe11.arg("5") << 0;
    // The address field has five bits, so 31 is the last port. Shifted to bit 3, 32 would become
    // 0x100 and change the register field.
    QTest::newRow("RDPRT r0, 32")
        << "RDPRT" << "r0" << "32" << "E errExceededMaxPort: Address \"32\"exceeds port range of \"31\"! @main.asm#7" << 0;
    QTest::newRow("WRPRT r0, -1")
        << "WRPRT" << "r0" << "-1" << "E errExceededMaxPort: Address \"-1\"exceeds port range of \"31\"! @main.asm#7" << 0;
    QTest::newRow("RDMEM r2, 32") << "RDMEM" << "r2" << "32"
                                  << "E errExceededScrpdSize: Address \"32\"exceeds scratchpad size of \"31\"! @main.asm#7"
                                  << 0;
    QTest::newRow("WRMEM r2, -5") << "WRMEM" << "r2" << "-5"
                                  << "E errExceededScrpdSize: Address \"-5\"exceeds scratchpad size of \"31\"! @main.asm#7"
                                  << 0;
    // A bare register gets its own message, because it would be accepted if it were written in
    // parentheses.
    QTest::newRow("RDMEM r2, r3")
        << "RDMEM" << "r2" << "r3"
        << "E errUnenclosedRegister: The register needs to be enclosed with parentheses: \"r3\" @main.asm#7" << 0;
    QTest::newRow("WRPRT r2, r3")
        << "WRPRT" << "r2" << "r3"
        << "E errUnenclosedRegister: The register needs to be enclosed with parentheses: \"r3\" @main.asm#7" << 0;
    QTest::newRow("WRMEM r1 alone") << "WRMEM" << "r1" << "" << fe11.arg("") << 0;
    QTest::newRow("RDPRT r1, Z") << "RDPRT" << "r1" << "Z" << fe11.arg("Z") << 0;
    // Branches: JUMP and CALL keep the base code of the chosen form.
    QTest::newRow("JUMP r1") << "JUMP" << "r1" << "" << fe11.arg("r1") << 0x3B000;
    // A single operand selects the unconditional form, and its base 0x38000 is stored before the
    // operand turns out not to be a label.
    QTest::newRow("CALL number") << "CALL" << "5" << "" << fe11.arg("5") << 0x38000;
    // With two operands the first has to be a condition. As r1 is none, no form is chosen and the
    // word stays 0.
    QTest::newRow("JUMP r1, label") << "JUMP" << "r1" << "@0" << fe11.arg("r1") << 0;
    QTest::newRow("JUMP ENABLE, label") << "JUMP" << "ENABLE" << "@0" << fe11.arg("ENABLE") << 0;
    // The condition was accepted, so the base code for Z is already in the word when the second
    // operand is refused.
    QTest::newRow("JUMP Z, r1") << "JUMP" << "Z" << "r1" << fe11.arg("r1") << 0x30000;
    QTest::newRow("CALL NC, 5") << "CALL" << "NC" << "5" << fe11.arg("5") << 0x37000;
    // One step beyond the largest offset. This message has no identifier, hence the blank between
    // E and the colon, and the word keeps its base with no offset bits.
    QTest::newRow("JUMP NZ, +2048") << "JUMP" << "NZ" << "@+2048" << "E : Internal error: Offset exceeds maximum of 2047"
                                    << 0x31000;
    QTest::newRow("JUMP -2049") << "JUMP" << "@-2049" << "" << "E : Internal error: Offset exceeds minimum of -2048"
                                << 0x3B000;
    QTest::newRow("CALL C, -2049") << "CALL" << "C" << "@-2049" << "E : Internal error: Offset exceeds minimum of -2048"
                                   << 0x36000;
}

// The message is compared as a one-element list, so a second report for the same fault also fails
// the row.
void TstLMico8v3xEncode::rejects()
{
    QFETCH(QString, mnemonic);
    QFETCH(QString, a0);
    QFETCH(QString, a1);
    QFETCH(QString, message);
    QFETCH(int, word);

    Mico8BeFixture f;
    auto op = f.make(mnemonic, a0, a1);
    QVERIFY(!f.be.assembleOpcode(op.get()));
    QCOMPARE(f.messages(), QStringList{message});
    QCOMPARE(QString::number(op->codeWord, 16), QString::number(word, 16));
    // The help link of a table message names its table.
    const QUrl help = f.msg.entries.first().hlpUrl;
    if (!help.isEmpty())
        QVERIFY(help.host() == "asmfemessages" || help.host() == "lmico8v3xasmbemessages");
}

// These rows pass an opcode kind as a number, so that values outside the known range can be tried
// too.
void TstLMico8v3xEncode::unsupportedKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    for (const char* name : {"COMPC", "HWBUILD", "LOADRET", "REGBANK", "SL0", "SL1", "SLX", "SR0", "SR1", "SRX", "STAR",
                             "TESTC"})
        QTest::newRow(name) << int(Mico8BeFixture::kindOf(name)) << QString::fromLatin1(name);
    // Kinds 0 and 39 lie outside the range at either end. They have to end in the ordinary message
    // too, not in a wrong word.
    QTest::newRow("undefined") << 0 << "FOO";
    QTest::newRow("above the last kind") << 39 << "BAR";
}

void TstLMico8v3xEncode::unsupportedKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, name);

    Mico8BeFixture f;
    auto op = f.make(name, "r1", "r2");
    // The kind is set after make(), so it no longer depends on the mnemonic. The text stays, and
    // the message quotes it.
    op->opcode = nsModAsmFe::Opcode::eOpcodeType_t(kind);
    QVERIFY(!f.be.assembleOpcode(op.get()));
    QCOMPARE(f.messages(), QStringList{"E errOcUnsupported: Unsupported instruction: " + name + " @main.asm#7"});
    QCOMPARE(op->codeWord, 0u);
}

// The limit for a direct address comes from the five-bit field in the instruction, not from the
// configured scratch pad. Even with 4095 as the highest address, 32 is refused and the message
// still gives 31.
void TstLMico8v3xEncode::scrpdBoundIsTheFieldWhateverTheSize()
{
    Mico8BeFixture f;
    f.be.maxScrpdAddr = 4095;
    auto op = f.make("RDMEM", "r2", "32");
    QVERIFY(!f.be.assembleOpcode(op.get()));
    QCOMPARE(f.messages(), QStringList{"E errExceededScrpdSize: Address \"32\"exceeds scratchpad size of \"31\"! @main.asm#7"});
}

// The configured register count does not restrict the encoder: with 16 registers set, r16 and r31
// are still encoded.
void TstLMico8v3xEncode::registersAboveTheConfiguredCount()
{
    Mico8BeFixture f;
    f.config.regCount = 16;
    f.be.procConfig = &f.config;
    auto op = f.make("ADD", "r16", "r31");
    QVERIFY(f.be.assembleOpcode(op.get()));
    // Both registers use their full five bits: 0x08000 + (16 << 8) + (31 << 3) = 0x090F8.
    QCOMPARE(QString::number(op->codeWord, 16), QString::number(0x090F8, 16));
    QCOMPARE(f.be.regNames()->size(), 32);
    QCOMPARE(f.be.regNames()->value("r31", -1), 31);
    // The names are stored in lower case and looked up exactly as written, so a caller has to
    // adapt the case first.
    QVERIFY(!f.be.regNames()->contains("R1"));
}

QTEST_MAIN(TstLMico8v3xEncode)
#include "tst_lmico8v3xencode.moc"
