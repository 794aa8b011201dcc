#include "ModEditor/EditorSyntaxHighlighter.h"

#include "ModEditor/EditorRuleMatcher.h"
#include "ModEditor/EditorSyntaxHighlighterConfig.h"

#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace nsModEditor
{

namespace
{
/// A line from this length on is long: after an edit its matches are worked out from
/// its last ones, and each character's format is set once.
const int longLine = 1000;

/// What the rules gave a line, kept with the line: the rules run again only
/// when the line's text or the rule list changed.
struct LineSpans : public QTextBlockUserData {
    QString text;
    quint64 generation = 0;
    QVector<EditorRuleMatcher::Span> spans;
    bool marked = false; ///< the selection is marked on the line
};
} // namespace

EditorSyntaxHighlighter::EditorSyntaxHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
}

void EditorSyntaxHighlighter::setSyntaxHighlighterConfig(EditorSyntaxHighlighterConfig* config)
{
    highlighterConfig = config;
}

void EditorSyntaxHighlighter::setSelection(QString text)
{
    selectionText = text;
}

void EditorSyntaxHighlighter::changeSelection(const QString& text)
{
    setSelection(text);
    if (!highlighterConfig || !document())
        return; // nothing is formatted without rules, not even the selection
    const quint64 generation = highlighterConfig->generation();
    // No line holds a paragraph separator: such a selection marks nothing.
    const bool canMatch = !text.isEmpty() && !text.contains(QChar::ParagraphSeparator);
    // Runs of neighbouring lines to highlight anew: first and last line of each.
    QVector<QPair<QTextBlock, QTextBlock>> runs;
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
        const auto* line = static_cast<const LineSpans*>(b.userData());
        if (!line || line->generation != generation) {
            rehighlight(); // lines not yet highlighted with these rules: all anew, as before
            return;
        }
        // The line's text is the one it was last highlighted with (the document highlights every edit).
        const bool changes = line->marked || line->text.size() != b.length() - 1
            || (canMatch && line->text.size() >= text.size() && selectionIn(line->text));
        if (!changes)
            continue;
        if (!runs.isEmpty() && runs.last().second.next() == b)
            runs.last().second = b;
        else
            runs.append(qMakePair(b, b));
    }
    // One edit block around all, as a rehighlight of the whole document has.
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (const auto& run : runs) {
        // The highlighter's own handler of a document change highlights just these
        // lines; a rehighlight of each line would also lay it out once more.
        const int from = run.first.position();
        const int length = run.second.position() + run.second.length() - 1 - from;
        if (!QMetaObject::invokeMethod(this, "_q_reformatBlocks", Qt::DirectConnection, Q_ARG(int, from),
                                       Q_ARG(int, 0), Q_ARG(int, length))) {
            for (QTextBlock b = run.first; b.isValid() && b.position() <= run.second.position(); b = b.next())
                rehighlightBlock(b);
        }
    }
    edit.endEditBlock();
}

void EditorSyntaxHighlighter::highlightBlock(const QString& text)
{
    if (!highlighterConfig) {
        setCurrentBlockState(0);
        return;
    }
    auto* line = static_cast<LineSpans*>(currentBlockUserData());
    if (!line) {
        line = new LineSpans;
        setCurrentBlockUserData(line);
    }
    const quint64 generation = highlighterConfig->generation();
    if (line->generation != generation || line->text != text) {
        // In a long line an edit changes the matches near it only (but for the
        // few rules that reach further): those are worked out again.
        if (line->generation == generation && text.size() >= longLine && line->text.size() >= longLine)
            line->spans = highlighterConfig->matcher().rematch(line->text, line->spans, text);
        else
            line->spans = highlighterConfig->matcher().match(text);
        line->text = text;
        line->generation = generation;
    }
    // Rules apply in list order; a later rule replaces an earlier one's format.
    const auto& rules = highlighterConfig->rules();
    if (text.size() < longLine) {
        for (const EditorRuleMatcher::Span& span : line->spans)
            setFormat(span.start, span.length, rules.at(span.rule).second);
    } else {
        // In a long line rules that reach far cover much of it more than once:
        // the last rule of each character is found first, its format set once.
        QVector<int> last(text.size(), -1);
        for (const EditorRuleMatcher::Span& span : line->spans)
            std::fill(last.begin() + span.start, last.begin() + span.start + span.length, span.rule);
        for (int from = 0; from < last.size();) {
            int to = from + 1;
            while (to < last.size() && last.at(to) == last.at(from))
                ++to;
            if (last.at(from) >= 0)
                setFormat(from, to - from, rules.at(last.at(from)).second);
            from = to;
        }
    }
    line->marked = false;
    highlightSelection(text);
    setCurrentBlockState(0);
}

bool EditorSyntaxHighlighter::selectionIn(const QString& text) const
{
    for (int from = text.indexOf(selectionText); from >= 0; from = text.indexOf(selectionText, from + 1))
        if (EditorRuleMatcher::boundaryAt(text, from) && EditorRuleMatcher::boundaryAt(text, from + selectionText.size()))
            return true;
    return false;
}

void EditorSyntaxHighlighter::highlightSelection(const QString& text)
{
    if (selectionText.isEmpty() || selectionText.size() > text.size())
        return;
    // A whole-word match: a word boundary at both ends; matches do not overlap.
    const int length = selectionText.size();
    int from = text.indexOf(selectionText);
    while (from >= 0) {
        if (EditorRuleMatcher::boundaryAt(text, from) && EditorRuleMatcher::boundaryAt(text, from + length)) {
            QTextCharFormat f = format(from);
            f.setBackground(QBrush(Qt::yellow, Qt::SolidPattern));
            setFormat(from, length, f);
            if (auto* line = static_cast<LineSpans*>(currentBlockUserData()))
                line->marked = true;
            from = text.indexOf(selectionText, from + length);
        } else {
            from = text.indexOf(selectionText, from + 1);
        }
    }
}

} // namespace nsModEditor
