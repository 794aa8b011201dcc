// Highlighting speed with the assembler front end's full rule list, on pages in
// the program's default font and line wrapping: opening a generated source on a page with the
// rules and on a page without rules (the plain layout), one after the other in
// each run, Select all, a new word selection in a file of more lines than
// any cache holds, typing on a 1 MB line, pasting into one (undone and redone) and
// scrolling along it. Each figure is the median of several runs, in CPU time of
// the process (a shared machine's other load does not inflate it) with the
// wall-clock time beside it; the last line is the summary.
// Usage: bench_highlight [runs]

#include "BenchTiming.h"
#include "HighlightWorkload.h"

#include "ModEditor/EditorConfig.h"
#include "ModEditor/EditorSyntaxHighlighterConfig.h"
#include "ModEditor/EditorWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <functional>

using nsModEditor::EditorConfig;
using nsModEditor::EditorSyntaxHighlighterConfig;
using nsModEditor::EditorWidget;

namespace
{
int runs = 5;

qint64 median(QVector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

/// A shown page in the program's default font and line wrapping, with or without the rule
/// list, selection highlighting on.
struct Page {
    explicit Page(EditorSyntaxHighlighterConfig* rules)
    {
        QFont font = EditorConfig::getNominalFont();
        page.setFont(font);
        page.setDynamicLineWrapEn(EditorConfig().dynamicLineWrapEn);
        if (rules)
            page.setSyntaxHighlighterConfig(rules);
        page.setSelectionHighlightEn(true);
        page.resize(900, 700);
        page.show();
        QApplication::processEvents();
    }
    EditorWidget page;
};

/// CPU time of the process in milliseconds: other load on a shared machine does not inflate it.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

/// The times of the runs of one step: CPU and wall-clock milliseconds, painting and pending events included.
struct Figure {
    QVector<qint64> cpu;
    QVector<qint64> wall;
    void time(const std::function<void()>& step)
    {
        QElapsedTimer t;
        t.start();
        const double start = cpuMs();
        step();
        QApplication::processEvents();
        wall << t.elapsed();
        cpu << qint64(cpuMs() - start + 0.5);
    }
};

/// Opening the text on a page without rules and on a page with them, run after run in
/// turn, so both see the same state of the machine.
QPair<Figure, Figure> openTimes(EditorSyntaxHighlighterConfig* rules, const QString& text)
{
    QPair<Figure, Figure> f;
    for (int r = 0; r < runs; ++r) {
        for (Figure* figure : {&f.first, &f.second}) {
            Page p(figure == &f.first ? nullptr : rules);
            figure->time([&] { p.page.setText(text); });
        }
    }
    return f;
}

void selectWord(EditorWidget& page, int line, const QString& word)
{
    const QTextBlock b = page.document()->findBlockByNumber(line);
    const int at = b.text().indexOf(word);
    QTextCursor c = page.textCursor();
    c.setPosition(b.position() + qMax(at, 0));
    c.setPosition(b.position() + qMax(at, 0) + word.size(), QTextCursor::KeepAnchor);
    page.setTextCursor(c);
}

/// A 1 MB line of short tokens without a blank between them: "#EQU BIG, 1+1+…+1", 524,288 terms.
QString sumLine()
{
    // Quick mode: still past the length up to which a line is highlighted whole.
    const int terms = nsBench::quick() ? 65536 : 524288;
    QString sum = QStringLiteral("#EQU BIG, 1");
    sum.reserve(11 + 2 * terms);
    for (int i = 1; i < terms; ++i)
        sum += QStringLiteral("+1");
    return sum;
}

/// One figure: the median CPU time, and beside it the median wall-clock time.
qint64 print(const char* what, const Figure& f)
{
    const qint64 cpu = median(f.cpu);
    std::printf("%-44s %7lld ms  (wall %lld ms)\n", what, static_cast<long long>(cpu),
                static_cast<long long>(median(f.wall)));
    std::fflush(stdout);
    return cpu;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        runs = qMax(1, QString::fromLocal8Bit(argv[1]).toInt());

    EditorSyntaxHighlighterConfig rules;
    nsHighlightWorkload::fillRules(rules, nsHighlightWorkload::frontEndRules());
    const int lines50 = nsBench::quick() ? 500 : 50000;
    const QString source50 = nsHighlightWorkload::generatedSource(lines50);
    const QString source60 = nsHighlightWorkload::generatedSource(nsBench::quick() ? 600 : 60000);
    std::printf("rules: %d; runs per figure: %d (median)\n", rules.rules().size(), runs);

    const QPair<Figure, Figure> opened = openTimes(&rules, source50);
    const qint64 plain = print("open 50000 lines, no rules (plain layout)", opened.first);
    const qint64 highlighted = print("open 50000 lines with the rules", opened.second);

    {
        Figure all, word;
        for (int r = 0; r < runs; ++r) {
            Page p(&rules);
            p.page.setText(source50);
            QApplication::processEvents();
            all.time([&] { p.page.selectAll(); });
            word.time([&] { selectWord(p.page, 1, QStringLiteral("ADD")); });
        }
        print("Select all on 50000 lines", all);
        print("word selection after it, 50000 lines", word);
    }
    {
        Figure first, second, none;
        for (int r = 0; r < runs; ++r) {
            Page p(&rules);
            p.page.setText(source60);
            QApplication::processEvents();
            first.time([&] { selectWord(p.page, 4, QStringLiteral("CALL")); });
            second.time([&] { selectWord(p.page, 1, QStringLiteral("ADD")); });
            none.time([&] {
                QTextCursor c = p.page.textCursor();
                c.clearSelection();
                p.page.setTextCursor(c);
            });
        }
        print("word selection on 60000 lines", first);
        print("another word selection on 60000 lines", second);
        print("selection cleared on 60000 lines", none);
    }
    {
        // One line of 1 MB: the generated instructions without comments, joined by blanks.
        QStringList parts;
        int size = 0;
        const QStringList lines = source50.split(QLatin1Char('\n'));
        for (int i = 0; size < (nsBench::quick() ? 1 << 17 : 1 << 20); ++i) {
            const QString l = lines.at(i % lines.size()).section(QLatin1Char(';'), 0, 0);
            parts << l;
            size += l.size() + 1;
        }
        const QString longLine = parts.join(QLatin1Char(' '));
        for (EditorSyntaxHighlighterConfig* r : {static_cast<EditorSyntaxHighlighterConfig*>(nullptr), &rules}) {
            Figure open, key;
            for (int k = 0; k < runs; ++k) {
                Page p(r);
                open.time([&] { p.page.setText(longLine); });
                QTextCursor c = p.page.textCursor();
                c.setPosition(longLine.size() / 2);
                p.page.setTextCursor(c);
                QApplication::processEvents();
                for (int i = 0; i < 3; ++i)
                    key.time([&] { QTest::keyClick(&p.page, Qt::Key_X); });
            }
            print(r ? "open a 1 MB line with the rules" : "open a 1 MB line, no rules", open);
            print(r ? "keystroke on a 1 MB line with the rules" : "keystroke on a 1 MB line, no rules", key);
        }
    }
    {
        // A 1 MB line of short tokens without a blank between them ("#EQU BIG, 1+1+…+1",
        // 524,288 terms), then two short lines: typed into at its end, and the cursor sent to
        // the last line and back.
        const QString sum = sumLine();
        const QString source = sum + QStringLiteral("\nLOAD s0, BIG\nADD s0, 1");
        Figure open, key, end, home;
        for (int k = 0; k < runs; ++k) {
            Page p(&rules);
            open.time([&] { p.page.setText(source); });
            QTextCursor c = p.page.textCursor();
            c.setPosition(sum.size());
            p.page.setTextCursor(c);
            QApplication::processEvents();
            key.time([&] { QTest::keyClick(&p.page, Qt::Key_X); });
            end.time([&] { QTest::keyClick(&p.page, Qt::Key_End, Qt::ControlModifier); });
            home.time([&] { QTest::keyClick(&p.page, Qt::Key_Home, Qt::ControlModifier); });
        }
        print("open the 1 MB 1+1+... line with the rules", open);
        print("keystroke at the end of the 1 MB 1+1+... line", key);
        print("Ctrl+End from the 1 MB 1+1+... line", end);
        print("Ctrl+Home back to it", home);
    }
    {
        // The same line: 1,000 characters pasted into its middle, then undone and redone; then
        // 1,000 characters holding a line break pasted there (the line split in two), undone
        // and redone; and a step of the horizontal scroll bar at the pasted text.
        const QString sum = sumLine();
        const QString source = sum + QStringLiteral("\nLOAD s0, BIG\nADD s0, 1");
        QString pasted;
        for (int i = 0; i < 500; ++i)
            pasted += QStringLiteral("+2");
        QString split = pasted;
        split[500] = QLatin1Char('\n');
        Figure paste, undo, redo, breakPaste, breakUndo, breakRedo, scroll;
        for (int k = 0; k < runs; ++k) {
            Page p(&rules);
            p.page.setText(source);
            QTextCursor c = p.page.textCursor();
            c.setPosition(sum.size() / 2 + 1);
            p.page.setTextCursor(c);
            QApplication::processEvents();
            for (const auto& step : {qMakePair(&pasted, std::array<Figure*, 3>{{&paste, &undo, &redo}}),
                                     qMakePair(&split, std::array<Figure*, 3>{{&breakPaste, &breakUndo, &breakRedo}})}) {
                QApplication::clipboard()->setText(*step.first);
                step.second[0]->time([&] { p.page.paste(); });
                step.second[1]->time([&] { p.page.undo(); });
                step.second[2]->time([&] { p.page.redo(); });
                p.page.undo();
                QApplication::processEvents();
            }
            p.page.paste();
            QApplication::processEvents();
            QScrollBar* bar = p.page.horizontalScrollBar();
            for (int i = 0; i < 3; ++i)
                scroll.time([&] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); });
        }
        print("paste 1,000 characters into the 1+1+... line", paste);
        print("undo of the paste", undo);
        print("redo of the paste", redo);
        print("paste of a line break that splits it", breakPaste);
        print("undo of the split", breakUndo);
        print("redo of the split", breakRedo);
        print("horizontal scroll step along the line", scroll);
    }
    std::printf("highlight %d lines: %lld ms, plain layout %lld ms\n", lines50, static_cast<long long>(highlighted),
                static_cast<long long>(plain));
    return 0;
}
