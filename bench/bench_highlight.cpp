// Highlighting speed with the assembler front end's full rule list: opening a
// generated source on a page with the rules and on a page without rules (the
// plain layout), Select all, a new word selection in a file of more lines than
// any cache holds, and typing on a 1 MB line. Each figure is the median of
// several runs; the last line is the summary.
// Usage: bench_highlight [runs]

#include "HighlightWorkload.h"

#include "ModEditor/EditorSyntaxHighlighterConfig.h"
#include "ModEditor/EditorWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <functional>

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

/// A shown page, with or without the rule list, selection highlighting on.
struct Page {
    explicit Page(EditorSyntaxHighlighterConfig* rules)
    {
        if (rules)
            page.setSyntaxHighlighterConfig(rules);
        page.setSelectionHighlightEn(true);
        page.resize(900, 700);
        page.show();
        QApplication::processEvents();
    }
    EditorWidget page;
};

/// Milliseconds of one step, painting and pending events included.
qint64 timed(const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    step();
    QApplication::processEvents();
    return t.elapsed();
}

qint64 openTime(EditorSyntaxHighlighterConfig* rules, const QString& text)
{
    QVector<qint64> times;
    for (int r = 0; r < runs; ++r) {
        Page p(rules);
        times << timed([&] { p.page.setText(text); });
    }
    return median(times);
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

void print(const char* what, qint64 ms)
{
    std::printf("%-58s %7lld ms\n", what, static_cast<long long>(ms));
    std::fflush(stdout);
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
    const QString source50 = nsHighlightWorkload::generatedSource(50000);
    const QString source60 = nsHighlightWorkload::generatedSource(60000);
    std::printf("rules: %d; runs per figure: %d (median)\n", rules.rules().size(), runs);

    const qint64 plain = openTime(nullptr, source50);
    print("open 50000 lines, no rules (plain layout)", plain);
    const qint64 highlighted = openTime(&rules, source50);
    print("open 50000 lines with the rules", highlighted);

    {
        QVector<qint64> all, word;
        for (int r = 0; r < runs; ++r) {
            Page p(&rules);
            p.page.setText(source50);
            QApplication::processEvents();
            all << timed([&] { p.page.selectAll(); });
            word << timed([&] { selectWord(p.page, 1, QStringLiteral("ADD")); });
        }
        print("Select all on 50000 lines", median(all));
        print("word selection after it, 50000 lines", median(word));
    }
    {
        QVector<qint64> first, second, none;
        for (int r = 0; r < runs; ++r) {
            Page p(&rules);
            p.page.setText(source60);
            QApplication::processEvents();
            first << timed([&] { selectWord(p.page, 4, QStringLiteral("CALL")); });
            second << timed([&] { selectWord(p.page, 1, QStringLiteral("ADD")); });
            none << timed([&] {
                QTextCursor c = p.page.textCursor();
                c.clearSelection();
                p.page.setTextCursor(c);
            });
        }
        print("word selection on 60000 lines", median(first));
        print("another word selection on 60000 lines", median(second));
        print("selection cleared on 60000 lines", median(none));
    }
    {
        // One line of 1 MB: the generated instructions without comments, joined by blanks.
        QStringList parts;
        int size = 0;
        const QStringList lines = source50.split(QLatin1Char('\n'));
        for (int i = 0; size < 1 << 20; ++i) {
            const QString l = lines.at(i % lines.size()).section(QLatin1Char(';'), 0, 0);
            parts << l;
            size += l.size() + 1;
        }
        const QString longLine = parts.join(QLatin1Char(' '));
        for (EditorSyntaxHighlighterConfig* r : {static_cast<EditorSyntaxHighlighterConfig*>(nullptr), &rules}) {
            QVector<qint64> open, key;
            for (int k = 0; k < runs; ++k) {
                Page p(r);
                open << timed([&] { p.page.setText(longLine); });
                QTextCursor c = p.page.textCursor();
                c.setPosition(longLine.size() / 2);
                p.page.setTextCursor(c);
                QApplication::processEvents();
                for (int i = 0; i < 3; ++i)
                    key << timed([&] { QTest::keyClick(&p.page, Qt::Key_X); });
            }
            print(r ? "open a 1 MB line with the rules" : "open a 1 MB line, no rules", median(open));
            print(r ? "keystroke on a 1 MB line with the rules" : "keystroke on a 1 MB line, no rules", median(key));
        }
    }
    std::printf("highlight 50000 lines: %lld ms, plain layout %lld ms\n", static_cast<long long>(highlighted),
                static_cast<long long>(plain));
    return 0;
}
