// The rule matcher's preparation: what each pattern needs and how its matches
// are found (the patterns are looked at once, when the rule list is set).

#include "ModEditor/EditorRuleMatcher.h"
#include "ModEditor/EditorRuleMatcherText.h"

#include "ModEditor/EditorSyntaxHighlighterConfig.h"

#include <QHash>

#include <algorithm>

namespace nsModEditor
{

using ruleText::lower;
using ruleText::lowered;

namespace
{
inline bool isAsciiWordChar(QChar c)
{
    return c.unicode() < 0x80 && EditorRuleMatcher::isWordChar(c);
}

/// Which ASCII characters a pattern of one character takes, as the pattern itself compares them.
std::array<bool, 128> asciiTaken(const QRegExp& one)
{
    std::array<bool, 128> takes{};
    for (ushort c = 0; c < 0x80; ++c)
        takes[c] = one.exactMatch(QString(QChar(c)));
    return takes;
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

/// The position of the "]" that closes the class opened at `open` (a "]"
/// first in the class is one of its characters); the pattern's size when none does.
int classEnd(const QString& p, int open)
{
    int j = open + 1;
    if (j < p.size() && p.at(j) == QLatin1Char('^'))
        ++j;
    if (j < p.size() && p.at(j) == QLatin1Char(']'))
        ++j;
    while (j < p.size() && p.at(j) != QLatin1Char(']'))
        j += p.at(j) == QLatin1Char('\\') ? 2 : 1;
    return qMin(j, int(p.size()));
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
        // "{}", "{,n}" and "{0…}" may take the atom no time.
        const bool mayBeNone = c == QLatin1Char('{') && i + 1 < p.size()
            && (p.at(i + 1) == QLatin1Char('0') || p.at(i + 1) == QLatin1Char(',') || p.at(i + 1) == QLatin1Char('}'));
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || mayBeNone) {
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
            i = classEnd(p, i);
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

/// The literal text at `i` of the pattern up to the next character with a meaning
/// (an escaped punctuation character is itself); `i` moves past it. With
/// `boundaries` word boundaries are taken too, their positions in the text noted.
QString literalAt(const QString& p, int& i, QVector<int>* boundaries = nullptr)
{
    static const QString meta = QStringLiteral(".[]()*+?{}|^$");
    QString out;
    while (i < p.size()) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('\\')) {
            if (boundaries && i + 1 < p.size() && p.at(i + 1) == QLatin1Char('b')) {
                boundaries->append(out.size());
                i += 2;
                continue;
            }
            if (i + 1 >= p.size() || p.at(i + 1).isLetterOrNumber())
                break;
            out += p.at(i + 1);
            i += 2;
        } else if (meta.contains(c)) {
            break;
        } else {
            out += c;
            ++i;
        }
    }
    // A quantifier after it takes its last character or boundary only.
    if (i < p.size() && QStringLiteral("*+?{").contains(p.at(i)))
        out.clear();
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

QStringList EditorRuleMatcher::leadingTexts(const QString& pattern)
{
    // Alternatives at the top level, split outside classes; groups are not looked into.
    QStringList alternatives;
    QString current;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char(')'))
            return QStringList();
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            current += pattern.mid(i++, 2);
        } else if (c == QLatin1Char('[')) {
            const int j = classEnd(pattern, i);
            current += pattern.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('|')) {
            alternatives << current;
            current.clear();
        } else {
            current += c;
        }
    }
    alternatives << current;
    static const QString meta = QStringLiteral(".[]()*+?{}|^$");
    auto isQuantifier = [](const QString& a, int i) {
        return i < a.size() && QStringLiteral("*?{+").contains(a.at(i));
    };
    QStringList out;
    for (const QString& a : alternatives) {
        int i = 0;
        // An anchor at the start, optional or not, takes no character.
        if (a.startsWith(QLatin1Char('^')))
            i = (a.size() > 1 && (a.at(1) == QLatin1Char('*') || a.at(1) == QLatin1Char('?'))) ? 2 : 1;
        QString lead;
        while (i < a.size()) {
            QChar atom = a.at(i);
            if (atom == QLatin1Char('\\')) {
                if (i + 1 >= a.size())
                    break;
                const QChar e = a.at(i + 1);
                if (e == QLatin1Char('b') || e == QLatin1Char('B')) {
                    // A word boundary takes no character.
                    if (isQuantifier(a, i + 2))
                        break;
                    i += 2;
                    continue;
                }
                if (e.isLetterOrNumber())
                    break;
                atom = e;
                i += 2;
            } else if (meta.contains(atom)) {
                break;
            } else {
                ++i;
            }
            if (i < a.size() && a.at(i) != QLatin1Char('+') && isQuantifier(a, i))
                break; // the atom may be missing
            lead += atom;
            if (i < a.size() && a.at(i) == QLatin1Char('+'))
                break; // the atom repeats: what follows need not come next
        }
        if (lead.isEmpty())
            return QStringList();
        out << lead;
    }
    out.removeDuplicates();
    return out;
}

