#include "ModEditor/EditorSyntaxHighlighter.h"

#include "ModEditor/EditorSyntaxHighlighterConfig.h"

namespace nsModEditor
{

namespace
{
/// Bounds the cache of a page; a full cache starts again.
const int maxCachedLines = 50000;
} // namespace

EditorSyntaxHighlighter::EditorSyntaxHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
}

void EditorSyntaxHighlighter::setSyntaxHighlighterConfig(EditorSyntaxHighlighterConfig* config)
{
    highlighterConfig = config;
    spanCache.clear();
}

void EditorSyntaxHighlighter::setSelection(QString text)
{
    // Literal text: characters with a meaning in patterns lose it.
    selectionPattern = text.isEmpty()
        ? QRegExp()
        : QRegExp(QStringLiteral("\\b") + QRegExp::escape(text) + QStringLiteral("\\b"), Qt::CaseSensitive);
}

const QVector<EditorSyntaxHighlighter::Span>& EditorSyntaxHighlighter::ruleSpans(const QString& text)
{
    if (cacheGeneration != highlighterConfig->generation() || spanCache.size() > maxCachedLines) {
        spanCache.clear();
        cacheGeneration = highlighterConfig->generation();
    }
    auto cached = spanCache.constFind(text);
    if (cached != spanCache.constEnd())
        return cached.value();

    QVector<Span> spans;
    const auto& rules = highlighterConfig->rules();
    const auto& required = highlighterConfig->requiredTexts();
    for (int r = 0; r < rules.size(); ++r) {
        // Most rules are single words: a line without the word cannot match.
        if (r < required.size() && !required.at(r).first.isEmpty()
            && !text.contains(required.at(r).first, required.at(r).second))
            continue;
        QRegExp expression(rules.at(r).first);
        int index = expression.indexIn(text);
        while (index >= 0) {
            const int length = expression.matchedLength();
            if (length > 0)
                spans.append({index, length, r});
            // An empty match is stepped over, so every search moves forward.
            const int next = index + qMax(length, 1);
            if (next > text.size())
                break;
            index = expression.indexIn(text, next);
        }
    }
    return spanCache.insert(text, spans).value();
}

void EditorSyntaxHighlighter::highlightBlock(const QString& text)
{
    if (!highlighterConfig) {
        setCurrentBlockState(0);
        return;
    }
    // Rules apply in list order; a later rule replaces an earlier one's format.
    const auto& rules = highlighterConfig->rules();
    for (const Span& span : ruleSpans(text))
        setFormat(span.start, span.length, rules.at(span.rule).second);
    highlightSelection(text);
    setCurrentBlockState(0);
}

void EditorSyntaxHighlighter::highlightSelection(const QString& text)
{
    if (selectionPattern.isEmpty())
        return;
    QRegExp expression(selectionPattern);
    int index = expression.indexIn(text);
    while (index >= 0) {
        const int length = expression.matchedLength();
        if (length > 0) {
            QTextCharFormat f = format(index);
            f.setBackground(QBrush(Qt::yellow, Qt::SolidPattern));
            setFormat(index, length, f);
        }
        const int next = index + qMax(length, 1);
        if (next > text.size())
            break;
        index = expression.indexIn(text, next);
    }
}

} // namespace nsModEditor
