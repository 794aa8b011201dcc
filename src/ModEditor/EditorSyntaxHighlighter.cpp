#include "ModEditor/EditorSyntaxHighlighter.h"

#include "ModEditor/EditorRuleMatcher.h"
#include "ModEditor/EditorSyntaxHighlighterConfig.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVarLengthArray>

#include <algorithm>

namespace nsModEditor
{

namespace
{
/// A line from this length on is long: after an edit its matches are worked out from
/// its last ones.
const int longLine = 1000;

/// What the rules gave a line, kept with the line: the rules run again only
/// when the line's text or the rule list changed.
struct LineSpans : public QTextBlockUserData {
    /// The text the line was matched with: `size` characters of `source` from
    /// `at` on (the line's own text, or the document's when all lines were
    /// highlighted at once: the lines share it).
    QString source;
    int at = 0;
    int size = 0;
    quint64 generation = 0;
    QVarLengthArray<EditorRuleMatcher::Span, 8> spans;
    bool marked = false; ///< the selection is marked on the line
    bool waiting = false; ///< the formats are to be set when Qt lays the line out
    int editedAt = 0; ///< where the line was last edited (its start before any edit)

    QString text() const { return QString::fromRawData(source.constData() + at, size); }
    bool holds(const QChar* text, int length) const
    {
        return length == size && std::equal(text, text + length, source.constData() + at);
    }
};

/// The part of a line that shows its colours: all of a line up to the matcher's bound; of
/// a longer one as many characters around its last edit (Qt lays out and draws a line
/// piece by piece of one format, every piece each time: their count is kept bounded).
QPair<int, int> shownPart(const LineSpans& line, int size)
{
    const int shown = EditorRuleMatcher::exactLineBound;
    if (size <= shown)
        return qMakePair(0, size);
    const int from = qBound(0, line.editedAt - shown / 2, size - shown);
    return qMakePair(from, from + shown);
}

/// The line's matches, worked out again when its text or the rules changed since
/// (kept as they are without rules). The line's text is read from `source` at
/// `at`, or from the line itself for at = -1.
LineSpans* spansOf(QTextBlock block, EditorSyntaxHighlighterConfig* config, const QString& source = QString(),
                   int at = -1)
{
    auto* line = static_cast<LineSpans*>(block.userData());
    if (!line) {
        line = new LineSpans;
        block.setUserData(line);
    }
    if (!config)
        return line;
    QString own;
    const QString* from = &source;
    if (at < 0) {
        own = block.text();
        from = &own;
        at = 0;
    }
    const int size = block.length() - 1;
    const QChar* text = from->constData() + at;
    const quint64 generation = config->generation();
    if (line->generation == generation && line->holds(text, size))
        return line;
    const QString now = QString::fromRawData(text, size);
    // In a long line an edit changes the matches near it only (but for the
    // few rules that reach further): those are worked out again.
    const bool edited = line->generation == generation && size >= longLine && line->size >= longLine;
    const QVector<EditorRuleMatcher::Span> spans = edited
        ? config->matcher().rematch(line->text(),
                                    QVector<EditorRuleMatcher::Span>(line->spans.cbegin(), line->spans.cend()), now)
        : config->matcher().match(now);
    line->spans.clear();
    line->spans.append(spans.constData(), spans.size());
    line->source = *from;
    line->at = at;
    line->size = size;
    line->generation = generation;
    return line;
}

/// The page's plain-text layout: a line waiting for its formats gets them
/// before Qt lays it out or tells its size (painting and every position on the
/// screen ask for that first).
class FormattingLayout : public QPlainTextDocumentLayout
{
public:
    FormattingLayout(QTextDocument* document, EditorSyntaxHighlighter* owner)
        : QPlainTextDocumentLayout(document)
        , highlighter(owner)
    {
    }
    QRectF blockBoundingRect(const QTextBlock& block) const override
    {
        if (highlighter && block.userData())
            highlighter->formatBeforeLayout(block);
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }

protected:
    void documentChanged(int from, int removed, int added) override
    {
        // Told of lines that got their formats before Qt laid them out (and nothing else
        // changed since, the lines are laid out): they are drawn anew, not laid out anew
        // (Qt would lay out the lines after them too; a long line takes long).
        const int length = qMax(removed, added);
        if (highlighter && highlighter->reportingFormats() && document()->blockCount() == blockCount
            && laidOut(from, from + length)) {
            for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < from + length; b = b.next())
                emit updateBlock(b);
            return;
        }
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
        blockCount = document()->blockCount();
    }

private:
    /// Whether the lines of the characters [from, to) are all laid out.
    bool laidOut(int from, int to) const
    {
        for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next())
            if (b.layout()->lineCount() == 0)
                return false;
        return true;
    }

    QPointer<EditorSyntaxHighlighter> highlighter;
    /// The document's lines when this layout last took up a change.
    int blockCount = -1;
};
} // namespace

