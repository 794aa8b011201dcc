// The page's colours with the assembler front end's real rule list, character by
// character, against the plain rule-by-rule reading of the list: every rule in
// turn searched through the line, a later rule's format replacing an earlier
// one's, the selected word's matches marked yellow on top.

#include "HighlightWorkload.h"
#include "ShownFormats.h"
#include "TestSupport.h"

#include "ModEditor/EditorConfig.h"
#include "ModEditor/EditorRuleMatcher.h"
#include "ModEditor/EditorWidget.h"

#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QPixmap>
#include <QHash>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using nsModEditor::EditorConfig;
using nsModEditor::EditorRuleMatcher;
using nsModEditor::EditorSyntaxHighlighterConfig;
using nsModEditor::EditorWidget;

namespace
{
/// The formats of one line as the rules give them, one per character.
QVector<QTextCharFormat> referenceLine(const EditorSyntaxHighlighterConfig& config, const QString& text,
                                       const QString& selection)
{
    // The rules' part of a line depends on its text only; kept, as the pages repeat lines.
    static QHash<QString, QVector<QTextCharFormat>> byRules;
    // The cache is tied to the address of one config, not to its content. Passing another config
    // empties it, so the rules of a config must not change once a line has been read with it here.
    static const EditorSyntaxHighlighterConfig* cachedFor = nullptr;
    if (cachedFor != &config) {
        byRules.clear();
        cachedFor = &config;
    }
    // Calls match(index, length) for each non-empty match, from left to right and without
    // overlaps. The expression is taken by value because a QRegExp keeps the length of its last
    // match in itself, so the search works on its own copy.
    auto scan = [&text](QRegExp expression, const std::function<void(int, int)>& match) {
        int index = expression.indexIn(text);
        while (index >= 0) {
            const int length = expression.matchedLength();
            if (length > 0)
                match(index, length);
            // An empty match still moves the search on by one character; without the qMax the loop
            // would find the same empty match for ever.
            const int next = index + qMax(length, 1);
            // A start equal to the text's size is still searched, which is harmless and ends with
            // an empty match or none; one past it ends the loop.
            if (next > text.size())
                break;
            index = expression.indexIn(text, next);
        }
    };
    auto known = byRules.constFind(text);
    // A text seen for the first time starts with default formats, and the rules then write over
    // each other in list order. If rule 2 covers characters 0 to 9 and rule 5 covers 4 to 6,
    // characters 4 to 6 end with the format of rule 5.
    if (known == byRules.constEnd()) {
        QVector<QTextCharFormat> formats(text.size());
        for (const auto& rule : config.rules())
            scan(rule.first, [&](int from, int length) {
                for (int i = from; i < from + length; ++i)
                    formats[i] = rule.second;
            });
        known = byRules.insert(text, formats);
    }
    // The marks go on a copy of the kept formats, so the cache stays free of any selection and
    // serves the same text again after the selected word has changed.
    QVector<QTextCharFormat> out = known.value();
    if (!selection.isEmpty()) {
        // The selection is escaped and so taken literally, and it counts only between word
        // boundaries. For a selection that opens with a quote, the boundary before it asks for a
        // word character directly in front of that quote.
        const QRegExp word(QStringLiteral("\\b") + QRegExp::escape(selection) + QStringLiteral("\\b"), Qt::CaseSensitive);
        scan(word, [&](int from, int length) {
            // The whole word takes the format of its first character plus the yellow background,
            // even where the rules gave its later characters other formats. The page has to mark
            // words in the same way to pass.
            QTextCharFormat f = out.at(from);
            f.setBackground(QBrush(Qt::yellow, Qt::SolidPattern));
            for (int i = from; i < from + length; ++i)
                out[i] = f;
        });
    }
    return out;
}

/// The formats the page shows on one line, one per character.
QVector<QTextCharFormat> shownLine(const QTextBlock& block)
{
    // The length of a block counts its closing separator as well, so one less is the number of
    // characters in its text.
    QVector<QTextCharFormat> out(block.length() - 1);
    // Ranges are applied in the order given, a later one replacing an earlier one, and are cut at
    // the end of the text. Characters without a range keep the default format, just as characters
    // without a rule do in referenceLine.
    for (const QTextLayout::FormatRange& r : shownFormats(block))
        for (int i = r.start; i < r.start + r.length && i < out.size(); ++i)
            out[i] = r.format;
    return out;
}

/// The first line whose colours differ, as "line: text", or an empty string.
QString firstDifference(EditorWidget& page, const EditorSyntaxHighlighterConfig& config)
{
    const QTextCursor c = page.textCursor();
    // In a selection across several lines Qt puts a paragraph separator (U+2029) where a line
    // ends. Such text matches inside no single line, so no yellow is expected then.
    const QString selection = c.hasSelection() ? c.selectedText() : QString();
    for (QTextBlock b = page.document()->firstBlock(); b.isValid(); b = b.next()) {
        const QVector<QTextCharFormat> want = referenceLine(config, b.text(), selection);
        const QVector<QTextCharFormat> got = shownLine(b);
        // Both lists have one entry per character of the block, so one index serves both. The line
        // and column in the message count from 0.
        for (int i = 0; i < want.size(); ++i)
            if (!(want.at(i) == got.at(i)))
                return QStringLiteral("line %1 column %2: %3").arg(b.blockNumber()).arg(i).arg(b.text());
    }
    return QString();
}

/// Selects the word on the line, or with line -1 on the first line that holds it.
void selectWord(EditorWidget& page, int line, const QString& word)
{
    // Number -1 gives an invalid block, which the search below replaces by the first line holding
    // the word. If no line holds it, the block stays invalid, its text is empty and the check on
    // the index fails.
    QTextBlock b = page.document()->findBlockByNumber(line);
    if (line < 0)
        for (b = page.document()->firstBlock(); b.isValid() && !b.text().contains(word); b = b.next()) { }
    const int at = b.text().indexOf(word);
    QVERIFY2(at >= 0, qPrintable(word));
    QTextCursor c = page.textCursor();
    // The first position sets the anchor before the word and the second moves the cursor behind
    // it, so exactly the word is selected. The page sees this only through setTextCursor, as
    // textCursor() hands out a copy.
    c.setPosition(b.position() + at);
    c.setPosition(b.position() + at + word.size(), QTextCursor::KeepAnchor);
    page.setTextCursor(c);
}

/// The generated source's first lines joined into one long line by blanks.
QString longLine(int lines)
{
    // Line ends become blanks, so words of neighbouring lines stay apart, while a comment or
    // string rule can now reach across what were separate lines.
    return nsHighlightWorkload::generatedSource(lines).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

/// The first difference of two match lists, as text, or an empty string.
QString spanDifference(const QVector<EditorRuleMatcher::Span>& got, const QVector<EditorRuleMatcher::Span>& want)
{
    // The common part is compared first, so a missing or extra match in the middle is reported
    // where the lists part. The counts are compared only when one list is the beginning of the
    // other.
    for (int i = 0; i < qMin(got.size(), want.size()); ++i)
        if (got[i].start != want[i].start || got[i].length != want[i].length || got[i].rule != want[i].rule)
            return QStringLiteral("match %1: %2+%3 rule %4, want %5+%6 rule %7")
                .arg(i).arg(got[i].start).arg(got[i].length).arg(got[i].rule)
                .arg(want[i].start).arg(want[i].length).arg(want[i].rule);
    if (got.size() != want.size())
        return QStringLiteral("%1 matches, want %2").arg(got.size()).arg(want.size());
    return QString();
}

/// "#EQU BIG, 1+1+…" cut to `size` characters: a line of short tokens without a blank.
QString sumOfOnes(int size)
{
    // The opening has 10 characters and size / 2 pairs add at least size - 1 more, so there is
    // enough to cut from. Size 13 gives 6 pairs, 22 characters in all, cut to "#EQU BIG, 1+1".
    return (QStringLiteral("#EQU BIG, ") + QStringLiteral("1+").repeated(size / 2)).left(size);
}

/// Per character of [from, to) the rule whose format it takes (the last one that
/// covers it), -1 for none: the colours the matches give.
QVector<int> colours(const QVector<EditorRuleMatcher::Span>& spans, int from, int to)
{
    // The range may begin before the line or end behind it: places that no match covers just stay
    // -1. A range turned round gives an empty list.
    QVector<int> out(qMax(0, to - from), -1);
    // Taking the larger rule number makes the result independent of the order of the matches.
    // Matches {0, 5, rule 2} and {3, 4, rule 1} over [0, 8) give 2 2 2 2 2 1 1 -1.
    for (const EditorRuleMatcher::Span& s : spans)
        for (int i = qMax(from, s.start); i < qMin(to, s.start + s.length); ++i)
            out[i - from] = qMax(out.at(i - from), s.rule);
    return out;
}

/// The same numbers in every run: next(n) is in [0, n).
struct Random {
    // The start value fixes the whole sequence, so a failing random line or edit comes back in the
    // next run.
    quint32 seed;
    int operator()(int n)
    {
        // The unsigned product wraps at 32 bits, which is well defined, and the upper 16 bits are
        // used. Seed 7 becomes 3429651764, whose upper half is 52332, so next(10) gives 2. The
        // argument n must be above 0.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    }
};

// A file that can't be opened gives an empty string, the same as an empty file;
// sameColoursAsRuleByRule rejects both before it compares anything.
QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}
} // namespace

// Qt Test runs the private slots in order, initTestCase first, and runs a slot once for each row
// of its _data partner. The member config is filled once and then shared, so its matcher serves
// many tests one after the other; tests needing other rules build a config of their own.
class TestEditorHighlightRules : public QObject
{
    Q_OBJECT

