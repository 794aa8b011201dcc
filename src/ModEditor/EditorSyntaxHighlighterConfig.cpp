/*
 * Keeps the ordered rule list and builds a matcher from it on demand. Every list change takes a
 * fresh generation number, and matcher() rebuilds only when that number differs from the one it
 * last built for, so adding many rules in a row costs one build at the next use.
 */
#include "ModEditor/EditorSyntaxHighlighterConfig.h"

namespace nsModEditor
{

namespace
{
/// A global counter: a new list never shares a generation with a deleted one.
quint64 nextGeneration()
{
    static quint64 counter = 0;
    return ++counter;
}
} // namespace

EditorSyntaxHighlighterConfig::EditorSyntaxHighlighterConfig(QObject* parent)
    : QObject(parent)
    , listGeneration(nextGeneration())
{
}

void EditorSyntaxHighlighterConfig::clear()
{
    ruleList.clear();
    listGeneration = nextGeneration();
}

void EditorSyntaxHighlighterConfig::addRule(const QRegExp& pattern, const QTextCharFormat& format)
{
    // Leaving here keeps the generation, so no rebuild follows.
    if (pattern.isEmpty())
        return;
    ruleList.append(qMakePair(pattern, format));
    listGeneration = nextGeneration();
}

EditorRuleMatcher& EditorSyntaxHighlighterConfig::matcher()
{
    // Generations start at 1 and matcherGeneration at 0, so the first call builds even for an
    // empty list.
    if (matcherGeneration != listGeneration) {
        ruleMatcher.build(ruleList);
        matcherGeneration = listGeneration;
    }
    return ruleMatcher;
}

QString EditorSyntaxHighlighterConfig::literalOf(const QRegExp& pattern)
{
    QString p = pattern.pattern();
    if (p.startsWith(QLatin1Char('^')))
        p.remove(0, 1);
    else if (p.startsWith(QLatin1String("\\b")))
        p.remove(0, 2);
    // Two backslashes before the b mean an escaped backslash and a plain letter, not a word
    // boundary.
    if (p.endsWith(QLatin1String("\\b")) && !p.endsWith(QLatin1String("\\\\b")))
        p.chop(2);
    else if (p.endsWith(QLatin1Char('$')) && !p.endsWith(QLatin1String("\\$")))
        p.chop(1);
    static const QString meta = QStringLiteral(".*+?[](){}|^$");
    // For example, \bmov\.w\b is mov\.w by now and yields mov.w, while \br\d+ gives up at \d.
    QString literal;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= p.size())
                return QString();
            const QChar next = p.at(++i);
            if (next.isLetterOrNumber())
                return QString(); // a class or an escape with a meaning
            literal += next;
        } else if (meta.contains(c)) {
            return QString();
        } else {
            literal += c;
        }
    }
    return literal;
}

} // namespace nsModEditor