EditorSyntaxHighlighter::EditorSyntaxHighlighter(QTextDocument* document)
    : QObject(document)
    , doc(document)
{
    document->setDocumentLayout(new FormattingLayout(document, this));
    // Inside the document's change signal the lines' new formats join the
    // edit's own change: Qt lays an edited line out once.
    connect(document, &QTextDocument::contentsChange, this, &EditorSyntaxHighlighter::contentsChange);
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
    if (!highlighterConfig || !doc)
        return; // nothing is formatted without rules, not even the selection
    const quint64 generation = highlighterConfig->generation();
    // No line holds a paragraph separator: such a selection marks nothing.
    const bool canMatch = !text.isEmpty() && !text.contains(QChar::ParagraphSeparator);
    // Runs of neighbouring lines to highlight anew: first and last line of each.
    QVector<QPair<QTextBlock, QTextBlock>> runs;
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
        const auto* line = static_cast<const LineSpans*>(b.userData());
        if (!line || line->generation != generation) {
            rehighlight(); // lines not yet highlighted with these rules: all anew, as before
            return;
        }
        // A line waiting for its formats gets the marks of the selection then.
        if (line->waiting)
            continue;
        // The line's text is the one it was last highlighted with (the document highlights every edit).
        const bool changes = line->marked || line->size != b.length() - 1
            || (canMatch && line->size >= text.size() && wholeWordAt(line->text(), 0) >= 0);
        if (!changes)
            continue;
        if (!runs.isEmpty() && runs.last().second.next() == b)
            runs.last().second = b;
        else
            runs.append(qMakePair(b, b));
    }
    // One edit block around all, as a rehighlight of the whole document has.
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (const auto& run : runs)
        reformatBlocks(run.first.position(), run.second.position());
    edit.endEditBlock();
}

void EditorSyntaxHighlighter::rehighlight()
{
    if (!doc)
        return;
    QTextCursor edit(doc);
    edit.beginEditBlock();
    reformatBlocks(0, doc->characterCount() - 1);
    edit.endEditBlock();
}

void EditorSyntaxHighlighter::formatAllLines()
{
    if (!doc)
        return;
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
        auto* line = static_cast<LineSpans*>(b.userData());
        if (line && line->waiting) {
            line->waiting = false;
            if (setFormats(b))
                doc->markContentsDirty(b.position(), b.length());
        }
    }
    edit.endEditBlock();
}

void EditorSyntaxHighlighter::formatBeforeLayout(const QTextBlock& block)
{
    auto* line = static_cast<LineSpans*>(block.userData());
    if (!line || !line->waiting || reformatting || !doc)
        return;
    line->waiting = false;
    if (!setFormats(block))
        return;
    // Qt noted the change of the line's formats; its layout hears of it at the
    // next turn of the event loop, not amid the layout's own work.
    const int from = block.position();
    const int to = from + block.length();
    if (formattedTo < 0)
        QTimer::singleShot(0, this, &EditorSyntaxHighlighter::flushFormatted);
    formattedFrom = formattedTo < 0 ? from : qMin(formattedFrom, from);
    formattedTo = qMax(formattedTo, to);
}

void EditorSyntaxHighlighter::flushFormatted()
{
    const int from = formattedFrom;
    const int to = formattedTo;
    formattedFrom = formattedTo = -1;
    if (!doc || to < 0)
        return;
    const int end = qMin(to, doc->characterCount());
    if (from < end) {
        reporting = true;
        doc->markContentsDirty(from, end - from);
        reporting = false;
    }
}

void EditorSyntaxHighlighter::contentsChange(int from, int removed, int added)
{
    const QTextBlock edited = doc ? doc->findBlock(from) : QTextBlock();
    if (highlighterConfig && edited.isValid()) {
        auto* line = static_cast<LineSpans*>(edited.userData());
        if (!line) {
            line = new LineSpans;
            const_cast<QTextBlock&>(edited).setUserData(line);
        }
        line->editedAt = from - edited.position();
    }
    // No rule reaches into the next line: the lines the edit touched are all
    // there is to highlight. After a removal the line after the change counts
    // as touched too, as with Qt's own highlighter.
    reformatBlocks(from, from + added + (removed > 0 ? 1 : 0));
}

void EditorSyntaxHighlighter::reformatBlocks(int from, int last)
{
    if (reformatting || !doc)
        return; // not entered again while lines are being highlighted
    reformatting = true;
    const QTextBlock lastBlock = last < doc->characterCount() ? doc->findBlock(last) : doc->lastBlock();
    QTextBlock b = doc->findBlock(from);
    // All lines (a file opened, the rules changed): their texts are read from the
    // document's text, taken once, which the lines matched anew then share. Only
    // then: a copy of the whole text each time some lines change would pile up.
    QString all;
    int at = -1;
    if (highlighterConfig && from <= 0 && lastBlock == doc->lastBlock()) {
        all = doc->toRawText();
        at = 0;
    }
    for (; b.isValid(); b = b.next()) {
        reformatBlock(b, all, at);
        if (b == lastBlock)
            break;
        if (at >= 0)
            at += b.length();
    }
    reformatting = false;
}