    EditorSyntaxHighlighterConfig config;

private slots:
    void initTestCase()
    {
        // The rules must be loaded before any other slot runs. The check on their number keeps the
        // comparisons from passing merely because both sides had no rules to apply.
        nsTestSupport::initApp();
        nsHighlightWorkload::fillRules(config, nsHighlightWorkload::frontEndRules());
        QVERIFY(config.rules().size() > 100);
    }

    void sameColoursAsRuleByRule_data()
    {
        QTest::addColumn<QString>("text");
        // The source directory is a string macro set at build time and joined to the literal by
        // the compiler. Each .psm file below the examples becomes a row named by its path relative
        // to that directory.
        QDirIterator it(QStringLiteral(NUBLO_SOURCE_DIR "/examples"), {QStringLiteral("*.psm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QTest::newRow(qPrintable(QDir(QStringLiteral(NUBLO_SOURCE_DIR)).relativeFilePath(path))) << readText(path);
        }
        // This row exists whatever the examples folder holds, so the test has a long text to
        // compare in any case.
        QTest::newRow("generated") << nsHighlightWorkload::generatedSource(3000);
    }

    void sameColoursAsRuleByRule()
    {
        QFETCH(QString, text);
        QVERIFY(!text.isEmpty());
        EditorWidget page;
        // Rules and selection marking are set before the text, so the colours checked first are
        // those made while the text is loaded.
        page.setSyntaxHighlighterConfig(&config);
        page.setSelectionHighlightEn(true);
        page.setText(text);
        QCOMPARE(firstDifference(page, config), QString());
        // A full second pass must end with the same colours as the pass made on loading, so
        // nothing kept from the first one may change the result.
        page.rehighlight();
        QCOMPARE(firstDifference(page, config), QString());
    }

    // Two fonts are tried because whether shaping can be left out depends on the font.
    void drawnAsShaped_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::newRow("program's font") << EditorConfig::getNominalFont();
        QTest::newRow("application font") << QApplication::font();
    }

    void drawnAsShaped()
    {
        // A page leaves shaping out only where that draws the same: each example
        // drawn on a page as it chose and on a page made to shape.
        QFETCH(QFont, font);
        QDirIterator it(QStringLiteral(NUBLO_SOURCE_DIR "/examples"), {QStringLiteral("*.psm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString text = readText(it.next());
            QImage drawn[2];
            // Round 0 keeps the font as the page set it up, round 1 clears the flag that prefers
            // no shaping. Both pages are built anew with the same rules, text and size, so the
            // font flag is what tells them apart.
            for (int shaped = 0; shaped < 2; ++shaped) {
                EditorWidget page;
                page.setSyntaxHighlighterConfig(&config);
                QFont f = font;
                page.setFont(f);
                if (shaped) {
                    // The font is read back from the page, not taken from the test row, so that
                    // whatever else the page chose stays the same and just the one flag changes.
                    f = page.font();
                    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() & ~QFont::PreferNoShaping));
                    // QWidget::setFont isn't virtual, so calling it through the base class passes
                    // by a setFont of EditorWidget's own, which could choose the flag again.
                    static_cast<QPlainTextEdit&>(page).setFont(f);
                }
                page.setText(text);
                // The height depends on the block count and so must follow setText. 50 lines give
                // 1040 pixels; from 198 lines on the height stays at 4000, and the comparison
                // covers what fits into that.
                page.resize(1600, qMin(page.document()->blockCount() * 20 + 40, 4000));
                page.show();
                // Showing and resizing leave events waiting; they are handled here so that the
                // grab sees the page in its settled layout.
                QApplication::processEvents();
                drawn[shaped] = page.grab().toImage();
            }
            QVERIFY2(drawn[0] == drawn[1], qPrintable(it.filePath()));
        }
    }

    void selectionOnTop_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("word");
        QTest::newRow("mnemonic") << 1 << "ADD";
        QTest::newRow("register") << 0 << "s0";
        QTest::newRow("number") << 5 << "0x5";
        QTest::newRow("inside a comment") << 4 << "value";
        QTest::newRow("label part") << 0 << "label_0";
        QTest::newRow("dotted") << 3 << "\"text";
        // The empty word is the sign for a selection across lines; the test picks the positions
        // itself and doesn't use the line number.
        QTest::newRow("spans lines") << 0 << QString();
    }

