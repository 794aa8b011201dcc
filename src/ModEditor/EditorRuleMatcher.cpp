#include "ModEditor/EditorRuleMatcher.h"

#include "ModEditor/EditorSyntaxHighlighterConfig.h"

#include <algorithm>

namespace nsModEditor
{

namespace
{
/// A character in lower case, as case-insensitive patterns compare characters.
inline QChar lower(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? QChar(u + 0x20) : c;
    return c.toLower();
}

/// Each character in lower case (the length stays).
void lowerInto(const QString& text, QString& out)
{
    out.resize(text.size());
    const QChar* in = text.constData();
    QChar* to = out.data();
    for (int i = 0; i < text.size(); ++i)
        to[i] = lower(in[i]);
}

bool sameAt(const QString& text, int pos, const QString& literal, Qt::CaseSensitivity cs)
{
    if (pos + literal.size() > text.size())
        return false;
    const QChar* t = text.constData() + pos;
    const QChar* l = literal.constData();
    if (cs == Qt::CaseSensitive)
        return std::equal(l, l + literal.size(), t);
    for (int i = 0; i < literal.size(); ++i)
        if (t[i] != l[i] && lower(t[i]) != lower(l[i]))
            return false;
    return true;
}

bool regExpSyntax(const QRegExp& pattern)
{
    return pattern.patternSyntax() == QRegExp::RegExp || pattern.patternSyntax() == QRegExp::RegExp2;
}

/// The literal a word rule "\b<literal>\b" finds, or an empty text for any other pattern.
QString wordLiteral(const QRegExp& pattern)
{
    const QString p = pattern.pattern();
    if (!regExpSyntax(pattern) || !p.startsWith(QLatin1String("\\b")) || !p.endsWith(QLatin1String("\\b"))
        || p.endsWith(QLatin1String("\\\\b")) || p.size() < 5)
        return QString();
    const QString literal = EditorSyntaxHighlighterConfig::literalOf(pattern);
    if (literal.isEmpty() || !EditorRuleMatcher::isWordChar(literal.front())
        || !EditorRuleMatcher::isWordChar(literal.back()))
        return QString();
    return literal;
}

/// The literal runs one alternative of a pattern needs, in order.
QStringList sequenceTexts(const QString& p)
{
    QStringList out;
    QString run;
    auto close = [&]() {
        if (!run.isEmpty())
            out << run;
        run.clear();
    };
    bool lastLiteral = false; // the atom before a quantifier is run's last character
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('*') || c == QLatin1Char('?')
            || (c == QLatin1Char('{') && i + 1 < p.size() && p.at(i + 1) == QLatin1Char('0'))) {
            // The atom before may be missing.
            if (lastLiteral)
                run.chop(1);
            close();
            if (c == QLatin1Char('{'))
                i = p.indexOf(QLatin1Char('}'), i) < 0 ? p.size() : p.indexOf(QLatin1Char('}'), i);
            lastLiteral = false;
        } else if (c == QLatin1Char('+') || c == QLatin1Char('{')) {
            // The atom repeats: what follows need not be next to it.
            close();
            if (c == QLatin1Char('{'))
                i = p.indexOf(QLatin1Char('}'), i) < 0 ? p.size() : p.indexOf(QLatin1Char('}'), i);
            lastLiteral = false;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 >= p.size())
                return QStringList();
            const QChar e = p.at(++i);
            if (QStringLiteral("bBsSdDwW").contains(e)) { // a class or a boundary
                close();
                lastLiteral = false;
            } else if (e.isLetterOrNumber()) {
                return QStringList(); // a character code or a back reference: not looked into
            } else {
                run += e;
                lastLiteral = true;
            }
        } else if (c == QLatin1Char('[')) {
            close();
            int j = i + 1;
            if (j < p.size() && p.at(j) == QLatin1Char('^'))
                ++j;
            if (j < p.size() && p.at(j) == QLatin1Char(']'))
                ++j;
            while (j < p.size() && p.at(j) != QLatin1Char(']'))
                j += p.at(j) == QLatin1Char('\\') ? 2 : 1;
            i = j;
            lastLiteral = false;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('|')) {
            return QStringList(); // groups are not looked into
        } else if (c == QLatin1Char('.') || c == QLatin1Char('^') || c == QLatin1Char('$')) {
            close();
            lastLiteral = false;
        } else {
            run += c;
            lastLiteral = true;
        }
    }
    close();
    return out;
}
} // namespace

