#ifndef HIGHLIGHTWORKLOAD_H
#define HIGHLIGHTWORKLOAD_H

// The assembler front end's real highlighting rule list and a generated source
// that exercises every kind of rule; shared by the highlighting tests and the
// highlighting benchmark.

#include "../ModAsmFe/AsmFeRunFixture.h"

#include "ModEditor/EditorSyntaxHighlighterConfig.h"

#include <QRegExp>
#include <QStringList>
#include <QTextCharFormat>

namespace nsHighlightWorkload
{

/// One rule as the front end hands it to the editor.
struct FedRule {
    ModEditorHookIf::eHighlightRule_t kind;
    QRegExp pattern;
};

/// The rules the front end feeds with a PicoBlaze-like register set and two IO devices.
inline QVector<FedRule> frontEndRules()
{
    nsAsmFeTest::RunFixture f;
    nsAsmFeTest::StubBackend be;
    be.regs.clear();
    for (int r = 0; r < 16; ++r)
        be.regs.insert(QStringLiteral("s") + QString::number(r, 16).toUpper(), r);
    f.mod->registerPlugin(&be);
    f.run("#SET IODEV::ram::EN, TRUE\n#SET IODEV::ram::SIZE, 16\n#SET IODEV::Rom::EN, TRUE\n"
          "#SET IODEV::Rom::SIZE, 16\nNOP\n");
    QVector<FedRule> out;
    for (int i = 0; i < f.editor.highlightRules.size(); ++i)
        out.append({f.editor.highlightRules.at(i).first,
                    QRegExp(f.editor.highlightRules.at(i).second, f.editor.highlightCases.at(i), QRegExp::RegExp)});
    f.mod->unregisterPlugin(&be);
    return out;
}

/// A format of its own for every rule, so a comparison sees which rule coloured a character.
inline QTextCharFormat ruleFormat(int rule)
{
    QTextCharFormat f;
    f.setForeground(QBrush(QColor::fromRgb(QRgb(0x100000 + rule * 7))));
    if (rule % 3 == 0)
        f.setFontWeight(75);
    return f;
}

inline void fillRules(nsModEditor::EditorSyntaxHighlighterConfig& config, const QVector<FedRule>& rules)
{
    for (int i = 0; i < rules.size(); ++i)
        config.addRule(rules.at(i).pattern, ruleFormat(i));
}

/// A source of `lines` distinct lines (each holds its number): labels, instructions,
/// registers, numbers of every base, directives, strings, comments, separators,
/// navigator commands, charset and attribute names, device names, in mixed case,
/// next to underscores, digits and non-ASCII letters. The same every time.
inline QString generatedSource(int lines)
{
    static const char* const words[] = {
        "LOAD", "load", "Load", "ADD", "addc", "JUMP", "CALL", "RET", "RETI", "NZ", "nz", "Z", "C", "NC",
        "ENABLE", "disable", "s0", "s1", "sA", "SF", "sf", "A", "B", "ADDR", "addr", "MEMRANGE", "SHARED",
        "PAGE0", "page12", "PAGEx", "0x1F", "0XAB", "0x", "123", "007", "\\17", "\\8", "b0101", "B11", "b012",
        "UTF-8", "utf-8", "ISO-8859-1", "iso-8859-15", "KOI8-R", "Big5", "windows-1252", "2BE", "42BE", "LEN",
        "hiMem", "vhdl", "true", "rdWr", "ram", "Rom", "IODEV::ram", "iodev::rom::SIZE", "a::b", "::",
        "_LOAD", "LOAD_", "LOAD1", "xLOAD", "é", "LOADé", "éADD", "ñ", "Ä", "ß", "#EQU", "#equ", "#SET",
        "#ORG", "#DEFINE", "#IFDEF", "#ELSEIF", "#ELSE", "#ENDIF", "#MACRO", "#NAMESPACE", "#ENDNAMESPACE",
        "\"str\"", "\"a;b\"", "\"", ";", ";;", "\\navHw", "\\navConst", "\\navSep", "\\navGrpBegin",
        "\\navGrpEnd", "navHw", "label:", "x:", "(", ")", "[s1]", "s1,", "s2,0x3", "-", "+", "*", ".", "\t"};
    const int wordCount = int(sizeof(words) / sizeof(words[0]));
    static const char* const seps[] = {" ", ", ", "\t", "", " ", "  ", ":", "."};
    quint32 seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) & 0x7fff);
    };
    QStringList out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        QString line;
        switch (i % 12) {
        case 0: line = QStringLiteral("label_%1: LOAD s%2, 0x%3 ; counter %1").arg(i).arg(i % 16, 0, 16).arg(i % 256, 2, 16, QLatin1Char('0')); break;
        case 1: line = QStringLiteral("    ADD s1, %1").arg(i); break;
        case 2: line = QStringLiteral("    JUMP NZ, label_%1").arg(i - 2); break;
        case 3: line = QStringLiteral("    #STRING \"text %1\" UTF-8").arg(i); break;
        case 4: line = QStringLiteral("    CALL sub_%1 ; value in s5").arg(i); break;
        case 5: line = QStringLiteral("#EQU const_%1, 0x%2").arg(i).arg(i & 0xfff, 0, 16); break;
        case 6: line = QStringLiteral(";## section %1 ##").arg(i); break;
        case 7: line = QStringLiteral("; \\navHw port_%1 \"Port %1\"").arg(i); break;
        case 8: line = QStringLiteral("#ORG ADDR, 0x%1 ; PAGE0 b0101 \\17").arg(i, 3, 16, QLatin1Char('0')); break;
        case 9: line = QStringLiteral("    OUTPUT sA, IODEV::ram::ADDR ; %1").arg(i); break;
        default: {
            // A random mix of the rules' words and look-alikes.
            const int n = 1 + next() % 9;
            for (int w = 0; w < n; ++w) {
                line += QString::fromUtf8(words[next() % wordCount]);
                line += QString::fromLatin1(seps[next() % 8]);
            }
            line += QString::number(i);
            break;
        }
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace nsHighlightWorkload

#endif // HIGHLIGHTWORKLOAD_H
