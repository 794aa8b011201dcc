// PicoBlaze 3 instruction encoding: every word form and every refusal, on
// records built directly.
#include "XPBlze3Fixture.h"

#include <QtTest>

using namespace nsXPBlze3Test;
using nsXPBlze3::XPBlze3AsmBe;

// Pins down the instruction words bit for bit. The table tests build one record from a mnemonic
// and up to two operand texts and pass it straight to assembleOpcode(), which needs no settings
// record and no stage 1 before it. An accepted record must get the exact word without a message; a
// refused one must give one exact message and keep its old word. The last test runs the whole of
// stage 1 to show that refusals do not stop the encoding of later records.
class TstXPBlze3Encode : public QObject
{
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void refusals_data();
    void refusals();
    void runGoesOnAfterRefusals();
};

void TstXPBlze3Encode::words_data()
{
    // An empty text means that the operand is absent.
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<QString>("arg0");
    QTest::addColumn<QString>("arg1");
    QTest::addColumn<unsigned int>("word");

    // In the words below the first register stands in bits 11 to 8 and the second in bits 7 to 4,
    // or a constant in bits 7 to 0. The register form is the constant form plus 0x1000: LOAD s3,
    // 0x5A is 0x0035A, and LOAD sF, s1 is 0x01000 + 0xF00 + 0x10 = 0x01F10. For CALL, JUMP and RET
    // the conditions Z, NZ, C and NC add 0x1000, 0x1400, 0x1800 and 0x1C00, so CALL NZ to 0x123 is
    // 0x30000 + 0x1400 + 0x123 = 0x31523.
    struct Row {
        const char* m;
        const char* a0;
        const char* a1;
        unsigned int w;
    };
    // Labels "@=n" stand at in-page address n.
    const Row rows[] = {
        {"LOAD", "s3", "0x5A", 0x0035A}, {"LOAD", "sF", "s1", 0x01F10},
        {"AND", "s1", "0x0F", 0x0A10F},  {"AND", "s1", "s2", 0x0B120},
        {"OR", "s2", "0x80", 0x0C280},   {"OR", "s2", "sA", 0x0D2A0},
        {"XOR", "s4", "0xFF", 0x0E4FF},  {"XOR", "s4", "s5", 0x0F450},
        {"TEST", "s6", "0x01", 0x12601}, {"TEST", "s6", "s7", 0x13670},
        {"COMP", "s8", "0x10", 0x14810}, {"COMP", "s8", "s9", 0x15890},
        {"ADD", "s0", "255", 0x180FF},   {"ADD", "s0", "s1", 0x19010},
        {"ADDC", "sB", "0", 0x1AB00},    {"ADDC", "sB", "sC", 0x1BBC0},
        {"SUB", "sD", "7", 0x1CD07},     {"SUB", "sD", "sE", 0x1DDE0},
        {"SUBC", "sE", "0x20", 0x1EE20}, {"SUBC", "sE", "sF", 0x1FEF0},
        {"RDPRT", "s0", "255", 0x040FF}, {"RDPRT", "s2", "(s3)", 0x05230},
        {"RDMEM", "s3", "63", 0x0633F},  {"RDMEM", "s3", "(s4)", 0x07340},
        {"WRPRT", "s1", "0x40", 0x2C140}, {"WRPRT", "sF", "(s1)", 0x2DF10},
        {"WRMEM", "s5", "0", 0x2E500},   {"WRMEM", "s5", "(s6)", 0x2F560},
        {"ROLC", "s5", "", 0x20500},     {"ROL", "s5", "", 0x20502},
        {"SLX", "s5", "", 0x20504},      {"SL0", "s5", "", 0x20506},
        {"SL1", "s5", "", 0x20507},      {"RORC", "s5", "", 0x20508},
        {"SRX", "s5", "", 0x2050A},      {"ROR", "s5", "", 0x2050C},
        {"SR0", "s5", "", 0x2050E},      {"SR1", "sF", "", 0x20F0F},
        {"RET", "", "", 0x2A000},        {"RET", "Z", "", 0x2B000},
        {"RET", "NZ", "", 0x2B400},      {"RET", "C", "", 0x2B800},
        {"RET", "NC", "", 0x2BC00},
        {"CALL", "@=0x123", "", 0x30123}, {"CALL", "Z", "@=0x123", 0x31123},
        {"CALL", "NZ", "@=0x123", 0x31523}, {"CALL", "C", "@=0x123", 0x31923},
        {"CALL", "NC", "@=0x123", 0x31D23}, {"CALL", "@=1023", "", 0x303FF},
        {"JUMP", "@=0x123", "", 0x34123}, {"JUMP", "Z", "@=0x123", 0x35123},
        {"JUMP", "NZ", "@=0x123", 0x35523}, {"JUMP", "C", "@=0x123", 0x35923},
        {"JUMP", "NC", "@=0", 0x35C00},
        {"RETI", "DISABLE", "", 0x38000}, {"RETI", "ENABLE", "", 0x38001},
        {"INT", "DISABLE", "", 0x3C000},  {"INT", "ENABLE", "", 0x3C001},
        {"NOP", "", "", 0x01000},        {"LOAD", "s0", "s0", 0x01000},
    };
    // QtTest turns the C strings into QString for the text columns, but the word must have exactly
    // the column's type, unsigned int.
    for (const Row& r : rows)
        QTest::addRow("%s %s, %s", r.m, r.a0, r.a1) << r.m << r.a0 << r.a1 << r.w;
}

