/*
 * Builds a Qt Test data table and plays each of its rows in six ways. addRows fills the table with
 * program text, interrupt points and expected port writes; dumpState and nestedCalls generate
 * shared pieces of the programs, so a change in either shifts the values and clocks of the rows
 * that use it. runRow takes the halt line and the breakpoints from the program text and makes a
 * fresh fixture for each way. simWrites then wraps that fixture in callbacks for caseWrites, and
 * the resulting list must equal the expected one. A write is read from the instruction about to
 * execute, not from the device.
 */
#ifndef XPBLZEHARDWARECASES_H
#define XPBLZEHARDWARECASES_H

// Programs run on the vendor's PicoBlaze 6 and PicoBlaze 3 cores in a
// Verilog simulator, with the port writes those cores made and the clock at
// each: the simulators must make the same writes at the same clocks, by
// single steps, by "Next line", by "to end of call" and by runs, through
// the instructions' handlers, their decoded forms and in slots. The
// interrupt is requested after the listed numbers of instructions (counted
// from reset; the entries are not instructions). Most programs end in the
// same dump of the state: the registers, the flags, on the PicoBlaze 6 both
// banks, then the scratch pad.

#include "SimStepRunCompare.h"
#include "XPBlze6SimFixture.h"

#include "ModProcessor/ProcCommon/ProcSimCallStack.h"
#include "ModProcessor/ProcCommon/ProcSimStatusBar.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"

#include <QtTest>