void EditorSyntaxHighlighter::reformatBlock(QTextBlock block, const QString& all, int at)
{
    if (!highlighterConfig && !block.userData())
        return; // a line never highlighted has no formats to take away
    LineSpans* line = spansOf(block, highlighterConfig, all, at);
    QTextLayout* layout = block.layout();
    // A line Qt has not laid out gets its formats when it does; a line on
    // the screen (and an edited line) gets them now.
    line->waiting = layout->lineCount() == 0 && layout->preeditAreaText().isEmpty();
    if (!line->waiting && setFormats(block))
        doc->markContentsDirty(block.position(), block.length());
}

bool EditorSyntaxHighlighter::setFormats(QTextBlock block)
{
    QTextLayout* layout = block.layout();
    QVector<QTextLayout::FormatRange> ranges = rangesOf(block);
    // Text an input method is composing sits in the layout, not in the block's
    // text: its own formats stay, the line's formats after it move behind it.
    const int preeditStart = layout->preeditAreaPosition();
    const int preeditLength = layout->preeditAreaText().size();
    if (preeditLength != 0) {
        for (QTextLayout::FormatRange& r : ranges) {
            if (r.start >= preeditStart)
                r.start += preeditLength;
            else if (r.start + r.length >= preeditStart)
                r.length += preeditLength;
        }
        QVector<QTextLayout::FormatRange> composing;
        for (const QTextLayout::FormatRange& r : layout->formats())
            if (r.start >= preeditStart && r.start + r.length <= preeditStart + preeditLength)
                composing.append(r);
        ranges = composing + ranges;
    }
    if (ranges == layout->formats())
        return false; // unchanged: the line is not laid out again
    layout->setFormats(ranges);
    return true;
}

QVector<QTextLayout::FormatRange> EditorSyntaxHighlighter::rangesOf(QTextBlock block)
{
    QVector<QTextLayout::FormatRange> ranges;
    if (!highlighterConfig)
        return ranges;
    LineSpans* line = spansOf(block, highlighterConfig);
    const QString text = line->text();
    const QPair<int, int> part = shownPart(*line, text.size());
    // Rules apply in list order; a later rule replaces an earlier one's format.
    owner.fill(-1, text.size());
    for (const EditorRuleMatcher::Span& span : line->spans) {
        const int from = qBound(part.first, span.start, part.second);
        const int to = qBound(from, span.start + span.length, part.second);
        std::fill(owner.begin() + from, owner.begin() + to, span.rule);
    }
    // The selection's whole-word matches: the format at a match's first
    // character with a yellow background, over the whole match.
    marks.clear();
    line->marked = false;
    const int length = selectionText.size();
    if (length > 0 && length <= text.size()) {
        const auto& rules = highlighterConfig->rules();
        for (int from = wholeWordAt(text, part.first); from >= 0 && from < part.second;
             from = wholeWordAt(text, from + length)) {
            // Matches do not overlap: the first character holds a rule's format or none.
            const int first = owner.at(from);
            QTextCharFormat f = first >= 0 ? rules.at(first).second : QTextCharFormat();
            f.setBackground(QBrush(Qt::yellow, Qt::SolidPattern));
            std::fill(owner.begin() + from, owner.begin() + from + length, -2 - marks.size());
            marks.append(f);
            line->marked = true;
        }
    }
    // One range per run of characters of equal format; characters of no format have none.
    const QTextCharFormat none;
    const auto formatOf = [this, &none](int id) -> const QTextCharFormat& {
        return id >= 0 ? highlighterConfig->rules().at(id).second : id == -1 ? none : marks.at(-2 - id);
    };
    for (int from = part.first; from < part.second;) {
        const int id = owner.at(from);
        int to = from + 1;
        while (to < part.second && owner.at(to) == id)
            ++to;
        const QTextCharFormat& f = formatOf(id);
        if (!ranges.isEmpty() && ranges.last().start + ranges.last().length == from && ranges.last().format == f) {
            ranges.last().length += to - from;
        } else if (!(f == none)) {
            QTextLayout::FormatRange r;
            r.start = from;
            r.length = to - from;
            r.format = f;
            ranges.append(r);
        }
        from = to;
    }
    return ranges;
}

int EditorSyntaxHighlighter::wholeWordAt(const QString& text, int from) const
{
    for (int at = text.indexOf(selectionText, from); at >= 0; at = text.indexOf(selectionText, at + 1))
        if (EditorRuleMatcher::boundaryAt(text, at) && EditorRuleMatcher::boundaryAt(text, at + selectionText.size()))
            return at;
    return -1;
}

} // namespace nsModEditor