void TstXPBlze3Encode::words()
{
    QFETCH(QString, mnemonic);
    QFETCH(QString, arg0);
    QFETCH(QString, arg1);
    QFETCH(unsigned int, word);

    XPBlze3Fixture f;
    // The record belongs to the test and is not in the front end's list; assembleOpcode() works on
    // it alone.
    std::unique_ptr<Opcode> op = f.make(mnemonic, arg0, arg1);
    // Whatever stood there before is replaced as a whole.
    op->codeWord = 0xFFFFFFFFu;
    QVERIFY(f.be.assembleOpcode(op.get()));
    // Compared as hexadecimal text, so that a failure prints the words in the notation of the
    // table.
    QCOMPARE(QString::number(op->codeWord, 16), QString::number(word, 16));
    QCOMPARE(f.messages(), QStringList());
}

void TstXPBlze3Encode::refusals_data()
{
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<QString>("arg0");
    QTest::addColumn<QString>("arg1");
    QTest::addColumn<QString>("message");

    // The place that make() gives its records.
    const QString at = QStringLiteral(" @main.asm#7");
    const QString feArg = QStringLiteral("E errUnsupportedArgument: Unsupported argument: ");
    const QString feOc = QStringLiteral("E errOcUnsupported: Unsupported instruction: ");

    QTest::newRow("ADD constant 256") << "ADD" << "s0" << "256"
                                      << "E errExceededMaxNumeric: Value \"256\"exceeds maximum of \"255\"!" + at;
    // Negative values are refused as well, under the same message as values that are too large.
    QTest::newRow("ADD constant -1") << "ADD" << "s0" << "-1"
                                     << "E errExceededMaxNumeric: Value \"-1\"exceeds maximum of \"255\"!" + at;
    QTest::newRow("LOAD to a number") << "LOAD" << "5" << "s1" << feArg + "5" + at;
    // Arithmetic takes a bare register only. Memory and port access is the reverse: there a bare
    // register is refused, with a message of its own that asks for the parentheses.
    QTest::newRow("ADD (s1)") << "ADD" << "s0" << "(s1)" << feArg + "s1" + at;
    // A leading quote marks a string operand; the message prints the text without it, just as it
    // leaves out the parentheses of a register.
    QTest::newRow("SUB string") << "SUB" << "s0" << "'text" << feArg + "text" + at;
    QTest::newRow("RDMEM 64") << "RDMEM" << "s3" << "64"
                              << "E errExceededScrpdSize: Address \"64\"exceeds scratchpad size of \"63\"!" + at;
    QTest::newRow("WRMEM -1") << "WRMEM" << "s3" << "-1"
                              << "E errExceededScrpdSize: Address \"-1\"exceeds scratchpad size of \"63\"!" + at;
    QTest::newRow("WRPRT 256") << "WRPRT" << "s2" << "256"
                               << "E errExceededMaxPort: Address \"256\"exceeds port range of \"255\"!" + at;
    QTest::newRow("RDPRT 300") << "RDPRT" << "s2" << "300"
                               << "E errExceededMaxPort: Address \"300\"exceeds port range of \"255\"!" + at;
    QTest::newRow("RDMEM s0, s1") << "RDMEM" << "s0" << "s1"
                                  << "E errUnenclosedRegister: The register needs to be enclosed with parentheses: \"s1\""
                                         + at;
    QTest::newRow("WRPRT constant to a port") << "WRPRT" << "0x12" << "3" << feArg + "0x12" + at;
    // With an empty operand there is nothing to quote, so the place follows directly after the
    // colon and its blank.
    QTest::newRow("RDPRT empty port") << "RDPRT" << "s1" << "" << feArg + at;
    QTest::newRow("ROL s5, s1") << "ROL" << "s5" << "s1" << feArg + "s1" + at;
    QTest::newRow("SR0 (s5)") << "SR0" << "(s5)" << "" << feArg + "s5" + at;
    QTest::newRow("JUMP (s1, s2)") << "JUMP" << "(s1)" << "(s2)" << feArg + "s1" + at;
    QTest::newRow("CALL a number") << "CALL" << "0x100" << "" << feArg + "0x100" + at;
    QTest::newRow("CALL Z, number") << "CALL" << "Z" << "0x100" << feArg + "0x100" + at;
    // The condition is valid but the label is missing, and the message names the condition.
    QTest::newRow("JUMP flag alone") << "JUMP" << "NZ" << "" << feArg + "NZ" + at;
    QTest::newRow("CALL target at 1024")
        << "CALL" << "@=1024" << ""
        << "E errExceededMaxAddr: Target address of \"lbl\"exceeds maximum of \"1023\"!" + at;
    // Cut to the ten bits of the address field, 2047 would turn into 1023 and jump to the
    // interrupt vector, so it has to be refused and not masked.
    QTest::newRow("JUMP C to 2047")
        << "JUMP" << "C" << "@=2047"
        << "E errExceededMaxAddr: Target address of \"lbl\"exceeds maximum of \"1023\"!" + at;
    QTest::newRow("RET s0") << "RET" << "s0" << "" << feArg + "s0" + at;
    QTest::newRow("RET Z, s0") << "RET" << "Z" << "s0" << feArg + "s0" + at;
    QTest::newRow("RETI alone") << "RETI" << "" << "" << feArg + at;
    // A surplus operand is an error and is not dropped silently, even where the instruction itself
    // is complete.
    QTest::newRow("INT ENABLE, 1") << "INT" << "ENABLE" << "1" << feArg + "1" + at;
    QTest::newRow("NOP s0") << "NOP" << "s0" << "" << feArg + "s0" + at;
    QTest::newRow("NOP , s0") << "NOP" << "" << "s0" << feArg + "s0" + at;
    // These kinds give the same message as FOO below, which is no instruction at all.
    for (const char* kind : {"CLR", "COMPC", "HWBUILD", "LOADRET", "REGBANK", "SET", "STAR", "TESTC"})
        QTest::addRow("refused %s", kind) << kind << "s0" << "" << feOc + kind + at;
    QTest::newRow("refused undefined") << "FOO" << "" << "" << feOc + "FOO" + at;
}