namespace nsXPBlzeCases
{

/// The dump that ends most programs, and the halt loop.
inline QString dumpState(bool pb6)
{
    QString out;
    // The registers go out first, because the flag code below overwrites s0 and s1. Register sA
    // goes to port 0xEA.
    for (int i = 0; i < 16; ++i)
        out += QStringLiteral("WRPRT s%1, 0xE%1\n").arg(QString::number(i, 16).toUpper());
    // Relies on LOAD, JUMP and WRPRT leaving the flags alone. Carry ends in s0 and goes to port
    // 0xF0, Zero ends in s1 and goes to port 0xF1. A set flag executes one LOAD more, so each set
    // flag moves the rest of the dump by 2 clocks.
    out += QStringLiteral("LOAD s0, 0x00\nJUMP NC, dC\nLOAD s0, 0x01\ndC: LOAD s1, 0x00\nJUMP NZ, dZ\n"
                          "LOAD s1, 0x01\ndZ: WRPRT s0, 0xF0\nWRPRT s1, 0xF1\n");
    if (pb6) {
        // Shows which bank was active: 0xA5 goes into s2 of that bank, then s2 of bank A is
        // written. Port 0xF2 gets 0xA5 if bank A was active, else the old s2 of bank A, as the 00
        // in int_bankB_6.
        out += QStringLiteral("LOAD s2, 0xA5\nREGBANK A\nWRPRT s2, 0xF2\n");
        for (const char bank : {'C', 'D'}) {
            if (bank == 'D')
                out += QStringLiteral("REGBANK B\n");
            // Bank A goes to ports 0xC0 to 0xCF and bank B to 0xD0 to 0xDF. By now s0, s1 and s2
            // of the bank that was active hold the flags and 0xA5 from the steps above, not the
            // program's values.
            for (int i = 0; i < 16; ++i)
                out += QStringLiteral("WRPRT s%1, 0x%2%1\n").arg(QString::number(i, 16).toUpper(), QString(QLatin1Char(bank)));
        }
        out += QStringLiteral("REGBANK A\n");
    }
    // Reads the 64 scratch pad cells, all to port 0xF8. A round is five instructions of 2 clocks,
    // which is the "+10x64" at the end of the rows. ADD and COMP change the flags, so this must
    // follow the flag dump.
    out += QStringLiteral("LOAD s1, 0x00\ndS: RDMEM s0, (s1)\nWRPRT s0, 0xF8\nADD s1, 0x01\nCOMP s1, 0x40\n"
                          "JUMP NZ, dS\nhalt: JUMP halt\n");
    return out;
}

/// Subroutines c1 to cN, each calling the next, and a RETI DISABLE at the vector.
inline QString nestedCalls(int n)
{
    QString out;
    // On the way down each level adds 1 to s0 and writes it to port 0x40, 6 clocks per level. On
    // the way back it writes the unchanged s0 to port 0x42, 4 clocks per level.
    for (int i = 1; i < n; ++i)
        out += QStringLiteral("c%1: ADD s0, 0x01\nWRPRT s0, 0x40\nCALL c%2\nWRPRT s0, 0x42\nRET\n").arg(i).arg(i + 1);
    // The innermost subroutine calls nothing and marks the turning point with port 0x41. ORG moves
    // on to the interrupt vector 0x3FF, so code appended after this text would land behind the
    // vector.
    out += QStringLiteral("c%1: ADD s0, 0x01\nWRPRT s0, 0x41\nRET\nORG 0x3FF\nisr: RETI DISABLE\n").arg(n);
    return out;
}

/// The rows for the PicoBlaze 6 or the PicoBlaze 3.
inline void addRows(bool pb6)
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QList<int>>("interrupts");
    // Each entry is port:value@clock in hex, hex and decimal, the clock being the count before the
    // write executes. "E1-EF:00@296" is one write to each port in turn, 2 clocks apart;
    // "42:1D@180+4x28" is 28 writes, 4 clocks apart.
    QTest::addColumn<QString>("writes");
    QTest::addColumn<bool>("overflows"); // ends with "Call stack overflow!" where the core resets
    auto row = [pb6](const char* name, bool for6, const QString& program, const QList<int>& interrupts,
                     const char* writes, bool overflows) {
        // A row for the other processor is left out of the table, not skipped at run time.
        if (for6 == pb6)
            QTest::newRow(name) << program << interrupts << QString::fromLatin1(writes) << overflows;
    };
    // One return address below the limit of 30. The first write comes after INT, LOAD, CALL and
    // ADD, so at 8; the innermost is 28 levels of 6 clocks later, at 176, with s0 at 0x1D, which
    // is 29.
    row("calls29_3", false, QStringLiteral(
                       "start: INT DISABLE\nLOAD s0, 0x00\nCALL c1\nWRPRT s0, 0x43\n")
                   + dumpState(false)
                   + nestedCalls(29),
        {},
                   "40:01@8 40:02@14 40:03@20 40:04@26 40:05@32 40:06@38 40:07@44 40:08@50 40:09@56 "
                   "40:0A@62 40:0B@68 40:0C@74 40:0D@80 40:0E@86 40:0F@92 40:10@98 40:11@104 40:12@110 "
                   "40:13@116 40:14@122 40:15@128 40:16@134 40:17@140 40:18@146 40:19@152 40:1A@158 "
                   "40:1B@164 40:1C@170 41:1D@176 42:1D@180+4x28 43:1D@292 E0:1D@294 E1-EF:00@296 F0:00@334 "
                   "F1:00@336 F8:00@342+10x64",
        false);
    row("calls29_6", true, QStringLiteral(
                       "start: INT DISABLE\nLOAD s0, 0x00\nCALL c1\nWRPRT s0, 0x43\n")
                   + dumpState(true)
                   + nestedCalls(29),
        {},
                   "40:01@8 40:02@14 40:03@20 40:04@26 40:05@32 40:06@38 40:07@44 40:08@50 40:09@56 "
                   "40:0A@62 40:0B@68 40:0C@74 40:0D@80 40:0E@86 40:0F@92 40:10@98 40:11@104 40:12@110 "
                   "40:13@116 40:14@122 40:15@128 40:16@134 40:17@140 40:18@146 40:19@152 40:1A@158 "
                   "40:1B@164 40:1C@170 41:1D@176 42:1D@180+4x28 43:1D@292 E0:1D@294 E1-EF:00@296 F0:00@334 "
                   "F1:00@336 F2:A5@342 C0:00@344 C1:00@346 C2:A5@348 C3-CF:00@350 D0-DF:00@378 "
                   "F8:00@416+10x64",
        false);
    // Fills the call stack exactly: the CALL in the main program and 29 in the subroutines make 30
    // return addresses, and all of them must still return.
    row("calls30_3", false, QStringLiteral(
                       "start: INT DISABLE\nLOAD s0, 0x00\nCALL c1\nWRPRT s0, 0x43\n")
                   + dumpState(false)
                   + nestedCalls(30),
        {},
                   "40:01@8 40:02@14 40:03@20 40:04@26 40:05@32 40:06@38 40:07@44 40:08@50 40:09@56 "
                   "40:0A@62 40:0B@68 40:0C@74 40:0D@80 40:0E@86 40:0F@92 40:10@98 40:11@104 40:12@110 "
                   "40:13@116 40:14@122 40:15@128 40:16@134 40:17@140 40:18@146 40:19@152 40:1A@158 "
                   "40:1B@164 40:1C@170 40:1D@176 41:1E@182 42:1E@186+4x29 43:1E@302 E0:1E@304 E1-EF:00@306 "
                   "F0:00@344 F1:00@346 F8:00@352+10x64",
        false);
    row("calls30_6", true, QStringLiteral(
                       "start: INT DISABLE\nLOAD s0, 0x00\nCALL c1\nWRPRT s0, 0x43\n")
                   + dumpState(true)
                   + nestedCalls(30),
        {},
                   "40:01@8 40:02@14 40:03@20 40:04@26 40:05@32 40:06@38 40:07@44 40:08@50 40:09@56 "
                   "40:0A@62 40:0B@68 40:0C@74 40:0D@80 40:0E@86 40:0F@92 40:10@98 40:11@104 40:12@110 "
                   "40:13@116 40:14@122 40:15@128 40:16@134 40:17@140 40:18@146 40:19@152 40:1A@158 "
                   "40:1B@164 40:1C@170 40:1D@176 41:1E@182 42:1E@186+4x29 43:1E@302 E0:1E@304 E1-EF:00@306 "
                   "F0:00@344 F1:00@346 F2:A5@352 C0:00@354 C1:00@356 C2:A5@358 C3-CF:00@360 D0-DF:00@388 "
                   "F8:00@426+10x64",
        false);
    // ADD leaves s0 at 0 with Carry and Zero set. COMPC then computes 0 - 0xFF - 1 = -256, whose
    // low eight bits are 0, so both flags must be set although the operands differ.
    row("compc_m256", true, QStringLiteral(
                       "start: INT DISABLE\nLOAD s0, 0x01\nADD s0, 0xFF\nLOAD s4, 0x00\nCOMPC s4, 0xFF\n")
                   + dumpState(true)
                   + QStringLiteral(
                       "ORG 0x3FF\nisr: RETI DISABLE\n"),
        {},
                   "E0-EF:00@10 F0:01@54 F1:01@56 F2:A5@62 C0:01@64 C1:01@66 C2:A5@68 C3-CF:00@70 "
                   "D0-DF:00@98 F8:00@136+10x64",
        false);
    // The interrupt comes in bank B. The handler starts in that bank (0x0B on port 0x20), switches
    // to bank A (0x0A on 0x21), and RETI brings bank B back, as 0x0B on 0xE0 shows.
    row("int_bankB_6", true, QStringLiteral(
                       "start: INT DISABLE\nINT ENABLE\nLOAD s0, 0x0A\nREGBANK B\nLOAD s0, 0x0B\nLOAD s2, 0x00\n"
                       "LOAD s2, 0x01\nLOAD s2, 0x02\nLOAD s2, 0x03\nLOAD s2, 0x04\nLOAD s2, 0x05\n"
                       "LOAD s2, 0x06\nLOAD s2, 0x07\nLOAD s2, 0x08\nLOAD s2, 0x09\nLOAD s2, 0x0A\n"
                       "LOAD s2, 0x0B\nLOAD s1, 0x11\n")
                   + dumpState(true)
                   + QStringLiteral(
                       "isrb: WRPRT s0, 0x20\nREGBANK A\nWRPRT s0, 0x21\nRETI ENABLE\nORG 0x3FF\n"
                       "isr: JUMP isrb\n"),
        {8},
                   "20:0B@20 21:0A@24 E0:0B@48 E1:11@50 E2:0B@52 E3-EF:00@54 F0:00@88 F1:00@90 F2:00@96 "
                   "C0:0A@98 C1-CF:00@100 D0:00@132 D1:00@134 D2:A5@136 D3-DF:00@138 F8:00@170+10x64",
        false);
    // The opposite case: the handler leaves bank B selected, and RETI must return to bank A. Eight
    // instructions include five ADDs, hence 5 on port 0x20; all twelve give 0x0C on 0xE0.
    row("int_bank_6", true, QStringLiteral(
                       "start: INT DISABLE\nINT ENABLE\nLOAD s0, 0x00\nADD s0, 0x01\nADD s0, 0x01\n"
                       "ADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\n"
                       "ADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nLOAD s1, 0x11\n")
                   + dumpState(true)
                   + QStringLiteral(
                       "isrb: WRPRT s0, 0x20\nREGBANK B\nRETI ENABLE\nORG 0x3FF\nisr: JUMP isrb\n"),
        {8},
                   "20:05@20 E0:0C@42 E1:11@44 E2-EF:00@46 F0:00@82 F1:00@84 F2:A5@90 C0:00@92 C1:00@94 "
                   "C2:A5@96 C3-CF:00@98 D0-DF:00@126 F8:00@164+10x64",
        false);
    // The main program sets Carry and Zero, and the handler's ADD clears them. RETI must restore
    // both (01 on 0xF0 and 0xF1), while s5 keeps the handler's 2, since registers are not saved.
    row("int_flags_3", false, QStringLiteral(
                       "start: INT DISABLE\nINT ENABLE\nLOAD s0, 0xFF\nADD s0, 0x01\nLOAD s2, 0x00\n"
                       "LOAD s2, 0x01\nLOAD s2, 0x02\nLOAD s2, 0x03\nLOAD s2, 0x04\nLOAD s2, 0x05\n"
                       "LOAD s2, 0x06\nLOAD s2, 0x07\nLOAD s2, 0x08\nLOAD s2, 0x09\nLOAD s2, 0x0A\n"
                       "LOAD s2, 0x0B\n")
                   + dumpState(false)
                   + QStringLiteral(
                       "isrb: LOAD s5, 0x01\nADD s5, 0x01\nWRPRT s5, 0x20\nRETI ENABLE\nORG 0x3FF\n"
                       "isr: JUMP isrb\n"),
        {8},
                   "20:02@24 E0:00@44 E1:00@46 E2:0B@48 E3:00@50 E4:00@52 E5:02@54 E6-EF:00@56 F0:01@88 "
                   "F1:01@90 F8:00@96+10x64",
        false);
    row("int_flags_6", true, QStringLiteral(
                       "start: INT DISABLE\nINT ENABLE\nLOAD s0, 0xFF\nADD s0, 0x01\nLOAD s2, 0x00\n"
                       "LOAD s2, 0x01\nLOAD s2, 0x02\nLOAD s2, 0x03\nLOAD s2, 0x04\nLOAD s2, 0x05\n"
                       "LOAD s2, 0x06\nLOAD s2, 0x07\nLOAD s2, 0x08\nLOAD s2, 0x09\nLOAD s2, 0x0A\n"
                       "LOAD s2, 0x0B\n")
                   + dumpState(true)
                   + QStringLiteral(
                       "isrb: LOAD s5, 0x01\nADD s5, 0x01\nWRPRT s5, 0x20\nRETI ENABLE\nORG 0x3FF\n"
                       "isr: JUMP isrb\n"),
        {8},
                   "20:02@24 E0:00@44 E1:00@46 E2:0B@48 E3:00@50 E4:00@52 E5:02@54 E6-EF:00@56 F0:01@88 "
                   "F1:01@90 F2:A5@96 C0:01@98 C1:01@100 C2:A5@102 C3:00@104 C4:00@106 C5:02@108 "
                   "C6-CF:00@110 D0-DF:00@132 F8:00@170+10x64",
        false);
    row("min_bank_6", true, QStringLiteral(
                       "start: INT DISABLE\nINT ENABLE\nLOAD s0, 0x0A\nREGBANK B\nLOAD s0, 0x0B\nLOAD s1, 0x01\n"
                       "LOAD s1, 0x01\nLOAD s1, 0x01\nLOAD s1, 0x01\nWRPRT s0, 0x30\nhalt: JUMP halt\n"
                       "isrb: REGBANK A\nRETI ENABLE\nORG 0x3FF\nisr: JUMP isrb\n"),
        {6},
                   "30:0B@26",
        false);
    // The 31st nested CALL overflows: c30 writes 0x1E at 182, then its CALL of c31 fails, so
    // neither port 0x41 nor the halt loop is reached.
    row("min_calls31_6", true, QStringLiteral(
                       "start: INT DISABLE\nLOAD s0, 0x00\nCALL c1\nWRPRT s0, 0x43\nhalt: JUMP halt\n")
                   + nestedCalls(31),
        {},
                   "40:01@8 40:02@14 40:03@20 40:04@26 40:05@32 40:06@38 40:07@44 40:08@50 40:09@56 "
                   "40:0A@62 40:0B@68 40:0C@74 40:0D@80 40:0E@86 40:0F@92 40:10@98 40:11@104 40:12@110 "
                   "40:13@116 40:14@122 40:15@128 40:16@134 40:17@140 40:18@146 40:19@152 40:1A@158 "
                   "40:1B@164 40:1C@170 40:1D@176 40:1E@182",
        true);
    // The instruction interrupted here is REGBANK B. It already counts for the handler, which
    // writes 0x0B at 22, and yet it executes again after RETI: it takes clock 26, so the last
    // write is at 28.
    row("min_int_regbank_6", true, QStringLiteral(
                       "start: INT DISABLE\nINT ENABLE\nLOAD s0, 0x0A\nREGBANK B\nLOAD s0, 0x0B\nREGBANK A\n"
                       "LOAD s1, 0x01\nLOAD s1, 0x01\nLOAD s1, 0x01\nREGBANK B\nWRPRT s0, 0x31\n"
                       "halt: JUMP halt\nisrb: WRPRT s0, 0x30\nRETI ENABLE\nORG 0x3FF\nisr: JUMP isrb\n"),
        {9},
                   "30:0B@22 31:0B@28",
        false);
    // The same with REGBANK A interrupted: the handler already sees bank A and writes 0x0A.
    row("min_int_regbank_a_6", true, QStringLiteral(
                       "start: INT DISABLE\nINT ENABLE\nLOAD s0, 0x0A\nREGBANK B\nLOAD s0, 0x0B\nLOAD s1, 0x01\n"
                       "LOAD s1, 0x01\nLOAD s1, 0x01\nREGBANK A\nWRPRT s0, 0x31\nhalt: JUMP halt\n"
                       "isrb: WRPRT s0, 0x30\nRETI ENABLE\nORG 0x3FF\nisr: JUMP isrb\n"),
        {8},
                   "30:0A@20 31:0A@26",
        false);
    // Unlike REGBANK, an interrupted STAR has no effect yet: the handler still finds 0x0B in s0 of
    // bank B. STAR executes after RETI, and only then is 0x5A there.
    row("min_int_star_6", true, QStringLiteral(
                       "start: INT DISABLE\nINT ENABLE\nLOAD s0, 0x0A\nREGBANK B\nLOAD s0, 0x0B\nREGBANK A\n"
                       "LOAD s1, 0x01\nLOAD s1, 0x01\nLOAD s1, 0x01\nSTAR s0, 0x5A\nREGBANK B\nWRPRT s0, 0x31\n"
                       "halt: JUMP halt\nisrb: REGBANK B\nWRPRT s0, 0x30\nREGBANK A\nRETI ENABLE\nORG 0x3FF\n"
                       "isr: JUMP isrb\n"),
        {9},
                   "30:0B@24 31:5A@34",
        false);
    // Measures the cost of an interrupt. Eight instructions before the write take 16 clocks, the
    // entry 2, JUMP and RETI 4, together 22.
    row("min_intclock_3", false, QStringLiteral(
                       "start: INT DISABLE\nINT ENABLE\nLOAD s1, 0x01\nLOAD s1, 0x01\nLOAD s1, 0x01\n"
                       "LOAD s1, 0x01\nLOAD s1, 0x01\nLOAD s1, 0x01\nWRPRT s1, 0x30\nhalt: JUMP halt\n"
                       "isrb: RETI ENABLE\nORG 0x3FF\nisr: JUMP isrb\n"),
        {4},
                   "30:01@22",
        false);
    row("min_intclock_6", true, QStringLiteral(
                       "start: INT DISABLE\nINT ENABLE\nLOAD s1, 0x01\nLOAD s1, 0x01\nLOAD s1, 0x01\n"
                       "LOAD s1, 0x01\nLOAD s1, 0x01\nLOAD s1, 0x01\nWRPRT s1, 0x30\nhalt: JUMP halt\n"
                       "isrb: RETI ENABLE\nORG 0x3FF\nisr: JUMP isrb\n"),
        {4},
                   "30:01@22",
        false);
    // Without INT ENABLE the request must not be taken: no write to port 0x20, and LOAD with
    // twenty ADDs gives 0x14 at clock 42, with no clocks lost to an entry.
    row("reset_int_3", false, QStringLiteral(
                       "start: LOAD s0, 0x00\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\n"
                       "ADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\n"
                       "ADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\n"
                       "ADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\n")
                   + dumpState(false)
                   + QStringLiteral(
                       "isrb: WRPRT s0, 0x20\nRETI DISABLE\nORG 0x3FF\nisr: JUMP isrb\n"),
        {10},
                   "E0:14@42 E1-EF:00@44 F0:00@82 F1:00@84 F8:00@90+10x64",
        false);
    row("reset_int_6", true, QStringLiteral(
                       "start: LOAD s0, 0x00\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\n"
                       "ADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\n"
                       "ADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\n"
                       "ADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\nADD s0, 0x01\n")
                   + dumpState(true)
                   + QStringLiteral(
                       "isrb: WRPRT s0, 0x20\nRETI DISABLE\nORG 0x3FF\nisr: JUMP isrb\n"),
        {10},
                   "E0:14@42 E1-EF:00@44 F0:00@82 F1:00@84 F2:A5@90 C0:00@92 C1:00@94 C2:A5@96 C3-CF:00@98 "
                   "D0-DF:00@126 F8:00@164+10x64",
        false);
    // RETI on a call's return address goes back to the CALL itself, where RET goes to the
    // instruction after it. So rsub runs twice: s3 becomes 2, the second pass leaves by RET, and
    // s5 gets 0x77. The final flags are those of COMP 2, 2: Zero set, Carry clear.
    row("reti_after_call_3", false, QStringLiteral(
                       "start: INT DISABLE\nLOAD s3, 0x00\nLOAD s0, 0x01\nADD s0, 0xFF\nCALL rsub\n"
                       "LOAD s5, 0x77\n")
                   + dumpState(false)
                   + QStringLiteral(
                       "rsub: ADD s3, 0x01\nCOMP s3, 0x02\nJUMP Z, second\nLOAD s4, 0x00\nADD s4, 0x01\n"
                       "RETI DISABLE\nsecond: RET\nORG 0x3FF\nisr: RETI DISABLE\n"),
        {},
                   "E0-E2:00@34 E3:02@40 E4:01@42 E5:77@44 E6-EF:00@46 F0:00@76 F1:01@78 F8:00@84+10x64",
        false);
    row("reti_after_call_6", true, QStringLiteral(
                       "start: INT DISABLE\nLOAD s3, 0x00\nLOAD s0, 0x01\nADD s0, 0xFF\nCALL rsub\n"
                       "LOAD s5, 0x77\n")
                   + dumpState(true)
                   + QStringLiteral(
                       "rsub: ADD s3, 0x01\nCOMP s3, 0x02\nJUMP Z, second\nLOAD s4, 0x00\nADD s4, 0x01\n"
                       "RETI DISABLE\nsecond: RET\nORG 0x3FF\nisr: RETI DISABLE\n"),
        {},
                   "E0-E2:00@34 E3:02@40 E4:01@42 E5:77@44 E6-EF:00@46 F0:00@76 F1:01@78 F2:A5@84 C0:00@86 "
                   "C1:01@88 C2:A5@90 C3:02@92 C4:01@94 C5:77@96 C6-CF:00@98 D0-DF:00@120 F8:00@158+10x64",
        false);
    // STAR writes s1 of the bank that is not active, so 0x5A shows on port 0xD1 and not on 0xE1 or
    // 0xC1.
    row("star_k", true, QStringLiteral(
                       "start: INT DISABLE\nSTAR s1, 0x5A\n")
                   + dumpState(true)
                   + QStringLiteral(
                       "ORG 0x3FF\nisr: RETI DISABLE\n"),
        {},
                   "E0-EF:00@4 F0:00@44 F1:00@46 F2:A5@52 C0:00@54 C1:00@56 C2:A5@58 C3-CF:00@60 D0:00@88 "
                   "D1:5A@90 D2-DF:00@92 F8:00@126+10x64",
        false);
    row("star_r", true, QStringLiteral(
                       "start: INT DISABLE\nLOAD s2, 0x3C\nSTAR s1, s2\n")
                   + dumpState(true)
                   + QStringLiteral(
                       "ORG 0x3FF\nisr: RETI DISABLE\n"),
        {},
                   "E0:00@6 E1:00@8 E2:3C@10 E3-EF:00@12 F0:00@46 F1:00@48 F2:A5@54 C0:00@56 C1:00@58 "
                   "C2:A5@60 C3-CF:00@62 D0:00@90 D1:3C@92 D2-DF:00@94 F8:00@128+10x64",
        false);
}

