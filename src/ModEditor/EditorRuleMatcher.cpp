#include "ModEditor/EditorRuleMatcher.h"

#include "ModEditor/EditorSyntaxHighlighterConfig.h"

#include <QtAlgorithms>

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

QString lowered(const QString& text)
{
    QString out;
    lowerInto(text, out);
    return out;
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

namespace
{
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

void EditorRuleMatcher::searchRunToLast(const PatternRule& r, const QString& text, QVector<Span>& out)
{
    const QString& in = r.expression.caseSensitivity() == Qt::CaseSensitive ? text : lowerLine(text);
    const int size = text.size();
    auto endFits = [&](int e) { return !r.boundaryAfter || boundaryAt(text, e); };
    auto startFits = [&](int s) { return r.takes(text.at(s)) && (!r.boundaryBefore || boundaryAt(text, s)); };
    // Each <last> in turn: a match ends there if a start fits in the run before it. The
    // first such start is where the leftmost match starts; it goes on to the last <last>
    // the run reaches.
    int from = 0;
    for (int e = in.indexOf(r.last, 1); e >= 0;) {
        if (!endFits(e)) {
            e = in.indexOf(r.last, e + 1);
            continue;
        }
        int runStart = e;
        while (runStart > from && r.takes(text.at(runStart - 1)))
            --runStart;
        if (r.anchored && (runStart != 0 || !startFits(0)))
            return; // a later <last> has the same run
        int start = runStart;
        while (start < e && !startFits(start))
            ++start;
        if (start == e) {
            e = in.indexOf(r.last, e + 1);
            continue;
        }
        int runEnd = e;
        while (runEnd < size && r.takes(text.at(runEnd)))
            ++runEnd;
        int end = e;
        for (int next = in.indexOf(r.last, e + 1); next >= 0 && next <= runEnd; next = in.indexOf(r.last, next + 1))
            if (endFits(next))
                end = next;
        out.append({start, end + r.last.size() - start, r.rule});
        if (r.anchored)
            return;
        from = end + r.last.size();
        e = in.indexOf(r.last, from + 1);
    }
}

void EditorRuleMatcher::searchReach(const PatternRule& r, const QString& text, QVector<Span>& out)
{
    if (r.reach == PatternRule::RunToLast) {
        searchRunToLast(r, text, out);
        return;
    }
    const QString& in = r.expression.caseSensitivity() == Qt::CaseSensitive ? text : lowerLine(text);
    // The next place from `from` where a match can start: <first> with its boundaries
    // and, where one is needed, a character after it that the rest takes.
    auto nextStart = [&](int from) {
        for (int at = in.indexOf(r.first, from); at >= 0; at = in.indexOf(r.first, at + 1)) {
            bool fits = true;
            for (const int b : r.firstBoundaries)
                fits = fits && boundaryAt(text, at + b);
            const int after = at + r.first.size();
            if (fits && r.needsOne) {
                fits = after < text.size()
                    && (r.reach == PatternRule::ThenClass ? r.takes(text.at(after))
                                                          : !(r.stopsAtFeed && text.at(after) == QLatin1Char('\n')));
            }
            if (fits)
                return at;
        }
        return -1;
    };
    const int start = nextStart(0);
    if (start < 0)
        return;
    if (r.reach == PatternRule::ToLast) {
        // No later start can reach a <last> the first one does not reach.
        const int end = in.lastIndexOf(r.last);
        if (end >= start + r.first.size())
            out.append({start, end + r.last.size() - start, r.rule});
        return;
    }
    // Matches one after the other, each as long as it can be; after a line feed
    // that ends one the search goes on.
    for (int from = start; from >= 0;) {
        int end = from + r.first.size();
        if (r.reach == PatternRule::ThenClass) {
            while (end < text.size() && r.takes(text.at(end)))
                ++end;
        } else if (r.reach == PatternRule::ToLineEnd) {
            const int feed = r.stopsAtFeed ? text.indexOf(QLatin1Char('\n'), end) : -1;
            end = feed < 0 ? text.size() : feed;
        }
        out.append({from, end - from, r.rule});
        from = end < text.size() ? nextStart(end) : -1;
    }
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

bool EditorRuleMatcher::ShapeRule::matches(const QChar* word, int length) const
{
    // The steps a match can have done after each character: bit j, steps before j are done
    // (the last of them may take more characters when it repeats).
    const int count = steps.size();
    quint64 done = 1;
    for (int i = 0; i < length; ++i) {
        const ushort c = word[i].unicode();
        if (c >= 0x80)
            return shape.exactMatch(QString(word, length)); // outside ASCII the pattern decides
        quint64 next = 0;
        for (quint64 d = done; d; d &= d - 1) {
            const int j = qCountTrailingZeroBits(d);
            if (j < count && steps.at(j).takes[c])
                next |= quint64(2) << j;
            if (j > 0 && steps.at(j - 1).repeats && steps.at(j - 1).takes[c])
                next |= quint64(1) << j;
        }
        if (!next)
            return false;
        done = next;
    }
    return done & (quint64(1) << count);
}

uint EditorRuleMatcher::wordHash(const QChar* word, int length)
{
    uint h = 2166136261u;
    for (int i = 0; i < length; ++i)
        h = (h ^ word[i].unicode()) * 16777619u;
    return h ^ (h >> 15);
}

const EditorRuleMatcher::WordEntry* EditorRuleMatcher::findWord(const QChar* word, int length) const
{
    if (wordSlots.isEmpty())
        return nullptr;
    const uint hash = wordHash(word, length);
    const uint mask = uint(wordSlots.size() - 1);
    const WordSlot* table = wordSlots.constData();
    for (uint i = hash & mask;; i = (i + 1) & mask) {
        const WordSlot& slot = table[i];
        if (slot.entry < 0)
            return nullptr;
        if (slot.hash != hash)
            continue;
        const WordEntry& e = wordEntries.at(slot.entry);
        if (e.key.size() == length && std::equal(word, word + length, e.key.constData()))
            return &e;
    }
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

const QString& EditorRuleMatcher::lowerLine(const QString& text)
{
    // Made once per line, at the first need.
    if (!lowerDone) {
        lowerInto(text, lowerText);
        lowerDone = true;
    }
    return lowerText;
}

int EditorRuleMatcher::pairBit(ushort a, ushort b)
{
    return int((uint(a) << 6 ^ uint(b)) & uint(pairBits - 1));
}

bool EditorRuleMatcher::holdsNeeds(const PatternRule::Needs& needs) const
{
    if ((charsLowerIn[0] & needs.chars[0]) != needs.chars[0] || (charsLowerIn[1] & needs.chars[1]) != needs.chars[1])
        return false;
    for (const int bit : needs.pairs)
        if (pairsLowerIn[bit] != lineCount)
            return false;
    return true;
}

bool EditorRuleMatcher::holdsRequired(const PatternRule& r, const QString& text)
{
    if (!asciiDone) {
        // Which ASCII characters and pairs of them the line holds in lower case: most
        // required texts are ruled out by these, without a search (a text in its case
        // is in the line only if it is there in lower case).
        charsLowerIn = {0, 0};
        if (++lineCount == 0) {
            pairsLowerIn.fill(0);
            lineCount = 1;
        }
        ushort previous = 0x80;
        const QChar* c = text.constData();
        for (const QChar* end = c + text.size(); c != end; ++c) {
            const ushort l = lower(*c).unicode();
            if (l < 0x80) {
                charsLowerIn[l >> 6] |= quint64(1) << (l & 63);
                if (previous < 0x80) {
                    const int bit = pairBit(previous, l);
                    pairsLowerIn[bit] = lineCount;
                }
            }
            previous = l;
        }
        asciiDone = true;
    }
    if (!r.anyOf && !holdsNeeds(r.needs.first()))
        return false;
    // Case-insensitive texts are looked for in the line in lower case.
    const bool cs = r.expression.caseSensitivity() == Qt::CaseSensitive;
    for (int k = 0; k < r.required.size(); ++k) {
        const bool found = (!r.anyOf || holdsNeeds(r.needs.at(k)))
            && (cs ? text : lowerLine(text)).contains(r.required.at(k));
        if (r.anyOf && found)
            return true;
        if (!r.anyOf && !found)
            return false;
    }
    return !r.anyOf || r.required.isEmpty();
}

void EditorRuleMatcher::matchWords(const QString& text, int from, int to, QVector<Span>& out)
{
    for (const int r : lastEndSet)
        lastEnd[r] = -1;
    lastEndSet.clear();
    QString& key = wordKey;
    const int size = text.size();
    int p = from;
    while (p < to) {
        if (!isWordChar(text.at(p))) {
            ++p;
            continue;
        }
        int end = p + 1;
        while (end < size && isWordChar(text.at(end)))
            ++end;
        const ushort c0 = text.at(p).unicode();
        for (const ShapeRule& shape : shapeRules)
            if ((c0 >= 0x80 || shape.steps.first().takes[c0]) && shape.matches(text.constData() + p, end - p))
                out.append({p, end - p, shape.rule});
        // Only words that can be a rule's first word are looked up.
        const ushort l0 = lower(text.at(p)).unicode();
        const int length = end - p;
        if (l0 < 0x80 && !(wordLengths[l0] & (quint32(1) << (qMin(length, 32) - 1)))) {
            p = end;
            continue;
        }
        key.resize(length);
        QChar* k = key.data();
        for (int i = p; i < end; ++i)
            *k++ = lower(text.at(i));
        if (const WordEntry* found = findWord(key.constData(), length)) {
            for (const WordRule& w : found->rules) {
                const int stop = p + w.literal.size();
                if (p < lastEnd.at(w.rule) || !sameAt(text, p, w.literal, w.cs)
                    || (stop < size && isWordChar(text.at(stop))))
                    continue;
                out.append({p, w.literal.size(), w.rule});
                if (lastEnd.at(w.rule) < 0)
                    lastEndSet.append(w.rule);
                lastEnd[w.rule] = stop;
            }
        }
        p = end;
    }
}

void EditorRuleMatcher::search(PatternRule& r, const QString& text, int from, int shift, QVector<Span>& out)
{
    int index = r.expression.indexIn(text, from);
    while (index >= 0) {
        const int length = r.expression.matchedLength();
        if (length > 0)
            out.append({index + shift, length, r.rule});
        // An empty match is stepped over, so every search moves forward.
        const int next = index + qMax(length, 1);
        if (next > text.size())
            break;
        index = r.expression.indexIn(text, next);
    }
}

void EditorRuleMatcher::searchLine(PatternRule& r, const QString& text, QVector<Span>& out)
{
    if (r.reach != PatternRule::Expression) {
        searchReach(r, text, out);
        return;
    }
    if (r.leads.isEmpty()) {
        search(r, text, 0, 0, out);
        return;
    }
    const QString& in = r.expression.caseSensitivity() == Qt::CaseSensitive ? text : lowerLine(text);
    // Per leading text its next place (-2: not looked for yet, -1: none left).
    QVector<int> nextAt(r.leads.size(), -2);
    int p = 0;
    while (p <= text.size()) {
        int candidate = -1;
        for (int k = 0; k < r.leads.size(); ++k) {
            if (nextAt.at(k) != -1 && nextAt.at(k) < p)
                nextAt[k] = in.indexOf(r.leads.at(k), p);
            if (nextAt.at(k) >= 0 && (candidate < 0 || nextAt.at(k) < candidate))
                candidate = nextAt.at(k);
        }
        // No match starts before the first leading text.
        if (candidate < 0)
            break;
        const int index = r.expression.indexIn(text, candidate);
        if (index < 0)
            break;
        const int length = r.expression.matchedLength();
        if (length > 0)
            out.append({index, length, r.rule});
        p = index + qMax(length, 1);
    }
}

void EditorRuleMatcher::searchRun(PatternRule& r, const QString& run, int runAt, int from, int to,
                                  QVector<Span>& out)
{
    const int at = out.size();
    search(r, run, from - runAt, runAt, out);
    // A match at the blank after the run would be empty; none starts past it.
    while (out.size() > at && out.last().start >= to)
        out.removeLast();
}

void EditorRuleMatcher::searchRuns(PatternRule& r, const QString& text, QVector<Span>& out)
{
    const QString& in = r.expression.caseSensitivity() == Qt::CaseSensitive ? text : lowerLine(text);
    const QString& needed = r.required.at(r.longest);
    for (int at = in.indexOf(needed); at >= 0;) {
        int from = at;
        while (from > 0 && !isBlank(text.at(from - 1)))
            --from;
        int to = at + needed.size();
        while (to < text.size() && !isBlank(text.at(to)))
            ++to;
        const int runAt = qMax(0, from - 1);
        // The run is searched where it stands in the line (no copy).
        searchRun(r, QString::fromRawData(text.constData() + runAt, qMin(text.size(), to + 1) - runAt), runAt,
                  from, to, out);
        at = in.indexOf(needed, to);
    }
}

namespace
{
bool byRuleThenStart(const EditorRuleMatcher::Span& a, const EditorRuleMatcher::Span& b)
{
    return a.rule < b.rule || (a.rule == b.rule && a.start < b.start);
}
} // namespace

const QVector<EditorRuleMatcher::Span>& EditorRuleMatcher::match(const QString& text)
{
    QVector<Span>& spans = lineSpans;
    spans.clear();
    lowerDone = false;
    asciiDone = false;
    if (!wordEntries.isEmpty() || !shapeRules.isEmpty())
        matchWords(text, 0, text.size(), spans);
    for (PatternRule& r : patternRules) {
        if (!r.required.isEmpty() && !holdsRequired(r, text))
            continue;
        if (r.reach == PatternRule::Expression && r.local && !r.anyOf && r.longest >= 0 && !r.required.at(r.longest).contains(QLatin1Char(' '))
            && !r.required.at(r.longest).contains(QLatin1Char('\t')))
            searchRuns(r, text, spans);
        else
            searchLine(r, text, spans);
    }
    // A rule's matches do not overlap: ordered by rule, they are ordered by start too.
    std::sort(spans.begin(), spans.end(), byRuleThenStart);
    return spans;
}

QVector<EditorRuleMatcher::Span> EditorRuleMatcher::rematch(const QString& before, const QVector<Span>& spansBefore,
                                                            const QString& text)
{
    // The changed characters: [edit, text.size() - tail) now, [edit, before.size() - tail) before.
    const int common = qMin(before.size(), text.size());
    int edit = 0;
    while (edit < common && before.at(edit) == text.at(edit))
        ++edit;
    int tail = 0;
    while (tail < common - edit && before.at(before.size() - 1 - tail) == text.at(text.size() - 1 - tail))
        ++tail;
    if (!wordsLocal)
        return match(text);
    // The run between blanks around them: from the blank before the edit to the blank after it.
    int from = edit;
    while (from > 0 && !isBlank(text.at(from - 1)))
        --from;
    int to = text.size() - tail;
    while (to < text.size() && !isBlank(text.at(to)))
        ++to;
    const int shift = text.size() - before.size();
    const int toBefore = to - shift;

    lowerDone = false;
    asciiDone = false;
    // Matches in the changed run (their starts are in [from, to)).
    QVector<Span> changed;
    if (!wordEntries.isEmpty() || !shapeRules.isEmpty())
        matchWords(text, from, to, changed);
    // The run with the blank on either side, so word boundaries see the same neighbours.
    const int subFrom = qMax(0, from - 1);
    const QString run = text.mid(subFrom, qMin(text.size(), to + 1) - subFrom);
    // Rules that may look past a blank are searched through the whole line.
    QVector<Span> whole;
    for (PatternRule& r : patternRules) {
        if (r.local) {
            searchRun(r, run, subFrom, from, to, changed);
        } else if (r.required.isEmpty() || holdsRequired(r, text)) {
            searchLine(r, text, whole);
        }
    }
    std::sort(changed.begin(), changed.end(), byRuleThenStart);

    QVector<Span> spans;
    spans.reserve(spansBefore.size() + changed.size());
    int b = 0;
    int c = 0;
    int w = 0;
    for (int rule = 0; rule < ruleCount; ++rule) {
        if (ruleLocal.at(rule)) {
            // Before the run as they were, then the run's, then after it moved by the length change.
            while (b < spansBefore.size() && spansBefore.at(b).rule == rule && spansBefore.at(b).start < from)
                spans.append(spansBefore.at(b++));
            while (c < changed.size() && changed.at(c).rule == rule)
                spans.append(changed.at(c++));
            while (b < spansBefore.size() && spansBefore.at(b).rule == rule) {
                Span s = spansBefore.at(b++);
                if (s.start >= toBefore) {
                    s.start += shift;
                    spans.append(s);
                }
            }
        } else {
            while (b < spansBefore.size() && spansBefore.at(b).rule == rule)
                ++b;
            while (w < whole.size() && whole.at(w).rule == rule)
                spans.append(whole.at(w++));
        }
    }
    return spans;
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
            int j = i + 1;
            if (j < p.size() && p.at(j) == QLatin1Char('^'))
                return false; // a negated class holds blanks
            bool first = true;
            QChar previous;
            for (; j < p.size() && (first || p.at(j) != QLatin1Char(']')); ++j, first = false) {
                QChar k = p.at(j);
                if (k == QLatin1Char('\\')) {
                    if (j + 1 >= p.size())
                        return false;
                    k = p.at(++j);
                    if (k.isLetterOrNumber()) {
                        if (!QStringLiteral("dw").contains(k))
                            return false;
                        previous = QChar();
                        continue;
                    }
                } else if (k == QLatin1Char('-') && !previous.isNull() && j + 1 < p.size()
                           && p.at(j + 1) != QLatin1Char(']')) {
                    // A range: it must hold neither blank.
                    const QChar last = p.at(j + 1);
                    if (last == QLatin1Char('\\'))
                        return false;
                    for (const ushort blank : {ushort(' '), ushort('\t')})
                        if (previous.unicode() <= blank && blank <= last.unicode())
                            return false;
                    ++j;
                    previous = QChar();
                    continue;
                }
                if (isBlank(k))
                    return false;
                previous = k;
            }
            if (j >= p.size())
                return false;
            i = j;
        } else if (c == QLatin1Char('.') || c == QLatin1Char('$') || isBlank(c)) {
            return false;
        }
    }
    return true;
}

} // namespace nsModEditor