bool EditorRuleMatcher::runToLast(PatternRule& r)
{
    // Patterns such as ^\S+<last> and \b\S+\b<last>.
    const QString p = r.expression.pattern();
    int i = 0;
    const bool anchored = p.startsWith(QLatin1Char('^'));
    if (anchored)
        ++i; // a quantifier after it is no run
    const bool before = p.midRef(i).startsWith(QLatin1String("\\b"));
    if (before)
        i += 2;
    if (!p.midRef(i).startsWith(QLatin1String("\\S+")))
        return false;
    i += 3;
    const bool after = p.midRef(i).startsWith(QLatin1String("\\b"));
    if (after)
        i += 2;
    const QString last = literalAt(p, i);
    if (last.isEmpty() || i != p.size())
        return false;
    // The expression of the class says which characters it takes.
    r.oneOfClass = QRegExp(QStringLiteral("\\S"), r.expression.caseSensitivity(), QRegExp::RegExp);
    r.inClass = asciiTaken(r.oneOfClass);
    r.anchored = anchored;
    r.boundaryBefore = before;
    r.boundaryAfter = after;
    r.last = r.expression.caseSensitivity() == Qt::CaseInsensitive ? lowered(last) : last;
    r.reach = PatternRule::RunToLast;
    return true;
}

void EditorRuleMatcher::reachOf(PatternRule& r)
{
    r.reach = PatternRule::Expression;
    const QString p = r.expression.pattern();
    if (!regExpSyntax(r.expression) || r.expression.isMinimal())
        return;
    if (runToLast(r))
        return;
    int i = 0;
    QVector<int> boundaries;
    QString first = literalAt(p, i, &boundaries);
    if (first.isEmpty())
        return;
    const QString rest = p.mid(i);
    // Classes of any character, and of any but the line feed (written as itself or escaped).
    static const QStringList any{QStringLiteral("."), QStringLiteral("[\\s\\t\\S]"), QStringLiteral("[\\s\\S]"),
                                 QStringLiteral("[\\S\\s]")};
    static const QStringList notFeed{QStringLiteral("[^\n]"), QStringLiteral("[^\\n]")};
    const bool repeated = rest.endsWith(QLatin1Char('*')) || rest.endsWith(QLatin1Char('+'));
    const QString repeatedAtom = repeated ? rest.left(rest.size() - 1) : QString();
    r.needsOne = rest.endsWith(QLatin1Char('+'));
    r.stopsAtFeed = notFeed.contains(repeatedAtom);
    QString last;
    PatternRule::Reach reach = PatternRule::Expression;
    if (rest.isEmpty()) {
        reach = PatternRule::Literal;
    } else if (any.contains(repeatedAtom) || r.stopsAtFeed) {
        reach = PatternRule::ToLineEnd;
    } else if (repeated && rest.startsWith(QLatin1Char('[')) && classEnd(rest, 0) == repeatedAtom.size() - 1) {
        // One class, repeated: the expression of the class says which characters it takes.
        r.oneOfClass = QRegExp(repeatedAtom, r.expression.caseSensitivity(), QRegExp::RegExp);
        if (!r.oneOfClass.isValid())
            return;
        r.inClass = asciiTaken(r.oneOfClass);
        reach = PatternRule::ThenClass;
    } else if (rest.startsWith(QLatin1String(".*"))) {
        int j = 2;
        last = literalAt(rest, j);
        if (last.isEmpty() || j != rest.size())
            return;
        r.needsOne = false;
        reach = PatternRule::ToLast;
    } else {
        return;
    }
    if (r.expression.caseSensitivity() == Qt::CaseInsensitive) {
        // Compared as case-insensitive words are: in lower case.
        first = lowered(first);
        last = lowered(last);
    }
    r.reach = reach;
    r.first = first;
    r.firstBoundaries = boundaries;
    r.last = last;
}

