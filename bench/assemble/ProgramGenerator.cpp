/*
 * Writes a synthetic assembler project whose text depends only on the requested word count, so
 * timings of different runs can be compared. One fixed-seed number sequence picks the constants,
 * instructions, registers and jump targets, and each draw moves that sequence on, so an added,
 * dropped or reordered draw changes the program text after it. The project file comes first and
 * the source second, and a failure in either ends the call with -1. The interrupt address in the
 * project has to agree with the place of the last source line.
 */
#include "ProgramGenerator.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace nsBench
{

namespace
{

/// A small deterministic generator, so every run assembles the same program.
class Lcg
{
public:
    unsigned int next(unsigned int bound)
    {
        // Unsigned arithmetic wraps, which gives the modulo the sequence relies on. The low bits
        // of such a generator repeat quickly, so the upper 16 are used. From 2026 the first step
        // gives 35688 after the shift, and 35688 % 256 = 104, so C_0 becomes 0x68. The bound must
        // not be zero.
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    }

private:
    unsigned int state = 2026u;
};

QString reg(Lcg& r)
{
    // One hex digit in upper case: a draw of 10 gives "sA".
    return QStringLiteral("s%1").arg(QString::number(r.next(16), 16).toUpper());
}

} // namespace

int generateProject(const QString& dir, int words)
{
    // The result is not looked at here: if the directory is missing, the open calls below fail and
    // return -1.
    QDir().mkpath(dir + QStringLiteral("/src"));
    QFile prj(dir + QStringLiteral("/bench.nublo"));
    if (!prj.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    QTextStream p(&prj);
    // The page holds exactly the generated words and the interrupt vector is its last one: 4096
    // words give address 4095, where the isr line lands.
    p << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      << "<project version=\"3\">\n"
      << "    <sources>\n        <srcFiles>src&amp;#47;bench.psm</srcFiles>\n    </sources>\n"
      << "    <ModProcessor>\n        <processor>Xilinx PicoBlaze 6</processor>\n    </ModProcessor>\n"
      << "    <XPBlze6>\n        <intVectorAddr>" << (words - 1) << "</intVectorAddr>\n"
      << "        <memMap>\n            <pageSize>" << words << "</pageSize>\n        </memMap>\n"
      << "    </XPBlze6>\n"
      << "    <AsmFe>\n        <target>\n            <hex>\n                <en>1</en>\n"
      << "                <outputFile>bench.hex</outputFile>\n            </hex>\n        </target>\n"
      << "    </AsmFe>\n"
      << "</project>\n";
    // The stream buffers its text, so a failed write shows in the file's error state only after
    // the flush.
    p.flush();
    if (prj.error() != QFileDevice::NoError)
        return -1;

    QFile src(dir + QStringLiteral("/src/bench.psm"));
    if (!src.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    QTextStream s(&src);
    int lines = 0;
    // Counts source lines, not instructions. With the header, 32 constants, 8 ports and the blank
    // line, 4096 words make 4138 lines.
    const auto line = [&](const QString& text) {
        s << text << '\n';
        ++lines;
    };
    Lcg r;
    line(QStringLiteral("; Generated PicoBlaze 6 program: %1 instructions.").arg(words));
    for (int i = 0; i < 32; ++i)
        line(QStringLiteral("#EQU C_%1, 0x%2").arg(i).arg(r.next(256), 2, 16, QLatin1Char('0')));
    // The ports take the values 16 to 23.
    for (int i = 0; i < 8; ++i)
        line(QStringLiteral("#EQU PORT_%1, %2").arg(i).arg(16 + i));
    line(QString());

    const int body = words - 1; // the last word is the interrupt routine
    const int labelEvery = 8;
    const auto label = [&](int at) { return QStringLiteral("L%1").arg(at / labelEvery); };
    // Rounded up so that a last, partly filled group of eight counts too: a body of 9 has labels
    // at 0 and 8, so 2. A target drawn below this count therefore names a label that gets defined.
    const int labels = (body + labelEvery - 1) / labelEvery;
    // Any label of the page, backward or forward.
    const auto target = [&](int) {
        return QStringLiteral("L%1").arg(r.next(static_cast<unsigned int>(labels)));
    };
    // The draws below use the lengths of these tables as plain numbers (12, 10 and 4), so a
    // changed table needs its draws changed as well.
    static const char* const alu[] = {"LOAD", "AND", "OR", "XOR", "TEST", "TESTC", "ADD",
                                      "ADDC", "SUB", "SUBC", "COMP", "COMPC"};
    static const char* const shiftOk[] = {"SL0", "SL1", "SLX", "ROLC", "ROL", "SR0", "SR1", "SRX", "RORC", "ROR"};
    static const char* const flags[] = {"Z", "NZ", "C", "NC"};
    for (int i = 0; i < body; ++i) {
        QString text;
        // The first instruction is a fixed LOAD and draws no kind. Repeated case labels are
        // weights: register pairs take 3 of the 24 values, named constants 2, most other kinds 1.
        switch (i == 0 ? 0 : r.next(24)) {
        case 0: text = QStringLiteral("LOAD %1, 0").arg(reg(r)); break;
        case 1:
        case 2:
        case 3:
            text = QStringLiteral("%1 %2, %3").arg(QLatin1String(alu[r.next(12)]), reg(r), reg(r));
            break;
        case 4:
        case 5:
            // The draw stays below the 32 constants defined above, as the port draw in case 14
            // stays below its 8.
            text = QStringLiteral("%1 %2, C_%3").arg(QLatin1String(alu[r.next(12)]), reg(r)).arg(r.next(32));
            break;
        case 6:
            text = QStringLiteral("%1 %2, 0x%3").arg(QLatin1String(alu[r.next(12)]), reg(r))
                       .arg(r.next(256), 2, 16, QLatin1Char('0'));
            break;
        case 7: text = QStringLiteral("STAR %1, %2").arg(reg(r), reg(r)); break;
        case 8: text = QStringLiteral("%1 %2").arg(QLatin1String(shiftOk[r.next(10)]), reg(r)); break;
        case 9: text = QStringLiteral("JUMP %1, %2").arg(QLatin1String(flags[r.next(4)]), target(i)); break;
        case 10: text = QStringLiteral("CALL %1, %2").arg(QLatin1String(flags[r.next(4)]), target(i)); break;
        case 11: text = QStringLiteral("JUMP %1").arg(target(i)); break;
        case 12: text = QStringLiteral("CALL %1").arg(target(i)); break;
        case 13: text = r.next(2) ? QStringLiteral("RET") : QStringLiteral("RET %1").arg(QLatin1String(flags[r.next(4)])); break;
        case 14: text = QStringLiteral("RDPRT %1, PORT_%2").arg(reg(r)).arg(r.next(8)); break;
        case 15: text = QStringLiteral("WRPRT %1, (%2)").arg(reg(r), reg(r)); break;
        case 16: text = QStringLiteral("WRPRT 0x%1, %2").arg(r.next(256), 2, 16, QLatin1Char('0')).arg(r.next(16)); break;
        case 17: text = QStringLiteral("RDMEM %1, %2").arg(reg(r)).arg(r.next(64)); break;
        case 18: text = QStringLiteral("WRMEM %1, (%2)").arg(reg(r), reg(r)); break;
        case 19: text = QStringLiteral("REGBANK %1").arg(r.next(2) ? QStringLiteral("B") : QStringLiteral("A")); break;
        case 20: text = QStringLiteral("INT %1").arg(r.next(2) ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE")); break;
        case 21: text = QStringLiteral("LOADRET %1, C_%2").arg(reg(r)).arg(r.next(32)); break;
        case 22: text = QStringLiteral("%1 (%2), (%3)").arg(r.next(2) ? QStringLiteral("JUMP") : QStringLiteral("CALL"), reg(r), reg(r)); break;
        default: text = r.next(2) ? QStringLiteral("NOP") : QStringLiteral("HWBUILD %1").arg(reg(r)); break;
        }
        // Every eighth instruction carries a label, padded to column 12 like the rest: "L1:" gets
        // 9 blanks.
        const QString lbl = i % labelEvery == 0 ? label(i) + QLatin1Char(':') : QString();
        line(QStringLiteral("%1%2%3").arg(lbl, QString(12 - lbl.size(), QLatin1Char(' ')), text));
    }
    // The one instruction after the body, so it takes address words - 1, the vector written to the
    // project.
    line(QStringLiteral("isr:        RETI ENABLE"));
    s.flush();
    if (src.error() != QFileDevice::NoError)
        return -1;
    return lines;
}

} // namespace nsBench