    void selectionOnTop()
    {
        QFETCH(int, line);
        QFETCH(QString, word);
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&config);
        page.setSelectionHighlightEn(true);
        page.setText(nsHighlightWorkload::generatedSource(600));
        if (word.isEmpty()) {
            QTextCursor c = page.textCursor();
            c.setPosition(2);
            c.setPosition(page.document()->findBlockByNumber(3).position() + 4, QTextCursor::KeepAnchor);
            page.setTextCursor(c);
            QCOMPARE(firstDifference(page, config), QString());
            return;
        }
        // The word is looked for on the given line, but firstDifference checks the whole document,
        // as its matches on other lines must be marked too.
        selectWord(page, line, word);
        QCOMPARE(firstDifference(page, config), QString());
        // Another word, then none: the old marks go.
        selectWord(page, 2, QStringLiteral("JUMP"));
        QCOMPARE(firstDifference(page, config), QString());
        QTextCursor c = page.textCursor();
        // Clearing affects the copy of the cursor; the page drops its marks once the copy is set
        // back.
        c.clearSelection();
        page.setTextCursor(c);
        QCOMPARE(firstDifference(page, config), QString());
    }

    void editsKeepColoursRight()
    {
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&config);
        page.setSelectionHighlightEn(true);
        page.setText(nsHighlightWorkload::generatedSource(400));
        selectWord(page, 1, QStringLiteral("ADD"));
        // Typing over the selection, then lines that become equal to others and differ again.
        QTextCursor c = page.textCursor();
        // The cursor copy still holds the selected ADD, so inserting replaces it. The edits go
        // straight into the document, past the page's key handling.
        c.insertText(QStringLiteral("LOAD"));
        c.movePosition(QTextCursor::Down);
        c.insertText(QStringLiteral(";"));
        c.movePosition(QTextCursor::Down);
        c.movePosition(QTextCursor::EndOfBlock);
        // The line feed splits the line into two blocks, so one insertion changes a line and
        // creates another.
        c.insertText(QStringLiteral(" \"x\" utf-8\nADD s0, 1 ; new"));
        // From the start, five steps down with the anchor kept select the first five lines, which
        // are then removed at once. The lines after them move up and must keep their own colours.
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 5);
        c.removeSelectedText();
        page.setTextCursor(c);
        QCOMPARE(firstDifference(page, config), QString());
        selectWord(page, -1, QStringLiteral("s0"));
        QCOMPARE(firstDifference(page, config), QString());
        // The last change to the document was the removal of the first lines, as selecting a word
        // changes no text. Undo brings them back, and they need their colours and the marks for
        // the current selection again.
        page.document()->undo();
        QCOMPARE(firstDifference(page, config), QString());
    }

    void everyCharacterNextToWords()
    {
        // Word boundaries and case-insensitive words as patterns see them, next to
        // every character: letters, marks, digits, symbols, case pairs.
        EditorSyntaxHighlighterConfig rules;
        // Words of a shape too: numbers, with letters that have case pairs outside ASCII.
        const QStringList patterns{"\\bLOAD\\b", "\\bk\\b", "\\bISO\\-8859\\-1\\b", "\\bs1\\b", "\\bI\\b",
                                   "\\b0[xX]{1}[0-9A-Fa-f]+\\b", "\\b[24]+BE\\b", "\\b[0-9]+\\b", "\\b[k-s]+[0-1]+\\b"};
        // Rules 3 (s1) and 7 (plain digits) heed case and the others don't. The "S1" in the line
        // is therefore no match for rule 3 but is one for rule 8, whose class from k to s followed
        // by 0 or 1 ignores case.
        for (int i = 0; i < patterns.size(); ++i)
            rules.addRule(QRegExp(patterns.at(i), i == 3 || i == 7 ? Qt::CaseSensitive : Qt::CaseInsensitive),
                          nsHighlightWorkload::ruleFormat(i));
        // The expected matches come from separate QRegExp copies, since each one remembers its
        // last match between indexIn and matchedLength.
        QVector<QRegExp> reference;
        for (const auto& rule : rules.rules())
            reference << rule.first;
        // The matcher belongs to the local config, which has to live as long as this reference.
        // The rules are complete before it is asked for.
        EditorRuleMatcher& matcher = rules.matcher();
        QRegExp boundary(QStringLiteral("\\b"));
        // The counter is an int because a 16-bit one would wrap to 0 after 0xFFFF and the loop
        // would not end. Halves of surrogate pairs are tried as single characters too.
        for (int code = 0; code <= 0xFFFF; ++code) {
            const QChar c(code);
            // The character stands before, behind and inside words and numbers. With "-" the line
            // opens "-load load- -K" and both loads are whole words; with "a" it opens "aload
            // loada aK" and neither is.
            const QString line = QString(c) + "load load" + c + " " + c + "K " + "ISO-8859-1" + c + " iso-8859-1 s1"
                                 + c + " " + c + " S1 i " + c + " 0x1" + c + "F 12" + c + " " + c + "42be 0X" + c
                                 + " 2" + c + "e k1" + c + " s" + c + "01 " + c + "10 ";
            // Matches are expected rule by rule and from left to right within a rule; the matcher
            // must return them in this order, as the lists are compared entry by entry. None of
            // these patterns can match an empty text, so each search moves on.
            QVector<EditorRuleMatcher::Span> want;
            for (int r = 0; r < reference.size(); ++r)
                for (int at = reference[r].indexIn(line); at >= 0;
                     at = reference[r].indexIn(line, at + reference[r].matchedLength()))
                    want.append({at, reference[r].matchedLength(), r});
            const QVector<EditorRuleMatcher::Span> got = matcher.match(line);
            bool same = got.size() == want.size();
            for (int i = 0; same && i < got.size(); ++i)
                same = got[i].start == want[i].start && got[i].length == want[i].length && got[i].rule == want[i].rule;
            QVERIFY2(same, qPrintable(QStringLiteral("U+%1").arg(code, 4, 16, QLatin1Char('0'))));
            // The boundary is checked at all four positions, the end of the text included. For
            // "a-(" boundaries lie at 0 and 1, for "ab(" at 0 and 2. A search from pos that
            // returns pos itself means there is a boundary right there.
            const QString pair = QStringLiteral("a") + c + QStringLiteral("(");
            for (int pos = 0; pos <= 3; ++pos)
                QVERIFY2((boundary.indexIn(pair, pos) == pos) == EditorRuleMatcher::boundaryAt(pair, pos),
                         qPrintable(QStringLiteral("U+%1 at %2").arg(code, 4, 16, QLatin1Char('0')).arg(pos)));
        }
    }

    void rematchSameAsMatch_data()
    {
        // An edit of a long line: where (a share of the line), characters removed, text inserted.
        QTest::addColumn<double>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("letter in a word") << 0.5 << 0 << "x";
        QTest::newRow("digit in a number") << 0.31 << 0 << "7";
        QTest::newRow("blank splits a word") << 0.52 << 0 << " ";
        QTest::newRow("blank removed joins words") << 0.5 << 1 << "";
        QTest::newRow("word between words") << 0.25 << 0 << " ADD ";
        QTest::newRow("text with blanks over words") << 0.4 << 30 << "LOAD s1, 0x1F CALL x";
        QTest::newRow("many words removed") << 0.2 << 3000 << "";
        QTest::newRow("at the start") << 0.0 << 0 << "NZ";
        QTest::newRow("first word removed") << 0.0 << 6 << "";
        QTest::newRow("at the end") << 1.0 << 0 << " 0x12";
        QTest::newRow("last characters removed") << 1.0 << -5 << "";
        QTest::newRow("quote opens a string") << 0.6 << 0 << "\"";
        QTest::newRow("comment begins") << 0.7 << 0 << ";";
        QTest::newRow("directive") << 0.45 << 0 << "#IFDEF ";
        QTest::newRow("device name") << 0.33 << 0 << "IODEV::ram::";
        QTest::newRow("tab") << 0.61 << 1 << "\t";
        // The count is meant to exceed the line; QString::replace cuts it at the end, so the
        // inserted text is all that remains.
        QTest::newRow("everything replaced") << 0.0 << 100000 << "ADD s0, 1";
    }

    void rematchSameAsMatch()
    {
        QFETCH(double, at);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        EditorRuleMatcher& matcher = config.matcher();
        // With and without comments and strings, whose rules reach past blanks.
        for (const QString& before : {longLine(400), longLine(400).remove(QLatin1Char(';')).remove(QLatin1Char('"'))}) {
            // A negative count removes that many characters at the end.
            const int count = qAbs(removed);
            // For a line of 1000 characters, share 0.31 gives position 310, and a count of -5
            // gives position 995 with the last five characters removed. Share 1.0 is the position
            // behind the last character, where the text is appended.
            const int from = removed < 0 ? before.size() - count : qBound(0, int(at * before.size()), before.size());
            const QString after = QString(before).replace(from, count, inserted);
            const QVector<EditorRuleMatcher::Span> old = matcher.match(before);
            // A rematch from the old matches must equal a match of the new line from scratch, in
            // content and in order.
            QCOMPARE(spanDifference(matcher.rematch(before, old, after), matcher.match(after)), QString());
        }
    }

    void typingInALongLine()
    {
        // Edits one after the other, each worked out from the last one's matches.
        EditorRuleMatcher& matcher = config.matcher();
        // The matches are worked out from scratch once; from then on the list comes from rematch,
        // so a wrong entry would be carried into later steps and show up there.
        QString text = longLine(300);
        QVector<EditorRuleMatcher::Span> spans = matcher.match(text);
        Random next{7};
        const QStringList pieces{"a", "0", " ", "\t", ":", "::", "_", "x", "\"", ";", "#", "\\", "é", "s1", "ADD"};
        for (int i = 0; i < 300; ++i) {
            // The position may be the end of the line, where an insertion appends and a removal
            // changes nothing. The second case also checks a rematch between two equal texts.
            const int at = next(text.size() + 1);
            const QString before = text;
            // About one edit in three removes one to four characters, fewer near the end. The
            // others insert pieces that join or split words, open strings or comments, or lie
            // outside ASCII.
            if (next(3) == 0)
                text.remove(at, 1 + next(4));
            else
                text.insert(at, pieces.at(next(pieces.size())));
            spans = matcher.rematch(before, spans, text);
            QCOMPARE(spanDifference(spans, matcher.match(text)), QString());
        }
    }

    void typingOnAPage()
    {
        // A long line typed into on a page: each character's colour as the rule-by-rule reading gives it.
        EditorWidget page;
        page.setSyntaxHighlighterConfig(&config);
        page.setSelectionHighlightEn(true);
        page.setText(longLine(120) + QStringLiteral("\nADD s0, 1"));
        QTextCursor c = page.textCursor();
        // Half the block's length puts the cursor inside the long line, so the keys change text
        // with matches on both sides.
        c.setPosition(page.document()->firstBlock().length() / 2);
        page.setTextCursor(c);
        QTest::keyClicks(&page, QStringLiteral("x LOAD 0x1F"));
        QCOMPARE(firstDifference(page, config), QString());
        // Backspace turns the typed 0x1F into 0x1, two steps left put the cursor behind the 0, and
        // the blank makes it "0 x1": one number falls apart into two words, away from the place
        // last typed at.
        QTest::keyClick(&page, Qt::Key_Backspace);
        QTest::keyClick(&page, Qt::Key_Left);
        QTest::keyClick(&page, Qt::Key_Left);
        QTest::keyClick(&page, Qt::Key_Space);
        QCOMPARE(firstDifference(page, config), QString());
        // A quote, a semicolon and a directive call on rules that reach past blanks, so colours
        // far from the cursor may change.
        QTest::keyClicks(&page, QStringLiteral("\"; #IFDEF"));
        QCOMPARE(firstDifference(page, config), QString());
        page.document()->undo();
        QCOMPARE(firstDifference(page, config), QString());
    }

    void editWorkIsBounded_data()
    {
        // An edit of a line far past the bound: where (a share of the line), characters removed, text inserted.
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        // The size follows from the matcher's own bound, so the rows stay far past it if the bound
        // is changed.
        const int size = 8 * EditorRuleMatcher::exactLineBound;
        const QString sum = sumOfOnes(size);
        const QString words = longLine(20000).left(size);
        QTest::newRow("sum of ones, typed at the end") << sum << 1.0 << 0 << "x";
        QTest::newRow("sum of ones, sign in the middle") << sum << 0.5 << 0 << "+";
        QTest::newRow("sum of ones, character removed") << sum << 0.5 << 1 << "";
        QTest::newRow("sum of ones, at the start") << sum << 0.0 << 0 << "; ";
        QTest::newRow("instructions, letter in a word") << words << 0.5 << 0 << "x";
        QTest::newRow("instructions, at the start") << words << 0.0 << 0 << "ADD ";
        QTest::newRow("instructions, quote") << words << 0.9 << 0 << "\"";
        // One word without a blank and, in the next row, blanks without a word: neither line
        // offers the usual change of words and blanks that could limit the part to search again.
        QTest::newRow("one long word") << QString(size, QLatin1Char('a')) << 0.5 << 0 << "b";
        QTest::newRow("blanks") << QString(size, QLatin1Char(' ')) << 0.5 << 0 << "LOAD";
    }

    void editWorkIsBounded()
    {
        // The rules are given less text for an edit of a long line than one line at the
        // bound holds, however long the line; the matches around the edit are still right.
        QFETCH(QString, line);
        QFETCH(double, at);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        EditorRuleMatcher& matcher = config.matcher();
        const int from = qBound(0, int(at * line.size()), line.size());
        const QString after = QString(line).replace(from, removed, inserted);
        const QVector<EditorRuleMatcher::Span> old = matcher.match(line);
        // The counter keeps growing over the matcher's life, so the work of one rematch is the
        // difference around it. It must be read after the match of the old line and before the one
        // of the new line, which search far more.
        const quint64 work = matcher.charsSearched();
        const QVector<EditorRuleMatcher::Span> got = matcher.rematch(line, old, after);
        const quint64 given = matcher.charsSearched() - work;
        QVERIFY2(given < quint64(EditorRuleMatcher::exactLineBound), qPrintable(QString::number(given)));
        // The comparison covers 100 characters on each side of the edit. Near the ends of the line
        // the range reaches outside it, which colours() fills with -1 for both lists alike.
        const int near = from - 100;
        const int far = from + inserted.size() + 100;
        QCOMPARE(colours(got, near, far), colours(matcher.match(after), near, far));
    }

    void editsAtTheBound_data()
    {
        // A quote typed at the end of a line that opens with one: the string's colour
        // reaches back to the line's start up to the bound, past it the edit sees a window.
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("oldKnown");
        QTest::addColumn<bool>("exact");
        // The rows sit right at the bound and one past it, so a limit that is off by one fails one
        // of them.
        const int bound = EditorRuleMatcher::exactLineBound;
        QTest::newRow("at the bound") << bound << true << true;
        QTest::newRow("just past the bound") << bound + 1 << true << false;
        QTest::newRow("far past the bound") << 4 * bound << true << false;
        // The matches of a line past the bound are worked out in windows: one that
        // comes back under it is matched anew, whatever its matches before.
        QTest::newRow("back under the bound") << bound << false << true;
    }

    void editsAtTheBound()
    {
        QFETCH(int, size);
        QFETCH(bool, oldKnown);
        QFETCH(bool, exact);
        EditorRuleMatcher& matcher = config.matcher();
        // Typed, or (back under the bound) a character removed from a line one longer.
        const QString after = QStringLiteral("\"") + sumOfOnes(size - 2) + QStringLiteral("\"");
        // Without its last character the line is size - 1 long and lacks the closing quote. In the
        // other case a "1" stands before that quote, which makes it size + 1 long, and taking the
        // 1 out gives the wanted line.
        const QString before = oldKnown ? after.left(size - 1) : after.left(size - 1) + QStringLiteral("1\"");
        // In the case of a line coming back under the bound an empty list is handed over on
        // purpose: a result that relied on the old matches would lack most of them and fail.
        const QVector<EditorRuleMatcher::Span> old = oldKnown ? matcher.match(before) : QVector<EditorRuleMatcher::Span>();
        const QVector<EditorRuleMatcher::Span> got = matcher.rematch(before, old, after);
        const QVector<EditorRuleMatcher::Span> want = matcher.match(after);
        // The string rule colours the whole line.
        int string = -1;
        // The rule is found by the text of its pattern, which has to agree with the front end's
        // list to the letter. If that pattern is rewritten there, the check below fails and this
        // text must follow.
        for (int r = 0; r < config.rules().size(); ++r)
            if (config.rules().at(r).first.pattern() == QLatin1String("\\\".*\\\""))
                string = r;
        QVERIFY(string >= 0);
        const auto wholeString = [&](const QVector<EditorRuleMatcher::Span>& spans) {
            for (const EditorRuleMatcher::Span& s : spans)
                if (s.rule == string && s.start == 0 && s.length == size)
                    return true;
            return false;
        };
        // The full match has to contain the string from the first to the last character; without
        // that the next comparison would say nothing about the rematch.
        QVERIFY(wholeString(want));
        QCOMPARE(wholeString(got), exact);
        if (exact) {
            QCOMPARE(spanDifference(got, want), QString());
        } else {
            // Far from the edit the line keeps its matches; near it they are the line's own
            // but for the string from the far quote.
            QCOMPARE(colours(got, 0, size / 2), colours(old, 0, size / 2));
            QVector<EditorRuleMatcher::Span> near;
            for (const EditorRuleMatcher::Span& s : want)
                if (s.rule != string)
                    near.append(s);
            QCOMPARE(colours(got, size - 200, size), colours(near, size - 200, size));
        }
    }

    void longLineShowsColoursAroundItsEdit()
    {
        // Qt lays out and draws a line piece by piece of one format: a line past the bound
        // shows its colours in a part as long as the bound, at first its start, after an
        // edit around the edit. Lines under the bound show all theirs (the tests above).
        const int bound = EditorRuleMatcher::exactLineBound;
        EditorWidget page;
        page.setDynamicLineWrapEn(EditorConfig().dynamicLineWrapEn);
        page.setSyntaxHighlighterConfig(&config);
        page.setText(sumOfOnes(4 * bound) + QStringLiteral("\nADD s0, 1"));
        // A QTextBlock is a handle into the document, so its text and length are read anew at each
        // use and follow the edits below.
        const QTextBlock line = page.document()->firstBlock();
        // Checks two things for the part [from, to): no format lies even partly outside it, and
        // inside it each character has the format of the last rule covering it, or the default
        // format where there is none. An empty string means both hold.
        const auto shownIn = [&](int from, int to) {
            const QVector<int> want = colours(config.matcher().match(line.text()), from, to);
            QVector<QTextCharFormat> got(line.length() - 1);
            for (const QTextLayout::FormatRange& r : shownFormats(line)) {
                if (r.start < from || r.start + r.length > to)
                    return QStringLiteral("a format at %1 outside [%2, %3)").arg(r.start).arg(from).arg(to);
                for (int i = r.start; i < r.start + r.length; ++i)
                    got[i] = r.format;
            }
            for (int i = from; i < to; ++i) {
                const int rule = want.at(i - from);
                if (!(got.at(i) == (rule >= 0 ? config.rules().at(rule).second : QTextCharFormat())))
                    return QStringLiteral("column %1").arg(i);
            }
            return QString();
        };
        // Nothing has been edited yet, so the coloured part is the line's first stretch, as long
        // as the bound.
        QCOMPARE(shownIn(0, bound), QString());
        QTextCursor c = page.textCursor();
        c.setPosition(line.length() - 1);
        page.setTextCursor(c);
        QTest::keyClick(&page, Qt::Key_0);
        // The key was typed at the end, so there is no text behind it and the part is the last
        // stretch of the line. The block's length already includes the new character.
        QCOMPARE(shownIn(line.length() - 1 - bound, line.length() - 1), QString());
        c.setPosition(2 * bound);
        page.setTextCursor(c);
        QTest::keyClick(&page, Qt::Key_Delete);
        // In the middle the part reaches half the bound to each side of the cursor. With a bound
        // of 1000, say, it would be [1500, 2500) around position 2000.
        QCOMPARE(shownIn(2 * bound - bound / 2, 2 * bound + bound / 2), QString());
    }

    // True means that no match of the pattern can contain a blank or a tab. False is also the
    // expected answer for forms that aren't worked out, such as groups of escapes, an end anchor
    // or an unclosed class, as it claims nothing.
    void staysBetweenBlanks_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("between");
        QTest::newRow("word") << "\\bLOAD\\b" << true;
        QTest::newRow("number") << "\\b0[xX]{1}[0-9A-Fa-f]+\\b" << true;
        QTest::newRow("non-blanks") << "\\b\\S+\\b::" << true;
        QTest::newRow("escaped punctuation") << "\\\\[0-7]+" << true;
        // The blank is 0x20 and "!" is 0x21, so this class starts just behind the blank, while "[
        // -~]" further down starts on it.
        QTest::newRow("range without blanks") << "[!-~]+" << true;
        QTest::newRow("escaped dash in a class") << "[a\\-z]" << true;
        QTest::newRow("blank") << "LOAD s1" << false;
        QTest::newRow("escaped blank") << "a\\ b" << false;
        QTest::newRow("white space") << "#\\bDEFINE\\b[\\s\\t]+\\S+" << false;
        QTest::newRow("any character") << "\".*\"" << false;
        QTest::newRow("negated class") << ";[^\n]*" << false;
        QTest::newRow("range with the blank") << "[ -~]+" << false;
        QTest::newRow("range with the tab") << "[\x01-\x7f]" << false;
        QTest::newRow("character code") << "a\\x20" << false;
        QTest::newRow("end of line") << "abc$" << false;
        QTest::newRow("unclosed class") << "[abc" << false;
        // Its ends are 0x41 and 0x11; read the other way round they enclose the blank at 0x20. The
        // range from z to a in the next row is turned round as well but holds letters alone.
        QTest::newRow("range written backwards, over the blank") << "[A-\x11]x" << false;
        QTest::newRow("range written backwards") << "[z-a]+" << true;
        // A negated class stays between blanks if it excludes both the blank and the tab. The
        // class that excludes just the line feed, above, may run over blanks.
        QTest::newRow("negated class of the blanks") << "[^ \t]+" << true;
        QTest::newRow("class of white space") << "a[\\s]" << false;
        QTest::newRow("class of no white space") << "a[\\S]" << true;
    }

    void staysBetweenBlanks()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, between);
        QCOMPARE(EditorRuleMatcher::staysBetweenBlanks(QRegExp(pattern)), between);
    }

    void wordsOfEveryLength()
    {
        // Word rules are looked up by their first word's first character and length:
        // short, long and very long words, and words one character longer or shorter.
        EditorSyntaxHighlighterConfig rules;
        QVector<QRegExp> reference;
        QString line;
        // The first characters run from c to h, and the seventh word, of 64 characters, starts
        // with c again like the first one of length 1. For length 2 the word is "db" and the line
        // gets "db DB dbx d": two matches, then one character too many and one too few.
        for (const int n : {1, 2, 31, 32, 33, 40, 64}) {
            // Each of its own first character, and one more sharing the first.
            const QString word = (QChar('c' + reference.size() % 6) + QStringLiteral("b_").repeated(n)).left(n);
            reference << QRegExp(QStringLiteral("\\b") + word + QStringLiteral("\\b"), Qt::CaseInsensitive);
            rules.addRule(reference.last(), nsHighlightWorkload::ruleFormat(reference.size() - 1));
            line += word + QLatin1Char(' ') + word.toUpper() + QLatin1Char(' ') + word + QLatin1Char('x') + QLatin1Char(' ')
                    + word.left(n - 1) + QLatin1Char(' ');
        }
        // The line is complete by now, so each rule is also searched among the words made for the
        // other lengths.
        QVector<EditorRuleMatcher::Span> want;
        for (int r = 0; r < reference.size(); ++r)
            for (int at = reference[r].indexIn(line); at >= 0;
                 at = reference[r].indexIn(line, at + reference[r].matchedLength()))
                want.append({at, reference[r].matchedLength(), r});
        QCOMPARE(spanDifference(rules.matcher().match(line), want), QString());
    }

    void foundWithoutTheExpression_data()
    {
        // Patterns the matcher answers without their expression: whole words of a
        // shape (numbers), or from a text to the line's end or to the last of a text.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("shape");
        QTest::addColumn<bool>("reach");
        // In no row are both flags set: a pattern is a word shape, a reach or neither. Rows with
        // neither are mostly close to an accepted form, with one detail that rules it out.
        QTest::newRow("digits") << "\\b[0-9]+\\b" << true << false;
        QTest::newRow("hexadecimal") << "\\b0[xX]{1}[0-9A-Fa-f]+\\b" << true << false;
        QTest::newRow("binary") << "\\b[bB]{1}[0-1]+\\b" << true << false;
        QTest::newRow("class then letters") << "\\b[24]+BE\\b" << true << false;
        QTest::newRow("underscore") << "\\b_[a-z_]+\\b" << true << false;
        // The star allows an empty word, so this isn't a word shape although it differs from the
        // first row by a single character.
        QTest::newRow("optional step") << "\\b[0-9]*\\b" << false << false;
        QTest::newRow("counted step") << "\\b[0-9]{2}\\b" << false << false;
        QTest::newRow("negated class") << "\\b[^0-9]+\\b" << false << false;
        QTest::newRow("range over punctuation") << "\\b[0-z]+\\b" << false << false;
        QTest::newRow("dash first in a class") << "\\b[-a]+\\b" << false << false;
        QTest::newRow("class escape") << "\\b\\d+\\b" << false << false;
        QTest::newRow("no boundary at the end") << "\\b[0-9]+" << false << false;
        QTest::newRow("no boundary at the start") << "[0-9]+\\b" << false << false;
        QTest::newRow("escaped backslash before b") << "\\b[0-9]+\\\\b" << false << false;
        QTest::newRow("group") << "\\b(ab)+\\b" << false << false;
        QTest::newRow("punctuation") << "\\b0x\\.[0-9]+\\b" << false << false;
        QTest::newRow("unclosed class") << "\\b[0-9+\\b" << false << false;
        QTest::newRow("comment") << ";[^\n]*" << false << true;
        QTest::newRow("comment, any character") << ";.*" << false << true;
        // Such a match goes from the first quote to the last one in the line, not to the next: "a"
        // b "c" is a single match of 9 characters.
        QTest::newRow("string") << "\\\".*\\\"" << false << true;
        QTest::newRow("two-character ends") << "#x.*x#" << false << true;
        QTest::newRow("letters to the end") << "Fe.*" << false << true;
        QTest::newRow("line feed kept") << "x[^\n]*" << false << true;
        QTest::newRow("escaped line feed") << "x[^\\n]*" << false << true;
        QTest::newRow("boundaries, then anything") << "#\\bx\\b[\\s\\t\\S]+" << false << true;
        QTest::newRow("boundary first, then not a line feed") << "\\bk[^\\n]+" << false << true;
        QTest::newRow("boundary last") << "e\\b[\\s\\S]*" << false << true;
        QTest::newRow("letter to the last") << "i.*;" << false << true;
        QTest::newRow("anchored") << "^;.*" << false << false;
        QTest::newRow("boundary in the last") << "a.*\\bb" << false << false;
        QTest::newRow("repeated boundary") << "a\\b*.*" << false << false;
        QTest::newRow("optional first") << "a?.*" << false << false;
        QTest::newRow("repeated last") << "a.*b+" << false << false;
        QTest::newRow("negated class after the text") << ";[^;]*" << false << true;
        QTest::newRow("text alone") << "::" << false << true;
        QTest::newRow("text with boundaries") << "#\\bx\\b" << false << true;
        QTest::newRow("class after the text") << "x[0-4]+" << false << true;
        QTest::newRow("letters after letters") << "e[a-f]*" << false << true;
        QTest::newRow("escaped text, then a class") << "\\\\[0-7]+" << false << true;
        QTest::newRow("case pairs outside ASCII") << "\\bi[k-s]+" << false << true;
        QTest::newRow("two classes") << "x[0-4]+[a-f]" << false << false;
        QTest::newRow("counted class") << "x[0-4]{2}" << false << false;
        QTest::newRow("something after the end") << "\\\".*\\\"x*" << false << false;
        QTest::newRow("run to a text, anchored") << "^\\S+:" << false << true;
        QTest::newRow("run between boundaries to a text") << "\\b\\S+\\b::" << false << true;
        // A run without blanks reaches to the last colon before the next blank. In "a:b: c:" the
        // matches are "a:b:" at 0 and "c:" at 5.
        QTest::newRow("run to a text") << "\\S+:" << false << true;
        QTest::newRow("run to letters after a boundary") << "\\S+\\bxe" << false << true;
        QTest::newRow("run from a boundary, anchored") << "^\\b\\S+;" << false << true;
        QTest::newRow("run to a blank and a text") << "\\S+ :" << false << true;
        QTest::newRow("run, optional anchor") << "^*\\S+:" << false << false;
        QTest::newRow("run, then a class") << "\\S+[:]" << false << false;
        QTest::newRow("run, then a repeated text") << "\\S+:+" << false << false;
        QTest::newRow("run that may be empty") << "\\S*:" << false << false;
        QTest::newRow("run of word characters") << "\\w+:" << false << false;
    }

    void foundWithoutTheExpression()
    {
        // Checked against the pattern on random lines of characters the rules care about.
        QFETCH(QString, pattern);
        QFETCH(bool, shape);
        QFETCH(bool, reach);
        // The flags show whether the pattern is recognised as one of the forms; the lines below
        // check the matches themselves, also for patterns that are not.
        QCOMPARE(EditorRuleMatcher::isWordShape(QRegExp(pattern)), shape);
        QCOMPARE(EditorRuleMatcher::isReach(QRegExp(pattern)), reach);
        // Besides word characters and punctuation there are letters whose case partner can lie
        // outside ASCII, such as the Kelvin sign, the dotless i and the long s, and white space
        // other than blank and tab, such as the no-break space and the line separator.
        const QString alphabet = QStringLiteral(
            "0124xXbBeEfFa_z-.\"\";;#:\\ \nkKiIs\x212A\x0131\x0130\x017F\x00E9\x1E9E\x00DF\t\r\x00A0\x0085\x2028");
        // The generator is made once for both passes, so the pass that ignores case gets other
        // random lines than the one that heeds it.
        Random next{11};
        for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
            EditorSyntaxHighlighterConfig rules;
            rules.addRule(QRegExp(pattern, cs), nsHighlightWorkload::ruleFormat(0));
            QRegExp reference(pattern, cs);
            // A few lines of matches next to each other first, then random ones.
            const QStringList fixed{QStringLiteral("b :a :"), QStringLiteral("a:b: c:"), QStringLiteral("ab::cd::"),
                                    QStringLiteral("::a::"), QStringLiteral("x\x00A0y: z:"), QStringLiteral("la;bel: xe;")};
            // The fixed lines come first and unchanged, as no characters are added to them. After
            // them follow 3000 random lines of 1 to 14 characters.
            for (int n = 0; n < 3000 + fixed.size(); ++n) {
                QString line = n < fixed.size() ? fixed.at(n) : QString();
                for (int k = n < fixed.size() ? 0 : 1 + next(14); k > 0; --k)
                    line += alphabet.at(next(alphabet.size()));
                QVector<EditorRuleMatcher::Span> want;
                // Empty matches move the search on by one character and aren't expected from the
                // matcher. An anchor still means the start of the whole line in later searches, so
                // an anchored pattern gives at most one match.
                for (int at = reference.indexIn(line); at >= 0;
                     at = reference.indexIn(line, at + qMax(reference.matchedLength(), 1)))
                    if (reference.matchedLength() > 0)
                        want.append({at, reference.matchedLength(), 0});
                QVERIFY2(spanDifference(rules.matcher().match(line), want).isEmpty(), qPrintable(line));
            }
        }
    }

    // The texts are those with which a match must begin, one for each different beginning. A
    // boundary adds no character, so "#" and "IFDEF" join to "#IFDEF"; the text ends at the first
    // part that is not fixed.
    void leadingTexts_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("literal through boundaries") << "#\\bIFDEF\\b[\\s\\t\\S]+" << QStringList{"#IFDEF"};
        QTest::newRow("up to a class") << "PAGE[0-9]+" << QStringList{"PAGE"};
        QTest::newRow("up to any character") << "\".*\"" << QStringList{"\""};
        // The b may be missing, so a match is sure to start with just "a". In "ab+c" one b is
        // certain, but a second may follow it, so the text ends there.
        QTest::newRow("optional atom") << "ab?c" << QStringList{"a"};
        QTest::newRow("repeated atom") << "ab+c" << QStringList{"ab"};
        QTest::newRow("counted atom") << "a{2}b" << QStringList{};
        QTest::newRow("escaped punctuation") << "\\\\[0-7]+" << QStringList{"\\"};
        QTest::newRow("class first") << "\\b[0-9]+\\b" << QStringList{};
        QTest::newRow("class escape first") << "^\\S+:" << QStringList{};
        // Three alternatives give two texts, as the first and the last begin alike. In the row
        // after this, one alternative has no fixed beginning, which leaves the whole pattern
        // without a usable list.
        QTest::newRow("alternatives after optional anchors")
            << "^*\\\\\\bnavHw\\b|^*\\\\\\bnavSep\\b\\s+\\S+|^\\\\\\bnavHw\\b\\s+\".*\""
            << QStringList{"\\navHw", "\\navSep"};
        QTest::newRow("alternative without text") << "abc|[0-9]+" << QStringList{};
        QTest::newRow("bar in a class") << "x[|]y" << QStringList{"x"};
        QTest::newRow("group") << "(ab)c" << QStringList{};
    }

    void leadingTexts()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, texts);
        QCOMPARE(EditorRuleMatcher::leadingTexts(pattern), texts);
    }

    // Unlike the leading texts, these may stand anywhere in a match. With anyOf false a match
    // needs all of them, with anyOf true at least one, which is the case for alternatives.
    void requiredTexts_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("anyOf");
        QTest::newRow("literal parts") << "#\\bEQU\\b" << QStringList{"#", "EQU"} << false;
        // Parts that may occur zero times drop out and also separate their neighbours: "ab?c*d"
        // requires "a" and "d", but not "ad", since b and c may stand between them.
        QTest::newRow("optional atom") << "ab?c*d" << QStringList{"a", "d"} << false;
        QTest::newRow("repeated atom") << "ab+c" << QStringList{"ab", "c"} << false;
        QTest::newRow("zero count") << "ab{0,2}c" << QStringList{"a", "c"} << false;
        // Empty braces and a count without a lower number both allow zero times, so the b before
        // them isn't required. With "{1,}" it is, and it joins the a before it to "ab".
        QTest::newRow("empty count") << "ab{}c" << QStringList{"a", "c"} << false;
        QTest::newRow("count without a least") << "ab{,2}c" << QStringList{"a", "c"} << false;
        QTest::newRow("count of at least one") << "ab{1,}c" << QStringList{"ab", "c"} << false;
        QTest::newRow("class") << "x[a\\]b]y" << QStringList{"x", "y"} << false;
        QTest::newRow("escaped backslash") << "\\\\[0-7]+" << QStringList{"\\"} << false;
        QTest::newRow("character code") << "a\\x41" << QStringList{} << false;
        QTest::newRow("group") << "(ab)?c" << QStringList{} << false;
        QTest::newRow("alternatives") << "^*\\\\\\bnavHw\\b|^*\\\\\\bnavSep\\b\\s+\\S+"
                                      << QStringList{"navHw", "navSep"} << true;
        QTest::newRow("alternative without text") << "abc|[0-9]+" << QStringList{} << false;
    }

    void requiredTexts()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, texts);
        QFETCH(bool, anyOf);
        bool gotAnyOf = false;
        QCOMPARE(EditorRuleMatcher::requiredTexts(pattern, &gotAnyOf), texts);
        // With an empty list there is nothing the flag could refer to, so its value is left open
        // and not compared.
        if (!texts.isEmpty())
            QCOMPARE(gotAnyOf, anyOf);
    }
};

// The macro supplies main, which creates the application object the widgets need and runs the
// slots. The class is declared in a .cpp file, so the code moc generates for it has to be included
// at the end.
QTEST_MAIN(TestEditorHighlightRules)
#include "tst_editorhighlightrules.moc"