QStringList EditorRuleMatcher::requiredTexts(const QString& pattern, bool* anyOf)
{
    *anyOf = false;
    if (pattern.contains(QLatin1Char('(')) || pattern.contains(QLatin1Char('[')))
        return sequenceTexts(pattern);
    // Alternatives at the top level: each must need a text of its own.
    QStringList alternatives;
    QString current;
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('\\') && i + 1 < pattern.size()) {
            current += pattern.mid(i, 2);
            ++i;
        } else if (pattern.at(i) == QLatin1Char('|')) {
            alternatives << current;
            current.clear();
        } else {
            current += pattern.at(i);
        }
    }
    alternatives << current;
    if (alternatives.size() == 1)
        return sequenceTexts(pattern);
    QStringList out;
    for (const QString& a : alternatives) {
        QString longest;
        for (const QString& t : sequenceTexts(a))
            if (t.size() > longest.size())
                longest = t;
        if (longest.isEmpty())
            return QStringList();
        out << longest;
    }
    *anyOf = true;
    return out;
}

void EditorRuleMatcher::build(const QVector<QPair<QRegExp, QTextCharFormat>>& rules)
{
    wordRules.clear();
    patternRules.clear();
    lastEnd.fill(-1, rules.size());
    for (int r = 0; r < rules.size(); ++r) {
        const QRegExp& pattern = rules.at(r).first;
        const QString literal = wordLiteral(pattern);
        if (!literal.isEmpty()) {
            int first = 0;
            while (first < literal.size() && isWordChar(literal.at(first)))
                ++first;
            QString key;
            lowerInto(literal.left(first), key);
            wordRules[key].append({r, literal, first, pattern.caseSensitivity()});
            continue;
        }
        PatternRule p{r, pattern, QStringList(), false};
        if (regExpSyntax(pattern))
            p.required = requiredTexts(pattern.pattern(), &p.anyOf);
        if (pattern.caseSensitivity() == Qt::CaseInsensitive) {
            for (QString& t : p.required) {
                QString l;
                lowerInto(t, l);
                t = l;
            }
        }
        patternRules.append(p);
    }
}

bool EditorRuleMatcher::holdsRequired(const PatternRule& r, const QString& text)
{
    // Case-insensitive texts are looked for in the line in lower case, made once per line.
    const bool cs = r.expression.caseSensitivity() == Qt::CaseSensitive;
    if (!cs && !lowerDone) {
        lowerInto(text, lowerText);
        lowerDone = true;
    }
    const QString& in = cs ? text : lowerText;
    for (const QString& t : r.required) {
        const bool found = in.contains(t);
        if (r.anyOf && found)
            return true;
        if (!r.anyOf && !found)
            return false;
    }
    return !r.anyOf || r.required.isEmpty();
}

QVector<EditorRuleMatcher::Span> EditorRuleMatcher::match(const QString& text)
{
    QVector<Span> spans;
    lowerDone = false;
    if (!wordRules.isEmpty()) {
        lastEnd.fill(-1);
        QString key;
        const int size = text.size();
        int p = 0;
        while (p < size) {
            if (!isWordChar(text.at(p))) {
                ++p;
                continue;
            }
            int end = p + 1;
            while (end < size && isWordChar(text.at(end)))
                ++end;
            key.resize(end - p);
            for (int i = p; i < end; ++i)
                key[i - p] = lower(text.at(i));
            const auto found = wordRules.constFind(key);
            if (found != wordRules.constEnd()) {
                for (const WordRule& w : found.value()) {
                    const int stop = p + w.literal.size();
                    if (p < lastEnd.at(w.rule) || !sameAt(text, p, w.literal, w.cs)
                        || (stop < size && isWordChar(text.at(stop))))
                        continue;
                    spans.append({p, w.literal.size(), w.rule});
                    lastEnd[w.rule] = stop;
                }
            }
            p = end;
        }
    }
    for (PatternRule& r : patternRules) {
        if (!r.required.isEmpty() && !holdsRequired(r, text))
            continue;
        int index = r.expression.indexIn(text);
        while (index >= 0) {
            const int length = r.expression.matchedLength();
            if (length > 0)
                spans.append({index, length, r.rule});
            // An empty match is stepped over, so every search moves forward.
            const int next = index + qMax(length, 1);
            if (next > text.size())
                break;
            index = r.expression.indexIn(text, next);
        }
    }
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.rule < b.rule; });
    return spans;
}

} // namespace nsModEditor
