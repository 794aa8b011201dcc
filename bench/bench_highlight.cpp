// Highlighting a 2000-line source with the full rule list (every charset name,
// the mnemonics and key words, numbers, comments): the first highlighting and
// moving the selection, which re-highlights the whole page each time.

#include "ModEditor/EditorSyntaxHighlighterConfig.h"
#include "ModEditor/EditorWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCodec>
#include <QTextCursor>
#include <cstdio>

using nsModEditor::EditorSyntaxHighlighterConfig;
using nsModEditor::EditorWidget;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTextCharFormat f;
    f.setForeground(Qt::blue);
    EditorSyntaxHighlighterConfig rules;
    auto word = [&](const QString& w, Qt::CaseSensitivity cs) {
        rules.addRule(QRegExp(QStringLiteral("\\b") + QRegExp::escape(w) + QStringLiteral("\\b"), cs), f);
    };
    const QStringList mnemonics
        = QStringLiteral("RET RETI ADDC SUBC INT COMP COMPC ADD AND CALL HWBUILD JUMP LOAD NOP "
                         "OR ROL ROLC ROR RORC SL0 SL1 SLX SR0 SR1 SRX SUB TEST TESTC XOR WRMEM "
                         "WRPRT RDMEM RDPRT STAR regBank LOADRET SET CLR ENABLE DISABLE C NC Z NZ")
              .split(QLatin1Char(' '));
    for (const QString& m : mnemonics)
        word(m, Qt::CaseInsensitive);
    for (int r = 0; r < 16; ++r)
        word(QStringLiteral("s%1").arg(r, 0, 16), Qt::CaseSensitive);
    rules.addRule(QRegExp(QStringLiteral("\\b0[xX]{1}[0-9A-Fa-f]+\\b")), f);
    rules.addRule(QRegExp(QStringLiteral("\\b[0-9]+\\b")), f);
    int charsets = 0;
    for (const QByteArray& name : QTextCodec::availableCodecs()) {
        word(QString::fromLatin1(name.constData()), Qt::CaseInsensitive);
        ++charsets;
    }
    rules.addRule(QRegExp(QStringLiteral("\"[^\"]*\"")), f);
    rules.addRule(QRegExp(QStringLiteral(";.*$")), f);

    QStringList lines;
    for (int i = 0; i < 2000; ++i) {
        switch (i % 5) {
        case 0:
            lines << QStringLiteral("label_%1: LOAD s%2, 0x%3 ; counter %1")
                         .arg(i)
                         .arg(i % 16, 0, 16)
                         .arg(i % 256, 2, 16, QLatin1Char('0'));
            break;
        case 1: lines << QStringLiteral("    ADD s1, %1").arg(i); break;
        case 2: lines << QStringLiteral("    JUMP NZ, label_%1").arg(i - 2); break;
        case 3: lines << QStringLiteral("    #STRING \"text %1\" UTF-8").arg(i); break;
        default: lines << QStringLiteral("    CALL sub_%1 ; value in s5").arg(i); break;
        }
    }

    EditorWidget page;
    page.setSyntaxHighlighterConfig(&rules);
    page.setSelectionHighlightEn(true);
    QElapsedTimer t;
    t.start();
    page.setText(lines.join(QLatin1Char('\n')));
    page.rehighlight();
    const qint64 first = t.elapsed();

    const int moves = 20;
    t.restart();
    for (int i = 0; i < moves; ++i) {
        QTextCursor c = page.textCursor();
        const int block = (i * 97) % 2000;
        c.setPosition(page.document()->findBlockByNumber(block).position() + 4);
        c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        page.setTextCursor(c);
        c.clearSelection();
        page.setTextCursor(c);
    }
    const qint64 moving = t.elapsed();
    std::printf("rules: %d (%d charset names), lines: 2000\n", rules.rules().size(), charsets);
    std::printf("first highlighting: %lld ms\n", static_cast<long long>(first));
    std::printf("selection changes: %d, %lld ms in all, %.1f ms each\n", moves * 2, static_cast<long long>(moving),
                double(moving) / (moves * 2));
    return 0;
}