bool EditorRuleMatcher::isReach(const QRegExp& pattern)
{
    PatternRule r{};
    r.expression = pattern;
    reachOf(r);
    return r.reach != PatternRule::Expression;
}

bool EditorRuleMatcher::isWordShape(const QRegExp& pattern)
{
    ShapeRule shape;
    return shapeOf(pattern, &shape);
}

bool EditorRuleMatcher::shapeOf(const QRegExp& pattern, ShapeRule* out)
{
    const QString p = pattern.pattern();
    if (!regExpSyntax(pattern) || pattern.isMinimal() || p.size() < 5 || !p.startsWith(QLatin1String("\\b"))
        || !p.endsWith(QLatin1String("\\b")))
        return false;
    // No backslash is allowed between the boundaries, so the last "\b" is one.
    const QString inner = p.mid(2, p.size() - 4);
    QVector<ShapeRule::Step> steps;
    for (int i = 0; i < inner.size();) {
        int end = i + 1;
        if (inner.at(i) == QLatin1Char('[')) {
            // A class of ASCII word characters and ranges of them.
            end = classEnd(inner, i);
            if (end >= inner.size())
                return false;
            for (int j = i + 1; j < end; ++j)
                if (!isAsciiWordChar(inner.at(j))
                    && !(inner.at(j) == QLatin1Char('-') && j > i + 1 && j + 1 < end))
                    return false;
            ++end;
        } else if (!isAsciiWordChar(inner.at(i))) {
            return false;
        }
        // The pattern itself says which characters the step takes, case rules included.
        ShapeRule::Step step{};
        step.takes = asciiTaken(QRegExp(inner.mid(i, end - i), pattern.caseSensitivity(), QRegExp::RegExp));
        for (ushort c = 0; c < 0x80; ++c)
            if (step.takes[c] && !isWordChar(QChar(c)))
                return false;
        if (end < inner.size() && inner.at(end) == QLatin1Char('+')) {
            step.repeats = true;
            ++end;
        } else if (inner.midRef(end).startsWith(QLatin1String("{1}"))) {
            end += 3;
        }
        steps.append(step);
        i = end;
    }
    if (steps.isEmpty() || steps.size() > 62)
        return false;
    out->steps = steps;
    out->shape = QRegExp(inner, pattern.caseSensitivity(), QRegExp::RegExp);
    return true;
}