// The order must match the names in howName, and eHowCount must stay last, as runRow counts up to
// it.
enum eHow_t { eSteps, eStepsThroughHandlers, eNextLine, eToEndOfCall, eRun, eRunInSlots, eHowCount };

inline const char* howName(int how)
{
    static const char* const names[] = {"steps",  "steps through the handlers", "next line", "to end of call",
                                        "runs",   "runs in slots"};
    // No range check: `how` must be below eHowCount.
    return names[how];
}

/// The writes of the program as the simulator makes them, driven as `how` says.
template <class F>
QStringList simWrites(F& f, const QList<int>& interrupts, int how, int haltLine)
{
    using nsModAsmFe::Arg;
    // Looks up the active bank at each call, since the program may switch banks between two
    // writes.
    auto regValue = [&f](int index) { return f.sim.coreView()->regValue(f.sim.coreView()->bank(), index); };
    nsSimStepRun::sCaseDriver_t d;
    d.step = [&f] { f.sim.simNextInstruction(); };
    // What `how` selects is only this command; `step` stays a single instruction in each way. The
    // two stepping ways share the last branch and differ in the setDecodedForms call in runRow.
    d.command = [&f, how] {
        if (how == eNextLine)
            f.sim.simNextLine();
        else if (how == eToEndOfCall)
            f.sim.simToEndOfCall();
        else if (how == eRun || how == eRunInSlots)
            f.sim.simRun();
        else
            f.sim.simNextInstruction();
    };
    // The result tells the driver whether the request is pending afterwards, read back from the
    // interrupt view.
    d.request = [&f] {
        f.sim.simInt();
        return f.sim.coreView()->interrupt() == nsProc::ProcSimEdtInterrupt::eIntRequested;
    };
    d.clock = [&f] { return f.sim.statusBar()->clockCount(); };
    // Must be asked before the instruction executes, while the registers still hold its operands.
    // Gives an empty string when there is no current instruction or it is no port write. With s0
    // at 1, "WRPRT s0, 0x40" gives "40:01".
    d.write = [&f, regValue]() -> QString {
        const nsModAsmFe::Opcode* oc = f.current();
        if (!oc || oc->opcode != nsModAsmFe::Opcode::WRPRT)
            return QString();
        // The value may be a register or a constant.
        const int value = oc->arg0->type == Arg::reg ? regValue(oc->arg0->iValue) : oc->arg0->iValue;
        // A port that is not a plain number is given by a register, as in "WRPRT s0, (s2)", and
        // its value is the port.
        const int port = oc->arg1->type == Arg::numeric ? oc->arg1->iValue : regValue(oc->arg1->iValue);
        // Upper case, to match the way the rows spell their hex digits.
        return QStringLiteral("%1:%2").arg(port, 2, 16, QLatin1Char('0')).arg(value, 2, 16, QLatin1Char('0')).toUpper();
    };
    d.halted = [&f, haltLine] { return f.currentLine() == haltLine; };
    return nsSimStepRun::caseWrites(d, interrupts, true);
}