void TstXPBlze3Encode::refusals()
{
    QFETCH(QString, mnemonic);
    QFETCH(QString, arg0);
    QFETCH(QString, arg1);
    QFETCH(QString, message);

    XPBlze3Fixture f;
    std::unique_ptr<Opcode> op = f.make(mnemonic, arg0, arg1);
    // A recognisable word, neither 0 nor all ones, so that both clearing the record and writing
    // part of it would be noticed.
    op->codeWord = 0x12345;
    QVERIFY(!f.be.assembleOpcode(op.get()));
    QCOMPARE(f.messages(), QStringList{message});
    // No word is made of a refused record.
    QCOMPARE(op->codeWord, 0x12345u);
}

void TstXPBlze3Encode::runGoesOnAfterRefusals()
{
    XPBlze3Fixture f;
    // Two valid records surround the two faulty ones, and the vector is there so that the address
    // checks add no message of their own.
    f.add("LOAD", "s0", "1", 1, 0, 0, 0);
    f.add("STAR", "s0", "s1", 1, 1, 1, 1);
    f.add("ADD", "s0", "300", 1, 2, 2, 2);
    f.add("ADD", "s0", "s1", 1, 3, 3, 3);
    nsModAsmFe::Opcode* vector = f.add("RETI", "ENABLE", "", 1, 1023, 1023, 4);

    // The stage reports failure only as a whole; the messages come in program order, one per
    // faulty record.
    QVERIFY(!f.be.assembleStage1(&f.config));
    QCOMPARE(f.messages(), (QStringList{
                               "E errOcUnsupported: Unsupported instruction: STAR @main.asm#2",
                               "E errExceededMaxNumeric: Value \"300\"exceeds maximum of \"255\"! @main.asm#3",
                           }));
    QCOMPARE(f.fe.opcodes.first()->codeWord, 0x00001u);
    // The fourth record, which comes after both refused ones: ADD s0, s1 is 0x19000 + 0x10.
    QCOMPARE(f.fe.opcodes.first()->next->next->next->codeWord, 0x19010u);
    QCOMPARE(vector->codeWord, 0x38001u);
}

// Only records and messages are involved, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TstXPBlze3Encode)
#include "tst_xpblze3encode.moc"