void EditorRuleMatcher::build(const QVector<QPair<QRegExp, QTextCharFormat>>& rules)
{
    QHash<QString, QVector<WordRule>> wordRules;
    wordLengths.fill(0);
    shapeRules.clear();
    patternRules.clear();
    lastEnd.fill(-1, rules.size());
    lastEndSet.clear();
    wordsLocal = true;
    ruleCount = rules.size();
    ruleLocal.fill(1, rules.size());
    for (int r = 0; r < rules.size(); ++r) {
        const QRegExp& pattern = rules.at(r).first;
        const QString literal = wordLiteral(pattern);
        if (!literal.isEmpty()) {
            int first = 0;
            while (first < literal.size() && isWordChar(literal.at(first)))
                ++first;
            const QString key = lowered(literal.left(first));
            wordRules[key].append({r, literal, first, pattern.caseSensitivity()});
            const ushort k0 = key.at(0).unicode();
            if (k0 < 0x80)
                wordLengths[k0] |= quint32(1) << (qMin(int(key.size()), 32) - 1);
            wordsLocal = wordsLocal && !literal.contains(QLatin1Char(' ')) && !literal.contains(QLatin1Char('\t'));
            continue;
        }
        ShapeRule shape;
        if (shapeOf(pattern, &shape)) {
            shape.rule = r;
            shapeRules.append(shape);
            continue;
        }
        PatternRule p{};
        p.rule = r;
        p.expression = pattern;
        p.local = staysBetweenBlanks(pattern);
        p.longest = -1;
        reachOf(p);
        if (regExpSyntax(pattern))
            p.required = requiredTexts(pattern.pattern(), &p.anyOf);
        // Alternatives may need the same text: it is looked for once.
        p.required.removeDuplicates();
        if (regExpSyntax(pattern))
            p.leads = leadingTexts(pattern.pattern());
        if (pattern.caseSensitivity() == Qt::CaseInsensitive) {
            for (QStringList* texts : {&p.required, &p.leads})
                for (QString& t : *texts)
                    t = lowered(t);
            // Outside ASCII the lower case of a character need not be the one the pattern compares.
            bool ascii = true;
            for (const QString& t : p.leads)
                for (const QChar c : t)
                    ascii = ascii && c.unicode() < 0x80;
            if (!ascii)
                p.leads.clear();
        }
        for (int k = 0; k < p.required.size(); ++k)
            if (p.longest < 0 || p.required.at(k).size() > p.required.at(p.longest).size())
                p.longest = k;
        // All texts needed: what they need together rules the line out at once.
        for (const QString& t : p.required) {
            if (p.needs.isEmpty() || p.anyOf)
                p.needs.append(PatternRule::Needs{{{0, 0}}, QVector<int>()});
            PatternRule::Needs& n = p.needs.last();
            for (int k = 0; k < t.size(); ++k) {
                const ushort a = lower(t.at(k)).unicode();
                if (a < 0x80)
                    n.chars[a >> 6] |= quint64(1) << (a & 63);
                const ushort b = k + 1 < t.size() ? lower(t.at(k + 1)).unicode() : ushort(0x80);
                if (a < 0x80 && b < 0x80 && !n.pairs.contains(pairBit(a, b)))
                    n.pairs.append(pairBit(a, b));
            }
        }
        ruleLocal[r] = p.local ? 1 : 0;
        patternRules.append(p);
    }
    wordEntries.clear();
    wordSlots.clear();
    if (wordRules.isEmpty())
        return;
    int places = 16;
    while (places < 2 * wordRules.size())
        places *= 2;
    wordSlots.fill({0, -1}, places);
    for (auto w = wordRules.cbegin(); w != wordRules.cend(); ++w) {
        const uint hash = wordHash(w.key().constData(), w.key().size());
        uint i = hash & uint(places - 1);
        while (wordSlots.at(int(i)).entry >= 0)
            i = (i + 1) & uint(places - 1);
        wordSlots[int(i)] = {hash, int(wordEntries.size())};
        wordEntries.append({w.key(), w.value()});
    }
}

bool EditorRuleMatcher::staysBetweenBlanks(const QRegExp& pattern)
{
    if (!regExpSyntax(pattern))
        return false;
    const QString p = pattern.pattern();
    // An escaped character that is no blank and no class that holds blanks.
    auto escapeOk = [](QChar e) {
        if (e.isLetterOrNumber())
            return QStringLiteral("bBdwS").contains(e);
        return !isBlank(e);
    };
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= p.size() || !escapeOk(p.at(++i)))
                return false;
        } else if (c == QLatin1Char('[')) {
            // The class itself says whether it takes a blank (ranges, escapes and
            // negation as the expression reads them).
            const int j = classEnd(p, i);
            if (j >= p.size())
                return false;
            const QRegExp oneOf(p.mid(i, j - i + 1), pattern.caseSensitivity(), pattern.patternSyntax());
            if (!oneOf.isValid() || oneOf.exactMatch(QStringLiteral(" ")) || oneOf.exactMatch(QStringLiteral("\t")))
                return false;
            i = j;
        } else if (c == QLatin1Char('.') || c == QLatin1Char('$') || isBlank(c)) {
            return false;
        }
    }
    return true;
}

} // namespace nsModEditor