/// The test of a row, every way of driving the simulator in turn.
template <class F>
void runRow()
{
    QFETCH(QString, program);
    QFETCH(QList<int>, interrupts);
    QFETCH(QString, writes);
    QFETCH(bool, overflows);
    // The halt loop and every port write stop the commands that run.
    QList<int> breakpoints;
    // Zero-based, as are the breakpoints. Stays -1 if no line starts with the label, which then
    // matches no source line.
    int haltLine = -1;
    const QStringList lines = program.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1String("halt:")))
            haltLine = i;
        // Looks for WRPRT anywhere in the line, because it may follow a label, as in "dZ: WRPRT
        // s0, 0xF0". Without a stop there, a run would pass the write without `write` seeing it.
        if (lines[i].startsWith(QLatin1String("halt:")) || lines[i].contains(QLatin1String("WRPRT")))
            breakpoints << i;
    }
    const QStringList expected = nsSimStepRun::expandWrites(writes);
    for (int how = 0; how < eHowCount; ++how) {
        // A new simulator for each way, so no registers, memory or messages carry over from the
        // one before.
        F f({program});
        if (how == eStepsThroughHandlers)
            f.sim.setDecodedForms(false);
        // With the threshold at 0 even these small programs run in slots.
        if (how == eRunInSlots)
            f.sim.setSlotsFrom(0);
        // One memory takes every port (rather than an output list made per port).
        f.addDevice(QStringLiteral("IODEV::PORTS"), nsModAsmFe::IODev::devTypeMem, 0, 256);
        f.editor.setBreakpoints(f.path(0), breakpoints);
        QVERIFY(f.init());
        const QStringList made = simWrites(f, interrupts, how, haltLine);
        // QFAIL returns from the function, so the first way that differs ends the row and the
        // later ones are not tried.
        if (made != expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(howName(how)), nsSimStepRun::firstDifference(expected, made))));
        // A command that starts on the overflowing CALL says so once more.
        QStringList errors = f.msg.errors();
        errors.removeDuplicates();
        const QStringList expectedErrors =
            overflows ? QStringList{QStringLiteral("Call stack overflow!")} : QStringList();
        // For a row without an overflow the expected list is empty, so any error message fails it,
        // even when the writes agree.
        QVERIFY2(errors == expectedErrors,
                 qPrintable(QLatin1String(howName(how)) + QLatin1String(": ") + errors.join(QLatin1Char('|'))));
        // Matching writes are not enough: the program must also have come to rest in its halt
        // loop. An overflowing one never gets there and is checked below.
        QVERIFY2(overflows || f.currentLine() == haltLine, howName(how));
        if (overflows) {
            // The stack holds 30 return addresses; the CALL that overflows stays current.
            QVERIFY2(f.current() && f.current()->opcode == nsModAsmFe::Opcode::CALL, howName(how));
            // In min_calls31_6 these are the addresses pushed by the main program's CALL and by c1
            // to c29; the failed CALL in c30 must not add one.
            QVERIFY2(f.sim.callStackView()->count() == 30, howName(how));
        }
    }
}

} // namespace nsXPBlzeCases

#endif // XPBLZEHARDWARECASES_H
